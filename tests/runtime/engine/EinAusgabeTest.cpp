// The input/output field: its record, what it shows, key entry, the range
// check, the journal, the on-screen keyboard and scanner data.
#include "objekt_aus_satz.h"
#include "teinausobj.h"

#include "EingabeUmgebung.h"
#include "EinAusgabeSatz.h"
#include "FontTestOrdner.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace qvx::rt;
using Satz = EinAusgabeSatz;

namespace {

// Runs the input/output field through its public calls and checks the traces it leaves in a
// recording environment. A test fills a Satz, feld() turns its line into a live field, and
// tippen(), amTastatur() or BarcodeEingabe() feed it an entry. What the field then does shows up
// in umgebung: texts sent to the PLC in plc.geschrieben, journal lines in journal, boxes in
// fehler. These lists grow through a whole test, so table-driven tests clear the ones they compare
// before each row. The fixture holds one field at a time, and the focus globals point into it
// without owning it.
class EinAusgabe : public ::testing::Test {
protected:
    void SetUp() override
    {
        ordner.laden();
        // With the on-screen keyboard off a touch only moves the focus. Tests that want the
        // keyboard switch it on themselves or go through amTastatur().
        Settings.OnScreenKeyboard = false;
    }
    void TearDown() override
    {
        // The focus global still points at a field owned by objekt. TearDown runs before the
        // fixture's members are destroyed, so the pointer is cleared while the field is alive and
        // the next test starts without a focus or a lock.
        FokusObjekt = nullptr;
        FokusGesperrt = false;
    }

    // Builds a field from the record and makes it the fixture's current one. The previous field is
    // destroyed, so a reference from an earlier call must not be used after the next call.
    teinausobj &feld(const Satz &satz = {})
    {
        std::unique_ptr<TzObj> o = objekt_aus_satz(satz.zeile(), QStringLiteral("1.PIC line 2"));
        auto *f = dynamic_cast<teinausobj *>(o.get());
        EXPECT_TRUE(f) << satz.zeile().toStdString();
        // The old field dies in the assignment below. If it holds the focus, the global has to let
        // go first, or it would point at freed memory during the next touch.
        if (FokusObjekt == objekt.get())
            FokusObjekt = nullptr;
        objekt = std::move(o);
        return *f;
    }
    // Key codes in turn; the result of the last.
    static bool tippen(teinausobj &f, const std::vector<uint16_t> &tasten)
    {
        // An empty key list leaves the result false and the field untouched, which lets a table
        // row have no preceding keys.
        bool ergebnis = false;
        for (uint16_t t : tasten) {
            // edit() takes the code by reference and sets it to 0 when it swallows the key, so
            // each key is passed as a copy and the caller's list stays as it was.
            uint16_t taste = t;
            ergebnis = f.edit(taste);
        }
        return ergebnis;
    }
    // A touch on the field, the on-screen keyboard answering `text` with OK.
    bool amTastatur(teinausobj &f, const char *text)
    {
        // The setting is on just for this one touch. The point (20, 30) is where the default
        // record puts its text, so records with another position need their own HMouseDown call,
        // as the level test does with y = 60.
        Settings.OnScreenKeyboard = true;
        umgebung.tastaturAntwort = QString::fromLatin1(text);
        const bool ergebnis = f.HMouseDown(Qt::LeftButton, {}, 20, 30);
        Settings.OnScreenKeyboard = false;
        return ergebnis;
    }
    // `text` on the on-screen keyboard, or typed on the keys and ended by Enter.
    bool eingeben(teinausobj &f, bool tastatur, const char *text);
    QStringList geschrieben() const
    {
        // Each write becomes "number:text", with the variable counted from 0, so variable 1 of a
        // record appears as "0:". The text keeps its padding blanks, and expected strings such as
        // "0:  12.50" therefore check the written width too.
        QStringList texte;
        for (const auto &[nr, text] : umgebung.plc.geschrieben)
            texte << QStringLiteral("%1:%2").arg(nr).arg(text);
        return texte;
    }

    // Members are destroyed in reverse order, so the field in objekt goes first, while the
    // environment and the font folder it was built with still exist. Keep objekt last.
    EingabeUmgebung umgebung;
    FontTestOrdner ordner;
    std::unique_ptr<TzObj> objekt;
};

constexpr uint16_t Punkt = teinausobj::TastePunkt, Enter = teinausobj::TasteEnter, Esc = teinausobj::TasteEsc;

} // namespace

TEST_F(EinAusgabe, TheRecordGivesFieldsAndFrame)
{
    // Variable numbers count from 1 in the record and from 0 in the field: 3 becomes InVarIdx 2,
    // and the separate write variable 7 becomes 6. get_eaadresse(false) gives the variable read,
    // get_eaadresse(true) the one written.
    Satz s;
    s.faktor = "2.5", s.variable = 3, s.schreibvariableAn = true, s.schreibvariable = 7, s.format = "##.#";
    s.skaliert = true, s.m = "10", s.b = "-5", s.bereich = true, s.oben = "99.5", s.unten = "-1";
    s.passwort = true, s.ebeneAn = true, s.ebene = 4, s.barcode = true, s.nurBarcode = true;
    teinausobj &f = feld(s);
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join('\n').toStdString();
    EXPECT_EQ(f.getkennung(), 18);
    EXPECT_EQ(f.Name(), "TEinAusgabeObj");
    EXPECT_EQ(f.stiftbreite, 3);
    EXPECT_EQ(f.fuellmuster, 1);
    EXPECT_DOUBLE_EQ(f.faktor, 2.5);
    EXPECT_EQ(f.InVarIdx, 2);
    EXPECT_EQ(f.get_eaadresse(false), 2);
    EXPECT_EQ(f.get_eaadresse(true), 6);
    EXPECT_EQ(f.formatstr, "##.#");
    EXPECT_FALSE(f.art);
    EXPECT_EQ(f.nachkomma(), 1);
    EXPECT_DOUBLE_EQ(f.faktor_m, 10);
    EXPECT_DOUBLE_EQ(f.Offset_b, -5);
    EXPECT_DOUBLE_EQ(f.ObereGrenze, 99.5);
    EXPECT_DOUBLE_EQ(f.UnterGrenze, -1);
    EXPECT_TRUE(f.RCEnabled && f.PasswortFeld && f.PWEbeneEnabled && f.BarcodeEnabled && f.BarcodeOnly);
    EXPECT_EQ(f.PasswortEbene, 4);
    EXPECT_TRUE(f.bin_barcodeobj());
    // The width counts every position of the format, the point included: "##.#" gives 4, of which
    // nachkomma() reports the one place after the point.
    EXPECT_EQ(f.stlength, 4);
    // The text at (20, 30) in 8 x 8 glyphs, with a 3-pixel margin.
    EXPECT_EQ(QRect(f.Left(), f.Top(), f.Width(), f.Height()), QRect(17, 27, 4 * 8 + 6, 8 + 6));
    // The cursor starts on the first cell, in coordinates relative to the frame: 3 pixels of
    // margin, then 3 + 8 = 11. Once keys arrive the right edge is one pixel less, see the formula
    // in KeyEntry, which gives 10 for the first position.
    EXPECT_EQ(QRect(QPoint(f.cx1, f.cy1), QPoint(f.cx2, f.cy2)), QRect(QPoint(3, 3), QPoint(11, 11)));

    Satz text;
    // A "$" format makes a text field, so art is set where the "#" format left it clear. Variable
    // 0 means none and comes out as address -1 after the shift to counting from 0.
    text.format = "$$$$$", text.variable = 0, text.ausgabe = true;
    teinausobj &t = feld(text);
    EXPECT_TRUE(t.art && t.gettyp());
    EXPECT_EQ(t.getvartyp(), 6);
    EXPECT_EQ(t.get_eaadresse(true), -1);
    EXPECT_FALSE(t.bin_eingabeobj());
}

TEST_F(EinAusgabe, WhatTheFieldShows)
{
    struct Fall {
        const char *name;
        const char *format;
        bool skaliert;
        const char *faktor;
        double wert;
        bool passwort;
        const char *gezeigt;
    };
    // A plain field shows value times factor, 90 * 0.5 = 45; a scaled one shows m * value + b, 10
    // * 2 + 5 = 25. A number that needs more than the format's width is replaced by stars rather
    // than cut: 123456.00 takes nine places and "####.##" has seven. A password field shows one
    // star for each position, not for each digit, so 17 in "####" gives four.
    const Fall faelle[] = {
        {"fits", "####.##", false, "1", 12.5, false, "  12.50"},
        {"too wide", "####.##", false, "1", 123456, false, "*******"},
        {"factor", "####", false, "0.5", 90, false, "  45"},
        {"scaled", "####", true, "1", 2, false, "  25"},
        {"password", "####", false, "1", 17, true, "****"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        Satz s;
        s.format = fall.format, s.skaliert = fall.skaliert, s.faktor = fall.faktor, s.passwort = fall.passwort;
        // Every row gets m and b, yet only the scaled row may use them; the factor rows would show
        // a wrong number if the field applied both.
        s.m = "10", s.b = "5";
        teinausobj &f = feld(s);
        f.setwertvariable(fall.wert);
        EXPECT_TRUE(f.Changed());
        EXPECT_EQ(f.anzeigetext(), QString::fromLatin1(fall.gezeigt));
    }

    Satz text;
    text.format = "$$$$";
    teinausobj &t = feld(text);
    // Change detection works on the text shown, not on the text received. Both strings are cut to
    // "abcd" by the four-place format, so the second one leaves the field unchanged and needs no
    // redraw.
    t.setstringvariable("abcdefg");
    EXPECT_EQ(t.anzeigetext(), "abcd");
    t.setChanged(false);
    t.setstringvariable("abcdxyz");
    EXPECT_FALSE(t.Changed()) << "the same text shown";
}

TEST_F(EinAusgabe, TheFieldIsDrawnInItsFontAndColours)
{
    // The value 8 appears as "   8.00", so the first cell is a blank. Its corners at (20, 30) and
    // (27, 37) therefore show the bare background, not a stroke of a digit.
    teinausobj &f = feld();
    f.setwertvariable(8);
    QImage bild(120, 60, QImage::Format_RGB32);
    bild.fill(Qt::black);
    QPainter p(&bild);
    f.SetCanvas(&p);
    f.Zeigen();
    // The image is read only after the painter has ended. Seven cells of 8 pixels cover x = 20 to
    // 75, so x = 76 and x = 19 are the first pixels outside on either side and must keep the black
    // fill.
    p.end();
    // White cells behind the text (fill pattern 1), nothing outside them.
    EXPECT_EQ(farbeBei(bild, 20, 30), QColor(Qt::white));
    EXPECT_EQ(farbeBei(bild, 27, 37), QColor(Qt::white));
    EXPECT_EQ(farbeBei(bild, 20 + 7 * 8, 30), QColor(Qt::black));
    EXPECT_EQ(farbeBei(bild, 19, 30), QColor(Qt::black));
}

TEST_F(EinAusgabe, KeyEntry)
{
    struct Fall {
        const char *name;
        const char *format;
        std::vector<uint16_t> tasten;
        const char *puffer;
        // The cursor position counts from 1 and stops at the format's width, so a full field keeps
        // its cursor on the last cell, and one more digit overwrites that cell: 1, 2, 3 into "##"
        // leaves "13".
        int stpos;
    };
    // Digits go in from the left, and the point key then moves them up against the format's point:
    // "12" in "####.##" becomes "  12." and the 5 lands in position 6. Without the point key a
    // digit typed on the point's cell jumps over it, so 1, 2, 3 in "##.#" gives "12.3". A format
    // without a point takes the point as an ordinary character. Left and right only move the
    // cursor, backspace removes the character before it, and delete closes the gap at it, as in
    // 123 to 13.
    const Fall faelle[] = {
        {"digits and point", "####.##", {'1', '2', Punkt, '5'}, "  12.5 ", 7},
        {"point skipped after digits", "##.#", {'1', '2', '3'}, "12.3", 4},
        {"comma as the decimal point", "####.##", {'1', ','}, "   1.  ", 6},
        {"comma then a decimal", "###.#", {'1', ',', '5'}, "  1.5", 5},
        {"typed point as the decimal point", "###.#", {'1', '2', '.', '5'}, " 12.5", 5},
        {"comma in a format without a point", "####", {'1', ',', '5'}, "1.5 ", 4},
        {"point key in a format without a point", "####", {'1', Punkt, '5'}, "1.5 ", 4},
        {"keypad digits", "####", {316, 317, 319}, "120 ", 4},
        {"minus", "####.##", {322, '4'}, "-4     ", 3},
        {"letter in a digit position", "####", {'1', 'x'}, "1   ", 2},
        {"blank key in a digit position", "####", {'1', 362}, "1   ", 2},
        {"blank key in a text position", "$$$$", {'a', 362, 'b'}, "a b ", 4},
        {"text point", "$$$$", {'a', Punkt}, "a.  ", 3},
        {"backspace", "####", {'1', '2', '3', 360}, "12  ", 3},
        {"left then overwrite", "####", {'1', '2', '3', 325, 325, '9'}, "193 ", 3},
        {"right", "####", {'1', 325, 326, '7'}, "17  ", 3},
        {"delete", "####", {'1', '2', '3', 325, 325, 305}, "13  ", 2},
        {"cursor stops at the end", "##", {'1', '2', '3'}, "13", 2},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        Satz s;
        s.format = fall.format;
        teinausobj &f = feld(s);
        for (uint16_t t : fall.tasten) {
            uint16_t taste = t;
            // Only Enter can finish an entry with true; the editing keys return false although
            // they were accepted.
            EXPECT_FALSE(f.edit(taste));
        }
        EXPECT_EQ(f.edstring, QString::fromLatin1(fall.puffer));
        EXPECT_EQ(f.stpos, fall.stpos);
        EXPECT_TRUE(f.editing);
        // The cursor's cell follows from its position by 8-pixel glyphs after the 3-pixel margin:
        // position 7 gives 6 * 8 + 3 = 51 up to 7 * 8 + 2 = 58.
        EXPECT_EQ(f.cx1, (fall.stpos - 1) * 8 + 3);
        EXPECT_EQ(f.cx2, fall.stpos * 8 + 2);
    }
}

TEST_F(EinAusgabe, EnterWritesAndJournals)
{
    teinausobj &f = feld();
    f.setwertvariable(3);
    EXPECT_TRUE(tippen(f, {'1', '2', Punkt, '5', Enter}));
    EXPECT_FALSE(f.editing);
    // The PLC text is the number formatted to the field, padded to seven places with both
    // decimals. The journal gets the same value without padding or trailing zeros, followed by the
    // address of the variable.
    EXPECT_EQ(geschrieben(), QStringList{"0:  12.50"});
    EXPECT_EQ(umgebung.journal, QStringList{"[12.5] -> DB5 DW10"});

    // Scaled: typing 45 writes (45 - 5) / 10.
    Satz s;
    s.format = "####", s.skaliert = true, s.m = "10", s.b = "5", s.variable = 2;
    // This setting changes how the journal writes an address: the plain "Adr." form replaces the
    // data block form used above. The value and the write itself do not depend on it.
    umgebung.schreibweise = 0;
    teinausobj &skaliert = feld(s);
    skaliert.setwertvariable(2);
    // The scaled display comes first as a cross-check: 10 * 2 + 5 = 25 is shown, and the entry
    // below goes the opposite way.
    EXPECT_EQ(skaliert.anzeigetext(), "  25");
    EXPECT_TRUE(tippen(skaliert, {'4', '5', Enter}));
    EXPECT_EQ(geschrieben().last(), "1:   4");
    EXPECT_EQ(umgebung.journal.last(), "[45] -> Adr. 400");

    // A text field writes its whole width.
    Satz t;
    t.format = "$$$$$";
    teinausobj &text = feld(t);
    EXPECT_TRUE(tippen(text, {'a', 'b', Enter}));
    EXPECT_EQ(geschrieben().last(), "0:ab   ");
}

// A point or comma in a field without decimals never joins the digits: the
// entry is rounded to the field (halves to even), and the PLC and the journal
// both get the rounded value. Entries the field holds stay as typed.
TEST_F(EinAusgabe, AnEntryIsRoundedToTheFieldsDecimals)
{
    struct Fall {
        const char *name;
        const char *format;
        std::vector<uint16_t> tasten;
        const char *tastatur;  // else the keys
        const char *geschrieben;
        const char *journal;
    };
    // Joining the digits would turn 12.34 into 1234; rounding gives 12. The pair 1.5 and 2.5 pins
    // down halves to even, since both end at 2, and 1.25 with one decimal ends at 1.2 for the same
    // reason. The last row has as many decimals as the field can hold and passes unchanged.
    const Fall faelle[] = {
        {"12.34 into ######", "######", {'1', '2', '.', '3', '4'}, nullptr, "0:    12", "[12] -> DB5 DW10"},
        {"7,6 into ######", "######", {'7', ',', '6'}, nullptr, "0:     8", "[8] -> DB5 DW10"},
        {"1.5 into #### by the point key", "####", {'1', Punkt, '5'}, nullptr, "0:   2", "[2] -> DB5 DW10"},
        {"2.5 into ####", "####", {'2', '.', '5'}, nullptr, "0:   2", "[2] -> DB5 DW10"},
        {"12.34 from the keyboard into ######", "######", {}, "12.34", "0:    12", "[12] -> DB5 DW10"},
        {"1.25 from the keyboard into ###.#", "###.#", {}, "1.25", "0:  1.2", "[1.2] -> DB5 DW10"},
        {"12.5 into ####.## as typed", "####.##", {'1', '2', '.', '5'}, nullptr, "0:  12.50", "[12.5] -> DB5 DW10"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The environment outlives the rows, so anything left from the row before would be counted
        // as this row's result.
        umgebung.plc.geschrieben.clear();
        umgebung.journal.clear();
        Satz s;
        s.format = fall.format;
        teinausobj &f = feld(s);
        if (fall.tastatur) {
            EXPECT_TRUE(amTastatur(f, fall.tastatur));
        } else {
            tippen(f, fall.tasten);
            uint16_t enter = Enter;
            EXPECT_TRUE(f.edit(enter));
        }
        EXPECT_EQ(geschrieben(), QStringList{QString::fromLatin1(fall.geschrieben)});
        EXPECT_EQ(umgebung.journal, QStringList{QString::fromLatin1(fall.journal)});
    }
}

// The key codes of a typed text: "." the point key, "p" the point as a
// character, "-" the minus key, ">" the right key, "e" Esc.
std::vector<uint16_t> tastenfolge(const char *text)
{
    std::vector<uint16_t> tasten;
    for (const char *c = text; *c; ++c) {
        switch (*c) {
        case '.': tasten.push_back(Punkt); break;
        // The point key and the point character have different codes, and the field has to treat
        // both as the decimal point. As "." already stands for the key in these strings, the
        // character needs a letter of its own.
        case 'p': tasten.push_back('.'); break;
        case '-': tasten.push_back(teinausobj::TasteMinus); break;
        case '>': tasten.push_back(teinausobj::TasteRechts); break;
        case 'e': tasten.push_back(Esc); break;
        // Digits and the comma are their own key codes. The letters p and e cannot be typed
        // through this function, because they are taken for the point character and Esc.
        default: tasten.push_back(uint16_t(*c)); break;
        }
    }
    return tasten;
}

bool EinAusgabe::eingeben(teinausobj &f, bool tastatur, const char *text)
{
    // The on-screen keyboard answers with the finished text, so the string is handed over as it
    // is: a point is written "." there, never "p", and no Enter is added. The keyed path
    // translates the string and closes it with Enter.
    if (tastatur)
        return amTastatur(f, text);
    std::vector<uint16_t> tasten = tastenfolge(text);
    tasten.push_back(Enter);
    return tippen(f, tasten);
}

// An entry that starts with the decimal point is the number typed, whatever
// the field showed and wherever the last entry left the cursor; keyed and
// on the on-screen keyboard alike.
TEST_F(EinAusgabe, AnEntryThatStartsWithThePointIsTheNumberTyped)
{
    struct Fall {
        const char *name;
        const char *format;
        const char *faktor;
        double plcWert;
        const char *vorher;  // keys before, written with Enter unless they end with Esc
        const char *eingabe;
        bool tastatur;  // the entry on the on-screen keyboard, else keyed
        const char *geschrieben;
        const char *journal;
    };
    // The danger is text left in the buffer. After -.5 the field holds a minus sign and a new .25
    // must not become -0.25; a shown 12.34 must not lend its 12 to a new .5. With factor 0.01 an
    // entry of 0.5 is written as 0.5 / 0.01 = 50 while the journal keeps 0.5. In the row with four
    // right keys the cursor goes from position 1 to 5, which is the point of "####.##", and Esc
    // ends that entry before 1.5 is typed.
    const Fall faelle[] = {
        {".25 after -.5", "####.##", "1", 0, "-.5", ".25", false, "0:   0.25", "[0.25] -> DB5 DW10"},
        {".75 after -1.5", "####.##", "1", 0, "-1.5", ".75", false, "0:   0.75", "[0.75] -> DB5 DW10"},
        {".5 into a word showing 12.34", "####.##", "0.01", 1234, "", ".5", false, "0:  50.00", "[0.5] -> DB5 DW10"},
        {"-.5 after 12.34", "####.##", "1", 0, "12.34", "-.5", false, "0:  -0.50", "[-0.5] -> DB5 DW10"},
        {"the point typed as a character", "####.##", "1", 12.34, "", "p25", false, "0:   0.25", "[0.25] -> DB5 DW10"},
        {"a comma first", "####.##", "1", 12.34, "", ",5", false, "0:   0.50", "[0.5] -> DB5 DW10"},
        {"one decimal", "###.#", "1", 0, "12.3", ".5", false, "0:  0.5", "[0.5] -> DB5 DW10"},
        {"the point twice", "####.##", "1", 12.34, "", "..5", false, "0:   0.50", "[0.5] -> DB5 DW10"},
        {"the cursor left on the point", "####.##", "1", 123456, ">>>>e", "1.5", false, "0:   1.50",
         "[1.5] -> DB5 DW10"},
        {".25 after -.5 on the keyboard", "####.##", "1", 0, "-.5", ".25", true, "0:   0.25", "[0.25] -> DB5 DW10"},
        {".5 on the keyboard into a word showing 12.34", "####.##", "0.01", 1234, "", ".5", true, "0:  50.00",
         "[0.5] -> DB5 DW10"},
        {"-.5 on the keyboard", "####.##", "1", 12.34, "", "-.5", true, "0:  -0.50", "[-0.5] -> DB5 DW10"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        Satz s;
        s.format = fall.format, s.faktor = fall.faktor;
        teinausobj &f = feld(s);
        f.setwertvariable(fall.plcWert);
        // The result is dropped on purpose: the call makes the field show the PLC value before the
        // first key, which is the state the entry must not be mixed with. It is repeated below
        // after the earlier entry.
        f.anzeigetext();
        std::vector<uint16_t> vorher = tastenfolge(fall.vorher);
        // Keys that end with Esc have abandoned their entry, so no Enter follows them. The test
        // for an empty list has to come first, as back() on an empty vector is undefined.
        if (!vorher.empty() && vorher.back() != Esc) {
            vorher.push_back(Enter);
            EXPECT_TRUE(tippen(f, vorher));
        } else {
            tippen(f, vorher);
        }
        // The earlier entry has written and journalled its own value; dropping that leaves the
        // lists to the entry under test.
        umgebung.plc.geschrieben.clear();
        umgebung.journal.clear();
        f.anzeigetext();
        EXPECT_TRUE(eingeben(f, fall.tastatur, fall.eingabe));
        EXPECT_EQ(geschrieben(), QStringList{QString::fromLatin1(fall.geschrieben)});
        EXPECT_EQ(umgebung.journal, QStringList{QString::fromLatin1(fall.journal)});
        EXPECT_TRUE(umgebung.fehler.isEmpty()) << umgebung.fehler.join('\n').toStdString();
    }
}

// An entry that is not one number, or no entry at all, is refused with a
// message in a box: nothing is written or journalled, and the field shows the
// PLC's value again. A password field does not show what was typed.
TEST_F(EinAusgabe, AnEntryThatIsNoNumberIsRefusedAloud)
{
    struct Fall {
        const char *name;
        const char *format;
        std::vector<uint16_t> tasten;
        const char *tastatur;  // else the keys
        bool passwort;
        // A null text stands for the message about a missing number, which quotes nothing.
        // Otherwise this is the part quoted between the brackets.
        const char *meldung;
    };
    const char *const keineZahl = "Eingabe [%1] ist keine Zahl, die Eingabe wurde nicht geschrieben.";
    const char *const leer = "Keine Zahl eingegeben, die Eingabe wurde nicht geschrieben.";
    const uint16_t minus = teinausobj::TasteMinus, rueck = teinausobj::TasteRueck;
    // An entry counts as one number or not at all: "5-3" is neither calculated nor cut to 5, and
    // "1 2" is not joined to 12. Blanks alone count as no entry. The password row quotes six stars
    // although three characters were typed, so the box does not give away the length either.
    const Fall faelle[] = {
        {"5-3 keyed", "#####", {'5', minus, '3'}, nullptr, false, "5-3"},
        {"a second point", "####", {'1', '.', '2', '.'}, nullptr, false, "1.2."},
        {"a minus alone", "####", {minus}, nullptr, false, "-"},
        {"a point alone", "####", {Punkt}, nullptr, false, "."},
        {"emptied by backspace", "####", {'5', rueck}, nullptr, false, nullptr},
        {"5-3 from the keyboard", "#####", {}, "5-3", false, "5-3"},
        {"letters from the keyboard", "#####", {}, "12a", false, "12a"},
        {"two numbers from the keyboard", "#####", {}, "1 2", false, "1 2"},
        {"emptied on the keyboard", "####", {}, "", false, nullptr},
        {"blanks on the keyboard", "####", {}, "   ", false, nullptr},
        {"a password field", "#####", {}, "5-3", true, "******"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        umgebung.plc.geschrieben.clear();
        umgebung.journal.clear();
        umgebung.fehler.clear();
        Satz s;
        s.format = fall.format;
        s.passwort = fall.passwort;
        teinausobj &f = feld(s);
        f.setwertvariable(7);
        if (fall.tastatur) {
            // Here true means that the touch was handled, not that something was written. A
            // refused keyboard entry shows only in the box and in the empty write list.
            EXPECT_TRUE(amTastatur(f, fall.tastatur));
        } else {
            tippen(f, fall.tasten);
            uint16_t enter = Enter;
            // A refused Enter returns false and is also set to 0, so the caller can see that the
            // key was used up and is not left to be handled again.
            EXPECT_FALSE(f.edit(enter));
            EXPECT_EQ(enter, 0);
        }
        const QString meldung =
            fall.meldung ? QString::fromLatin1(keineZahl).arg(QLatin1String(fall.meldung)) : QString::fromLatin1(leer);
        EXPECT_EQ(umgebung.fehler, QStringList{meldung});
        EXPECT_TRUE(geschrieben().isEmpty()) << geschrieben().join(' ').toStdString();
        EXPECT_TRUE(umgebung.journal.isEmpty());
        EXPECT_FALSE(f.editing);
        // The refused text is gone and the value 7 is back. In the password field that value
        // appears as five stars, one for each position of "#####", unlike the six stars in the
        // box.
        EXPECT_EQ(f.anzeigetext().trimmed(), fall.passwort ? QStringLiteral("*****") : QStringLiteral("7"));
    }
}

// The journal names what the words got: a text cut to its field, a number
// in the field's units as the PLC holds it, a number through a text field
// whole.
TEST_F(EinAusgabe, TheJournalShowsTheValueTheWordsGot)
{
    // A range holds the smallest and largest value of the variable; the third value false marks a
    // variable that keeps decimals. A row without a range stands for a variable of no number type,
    // which takes text.
    const Wertebereich wort{0, 65535}, single{-3.4e38, 3.4e38, false};
    struct Fall {
        const char *name;
        std::optional<Wertebereich> bereich;
        const char *format;
        const char *faktor;
        const char *tastatur;
        const char *geschrieben;
        const char *journal;
    };
    // With factor 0.1 the entry 12.34 is written as 12.34 / 0.1 = 123.4, and the journal turns it
    // back into field units with one decimal, 12.3. Minus zero loses its sign in both places. A
    // text is cut to eight characters, but a number in a text field is not: 12345 passes through
    // "$$$" whole, since cutting would make it another number. Leading blanks of a text are
    // written, while the journal leaves them out.
    const Fall faelle[] = {
        {"ten characters into eight", std::nullopt, "$$$$$$$$", "1", "abcdefghij", "0:abcdefgh", "[abcdefgh] -> DB5 DW10"},
        {"a text that fits", std::nullopt, "$$$$$$$$", "1", " ab", "0: ab     ", "[ab] -> DB5 DW10"},
        {"scaled by 0.1", std::nullopt, "###.#", "0.1", "12.34", "0:123.4", "[12.3] -> DB5 DW10"},
        {"minus zero", std::nullopt, "###.#", "1", "-0", "0:  0.0", "[0] -> DB5 DW10"},
        {"a Word wider than its text field", wort, "$$$", "1", "12345", "0:12345", "[12345] -> DB5 DW10"},
        {"a Single through a text field", single, "$$$", "1", "1.5", "0:1.5", "[1.5] -> DB5 DW10"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        umgebung.plc.geschrieben.clear();
        umgebung.journal.clear();
        umgebung.plc.bereich = fall.bereich;
        Satz s;
        s.format = fall.format;
        s.faktor = fall.faktor;
        EXPECT_TRUE(amTastatur(feld(s), fall.tastatur));
        EXPECT_EQ(geschrieben(), QStringList{QString::fromLatin1(fall.geschrieben)});
        EXPECT_EQ(umgebung.journal, QStringList{QString::fromLatin1(fall.journal)});
    }
}

// The range check compares its limits with the value as typed, before the
// field's decimals or the variable's words round it.
TEST_F(EinAusgabe, TheRangeCheckSeesTheValueAsTyped)
{
    struct Fall {
        const char *name;
        const char *format;
        const char *oben, *unten;
        const char *eingabe;   // keys, see tastenfolge
        const char *meldung;   // none: written
    };
    // Rounding first would hide a violation: 12.4 would become 12 and pass. The limits themselves
    // are allowed, and -49.6 passes although it rounds to the limit. The message shows the limit
    // right-aligned in seven places with the field's decimals, whatever the width of the format,
    // hence the blanks before 12 and 50.
    const Fall faelle[] = {
        {"12.4 above 12", "####", "12", "0", "12p4", "Eingabewert zu gro\u00DF, max.      12 erlaubt."},
        {"12.6 above 12", "####", "12", "0", "12p6", "Eingabewert zu gro\u00DF, max.      12 erlaubt."},
        {"12 itself", "####", "12", "0", "12", nullptr},
        {"50.4 above 50", "######", "50", "-50", "50p4", "Eingabewert zu gro\u00DF, max.      50 erlaubt."},
        {"-50.4 below -50", "######", "50", "-50", "-50p4", "Eingabewert zu klein, min.     -50 erlaubt."},
        {"-49.6 within", "######", "50", "-50", "-49p6", nullptr},
        {"10.0 with a decimal", "####.#", "10", "0", "10.0", nullptr},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        umgebung.plc.geschrieben.clear();
        umgebung.fehler.clear();
        Satz s;
        s.format = fall.format, s.bereich = true, s.oben = fall.oben, s.unten = fall.unten;
        teinausobj &f = feld(s);
        std::vector<uint16_t> tasten = tastenfolge(fall.eingabe);
        tasten.push_back(Enter);
        EXPECT_EQ(tippen(f, tasten), fall.meldung == nullptr);
        EXPECT_EQ(umgebung.fehler, fall.meldung ? QStringList{QString::fromUtf8(fall.meldung)} : QStringList{});
        EXPECT_EQ(umgebung.plc.geschrieben.size(), fall.meldung ? 0u : 1u);
    }
    umgebung.fehler.clear();
    Satz s;
    s.format = "####.#", s.bereich = true, s.oben = "10", s.unten = "0";
    // Rounded to one decimal, 10.04 would be 10.0 and allowed. The keyboard accepts more decimals
    // than the field has, so this path needs the check on the raw value most.
    EXPECT_TRUE(amTastatur(feld(s), "10.04"));
    EXPECT_EQ(umgebung.fehler, QStringList{QString::fromUtf8("Eingabewert zu gro\u00DF, max.    10.0 erlaubt.")})
        << "more decimals than the field on the keyboard";
}

// The scaling is undone on the value as typed and the result rounded once,
// to what the variable's words hold: whole numbers halves to even, a real
// variable with its own decimals. A variable of no number type gets the
// field's decimals.
TEST_F(EinAusgabe, AScaledEntryIsRoundedOnceAfterTheScalingIsUndone)
{
    const Wertebereich wort{0, 65535}, integer{-32768, 32767}, single{-3.4e38, 3.4e38, false};
    struct Fall {
        const char *name;
        std::optional<Wertebereich> bereich;
        const char *format;
        bool skaliert;
        const char *faktor;  // m when scaled
        const char *offset;
        const char *eingabe;  // keys, see tastenfolge
        bool tastatur;        // the entry on the on-screen keyboard instead
        const char *geschrieben;
    };
    // For 2 * Word - 10 the way back is (entry + 10) / 2. An entry of 3.4 gives 6.7 and so 7;
    // rounding it to 3 first would give 6.5 and so 6. With factor 0.01 the entry 12.34 yields
    // 1234, where rounding to the one decimal of the field would yield 1230. Binary division makes
    // 0.35 / 0.1 slightly less than 3.5, so plain rounding would give 3; the field must see the
    // half and go to the even 4. Real variables get ten decimals instead of the field's own.
    const Fall faelle[] = {
        {"4 into 2*Word-10", wort, "######", true, "2", "-10", "4", false, "0:     7"},
        {"3.4 into 2*Word-10", wort, "######", true, "2", "-10", "3p4", false, "0:     7"},
        {"7.4 into 2*Word-10", wort, "######", true, "2", "-10", "7p4", false, "0:     9"},
        {"3.4 on the keyboard", wort, "######", true, "2", "-10", "3.4", true, "0:     7"},
        {"3 gives 6.5, halves to even", wort, "######", true, "2", "-10", "3", false, "0:     6"},
        {"5 gives 7.5, halves to even", wort, "######", true, "2", "-10", "5", false, "0:     8"},
        {"1.3 into 2*Word-10 with a decimal", wort, "####.#", true, "2", "-10", "1.3", false, "0:     6"},
        {"12.34 into a 0.01 field with one decimal", wort, "####.#", false, "0.01", "0", "12.34", true, "0:  1234"},
        {"12.3 into a 0.01 field", wort, "####.#", false, "0.01", "0", "12.3", false, "0:  1230"},
        {"15 into a Single shown times 10", single, "####", false, "10", "0", "15", false, "0:1.5000000000"},
        {"1 into a Single shown times 3", single, "#.#", false, "3", "0", "1.0", false, "0:0.3333333333"},
        {"no number type: the field's decimals", std::nullopt, "####.#", false, "3", "0", "1.0", false, "0:   0.3"},
        // 0.15 / 0.1 and 0.35 / 0.1 come out a hair below the half.
        {"0.15 into a 0.1 field is 1.5, halves to even", wort, "#.##", false, "0.1", "0", "0.15", false, "0:   2"},
        {"0.35 into a 0.1 field is 3.5, halves to even", wort, "#.##", false, "0.1", "0", "0.35", false, "0:   4"},
        {"-0.35 into a 0.1 field is -3.5", integer, "##.##", false, "0.1", "0", "-0.35", true, "0:   -4"},
        {"-0.25 into a 0.1 field is -2.5", integer, "##.##", false, "0.1", "0", "-0.25", true, "0:   -2"},
        {"2.6 into Word+0.1 is 2.5", wort, "###.#", true, "1", "0.1", "2.6", false, "0:    2"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        umgebung.plc.geschrieben.clear();
        umgebung.fehler.clear();
        umgebung.plc.bereich = fall.bereich;
        Satz s;
        // One column serves both modes: it is m for a scaled row and the factor for a plain one.
        // The offset is set either way and is "0" in the plain rows.
        s.format = fall.format, s.skaliert = fall.skaliert;
        (fall.skaliert ? s.m : s.faktor) = fall.faktor;
        s.b = fall.offset;
        teinausobj &f = feld(s);
        EXPECT_TRUE(eingeben(f, fall.tastatur, fall.eingabe));
        EXPECT_EQ(geschrieben(), QStringList{QString::fromLatin1(fall.geschrieben)});
        EXPECT_TRUE(umgebung.fehler.isEmpty()) << umgebung.fehler.join('\n').toStdString();
    }
}

// A text field on a number variable writes the number typed, whole, or
// refuses with the box what is no number or what the variable cannot hold.
TEST_F(EinAusgabe, ATextFieldOnANumberVariableTakesOnlyWhatTheVariableHolds)
{
    // 2^127 as the Single's limit: a whole number the box shows exactly.
    const Wertebereich wort{0, 65535}, bcd{0, 9999}, single{-0x1p127, 0x1p127, false};
    struct Fall {
        const char *name;
        std::optional<Wertebereich> bereich;
        const char *eingabe;
        bool tastatur;          // on the on-screen keyboard, else keyed
        const char *geschrieben;  // none: refused
        const char *meldung;      // the box; none: none
    };
    // The number is checked by value but written as typed, apart from outer blanks and a comma
    // turned into a point: "1e38" and "+7" keep their form, and "6,5" becomes "6.5". The whole
    // text is checked before any cut: 123456 cut to five characters would be 12345 and fit a Word.
    // Without a number type "12a" is an ordinary text and is padded to the field's five places.
    const Fall faelle[] = {
        {"123 into a Word", wort, "123", false, "0:123", nullptr},
        {"70000 into a Word", wort, "70000", false, nullptr, "Eingabewert zu gro\u00DF, max.   65535 erlaubt."},
        {"-1 into a Word", wort, "-1", true, nullptr, "Eingabewert zu klein, min.       0 erlaubt."},
        {"more digits than the field on the keyboard", wort, "123456", true, nullptr,
         "Eingabewert zu gro\u00DF, max.   65535 erlaubt."},
        {"12345 into a BCD", bcd, "12345", false, nullptr, "Eingabewert zu gro\u00DF, max.    9999 erlaubt."},
        {"1e39 into a Single", single, "1e39", false, nullptr,
         "Eingabewert zu gro\u00DF, max. 170141183460469231731687303715884105728 erlaubt."},
        {"1e38 into a Single", single, "1e38", true, "0:1e38", nullptr},
        {"letters into a Word", wort, "12a", false, nullptr,
         "Eingabe [12a] ist keine Zahl, die Eingabe wurde nicht geschrieben."},
        {"nothing into a Word", wort, "", true, nullptr, "Keine Zahl eingegeben, die Eingabe wurde nicht geschrieben."},
        {"a comma as the point, keyed", single, "2,5", false, "0:2.5", nullptr},
        {"a comma as the point, on the keyboard", wort, "6,5", true, "0:6.5", nullptr},
        {"a leading plus and blanks", wort, " +7 ", true, "0:+7", nullptr},
        {"a text variable takes letters", std::nullopt, "12a", false, "0:12a  ", nullptr},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        umgebung.plc.geschrieben.clear();
        umgebung.fehler.clear();
        umgebung.journal.clear();
        umgebung.plc.bereich = fall.bereich;
        Satz s;
        s.format = "$$$$$";
        teinausobj &f = feld(s);
        if (fall.tastatur) {
            EXPECT_TRUE(amTastatur(f, fall.eingabe));
        } else {
            // The characters go in as their own codes, not through tastenfolge(), which would read
            // the e of "1e39" as Esc and abandon the entry.
            std::vector<uint16_t> tasten;
            for (const char *c = fall.eingabe; *c; ++c)
                tasten.push_back(uint16_t(*c));
            tasten.push_back(Enter);
            EXPECT_EQ(tippen(f, tasten), fall.geschrieben != nullptr);
        }
        EXPECT_EQ(geschrieben(), fall.geschrieben ? QStringList{QString::fromLatin1(fall.geschrieben)} : QStringList{});
        EXPECT_EQ(umgebung.fehler, fall.meldung ? QStringList{QString::fromUtf8(fall.meldung)} : QStringList{});
        EXPECT_EQ(umgebung.journal.size(), fall.geschrieben ? 1 : 0);
    }
}

TEST_F(EinAusgabe, TheJournalNamesTheVariableWrittenAndHidesPasswords)
{
    // With a separate write variable, the write and the journal address both belong to variable 7,
    // that is number 6 counted from 0, and not to the variable whose value is shown.
    Satz s;
    s.format = "####", s.schreibvariableAn = true, s.schreibvariable = 7;
    teinausobj &f = feld(s);
    EXPECT_TRUE(tippen(f, {'4', '5', Enter}));
    EXPECT_EQ(geschrieben(), QStringList{"6:  45"});
    EXPECT_EQ(umgebung.journal, QStringList{"[45] -> DB7 DW20"});

    s.schreibvariableAn = false, s.passwort = true;
    teinausobj &p = feld(s);
    tippen(p, {'4', '2'});
    // During entry the stars follow the characters typed, with blanks behind them. The journal
    // below has six stars for a two-digit entry, so it does not reveal the length.
    EXPECT_EQ(p.anzeigetext(), "**  ");
    EXPECT_TRUE(tippen(p, {Enter}));
    EXPECT_EQ(umgebung.journal.last(), "[******] -> DB5 DW10");
}

TEST_F(EinAusgabe, OutOfRangeIsRefusedWithTheLimit)
{
    struct Fall {
        const char *name;
        std::vector<uint16_t> tasten;
        const char *meldung;
    };
    // The default format has two decimals, and the message gives the limits in the same form,
    // 100.00 and 0.00, not as written in the record.
    const Fall faelle[] = {
        {"above", {'1', '5', '0', Enter}, "Eingabewert zu gro\u00DF, max.  100.00 erlaubt."},
        {"below", {322, '5', Enter}, "Eingabewert zu klein, min.    0.00 erlaubt."},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        Satz s;
        s.bereich = true, s.oben = "100", s.unten = "0";
        teinausobj &f = feld(s);
        f.setwertvariable(7);
        f.anzeigetext();
        umgebung.fehler.clear();
        bool ergebnis = true;
        for (uint16_t t : fall.tasten) {
            uint16_t taste = t;
            ergebnis = f.edit(taste);
            // Only the Enter key is expected to be used up by the refusal; the digits before it
            // are ordinary accepted keys.
            if (t == Enter) {
                EXPECT_EQ(taste, 0);
            }
        }
        EXPECT_FALSE(ergebnis);
        EXPECT_EQ(umgebung.fehler, QStringList{QString::fromUtf8(fall.meldung)});
        EXPECT_TRUE(umgebung.plc.geschrieben.empty());
        EXPECT_TRUE(umgebung.journal.isEmpty());
        EXPECT_FALSE(f.editing);
        // The buffer itself is reset, not just the display, and the cursor returns to the first
        // position, so the next entry starts afresh.
        EXPECT_EQ(f.edstring, "   7.00") << "back to the PLC value";
        EXPECT_EQ(f.stpos, 1);
    }
    Satz s;
    s.bereich = true, s.oben = "100", s.unten = "0";
    EXPECT_TRUE(tippen(feld(s), {'1', '0', '0', Enter})) << "the limit itself is taken";
}

// What the variable's words hold limits every entry, without a range check
// too; the message names the limit in the field's units.
TEST_F(EinAusgabe, AnEntryTheVariableCannotHoldIsRefused)
{
    struct Fall {
        const char *name;
        qvx::rt::Wertebereich bereich;
        const char *format;
        // Limits are translated into field units for the message: with factor 10 the largest
        // Integer 32767 appears as 327670. A negative factor swaps the ends. With -1 an entry of 5
        // means -5 in the variable, below its minimum 0, but the operator sees 0 as the largest
        // value allowed.
        const char *faktor;
        std::vector<uint16_t> tasten;
        const char *meldung;  // empty: written
    };
    // The check uses the value after rounding to what the variable holds. 65535.5 goes to the even
    // 65536 and is refused, while 65534.5 goes to 65534 and fits. In the same way -32768.5 becomes
    // -32768 and fits. With factor 0.1, 6553.55 stands for 65535.5 and fails, and 6553.45 stands
    // for 65534.5 and passes. The real variable is not rounded to whole numbers, so 999.99 stays
    // under 1000.
    const Fall faelle[] = {
        {"word above", {0, 65535}, "######", "1", {'7', '0', '0', '0', '0'}, "Eingabewert zu gro\u00DF, max.   65535 erlaubt."},
        {"word below", {0, 65535}, "######", "1", {322, '1'}, "Eingabewert zu klein, min.       0 erlaubt."},
        {"word largest", {0, 65535}, "######", "1", {'6', '5', '5', '3', '5'}, ""},
        {"rounded above", {0, 65535}, "#######", "1", {'6', '5', '5', '3', '5', '.', '5'}, "Eingabewert zu gro\u00DF, max.   65535 erlaubt."},
        {"halves to even fit", {0, 65535}, "########", "1", {'6', '5', '5', '3', '4', '.', '5'}, ""},
        {"factor 10", {-32768, 32767}, "#######", "10", {'3', '2', '7', '6', '8', '0'}, "Eingabewert zu gro\u00DF, max.  327670 erlaubt."},
        {"negative factor", {0, 65535}, "######", "-1", {'5'}, "Eingabewert zu gro\u00DF, max.       0 erlaubt."},
        {"real", {-1e3, 1e3, false}, "####.##", "1", {'9', '9', '9', '.', '9', '9'}, ""},
        {"four packed bits", {0, 15}, "#####", "1", {'1', '6'}, "Eingabewert zu gro\u00DF, max.      15 erlaubt."},
        {"four packed bits, largest", {0, 15}, "#####", "1", {'1', '5'}, ""},
        {"integer -32768.5 is -32768", {-32768, 32767}, "########", "1", {322, '3', '2', '7', '6', '8', '.', '5'}, ""},
        {"integer -32769", {-32768, 32767}, "########", "1", {322, '3', '2', '7', '6', '9'},
         "Eingabewert zu klein, min.  -32768 erlaubt."},
        {"longint 2^31 - 0.5 is 2^31", {-2147483648.0, 2147483647.0}, "############", "1",
         {'2', '1', '4', '7', '4', '8', '3', '6', '4', '7', '.', '5'}, "Eingabewert zu gro\u00DF, max. 2147483647 erlaubt."},
        {"longint -2^31 - 0.5 is -2^31", {-2147483648.0, 2147483647.0}, "#############", "1",
         {322, '2', '1', '4', '7', '4', '8', '3', '6', '4', '8', '.', '5'}, ""},
        {"factor 0.1, 65535.5 after it", {0, 65535}, "####.##", "0.1", {'6', '5', '5', '3', '.', '5', '5'},
         "Eingabewert zu gro\u00DF, max. 6553.50 erlaubt."},
        {"factor 0.1, 65534.5 after it", {0, 65535}, "####.##", "0.1", {'6', '5', '5', '3', '.', '4', '5'}, ""},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        umgebung.plc.geschrieben.clear();
        umgebung.fehler.clear();
        umgebung.plc.bereich = fall.bereich;
        Satz s;
        s.format = fall.format, s.faktor = fall.faktor;
        teinausobj &f = feld(s);
        tippen(f, fall.tasten);
        // Enter is sent on its own because only its result tells whether the entry was written;
        // the keys before it return false in either case.
        const bool ergebnis = tippen(f, {Enter});
        const QString meldung = QString::fromUtf8(fall.meldung);
        EXPECT_EQ(ergebnis, meldung.isEmpty());
        EXPECT_EQ(umgebung.fehler, meldung.isEmpty() ? QStringList{} : QStringList{meldung});
        EXPECT_EQ(umgebung.plc.geschrieben.size(), meldung.isEmpty() ? 1u : 0u);
    }
}

TEST_F(EinAusgabe, FactorZeroWritesNothing)
{
    // Undoing the scaling divides by the factor, or by m in a scaled field, and neither can be
    // zero. Both are set to 0 here, so each pass meets the zero in the mode it uses.
    for (bool skaliert : {false, true}) {
        SCOPED_TRACE(skaliert);
        Satz s;
        s.skaliert = skaliert, s.faktor = "0", s.m = "0";
        teinausobj &f = feld(s);
        uint16_t enter = Enter;
        EXPECT_FALSE(tippen(f, {'4'}));
        EXPECT_FALSE(f.edit(enter));
        EXPECT_EQ(enter, 0);
        EXPECT_FALSE(f.editing);
    }
    EXPECT_TRUE(umgebung.plc.geschrieben.empty());
    EXPECT_TRUE(umgebung.journal.isEmpty());
    // One message for each of the two passes. The list is never cleared in between, so a second
    // refusal that stayed silent would show as a count of 1.
    EXPECT_EQ(umgebung.meldungen.size(), 2) << "the refusal is reported";
}

TEST_F(EinAusgabe, EscDiscardsTheEntry)
{
    teinausobj &f = feld();
    f.setwertvariable(1);
    f.anzeigetext();
    // Esc ends editing without a write, and the value last received from the PLC is shown again,
    // not the typed 9.
    tippen(f, {'9', Esc});
    EXPECT_FALSE(f.editing);
    EXPECT_EQ(f.anzeigetext(), "   1.00");
    EXPECT_TRUE(umgebung.plc.geschrieben.empty());
}

TEST_F(EinAusgabe, FieldsThatTakeNoKeys)
{
    Satz ausgabe;
    ausgabe.ausgabe = true;
    EXPECT_FALSE(tippen(feld(ausgabe), {'1', Enter}));
    // The field is fetched again from objekt, where feld() has stored it, because the call above
    // did not keep the reference.
    EXPECT_FALSE(dynamic_cast<teinausobj &>(*objekt).editing);

    Satz ebene;
    // A smaller number is the higher level: the field needs 3, so somebody logged on at 5 is
    // refused. In the touch test a log-on at 2 is enough for the same field.
    ebene.ebeneAn = true, ebene.ebene = 3;
    umgebung.benutzer = true;
    umgebung.ebene = 5;  // a lower level than the field needs
    EXPECT_FALSE(tippen(feld(ebene), {'1', Enter}));

    Satz nurScanner;
    nurScanner.barcode = true, nurScanner.nurBarcode = true;
    teinausobj &f = feld(nurScanner);
    uint16_t taste = '1';
    EXPECT_FALSE(f.edit(taste));
    EXPECT_EQ(taste, 0) << "the key is swallowed";
    EXPECT_FALSE(f.editing);
    // Nothing has cleared this list since the start, so it covers the output-only field, the
    // protected one and the scanner-only one together.
    EXPECT_TRUE(umgebung.plc.geschrieben.empty());
}

TEST_F(EinAusgabe, ScannerData)
{
    Satz s;
    s.format = "#####", s.barcode = true, s.nurBarcode = true, s.bereich = true, s.oben = "50000", s.unten = "0";
    teinausobj &f = feld(s);
    // The second argument tells whether the scan is complete. Without it the data only stands in
    // the field as an open entry; with it the field checks and writes at once, replacing the
    // partial "123" by "12345". The field is scanner-only, so this path must work where edit()
    // swallows keys.
    f.BarcodeEingabe("123", false);
    EXPECT_TRUE(f.editing);
    EXPECT_EQ(f.anzeigetext(), "123");
    EXPECT_TRUE(umgebung.plc.geschrieben.empty());
    f.BarcodeEingabe("12345", true);
    EXPECT_FALSE(f.editing);
    EXPECT_EQ(geschrieben(), QStringList{"0:12345"});
    EXPECT_TRUE(umgebung.journal.isEmpty()) << "scans are not journalled";

    // Checked like a keyed entry: the range, output only, the level.
    f.BarcodeEingabe("99999", true);
    EXPECT_EQ(umgebung.fehler.size(), 1);
    s.ausgabe = true;
    feld(s).BarcodeEingabe("7", true);
    // A project with users but nobody logged on does not release level 3, so the scan is dropped.
    // It is the level alone that blocks here, since output only has been switched off again.
    s.ausgabe = false, s.ebeneAn = true, s.ebene = 3;
    umgebung.benutzer = true;
    feld(s).BarcodeEingabe("7", true);
    // The one write left is the "12345" from above: neither the value over 50000 nor the two
    // blocked fields added another.
    EXPECT_EQ(umgebung.plc.geschrieben.size(), 1u);
}

TEST_F(EinAusgabe, ATouchOpensTheKeyboardAndTakesTheFocus)
{
    Settings.OnScreenKeyboard = true;
    Satz s;
    s.bereich = true, s.oben = "100", s.unten = "0";
    teinausobj &f = feld(s);
    f.setwertvariable(3);
    f.anzeigetext();
    umgebung.tastaturAntwort = QStringLiteral("42.5");
    EXPECT_FALSE(f.HMouseDown(Qt::LeftButton, {}, 5, 5)) << "outside";
    EXPECT_EQ(umgebung.tastaturen, 0);
    // The frame begins 3 pixels before the text at (20, 30), so (17, 27) is its first pixel and
    // belongs to the field; (5, 5) above lies outside it.
    EXPECT_TRUE(f.HMouseDown(Qt::LeftButton, {}, 17, 27));
    EXPECT_EQ(umgebung.wunsch.caption, "Range 0.00...100.00");
    EXPECT_TRUE(umgebung.wunsch.numerisch);
    EXPECT_EQ(umgebung.wunsch.Nachkomma, 2);
    // The keyboard opens with the text as shown, blanks included, and with the field's decimals,
    // so the operator starts from the current value.
    EXPECT_EQ(umgebung.wunsch.text, "   3.00");
    EXPECT_EQ(geschrieben(), QStringList{"0:  42.50"});
    EXPECT_EQ(umgebung.journal, QStringList{"[42.5] -> DB5 DW10"});
    EXPECT_EQ(FokusObjekt, &f);
    EXPECT_TRUE(f.focus);
    EXPECT_FALSE(f.DropVisible);

    // Cancel writes nothing; a text field gets the full keyboard.
    umgebung.tastaturAntwort.reset();
    // From here on f is gone, because feld() has replaced it. The write count of 1 checked below
    // still comes from its 42.50.
    Satz t;
    t.format = "$$$";
    teinausobj &text = feld(t);
    EXPECT_TRUE(text.HMouseDown(Qt::LeftButton, {}, 20, 30));
    EXPECT_EQ(umgebung.wunsch.caption, "Keyboard");
    EXPECT_FALSE(umgebung.wunsch.numerisch);
    EXPECT_EQ(umgebung.plc.geschrieben.size(), 1u);

    // An output-only field opens nothing.
    Satz a;
    a.ausgabe = true;
    EXPECT_FALSE(feld(a).HMouseDown(Qt::LeftButton, {}, 20, 30));
    // The numeric and the text keyboard make two; the output-only touch must not raise the count.
    EXPECT_EQ(umgebung.tastaturen, 2);
}

// A touch on a field whose level is not released asks the program for the
// release (log-on or refusal) and withdraws the focus, so that no field takes
// it by itself; a log-on that releases the level gives the field the focus.
TEST_F(EinAusgabe, ATouchAboveTheLevelAsksForTheReleaseAndWithdrawsTheFocus)
{
    struct Fall {
        const char *name;
        bool ausgabe;
        // The level the simulated log-on ends with, or none if it is refused.
        std::optional<int> anmeldung;
        std::vector<int> erbeten;
        bool fokus;
    };
    // Withdrawing the focus does not depend on a question being asked: the output-only field
    // requests no release, yet the free field still loses the focus and the lock is set. The
    // log-on at level 2 is enough for a field that needs 3.
    const Fall faelle[] = {
        {"refused", false, std::nullopt, {3}, false},
        {"released by the log-on", false, 2, {3}, true},
        {"output only: nothing asked", true, std::nullopt, {}, false},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        umgebung.benutzer = true;
        umgebung.ebene.reset();
        umgebung.erbeten.clear();
        umgebung.anmeldung = fall.anmeldung;
        // This first field is built by hand, because feld() keeps only one field and both have to
        // be alive here: one loses the focus while the other is touched.
        std::unique_ptr<TzObj> erstes = objekt_aus_satz(Satz{}.zeile(), QStringLiteral("1.PIC line 2"));
        auto &frei = dynamic_cast<teinausobj &>(*erstes);
        frei.HMouseDown(Qt::LeftButton, {}, 20, 30);
        // Without the focus in place beforehand the withdrawal checked below would prove nothing,
        // so the test stops here if it is missing.
        ASSERT_EQ(FokusObjekt, &frei);
        Satz s;
        s.y = 60, s.ausgabe = fall.ausgabe, s.ebeneAn = true, s.ebene = 3;
        teinausobj &geschuetzt = feld(s);
        EXPECT_EQ(geschuetzt.HMouseDown(Qt::LeftButton, {}, 20, 60), fall.fokus);
        EXPECT_EQ(umgebung.erbeten, fall.erbeten);
        EXPECT_EQ(FokusObjekt, fall.fokus ? &geschuetzt : nullptr);
        // The lock is not reset between rows. It is left set by the refused row, so the log-on row
        // also shows that it is lifted when a field gets the focus.
        EXPECT_EQ(FokusGesperrt, !fall.fokus);
        EXPECT_FALSE(frei.focus);
        // The first field is destroyed at the end of each pass and the global does not own it, so
        // the next row has to begin without a focused field.
        FokusObjekt = nullptr;
    }
}

TEST_F(EinAusgabe, WithoutTheOnScreenKeyboardATouchOnlyFocuses)
{
    // The touch still counts as handled and gives the focus, so that keys can follow, although no
    // keyboard was requested.
    teinausobj &f = feld();
    EXPECT_TRUE(f.HMouseDown(Qt::LeftButton, {}, 20, 30));
    EXPECT_EQ(umgebung.tastaturen, 0);
    EXPECT_EQ(FokusObjekt, &f);
}
