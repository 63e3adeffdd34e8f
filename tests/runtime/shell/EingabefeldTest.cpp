// Input/output fields in the running main form against a libmodbus server
// as the PLC through the Modbus TCP driver: keyed and touched entries, the
// range check, the journal, and the barcode scanner on a pseudo-terminal.
#include "BeimDialog.h"
#include "EinAusgabeSatz.h"
#include "Hauptzyklus.h"
#include "ModbusPeer.h"
#include "PtyPair.h"
#include "ShellTestHilfen.h"
#include "TComm.h"
#include "TNewImageButton.h"
#include "TPaintBox.h"
#include "TRTMain.h"
#include "TSettings.h"
#include "TZeichenblatt.h"
#include "Ladebericht.h"
#include "Warten.h"
#include "dialogs/DialogKontext.h"
#include "dialogs/TDialog_Keyboard.h"
#include "dialogs/TLogon.h"
#include "dialogs/TMessagedialog.h"
#include "tProjekt.h"
#include "tUserList.h"
#include "PlcExchange.h"
#include "WriteOrder.h"
#include "teinausobj.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

using namespace qvx::rt;
using testhilfe::warten;

namespace {

// PLC words: data block 5, data words 10 (a word), 20 (a single-precision
// real) and 30 (a word), then one variable of each further type from data
// word 40 on (see starten); Modbus registers DB * 256 + DW.
constexpr int Wort = 5 * 256 + 10, Gleitkomma = 5 * 256 + 20, Schreibwort = 5 * 256 + 30;
// The two keys that end up in nearly every entry. Digits need no constant, since edit takes them
// as their character codes.
constexpr uint16_t Punkt = teinausobj::TastePunkt, Enter = teinausobj::TasteEnter;

// Each test builds field records with zahlenfeld, hands them to starten, then reaches the live
// fields through feld(i) and checks three places: the server's registers, the message box and the
// journal. SetUp prepares only the server and the project directory; the form does not exist until
// starten, so a test can preset registers that the first read will already find.
class Eingabefeld : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server must be up before starten, which writes its port into the project file.
        sps.reset(ModbusPeer::tcp());
        ASSERT_TRUE(sps);
        QDir().mkpath(u.root.file(QStringLiteral("history")));
        QDir().mkpath(u.root.file(QStringLiteral("projekt")));
        for (const char *name : {"SYST_008.FON", "SYS_0816.FON"}) {
            QFile::copy(QStringLiteral(QVX_DATA_DIR "/fonts/") + QLatin1String(name),
                        u.root.file(QStringLiteral("projekt/") + QLatin1String(name)));
        }
    }
    void TearDown() override
    {
        // The form goes first, while the server and the project directory it works with still
        // exist and before the global Settings are put back.
        form.reset();
        Settings = m_settings;
    }

    // The main form on a picture of these fields, once the PLC was read.
    void starten(const std::vector<EinAusgabeSatz> &felder)
    {
        testhilfe::zieldatei(
            u.root, QStringLiteral("PROJECT.RUN"),
            {QStringLiteral("-(Startbild;1)"), QStringLiteral("-(ProjektSettings;False;0;0;False;0;False;False;0;False;0;True)"),
             QStringLiteral("-(Terminal;\"ZEP602\";640;480)"),
             QStringLiteral("-(Steuerung;\"090\";1;\"COM1\";\"19200\";\"8\";\"1\";0;1000;50;1;True;False;\"127.0.0.1\";\"%1\")")
                 .arg(sps->port()),
             QStringLiteral("-(Variable;1;5,10;3;2;0;False;0;False)"),
             QStringLiteral("-(Variable;2;5,20;10;4;0;False;0;False)"),
             QStringLiteral("-(Variable;3;5,30;3;2;0;False;0;False)"),
             QStringLiteral("-(Variable;4;5,40;2;2;0;False;0;False)"),    // Integer
             QStringLiteral("-(Variable;5;5,50;4;4;0;False;0;False)"),    // Longint
             QStringLiteral("-(Variable;6;5,60;7;2;0;False;0;False)"),    // BCD
             QStringLiteral("-(Variable;7;5,70;1;2;0;True;240;True)"),    // 16Bits, four bits packed
             QStringLiteral("-(Variable;8;5,80;5;2;0;False;0;False)"),    // Hex
             QStringLiteral("-(Variable;9;5,90;6;8;0;False;0;False)"),    // ASCII, 8 characters
             QStringLiteral("-(Variable;10;5,100;3;2;0;True;240;True)"),  // Word, four bits packed
             QStringLiteral("-(Picture;1)")});
        // The fields stand in the picture in the order of the vector, and feld(i) counts the same
        // way. Tests rely on this when they use one index for their case table and for the fields.
        QStringList bild{QStringLiteral("-(Picture;1;12632256;False;0)")};
        for (const EinAusgabeSatz &f : felder)
            bild << f.zeile();
        bild << QStringLiteral("-(PictureEnd)");
        testhilfe::zieldatei(u.root, QStringLiteral("1.pic"), bild);
        form = std::make_unique<TRTMain>(QStringList{QStringLiteral("Rerozo")});
        // An aborted start or a load report with entries means the records above do not fit the
        // loader; checked here so that a test does not go on to fail on something less telling.
        ASSERT_FALSE(form->abgebrochen());
        EXPECT_TRUE(form->ladebericht()->leer()) << form->ladebericht()->text().toStdString();
        // The first request shows that the runtime's exchange with the PLC has begun. Up to 20
        // seconds are allowed for it.
        ASSERT_TRUE(warten([&] { return sps->requests() > 0; }, 20000))
            << "the runtime reads nothing";
    }

    // The i-th input/output field of the picture.
    teinausobj &feld(int i) const
    {
        // Looked up anew on each call, on the sheet of the picture now shown, so a reference is
        // good only as long as that picture and form are. A missing index throws instead of giving
        // a reference to nothing, and the exception fails the test.
        if (auto *f = testhilfe::ntesObjekt<teinausobj>(*form->zyklus()->aktuellesBild()->blatt, i))
            return *f;
        throw std::out_of_range("no such field");
    }
    // Returns what the last key returned. In a list that ends with Enter this tells whether the
    // entry was accepted: true for one that is written, false for one that is refused. The results
    // of the keys before it are dropped.
    static bool tippen(teinausobj &f, std::initializer_list<uint16_t> tasten)
    {
        bool ergebnis = false;
        for (uint16_t t : tasten) {
            uint16_t taste = t;
            ergebnis = f.edit(taste);
        }
        return ergebnis;
    }
    // Puts the two registers at data word 20 back together as a Single. 12.5 is 0x41480000, so the
    // server holds 0x4148 in the first register and 0 in the second. The first half is widened
    // before the shift, so that a negative number's top bit does not run into the sign of an int,
    // and memcpy copies the bits without breaking the aliasing rules.
    float gleitkomma() const
    {
        // High half first (words in long off).
        const uint32_t bits = uint32_t(sps->reg(Gleitkomma)) << 16 | sps->reg(Gleitkomma + 1);
        float wert;
        std::memcpy(&wert, &bits, sizeof wert);
        return wert;
    }
    // Compares the whole text and searches the whole journal, so a line from an earlier entry of
    // the same test also counts. Tests that need only the new lines remember the number of entries
    // beforehand.
    bool journalHat(const QString &text) const
    {
        for (const tMeldungItem &e : form->projekt()->BetriebsMeldungen->eintraege()) {
            if (e.Meldung == text)
                return true;
        }
        return false;
    }
    // Gives the PLC time to take a write that should not come.
    void ruhe() const { warten([] { return false; }, 1500); }

    // Declared in the order of dependence: destruction runs backwards, so the form would go before
    // the server and both before the directory, even without the reset in TearDown.
    testhilfe::Laufzeitumgebung u;
    std::unique_ptr<ModbusPeer> sps;
    std::unique_ptr<TRTMain> form;

private:
    // Copied when the fixture is constructed, before SetUp and the test body run. Settings is
    // global, so a test's change to OnScreenKeyboard or KeyboardEmulation would otherwise carry
    // over into the next test.
    TSettings m_settings = Settings;
};

// Sets just the row, the variable and the format; the column and the rest keep the record's
// defaults, so tests take the column from the record when they aim a touch. In the format "#"
// stands for number places, as in "####.##" with two decimals, and "$" makes a text field.
EinAusgabeSatz zahlenfeld(int y, int variable, const char *format)
{
    EinAusgabeSatz s;
    s.y = y, s.variable = variable, s.format = QString::fromLatin1(format);
    return s;
}

} // namespace

// Three fields over two Words and a Single: one with a range of 0 to 100, one plain, and one that
// shows variable 1 but writes variable 3. The last has to name the address it writes, DW30, and
// not the one it shows.
TEST_F(Eingabefeld, KeysWriteTheValueTheRangeRefusesAndTheJournalNamesTheAddress)
{
    EinAusgabeSatz bereich = zahlenfeld(30, 2, "####.##");
    bereich.bereich = true, bereich.oben = "100", bereich.unten = "0";
    EinAusgabeSatz schreibvariable = zahlenfeld(90, 1, "####");
    schreibvariable.schreibvariableAn = true, schreibvariable.schreibvariable = 3;
    starten({bereich, zahlenfeld(60, 1, "####"), schreibvariable});

    EXPECT_TRUE(tippen(feld(0), {'1', '2', Punkt, '5', Enter}));
    // 12.5 is exact in binary, so comparing the floats with == is sound.
    EXPECT_TRUE(warten([&] { return gleitkomma() == 12.5f; })) << gleitkomma();

    QString meldung;
    // The handler has to be in place before the keys are sent: the box is answered while edit is
    // still running, and meldung is already filled when edit returns.
    beimDialog<TMessagedialog>([&](TMessagedialog &box) {
        meldung = box.Textfeld->text();
        box.Button1->Click();
    });
    EXPECT_FALSE(tippen(feld(0), {'1', '5', '0', Enter}));
    // The limit is padded to seven characters, which gives 100.00 one blank of its own after the
    // one that belongs to the sentence.
    EXPECT_EQ(meldung, QString::fromUtf8("Eingabewert zu gro\u00DF, max.  100.00 erlaubt."));

    EXPECT_TRUE(tippen(feld(1), {'4', '5', Enter}));
    EXPECT_TRUE(warten([&] { return sps->reg(Wort) == 45; })) << sps->reg(Wort);
    EXPECT_TRUE(journalHat(QStringLiteral("[45] -> DB5 DW10")));

    EXPECT_TRUE(tippen(feld(2), {'7', Enter}));
    EXPECT_TRUE(warten([&] { return sps->reg(Schreibwort) == 7; })) << sps->reg(Schreibwort);
    EXPECT_TRUE(journalHat(QStringLiteral("[7] -> DB5 DW30")));
    // A refused write can only be shown by its absence, so the PLC gets time first. The Word must
    // still hold 45, which also shows that the 7 went to the write variable alone.
    ruhe();
    EXPECT_EQ(gleitkomma(), 12.5f) << "150 was not written";
    EXPECT_EQ(sps->reg(Wort), 45);
}

// The key codes of a typed text: digits, "." as the point key, "-" as the
// minus key, "<" as backspace.
std::vector<uint16_t> tastenVon(const char *text)
{
    // Characters other than the three special ones pass as their own code, so letters as in "1e39"
    // reach the field too, and a comma is not turned into a point. Enter is always added, so an
    // empty text gives Enter alone.
    std::vector<uint16_t> tasten;
    for (const char *c = text; *c; ++c)
        tasten.push_back(*c == '.'   ? Punkt
                         : *c == '-' ? teinausobj::TasteMinus
                         : *c == '<' ? teinausobj::TasteRueck
                                     : uint16_t(*c));
    tasten.push_back(Enter);
    return tasten;
}

// An entry the variable's words cannot hold is refused with the range
// message, also in a field without a range check; nothing is written. The
// largest and smallest values that fit are written as typed.
TEST_F(Eingabefeld, AnEntryOutsideWhatTheTypeHoldsIsRefusedWithTheRangeMessage)
{
    // Decides three things for a case: what edit returns, whether a box must be answered, and
    // whether the message speaks of the maximum or the minimum.
    enum Ergebnis { Geschrieben, ZuKlein, ZuGross };
    struct Fall {
        const char *name;
        int variable;
        int dw;  // its first data word
        const char *format;
        // What the field shows is the register times this factor, so an entry is divided by it:
        // 655.35 at 0.01 becomes 65535, the last value that fits, and 655.36 would need 65536.
        const char *faktor;
        const char *eingabe;
        Ergebnis ergebnis;
        // Limits are padded on the left to seven characters whatever the field's format: 15 in a
        // "#####" field comes with five blanks, while -2147483648 is longer and stands as it is.
        const char *grenze;           // as the message shows it
        // One value per register the variable covers, high half first, so the largest Longint is
        // 0x7FFF and 0xFFFF. For a refused case it is the 7 set before the entry.
        std::vector<uint16_t> worte;  // the registers afterwards
    };
    // The cases sit on both sides of each limit. The stored form differs by type: -32768 is
    // 0x8000, and 9999 in BCD is 0x9999, one decimal digit to each four bits. Variable 7 has only
    // four bits of its register, so its largest value is 15.
    const Fall faelle[] = {
        {"Word above 65535", 1, 10, "######", "1", "70000", ZuGross, "  65535", {7}},
        {"Word below 0", 1, 10, "######", "1", "-1", ZuKlein, "      0", {7}},
        {"Word largest", 1, 10, "######", "1", "65535", Geschrieben, "", {65535}},
        {"Word scaled by 0.01", 1, 10, "####.##", "0.01", "655.36", ZuGross, " 655.35", {7}},
        {"Word scaled, largest", 1, 10, "####.##", "0.01", "655.35", Geschrieben, "", {65535}},
        {"Integer above 32767", 4, 40, "######", "1", "32768", ZuGross, "  32767", {7}},
        {"Integer below -32768", 4, 40, "######", "1", "-32769", ZuKlein, " -32768", {7}},
        {"Integer smallest", 4, 40, "######", "1", "-32768", Geschrieben, "", {0x8000}},
        {"Longint above its range", 5, 50, "###########", "1", "2147483648", ZuGross, "2147483647", {7, 7}},
        {"Longint below its range", 5, 50, "###########", "1", "-2147483649", ZuKlein, "-2147483648", {7, 7}},
        {"Longint largest", 5, 50, "###########", "1", "2147483647", Geschrieben, "", {0x7FFF, 0xFFFF}},
        {"BCD above 9999", 6, 60, "#####", "1", "10000", ZuGross, "   9999", {7}},
        {"BCD largest", 6, 60, "#####", "1", "9999", Geschrieben, "", {0x9999}},
        {"four packed bits above 15", 7, 70, "#####", "1", "16", ZuGross, "     15", {7}},
        {"Hex above 65535", 8, 80, "######", "1", "65536", ZuGross, "  65535", {7}},
    };
    std::vector<EinAusgabeSatz> felder;
    // One field per case, 25 pixels apart, in table order: case i is keyed into feld(i). The
    // fifteenth field lies at y 360, still inside the terminal's 480 lines.
    for (size_t i = 0; i < std::size(faelle); ++i) {
        EinAusgabeSatz f = zahlenfeld(10 + 25 * int(i), faelle[i].variable, faelle[i].format);
        f.faktor = QString::fromLatin1(faelle[i].faktor);
        felder.push_back(f);
    }
    starten(felder);
    // Writes are counted from here, so that the total at the end speaks only of the entries in the
    // table.
    const size_t schreibenAnfang = sps->writes().size();
    size_t geschriebeneFaelle = 0;
    // The ring's entries are looked at, not their number: an order counts as pending as long as
    // its aktiv is not 0.
    const auto ringFrei = [&] {
        const auto auftraege = form->exchange().ringEntries();
        return std::none_of(auftraege.begin(), auftraege.end(), [](const WriteOrder &a) { return a.aktiv != 0; });
    };
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const Fall &fall = faelle[i];
        SCOPED_TRACE(fall.name);
        const int adresse = 5 * 256 + fall.dw;
        // A known value unlike any result in the table, so a write that should not have happened
        // is visible in the register.
        for (size_t k = 0; k < fall.worte.size(); ++k)
            sps->setRegister(adresse + int(k), 7);
        QString meldung;
        // Only a refusal opens a box. For an entry that fits, no handler is left waiting that a
        // later case's box could meet.
        if (fall.ergebnis != Geschrieben) {
            beimDialog<TMessagedialog>([&](TMessagedialog &box) {
                meldung = box.Textfeld->text();
                box.Button1->Click();
            });
        }
        // Overwritten with each key, so after the loop it holds the answer to Enter.
        bool geschrieben = false;
        for (uint16_t t : tastenVon(fall.eingabe)) {
            uint16_t taste = t;
            geschrieben = feld(int(i)).edit(taste);
        }
        EXPECT_EQ(geschrieben, fall.ergebnis == Geschrieben);
        if (fall.ergebnis == Geschrieben) {
            ++geschriebeneFaelle;
            // Waits on the first word alone. The second word of a Longint is compared further
            // down, once the order is finished.
            EXPECT_TRUE(warten([&] { return sps->reg(adresse) == fall.worte[0]; })) << sps->reg(adresse);
            // The order is given up once its answer came, on a busy machine a while after the PLC stored it.
            EXPECT_TRUE(warten(ringFrei, 20000)) << "the write stays queued";
        } else {
            const QString text = fall.ergebnis == ZuGross ? QString::fromUtf8("Eingabewert zu gro\u00DF, max. %1 erlaubt.")
                                                          : QStringLiteral("Eingabewert zu klein, min. %1 erlaubt.");
            EXPECT_EQ(meldung, text.arg(QLatin1String(fall.grenze)));
            // A refusal must come before anything is queued. An active order here would mean the
            // entry was on its way to the PLC although the operator was told otherwise.
            for (const WriteOrder &auftrag : form->exchange().ringEntries())
                EXPECT_EQ(auftrag.aktiv, 0) << "an order was queued for " << auftrag.AdrHi << "," << auftrag.AdrLo;
        }
        for (size_t k = 0; k < fall.worte.size(); ++k)
            EXPECT_EQ(sps->reg(adresse + int(k)), fall.worte[k]) << "register " << k;
        // Fails only for a refused entry that the journal nevertheless names. For a written one
        // the second half is false, so the journal plays no part in this check.
        EXPECT_FALSE(journalHat(QStringLiteral("[%1] -> DB5 DW%2").arg(QLatin1String(fall.eingabe)).arg(fall.dw)) &&
                     fall.ergebnis != Geschrieben);
    }
    // A late or repeated write has to arrive before the count is taken, or it would go unnoticed.
    ruhe();
    // A Longint fills two registers and still counts as one write, so the number of writes equals
    // the number of accepted entries, five in this table.
    EXPECT_EQ(sps->writes().size() - schreibenAnfang, geschriebeneFaelle) << "only the entries that fit were written";
}

// What the PLC gets is the value typed, converted once: a scaled entry is
// rounded after the scaling is undone, the range check sees the value as
// typed, a packed mask of a Word holds what its bits hold, and a text field
// on a number variable takes only a number the variable holds. Everything
// refused is answered with the box and leaves the registers as they were.
TEST_F(Eingabefeld, EveryEntryReachesThePlcConvertedOnceOrNotAtAll)
{
    // Each case is one register before and after an entry. The record's row is left at 0 here and
    // filled in when the picture is put together.
    struct Fall {
        const char *name;
        EinAusgabeSatz feld;
        bool tastatur;  // on the on-screen keyboard, else keyed
        const char *eingabe;
        uint16_t vorher;     // the register before
        bool geschrieben;
        uint16_t nachher;    // the register afterwards
        // Only a pointer: the texts built at run time must live in variables that outlast the
        // table.
        const char *meldung;  // the box; none: none
    };
    // Hides the fixture's method of the same name for the rest of the test, which is why the live
    // fields are reached through this->feld below.
    auto feld = [](int variable, const char *format) { return zahlenfeld(0, variable, format); };
    // The field shows m times the register plus b. Typing 4 with m 2 and b -10 gives (4 + 10) / 2
    // = 7; 3.4 gives 6.7 and is rounded to 7; 7.4 gives 8.7 and is rounded to 9.
    auto skaliert = [&](const char *format, const char *m, const char *b) {
        EinAusgabeSatz f = feld(1, format);
        f.skaliert = true, f.m = QString::fromLatin1(m), f.b = QString::fromLatin1(b);
        return f;
    };
    // Used with a field of one decimal at 0.01: 12.34 has to arrive as 1234. Rounding to the
    // field's decimal first would make it 12.3 and send 1230.
    auto faktor = [&](const char *format, const char *k) {
        EinAusgabeSatz f = feld(1, format);
        f.faktor = QString::fromLatin1(k);
        return f;
    };
    // On the Integer variable. 50.4 lies above the limit of 50 as typed, though it would pass if
    // it were rounded to a whole number before the check.
    auto bereich = [&](const char *oben, const char *unten) {
        EinAusgabeSatz f = feld(4, "######");
        f.bereich = true, f.oben = QString::fromLatin1(oben), f.unten = QString::fromLatin1(unten);
        return f;
    };
    // The first data word of each variable the fields use.
    const std::map<int, int> datenwort{{1, 10}, {4, 40}, {6, 60}, {7, 70}, {10, 100}};
    const QString zuGross = QString::fromUtf8("Eingabewert zu gro\u00DF, max. %1 erlaubt.");
    // Held in named strings because the table keeps only their c_str(), which is valid as long as
    // these live.
    const std::string max15 = zuGross.arg(QStringLiteral("     15")).toStdString();
    const std::string max65535 = zuGross.arg(QStringLiteral("  65535")).toStdString();
    // The packed cases show that neighbouring bits survive: 5 into 0x1234 changes only bits 4 to 7
    // and gives 0x1254, and 16 needs a fifth bit and is refused. Text fields obey the limits of
    // the variable beneath them, 65535 for the Word and 9999 for the BCD.
    const Fall faelle[] = {
        {"4 into 2*Word-10", skaliert("######", "2", "-10"), false, "4", 0, true, 7, nullptr},
        {"3.4 into 2*Word-10", skaliert("######", "2", "-10"), false, "3.4", 0, true, 7, nullptr},
        {"7.4 into 2*Word-10", skaliert("######", "2", "-10"), false, "7.4", 0, true, 9, nullptr},
        {"12.34 into a 0.01 field with a decimal", faktor("####.#", "0.01"), true, "12.34", 0, true, 1234, nullptr},
        {"50.4 into -50..50", bereich("50", "-50"), false, "50.4", 3, false, 3,
         "Eingabewert zu gro\u00DF, max.      50 erlaubt."},
        {"5 into the packed Word", feld(10, "#####"), false, "5", 0x1234, true, 0x1254, nullptr},
        {"16 into the packed Word", feld(10, "#####"), false, "16", 0x1234, false, 0x1234, max15.c_str()},
        {"5 into the packed 16Bits", feld(7, "#####"), false, "5", 0x1234, true, 0x1254, nullptr},
        {"16 into the packed 16Bits", feld(7, "#####"), false, "16", 0x1234, false, 0x1234, max15.c_str()},
        {"123 into a text field on a Word", feld(1, "$$$$$"), false, "123", 0, true, 123, nullptr},
        {"70000 into a text field on a Word", feld(1, "$$$$$"), false, "70000", 0, false, 0, max65535.c_str()},
        {"12345 into a text field on a BCD", feld(6, "$$$$$"), true, "12345", 0x0042, false, 0x0042,
         "Eingabewert zu gro\u00DF, max.    9999 erlaubt."},
    };
    std::vector<EinAusgabeSatz> felder;
    for (size_t i = 0; i < std::size(faelle); ++i) {
        felder.push_back(faelle[i].feld);
        felder.back().y = 10 + 25 * int(i);
    }
    // Appended after the table's fields, so its index is the size of the table. It has its own
    // check at the end because a Single covers two registers and the table compares one.
    EinAusgabeSatz single = feld(2, "$$$$$$");
    single.y = 10 + 25 * int(std::size(faelle));
    felder.push_back(single);
    starten(felder);
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const Fall &fall = faelle[i];
        SCOPED_TRACE(fall.name);
        const int adresse = 5 * 256 + datenwort.at(felder[i].variable);
        sps->setRegister(adresse, fall.vorher);
        // Gives the runtime time to read the preset register before the entry is made.
        ruhe();
        QString meldung;
        if (fall.meldung) {
            beimDialog<TMessagedialog>([&](TMessagedialog &box) {
                meldung = box.Textfeld->text();
                box.Button1->Click();
            });
        }
        // Taken after the wait and just before the entry, so the comparison below concerns this
        // entry alone.
        const size_t schreibenVorher = sps->writes().size();
        // With the setting on, a touch 3 pixels inside the field opens the keyboard, and the
        // handler fills it and presses OK while the click is being handled. The setting is on only
        // around the click; keyed cases go straight to edit and need no touch.
        if (fall.tastatur) {
            Settings.OnScreenKeyboard = true;
            beimDialog<TDialog_Keyboard>([&](TDialog_Keyboard &k) {
                k.Eingabefeld->setText(QString::fromLatin1(fall.eingabe));
                k.BtnOK->Click();
            });
            QTest::mouseClick(form->ProzessBild, Qt::LeftButton, {}, QPoint(felder[i].x + 3, felder[i].y + 3));
            Settings.OnScreenKeyboard = false;
        } else {
            for (uint16_t t : tastenVon(fall.eingabe)) {
                uint16_t taste = t;
                this->feld(int(i)).edit(taste);
            }
        }
        if (fall.geschrieben) {
            EXPECT_TRUE(warten([&] { return sps->reg(adresse) == fall.nachher; })) << sps->reg(adresse);
        } else {
            ruhe();
            EXPECT_EQ(meldung, QString::fromUtf8(fall.meldung));
            EXPECT_EQ(sps->writes().size(), schreibenVorher) << "nothing was written";
        }
        EXPECT_EQ(sps->reg(adresse), fall.nachher);
    }
    // The Single's two words stay as they were.
    sps->setRegister(Gleitkomma, 0x3F80);
    // Together with the register before it this is 0x3F800000, which is 1.0 as a Single and is
    // what the last check reads back.
    sps->setRegister(Gleitkomma + 1, 0);
    ruhe();
    QString meldung;
    beimDialog<TMessagedialog>([&](TMessagedialog &box) {
        meldung = box.Textfeld->text();
        box.Button1->Click();
    });
    // A Single reaches about 3.4e38, so 1e39 cannot be held. Only the start of the message is
    // compared, which leaves the way the huge limit is written open.
    for (uint16_t t : tastenVon("1e39")) {
        uint16_t taste = t;
        this->feld(int(std::size(faelle))).edit(taste);
    }
    ruhe();
    EXPECT_TRUE(meldung.startsWith(QString::fromUtf8("Eingabewert zu gro\u00DF, max. "))) << meldung.toStdString();
    EXPECT_EQ(gleitkomma(), 1.0f) << "1e39 was not written into the Single";
}

// What the journal says an entry wrote is what the PLC holds, keyed or from
// the on-screen keyboard: an entry that is no number, or none at all, is
// refused with a message and neither written nor journalled; a text longer
// than its field and decimals the variable does not hold are journalled as
// the PLC got them.
TEST_F(Eingabefeld, TheJournalAndThePlcAgreeOnEveryEntry)
{
    // A case ties together the three places an entry shows up: the box, the registers and the
    // journal. Either a refusal or a journal line is given, and the other is null.
    struct Fall {
        const char *name;
        int variable;
        int dw;  // its first data word
        const char *format;
        bool tastatur;                // on the on-screen keyboard, else keyed
        const char *eingabe;
        // Not the text itself but a key that selects one of the two full messages below: "leer"
        // for an empty entry, anything else for one that is no number.
        const char *meldung;          // the refusal; none: written
        std::vector<uint16_t> worte;  // the registers afterwards
        const char *journal;          // the entry's journal line; none: no line
    };
    const QString keineZahl = QStringLiteral("Eingabe [5-3] ist keine Zahl, die Eingabe wurde nicht geschrieben.");
    const QString leer = QStringLiteral("Keine Zahl eingegeben, die Eingabe wurde nicht geschrieben.");
    // Text is packed two characters to a register, the first in the high byte: "ab" is 0x6162.
    // Variable 9 holds eight characters in four registers, so "ij" has no room and must be absent
    // from the journal as well. 12.34 loses its decimals because variable 4 is an Integer, and the
    // journal says 12.
    const Fall faelle[] = {
        {"5-3 keyed", 4, 40, "#####", false, "5-3", "keine Zahl", {7}, nullptr},
        {"5-3 on the keyboard", 4, 40, "#####", true, "5-3", "keine Zahl", {7}, nullptr},
        {"emptied by backspace", 1, 10, "####", false, "5<", "leer", {7}, nullptr},
        {"emptied on the keyboard", 1, 10, "####", true, "", "leer", {7}, nullptr},
        {"ten characters into eight", 9, 90, "$$$$$$$$", true, "abcdefghij", nullptr,
         {0x6162, 0x6364, 0x6566, 0x6768}, "[abcdefgh] -> DB5 DW90"},
        {"two decimals into a whole number", 4, 40, "####.#", true, "12.34", nullptr, {12}, "[12] -> DB5 DW40"},
        {"a number as typed", 1, 10, "####", false, "45", nullptr, {45}, "[45] -> DB5 DW10"},
    };
    std::vector<EinAusgabeSatz> felder;
    for (size_t i = 0; i < std::size(faelle); ++i)
        felder.push_back(zahlenfeld(10 + 25 * int(i), faelle[i].variable, faelle[i].format));
    starten(felder);
    // On for the whole loop: only the cases that touch the field are affected, as the keyed ones
    // call edit directly.
    Settings.OnScreenKeyboard = true;
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const Fall &fall = faelle[i];
        SCOPED_TRACE(fall.name);
        const int adresse = 5 * 256 + fall.dw;
        for (size_t k = 0; k < fall.worte.size(); ++k)
            sps->setRegister(adresse + int(k), 7);
        ruhe();
        // The length of the journal before the entry, from which the new lines are told apart
        // afterwards.
        const size_t eintraege = form->projekt()->BetriebsMeldungen->eintraege().size();
        QString meldung;
        if (fall.meldung) {
            beimDialog<TMessagedialog>([&](TMessagedialog &box) {
                meldung = box.Textfeld->text();
                box.Button1->Click();
            });
        }
        if (fall.tastatur) {
            beimDialog<TDialog_Keyboard>([&](TDialog_Keyboard &k) {
                k.Eingabefeld->setText(QString::fromLatin1(fall.eingabe));
                k.BtnOK->Click();
            });
            QTest::mouseClick(form->ProzessBild, Qt::LeftButton, {}, QPoint(felder[i].x + 3, felder[i].y + 3));
        } else {
            for (uint16_t t : tastenVon(fall.eingabe)) {
                uint16_t taste = t;
                feld(int(i)).edit(taste);
            }
        }
        if (fall.meldung) {
            EXPECT_EQ(meldung, QLatin1String(fall.meldung) == QLatin1String("leer") ? leer : keineZahl);
            ruhe();
        } else {
            EXPECT_TRUE(warten([&] { return sps->reg(adresse) == fall.worte[0]; })) << sps->reg(adresse);
        }
        for (size_t k = 0; k < fall.worte.size(); ++k)
            EXPECT_EQ(sps->reg(adresse + int(k)), fall.worte[k]) << "register " << k;
        QStringList neu;  // the newest entries come first
        const auto &alle = form->projekt()->BetriebsMeldungen->eintraege();
        // New lines are at the front, so with 5 entries before and 6 now only k = 0 is taken.
        // Adding on the left instead of subtracting on the right keeps the unsigned sizes from
        // wrapping. Other messages that came in meanwhile are left out by the address part of the
        // text.
        for (size_t k = 0; k + eintraege < alle.size(); ++k) {
            if (alle[k].Meldung.contains(QLatin1String(" -> DB5 DW")))
                neu << alle[k].Meldung;
        }
        // Comparing whole lists also catches a second line for the same entry, and a null journal
        // demands that there is none.
        EXPECT_EQ(neu, fall.journal ? QStringList{QString::fromLatin1(fall.journal)} : QStringList{});
    }
    Settings.OnScreenKeyboard = false;
}

// Undoing the scaling would mean dividing by the factor, which has no result at 0. Enter therefore
// returns false, and the register keeps the 3 it was given before the start.
TEST_F(Eingabefeld, AFactorOfZeroWritesNothing)
{
    EinAusgabeSatz null = zahlenfeld(30, 1, "####");
    null.faktor = "0";
    sps->setRegister(Wort, 3);
    starten({null});
    EXPECT_FALSE(tippen(feld(0), {'4', '5', Enter}));
    ruhe();
    EXPECT_EQ(sps->reg(Wort), 3);
}

TEST_F(Eingabefeld, ATouchOpensTheNumericPadOkWritesCancelDoesNot)
{
    Settings.OnScreenKeyboard = true;
    EinAusgabeSatz bereich = zahlenfeld(30, 2, "####.##");
    bereich.bereich = true, bereich.oben = "100", bereich.unten = "0";
    starten({bereich});
    // Set again after the form was built, so that the touch finds it on whatever loading did to
    // the global Settings.
    Settings.OnScreenKeyboard = true;

    QString titel;
    bool numerisch = false;
    // The title and the kind of keyboard are copied out here because the dialog is there only
    // while the handler runs; the checks follow after the click has returned.
    beimDialog<TDialog_Keyboard>([&](TDialog_Keyboard &k) {
        titel = k.windowTitle();
        numerisch = k.KeyboardType() == kbtNumeric;
        k.Eingabefeld->setText(QStringLiteral("42.5"));
        k.BtnOK->Click();
    });
    // The y of 33 is the field's row, 30, plus 3, and so within its first line.
    QTest::mouseClick(form->ProzessBild, Qt::LeftButton, {}, QPoint(25, 33));
    // The limits were given as 0 and 100; the title shows them with the field's two decimals.
    EXPECT_EQ(titel, QStringLiteral("Range 0.00...100.00"));
    EXPECT_TRUE(numerisch);
    EXPECT_TRUE(warten([&] { return gleitkomma() == 42.5f; })) << gleitkomma();
    // After OK the field keeps the focus, in the global pointer as well as in its own flag. The
    // two must agree.
    EXPECT_EQ(FokusObjekt, &feld(0));
    EXPECT_TRUE(feld(0).focus);

    // The second round types a different number, so a write despite Cancel would change the 42.5.
    beimDialog<TDialog_Keyboard>([&](TDialog_Keyboard &k) {
        k.Eingabefeld->setText(QStringLiteral("7"));
        k.BtnCancel->Click();
    });
    QTest::mouseClick(form->ProzessBild, Qt::LeftButton, {}, QPoint(25, 33));
    ruhe();
    EXPECT_EQ(gleitkomma(), 42.5f);
    // The global pointer must be empty again after the dialog is gone, or later code would reach a
    // keyboard that no longer exists.
    EXPECT_EQ(TastaturDialog, nullptr);
}

// Keys typed on the shown main form's window, as the window system delivers them.
class Tastatur : public Eingabefeld {
protected:
    void zeigen()
    {
        // The native window behind windowHandle is created by showing the form, so the order
        // matters: show, wait until exposed, then take the handle. It must run after starten,
        // which makes the form.
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        fenster = form->windowHandle();
        ASSERT_TRUE(fenster);
    }
    // Hides the fixture's method of the same name: keys go to the window and find their field
    // through the focus, so a touch has to come first. Return is sent without the modifier, so
    // that a keypad case varies only the digits and the separator.
    void tippen(const std::vector<Qt::Key> &tasten, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        for (Qt::Key t : tasten)
            QTest::keyClick(fenster, t, t == Qt::Key_Return ? Qt::NoModifier : mod);
    }
    // A touch in the middle of the i-th field's first character cell.
    void beruehren(const EinAusgabeSatz &f)
    {
        QTest::mouseClick(form->ProzessBild, Qt::LeftButton, {}, QPoint(f.x + 3, f.y + 3));
    }
    // Logs a user on without any dialog. The list takes ownership of the item, so the current user
    // is then looked up in the list by name.
    void anmelden(const QString &name, int ebene)
    {
        auto b = std::make_unique<tUserItem>();
        b->Benutzername = name;
        b->Ebene = ebene;
        tUserList &liste = *form->projekt()->Benutzer;
        liste.Add(std::move(b));
        liste.CurrentUser = liste.GetUser(name);
    }

    // Owned by the form; null until zeigen has run.
    QWindow *fenster = nullptr;
};

// "1,5" in a field of one decimal over a register scaled by 0.1 is 1.5,
// the register gets 15 (never 150), on every keyboard a comma comes from.
TEST_F(Tastatur, ACommaIsTheDecimalPointOnEveryKeyboard)
{
    EinAusgabeSatz zehntel = zahlenfeld(30, 1, "###.#");
    zehntel.faktor = QStringLiteral("0.1");
    starten({zehntel});
    zeigen();
    struct Fall {
        const char *name;
        bool mf2;  // the keyboard emulation of a PC keyboard (characters) instead of the front panel's keys
        Qt::Key trenner;
        Qt::KeyboardModifiers mod;
    };
    const Fall faelle[] = {
        {"main-keyboard point", false, Qt::Key_Period, Qt::NoModifier},
        {"main-keyboard comma", false, Qt::Key_Comma, Qt::NoModifier},
        {"keypad comma", false, Qt::Key_Comma, Qt::KeypadModifier},
        {"keypad point", false, Qt::Key_Period, Qt::KeypadModifier},
        {"PC keyboard: main-keyboard point", true, Qt::Key_Period, Qt::NoModifier},
        {"PC keyboard: main-keyboard comma", true, Qt::Key_Comma, Qt::NoModifier},
        {"PC keyboard: keypad comma", true, Qt::Key_Comma, Qt::KeypadModifier},
        {"PC keyboard: keypad point", true, Qt::Key_Period, Qt::KeypadModifier},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        Settings.KeyboardEmulation = fall.mf2;
        // Every case expects 15, so the register goes back to 0 first. Otherwise the result of the
        // previous case would pass for this one's.
        sps->setRegister(Wort, 0);
        beruehren(zehntel);
        ASSERT_EQ(FokusObjekt, &feld(0));
        tippen({Qt::Key_1, fall.trenner, Qt::Key_5, Qt::Key_Return}, fall.mod);
        EXPECT_TRUE(warten([&] { return sps->reg(Wort) != 0; })) << "nothing written";
        EXPECT_EQ(sps->reg(Wort), 15);
    }

    Settings.KeyboardEmulation = false;
    Settings.OnScreenKeyboard = true;
    for (const char *text : {"1.5", "1,5"}) {
        SCOPED_TRACE(std::string("on-screen keyboard: ") + text);
        sps->setRegister(Wort, 0);
        // Typed with key events and not set as text, so that the comma takes the path of a real
        // keyboard. The line is cleared first, or the keys would join what it already holds.
        beimDialog<TDialog_Keyboard>([&](TDialog_Keyboard &k) {
            k.Eingabefeld->clear();
            QTest::keyClicks(k.Eingabefeld, QString::fromLatin1(text));
            k.BtnOK->Click();
        });
        beruehren(zehntel);
        EXPECT_TRUE(warten([&] { return sps->reg(Wort) != 0; })) << "nothing written";
        EXPECT_EQ(sps->reg(Wort), 15);
    }
    // A second write that arrives late, such as 150, would replace the 15 after the checks above.
    ruhe();
    EXPECT_EQ(sps->reg(Wort), 15);
}

// A point or comma typed into a field without decimals never joins the
// digits: the entry is rounded to the field, and what the field then shows is
// what the PLC gets and what the journal names.
TEST_F(Tastatur, APointInAWholeNumberFieldRoundsTheEntry)
{
    // Two fields of different width on the same Word, so whichever is used, the result is in one
    // register.
    const EinAusgabeSatz sechs = zahlenfeld(30, 1, "######"), vier = zahlenfeld(60, 1, "####");
    starten({sechs, vier});
    zeigen();
    struct Fall {
        const char *name;
        const EinAusgabeSatz *feld;
        std::vector<Qt::Key> tasten;
        bool mf2;
        Qt::KeyboardModifiers mod;
        uint16_t wert;
    };
    const std::vector<Qt::Key> zwoelf{Qt::Key_1, Qt::Key_2, Qt::Key_Period, Qt::Key_3, Qt::Key_4};
    const std::vector<Qt::Key> sieben{Qt::Key_7, Qt::Key_Comma, Qt::Key_6};
    const std::vector<Qt::Key> einsFuenf{Qt::Key_1, Qt::Key_Period, Qt::Key_5};
    // Halves go to the even neighbour: 1.5 and 2.5 both become 2. With the usual rounding up the
    // second would be 3.
    const std::vector<Qt::Key> zweiFuenf{Qt::Key_2, Qt::Key_Period, Qt::Key_5};
    const Fall faelle[] = {
        {"12.34 into ######", &sechs, zwoelf, false, Qt::NoModifier, 12},
        {"12.34 into ###### on a PC keyboard", &sechs, zwoelf, true, Qt::NoModifier, 12},
        {"7,6 into ######", &sechs, sieben, false, Qt::NoModifier, 8},
        {"7,6 into ###### on a PC keyboard", &sechs, sieben, true, Qt::NoModifier, 8},
        {"1.5 into ####", &vier, einsFuenf, false, Qt::NoModifier, 2},
        {"1.5 into #### by the keypad", &vier, einsFuenf, false, Qt::KeypadModifier, 2},
        {"1.5 into #### on a PC keyboard", &vier, einsFuenf, true, Qt::NoModifier, 2},
        {"2.5 into #### goes to the even neighbour", &vier, zweiFuenf, false, Qt::NoModifier, 2},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        Settings.KeyboardEmulation = fall.mf2;
        sps->setRegister(Wort, 999);
        // The wait below is for one more write, not for the right value, so a wrong number is
        // reported as such and not as a timeout.
        const size_t vorher = sps->singleWrites(Wort).size();
        beruehren(*fall.feld);
        tippen(fall.tasten, fall.mod);
        teinausobj &f = feld(fall.feld == &sechs ? 0 : 1);
        // Read before Return is sent, while the typed text is still under way; it serves the
        // failure message.
        const QString getippt = f.edstring.trimmed();
        tippen({Qt::Key_Return});
        ASSERT_TRUE(warten([&] { return sps->singleWrites(Wort).size() > vorher; })) << "nothing written";
        EXPECT_EQ(sps->reg(Wort), fall.wert) << "typed: " << getippt.toStdString();
        EXPECT_TRUE(journalHat(QStringLiteral("[%1] -> DB5 DW10").arg(fall.wert)));
        EXPECT_TRUE(warten([&] { return f.anzeigetext().trimmed() == QString::number(fall.wert); }))
            << f.anzeigetext().toStdString();
    }

    Settings.KeyboardEmulation = false;
    Settings.OnScreenKeyboard = true;
    sps->setRegister(Wort, 999);
    beimDialog<TDialog_Keyboard>([&](TDialog_Keyboard &k) {
        k.Eingabefeld->setText(QStringLiteral("12,34"));
        k.BtnOK->Click();
    });
    beruehren(sechs);
    EXPECT_TRUE(warten([&] { return sps->reg(Wort) == 12; })) << sps->reg(Wort);
    ruhe();
    // Looks at each write to the register during the whole test, not just at the final value. The
    // numbers are the digits of 12.34, 7,6, 1.5 and 2.5 with the separator lost.
    for (uint16_t w : sps->singleWrites(Wort))
        EXPECT_TRUE(w != 1234 && w != 76 && w != 15 && w != 25) << "joined digits written: " << w;
}

// An entry that starts with the decimal point is the number typed, in a
// Single and in a Word field of two decimals (the register in hundredths),
// whatever the field showed: typed on the window, then on the on-screen
// keyboard's pad. The PLC and the journal get the number typed.
TEST_F(Tastatur, AnEntryThatStartsWithThePointIsTheNumberTyped)
{
    const EinAusgabeSatz single = zahlenfeld(30, 2, "####.##");
    EinAusgabeSatz hundertstel = zahlenfeld(60, 1, "####.##");
    hundertstel.faktor = QStringLiteral("0.01");
    starten({single, hundertstel});
    zeigen();
    struct Fall {
        const char *eingabe;
        bool wort;          // into the Word field (showing 12.34 first), else the Single
        // For the Word case the expected register value: 0.5 in hundredths is 50.
        float wert;         // the Single's value, or the register's in hundredths
        const char *journal;
    };
    // The Single's values are exact in binary, and neighbouring cases differ, so a value left by
    // the case before cannot satisfy the wait. The journal adds the zero that was not typed.
    const Fall faelle[] = {
        {"-.5", false, -0.5f, "[-0.5] -> DB5 DW20"},
        {".25", false, 0.25f, "[0.25] -> DB5 DW20"},
        {"-1.5", false, -1.5f, "[-1.5] -> DB5 DW20"},
        {".75", false, 0.75f, "[0.75] -> DB5 DW20"},
        {".5", true, 50, "[0.5] -> DB5 DW10"},
    };
    // Qt numbers the digit keys in sequence from Key_0, so the distance from '0' gives the key.
    // Only digits, point and minus may appear in the text.
    const auto tastenVonText = [](const char *text) {
        std::vector<Qt::Key> tasten;
        for (const char *c = text; *c; ++c)
            tasten.push_back(*c == '.' ? Qt::Key_Period : *c == '-' ? Qt::Key_Minus : Qt::Key(Qt::Key_0 + (*c - '0')));
        tasten.push_back(Qt::Key_Return);
        return tasten;
    };
    for (bool amPad : {false, true}) {
        Settings.OnScreenKeyboard = amPad;
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(std::string(fall.eingabe) + (amPad ? " on the pad" : " typed"));
            const EinAusgabeSatz &satz = fall.wort ? hundertstel : single;
            if (fall.wort) {
                sps->setRegister(Wort, 1234);
                // The field must really show 12.34 before the entry starts: the check is that a
                // leading point replaces what is shown and does not attach to its digits.
                ASSERT_TRUE(warten([&] { return feld(1).anzeigetext() == QLatin1String("  12.34"); }))
                    << feld(1).anzeigetext().toStdString();
            }
            const size_t eintraege = form->projekt()->BetriebsMeldungen->eintraege().size();
            if (amPad) {
                // Presses the pad's buttons one at a time, found by their caption, so the entry is
                // built by the keyboard's own keys. The handler is set before the touch because
                // the pad opens and closes within it.
                beimDialog<TDialog_Keyboard>([&](TDialog_Keyboard &k) {
                    for (const char *c = fall.eingabe; *c; ++c) {
                        TKeyboardButton *taste = k.taste(QString(QLatin1Char(*c)));
                        ASSERT_TRUE(taste) << *c;
                        taste->Click();
                    }
                    k.BtnOK->Click();
                });
                beruehren(satz);
            } else {
                beruehren(satz);
                tippen(tastenVonText(fall.eingabe));
            }
            if (fall.wort)
                EXPECT_TRUE(warten([&] { return sps->reg(Wort) == fall.wert; })) << sps->reg(Wort);
            else
                EXPECT_TRUE(warten([&] { return gleitkomma() == fall.wert; })) << gleitkomma();
            QStringList neu;  // the newest entries come first
            const auto &alle = form->projekt()->BetriebsMeldungen->eintraege();
            for (size_t k = 0; k + eintraege < alle.size(); ++k) {
                if (alle[k].Meldung.contains(QLatin1String(" -> DB5 DW")))
                    neu << alle[k].Meldung;
            }
            EXPECT_EQ(neu, QStringList{QString::fromLatin1(fall.journal)});
        }
    }
    Settings.OnScreenKeyboard = false;
}

// A touch on a field the user may not use ends the entry under way in
// another field unwritten and is answered where the operator sees it: the
// refusal box, or first the log-on when nobody is logged on. While main
// cycles run, no field takes the focus by itself, so the keys typed next
// reach none.
TEST_F(Tastatur, ARefusedTouchIsAnsweredAndTheNextKeysReachNoFieldOverMainCycles)
{
    const EinAusgabeSatz frei = zahlenfeld(30, 1, "####");
    EinAusgabeSatz geschuetzt = zahlenfeld(60, 3, "####");
    // A lower number means more rights: level 5 refuses the Werker of level 10 here and admits the
    // Meister of level 3 in the next test.
    geschuetzt.ebeneAn = true, geschuetzt.ebene = 5;
    EinAusgabeSatz ausgabe = zahlenfeld(90, 3, "####");
    ausgabe.ausgabe = true;
    sps->setRegister(Wort, 12);
    sps->setRegister(Schreibwort, 7);
    starten({frei, geschuetzt, ausgabe});
    zeigen();
    anmelden(QStringLiteral("Werker"), 10);
    tUserList &benutzer = *form->projekt()->Benutzer;
    tUserItem *werker = benutzer.CurrentUser;
    const QString Verweigert = QStringLiteral("Benutzer fehlt die Berechtigung die Funktion auszuführen !");

    // The two flags name what the touch must bring up. In the second case both appear, the log-on
    // first and the refusal after it is cancelled; the output field brings up neither.
    struct Fall {
        const char *name;
        const EinAusgabeSatz *feld;
        bool angemeldet;
        bool anmeldung, box;  // what answers the touch
    };
    const Fall faelle[] = {
        {"above the user's level", &geschuetzt, true, false, true},
        {"above the level, nobody logged on, log-on cancelled", &geschuetzt, false, true, true},
        {"output only", &ausgabe, true, false, false},
    };
    // Raised before each wait, so a field that shows it has been through a fresh read of the PLC.
    uint16_t plcWert = 12;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The case before may have left nobody logged on.
        benutzer.CurrentUser = werker;
        beruehren(frei);
        ASSERT_EQ(FokusObjekt, &feld(0));
        // Only a digit and no Return, so an entry is open when the refused touch comes. The 9 must
        // never reach the PLC.
        tippen({Qt::Key_9});
        ASSERT_TRUE(feld(0).editing);
        // Changed after the entry was begun, so the open entry is the same in each case and only
        // the refused touch sees the difference.
        benutzer.CurrentUser = f.angemeldet ? werker : nullptr;
        bool anmeldung = false;
        QString box;
        if (f.anmeldung)
            beimDialog<TDialogRahmen>([&](TDialogRahmen &d) {
                anmeldung = d.objectName() == QLatin1String("Logon");
                d.done(TDialogRahmen::mrCancel);
            });
        if (f.box)
            beimDialog<TMessagedialog>([&](TMessagedialog &d) {
                box = d.Textfeld->text();
                d.Button1->Click();
            });
        beruehren(*f.feld);
        EXPECT_EQ(anmeldung, f.anmeldung);
        EXPECT_EQ(box, f.box ? Verweigert : QString());
        EXPECT_EQ(FokusObjekt, nullptr);
        EXPECT_FALSE(feld(0).editing);
        // Main cycles run: the PLC's new value is shown, and still no field has the focus.
        sps->setRegister(Wort, ++plcWert);
        ASSERT_TRUE(warten([&] { return feld(0).txtstring.trimmed().toInt() == plcWert; }));
        EXPECT_EQ(FokusObjekt, nullptr);
        // A complete entry with Return: if any field had the focus, 33 would be queued. The ring
        // is checked right after the keys.
        tippen({Qt::Key_3, Qt::Key_3, Qt::Key_Return});
        EXPECT_EQ(FokusObjekt, nullptr);
        for (const WriteOrder &auftrag : form->exchange().ringEntries())
            EXPECT_EQ(auftrag.aktiv, 0) << "an order was queued for " << auftrag.AdrHi << "," << auftrag.AdrLo;
        if (!f.box)
            sps->setRegister(Wort, ++plcWert);  // one more cycle before the next touch
        ASSERT_TRUE(warten([&] { return feld(0).txtstring.trimmed().toInt() == plcWert; }));
    }
    ruhe();
    // Still the last value set at the server: 12 is raised once in each of the first two cases and
    // twice in the third, which has no box, so it ends at 16.
    EXPECT_EQ(sps->reg(Wort), plcWert);
    EXPECT_EQ(sps->reg(Schreibwort), 7);
    // Journal lines for entries begin with the value in brackets, so one that starts with "["
    // would mean an entry was recorded.
    for (const tMeldungItem &e : form->projekt()->BetriebsMeldungen->eintraege())
        EXPECT_FALSE(e.Meldung.startsWith(QLatin1Char('['))) << e.Meldung.toStdString();

    // Picking the field again takes keys again.
    benutzer.CurrentUser = werker;
    beruehren(frei);
    tippen({Qt::Key_4, Qt::Key_5, Qt::Key_Return});
    EXPECT_TRUE(warten([&] { return sps->reg(Wort) == 45; })) << sps->reg(Wort);
}

// Nobody logged on: a touch on a protected field offers the log-on; a user
// whose level releases it then has the field, and the keys reach it.
TEST_F(Tastatur, ALogOnAfterARefusedTouchReleasesTheField)
{
    EinAusgabeSatz geschuetzt = zahlenfeld(30, 1, "####");
    geschuetzt.ebeneAn = true, geschuetzt.ebene = 5;
    sps->setRegister(Wort, 12);
    starten({geschuetzt});
    zeigen();
    anmelden(QStringLiteral("Meister"), 3);
    tUserList &benutzer = *form->projekt()->Benutzer;
    // The user stays in the list, so the log-on can offer the name, but nobody is logged on when
    // the touch comes.
    benutzer.CurrentUser = nullptr;
    beimDialog<TLogon>([](TLogon &d) {
        d.ComboBoxUser->setCurrentText(QStringLiteral("Meister"));
        d.AnmeldenButton->Click();
    });
    beruehren(geschuetzt);
    ASSERT_NE(benutzer.CurrentUser, nullptr);
    // The same touch that opened the log-on also gives the field the focus; no second touch is
    // needed.
    EXPECT_EQ(FokusObjekt, &feld(0));
    tippen({Qt::Key_3, Qt::Key_3, Qt::Key_Return});
    EXPECT_TRUE(warten([&] { return sps->reg(Wort) == 33; })) << sps->reg(Wort);
}

// A log-off while the on-screen keyboard of a field of level 5 is open
// takes the keyboard away and writes nothing; that of a free field stays
// and writes its entry.
TEST_F(Tastatur, ALogOffClosesTheKeyboardOfAFieldItLocks)
{
    EinAusgabeSatz geschuetzt = zahlenfeld(30, 1, "####");
    geschuetzt.ebeneAn = true, geschuetzt.ebene = 5;
    const EinAusgabeSatz frei = zahlenfeld(60, 3, "####");
    sps->setRegister(Wort, 12);
    sps->setRegister(Schreibwort, 12);
    starten({geschuetzt, frei});
    Settings.OnScreenKeyboard = true;
    zeigen();
    tUserList &benutzer = *form->projekt()->Benutzer;
    // The cast gives both pointers one type. One record is const and the other is not, and the
    // element type of the braced list could not be deduced from two different ones.
    for (const EinAusgabeSatz *f : {static_cast<const EinAusgabeSatz *>(&geschuetzt), &frei}) {
        // Needed in each pass, since the log-off inside the handler ends the session.
        anmelden(QStringLiteral("Meister"), 3);
        // Starts as true, so the pass for the locked field fails if the handler never runs.
        bool offen = true;
        beimDialog<TDialog_Keyboard>([&](TDialog_Keyboard &k) {
            k.Eingabefeld->setText(QStringLiteral("77"));
            // Called while the keyboard is open. Whether it is still visible right afterwards is
            // the result, and OK may be pressed only then: the 77 has to be written from the free
            // field's keyboard and lost with the other.
            benutzer.Abmelden();
            offen = k.isVisible();
            if (offen)
                k.BtnOK->Click();
        });
        beruehren(*f);
        EXPECT_EQ(offen, f == &frei);
        EXPECT_EQ(TastaturDialog, nullptr);
    }
    EXPECT_TRUE(warten([&] { return sps->reg(Schreibwort) == 77; })) << sps->reg(Schreibwort);
    EXPECT_EQ(sps->reg(Wort), 12);
}

// Feeds bytes into a pseudo-terminal that the form has opened as its scanner port. The scanner's
// field is always feld(1), behind a keyed field that holds the focus, so a code has to find its
// field without being given the focus first.
class Scanner : public Eingabefeld {
protected:
    // A keyed field first (it takes the focus), then the scanner's field.
    void scannerStarten(EinAusgabeSatz scannerfeld)
    {
        ASSERT_TRUE(pty.ok());
        scannerfeld.y = 60, scannerfeld.barcode = true;
        starten({zahlenfeld(30, 2, "####.##"), scannerfeld});
        // The port is opened while the form starts, so the pseudo-terminal must exist before
        // starten.
        ASSERT_TRUE(form->BarOpen) << form->BarComPort->LastError().toStdString();
    }
    // Sends the bytes and lets the form read them until `fertig`.
    bool scannen(const QByteArray &bytes, const std::function<bool()> &fertig)
    {
        EXPECT_TRUE(pty.write(bytes));
        // On the line first (a running LED timer may take them before).
        warten([&] { return form->BarComPort->InCount() >= bytes.size(); }, 2000);
        // Each poll calls the read itself, so the test does not depend on when the form's timer
        // would do it. The condition is checked after the read.
        return warten([&] {
            form->BarcodeLesen();
            return fertig();
        });
    }

    // Port number 2, the one the tests below open again by hand. It is created with the fixture,
    // before the form, and outlives it, because TearDown drops the form before any member is
    // destroyed.
    PtyPair pty{2};
};

TEST_F(Scanner, ACodeAndCarriageReturnReachThePlc)
{
    scannerStarten(zahlenfeld(0, 1, "#####"));
    // The carriage return ends the code as Enter ends a keyed entry. Afterwards the collected text
    // must be empty, or the next code would be added to this one.
    EXPECT_TRUE(scannen("12345\r", [&] { return sps->reg(Wort) == 12345; })) << sps->reg(Wort);
    EXPECT_TRUE(form->BarcodeString.isEmpty());
    EXPECT_EQ(FokusObjekt, &feld(0)) << "the focus moved on past the scanner's field";
}

TEST_F(Scanner, OnlyTwoHundredCharactersAreKept)
{
    EinAusgabeSatz text = zahlenfeld(0, 1, "$");
    // Wider than the 200 characters, so the limit that takes effect is that of the scanner's text
    // and not the field's width.
    text.format = QString(255, QLatin1Char('$'));
    scannerStarten(text);
    // No carriage return follows, so nothing is written and the text stays in place to be
    // compared.
    const QByteArray code(250, 'x');
    EXPECT_TRUE(scannen(code, [&] { return form->BarcodeString.size() >= 200; }));
    EXPECT_EQ(form->BarcodeString, QString(200, QLatin1Char('x')));
    EXPECT_EQ(feld(1).edstring, QString(200, QLatin1Char('x')));
}

TEST_F(Scanner, AnOutputOnlyFieldOrACodeOutOfRangeWritesNothing)
{
    struct Fall {
        const char *name;
        bool ausgabe;
        bool bereich;
    };
    // One case has no right to write, the other a range of 0 to 100 that the scanned 150 exceeds.
    // Only the second opens a box.
    for (const Fall fall : {Fall{"output only", true, false}, Fall{"out of range", false, true}}) {
        SCOPED_TRACE(fall.name);
        EinAusgabeSatz f = zahlenfeld(0, 1, "#####");
        f.ausgabe = fall.ausgabe, f.bereich = fall.bereich, f.oben = "100", f.unten = "0";
        sps->setRegister(Wort, 3);
        scannerStarten(f);
        QString meldung;
        if (fall.bereich) {
            beimDialog<TMessagedialog>([&](TMessagedialog &box) {
                meldung = box.Textfeld->text();
                box.Button1->Click();
            });
        }
        // The wait is for an empty line, which shows that the bytes were read; nothing written can
        // only be judged after that.
        EXPECT_TRUE(scannen("150\r", [&] { return form->BarComPort->InCount() == 0; }));
        ruhe();
        EXPECT_EQ(sps->reg(Wort), 3);
        if (fall.bereich) {
            EXPECT_EQ(meldung, QString::fromUtf8("Eingabewert zu gro\u00DF, max.     100 erlaubt."));
        }
        // The next pass assigns a new form, which is constructed before the old one would be
        // released. Dropping the old one here keeps two forms from having the scanner port at the
        // same time.
        form.reset();
    }
}

TEST_F(Scanner, ThePortOpenedAnewFromTheSettingsDropsWhatWaited)
{
    scannerStarten(zahlenfeld(0, 1, "#####"));
    // A failed open also leaves the port closed that was open before, so BarOpen is false and the
    // test opens port 2 again.
    EXPECT_FALSE(form->BarPortOpen(9)) << "no such port";
    EXPECT_FALSE(form->BarOpen);
    EXPECT_TRUE(form->BarPortOpen(2));
    ASSERT_TRUE(pty.write("999"));
    // The bytes must have arrived before the port is opened anew, or there would be nothing to
    // drop.
    ASSERT_TRUE(warten([&] { return form->BarComPort->InCount() >= 3; }, 2000));
    // Half a code already taken in, with 999 still waiting on the line. If either survived the
    // opening, the next scan would begin with foreign digits.
    form->BarcodeString = QStringLiteral("12");
    form->dialogKontext().ScannerOeffnen(2);
    EXPECT_TRUE(form->BarOpen);
    EXPECT_EQ(form->BarComPort->InCount(), 0);
    EXPECT_TRUE(form->BarcodeString.isEmpty());
}

// Typing on the on-screen keyboard of a field keeps the user logged on.
TEST_F(Eingabefeld, KeysOfTheOnScreenKeyboardRestartTheLogOffTime)
{
    Settings.OnScreenKeyboard = true;
    starten({zahlenfeld(30, 2, "####.##")});
    Settings.OnScreenKeyboard = true;
    uint64_t jetzt = 1000;
    tUserList &benutzer = *form->projekt()->Benutzer;
    // Replaces the clock: time passes only where jetzt is moved, so the test needs no real
    // waiting.
    benutzer.Tick = [&] { return jetzt; };
    auto b = std::make_unique<tUserItem>();
    b->Benutzername = QStringLiteral("Anna");
    b->AutoLogout = true;
    b->Dauer = 1;
    // The raw pointer is taken before the move, since b is empty afterwards. It stays valid
    // because the move hands over the same object.
    benutzer.CurrentUser = b.get();
    benutzer.Add(std::move(b));
    benutzer.TriggerLogoutTicker();
    bool angemeldet = false;
    beimDialog<TDialog_Keyboard>([&](TDialog_Keyboard &k) {
        // The clock moves on by 50000 before each key, 150000 in all, and LEDTimerTimer runs after
        // each one. The user is still logged on at the end only if a key starts the time anew. A
        // mouse click is sent, and not Click(), so that the press arrives as an operator's input
        // does.
        for (int i = 0; i < 3; ++i) {
            jetzt += 50000;
            QTest::mouseClick(k.taste(QStringLiteral("1")), Qt::LeftButton);
            form->LEDTimerTimer();
        }
        angemeldet = benutzer.CurrentUser != nullptr;
        // A log-off may already have closed the keyboard, in which case there is nothing to
        // cancel.
        if (k.isVisible())
            k.BtnCancel->Click();
    });
    QTest::mouseClick(form->ProzessBild, Qt::LeftButton, {}, QPoint(25, 33));
    EXPECT_TRUE(angemeldet) << "typing on the keyboard did not restart the time";
}
