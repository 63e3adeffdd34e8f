#include "ObjektTestHilfen.h"
#include "tObjektBenutzer.h"

#include "FontSubstitution.h" // platform

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

constexpr uint32_t Keine = qvx::ColorValue::None;

// A panel as the tool makes it, placed from (x1, y1) to (x2, y2).
std::unique_ptr<tObjektBenutzer> werkzeugPanel(double x1, double y1, double x2, double y2)
{
    auto o = std::make_unique<tObjektBenutzer>();
    o->werkzeugWerte();
    o->platzieren(x1, y1, x2, y2);
    return o;
}

// A panel with colours that tell every part apart.
std::unique_ptr<tObjektBenutzer> buntesPanel(bool ebene)
{
    auto o = werkzeugPanel(10, 10, 250, 40);
    o->FillColor = 0x00FF00;
    o->BorderColor = 0x0000FF;
    o->NameFillColor = 0xFFFF00;
    o->NameBorderColor = 0xFF0000;
    o->NameFontColor = 0x000000;
    o->ZeigeEbene = ebene;
    o->EbeneFillColor = 0x00FFFF;
    o->EbeneBorderColor = 0xFF00FF;
    return o;
}

bool farbeIn(Blatt &b, QRect r, uint32_t farbe)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (b.pixel(x, y) == farbe)
                return true;
    return false;
}

} // namespace

TEST(tObjektBenutzerTest, RecordTable)
{
    satzTabelle({
        {"tool",
         R"(-ObjektBenutzerPanel("";0;0;0;10;10;250;40;15780518;0;16777215;0;0;"Tahoma";True;15780518;15780518;8388608;"Tahoma"))",
         R"(-ObjektBenutzerPanel("";0;0;0;10;10;250;40;15780518;0;16777215;0;0;"Tahoma";True;15780518;15780518;8388608;"Tahoma"))",
         R"(-(OBenutzerPanel;"";0;0;0;10;10;250;40;15780518;0;16777215;0;0;"Tahoma";True;15780518;15780518;8388608;"Tahoma"))"},
        {"mirroredCornersAreNormalised",
         R"(-ObjektBenutzerPanel("Anzeige";1;7;3;300;90;20;50;536870911;1;2;3;4;"Arial";False;5;6;536870911;""))",
         R"(-ObjektBenutzerPanel("Anzeige";1;7;3;20;50;300;90;536870911;1;2;3;4;"Arial";False;5;6;536870911;""))",
         R"(-(OBenutzerPanel;"Anzeige";1;7;3;20;50;300;90;536870911;1;2;3;4;"Arial";False;5;6;536870911;""))"},
    });
}

TEST(tObjektBenutzerTest, ToolPanelWritesTheNineteenFieldsAndRoundsCompareValueAndCorners)
{
    auto o = werkzeugPanel(10, 10, 250, 40);
    EXPECT_EQ(zeilen([&](const SaveProcedure &s) { o->V7SaveToProjekt(s); }),
              QStringList{R"(-ObjektBenutzerPanel("";0;0;0;10;10;250;40;15780518;0;16777215;0;0;"Tahoma";True;15780518;15780518;8388608;"Tahoma"))"});
    o->SW_Grenzwert = 2.5;
    o->platzieren(10.4, 10.6, 250.2, 40.4);
    const QStringList z = zeilen([&](const SaveProcedure &s) { o->V7SaveToProjekt(s); });
    ASSERT_EQ(z.size(), 1);
    EXPECT_TRUE(z[0].startsWith(QStringLiteral("-ObjektBenutzerPanel(\"\";0;0;2;10;11;250;40;"))) << z[0].toStdString();
    auto gelesen = objekt_fuer_zeile(z[0]);
    ASSERT_TRUE(gelesen);
    ASSERT_TRUE(gelesen->V7LoadFromProjekt(z[0], {}));
    EXPECT_EQ(gelesen->SW_Grenzwert, 2);
    EXPECT_EQ(gelesen->kennung, 22);
}

TEST(tObjektBenutzerTest, AMalformedFieldOrAnotherTagIsRefused)
{
    tObjektBenutzer o;
    EXPECT_FALSE(o.V7LoadFromProjekt(QStringLiteral(R"(-ObjektBenutzerPanel("";0;0;0;10;zehn;250;40))"), {}));
    EXPECT_FALSE(o.V7LoadFromProjekt(QStringLiteral(R"(-ObjektRechteck("";0;0;0))"), {}));
}

TEST(tObjektBenutzerTest, HandlesResizeAndMoveButNeverTurnThePanelInsideOut)
{
    auto o = werkzeugPanel(10, 10, 250, 40);
    o->setmarkiert(true);
    o->setpoint(7, 300, 60);
    EXPECT_EQ(o->punkt[1], (tpunkt{300, 60}));
    o->setpoint(3, 50, 30);
    EXPECT_EQ(o->punkt[0], (tpunkt{50, 10}));
    // Handle 0 beyond the bottom-right corner changes nothing.
    o->setpoint(0, 400, 100);
    EXPECT_EQ(o->punkt[0], (tpunkt{50, 10}));
    EXPECT_EQ(o->punkt[1], (tpunkt{300, 60}));
    o->MausX = 50;
    o->MausY = 10;
    o->setpoint(-1, 60, 15);
    EXPECT_EQ(o->punkt[0], (tpunkt{60, 15}));
    EXPECT_EQ(o->punkt[1], (tpunkt{310, 65}));
    EXPECT_TRUE(o->changed);
}

TEST(tObjektBenutzerTest, CopyIsNamedAfterTheOriginalButUndoKeepsTheName)
{
    auto o = buntesPanel(true);
    o->Objektname = QStringLiteral("Anzeige");
    o->SW_Art = 2;
    auto kopie = o->objcopy();
    EXPECT_EQ(kopie->Objektname, QStringLiteral("Kopie von Anzeige"));
    auto &k = static_cast<tObjektBenutzer &>(*kopie);
    EXPECT_EQ(k.punkt, o->punkt);
    EXPECT_EQ(k.NameFillColor, 0xFFFF00u);
    EXPECT_EQ(k.EbeneBorderColor, 0xFF00FFu);
    EXPECT_EQ(k.SW_Art, 2);
    EXPECT_EQ(o->UndoKopie()->Objektname, QStringLiteral("Anzeige"));
}

TEST(tObjektBenutzerTest, SheetDrawsPanelNameBoxAndLevelBox)
{
    Blatt b(300, 60, 0x808080);
    auto o = buntesPanel(true);
    o->draw(*b.canvas);
    EXPECT_EQ(b.pixel(100, 10), 0x0000FFu);  // outline
    EXPECT_EQ(b.pixel(100, 11), 0x00FF00u);  // panel fill
    EXPECT_EQ(b.pixel(100, 12), 0xFF0000u);  // name box outline
    EXPECT_EQ(b.pixel(248, 25), 0xFF00FFu);  // level box outline, right
    EXPECT_EQ(b.pixel(240, 14), 0x00FFFFu);  // level box fill
    EXPECT_EQ(b.pixel(251, 25), 0x808080u);  // outside
    EXPECT_TRUE(farbeIn(b, QRect(44, 13, 150, 25), 0x000000)); // the name
    EXPECT_TRUE(farbeIn(b, QRect(13, 16, 20, 20), 0x804000));  // the icon
}

TEST(tObjektBenutzerTest, WithoutLevelTheNameBoxReachesTheEdgeAndANoneColourDrawsNothing)
{
    Blatt b(300, 60, 0x808080);
    auto o = buntesPanel(false);
    o->NameFontColor = Keine;
    o->FillColor = Keine;
    o->draw(*b.canvas);
    EXPECT_EQ(b.pixel(248, 25), 0xFF0000u);  // name box outline at the right
    EXPECT_EQ(b.pixel(100, 11), 0x808080u);  // no panel fill
    EXPECT_FALSE(farbeIn(b, QRect(44, 13, 200, 24), 0x000000)); // no name
    EXPECT_FALSE(farbeIn(b, QRect(0, 0, 300, 60), 0x00FFFF));   // no level box
}

TEST(tObjektBenutzerTest, ALowPanelShowsOnlyItsBoxAndIcon)
{
    Blatt b(300, 60, 0x808080);
    auto o = buntesPanel(true);
    o->platzieren(10, 10, 250, 15);
    o->draw(*b.canvas);
    EXPECT_EQ(b.pixel(100, 10), 0x0000FFu);
    EXPECT_FALSE(farbeIn(b, QRect(0, 0, 300, 60), 0xFF0000));
    EXPECT_FALSE(farbeIn(b, QRect(0, 0, 300, 60), 0x00FFFF));
}

TEST(tObjektBenutzerTest, WithTheLevelANarrowPanelShowsOnlyTheLevelBox)
{
    Blatt b(300, 60, 0x808080);
    auto o = buntesPanel(true);
    o->platzieren(10, 10, 64, 40);
    o->draw(*b.canvas);
    EXPECT_FALSE(farbeIn(b, QRect(0, 0, 300, 60), 0xFF0000)); // no name box
    EXPECT_TRUE(farbeIn(b, QRect(30, 12, 34, 26), 0x00FFFF));  // the level box
}

namespace {

// The colour of a pixel of the sheet as the system's value $00BBGGRR.
uint32_t wert(const QImage &bild, int x, int y)
{
    return qvx::ColorValue::fromQColor(QColor(bild.pixel(x, y)));
}

// The first and last column of a part of the sheet in which the name's
// colour (black) shows.
struct Tinte {
    int links = INT_MAX, rechts = -1;
};

Tinte tinte(const QImage &bild, QRect bereich)
{
    Tinte t;
    for (int x = bereich.left(); x <= bereich.right(); ++x)
        for (int y = bereich.top(); y <= bereich.bottom(); ++y)
            if (wert(bild, x, y) == 0x000000) {
                t.links = std::min(t.links, x);
                t.rechts = std::max(t.rechts, x);
            }
    return t;
}

struct NamensFall {
    const char *name;
    int breite, hoehe;
};

// With the fonts the editor stands in for the ones the panels name.
class BenutzernameTest : public ::testing::TestWithParam<NamensFall> {
protected:
    static void SetUpTestSuite() { qvx::FontSubstitution::install(); }
};

} // namespace

// The name stands whole in its box: its last letter ends before the box's
// right edge, with the box's room used.
TEST_P(BenutzernameTest, TheNameStandsWholeInItsBox)
{
    const NamensFall fall = GetParam();
    Blatt b(fall.breite + 40, fall.hoehe + 40, 0x808080);
    auto o = buntesPanel(true);
    o->NameFillColor = 0xFFFFFF;
    o->platzieren(10, 10, 10 + fall.breite - 1, 10 + fall.hoehe - 1);
    o->draw(*b.canvas);
    b.maler->end();
    // The name box's right edge: its outline's last column in the middle row.
    const int links = 10 + fall.hoehe, mitte = 10 + fall.hoehe / 2;
    int rand = -1;
    for (int x = links; x < 10 + fall.breite; ++x)
        if (wert(b.bild, x, mitte) == 0xFF0000)
            rand = x;
    ASSERT_GT(rand, links);
    const Tinte t = tinte(b.bild, QRect(QPoint(links, 12), QPoint(rand, 10 + fall.hoehe - 3)));
    ASSERT_GE(t.rechts, 0) << "no name drawn";
    // A letter cut by the box reaches the last column inside the outline.
    EXPECT_LT(t.rechts, rand - 1) << "the name is cut at " << t.rechts << ", the box ends at " << rand;
    EXPECT_GT(t.rechts - t.links, (rand - links) / 2) << "the name is shrunk more than needed";
}

INSTANTIATE_TEST_SUITE_P(Panels, BenutzernameTest,
                         ::testing::Values(NamensFall{"demoPanel", 221, 31}, NamensFall{"thirtyHigh", 200, 30},
                                           NamensFall{"narrow", 150, 30}, NamensFall{"roomy", 320, 30},
                                           NamensFall{"tall", 260, 60}),
                         [](const auto &info) { return std::string(info.param.name); });
