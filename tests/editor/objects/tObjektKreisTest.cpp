/*
 * Tests a circle or ellipse object that stores its outline as 47 points. Two helpers build the
 * long project and target records, a third places an object from a centre and a second point that
 * sets both radii. The tests follow the points through loading, placing, dragging, mirroring and
 * drawing, and compare them with the whole-number bounds derived from them. The drag test also
 * needs the global AktBild to point at the picture that counts the undo steps.
 */
#include "Grundformen.h"
#include "ObjektTestHilfen.h"
#include "tBild.h"
#include "tObjektKreis.h"

#include "qvxtypes.h"

#include <cmath>
#include <numbers>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<tObjektKreis> kreis(double x1, double y1, double x2, double y2)
{
    auto k = std::make_unique<tObjektKreis>();
    k->platzieren(x1, y1, x2, y2);
    return k;
}

// 47 points (i + 100.5, 50 - i); the last as written in `letzter`.
QString kreisSatz(const QString &kopf, const QString &letzter)
{
    QString satz = "-ObjektKreis(" + kopf;
    for (int i = 0; i < 46; ++i)
        satz += ";" + QString::number(100 + i) + ".5;" + QString::number(50 - i);
    return satz + ";" + letzter + ")";
}

QString kreisZiel(const QString &kopf)
{
    QString satz = "-(OKreis;" + kopf;
    for (int i = 0; i < 47; ++i) {
        const int k = i == 46 ? 0 : i;
        satz += ";" + QString::number(k % 2 == 0 ? 100 + k : 101 + k) + ";" + QString::number(50 - k);
    }
    return satz + ")";
}

} // namespace

// The first row is read with a last point of 0;0 and saved with 100.5;50, so the closing point is
// taken from the first one and not from the record.
TEST(tObjektKreis, RecordTable)
{
    satzTabelle({
        {"lastPointFollowsTheFirst", kreisSatz(R"("Rad";1;2;0.5;0;1;0;255;1)", "0;0"),
         kreisSatz(R"("Rad";1;2;0.5;0;1;0;255;1)", "100.5;50"), kreisZiel("1;2;0;0;1;0;255;1")},
        {"noColours", kreisSatz(R"("";0;0;0;536870911;1;5;536870911;7)", "100.5;50"),
         kreisSatz(R"("";0;0;0;536870911;1;5;536870911;7)", "100.5;50"),
         kreisZiel("0;0;0;536870911;1;5;536870911;7")},
    });
    tObjektKreis k;
    ASSERT_TRUE(k.V7LoadFromProjekt(kreisSatz(R"("";0;0;0;0;1;0;255;1)", "0;0"), {}));
    const QString ziel = zeilen([&](const SaveProcedure &s) { k.V7SaveToTarget(s); }).value(0);
    // Cuts the nine characters "-(OKreis;" and the closing bracket, leaving 8 header fields and 47
    // x 2 coordinates, 102 in all.
    EXPECT_EQ(ziel.mid(9).chopped(1).split(u';').size(), 102);
}

TEST(tObjektKreis, PlacedFromCentreAndRadii)
{
    auto k = kreis(100, 100, 130, 120);
    EXPECT_EQ(k->punkt[0], (tpunkt{130, 100}));
    // The points stand 8 degrees apart, so index 11 is at 88 degrees.
    const double a = 88 * std::numbers::pi / 180;
    EXPECT_NEAR(k->punkt[11].x, 100 + 30 * std::cos(a), 1e-9);
    EXPECT_NEAR(k->punkt[11].y, 100 + 20 * std::sin(a), 1e-9);
    EXPECT_EQ(k->punkt[46], k->punkt[0]);
    // The bounds are whole numbers: the leftmost points, at 176 and 184 degrees, have x of about
    // 70.07, which gives 70.
    EXPECT_EQ(k->left, 70);
    EXPECT_EQ(k->top, 80);
    EXPECT_EQ(k->width, 60);
    EXPECT_EQ(k->height, 40);
    EXPECT_TRUE(k->getroffen(100, 100));
    EXPECT_TRUE(k->getroffen(130, 100));
    // This spot is inside the bounding box but outside the ellipse, so the hit test must follow
    // the outline.
    EXPECT_FALSE(k->getroffen(72, 82));
    EXPECT_EQ(k->getsize(), 238);
    EXPECT_EQ(k->name(), "Kreis");

    auto punkt = kreis(50, 50, 50, 50);
    EXPECT_EQ(punkt->width, 0);
    EXPECT_TRUE(punkt->getroffen(50, 50));
    EXPECT_FALSE(punkt->getroffen(51, 50));
}

TEST(tObjektKreis, HandleModesAndTheRoundedCentre)
{
    auto k = kreis(100, 100, 131, 120);
    EXPECT_EQ(k->width, 62);
    k->setmarkiert(true);
    k->setBoebelMode(qle_bmPoints);
    for (const auto &b : k->Boebel())
        EXPECT_FALSE(b->GetVisible()) << b->findex;
    auto odd = kreis(100, 100, 130, 120);
    // Changing a point directly leaves the bounds as they were until NeuBerechnen runs. The box
    // then reaches from 70 to 131, so its middle is 100.5, and the centre handle must sit on the
    // whole number 100.
    odd->punkt[0].x = 131;
    odd->NeuBerechnen();
    EXPECT_EQ(odd->width, 61);
    odd->setmarkiert(true);
    odd->setBoebelMode(qle_bmRotate);
    EXPECT_EQ(odd->Boebel()[1]->mitte(), (tpunkt{100, 100}));
    EXPECT_EQ(odd->Boebel()[0]->mitte(), (tpunkt{150, 100}));
    EXPECT_TRUE(odd->Boebel()[0]->GetVisible());
    EXPECT_FALSE(odd->Boebel()[2]->GetVisible());
}

TEST(tObjektKreis, BodyDragInPointModeAndResizeEachPushOneUndoStep)
{
    tBild bild;
    AktBild = &bild;
    bild.bildobjekte.push_back(kreis(100, 100, 130, 120));
    auto &k = static_cast<tObjektKreis &>(*bild.bildobjekte[0]);
    k.setmarkiert(true);
    k.setBoebelMode(qle_bmPoints);
    // In point mode a press inside the body still moves the circle. Two mouse moves add up to (10,
    // 10), yet count as one undo step.
    ziehen(k, {{100, 100}, {105, 100}, {110, 110}});
    EXPECT_EQ(k.left, 80);
    EXPECT_EQ(k.top, 90);
    EXPECT_EQ(bild.GetUndoCount(), 1);

    k.setBoebelMode(qle_bmNormal);
    // The box now ends at (80 + 60, 90 + 40) = (140, 130), so this grabs the lower right corner.
    // The opposite corner stays, giving 170 - 80 = 90 and 150 - 90 = 60.
    ziehen(k, {{140, 130}, {170, 150}});
    EXPECT_EQ(k.left, 80);
    EXPECT_EQ(k.width, 90);
    EXPECT_EQ(k.height, 60);
    EXPECT_EQ(bild.GetUndoCount(), 2);
    // The global must not keep pointing at the local picture. The checks above are EXPECTs, which
    // do not leave the test early, so this line is reached.
    AktBild = nullptr;
}

TEST(tObjektKreis, MirroringAboutItsCentreKeepsTheOutline)
{
    auto k = kreis(100, 100, 130, 120);
    const std::array<tpunkt, 47> vorher = k->punkt;
    k->mirror(false, true, {100, 100});
    EXPECT_EQ(k->left, 70);
    EXPECT_EQ(k->top, 80);
    EXPECT_EQ(k->width, 60);
    EXPECT_EQ(k->height, 40);
    // Flipping turns the angle 8i into 360 - 8i, which is the place of point 45 - i. The outline
    // is the same but runs the other way round.
    for (int i = 0; i <= 45; ++i) {
        EXPECT_NEAR(k->punkt[45 - i].x, vorher[i].x, 1e-9) << i;
        EXPECT_NEAR(k->punkt[45 - i].y, vorher[i].y, 1e-9) << i;
    }
}

TEST(tObjektKreis, DrawsAFilledRing)
{
    Blatt b(60, 60, 0xFFFFFF);
    auto k = kreis(30, 30, 50, 50);
    k->StiftFarbe = 0;
    k->StiftMuster = 0;
    k->FuellFarbe = 0x00FF00;
    k->FuellMuster = 1;
    k->draw(*b.canvas);
    EXPECT_EQ(b.pixel(30, 30), 0x00FF00u);
    EXPECT_EQ(b.pixel(50, 30), 0u);
    EXPECT_EQ(b.pixel(30, 10), 0u);
    // Inside the bounding box, but about 22.6 from the centre with a radius of 20, so it stays
    // white.
    EXPECT_EQ(b.pixel(14, 14), 0xFFFFFFu);
}
