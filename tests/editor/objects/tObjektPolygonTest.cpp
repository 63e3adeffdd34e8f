/*
 * Fills a closed point list from record lines, single clicks or old binary bytes, then reads the
 * outcome from public fields, saved lines and handles. Ten handles come before the point handles,
 * so point i has handle 10 + i and a polygon of 4 points has 14. The mouse test points the global
 * AktBild at a local picture, which receives the undo steps, and resets it before that picture is
 * destroyed.
 */
#include "Grundformen.h"
#include "ObjektTestHilfen.h"
#include "tBild.h"
#include "tObjektPolygon.h"

#include "qvxtypes.h"
#include "Real48.h"

#include <gtest/gtest.h>

namespace {

// Stops at the first click for which platzieren returns true, so clicks listed after the closing
// one are not delivered.
std::unique_ptr<tObjektPolygon> polygon(std::initializer_list<tpunkt> klicks)
{
    auto p = std::make_unique<tObjektPolygon>();
    for (const tpunkt &k : klicks)
        if (p->platzieren(k.x, k.y))
            break;
    return p;
}

} // namespace

TEST(tObjektPolygon, RecordTable)
{
    // A row holds its name, the line read, the project line expected back and the target line. The
    // target rounds halves to even (30.5 to 30, 40.5 to 40), and a pair missing from the count is
    // filled with 0;0.
    satzTabelle({
        {"triangle", R"(-ObjektPolygon("Dach";0;0;0;0;1;0;255;1;4;10;10;50;10;30.5;40.5;10;10))",
         R"(-ObjektPolygon("Dach";0;0;0;0;1;0;255;1;4;10;10;50;10;30.5;40.5;10;10))",
         "-(OPoly;0;0;0;0;1;0;255;1;4;10;10;50;10;30;40;10;10)"},
        {"noPoints", R"(-ObjektPolygon("";2;1;0;0;1;0;255;1;0))", R"(-ObjektPolygon("";2;1;0;0;1;0;255;1;0))",
         "-(OPoly;2;1;0;0;1;0;255;1;0)"},
        {"countWithMissingPairs", R"(-ObjektPolygon("";0;0;0;0;1;0;255;1;2;5;6))",
         R"(-ObjektPolygon("";0;0;0;0;1;0;255;1;2;5;6;0;0))", "-(OPoly;0;0;0;0;1;0;255;1;2;5;6;0;0)"},
    });
    auto dreieck = polygon({{10, 10}, {50, 10}, {30, 40}, {10, 10}});
    const QString ziel = zeilen([&](const SaveProcedure &s) { dreieck->V7SaveToTarget(s); }).value(0);
    // mid(8) drops "-(OPoly;" and chopped the ")". That leaves 8 leading fields, the count and 4
    // pairs: 8 + 1 + 8 = 17.
    EXPECT_EQ(ziel.mid(8).chopped(1).split(u';').size(), 17);
}

TEST(tObjektPolygon, ACountAboveTheArrayIsReadSafelyAndReported)
{
    QString satz = R"(-ObjektPolygon("Zaun";0;0;0;0;1;0;255;1;60)";
    for (int i = 0; i < 60; ++i)
        satz += ";" + QString::number(i) + ";" + QString::number(2 * i);
    satz += ")";
    tObjektPolygon p;
    // Loading returns false for the excessive count, yet the points that fit are kept: indexes 0
    // to 50, hence 10 + 51 handles and a width of 50.
    EXPECT_FALSE(p.V7LoadFromProjekt(satz, {}));
    EXPECT_EQ(p.anzpunkte, tObjektPolygon::MaxPunkte);
    EXPECT_EQ(p.punkt[50], (tpunkt{50, 100}));
    EXPECT_EQ(p.Boebel().size(), 61u);
    EXPECT_EQ(p.width, 50);

    tObjektPolygon negativ;
    EXPECT_FALSE(negativ.V7LoadFromProjekt(R"(-ObjektPolygon("";0;0;0;0;1;0;255;1;-3;1;2))", {}));
    EXPECT_EQ(negativ.anzpunkte, 0);

    tObjektPolygon sektion;
    QString st = R"(0;0;0;1;1;0;2;1;"S";70)";
    EXPECT_FALSE(sektion.newladen(st));
    EXPECT_EQ(sektion.anzpunkte, tObjektPolygon::MaxPunkte);
}

TEST(tObjektPolygon, PlacingClickByClick)
{
    // The fourth click repeats the third point. That ends the polygon, and the slot takes the
    // first point instead of a second (30, 40).
    auto p = polygon({{10, 10}, {50, 10}, {30, 40}, {30, 40}});
    EXPECT_EQ(p->anzpunkte, 4);
    EXPECT_EQ(p->punkt[3], p->punkt[0]);
    EXPECT_EQ(p->Boebel().size(), 14u);
    EXPECT_EQ(p->left, 10);
    EXPECT_EQ(p->top, 10);
    EXPECT_EQ(p->width, 40);
    EXPECT_EQ(p->height, 30);
    EXPECT_EQ(p->Boebel()[12]->mitte(), (tpunkt{30, 40}));

    auto zwei = polygon({{10, 10}, {50, 10}, {10, 10}});
    EXPECT_EQ(zwei->anzpunkte, 3);

    auto voll = std::make_unique<tObjektPolygon>();
    // Fifty clicks leave one slot for closing. The 51st therefore returns true and stores the
    // start point, not (300, 300).
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(voll->platzieren(i * 2, i % 2 ? 0 : 10));
    EXPECT_TRUE(voll->platzieren(300, 300));
    EXPECT_EQ(voll->anzpunkte, 51);
    EXPECT_EQ(voll->punkt[50], voll->punkt[0]);
    EXPECT_EQ(voll->getsize(), 256);
}

TEST(tObjektPolygon, WithoutPointsItIsNeitherDrawnNorHitNorChanged)
{
    tObjektPolygon p;
    ASSERT_TRUE(p.V7LoadFromProjekt(R"(-ObjektPolygon("";0;0;0;0;1;0;255;1;0))", {}));
    p.left = 5;
    p.changed = false;
    p.NeuBerechnen();
    p.scale({0, 0, 10, 10});
    p.objdreh({0, 0}, 90);
    EXPECT_EQ(p.left, 5);
    EXPECT_FALSE(p.changed);
    EXPECT_FALSE(p.getroffen(5, 5));
    Blatt b(20, 20, 0xFFFFFF);
    p.draw(*b.canvas);
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(b.zeile(y, 0xFFFFFF), QString(20, u'#'));
}

TEST(tObjektPolygon, DraggingTheFirstPointKeepsThePolygonClosed)
{
    tBild bild;
    AktBild = &bild;
    bild.bildobjekte.push_back(polygon({{10, 10}, {50, 10}, {30, 40}, {10, 10}}));
    auto &p = static_cast<tObjektPolygon &>(*bild.bildobjekte[0]);
    p.setmarkiert(true);
    p.setBoebelMode(qle_bmPoints);
    // Points 0 and 3 both lie at (10, 10), so one press must seize both handles; otherwise the
    // drag would open the polygon.
    p.HMouseDown(Qt::LeftButton, Qt::NoModifier, 10, 10);
    EXPECT_EQ(p.Boebel()[10]->farbe, TBoebel::Rot);
    EXPECT_EQ(p.Boebel()[13]->farbe, TBoebel::Rot);
    for (int i = 1; i <= 5; ++i)
        p.HMouseMove(Qt::NoModifier, 10 - i, 10 - i);
    p.HMouseUp(Qt::LeftButton, Qt::NoModifier, 5, 5);
    EXPECT_EQ(p.punkt[0], (tpunkt{5, 5}));
    EXPECT_EQ(p.punkt[3], (tpunkt{5, 5}));
    EXPECT_EQ(p.left, 5);
    EXPECT_EQ(bild.GetUndoCount(), 1);

    ziehen(p, {{30, 40}, {30, 60}});
    EXPECT_EQ(p.punkt[2], (tpunkt{30, 60}));
    EXPECT_EQ(p.height, 55);
    EXPECT_EQ(bild.GetUndoCount(), 2);
    // An index far beyond the points must leave them unchanged.
    p.setpoint(1000, 1, 1);
    EXPECT_EQ(p.punkt[2], (tpunkt{30, 60}));
    AktBild = nullptr;
}

TEST(tObjektPolygon, CopyHasItsOwnPointHandles)
{
    auto p = polygon({{10, 10}, {50, 10}, {30, 40}, {10, 10}});
    p->Objektname = "Dach";
    std::unique_ptr<tGrafikobjekt> kopie = p->objcopy();
    auto &k = static_cast<tObjektPolygon &>(*kopie);
    EXPECT_EQ(k.anzpunkte, 4);
    EXPECT_EQ(k.Boebel().size(), 14u);
    EXPECT_TRUE(k.Objektname.isEmpty());
    EXPECT_EQ(p->UndoKopie()->Objektname, "Dach");
}

TEST(tObjektPolygon, OldBinaryPolygonKeepsFiftyPointsAndStaysAligned)
{
    // Layout: five bytes of pen and fill, a 16-bit count with the low byte first, the pairs, then
    // the rule with a six-byte real and a variable number.
    QByteArray bytes("\x01\x01\x00\x02\x01", 5);
    bytes.append(char(60)).append('\0');
    for (int i = 0; i < 60; ++i)
        bytes.append(char(i)).append('\0').append(char(i)).append('\0');
    bytes.append("\x03\x00", 2);
    const auto wert = qvx::Real48::fromDouble(2);
    bytes.append(reinterpret_cast<const char *>(wert.data()), 6);
    bytes.append("\x05\x00", 2);
    tObjektPolygon p;
    ASSERT_TRUE(p.oldladen(byteLeser(bytes)));
    // Ten of the 60 pairs are dropped but still have to be read, or the rule fields checked below
    // would come from point data.
    EXPECT_EQ(p.anzpunkte, 50);
    EXPECT_EQ(p.punkt[49], (tpunkt{49, 49}));
    EXPECT_EQ(p.SW_Art, 3);
    EXPECT_EQ(p.SW_Grenzwert, 2);
    EXPECT_EQ(p.SW_VarIdx, 5);
    EXPECT_EQ(p.Boebel().size(), 60u);
    EXPECT_FALSE(tObjektPolygon().oldladen(byteLeser(bytes.left(100))));
}
