/*
 * Tests the dialog for the serial port against pseudo terminals that stand for COM3 and COM12.
 * Port, Geschwindigkeit and Station are set before show(), which brings them into the widgets, and
 * they are read back once the dialog has closed. Only a valid station lets OK close the dialog.
 */
#include "TDialogDownloadCOM.h"

#include "DialogFixture.h"
#include "PtyPair.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

class COMDialog : public DialogFixture {
protected:
    // Held as members so that both ports exist before a dialog fills its list and until the test
    // ends.
    PtyPair m_com3{3};
    PtyPair m_com12{12};
};

TEST_F(COMDialog, ListsThePortsThatOpenAndShowsTheStoredValues)
{
    ASSERT_TRUE(m_com3.ok() && m_com12.ok());
    TDialogDownloadCOM d;
    d.Port = 12;
    d.Geschwindigkeit = 3;
    d.Station = 7;
    d.show();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Projekt über RS232 übertragen"));
    EXPECT_EQ(d.findChild<QLabel *>("SlaveNummerLabel")->text(), "Slavenummer");
    EXPECT_TRUE(d.PortNummer->findText("COM3") >= 0);
    EXPECT_EQ(d.PortNummer->currentText(), "COM12");
    EXPECT_EQ(d.BaudRate->count(), 12);
    // Geschwindigkeit counts from 1, so 3 selects the third entry, at index 2.
    EXPECT_EQ(d.BaudRate->currentText(), "38400");
    EXPECT_EQ(d.SlaveNummer->text(), "7");
    EXPECT_EQ(d.SlaveNummer->alignment() & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(COMDialog, OKTakesPortSpeedNumberAndStation)
{
    TDialogDownloadCOM d;
    d.show();
    d.PortNummer->setCurrentIndex(d.PortNummer->findText("COM12"));
    d.BaudRate->setCurrentIndex(0);
    d.SlaveNummer->setText("255");
    d.AdvToolBarButton1->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Port, 12);
    EXPECT_EQ(d.Geschwindigkeit, 1);
    EXPECT_EQ(d.Station, 255);
}

TEST_F(COMDialog, AnInvalidStationKeepsTheDialogOpenWithTheStoredValue)
{
    // 0 and 256 lie just outside the range 1 to 255, the other two inputs are no whole numbers.
    for (const char *eingabe : {"0", "256", "", "12a"}) {
        SCOPED_TRACE(eingabe);
        m_meldungen.clear();
        TDialogDownloadCOM d;
        d.Station = 9;
        d.show();
        d.SlaveNummer->setText(eingabe);
        d.AdvToolBarButton1->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.Station, 9);
        // The rejected input is replaced by the stored value, so the user starts again from 9.
        EXPECT_EQ(d.SlaveNummer->text(), "9");
        EXPECT_EQ(m_meldungen, QStringList({QString::fromUtf8("Ungültige Slavenummer, Bitte korrigieren !")}));
    }
}

TEST_F(COMDialog, EnterConfirmsAndEscapeCancels)
{
    {
        TDialogDownloadCOM d;
        d.show();
        d.SlaveNummer->setText("4");
        taste(d.SlaveNummer, Qt::Key_Enter);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.Station, 4);
    }
    TDialogDownloadCOM d;
    d.show();
    d.SlaveNummer->setText("4");
    taste(d.SlaveNummer, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // 1 is the value a new dialog starts with; the typed 4 was not taken over.
    EXPECT_EQ(d.Station, 1);
}

} // namespace
