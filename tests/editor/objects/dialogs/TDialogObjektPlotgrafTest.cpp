/*
 * Checks the dialog that edits a tObjektPlotgraf: opening fills the controls from the object, and
 * an accepted OK writes them back. Each test starts from a placed object with its tool defaults
 * and hands the dialog the variable list m_variablen. satz() renders the object as its project
 * record, so a test can compare the whole state before and after. Refused entries and Cancel are
 * checked through that comparison, accepted entries through single fields or the exact record.
 */
#include "TDialogObjektPlotgraf.h"
#include "VariablenDialogTest.h"

#include "TFarbauswahlBox.h"
#include "tObjektPlotgraf.h"

#include "ColorValue.h" // platform
#include "TrendTakt.h"  // platform

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class PlotgrafDialog : public VariablenDialogTest {
protected:
    PlotgrafDialog()
    {
        // These four numbers come back as the fields 10;20;110;80 of the record expected after OK.
        m_objekt.platzieren(10, 20, 110, 80);
        m_objekt.werkzeugvorgaben();
    }

    QString satz()
    {
        QString z;
        // The callback overwrites z on each call, so the result is the whole state as long as the
        // object writes a single record.
        m_objekt.V7SaveToProjekt([&](const QString &s) { z = s; });
        return z;
    }

    tObjektPlotgraf m_objekt;
};

// Seconds of an interval item such as "  5 min".
int sekunden(const QString &eintrag)
{
    // Items are padded with blanks, so leading ones are skipped. "  5 min" gives 5 * 60 = 300, and
    // a text of another shape gives -1, so a reworded item fails the comparison.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\s*(\\d+) (sec|min)$")).match(eintrag);
    if (!m.hasMatch())
        return -1;
    return m.captured(1).toInt() * (m.captured(2) == u"min" ? 60 : 1);
}

} // namespace

TEST_F(PlotgrafDialog, OpensFromTheObject)
{
    m_objekt.wadr = 12;
    m_objekt.sadr = 9;
    // The dialog shows the limits as whole numbers: 99.6 appears as 100, while 2.5 appears as 2
    // and not as 3.
    m_objekt.minwert = qvx::Real48::fromDouble(2.5);
    m_objekt.maxwert = qvx::Real48::fromDouble(99.6);
    m_objekt.laufrichtung = 1;
    // takt counts from 1, so 6 selects the item at position 5.
    m_objekt.takt = 6;
    m_objekt.zeitachse = 3;
    m_objekt.zfarbe = TFarbauswahlBox::standardfarbe(13);
    TDialogObjektPlotgraf d(m_objekt, nullptr, &m_variablen);
    EXPECT_EQ(d.windowTitle(), "Plotgraf Objekt");
    EXPECT_EQ(d.Varibox->currentIndex(), 2);
    EXPECT_EQ(d.Varibox1->currentIndex(), 1);
    EXPECT_EQ(d.Edit2->text(), "2");
    EXPECT_EQ(d.Edit1->text(), "100");
    EXPECT_EQ(d.RichtungBox->currentText(), "Oben nach Unten");
    EXPECT_EQ(d.Timebox->currentText(), "  1 min");
    EXPECT_EQ(d.Scalebox->currentText(), "Laufzeit");
    EXPECT_EQ(d.SpeedButton1->currentIndex(), 13);
    EXPECT_EQ(d.SpeedButton1->itemText(40), "RGB-Farben");
    EXPECT_EQ(d.SpeedButton1->itemText(41), "Transparent");
    EXPECT_EQ(d.SpeedButton1->toolTip(), "Farbe der Skala");
    EXPECT_EQ(d.okKnopf()->objectName(), "Buttom_OK");
}

TEST_F(PlotgrafDialog, TaktIsThePositionInTheEditorsPeriodList)
{
    TDialogObjektPlotgraf d(m_objekt, nullptr, &m_variablen);
    ASSERT_EQ(d.Timebox->count(), qvx::TrendTakt::Anzahl);
    // Position i stands for period i + 1. Comparing in seconds ties the item texts to the period
    // table, so a change of order on one side alone fails here.
    for (int i = 0; i < d.Timebox->count(); ++i)
        EXPECT_EQ(sekunden(d.Timebox->itemText(i)), qvx::TrendTakt::sekunden(i + 1)) << i;
    EXPECT_EQ(qvx::TrendTakt::sekunden(0), 0);
    EXPECT_EQ(qvx::TrendTakt::sekunden(10), 0);

    // OK refuses a missing value or status variable, so both are chosen before the period is
    // stored. Position 7 then becomes takt 8, which lasts 600 seconds.
    d.Varibox->setCurrentIndex(0);
    d.Varibox1->setCurrentIndex(1);
    d.Timebox->setCurrentIndex(7);
    d.ok();
    EXPECT_EQ(m_objekt.takt, 8);
    EXPECT_EQ(qvx::TrendTakt::sekunden(m_objekt.takt), 600);
}

TEST_F(PlotgrafDialog, OkTakesEverythingTheScaleColourIncluded)
{
    TDialogObjektPlotgraf d(m_objekt, nullptr, &m_variablen);
    d.Varibox->setCurrentIndex(2);
    d.Varibox1->setCurrentIndex(1);
    d.Edit2->setText("-20");
    d.Edit1->setText("250");
    d.RichtungBox->setCurrentIndex(1);
    d.Timebox->setCurrentIndex(4);
    d.Scalebox->setCurrentIndex(1);
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so the test
    // emits it itself. The entry after EigeneFarbe is "Transparent".
    emit d.SpeedButton1->activated(TFarbauswahlBox::EigeneFarbe + 1);
    EXPECT_EQ(m_objekt.zfarbe, 1u); // not before OK
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(m_meldungen.isEmpty());
    // After the limits -20;250 come the direction 1, then the positions 4 and 1 counted from 1 as
    // 5 and 2, then the transparent scale colour.
    EXPECT_EQ(satz(), R"(-ObjektPlotgraf("";0;0;0;15;1;1;0;1;10;20;110;80;-20;250;1;5;2;536870911;4;9))");
}

TEST_F(PlotgrafDialog, BadEntriesWarnAndKeepTheObjectAndTheEntries)
{
    // wert and status are positions in the two variable boxes, with -1 for no choice; fokus is the
    // object name of the control that must hold the focus after the refusal.
    struct Fall {
        const char *name;
        int wert, status;
        const char *min, *max;
        const char *meldung;
        const char *fokus;
    };
    // Each row spoils one entry and keeps the others valid, so the message and the focus can be
    // traced to that entry.
    const Fall faelle[] = {
        {"noValueVariable", -1, 0, "0", "50", "keine gültige Lese-Variable angegeben! Bitte korrigieren.", "Varibox"},
        {"noStatusVariable", 0, -1, "0", "50", "keine gültige Status-Variable angegeben! Bitte korrigieren.",
         "Varibox1"},
        {"emptyLower", 0, 1, "", "50", "[] ist eine ungültige Eingabe, bitte korrigieren", "Edit2"},
        {"upperOnlyMinus", 0, 1, "0", "-", "[-] ist eine ungültige Eingabe, bitte korrigieren", "Edit1"},
        {"upperTooLarge", 0, 1, "0", "99999999999", "[99999999999] ist eine ungültige Eingabe, bitte korrigieren",
         "Edit1"},
    };
    // One snapshot serves all rows because no row may change the object.
    const QString vorher = satz();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        m_meldungen.clear();
        TDialogObjektPlotgraf d(m_objekt, nullptr, &m_variablen);
        d.show();
        d.Varibox->setCurrentIndex(f.wert);
        d.Varibox1->setCurrentIndex(f.status);
        d.Edit2->setText(QString::fromUtf8(f.min));
        d.Edit1->setText(QString::fromUtf8(f.max));
        // The period and the colour are valid changes beside the bad entry: they must survive in
        // the dialog without reaching the object.
        d.Timebox->setCurrentIndex(8);
        emit d.SpeedButton1->activated(3);
        d.ok();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(m_meldungen, QStringList{QString::fromUtf8(f.meldung)});
        EXPECT_EQ(satz(), vorher);
        EXPECT_EQ(d.Edit1->text(), QString::fromUtf8(f.max));
        EXPECT_EQ(d.Timebox->currentIndex(), 8);
        EXPECT_EQ(d.skalenfarbe(), TFarbauswahlBox::standardfarbe(3));
        ASSERT_TRUE(d.focusWidget());
        EXPECT_EQ(d.focusWidget()->objectName(), f.fokus);
    }
}

TEST_F(PlotgrafDialog, CancelChangesNothingTheScaleColourIncluded)
{
    const QString vorher = satz();
    TDialogObjektPlotgraf d(m_objekt, nullptr, &m_variablen);
    d.Varibox->setCurrentIndex(1);
    d.Edit1->setText("7");
    emit d.SpeedButton1->activated(TFarbauswahlBox::EigeneFarbe + 1);
    // The dialog holds the new colour at once, while the object still has its old one after
    // Cancel.
    EXPECT_EQ(d.skalenfarbe(), qvx::ColorValue::None);
    QTest::mouseClick(d.abbruchKnopf(), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(satz(), vorher);
    EXPECT_EQ(m_objekt.zfarbe, 1u);
}
