/*
 * Drives the variable dialog through its widgets and checks which values reach the variable's
 * record and which messages the user gets. The fixture builds a project with a coupling, a
 * terminal and two variables, and hands the edited one over in the static
 * TDialogVariable::EditSatz. The dialog reads that record while it is constructed, so a test
 * changes the fixture first and creates the dialog afterwards. Input stays in the widgets until
 * ToolButton6 or Return accepts it; ToolButton7 and Escape drop it. The last test needs no dialog
 * and calls the static overlap check directly.
 */
#include "TDialogVariable.h"

#include "../Meldungen.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"
#include "tSteuerung.h"
#include "tTerminal.h"
#include "tVariable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

namespace T = SprachTexte::DialogVariable;

class DialogVariableTest : public ::testing::Test {
protected:
    DialogVariableTest()
    {
        m_steuerung.SPSName = QStringLiteral("Modbus");
        // The two type lists differ in one entry each: Hex is missing from the terminal's list,
        // Single from the coupling's. That gives the refusal test one type for each side, while
        // Word, Integer, Longint and ASCII pass both.
        m_steuerung.AvailVartypen = QStringLiteral("16Bits;Integer;Word;Longint;ASCII;Hex");
        m_terminal.Terminalname = QStringLiteral("OP7");
        m_terminal.AvailVartypen = QStringLiteral("16Bits;Integer;Word;Longint;ASCII;Single");
        m_projekt.Steuerung = &m_steuerung;
        m_projekt.Plattform = &m_terminal;
        // The areas start 100 words apart and lie far below the variable's address 0x0A05 (2565).
        // Accepting a dialog with the stored address therefore raises no overlap message, and a
        // test has to move the address to get one.
        m_projekt.TransReadAdr = 100;
        m_projekt.TransWriteAdr = 200;
        m_projekt.LEDRegAdr = 300;
        m_projekt.QBitsReadEnable = true;
        m_projekt.QBitsReadAdr = 400;
        // This second variable exists to occupy a name; ANameInUseIsRefused types it into the
        // dialog.
        andere(QStringLiteral("Belegt"));
        m_variable = andere(QStringLiteral("Tank"));
        m_variable->VariablenIndex = 2;
        // The high byte is 10 and the low byte 5, so the data block test can tell the two halves
        // apart.
        m_variable->adresse = 0x0A05;
        m_variable->vartype = QStringLiteral("Word");
        m_variable->laenge = 2;
        m_variable->BitMaske = 0x00F0;
        // EditSatz has to point to the record before a test constructs its dialog.
        TDialogVariable::EditSatz = m_variable;
    }
    // EditSatz is static and outlives the fixture. Without the reset it would point to a variable
    // that is destroyed together with m_projekt.
    ~DialogVariableTest() override { TDialogVariable::EditSatz = nullptr; }

    // Adds a variable to the project, which owns it. The returned pointer stays valid when the
    // vector grows, because the vector moves the unique_ptr and not the variable.
    tVariable *andere(const QString &name)
    {
        m_projekt.variablen.push_back(std::make_unique<tVariable>(name));
        return m_projekt.variablen.back().get();
    }

    // Chooses a type as a user would. Qt emits activated() only for user interaction, not for
    // setCurrentIndex(), so the signal is emitted by hand after the index is set. A type that is
    // not in the box gives index -1, which clears the selection.
    static void typWaehlen(TDialogVariable &d, const QString &typ)
    {
        const int index = d.Typbox->findText(typ);
        d.Typbox->setCurrentIndex(index);
        emit d.Typbox->activated(index);
    }

    // The variable's record, to see that nothing changed.
    QString satz() const { return m_variable->projektSatz(0); }

    tSteuerung m_steuerung;
    tTerminal m_terminal;
    tProjekt m_projekt;
    // Declared after m_projekt and therefore destroyed before it, so the reference never outlasts
    // the project.
    ProjektBezug m_bezug{&m_projekt};
    tVariable *m_variable = nullptr;
    Meldungen m_meldungen;
};

TEST_F(DialogVariableTest, ShowsTheStoredValues)
{
    TDialogVariable d;
    EXPECT_EQ(d.NameEdit->text(), "Tank");
    // The box offers 13 types although each list in the fixture names six. It is not filtered by
    // them; an unsupported type is turned down when it is chosen.
    EXPECT_EQ(d.Typbox->count(), 13);
    EXPECT_EQ(d.Typbox->currentText(), "Word");
    EXPECT_EQ(d.laengeEdit->value(), 2);
    EXPECT_EQ(d.laengeEdit->suffix(), " bytes");
    // A Word has a fixed length, so the field shows it but is locked.
    EXPECT_FALSE(d.laengeEdit->isEnabled());
    EXPECT_EQ(d.maskwert, 0x00F0);
    EXPECT_FALSE(d.adresseEdit->isHidden());
    EXPECT_TRUE(d.dbEdit->isHidden());
    EXPECT_EQ(d.adresseEdit->value(), 0x0A05);
    EXPECT_EQ(d.windowTitle(), "Variable");
    EXPECT_EQ(d.ToolButton6->text(), "Überhehmen");
    EXPECT_EQ(d.ToolButton7->text(), "Abbrechen");
    // The mask boxes can be reached by object name and through the array bit[]; both ways must
    // lead to the same widget.
    EXPECT_NE(d.findChild<QCheckBox *>("bit15"), nullptr);
    EXPECT_EQ(d.findChild<QCheckBox *>("bit4"), d.bit[4]);
}

// One address row: the label of the hidden address fields hides with them.
TEST_F(DialogVariableTest, ShowsOneAddressLabel)
{
    // Type 0 shows the single address field, type 1 the data block and word fields. Each layout
    // has its own address label, so one of them has to be hidden.
    for (uint8_t typ : {0, 1}) {
        m_steuerung.steuerungstyp = typ;
        TDialogVariable d;
        int sichtbar = 0;
        // The dialog is never shown, so isVisible() would be false for each label. isHidden()
        // tells whether the label itself was hidden.
        for (QLabel *label : d.findChildren<QLabel *>())
            sichtbar += label->text() == "Adresse" && !label->isHidden();
        EXPECT_EQ(sichtbar, 1) << int(typ);
    }
}

TEST_F(DialogVariableTest, DataBlockCouplingsEditTheAddressAsDataBlockAndWord)
{
    m_steuerung.steuerungstyp = 1;
    TDialogVariable d;
    EXPECT_FALSE(d.dbEdit->isHidden());
    EXPECT_FALSE(d.dwEdit->isHidden());
    EXPECT_TRUE(d.adresseEdit->isHidden());
    // The stored address is split by bytes: 0x0A05 gives data block 0x0A = 10 and word 0x05 = 5.
    EXPECT_EQ(d.dbEdit->value(), 10);
    EXPECT_EQ(d.dwEdit->value(), 5);
    d.dbEdit->setValue(3);
    d.dwEdit->setValue(7);
    d.ToolButton6->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The way back puts the two halves together: 3 * 256 + 7 = 775. The block number is limited to
    // 255 so that it fits into the high byte.
    EXPECT_EQ(m_variable->adresse, 775u);
    EXPECT_EQ(d.dbEdit->maximum(), 255);
    EXPECT_EQ(d.adresseEdit->maximum(), 65534);
}

TEST_F(DialogVariableTest, OkTakesEveryField)
{
    TDialogVariable d;
    d.NameEdit->setText(QStringLiteral("Pegel"));
    // The type has to come before the length, since choosing ASCII sets the length to 2 and would
    // overwrite the 10.
    typWaehlen(d, QStringLiteral("ASCII"));
    d.laengeEdit->setValue(10);
    d.adresseEdit->setValue(1234);
    d.CheckBox1->click();
    d.ToolButton6->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_variable->VariablenName, "Pegel");
    EXPECT_EQ(m_variable->vartype, "ASCII");
    EXPECT_EQ(m_variable->laenge, 10);
    EXPECT_EQ(m_variable->adresse, 1234u);
    // Ten bytes from address 1234 take the words 1234 to 1238, clear of the areas in the fixture,
    // so no overlap is reported.
    EXPECT_TRUE(m_meldungen.liste.empty());
}

TEST_F(DialogVariableTest, ChoosingATypeSetsItsLength)
{
    // ASCII starts at 2 bytes and leaves the length open to editing. Longint sets 4 bytes and
    // locks the field again, so the lock follows the type in both directions.
    TDialogVariable d;
    typWaehlen(d, QStringLiteral("ASCII"));
    EXPECT_EQ(d.laengeEdit->value(), 2);
    EXPECT_TRUE(d.laengeEdit->isEnabled());
    typWaehlen(d, QStringLiteral("Longint"));
    EXPECT_EQ(d.laengeEdit->value(), 4);
    EXPECT_FALSE(d.laengeEdit->isEnabled());
    EXPECT_TRUE(m_meldungen.liste.empty());
}

TEST_F(DialogVariableTest, ATypeTheCouplingOrTerminalLacksIsRefused)
{
    TDialogVariable d;
    typWaehlen(d, QStringLiteral("Single"));
    typWaehlen(d, QStringLiteral("Hex"));
    // The message names the side that lacks the type: the coupling for Single, the terminal for
    // Hex. After a refusal the box goes back to the type it had before.
    EXPECT_EQ(m_meldungen.texte(), (QStringList{"Der Variablentyp [Single] wird von Treiber [Modbus] nicht unterstützt!",
                                                "Der Variablentyp [Hex] wird von Terminal [OP7] nicht unterstützt!"}));
    EXPECT_EQ(d.Typbox->currentText(), "Word");
    EXPECT_EQ(m_variable->vartype, "Word");
}

TEST_F(DialogVariableTest, CancelChangesNothing)
{
    // Comparing the whole record as text also catches a change in a field that this test does not
    // name.
    const QString vorher = satz();
    TDialogVariable d;
    d.NameEdit->setText(QStringLiteral("anders"));
    typWaehlen(d, QStringLiteral("Longint"));
    d.adresseEdit->setValue(1);
    d.bit[0]->click();
    d.ToolButton7->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(satz(), vorher);

    TDialogVariable e;
    e.NameEdit->setText(QStringLiteral("anders"));
    // Escape is sent to the dialog itself and must leave the record untouched just as the cancel
    // button does.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&e, &escape);
    EXPECT_EQ(e.result(), QDialog::Rejected);
    EXPECT_EQ(satz(), vorher);
}

TEST_F(DialogVariableTest, ReturnAccepts)
{
    TDialogVariable d;
    d.NameEdit->setText(QStringLiteral("Neu"));
    // Return must take the fields over just like ToolButton6.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&d, &enter);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_variable->VariablenName, "Neu");
}

TEST_F(DialogVariableTest, ANameInUseIsRefused)
{
    const QString vorher = satz();
    TDialogVariable d;
    d.NameEdit->setText(QStringLiteral("Belegt"));
    d.ToolButton6->click();
    // Checked as "not accepted" because the dialog has not been closed: the refused name ends the
    // attempt, not the dialog.
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_meldungen.texte(), QStringList{"Variablenname bereits verwendet.#Bitte korrigieren."});
    EXPECT_EQ(m_meldungen.liste[0].art, MsgInformation);
    EXPECT_EQ(satz(), vorher);
    // After the message the dialog shows the stored values again.
    EXPECT_EQ(d.NameEdit->text(), "Tank");
}

TEST_F(DialogVariableTest, TheMaskLabelDescribesTheRange)
{
    // One stored state of the type and the mask fields, with the text and colour that LabelRange
    // must show for it.
    struct Fall {
        const char *name;
        const char *typ;
        bool maske;
        uint16_t bits;
        bool normalisieren;
        QString text;
        QColor farbe;
    };
    // Normalising moves the masked bits down to bit 0: 0x00F0 covers four bits, which gives 0 to
    // 15. 0x0101 without normalising gets no computed range, just the hint to the mask. An empty
    // mask gives the warning whether normalised or not. With the mask off, or with a type that has
    // none such as Longint, the full range applies whatever bits are stored.
    const Fall faelle[] = {
        {"normalised", "Word", true, 0x00F0, true, "Info: neuer Wertebereich (0.. 15)", Qt::black},
        {"normalised empty", "Word", true, 0, true, "Warnung: kein Ergebnis mögich!! Wert wird immer Null sein", Qt::red},
        {"special", "Hex", true, 0x0101, false, "Info: spezieller Wertebereich anhand der Maske", Qt::red},
        {"empty", "Integer", true, 0, false, "Warnung: kein Ergebnis mögich!! Wert wird immer Null sein", Qt::red},
        {"mask off", "Word", false, 0x00F0, true, "Info: Voller Wertebereich des Ausgangstyps", Qt::black},
        {"type without mask", "Longint", true, 0x00F0, true, "Info: Voller Wertebereich des Ausgangstyps", Qt::black},
    };
    for (const Fall &f : faelle) {
        m_variable->vartype = QString::fromLatin1(f.typ);
        m_variable->MaskEnabled = f.maske;
        m_variable->BitMaske = f.bits;
        m_variable->Normalisieren = f.normalisieren;
        // Created anew for each row, since the dialog takes the record's values on construction.
        TDialogVariable d;
        EXPECT_EQ(d.LabelRange->text(), f.text) << f.name;
        EXPECT_EQ(d.LabelRange->palette().color(QPalette::WindowText), f.farbe) << f.name;
        // The mask group needs both the switch and a type that can be masked, whereas the switch
        // CheckBox1 depends on the type alone. The bit boxes show the stored mask even while the
        // group is disabled.
        const bool aktiv = f.maske && QString(f.typ) != "Longint";
        EXPECT_EQ(d.VariMask->isEnabled(), aktiv) << f.name;
        EXPECT_EQ(d.CheckBox1->isEnabled(), QString(f.typ) != "Longint") << f.name;
        EXPECT_EQ(d.bit[4]->isChecked(), (f.bits & 0x10) != 0) << f.name;
    }
}

TEST_F(DialogVariableTest, BitBoxesEditTheMask)
{
    // VariMask is disabled while the mask is off, and click() does nothing on a disabled button,
    // so the mask is switched on before the dialog is built.
    m_variable->MaskEnabled = true;
    TDialogVariable d;
    d.bit[0]->click();
    d.bit[7]->click();
    // The clicks toggle: 0x00F0 gains bit 0 and loses bit 7, which gives 0x0071.
    EXPECT_EQ(d.maskwert, 0x0071);
    d.ToolButton6->click();
    EXPECT_EQ(m_variable->BitMaske, 0x0071);
}

TEST_F(DialogVariableTest, WithoutACouplingTheOtherFieldsAreTakenAndTheUserIsTold)
{
    // Address and type depend on the coupling. Without one the address field is locked and a
    // chosen type falls back to the old one, while name and mask can still be edited.
    m_projekt.Steuerung = nullptr;
    TDialogVariable d;
    EXPECT_FALSE(d.adresseEdit->isEnabled());
    typWaehlen(d, QStringLiteral("Longint"));
    EXPECT_EQ(m_meldungen.texte(), QStringList{"Es ist keine Prozessverbindung ausgewählt!"});
    EXPECT_EQ(d.Typbox->currentText(), "Word");
    // Emptied so that the check at the end sees only the message raised on accepting.
    m_meldungen.leeren();
    d.NameEdit->setText(QStringLiteral("Neu"));
    d.CheckBox1->click();
    d.NormalCheck->click();
    d.ToolButton6->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_variable->VariablenName, "Neu");
    EXPECT_TRUE(m_variable->MaskEnabled);
    EXPECT_TRUE(m_variable->Normalisieren);
    EXPECT_EQ(m_variable->vartype, "Word");
    EXPECT_EQ(m_variable->adresse, 0x0A05u);
    EXPECT_EQ(m_meldungen.texte(), QStringList{"Es ist keine Prozessverbindung ausgewählt!#Adresse und Typ bleiben unverändert."});
}

TEST_F(DialogVariableTest, OverlapsWithThePlcAreasAreWarnedAboutButAccepted)
{
    TDialogVariable d;
    // Word 121 is the last one of the read block that starts at 100. The warning informs the user
    // but does not keep the address from being taken.
    d.adresseEdit->setValue(121);
    d.ToolButton6->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_meldungen.texte(), QStringList{tSprachObjekt::getsprachtext(T::EOverlabRead)});
}

// The message register inside "Lesen" and the user register inside
// "Schreiben": a variable on either shared word is warned of twice, in the
// dialog as the user accepts it.
TEST_F(DialogVariableTest, AVariableOnAWordTheRegistersShareWithTheBlocksIsWarnedOfTwice)
{
    // The two registers are checked only while their flags are set, so the addresses alone would
    // not bring the second warning.
    m_projekt.MelungenAktiv = true;
    m_projekt.MeldeRegister = 110; // 110 .. 119, in "Lesen"
    m_projekt.BR_Aktive = true;
    m_projekt.Benutzerregister = 205; // in "Schreiben"
    struct Fall {
        int adresse;
        QStringList texte;
    };
    // The rows take the first and last word of the message register and the word after it. 120 is
    // past the register but still inside the read block, so one warning remains. The block's
    // message comes before the register's.
    const Fall faelle[] = {
        {110, {tSprachObjekt::getsprachtext(T::EOverlabRead), tSprachObjekt::getsprachtext(T::EOverlabMeldungen)}},
        {119, {tSprachObjekt::getsprachtext(T::EOverlabRead), tSprachObjekt::getsprachtext(T::EOverlabMeldungen)}},
        {205, {tSprachObjekt::getsprachtext(T::EOverlabWrite), tSprachObjekt::getsprachtext(T::EOverlabBenutzer)}},
        {120, {tSprachObjekt::getsprachtext(T::EOverlabRead)}},
        {206, {tSprachObjekt::getsprachtext(T::EOverlabWrite)}},
    };
    for (const Fall &f : faelle) {
        m_meldungen.leeren();
        TDialogVariable d;
        d.adresseEdit->setValue(f.adresse);
        d.ToolButton6->click();
        EXPECT_EQ(d.result(), QDialog::Accepted) << f.adresse;
        EXPECT_EQ(m_variable->adresse, uint32_t(f.adresse));
        EXPECT_EQ(m_meldungen.texte(), f.texte) << f.adresse;
    }
    // The table takes its expected texts from the same lookup as the dialog, so it cannot notice
    // wrong wording. These two checks pin the wording itself.
    EXPECT_EQ(tSprachObjekt::getsprachtext(T::EOverlabMeldungen),
              QStringLiteral("Die Variable liegt im Bereich des Registers „Betriebsmeldungen ab Adresse“. Wenn notwendig korrigieren !!"));
    EXPECT_EQ(tSprachObjekt::getsprachtext(T::EOverlabBenutzer),
              QStringLiteral("Die Variable liegt im Bereich des Registers „Benutzernummer zur SPS senden“. Wenn notwendig korrigieren !!"));
}

// Calls the check directly with a project, an address and a length in bytes. The areas are counted
// in words, and the comments beside the addresses give the first and last word of each.
TEST(DialogVariableUeberlappung, WordsOfTheVariableAgainstEachArea)
{
    tProjekt p;
    p.TransReadAdr = 100;  // 100 .. 121
    p.TransWriteAdr = 200; // 200 .. 220
    p.LEDRegAdr = 300;     // 300 .. 301
    p.QBitsReadEnable = true;
    p.QBitsReadAdr = 400;  // 400 .. 414
    p.MelungenAktiv = true;
    p.MeldeRegister = 500; // 500 .. 509
    p.BR_Aktive = true;
    p.Benutzerregister = 600;
    // The expected hits are pointers to the message texts, in the order in which the check returns
    // them.
    struct Fall {
        const char *name;
        uint32_t adresse;
        uint16_t laenge;
        std::vector<const SprachText *> treffer;
    };
    // Bytes are rounded up to words: 3 bytes from 99 take 99 and 100, and length 0 still counts as
    // one word. 80 bytes from 190 take 190 to 229 and so enclose 200 to 220 with neither end
    // inside. 200 bytes from 121 take 121 to 220 and touch both blocks. Address 0x10000 + 100 is
    // treated as 100.
    const Fall faelle[] = {
        {"word before the read block", 99, 2, {}},
        {"first word of the read block", 100, 2, {&T::EOverlabRead}},
        {"last word of the read block", 121, 2, {&T::EOverlabRead}},
        {"after the read block", 122, 2, {}},
        {"odd last byte reaches the block", 99, 3, {&T::EOverlabRead}},
        {"length 0 is one word", 100, 0, {&T::EOverlabRead}},
        {"spans the whole write block", 190, 80, {&T::EOverlabWrite}},
        {"LED register", 301, 2, {&T::EOverlabLED}},
        {"acknowledgement bits", 414, 4, {&T::EOverlabQBits}},
        {"two areas", 121, 200, {&T::EOverlabRead, &T::EOverlabWrite}},
        {"only the low 16 bits count", 0x10000 + 100, 2, {&T::EOverlabRead}},
        {"word before the message register", 499, 2, {}},
        {"first message word", 500, 2, {&T::EOverlabMeldungen}},
        {"last message word", 509, 2, {&T::EOverlabMeldungen}},
        {"after the message register", 510, 2, {}},
        {"a long over the message register's end", 508, 4, {&T::EOverlabMeldungen}},
        {"user register", 600, 2, {&T::EOverlabBenutzer}},
        {"a long ending on the user register", 599, 4, {&T::EOverlabBenutzer}},
        {"after the user register", 601, 2, {}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(TDialogVariable::ueberlappungen(p, f.adresse, f.laenge), f.treffer) << f.name;
    // An area whose flag is off must not be reported, although its address is still set. The three
    // addresses used here gave hits in the table above.
    p.TransReadEnable = false;
    EXPECT_TRUE(TDialogVariable::ueberlappungen(p, 100, 2).empty());
    p.MelungenAktiv = false;
    p.BR_Aktive = false;
    EXPECT_TRUE(TDialogVariable::ueberlappungen(p, 500, 2).empty());
    EXPECT_TRUE(TDialogVariable::ueberlappungen(p, 600, 2).empty());
}

} // namespace
