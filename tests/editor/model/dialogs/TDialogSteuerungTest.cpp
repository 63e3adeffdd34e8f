/*
 * Drives the dialog that chooses the project's coupling. The dialog works on its own copies, the
 * fields beginning with l, which it fills from AktSteuerung. List choices and a confirmed
 * parameter dialog change only these copies, and OK writes them to the chosen coupling and makes
 * AktSteuerung point to it. Tests prove that nothing leaked earlier by comparing the project
 * records of the couplings with a snapshot from the fixture. An answer to the nested parameter
 * dialog must be registered with sobaldOffen before the click that opens it.
 */
#include "TDialogSteuerung.h"

#include "Arbeitsplatz.h"
#include "TDialogSPSParameter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class DialogSteuerungTest : public Arbeitsplatz {
protected:
    DialogSteuerungTest()
    {
        // A PARAMETERLISTE of zeros gives lVisibleStates 0, so this coupling has no connection
        // parameters to show.
        definition("system/kopplungen/1.def", "-SPSKennung(\"Demo\")\r\nNAME=\"Demo Modus\"\r\nINFO1=\"Simulation\"\r\n"
                                              "BITMAP=\"demo.bmp\"\r\nPARAMETERLISTE=\"00000000000000\"\r\n");
        // The ten leading ones become 0x03FF, bits 0 to 9. INFO2 to INFO4 are left out on purpose
        // to test the gaps, and fehlt.bmp is never created, so this coupling has no picture.
        definition("system/kopplungen/2.def", "-SPSKennung(\"MB\")\r\nNAME=\"Modbus RTU\"\r\nINFO1=\"Master\"\r\n"
                                              "INFO5=\"Zeile 5\"\r\nBITMAP=\"fehlt.bmp\"\r\n"
                                              "PARAMETERLISTE=\"11111111110000\"\r\n");
        definition("system/kopplungen/3.def", "-SPSKennung(\"TCP\")\r\nNAME=\"Modbus TCP\"\r\n"
                                              "PARAMETERLISTE=\"00000100110011\"\r\n");
        definition("system/Terminals/t.def", "-Kennung(\"T\")\r\n-Ports(\"COM1\")\r\n-Ports(\"COM2\")\r\n");
        bild("system/kopplungen/demo.bmp");
        erzeugen();
        m_oberflaeche.OpenProjekt->Plattform = m_oberflaeche.Terminals[0].get();
        // Index 1 is the Modbus RTU coupling, matching row 1 of the list. Its values differ from
        // one another so that a test can recognise them after they move to another coupling.
        tSteuerung &mb = *steuerung(1);
        mb.ComPort = "COM2";
        mb.Baud = "19200";
        mb.Stationsnummer = 7;
        mb.ChangeWordInLong = true;
        AktSteuerung = &mb;
        // The snapshot has to come after the assignments above, or the comparisons would report
        // the fixture's own changes.
        m_vorher = zeilen();
    }
    // The coupling belongs to m_oberflaeche in the base class, which is destroyed after this body,
    // so the pointer is cleared while its target still exists.
    ~DialogSteuerungTest() override { AktSteuerung = nullptr; }

    tSteuerung *steuerung(size_t i) const { return m_oberflaeche.Steuerungen.at(i).get(); }

    // The project records of every coupling of the workspace.
    QStringList zeilen() const
    {
        // Each coupling contributes one record in list order, which is why zeilen()[1] stands for
        // the coupling at index 1.
        QStringList z;
        for (const auto &s : m_oberflaeche.Steuerungen)
            s->V7SaveToProjekt([&](const QString &zeile) { z << zeile; });
        return z;
    }

    static void klicken(TDialogSteuerung &d, const char *name) { d.findChild<QPushButton *>(name)->click(); }

    QStringList m_vorher;
};

} // namespace

TEST_F(DialogSteuerungTest, ShowsTheWorkspacesCouplingsWithTheProjectsOneChosen)
{
    TDialogSteuerung d;
    d.show();
    EXPECT_EQ(d.windowTitle(), "Prozessverbindung");
    EXPECT_EQ(d.findChild<QGroupBox *>("GroupConnect")->title(), "Verbindungsart");
    EXPECT_EQ(d.findChild<QPushButton *>("BitBtn1")->text(), "Verbindungsparameter");
    EXPECT_TRUE(d.findChild<QPushButton *>("BitBtn1")->isEnabled());
    auto *liste = d.findChild<QListWidget *>("ListBox1");
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->item(2)->text(), "Modbus TCP");
    EXPECT_EQ(liste->currentRow(), 1);
    EXPECT_EQ(d.lSPSKennung, "MB");
    EXPECT_EQ(d.lVisibleStates, 0x03FF);
    EXPECT_EQ(d.lComPort, "COM2");
    EXPECT_EQ(d.lStationsnummer, 7);
    // The five INFO texts are joined with line breaks and a missing one leaves an empty line.
    // "Master" and "Zeile 5" are therefore separated by four breaks.
    EXPECT_EQ(d.findChild<QPlainTextEdit *>("Memo1")->toPlainText(), "Master\n\n\n\nZeile 5");
    EXPECT_TRUE(d.findChild<QLabel *>("Image2")->pixmap().isNull());

    // Changing the row in code has the same effect as a user's choice: kennung, visible controls,
    // picture and text all follow.
    liste->setCurrentRow(0);
    EXPECT_EQ(d.lSPSKennung, "Demo");
    EXPECT_EQ(d.lVisibleStates, 0);
    EXPECT_FALSE(d.findChild<QLabel *>("Image2")->pixmap().isNull());
    EXPECT_EQ(d.findChild<QPlainTextEdit *>("Memo1")->toPlainText(), "Simulation\n\n\n\n");
}

TEST_F(DialogSteuerungTest, ListClicksAndCancelLeaveEveryCouplingAsItWas)
{
    TDialogSteuerung d;
    d.show();
    // Two changes in a row make sure that leaving a coupling does not store the dialog's copies in
    // it.
    d.findChild<QListWidget *>("ListBox1")->setCurrentRow(2);
    d.findChild<QListWidget *>("ListBox1")->setCurrentRow(0);
    EXPECT_EQ(zeilen(), m_vorher);
    klicken(d, "CancelButton");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(AktSteuerung, steuerung(1));
    EXPECT_EQ(zeilen(), m_vorher);
}

TEST_F(DialogSteuerungTest, OkTakesTheChosenDriverWithTheConnectionValuesSetBefore)
{
    TDialogSteuerung d;
    d.show();
    d.findChild<QListWidget *>("ListBox1")->setCurrentRow(2);
    klicken(d, "OKButton");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // This has to be an ASSERT, because the lines below read through the pointer.
    ASSERT_EQ(AktSteuerung, steuerung(2));
    // The chosen coupling receives the values of the one that was active before. COM2, 19200 and 7
    // were set on index 1 only and now appear on index 2.
    EXPECT_EQ(AktSteuerung->ComPort, "COM2");
    EXPECT_EQ(AktSteuerung->Baud, "19200");
    EXPECT_EQ(AktSteuerung->Stationsnummer, 7);
    EXPECT_TRUE(AktSteuerung->ChangeWordInLong);
    // The coupling left keeps its own values.
    EXPECT_EQ(zeilen()[1], m_vorher[1]);
    EXPECT_EQ(zeilen()[0], m_vorher[0]);
}

TEST_F(DialogSteuerungTest, TheParameterDialogGetsTheValuesAndReturnsThemOnlyOnItsOk)
{
    TDialogSteuerung d;
    d.Portsettingsfixed = true;
    d.show();
    // The click on BitBtn1 returns only once the parameter dialog is closed, so its answer is
    // prepared first and runs while that dialog is open.
    sobaldOffen<TDialogSPSParameter>([](TDialogSPSParameter &p) {
        EXPECT_EQ(p.VisibleStates, 0x03FF);
        EXPECT_TRUE(p.SettingsFixiert);
        EXPECT_EQ(p.ComPort, "COM2");
        EXPECT_EQ(p.findChild<QComboBox *>("ComboBaud")->currentText(), "19200");
        p.findChild<QComboBox *>("ComboBaud")->setCurrentText("38400");
        p.findChild<QLineEdit *>("Slavenum")->setText("12");
        p.findChild<QPushButton *>("CancelButton")->click();
    });
    klicken(d, "BitBtn1");
    EXPECT_EQ(d.lBaudrate, "19200");
    EXPECT_TRUE(d.Portsettingsfixed);

    sobaldOffen<TDialogSPSParameter>([](TDialogSPSParameter &p) {
        p.findChild<QComboBox *>("ComboBaud")->setCurrentText("38400");
        p.findChild<QLineEdit *>("Slavenum")->setText("12");
        // The box starts checked because Portsettingsfixed is true, so one click clears it. The
        // new state reaches this dialog after the OK on the next line.
        p.findChild<QCheckBox *>("PortSettingFixiert")->click();
        p.findChild<QPushButton *>("OKButton")->click();
    });
    klicken(d, "BitBtn1");
    EXPECT_EQ(d.lBaudrate, "38400");
    EXPECT_EQ(d.lStationsnummer, 12);
    EXPECT_FALSE(d.Portsettingsfixed);
    // Nothing reaches the coupling before the driver dialog's OK.
    EXPECT_EQ(zeilen(), m_vorher);

    klicken(d, "OKButton");
    EXPECT_EQ(AktSteuerung->Baud, "38400");
    EXPECT_EQ(AktSteuerung->Stationsnummer, 12);
}

TEST_F(DialogSteuerungTest, ParametersSetAndThenCancelledReachNoCoupling)
{
    TDialogSteuerung d;
    d.show();
    d.findChild<QListWidget *>("ListBox1")->setCurrentRow(2);
    sobaldOffen<TDialogSPSParameter>([](TDialogSPSParameter &p) {
        p.findChild<QLineEdit *>("IP_Nummer")->setText("10.0.0.9");
        // The port field is visible for this coupling, and the parameter dialog refuses its OK
        // unless the port is a number from 1 to 65535.
        p.findChild<QLineEdit *>("IP_Port")->setText("502");
        p.findChild<QPushButton *>("OKButton")->click();
    });
    klicken(d, "BitBtn1");
    EXPECT_EQ(d.lIPAdresse, "10.0.0.9");
    // The parameter dialog was confirmed but this one is cancelled, so the new address is lost
    // together with the other copies.
    taste(&d, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(AktSteuerung, steuerung(1));
    EXPECT_EQ(zeilen(), m_vorher);
}

// Another coupling starts with the byte order of its peers; the project's
// own coupling keeps its stored one; a byte order the user set stays.
TEST_F(DialogSteuerungTest, AnotherCouplingStartsWithTheByteOrderOfItsPeers)
{
    steuerung(1)->ChangeByteInWord = true;  // stored with the project
    // The stored flag of one coupling and the standard of another are both true, while row 0 has
    // neither. The expected sequence over rows 1, 0, 2 and 1 is therefore true, false, true, true.
    steuerung(2)->StandardByteInWord = true;
    TDialogSteuerung d;
    d.show();
    auto *liste = d.findChild<QListWidget *>("ListBox1");
    EXPECT_TRUE(d.lChangeByteInWord);
    liste->setCurrentRow(0);
    EXPECT_FALSE(d.lChangeByteInWord);
    liste->setCurrentRow(2);
    EXPECT_TRUE(d.lChangeByteInWord);
    // Back on the project's own coupling, the stored value counts again and not the one shown for
    // the row before.
    liste->setCurrentRow(1);
    EXPECT_TRUE(d.lChangeByteInWord);

    liste->setCurrentRow(2);
    sobaldOffen<TDialogSPSParameter>([](TDialogSPSParameter &p) {
        p.findChild<QComboBox *>("ComboBIW")->setCurrentIndex(1);  // "High-Byte, Low-Byte"
        p.findChild<QLineEdit *>("IP_Nummer")->setText("10.0.0.9");
        p.findChild<QLineEdit *>("IP_Port")->setText("502");
        p.findChild<QPushButton *>("OKButton")->click();
    });
    klicken(d, "BitBtn1");
    EXPECT_FALSE(d.lChangeByteInWord);
    // Leaving the row and returning would load the standard, true, again if the dialog did not
    // remember that the user had set the order.
    liste->setCurrentRow(0);
    liste->setCurrentRow(2);
    EXPECT_FALSE(d.lChangeByteInWord) << "the user's choice stays";
    klicken(d, "OKButton");
    ASSERT_EQ(AktSteuerung, steuerung(2));
    EXPECT_FALSE(AktSteuerung->ChangeByteInWord);
}

TEST_F(DialogSteuerungTest, ANewCouplingGetsTheByteOrderOfItsDefinition)
{
    steuerung(2)->StandardByteInWord = true;
    TDialogSteuerung d;
    d.show();
    d.findChild<QListWidget *>("ListBox1")->setCurrentRow(2);
    klicken(d, "OKButton");
    ASSERT_EQ(AktSteuerung, steuerung(2));
    // The byte order is the exception among the values that move along: it comes from the new
    // coupling's StandardByteInWord, while ComPort below still comes from the old coupling.
    EXPECT_TRUE(AktSteuerung->ChangeByteInWord);
    EXPECT_EQ(AktSteuerung->ComPort, "COM2") << "the other values travel as before";
}

TEST_F(DialogSteuerungTest, WithoutCouplingsNothingCanBeChosen)
{
    // An empty workspace and no active coupling must be in place before the dialog is constructed,
    // since it takes its list and start values from them.
    tOberflaeche leer;
    Oberflaeche = &leer;
    AktSteuerung = nullptr;
    TDialogSteuerung d;
    d.show();
    EXPECT_EQ(d.findChild<QListWidget *>("ListBox1")->count(), 0);
    EXPECT_FALSE(d.findChild<QPushButton *>("OKButton")->isEnabled());
    // Without an active coupling to copy from, the port falls back to COM1.
    EXPECT_EQ(d.lComPort, "COM1");
    // Return must not get around the disabled OK button and accept a dialog in which nothing is
    // chosen.
    taste(&d, Qt::Key_Return);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(AktSteuerung, nullptr);
}
