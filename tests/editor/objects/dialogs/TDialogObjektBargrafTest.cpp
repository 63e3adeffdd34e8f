/*
 * Checks how the bar graph dialog loads an object, validates the entries and writes them back on
 * OK. The fixture holds one object with tool defaults, and satz turns it into its project record,
 * so a single string comparison shows whether anything in the record changed. Variables come from
 * the shared base fixture, which also gathers the warnings in m_meldungen. OK is mostly called
 * directly, without a modal loop.
 */
#include "TDialogObjektBargraf.h"
#include "VariablenDialogTest.h"

#include "tObjektBargraf.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class BargrafDialog : public VariablenDialogTest {
protected:
    BargrafDialog()
    {
        m_objekt.platzieren(10, 20, 60, 120);
        m_objekt.werkzeugvorgaben();
    }

    QString satz()
    {
        QString z;
        // The record is handed to a callback; if it were called more than once, the last string
        // would be kept.
        m_objekt.V7SaveToProjekt([&](const QString &s) { z = s; });
        return z;
    }

    tObjektBargraf m_objekt;
};

} // namespace

TEST_F(BargrafDialog, OpensFromTheObjectWithBoundsRounded)
{
    m_objekt.badresse = 12;
    // The whole-number fields get rounded bounds: 99.6 becomes 100, but 2.5 becomes 2 and not 3,
    // so a half is not simply rounded up.
    m_objekt.minwert = qvx::Real48::fromDouble(2.5);
    m_objekt.maxwert = qvx::Real48::fromDouble(99.6);
    m_objekt.laufrichtung = 1;
    TDialogObjektBargraf d(m_objekt, nullptr, &m_variablen);
    EXPECT_EQ(d.windowTitle(), "Bargraf");
    EXPECT_EQ(d.Varibox->currentIndex(), 2);
    EXPECT_EQ(d.Edit1->text(), "100");
    EXPECT_EQ(d.Edit2->text(), "2");
    EXPECT_EQ(d.Laufrichtung->currentIndex(), 1);
    EXPECT_EQ(d.Laufrichtung->itemText(3), "von Unten nach Oben");
    EXPECT_EQ(d.okKnopf()->objectName(), "Buttom_OK");
}

TEST_F(BargrafDialog, OkTakesTheFirstVariableOfTheNameAndTheWholeNumbers)
{
    TDialogObjektBargraf d(m_objekt, nullptr, &m_variablen);
    d.Varibox->setCurrentIndex(2);
    d.Edit1->setText("250");
    d.Edit2->setText("-20");
    d.Laufrichtung->setCurrentIndex(0);
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Entry 2 was also selected for variable 12 in the test above. The list is keyed by name, so
    // OK stores the first variable of that name, 4.
    EXPECT_EQ(m_objekt.badresse, 4);
    // The record ends with the lower bound, the upper bound and the variable: -20, 250 and 4.
    EXPECT_EQ(satz(), R"(-ObjektBargraf("";0;0;0;15;1;1;0;1;10;20;60;120;0;-20;250;4))");
    EXPECT_TRUE(m_meldungen.isEmpty());
}

TEST_F(BargrafDialog, BadEntriesWarnAndKeepTheObjectAndTheEntries)
{
    struct Fall {
        const char *name;
        int var;
        const char *max, *min;
        const char *meldung;
        const char *fokus;
    };
    // An index of -1 means no variable is selected. A lone minus is a number begun but not
    // finished, and 99999999999 is beyond a 32-bit integer.
    const Fall faelle[] = {
        {"noVariable", -1, "50", "0", "keine gültige Lese-Variable angegeben! Bitte korrigieren.", "Varibox"},
        {"emptyUpper", 0, "", "0", "[] ist eine ungültige Eingabe, bitte korrigieren", "Edit1"},
        {"lowerOnlyMinus", 0, "50", "-", "[-] ist eine ungültige Eingabe, bitte korrigieren", "Edit2"},
        {"upperTooLarge", 0, "99999999999", "0", "[99999999999] ist eine ungültige Eingabe, bitte korrigieren",
         "Edit1"},
    };
    // One snapshot serves the whole table, because a refused OK must leave the object as it was
    // for the next case too.
    const QString vorher = satz();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        m_meldungen.clear();
        TDialogObjektBargraf d(m_objekt, nullptr, &m_variablen);
        d.show();
        d.Varibox->setCurrentIndex(f.var);
        d.Edit1->setText(QString::fromUtf8(f.max));
        d.Edit2->setText(QString::fromUtf8(f.min));
        // A valid change goes along with the bad entry, so an OK that wrote some fields before
        // finding the error would alter the record.
        d.Laufrichtung->setCurrentIndex(2);
        d.ok();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(m_meldungen, QStringList{QString::fromUtf8(f.meldung)});
        EXPECT_EQ(satz(), vorher);
        EXPECT_EQ(d.Edit1->text(), QString::fromUtf8(f.max));
        EXPECT_EQ(d.Laufrichtung->currentIndex(), 2);
        // The assertion stops the test here when nothing has the focus, since the next line
        // dereferences the pointer.
        ASSERT_TRUE(d.focusWidget());
        EXPECT_EQ(d.focusWidget()->objectName(), f.fokus);
    }
}

TEST_F(BargrafDialog, CancelChangesNothing)
{
    const QString vorher = satz();
    TDialogObjektBargraf d(m_objekt, nullptr, &m_variablen);
    d.Varibox->setCurrentIndex(1);
    d.Edit1->setText("7");
    QTest::mouseClick(d.abbruchKnopf(), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(satz(), vorher);
}
