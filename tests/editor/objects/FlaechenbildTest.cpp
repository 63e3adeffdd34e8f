// The kept picture of a filled shape: drawn from it, a shape gives the very
// pixels and canvas state that drawing it straight gives, and it is made
// again exactly when what it shows changes.
#include "Flaechenbild.h"
#include "ObjektTestHilfen.h"
#include "tGrObjekt.h"
#include "tObjektRechteck.h"

#include "ColorValue.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

using qvx::ColorValue::None;

struct Fall {
    const char *name;
    pointarray punkte;
    uint16_t muster;
    uint32_t fuell;
    uint32_t stift;
    int breite;
    TCanvas::TPenStyle stil;
};

pointarray ellipse(int x, int y, int rx, int ry)
{
    // Runs k to 46 inclusive, so the last point falls on the first again and the outline is closed
    // like the two constants below. For ellipse(40, 45, 25, 17) both k = 0 and k = 46 round to
    // (65, 45).
    pointarray p;
    for (int k = 0; k <= 46; ++k) {
        const double a = k * 2 * M_PI / 46;
        p.emplace_back(int(std::lround(x + std::cos(a) * rx)), int(std::lround(y + std::sin(a) * ry)));
    }
    return p;
}

const pointarray Rechteck{{13, 9}, {61, 9}, {61, 40}, {13, 40}, {13, 9}};
const pointarray Dreieck{{5, 50}, {70, 57}, {33, 95}, {5, 50}};

std::vector<Fall> faelle()
{
    std::vector<Fall> f{
        {"rectangle solid", Rechteck, 1, 0x00FF00, 0x000080, 1, TCanvas::psSolid},
        {"circle hatched", ellipse(40, 45, 25, 17), 4, 0x0000FF, 0, 1, TCanvas::psSolid},
        {"triangle weave, wide pen", Dreieck, 6, 0xFF8000, 0x123456, 3, TCanvas::psSolid},
        {"rectangle dotted pen", Rechteck, 9, 0x808080, 0xFF0000, 1, TCanvas::psDot},
        {"no fill", Dreieck, 7, None, 0x00FF00, 1, TCanvas::psSolid},
        {"no pen", ellipse(50, 30, 30, 20), 11, 0x00FFFF, None, 1, TCanvas::psSolid},
        {"pattern 0", Rechteck, 0, 0x00FF00, 0, 1, TCanvas::psSolid},
        {"partly off the sheet", ellipse(3, 2, 20, 15), 2, 0x0000FF, 0, 2, TCanvas::psSolid},
    };
    // The centre moves right with the pattern number, from 39 to 48, so the left edge runs from x
    // = 10 to x = 19 and the patterns do not all begin at the same place on the sheet.
    for (int muster = 2; muster < 12; ++muster)
        f.push_back({"every pattern", ellipse(37 + muster, 41, 29, 23), uint16_t(muster), 0x20C040, 0x400000, 1,
                     TCanvas::psSolid});
    return f;
}

// The canvas as SetStyle leaves it for the case.
void einstellen(TCanvas &c, const Fall &f)
{
    // A colour of None becomes a cleared style here. For the pen this overrides the style named in
    // the case; the mode starts as pmCopy every time.
    c.Pen = {f.stift, f.breite, f.stift == None ? TCanvas::psClear : f.stil, TCanvas::pmCopy};
    c.Brush = {f.fuell, f.fuell == None ? TCanvas::bsClear : TCanvas::bsSolid, {}};
}

// Ends both painters before it reads the images, so neither sheet can be drawn on afterwards and
// each round needs new ones. Of the brush bitmap only its presence is compared, not its pixels.
void gleich(Blatt &a, Blatt &b, const char *name)
{
    a.maler->end();
    b.maler->end();
    EXPECT_EQ(a.bild, b.bild) << name;
    EXPECT_EQ(a.canvas->Pen.Style, b.canvas->Pen.Style) << name;
    EXPECT_EQ(a.canvas->Pen.Color, b.canvas->Pen.Color) << name;
    EXPECT_EQ(a.canvas->Brush.Style, b.canvas->Brush.Style) << name;
    EXPECT_EQ(a.canvas->Brush.Color, b.canvas->Brush.Color) << name;
    EXPECT_EQ(a.canvas->Brush.Bitmap.isNull(), b.canvas->Brush.Bitmap.isNull()) << name;
}

} // namespace

TEST(Flaechenbild, DrawnFromThePictureAShapeHasThePixelsOfDrawingItStraight)
{
    for (const Fall &f : faelle()) {
        // One object serves all rounds of a case, while the sheets are new each time; a picture
        // can only carry over through it.
        Flaechenbild kept;
        // Three rounds cover the three ways of drawing: the first goes straight to the canvas, the
        // second makes the picture and the third uses it again. That is why the count below is 1
        // and not 3.
        for (int mal = 0; mal < 3; ++mal) {
            // The ground is grey rather than white, so a kept picture that painted its own white
            // ground around the shape would differ from the straight drawing.
            Blatt gerade(100, 100, 0xE0E0E0), behalten(100, 100, 0xE0E0E0);
            einstellen(*gerade.canvas, f);
            einstellen(*behalten.canvas, f);
            tGrObjekt::polygon(*gerade.canvas, f.muster, f.fuell, f.stift, f.punkte);
            kept.zeichnen(*behalten.canvas, f.muster, f.fuell, f.stift, f.punkte);
            gleich(gerade, behalten, f.name);
        }
        EXPECT_EQ(kept.angelegt(), 1) << f.name;
    }
}

TEST(Flaechenbild, APictureIsMadeAgainWhenWhatItShowsChanges)
{
    Flaechenbild kept;
    const Fall f{"base", Rechteck, 3, 0x00FF00, 0, 1, TCanvas::psSolid};
    struct Aenderung {
        const char *name;
        void (*machen)(Fall &);
    };
    const Aenderung aenderungen[] = {
        {"moved", [](Fall &g) { for (QPoint &p : g.punkte) p += QPoint(3, 1); }},
        {"other pattern", [](Fall &g) { g.muster = 5; }},
        {"other fill", [](Fall &g) { g.fuell = 0x0000FF; }},
        {"other pen colour", [](Fall &g) { g.stift = 0xFF0000; }},
        {"wider pen", [](Fall &g) { g.breite = 2; }},
        {"dashed pen", [](Fall &g) { g.stil = TCanvas::psDash; }},
    };
    // The changes add up, since this case is not reset between them: by the last one the rectangle
    // is moved, has pattern 5, another fill and pen colour, width 2 and dashes. Each step still
    // differs from the one before in a single property.
    Fall jetzt = f;
    // Counts the pictures made before the current change. It starts at 0 because nothing has been
    // drawn yet, so the first change also stands for the very first picture.
    int erwartet = 0;
    for (const Aenderung &a : aenderungen) {
        // Two drawings follow each change. For "moved" the count must read 0 and then 1, for
        // "other pattern" 1 and then 2, up to 6 after the dashed pen.
        a.machen(jetzt);
        // Drawn straight after the change, from the new picture at the next repaint.
        for (const int gemacht : {erwartet, erwartet + 1}) {
            Blatt gerade(100, 100), behalten(100, 100);
            einstellen(*gerade.canvas, jetzt);
            einstellen(*behalten.canvas, jetzt);
            tGrObjekt::polygon(*gerade.canvas, jetzt.muster, jetzt.fuell, jetzt.stift, jetzt.punkte);
            kept.zeichnen(*behalten.canvas, jetzt.muster, jetzt.fuell, jetzt.stift, jetzt.punkte);
            gleich(gerade, behalten, a.name);
            EXPECT_EQ(kept.angelegt(), gemacht) << a.name;
        }
        ++erwartet;
    }
}

TEST(Flaechenbild, AScaledOrNotCopyingPainterDrawsStraight)
{
    const Fall f{"scaled", ellipse(20, 20, 15, 10), 4, 0x00FF00, 0, 1, TCanvas::psSolid};
    Flaechenbild kept;
    // Two rounds, because an unscaled shape would have its picture by the second one; a single
    // round could not tell the difference.
    for (int mal = 0; mal < 2; ++mal) {
        Blatt gerade(100, 100), behalten(100, 100);
        for (Blatt *b : {&gerade, &behalten}) {
            b->maler->scale(2, 2);
            einstellen(*b->canvas, f);
        }
        tGrObjekt::polygon(*gerade.canvas, f.muster, f.fuell, f.stift, f.punkte);
        kept.zeichnen(*behalten.canvas, f.muster, f.fuell, f.stift, f.punkte);
        gleich(gerade, behalten, f.name);
    }

    // The same kept object meets the same shape again, now unscaled, so here only the pen mode can
    // hold the picture back.
    Blatt xorGerade(100, 100), xorBehalten(100, 100);
    for (Blatt *b : {&xorGerade, &xorBehalten}) {
        einstellen(*b->canvas, f);
        // Has to follow einstellen, which assigns the whole pen and would set the mode back to
        // pmCopy.
        b->canvas->Pen.Mode = TCanvas::pmXor;
    }
    tGrObjekt::polygon(*xorGerade.canvas, f.muster, f.fuell, f.stift, f.punkte);
    kept.zeichnen(*xorBehalten.canvas, f.muster, f.fuell, f.stift, f.punkte);
    gleich(xorGerade, xorBehalten, "exclusive-or");
    // Covers both halves of the test: neither the scaled nor the exclusive-or drawings may have
    // made a picture.
    EXPECT_EQ(kept.angelegt(), 0);
}

TEST(Flaechenbild, AMovedObjectIsDrawnAtItsNewPlace)
{
    tObjektRechteck bewegt, neu;
    for (tObjektRechteck *r : {&bewegt, &neu}) {
        r->FuellMuster = 8;
        r->FuellFarbe = 0x00FF00;
    }
    bewegt.platzieren(10, 10, 50, 40);
    neu.platzieren(17, 23, 57, 53);
    // Drawn twice before the move, as many times as a picture needs to come into being, so that an
    // outdated one could show up afterwards.
    for (int mal = 0; mal < 2; ++mal) {
        Blatt vorher(100, 100);
        bewegt.draw(*vorher.canvas);
    }
    // Moving the corners (10, 10) and (50, 40) by (7, 13) gives (17, 23) and (57, 53), exactly
    // where the second rectangle was placed.
    bewegt.moveobjekt(7, 13);
    bewegt.NeuBerechnen();
    for (int mal = 0; mal < 2; ++mal) {
        Blatt a(100, 100), b(100, 100);
        bewegt.draw(*a.canvas);
        neu.draw(*b.canvas);
        gleich(a, b, "moved rectangle");
    }
}

TEST(Flaechenbild, KeptPicturesCountAgainstOneBoundAndGoWithTheirShape)
{
    // The sum is shared by all Flaechenbild objects, so the test measures against its starting
    // value instead of expecting zero.
    const qint64 vorher = Flaechenbild::belegt();
    const Fall f{"counted", Rechteck, 3, 0x00FF00, 0, 1, TCanvas::psSolid};
    {
        Flaechenbild kept;
        for (int mal = 0; mal < 2; ++mal) {
            Blatt b(100, 100);
            einstellen(*b.canvas, f);
            kept.zeichnen(*b.canvas, f.muster, f.fuell, f.stift, f.punkte);
        }
        ASSERT_EQ(kept.angelegt(), 1);
        EXPECT_GT(Flaechenbild::belegt(), vorher);
        EXPECT_LE(Flaechenbild::belegt(), Flaechenbild::Gesamtbytes);
        // A copy starts without a picture and with its own count at 0, although the original has
        // made one.
        const Flaechenbild kopie(kept);
        EXPECT_EQ(kopie.angelegt(), 0);
        // Taken while the first copy is alive, so the comparison below sees only what the assigned
        // object adds or takes away.
        const qint64 mitBild = Flaechenbild::belegt();
        {
            // Lives only in this inner block; its destructor runs before the next check and must
            // leave the original's bytes counted.
            Flaechenbild zugewiesen;
            zugewiesen = kept;
        }
        EXPECT_EQ(Flaechenbild::belegt(), mitBild) << "a copy's end freed the original's picture";
    }
    // By now both the original and its copy are gone, and the sum must be back where it began.
    EXPECT_EQ(Flaechenbild::belegt(), vorher);
}
