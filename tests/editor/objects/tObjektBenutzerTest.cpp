#include "ObjektTestHilfen.h"
#include "tObjektBenutzer.h"

#include <QColor>
#include <gtest/gtest.h>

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
