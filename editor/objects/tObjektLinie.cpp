/*
 * Keeps a straight line as two points and leaves records and shared properties to the base class
 * helpers. Handle i always belongs to point i: griffePlatzieren puts it there and setpoint moves
 * that point, then recomputes frame and handles.
 */
#include "tObjektLinie.h"

#include "RecordFields.h"  // editor/model
#include "tSprachObjekt.h" // editor/model

#include "ColorValue.h" // platform

#include <algorithm>

namespace {
// One entry for each end point; griffePlatzieren relies on the two handles created from this.
constexpr TShapeType Griffformen[] = {stCircle, stCircle};
} // namespace

tObjektLinie::tObjektLinie()
{
    symbolindex = 2;
    kennung = 1;
    BoebelAnlegen(Griffformen);
}

void tObjektLinie::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(formSatz(Tag, false, punktfelder(punkt)));
}

void tObjektLinie::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(formZielsatz(Zieltag, false, zielpunktfelder(punkt)));
}

bool tObjektLinie::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    return formLesen(StIn, Tag, false, punkt);
}

bool tObjektLinie::oldladen(const tload &ldprg)
{
    return formAltLaden(ldprg, punkt);
}

bool tObjektLinie::newladen(QString &st)
{
    return formNeuLaden(st, punkt);
}

bool tObjektLinie::getroffen(int32_t x, int32_t y)
{
    if (tGrafikobjekt::getroffen(x, y))
        return true;
    if (!fVisible)
        return false;
    const tpunkt &p0 = punkt[0], &p1 = punkt[1];
    if (x < std::min(p0.x, p1.x) || x > std::max(p0.x, p1.x) || y < std::min(p0.y, p1.y)
        || y > std::max(p0.y, p1.y))
        return false;
    const double dx = p1.x - p0.x, dy = p1.y - p0.y, rx = x - p0.x, ry = y - p0.y;
    // Inside the box, a horizontal or vertical line is hit at once. This also keeps the division
    // by dx below from meeting zero.
    if (dx == 0 || dy == 0)
        return true;
    for (const int richtung : {1, -1})
        for (int i = 0; i <= 20; ++i) {
            // Compares the height of the line at x, shifted by up to 2 pixels to either side in
            // tenths, with y, allowing just under 2 pixels up or down. The sideways shift matters
            // for steep lines: from (0, 0) to (10, 100), the spot (5, 65) is far from the height
            // 50 at x = 5, but a shift of 1.4 gives 64 and a hit.
            const double yl = (rx - richtung * i / 10.0) * dy / dx;
            if (yl - 2 < ry && ry < yl + 2)
                return true;
        }
    return false;
}

void tObjektLinie::NeuBerechnen()
{
    rahmenSetzen(punkt);
    griffeNachfuehren();
}

void tObjektLinie::griffePlatzieren()
{
    for (int i = 0; i < 2; ++i)
        m_boebel[i]->SetPos(runden(punkt[i].x), runden(punkt[i].y));
}

QString tObjektLinie::name()
{
    return tSprachObjekt::getsprachtext(SprachTexte::LinieObj::NoName);
}

int32_t tObjektLinie::getsize()
{
    return 58;
}

std::unique_ptr<tGrafikobjekt> tObjektLinie::objcopy()
{
    auto kopie = std::make_unique<tObjektLinie>();
    gemeinsamKopieren(*kopie);
    kopie->punkt = punkt;
    return kopie;
}

void tObjektLinie::draw(TCanvas &blatt)
{
    SetStyle(blatt, false);
    if (StiftFarbe != qvx::ColorValue::None) {
        blatt.MoveTo(runden(punkt[0].x), runden(punkt[0].y));
        blatt.LineTo(runden(punkt[1].x), runden(punkt[1].y));
    }
    tGrafikobjekt::draw(blatt);
}

void tObjektLinie::setpoint(int32_t index, int32_t x, int32_t y)
{
    CheckScreenBorder(x, y);
    // Only 0 and 1 are end points; other indices go to the general handle code with an empty
    // handle set.
    if (index != 0 && index != 1) {
        griffZiehen(index, x, y, {});
        return;
    }
    punkt[index] = {double(x), double(y)};
    NeuBerechnen();
    // Set here because NeuBerechnen of the line, unlike that of the circle, does not set it.
    changed = true;
}
