/*
 * Drives the alarm dialog on a workspace with one terminal 800 pixels wide, two fonts and a single
 * alarm. The dialog gets its alarm through the global AktAlarm, which therefore has to be set
 * before a dialog is built. The tests change widgets, end the dialog and then look at the alarm:
 * an accepted dialog writes to it, a refused or cancelled one leaves it alone. The last test
 * measures the text preview by looking for drawn pixels.
 */
#include "TDialogAlarm.h"

#include "Arbeitsplatz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

class AlarmDialogTest : public Arbeitsplatz {
protected:
    AlarmDialogTest()
    {
        // The definition has to be on disk before erzeugen() generates the workspace from it,
        // otherwise Terminals[0] below would not exist.
        definition("system/Terminals/a.def", "-Kennung(\"A\")\r\n-Display(800;600;32;False)\r\n");
        erzeugen();
        m_oberflaeche.OpenProjekt->Plattform = m_oberflaeche.Terminals[0].get();
        font(QStringLiteral("SYS_0816 - System"), QStringLiteral("SYS_0816.FON"), 8, 16);
        font(QStringLiteral("S012X024 - Gross"), QStringLiteral("S012X024.FON"), 12, 24);
        m_alarm.AlarmIndex = 7;
        m_alarm.zeichensatz = QStringLiteral("S012X024.FON");
        // 0x40 belongs to none of the four check boxes tested. It is set to show that ok keeps
        // bits the dialog does not offer.
        m_alarm.alarmtyp = tAlarm::Unterbrechend | tAlarm::HistoryGehen | 0x40;
        AktAlarm = &m_alarm;
    }
    // AktAlarm points at a member of this fixture, so it is reset before that member is destroyed.
    ~AlarmDialogTest() override { AktAlarm = nullptr; }

    void font(const QString &name, const QString &datei, uint16_t sx, uint16_t sy)
    {
        tZeichensatz z;
        z.FontName = name;
        z.filename = datei;
        z.sizex = sx;
        z.sizey = sy;
        m_oberflaeche.ZeichensatzListe.push_back(z);
    }

    // True as soon as one pixel in the rows von to bis - 1 is not black; black counts as the empty
    // ground of the preview.
    static bool zeileGezeichnet(const QImage &bild, int von, int bis)
    {
        for (int y = von; y < bis; ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixel(x, y) != qRgb(0, 0, 0))
                    return true;
        return false;
    }

    tAlarm m_alarm{QStringLiteral("Motor 1 Übertemperatur")};
};

TEST_F(AlarmDialogTest, ShowsTheAlarmWithItsFontAndFlags)
{
    TDialogAlarm d;
    d.show();
    EXPECT_EQ(d.windowTitle(), "Alarm");
    EXPECT_EQ(d.Edit1->text(), "7");
    EXPECT_EQ(d.Edit2->text(), "Motor 1 Übertemperatur");
    EXPECT_EQ(d.fontbox->count(), 2);
    EXPECT_EQ(d.fontbox->currentText(), "S012X024 - Gross");
    EXPECT_FALSE(d.CheckBox1->isChecked());
    EXPECT_TRUE(d.CheckBox2->isChecked());
    EXPECT_FALSE(d.CheckBox3->isChecked());
    EXPECT_TRUE(d.CheckBox4->isChecked());
    EXPECT_EQ(d.Panel19->width(), 780);
    EXPECT_GE(d.width(), 815);
}

TEST_F(AlarmDialogTest, RefusesNumbersBeyond239)
{
    // One past the top of the range, no number at all, and far beyond it: each must leave the
    // dialog open and the index at 7.
    for (const char *eingabe : {"240", "", "999"}) {
        m_meldungen.clear();
        TDialogAlarm d;
        d.show();
        d.Edit1->setText(QString::fromLatin1(eingabe));
        d.ok();
        EXPECT_TRUE(d.isVisible()) << eingabe;
        EXPECT_EQ(m_meldungen,
                  QStringList{"Wert außerhald des gültigen Bereichs! Möglich ist eine Wert von 0 bis 239."});
        EXPECT_EQ(m_alarm.AlarmIndex, 7);
    }
    TDialogAlarm d;
    d.show();
    d.Edit1->setText(QStringLiteral("239"));
    d.CheckBox1->setChecked(true);
    d.CheckBox4->setChecked(false);
    // Changing the index from code does not send activated, which QComboBox keeps for a choice by
    // the user, so the signal is emitted by hand.
    emit d.fontbox->activated(0);
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_alarm.AlarmIndex, 239);
    EXPECT_EQ(m_alarm.zeichensatz, "SYS_0816.FON");
    // CheckBox1 adds Dynamisch and CheckBox4 takes HistoryGehen away; Unterbrechend and 0x40 stay
    // from the start value.
    EXPECT_EQ(m_alarm.alarmtyp, tAlarm::Dynamisch | tAlarm::Unterbrechend | 0x40);
}

TEST_F(AlarmDialogTest, AChosenFontIsDroppedOnCancel)
{
    TDialogAlarm d;
    d.show();
    emit d.fontbox->activated(0);
    // The choice lives in the dialog until OK; the alarm still names the old font after the cancel
    // below.
    EXPECT_EQ(d.aktuellerFont()->filename, "SYS_0816.FON");
    d.findChild<QToolButton *>(QStringLiteral("ToolButton7"))->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(m_alarm.zeichensatz, "S012X024.FON");
}

TEST_F(AlarmDialogTest, APreviewLineHoldsAsManyCharactersAsTheTerminalIsWide)
{
    TDialogAlarm d;
    d.show();
    // Switches to the font 8 pixels wide. With the alarm's own font of 12 pixels the same width
    // would hold only 700 / 12 = 58 characters.
    emit d.fontbox->activated(0);
    EXPECT_EQ(d.zeichenProZeile(), 87);  // (800 - 100) / 8
    d.Edit2->setText(QString(87, QLatin1Char('X')));
    QImage bild = d.textbild();
    EXPECT_EQ(bild.size(), QSize(701, 50));
    // 87 characters fill exactly one line, so nothing may appear from row 18 down. The 88th
    // character further below forces a second line.
    EXPECT_TRUE(zeileGezeichnet(bild, 2, 17));
    EXPECT_FALSE(zeileGezeichnet(bild, 18, 50));
    d.Edit2->setText(QString(88, QLatin1Char('X')));
    bild = d.textbild();
    EXPECT_TRUE(zeileGezeichnet(bild, 18, 33));  // the second line starts at 2 + 15
}

} // namespace
