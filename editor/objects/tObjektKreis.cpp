/*
 * Keeps a circle or ellipse as a ring of points and passes that ring to the shared shape helpers
 * for saving, loading, hit testing and drawing. Whatever changes the ring must end in
 * NeuBerechnen, which closes it and derives the frame and the handle positions from it.
 */
#include "tObjektKreis.h"

#include "RecordFields.h"  // editor/model
#include "tSprachObjekt.h" // editor/model

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Rotate 0, centre 1, resize from 2; no point handles.
constexpr tGrafikobjekt::Griffe Griffsatz{0, 1, 2, -1, -1};
} // namespace

tObjektKreis::tObjektKreis()
{
    symbolindex = 4;
    kennung = 3;
    BoebelAnlegen(Rundgriffe);
}

// Steps of 8 degrees from 0 to 360 fill the points 0 to 45; NeuBerechnen adds point 46. Clicks at
// (100, 100) and (130, 80) give the radii 30 and 20, so point 0 lies at (130, 100). Equal clicks
// give a ring of zero size.
void tObjektKreis::platzieren(double x1, double y1, double x2, double y2)
{
    const double rx = std::abs(x2 - x1), ry = std::abs(y2 - y1);
    for (int i = 0; i <= 45; ++i) {
        const double a = 8.0 * i * std::numbers::pi / 180;
        punkt[i] = {x1 + std::cos(a) * rx, y1 + std::sin(a) * ry};
    }
    NeuBerechnen();
}

void tObjektKreis::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    // The flag `true` and the point count must agree with the formLesen call below, which reads
    // the same record.
    SaveProc(formSatz(Tag, true, punktfelder(punkt)));
}

void tObjektKreis::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(formZielsatz(Zieltag, true, zielpunktfelder(punkt)));
}

bool tObjektKreis::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    return formLesen(StIn, Tag, true, punkt);
}

bool tObjektKreis::oldladen(const tload &ldprg)
{
    return formAltLaden(ldprg, punkt);
}

bool tObjektKreis::newladen(QString &st)
{
    return formNeuLaden(st, punkt);
}

bool tObjektKreis::getroffen(int32_t x, int32_t y)
{
    return tGrafikobjekt::getroffen(x, y) || ringGetroffen(x, y);
}

void tObjektKreis::NeuBerechnen()
{
    // Closing comes first so that the frame is taken from the finished ring. A value set only in
    // the last point is lost here; change point 0 instead.
    punkt[Punktzahl - 1] = punkt[0];
    rahmenSetzen(punkt);
    griffeNachfuehren();
    changed = true;
}

void tObjektKreis::griffePlatzieren()
{
    GroesseGriffeSetzen(Griffsatz.groesse);
}

QString tObjektKreis::name()
{
    return tSprachObjekt::getsprachtext(SprachTexte::KreisObj::NoName);
}

int32_t tObjektKreis::getsize()
{
    return 238;
}

void tObjektKreis::setBoebelMode(TBoebelMode aBoebelMode)
{
    BoebelModeSetzen(aBoebelMode, Griffsatz, true);
}

std::unique_ptr<tGrafikobjekt> tObjektKreis::objcopy()
{
    auto kopie = std::make_unique<tObjektKreis>();
    gemeinsamKopieren(*kopie);
    kopie->punkt = punkt;
    return kopie;
}

void tObjektKreis::draw(TCanvas &blatt)
{
    flaecheZeichnen(blatt, Griffsatz);
}

void tObjektKreis::setpoint(int32_t index, int32_t x, int32_t y)
{
    CheckScreenBorder(x, y);
    griffZiehen(index, x, y, Griffsatz);
}
