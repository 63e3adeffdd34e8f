/*
 * Follows a text object from its record to its pixels. Records in three formats fill anchor, font
 * name and text; the font cell and the character count then give the box, and drawing is compared
 * with an expected image of the same glyphs. Two roundings meet here: the target record rounds the
 * anchor half to even, whereas box and drawing cut the fraction off. Empty text and font are
 * replaced by defaults when a record is read.
 */
#include "AnkerTextUmgebung.h"
#include "tObjektText.h"

#include "qvxtypes.h"

#include <gtest/gtest.h>

namespace {

class tObjektTextTest : public AnkerTextUmgebung {};

// Reads a line into a new object. A failed load is recorded by EXPECT_TRUE but the object is
// returned all the same, so later checks still run.
std::unique_ptr<tObjektText> text(const QString &zeile)
{
    auto t = std::make_unique<tObjektText>();
    EXPECT_TRUE(t->V7LoadFromProjekt(zeile, {}));
    return t;
}

// The old binary record: pen and fill, anchor, text in code page 437,
// 12 bytes of font name, cell height and width, then the rule.
QByteArray altSatz()
{
    // The length byte 3 and the text are separate literals, since "\x03B" would be read as one hex
    // escape. 0x84 is ä in code page 437. Explicit sizes keep the zero bytes, and the six zeros
    // are the limit of the rule.
    return QByteArray("\x04\x01\x00\x0F\x01", 5) + le16(30) + le16(40) + QByteArray("\x03" "B\x84r", 4)
        + QByteArray("S008X016.FON") + QByteArray("\x10\x08", 2) + le16(1) + QByteArray(6, '\0') + le16(2);
}

} // namespace

TEST_F(tObjektTextTest, RecordTable)
{
    // The project line puts the font before the text, the target line the text before the font.
    // Anchors of 10.5 and 11.5 go to the target as 10 and 12. A limit of 2.5 is already rounded to
    // 2 when written back to the project. Empty or missing text and font come back as the notice
    // and SYST_008.FON.
    satzTabelle({
        {"halfRoundsDownToEven", R"(-ObjektText("Titel";0;0;0;255;1;0;16777215;1;10.5;20.5;"S008X016.FON";"ABC"))",
         R"(-ObjektText("Titel";0;0;0;255;1;0;16777215;1;10.5;20.5;"S008X016.FON";"ABC"))",
         R"(-(OText;0;0;0;255;1;0;16777215;1;10;20;"ABC";"S008X016.FON"))"},
        {"halfRoundsUpToEven", R"(-ObjektText("";0;0;0;255;1;0;16777215;0;11.5;20.5;"S008X016.FON";"ABC"))",
         R"(-ObjektText("";0;0;0;255;1;0;16777215;0;11.5;20.5;"S008X016.FON";"ABC"))",
         R"(-(OText;0;0;0;255;1;0;16777215;0;12;20;"ABC";"S008X016.FON"))"},
        {"limitReadsBackRounded", R"(-ObjektText("";1;3;2.5;0;1;0;0;1;0;0;"SYST_008.FON";"x"))",
         R"(-ObjektText("";1;3;2;0;1;0;0;1;0;0;"SYST_008.FON";"x"))",
         R"(-(OText;1;3;2;0;1;0;0;1;0;0;"x";"SYST_008.FON"))"},
        {"emptyTextAndFont", R"(-ObjektText("";0;0;0;0;1;0;0;1;5;6;"";""))",
         R"(-ObjektText("";0;0;0;0;1;0;0;1;5;6;"SYST_008.FON";"--- Kein Text vorhanden ---"))",
         R"(-(OText;0;0;0;0;1;0;0;1;5;6;"--- Kein Text vorhanden ---";"SYST_008.FON"))"},
        {"missingTrailingFields", R"(-ObjektText("k";0;0;0;255))",
         R"(-ObjektText("k";0;0;0;255;0;0;0;0;0;0;"SYST_008.FON";"--- Kein Text vorhanden ---"))",
         R"(-(OText;0;0;0;255;0;0;0;0;0;0;"--- Kein Text vorhanden ---";"SYST_008.FON"))"},
        {"targetTextUnconverted", R"(-ObjektText("";0;0;0;0;1;0;0;1;0;0;"S008X016.FON";"Bär ""1"""))",
         R"(-ObjektText("";0;0;0;0;1;0;0;1;0;0;"S008X016.FON";"Bär ""1"""))",
         R"(-(OText;0;0;0;0;1;0;0;1;0;0;"Bär ""1""";"S008X016.FON"))"},
    });
}

TEST_F(tObjektTextTest, BoxFollowsTheFontCellAndTheCharacters)
{
    auto t = text(R"(-ObjektText("";0;0;0;0;1;0;0;1;10.5;20.5;"SYST_008.FON";"ABC"))");
    EXPECT_EQ(t->fonthoehe, 8);
    EXPECT_EQ(t->fontbreite, 8);
    EXPECT_EQ(t->height, 8);
    t->font = QStringLiteral("S008X016.FON");
    t->TextString = QStringLiteral("ABCD");
    // Setting font and TextString does not count until this call: four characters of an 8 by 16
    // cell then give a box of 32 by 16 at the truncated anchor (10, 20).
    t->NeuBerechnen();
    EXPECT_EQ(t->left, 10);
    EXPECT_EQ(t->top, 20);
    EXPECT_EQ(t->width, 32);
    EXPECT_EQ(t->height, 16);
    // Right and bottom edges belong to the box: 10 + 32 = 42 and 20 + 16 = 36 are hit, 43 is not.
    EXPECT_TRUE(t->getroffen(42, 36));
    EXPECT_FALSE(t->getroffen(43, 36));
    EXPECT_TRUE(t->Boebel().empty());
    EXPECT_EQ(t->getzsatz(), "S008X016.FON");
    EXPECT_EQ(t->getsize(), 794);
    EXPECT_EQ(t->name(), "Text");
    EXPECT_EQ(t->getsymbolindex(), 6);
    EXPECT_EQ(t->getkennung(), 5);
}

TEST_F(tObjektTextTest, GlyphsLandAtTheTruncatedAnchorAndFillPatternZeroKeepsTheBackground)
{
    struct Fall {
        const char *name;
        tpunkt punkt;
        uint16_t muster;
        QPoint erwartet;
    };
    // The second row separates truncation from rounding: 11.5 and 20.9 must land at 11 and 20,
    // where rounding would give 12 and 21.
    const Fall faelle[] = {
        {"halfDown", {10.5, 20.5}, 0, {10, 20}},
        {"truncatedNotRounded", {11.5, 20.9}, 0, {11, 20}},
        {"withBackground", {10.5, 20.5}, 1, {10, 20}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        tObjektText t;
        t.font = QStringLiteral("S008X016.FON");
        t.TextString = QStringLiteral("ABC");
        t.StiftFarbe = 0x0000FF;
        t.FuellFarbe = 0xFF0000;
        t.FuellMuster = fall.muster;
        t.platzieren(fall.punkt.x, fall.punkt.y);
        // With fill pattern 0 the expected image is drawn without a fill colour, although
        // FuellFarbe is still set on the object.
        const uint32_t fuellung = fall.muster ? 0xFF0000 : qvx::ColorValue::None;
        EXPECT_EQ(gezeichnet(t, 80, 60, 0x00FF00),
                  erwartetesBild(80, 60, 0x00FF00, fall.erwartet.x(), fall.erwartet.y(), 0x0000FF, t.font, "ABC",
                                 fuellung));
    }
}

TEST_F(tObjektTextTest, UnknownFontKeepsItsCellAndDrawsTheBuiltInSet)
{
    // A real font just outside the fonts folder.
    QFile::copy(QStringLiteral(QVX_DATA_DIR "/fonts/S016X024.FON"), programm.file(QStringLiteral("x.fon")));
    // One unknown name and two that lead out of the fonts folder, with either kind of slash. If
    // the path were followed, the glyphs of x.fon would appear in the picture.
    for (const char *font : {"FREMD.FON", "..\\x.fon", "../x.fon"}) {
        SCOPED_TRACE(font);
        auto t = text(QStringLiteral(R"(-ObjektText("";0;0;0;0;1;0;0;0;4;6;"%1";"Ag"))").arg(QLatin1String(font)));
        // Without a usable font file the cell stays 8 by 16, so "Ag" is 2 * 8 = 16 wide.
        EXPECT_EQ(t->fonthoehe, 16);
        EXPECT_EQ(t->fontbreite, 8);
        EXPECT_EQ(t->width, 16);
        // The built-in set, not a file outside the fonts folder.
        EXPECT_EQ(gezeichnet(*t, 40, 30, 0xFFFFFF), erwartetesBild(40, 30, 0xFFFFFF, 4, 6, 0, QString(), "Ag"));
    }
}

TEST_F(tObjektTextTest, OlderFormatsRead)
{
    tObjektText alt;
    ASSERT_TRUE(alt.oldladen(byteLeser(altSatz())));
    EXPECT_EQ(alt.TextString, "Bär");
    EXPECT_EQ(alt.font, "S008X016.FON");
    EXPECT_EQ(alt.punkt, (tpunkt{30, 40}));
    EXPECT_EQ(alt.StiftFarbe, vga_farbe(4));
    EXPECT_EQ(alt.FuellFarbe, vga_farbe(15));
    EXPECT_EQ(alt.SW_Art, 1);
    EXPECT_EQ(alt.SW_VarIdx, 2);
    // Three characters after conversion from code page 437, times the cell width 8, give 24.
    EXPECT_EQ(alt.width, 24);
    EXPECT_EQ(alt.height, 16);

    tObjektText sektion;
    // Here the name is the ninth field, after the style fields, and the text comes before the
    // font. The pen colour is a palette number, so 4 is read as vga_farbe(4), while the anchor may
    // hold fractions.
    QString st = R"(1;2;3;4;1;0;15;1;"T";10.5;20;"Hallo";"S008X016.FON")";
    ASSERT_TRUE(sektion.newladen(st));
    EXPECT_EQ(sektion.Objektname, "T");
    EXPECT_EQ(sektion.SW_Grenzwert, 3);
    EXPECT_EQ(sektion.StiftFarbe, vga_farbe(4));
    EXPECT_EQ(sektion.punkt, (tpunkt{10.5, 20}));
    EXPECT_EQ(sektion.TextString, "Hallo");
    EXPECT_EQ(sektion.width, 40);

    tObjektText leer;
    // Empty text and font get the same defaults here as in the project format.
    QString ohne = R"(0;0;0;0;1;0;0;1;"";1;2;"";"")";
    ASSERT_TRUE(leer.newladen(ohne));
    EXPECT_EQ(leer.TextString, "--- Kein Text vorhanden ---");
    EXPECT_EQ(leer.font, "SYST_008.FON");
}

TEST_F(tObjektTextTest, AnOldRecordCutShortFailsWithoutStaleBytes)
{
    const QByteArray ganz = altSatz();
    // Tries all lengths from 0 to one byte short of the record, with a fresh object for each, so
    // nothing left from a longer attempt can hide a partial read.
    for (qsizetype laenge = 0; laenge < ganz.size(); ++laenge) {
        SCOPED_TRACE(laenge);
        tObjektText t;
        EXPECT_FALSE(t.oldladen(byteLeser(ganz.left(laenge))));
        // Text and font come only whole.
        EXPECT_TRUE(t.TextString.isEmpty() || t.TextString == "Bär");
        EXPECT_TRUE(t.font == "SYST_008.FON" || t.font == "S008X016.FON");
    }
}
