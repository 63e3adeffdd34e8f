/*
 * Implements the shared behaviour of objects spanned by two corner points: hit test, turning,
 * resizing, record reading and drawing. The corners in `punkt` are the master data, and
 * NeuBerechnen derives the frame and handles from them, so code that changes `punkt` must call it
 * afterwards. The hit test and the direction marks work on the derived frame, whereas
 * kastenZeichnen draws from the corners themselves.
 */
#include "tZweiEckObjekt.h"

#include "RecordFields.h"  // editor/model
#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model
#include "qvxtypes.h"      // editor/model
#include "tVariable.h"     // editor/model

#include <algorithm>
#include <optional>

namespace {
// Only the eight resize handles, from index 0.
constexpr tGrafikobjekt::Griffe Griffsatz{-1, -1, 0, -1, -1};
// Static storage: the handles are made from these shapes on first use.
constexpr TShapeType Griffformen[] = {stBackslash, stVert, stSlash, stHoriz, stHoriz, stSlash, stVert, stBackslash};
} // namespace

tZweiEckObjekt::tZweiEckObjekt()
{
    BoebelAnlegen(Griffformen);
}

void tZweiEckObjekt::platzieren(double x1, double y1, double x2, double y2)
{
    punkt = {tpunkt{x1, y1}, {x2, y2}};
    NeuBerechnen();
}

bool tZweiEckObjekt::getroffen(int32_t x, int32_t y)
{
    if (tGrafikobjekt::getroffen(x, y))
        return true;
    // Edges count as inside: with left 10 and width 20, x from 10 to 30 hits.
    return x >= left && x <= left + width && y >= top && y <= top + height;
}

void tZweiEckObjekt::NeuBerechnen()
{
    rahmenSetzen(punkt);
    GroesseGriffeSetzen(Griffsatz.groesse);
}

void tZweiEckObjekt::objdreh(tpunkt pkt, int32_t winkel)
{
    // Only the centre turns about `pkt`; width and height are kept, so the sides stay parallel to
    // the axes. Corners (0,0) and (10,4) turned by 180 about the origin move the centre from (5,2)
    // to (-5,-2), giving (-10,-4) and (0,0).
    const double dx = punkt[1].x - punkt[0].x, dy = punkt[1].y - punkt[0].y;
    double vx = punkt[0].x + dx / 2 - pkt.x, vy = punkt[0].y + dy / 2 - pkt.y;
    // The extra full turn leaves the direction unchanged and makes angles down to -360
    // non-negative, for example -90 becomes 270.
    drehe(vx, vy, winkel + 360);
    punkt[0] = {pkt.x + vx - dx / 2, pkt.y + vy - dy / 2};
    punkt[1] = {punkt[0].x + dx, punkt[0].y + dy};
    NeuBerechnen();
}

void tZweiEckObjekt::setpoint(int32_t index, int32_t x, int32_t y)
{
    CheckScreenBorder(x, y);
    // A fixed size blocks every index except -1, which still reaches griffZiehen.
    if (index != -1 && groesseFest())
        return;
    griffZiehen(index, x, y, Griffsatz);
}

bool tZweiEckObjekt::variableVorhanden(uint16_t index)
{
    // Without a current project no index counts as present.
    if (const tProjekt *projekt = aktuelles_projekt())
        for (const auto &v : projekt->variablen)
            if (v->VariablenIndex == index)
                return true;
    return false;
}

void tZweiEckObjekt::objektMelden(int32_t level, const BackinfoProcedure &BackInfo, const SprachText &text)
{
    if (BackInfo)
        BackInfo(level, QStringLiteral("Objekt [") + name() + QStringLiteral("] ") + tSprachObjekt::getsprachtext(text));
}

void tZweiEckObjekt::ganzzahlkopfLesen(RecordFields &f)
{
    // Fields are taken in record order, and the first two keep only their low 16 bits. Nothing is
    // returned, so the caller has to look at the state of `f`, and must call NeuBerechnen once the
    // corners are in.
    SW_Art = uint16_t(f.nextInt());
    SW_VarIdx = uint16_t(f.nextInt());
    SW_Grenzwert = f.nextInt();
    for (tpunkt &p : punkt) {
        p.x = f.nextInt(-MaxKoordinate, MaxKoordinate);
        p.y = f.nextInt(-MaxKoordinate, MaxKoordinate);
    }
}

bool tZweiEckObjekt::bytesLesen(const tload &ldprg, void *data, uint16_t anz)
{
    // Clearing first leaves defined zeros where a short read or an empty `ldprg` delivers nothing.
    // `data` must have room for `anz` bytes.
    std::fill_n(static_cast<uint8_t *>(data), anz, uint8_t(0));
    return ldprg && ldprg(data, anz) == anz;
}

bool tZweiEckObjekt::real48Lesen(const tload &ldprg, real48 &wert)
{
    return bytesLesen(ldprg, wert.data(), 6);
}

namespace {

// The arrow runs from `von` to `spitze`, and both wings start at `spitze`.
struct Marke {
    int sx1, sy1, sx2, sy2; // strip
    QPoint von, spitze, fluegel1, fluegel2;
};

// The strip and arrow of a direction on the rectangle l, t, w, h.
std::optional<Marke> marke(int richtung, int l, int t, int w, int h)
{
    // Directions 0 to 3 point right, down, left and up, with y growing downwards. The strip lies
    // at the tail end and takes a fifth of the extent. For direction 0 on 0, 0, 100, 40 it covers
    // x 0 to 20, and the arrow goes from (20,20) to (100,20) with wings at (75,10) and (75,30).
    const int r = l + w, b = t + h;
    switch (richtung) {
    case 0:
        return Marke{l, t, l + w / 5, b, {l + w / 5, t + h / 2}, {r, t + h / 2}, {r - w / 4, t + h / 4},
                     {r - w / 4, t + 3 * h / 4}};
    case 1:
        return Marke{l, t, r, t + h / 5, {l + w / 2, t + h / 5}, {l + w / 2, b}, {l + w / 4, b - h / 4},
                     {l + 3 * w / 4, b - h / 4}};
    case 2:
        return Marke{r - w / 5, t, r, b, {r - w / 5, t + h / 2}, {l, t + h / 2}, {l + w / 4, t + h / 4},
                     {l + w / 4, t + 3 * h / 4}};
    case 3:
        return Marke{l, b - h / 5, r, b, {l + w / 2, b - h / 5}, {l + w / 2, t}, {l + w / 4, t + h / 4},
                     {l + 3 * w / 4, t + h / 4}};
    default:
        // Any other direction has no mark, and both drawing methods then draw nothing.
        return std::nullopt;
    }
}

void pfeil(TCanvas &blatt, const Marke &m)
{
    blatt.MoveTo(m.von.x(), m.von.y());
    blatt.LineTo(m.spitze.x(), m.spitze.y());
    for (const QPoint &f : {m.fluegel1, m.fluegel2}) {
        // LineTo moves the pen to the wing's end, so it must return to the tip for each wing.
        blatt.MoveTo(m.spitze.x(), m.spitze.y());
        blatt.LineTo(f.x(), f.y());
    }
}

} // namespace

void tZweiEckObjekt::kastenZeichnen(TCanvas &blatt)
{
    SetStyle(blatt, false);
    const int x0 = runden(punkt[0].x), y0 = runden(punkt[0].y), x1 = runden(punkt[1].x), y1 = runden(punkt[1].y);
    // The first corner is repeated at the end to close the outline.
    polygon(blatt, FuellMuster, FuellFarbe, StiftFarbe, {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}});
    // Brings the frame up to date with the corners, which the direction marks read from left, top,
    // width and height.
    NeuBerechnen();
}

void tZweiEckObjekt::richtungZeichnen(TCanvas &blatt, int richtung, uint16_t muster, uint32_t farbe)
{
    // The frame values are cut to whole numbers here, not rounded as in kastenZeichnen.
    const std::optional<Marke> m = marke(richtung, int(left), int(top), int(width), int(height));
    if (!m)
        return;
    // The strip uses one colour for both fill and outline, and the arrow is drawn after it.
    Rectangle(blatt, muster, farbe, farbe, int16_t(m->sx1), int16_t(m->sy1), int16_t(m->sx2), int16_t(m->sy2));
    pfeil(blatt, *m);
}

void tZweiEckObjekt::pfeilZeichnen(TCanvas &blatt, int richtung)
{
    if (const std::optional<Marke> m = marke(richtung, int(left), int(top), int(width), int(height)))
        pfeil(blatt, *m);
}
