/*
 * Drives the driver parameter dialog through its widgets and public fields. A test sets the
 * fields, shows the dialog, changes controls found by object name, and reads the fields back after
 * OK or Escape. VisibleStates is a bit mask that decides which controls appear, and OK transfers
 * and checks the visible ones while hidden ones keep their field values. The port list comes from
 * the terminal type of the open project, so the fixture installs its definitions before a dialog
 * is built.
 */
#include "TDialogSPSParameter.h"

#include "Arbeitsplatz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class SPSParameterTest : public Arbeitsplatz {
protected:
    SPSParameterTest()
    {
        // Both types offer COM2 and only the first offers COM1, so the content of the port list
        // tells which type supplied it.
        definition("system/Terminals/a.def", "-Kennung(\"A\")\r\n-Ports(\"COM1\")\r\n-Ports(\"COM2\")\r\n");
        definition("system/Terminals/b.def", "-Kennung(\"B\")\r\n-Ports(\"COM2\")\r\n");
        // The definitions must exist before this call, because the next line already takes the
        // first terminal type as the project's platform.
        erzeugen();
        m_oberflaeche.OpenProjekt->Plattform = m_oberflaeche.Terminals[0].get();
    }

    // A dialog with every value set and the given controls visible.
    static void fuellen(TDialogSPSParameter &d, uint16_t sichtbar)
    {
        // Tests compare untouched fields with these values, such as "19200", 17 and "502", so a
        // change here has to be followed there. The two Change flags differ so that mixing them up
        // shows.
        d.ComPort = "COM2";
        d.Baudrate = "19200";
        d.Datenbits = "7";
        d.Stoppbits = "2";
        d.Paritaet = 2;
        d.ProtokollTimeout = 1500;
        d.ZeichenTimeout = 15;
        d.Stationsnummer = 17;
        d.ChangeBytes = true;
        d.ChangeWords = false;
        d.IPAdresse = "plc.local";
        d.IPPort = "502";
        // Bit n of the mask shows the control Namen[n]. For example, 0x0C06 has bits 1, 2, 10 and
        // 11 set, which gives ComboBaud, ComboData, IP_Nummer and IP_Port.
        d.VisibleStates = sichtbar;
    }

    static QStringList eintraege(const QComboBox *box)
    {
        QStringList texte;
        for (int i = 0; i < box->count(); ++i)
            texte << box->itemText(i);
        return texte;
    }

    static void ok(TDialogSPSParameter &d) { d.findChild<QPushButton *>("OKButton")->click(); }
};

// The position in this array is both the bit number in VisibleStates and the place in the stack
// from top to bottom. The label of each control is found under the same name with "Label"
// appended, so the order must not change.
const char *const Namen[12] = {"comboport", "ComboBaud", "ComboData", "ComboStopp", "ComboParity", "ComboPTO",
                               "ComboZTO",  "Slavenum",  "ComboBIW",  "ComboWID",   "IP_Nummer",   "IP_Port"};

} // namespace

TEST_F(SPSParameterTest, ShowsExactlyTheDriversValuesStackedFortyPixelsApart)
{
    TDialogSPSParameter d;
    // 0x00FF sets bits 0 to 7, so comboport through Slavenum appear and the last four names stay
    // hidden.
    fuellen(d, 0x00FF);
    // The dialog has to be shown before the checks, since isVisible() is false for children of a
    // window that is not shown.
    d.show();
    EXPECT_EQ(d.windowTitle(), "Treibereinstellungen");
    auto *fixiert = d.findChild<QCheckBox *>("PortSettingFixiert");
    EXPECT_EQ(fixiert->text(), QString::fromUtf8("In Runtime nicht änderbar"));
    // The first row begins 20 pixels below the check box. From there y advances for visible rows
    // only, so a hidden control may not leave a gap.
    int y = fixiert->y() + fixiert->height() + 20;
    for (int bit = 0; bit < 12; ++bit) {
        SCOPED_TRACE(Namen[bit]);
        auto *element = d.findChild<QWidget *>(Namen[bit]);
        ASSERT_NE(element, nullptr);
        auto *label = d.findChild<QLabel *>(QString(Namen[bit]) + "Label");
        ASSERT_NE(label, nullptr);
        const bool sichtbar = bit < 8;
        EXPECT_EQ(element->isVisible(), sichtbar);
        EXPECT_EQ(element->isEnabled(), sichtbar);
        EXPECT_EQ(label->isVisible(), sichtbar);
        if (sichtbar) {
            EXPECT_EQ(element->y(), y);
            EXPECT_EQ(label->y(), y);
            y += 40;
        }
    }
    // After eight visible rows y lies 8 * 40 = 320 pixels below the first row, and the panel must
    // end exactly there.
    EXPECT_EQ(d.findChild<QWidget *>("Panel")->height(), y);
    EXPECT_EQ(d.findChild<QLabel *>("ComboPTOLabel")->text(), "Protokollwartezeit [ms]");
}

TEST_F(SPSParameterTest, ShowsTheCurrentValues)
{
    TDialogSPSParameter d;
    fuellen(d, 0x0FFF);
    d.show();
    EXPECT_EQ(d.findChild<QComboBox *>("comboport")->currentText(), "COM2");
    EXPECT_EQ(d.findChild<QComboBox *>("ComboBaud")->currentText(), "19200");
    EXPECT_EQ(d.findChild<QComboBox *>("ComboData")->currentText(), "7");
    EXPECT_EQ(d.findChild<QComboBox *>("ComboStopp")->currentText(), "2");
    // Paritaet is the index into the list checked next: 0 is "keine", 1 is "ungerade" and 2 is
    // "gerade".
    EXPECT_EQ(d.findChild<QComboBox *>("ComboParity")->currentText(), "gerade");
    EXPECT_EQ(eintraege(d.findChild<QComboBox *>("ComboParity")), QStringList({"keine", "ungerade", "gerade"}));
    EXPECT_EQ(d.findChild<QComboBox *>("ComboPTO")->currentText(), "1500");
    EXPECT_EQ(d.findChild<QComboBox *>("ComboZTO")->currentText(), "15");
    EXPECT_EQ(d.findChild<QLineEdit *>("Slavenum")->text(), "17");
    // In both order boxes the first entry stands for a set flag. ChangeBytes is true here and
    // shows the low byte first, while ChangeWords is false and shows the high word first.
    EXPECT_EQ(d.findChild<QComboBox *>("ComboBIW")->currentText(), "Low-Byte, High-Byte");
    EXPECT_EQ(d.findChild<QComboBox *>("ComboWID")->currentText(), "High-Word, Low-Word");
    EXPECT_EQ(d.findChild<QLineEdit *>("IP_Nummer")->text(), "plc.local");
    EXPECT_EQ(d.findChild<QLineEdit *>("IP_Port")->text(), "502");
}

TEST_F(SPSParameterTest, ThePortListOffersThePortsOfTheProjectsTerminalType)
{
    struct Fall {
        const char *name;
        int terminal; // -1: project without terminal type
        QStringList ports;
    };
    const Fall faelle[] = {{"both", 0, {"COM1", "COM2"}}, {"COM2 only", 1, {"COM2"}}, {"no terminal", -1, {}}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_oberflaeche.OpenProjekt->Plattform = fall.terminal < 0 ? nullptr : m_oberflaeche.Terminals[size_t(fall.terminal)].get();
        TDialogSPSParameter d;
        fuellen(d, 0x0001);
        // COM1 is missing from the lists of the second and third case. OK must then leave the
        // field alone instead of storing an empty or different port.
        d.ComPort = "COM1";
        d.show();
        auto *port = d.findChild<QComboBox *>("comboport");
        EXPECT_EQ(eintraege(port), fall.ports);
        // A port the list does not offer stays as it was.
        ok(d);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.ComPort, "COM1");
    }
}

TEST_F(SPSParameterTest, OkTakesTheVisibleControlsOnly)
{
    TDialogSPSParameter d;
    fuellen(d, 0x0C06); // baud rate, data bits, IP address and port
    d.show();
    d.findChild<QComboBox *>("ComboBaud")->setCurrentText("115200");
    d.findChild<QComboBox *>("ComboData")->setCurrentText("8");
    // ComboStopp and Slavenum are hidden under this mask but still exist, so findChild reaches
    // them. Their new contents must be ignored by OK.
    d.findChild<QComboBox *>("ComboStopp")->setCurrentText("1");
    d.findChild<QLineEdit *>("Slavenum")->setText("99");
    d.findChild<QLineEdit *>("IP_Nummer")->setText("10.0.0.2");
    // The port is read as a number and written back without its leading zero, so "0503" becomes
    // "503".
    d.findChild<QLineEdit *>("IP_Port")->setText("0503");
    ok(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Baudrate, "115200");
    EXPECT_EQ(d.Datenbits, "8");
    EXPECT_EQ(d.Stoppbits, "2");
    EXPECT_EQ(d.Stationsnummer, 17);
    EXPECT_EQ(d.IPAdresse, "10.0.0.2");
    EXPECT_EQ(d.IPPort, "503");
    EXPECT_EQ(d.ComPort, "COM2");
    EXPECT_EQ(d.Paritaet, 2);
    EXPECT_TRUE(d.ChangeBytes);
}

TEST_F(SPSParameterTest, OkTakesEveryValue)
{
    TDialogSPSParameter d;
    fuellen(d, 0x0FFF);
    d.show();
    d.findChild<QComboBox *>("comboport")->setCurrentText("COM1");
    d.findChild<QComboBox *>("ComboParity")->setCurrentIndex(1);
    // 60000 does not fit a signed 16-bit number and 65535 is the largest unsigned one, so the
    // transfer must stay unsigned throughout.
    d.findChild<QComboBox *>("ComboPTO")->setCurrentText("60000");
    d.findChild<QComboBox *>("ComboZTO")->setCurrentText("2");
    d.findChild<QLineEdit *>("Slavenum")->setText("65535");
    // Index 1 clears ChangeBytes and index 0 sets ChangeWords, so both flags end up opposite to
    // what fuellen() gave them.
    d.findChild<QComboBox *>("ComboBIW")->setCurrentIndex(1);
    d.findChild<QComboBox *>("ComboWID")->setCurrentIndex(0);
    ok(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.ComPort, "COM1");
    EXPECT_EQ(d.Paritaet, 1);
    EXPECT_EQ(d.ProtokollTimeout, 60000);
    EXPECT_EQ(d.ZeichenTimeout, 2);
    EXPECT_EQ(d.Stationsnummer, 65535);
    EXPECT_FALSE(d.ChangeBytes);
    EXPECT_TRUE(d.ChangeWords);
}

TEST_F(SPSParameterTest, RefusesNumbersThatAreNotNumbersOrOutOfRangeAndStaysOpen)
{
    struct Fall {
        const char *name;
        const char *feld;
        QString text;
    };
    // The thirteen-digit entry has the value 1 and is refused all the same, so being in range is
    // not enough. Port 0 and 65536 lie just outside the accepted 1 to 65535.
    const Fall faelle[] = {
        {"empty station", "Slavenum", ""},
        {"letters", "Slavenum", "abc"},
        {"beyond 16 bits", "Slavenum", "70000"},
        {"long digits", "Slavenum", "0000000000001"},
        {"negative", "Slavenum", "-1"},
        {"empty port", "IP_Port", ""},
        {"port 0", "IP_Port", "0"},
        {"port beyond 16 bits", "IP_Port", "65536"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Messages of the previous case are dropped, so the count of one below belongs to this
        // case alone.
        m_meldungen.clear();
        TDialogSPSParameter d;
        fuellen(d, 0x0FFF);
        d.show();
        // This edit is valid, yet it must not arrive either: the number fields have to pass before
        // the first field is written, or a refused OK would leave the dialog's fields half
        // changed.
        d.findChild<QComboBox *>("ComboBaud")->setCurrentText("1200");
        auto *feld = d.findChild<QLineEdit *>(fall.feld);
        feld->setText(fall.text);
        ok(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(m_meldungen.size(), 1);
        EXPECT_TRUE(m_meldungen[0].contains("65535"));
        EXPECT_EQ(d.focusWidget(), feld);
        EXPECT_EQ(d.Baudrate, "19200");
        EXPECT_EQ(d.Stationsnummer, 17);
        EXPECT_EQ(d.IPPort, "502");
        // The refused dialog is still open and is closed here before the next case builds its own.
        d.reject();
    }
}

TEST_F(SPSParameterTest, AHiddenStationNumberIsNotChecked)
{
    TDialogSPSParameter d;
    fuellen(d, 0x0002);
    d.Stationsnummer = 0;
    // An empty port is refused while its control is visible. With only bit 1 set it is hidden, so
    // OK has to pass without a message.
    d.IPPort = "";
    d.show();
    ok(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(m_meldungen.isEmpty());
}

TEST_F(SPSParameterTest, TheCheckBoxSetsTheFlagAndCancelKeepsTheFields)
{
    TDialogSPSParameter d;
    fuellen(d, 0x0FFF);
    d.SettingsFixiert = true;
    d.show();
    auto *fixiert = d.findChild<QCheckBox *>("PortSettingFixiert");
    EXPECT_TRUE(fixiert->isChecked());
    // The flag follows the click at once and does not wait for OK, so the Escape below does not
    // bring it back. The baud rate, in contrast, is taken on OK only.
    fixiert->click();
    EXPECT_FALSE(d.SettingsFixiert);
    d.findChild<QComboBox *>("ComboBaud")->setCurrentText("1200");
    taste(&d, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.Baudrate, "19200");
}
