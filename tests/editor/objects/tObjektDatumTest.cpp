/*
 * Checks the date output object from four sides: its project record and the target line made from
 * it, the text built from a status byte and a date, the drawn picture with its box, and two older
 * formats. Record rows go through satzTabelle, while pictures are compared with erwartetesBild in
 * the same font. The drawing tests expect 7 March 2026 without passing a date, so they hold only
 * while that day counts as today.
 */
#include "AnkerTextUmgebung.h"
#include "tObjektDatum.h"

#include "qvxtypes.h"

#include <gtest/gtest.h>

namespace {

class tObjektDatumTest : public AnkerTextUmgebung {};

const QDate SiebterMaerz(2026, 3, 7);

// Pen and fill, anchor, 12 bytes of font name, cell height and width,
// status, separator, then a rule word of 0.
QByteArray altSatz()
{
    // The first literal begins with a zero byte, so its length has to be given. The whole record
    // is 5 + 4 + 12 + 4 + 2 = 27 bytes.
    return QByteArray("\x00\x01\x00\x0F\x01", 5) + le16(-3) + le16(40) + QByteArray("S008X016.FON")
        + QByteArray("\x10\x08\x3A/", 4) + le16(0);
}

} // namespace

TEST_F(tObjektDatumTest, RecordTable)
{
    // The target line drops the object name and the field before the position, and rounds halves
    // to the even number: 10.5 gives 10, 11.5 gives 12.
    satzTabelle({
        {"placed", R"(-ObjektDatum("Heute";0;0;0;255;16777215;1;10.5;20.5;"S008X016.FON";58;"."))",
         R"(-ObjektDatum("Heute";0;0;0;255;16777215;1;10.5;20.5;"S008X016.FON";58;"."))",
         R"(-(ODatum;0;0;0;255;16777215;10;20;"S008X016.FON";58;"."))"},
        // The codec doubles the slash.
        {"ruleAndNoFill", R"(-ObjektDatum("";2;4;7.5;0;536870911;0;11.5;3;"SYST_008.FON";2;"//"))",
         R"(-ObjektDatum("";2;4;7.5;0;536870911;0;11.5;3;"SYST_008.FON";2;"//"))",
         R"(-(ODatum;2;4;8;0;536870911;12;3;"SYST_008.FON";2;"//"))"},
        // The middle dot is 0xFA in code page 437.
        {"separatorInCodePage437", R"(-ObjektDatum("";0;0;0;0;0;1;0;0;"S008X016.FON";2;"·"))",
         R"(-ObjektDatum("";0;0;0;0;0;1;0;0;"S008X016.FON";2;"·"))",
         QStringLiteral("-(ODatum;0;0;0;0;0;0;0;\"S008X016.FON\";2;\"") + QChar(0xFA) + "\")"},
        {"missingTrailingFields", R"(-ObjektDatum("d";0;0;0;5))",
         R"(-ObjektDatum("d";0;0;0;5;0;0;0;0;"SYST_008.FON";0;""))",
         R"(-(ODatum;0;0;0;5;0;0;0;"SYST_008.FON";0;""))"},
    });
}

TEST_F(tObjektDatumTest, DateTextByStatus)
{
    struct Fall {
        const char *name;
        uint8_t status;
        QDate datum;
        QString text;
    };
    // Bits 1, 2 and 4 choose the order, 0x08 and 0x10 put a zero before day and month, 0x20 writes
    // the century. So 0x3A = 2 + 8 + 16 + 32 gives 07.03.2026, and 0x38 has no order bit and gives
    // no text.
    const Fall faelle[] = {
        {"dayMonthYear", 2, SiebterMaerz, " 7. 3.26"},
        {"zerosAndCentury", 0x3A, SiebterMaerz, "07.03.2026"},
        {"yearMonthDayMonthWithZero", 0x14, SiebterMaerz, "26.03. 7"},
        {"monthDayYear", 1, SiebterMaerz, " 3. 7.26"},
        {"highestOrderBitWins", 7, SiebterMaerz, "26. 3. 7"},
        {"noOrder", 0x38, SiebterMaerz, ""},
        {"twoDigitYearKeepsItsZero", 0x1A, QDate(2005, 11, 12), "12.11.05"},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(tObjektDatum::datumstext(fall.status, ".", fall.datum), fall.text) << fall.name;
}

TEST_F(tObjektDatumTest, BoxHoldsEightOrTenCellsAndDrawsTodaysText)
{
    tObjektDatum d;
    d.font = QStringLiteral("S008X016.FON");
    d.StiftFarbe = 0xFF0000;
    d.FuellMuster = 0;
    d.platzieren(4.5, 6.7);
    EXPECT_EQ(d.width, 64);
    EXPECT_EQ(d.height, 16);
    // No order bit: an empty text in an 8-character box.
    EXPECT_EQ(gezeichnet(d, 100, 30, 0xFFFFFF), Blatt(100, 30).bild);
    d.status = tObjektDatum::TMJ | tObjektDatum::JHA;
    d.NeuBerechnen();
    EXPECT_EQ(d.width, 80);
    // platzieren got 4.5 and 6.7, and the drawing starts at pixel 4, 6: fractions are cut here,
    // not rounded.
    EXPECT_EQ(gezeichnet(d, 100, 30, 0xFFFFFF), erwartetesBild(100, 30, 0xFFFFFF, 4, 6, 0xFF0000, d.font, " 7. 3.2026"));
    EXPECT_EQ(d.getsize(), 97);
    EXPECT_EQ(d.name(), "Datumausgabe");
    EXPECT_EQ(d.getkennung(), 13);
    EXPECT_EQ(d.getsymbolindex(), 13);
}

TEST_F(tObjektDatumTest, SeparatorAbove127IsDrawnWithItsCodePage437Glyph)
{
    tObjektDatum d;
    d.font = QStringLiteral("S008X016.FON");
    d.status = tObjektDatum::TMJ;
    d.Tz = QStringLiteral("·");
    d.FuellMuster = 0;
    d.platzieren(0, 0);
    // The expected ú is U+00FA, the same number as the middle dot's byte in code page 437.
    EXPECT_EQ(gezeichnet(d, 70, 20, 0xFFFFFF),
              erwartetesBild(70, 20, 0xFFFFFF, 0, 0, d.StiftFarbe, d.font, QStringLiteral(" 7ú 3ú26")));
}

TEST_F(tObjektDatumTest, OlderFormatsRead)
{
    tObjektDatum alt;
    ASSERT_TRUE(alt.oldladen(byteLeser(altSatz())));
    EXPECT_EQ(alt.punkt, (tpunkt{-3, 40}));
    EXPECT_EQ(alt.font, "S008X016.FON");
    EXPECT_EQ(alt.status, 0x3A);
    EXPECT_EQ(alt.Tz, "/");
    EXPECT_EQ(alt.SW_Art, 0);
    EXPECT_EQ(alt.width, 80);

    tObjektDatum sektion;
    QString st = R"(0;0;0;0;1;0;15;0;"D";1;2;"";4;"-")";
    ASSERT_TRUE(sektion.newladen(st));
    EXPECT_EQ(sektion.Objektname, "D");
    EXPECT_EQ(sektion.font, "SYST_008.FON");
    EXPECT_EQ(sektion.status, 4);
    EXPECT_EQ(sektion.Tz, "-");
    EXPECT_EQ(sektion.height, 8);

    const QByteArray ganz = altSatz();
    // Each shorter prefix has to fail. Fields are stored as they are read: from 25 bytes on only
    // the rule word is incomplete, and Tz already holds the slash instead of its default dot.
    for (qsizetype laenge = 0; laenge < ganz.size(); ++laenge) {
        tObjektDatum kurz;
        EXPECT_FALSE(kurz.oldladen(byteLeser(ganz.left(laenge)))) << laenge;
        EXPECT_EQ(kurz.Tz, laenge < ganz.size() - 2 ? "." : "/") << laenge;
    }
}
