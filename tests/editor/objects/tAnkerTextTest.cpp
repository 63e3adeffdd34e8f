// What the static text, the date and the time field share as anchored texts:
// geometry under mirroring, turning, dragging and group scaling, copies, the
// picture reader and the code pages of the picture file.
#include "AnkerTextUmgebung.h"
#include "Grundformen.h"
#include "tBild.h"
#include "tObjektDatum.h"
#include "tObjektGrafikGruppe.h"
#include "tObjektRechteck.h"
#include "tObjektText.h"
#include "tObjektZeit.h"

#include "qvxtypes.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Adds nothing to the shared environment; it gives these tests a suite name of their own.
class tAnkerTextTest : public AnkerTextUmgebung {};

// "AB" in the 8 x 16 font: a box of 16 x 16.
std::unique_ptr<tObjektText> ab(double x, double y)
{
    // The object stays unnamed. Fill pattern 0 leaves the ground visible around the glyphs, so the
    // expected images consist of the ground colour and the pen colour 0x0000FF.
    auto t = std::make_unique<tObjektText>();
    t->font = QStringLiteral("S008X016.FON");
    t->TextString = QStringLiteral("AB");
    t->StiftFarbe = 0x0000FF;
    t->FuellMuster = 0;
    t->platzieren(x, y);
    return t;
}

} // namespace

TEST_F(tAnkerTextTest, MirroringAndTurningMoveTheBoxButNeverTheGlyphs)
{
    struct Fall {
        const char *name;
        void (*aendern)(tAnkerText &);
        tpunkt punkt;
    };
    // Every case starts from the box (20, 20) to (36, 36). The centre is moved, and the new corner
    // is that centre less 8 each way, so (72, 28) gives (64, 20). Mirrored at y = 40 the centre
    // becomes (28, 52) and the corner (20, 44). Half a turn about (40, 40) takes it to (52, 52)
    // and the corner to (44, 44).
    const Fall faelle[] = {
        // The centre (28, 28) mirrored at x = 50 is (72, 28).
        {"mirrorX", [](tAnkerText &t) { t.mirror(true, false, {50, 0}); }, {64, 20}},
        {"mirrorY", [](tAnkerText &t) { t.mirror(false, true, {0, 40}); }, {20, 44}},
        // The centre turned by 90 degrees about (20, 20) is (12, 28).
        {"turn90", [](tAnkerText &t) { t.objdreh({20, 20}, 90); }, {4, 20}},
        {"turn180", [](tAnkerText &t) { t.objdreh({40, 40}, 180); }, {44, 44}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto t = ab(20, 20);
        fall.aendern(*t);
        EXPECT_NEAR(t->punkt.x, fall.punkt.x, 1e-9);
        EXPECT_NEAR(t->punkt.y, fall.punkt.y, 1e-9);
        EXPECT_EQ(t->width, 16);
        EXPECT_EQ(t->height, 16);
        // Turning works with sines and cosines, so a coordinate may come out a hair below its
        // whole number, and plain truncation would then lose a full pixel. The small addition
        // prevents that, and placing the text on the whole pixel makes the image comparison exact.
        const int x = int(std::trunc(t->punkt.x + 1e-9)), y = int(std::trunc(t->punkt.y + 1e-9));
        t->platzieren(x, y);
        // The expected image is drawn upright at the new corner. A text whose glyphs were mirrored
        // or turned along with its box would differ.
        EXPECT_EQ(gezeichnet(*t, 100, 80, 0xFFFFFF), erwartetesBild(100, 80, 0xFFFFFF, x, y, 0x0000FF, t->font, "AB"));
    }
}

TEST_F(tAnkerTextTest, OnlyTheBodyDragMovesIt)
{
    tBild bild;
    // The drag finds the picture for its undo step through this global pointer. It must be reset
    // at the end, because the picture is local to the test.
    AktBild = &bild;
    bild.bildobjekte.push_back(ab(20, 20));
    tAnkerText &t = static_cast<tAnkerText &>(*bild.bildobjekte[0]);
    t.setmarkiert(true);
    // Even when selected the text offers no handles, since its size comes from font and text.
    EXPECT_TRUE(t.Boebel().empty());
    // The drag runs from (25, 25) to (35, 30), a shift of (10, 5), which takes (20, 20) to (30,
    // 25). The point in between must neither add to the shift nor create a second undo step.
    ziehen(t, {{25, 25}, {30, 27}, {35, 30}});
    EXPECT_EQ(t.punkt, (tpunkt{30, 25}));
    EXPECT_EQ(t.left, 30);
    EXPECT_EQ(bild.GetUndoCount(), 1);
    // Moving a single corner has no effect on an anchored text, whichever index is given.
    t.setpoint(0, 100, 100);
    t.setpoint(3, 100, 100);
    EXPECT_EQ(t.punkt, (tpunkt{30, 25}));
    t.moveobjekt(-5, 5);
    EXPECT_EQ(t.punkt, (tpunkt{25, 30}));
    AktBild = nullptr;
}

TEST_F(tAnkerTextTest, AGroupScaledToHalfKeepsTheTextSizeCentredInItsShare)
{
    tObjektGrafikGruppe g;
    auto r = std::make_unique<tObjektRechteck>();
    r->platzieren(0, 0, 200, 100);
    g.appendobj(std::move(r));
    g.appendobj(ab(100, 50));
    // The group needs its own box, here 200 x 100, before it can work out the factor of one half.
    g.NeuBerechnen();
    // The text's corner (100, 50) goes to (50, 25) and its 16 x 16 box shrinks to a share of 8 x
    // 8. The centre of that share is (54, 29), and 8 less each way gives (46, 21).
    g.scale({0, 0, 100, 50});
    auto &t = static_cast<tObjektText &>(*g.Items[1]);
    // Its share is (50, 25) - (58, 33); the 16 x 16 box is centred on it.
    EXPECT_EQ(t.punkt, (tpunkt{46, 21}));
    EXPECT_EQ(t.width, 16);
    EXPECT_EQ(t.height, 16);
    EXPECT_EQ(gezeichnet(t, 100, 60, 0xFFFFFF), erwartetesBild(100, 60, 0xFFFFFF, 46, 21, 0x0000FF, t.font, "AB"));
}

TEST_F(tAnkerTextTest, CopiesKeepEverythingButTheName)
{
    const QStringList saetze = {
        R"(-ObjektText("T";1;2;3;255;3;2;65280;1;10.5;20;"S008X016.FON";"Hallo"))",
        R"(-ObjektDatum("D";1;2;3.5;255;65280;0;10;20;"S008X016.FON";26;"-"))",
        R"(-ObjektZeit("Z";1;2;3.5;255;65280;0;10;20;"S008X016.FON";2;"v";"n";"h"))",
    };
    for (const QString &zeile : saetze) {
        SCOPED_TRACE(zeile.toStdString());
        std::unique_ptr<tGrafikobjekt> o = objekt_fuer_zeile(zeile);
        // These kinds fit on one line, so the callback that would supply further lines stays
        // empty.
        ASSERT_TRUE(o->V7LoadFromProjekt(zeile, {}));
        std::unique_ptr<tGrafikobjekt> kopie = o->objcopy();
        // Turns ("T" into (""; the pattern wants a single capital letter right after the bracket,
        // so the font name and the other texts are left alone.
        const QString ohneName = QString(zeile).replace(QRegularExpression(R"(\("[A-Z]")"), "(\"\"");
        EXPECT_EQ(zeilen([&](const SaveProcedure &s) { kopie->V7SaveToProjekt(s); }), QStringList{ohneName});
        EXPECT_EQ(kopie->width, o->width);
        // An undo copy stands in for the object itself and so keeps the name, unlike a copy made
        // for the user.
        std::unique_ptr<tGrafikobjekt> undo = o->UndoKopie();
        EXPECT_EQ(zeilen([&](const SaveProcedure &s) { undo->V7SaveToProjekt(s); }), QStringList{zeile});
    }
}

TEST_F(tAnkerTextTest, APictureReadsEachKindAndReportsADamagedLineByNumber)
{
    const QStringList bildzeilen = {
        R"(-ObjektText("";0;0;0;0;1;0;0;1;1;2;"S008X016.FON";"A"))",
        R"(-ObjektDatum("";0;0;0;0;0;1;x;2;"S008X016.FON";2;"."))",
        R"(-ObjektZeit("";0;0;0;0;0;1;1;2;"S008X016.FON";3;"AM";"PM";":"))",
        R"(-ObjektText("";0;0;zwei;0;1;0;0;1;1;2;"S008X016.FON";"B"))",
        "-PictureEnd",
    };
    tBild bild;
    bild.Startzeile = 10;
    EXPECT_FALSE(bild.V7LoadFromProjekt(R"(-Picture(1;1;"Bild";0;False;0))", lader(bildzeilen)));
    ASSERT_EQ(bild.Ladefehler.size(), 2u);
    EXPECT_EQ(bild.Ladefehler[0].zeile, 12);
    // The kind is known and only a value is unreadable, "x" where a coordinate belongs. That is
    // told apart from a kind the reader does not know.
    EXPECT_FALSE(bild.Ladefehler[0].unbekannt);
    EXPECT_EQ(bild.Ladefehler[1].zeile, 14);
    ASSERT_EQ(bild.bildobjekte.size(), 2u);
    EXPECT_EQ(bild.bildobjekte[0]->getkennung(), 5);
    EXPECT_EQ(bild.bildobjekte[1]->getkennung(), 14);
}

// The byte strings are built with explicit lengths, because QByteArray would otherwise end a
// literal at its first zero byte.
TEST_F(tAnkerTextTest, TheOldBinaryKindBytesCreateTheKinds)
{
    for (int kennung : {5, 13, 14}) {
        std::unique_ptr<tGrafikobjekt> o = objekt_fuer_altkennung(uint8_t(kennung));
        ASSERT_TRUE(o) << kennung;
        EXPECT_EQ(o->getkennung(), kennung);
        EXPECT_NE(dynamic_cast<tAnkerText *>(o.get()), nullptr);
    }
    // A group of the old format holding a static text.
    const QByteArray text = QByteArray("\x05\x00\x01\x00\x0F\x01", 6) + le16(3) + le16(4) + QByteArray("\x02Hi", 3)
        + QByteArray("S008X016.FON") + QByteArray("\x10\x08", 2) + le16(0);
    tObjektGrafikGruppe g;
    // The group must create its member from the kind byte alone, and the text and the position (3,
    // 4) must come through.
    ASSERT_TRUE(g.oldladen(byteLeser(text + QByteArray(1, char(255)))));
    ASSERT_EQ(g.Items.size(), 1u);
    auto *t = dynamic_cast<tObjektText *>(g.Items[0].get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->TextString, "Hi");
    EXPECT_EQ(t->punkt, (tpunkt{3, 4}));
}

TEST_F(tAnkerTextTest, ThePictureFileHoldsTheCodePageBytesAndNeedsTheFonts)
{
    // The three kinds do not share a code page. The static text writes "ä" as E4, as Windows does,
    // while time and date write "ü" as 81 and "·" as FA, as the DOS pages do.
    TempDir ziel;
    tBild bild;
    bild.bildnummer = 4;
    auto text = ab(1, 2);
    text->TextString = QStringLiteral("ä");
    bild.bildobjekte.push_back(std::move(text));
    auto zeit = std::make_unique<tObjektZeit>();
    zeit->stAM = QStringLiteral("ü");
    bild.bildobjekte.push_back(std::move(zeit));
    auto datum = std::make_unique<tObjektDatum>();
    datum->Tz = QStringLiteral("·");
    datum->font = QStringLiteral("S008X016.FON");
    bild.bildobjekte.push_back(std::move(datum));
    // The list of files to transfer is shared between tests. It is emptied before writing, so that
    // only this picture's fonts appear, and again at the end for the tests that follow.
    downloaddateien_leeren();
    ASSERT_TRUE(bild.ZielSchreiben({}, ziel.path()));
    EXPECT_EQ(ziel.read("4.pic"), QByteArray("-(Picture;4;0;False;0)\r\n"
                                             "-(OText;0;0;0;255;1;1;0;0;1;2;\"\xE4\";\"S008X016.FON\")\r\n"
                                             "-(OZeit;0;0;0;15;0;0;0;\"SYST_008.FON\";0;\"\x81\";\"PM\";\":\")\r\n"
                                             "-(ODatum;0;0;0;15;0;0;0;\"S008X016.FON\";0;\"\xFA\")\r\n"
                                             "-(PictureEnd)\r\n"));
    // Fonts are listed in the order of their first use and only once. The text brings
    // S008X016.FON, the time its preset SYST_008.FON, and the date repeats the first, so the third
    // place stays empty.
    EXPECT_EQ(Downloaddateien[0], "S008X016.FON");
    EXPECT_EQ(Downloaddateien[1], "SYST_008.FON");
    EXPECT_TRUE(Downloaddateien[2].isEmpty());
    downloaddateien_leeren();
}
