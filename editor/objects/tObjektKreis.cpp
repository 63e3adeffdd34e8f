#include "tObjektKreis.h"

#include "RecordFields.h"  // editor/model
#include "tSprachObjekt.h" // editor/model

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr int Dreh = 0;
constexpr int Mitte = 1;
constexpr int Groesse = 2;
} // namespace

tObjektKreis::tObjektKreis()
{
    symbolindex = 4;
    kennung = 3;
    BoebelAnlegen({stRotate, stMitte, stBackslash, stVert, stSlash, stHoriz, stHoriz, stSlash, stVert, stBackslash});
}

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
    SaveProc(Tag.toString() + kopffelder() + u';' + stiftfelder() + u';' + fuellfelder() + u';' + punktfelder(punkt) + u')');
}

void tObjektKreis::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(Zieltag.toString() + zielkopf() + u';' + stiftfelder() + u';' + fuellfelder() + u';' + zielpunktfelder(punkt)
             + u')');
}

bool tObjektKreis::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    if (!f.hasTag())
        return false;
    kopfLesen(f);
    stiftLesen(f);
    fuellLesen(f);
    punkteLesen(f, punkt);
    NeuBerechnen();
    return f.ok();
}

bool tObjektKreis::oldladen(const tload &ldprg)
{
    return loadstyle(ldprg) && punkteLesenAlt(ldprg, punkt) && loadswitch(ldprg);
}

bool tObjektKreis::newladen(QString &st)
{
    RecordFields f = sektionsfelder(st);
    newladenschalt(f);
    newladenstyle(f);
    Objektname = f.nextString();
    punkteLesen(f, punkt);
    NeuBerechnen();
    st = f.rest();
    return f.ok();
}

bool tObjektKreis::getroffen(int32_t x, int32_t y)
{
    return tGrafikobjekt::getroffen(x, y) || ringGetroffen(x, y);
}

void tObjektKreis::NeuBerechnen()
{
    punkt[Punktzahl - 1] = punkt[0];
    int32_t l = runden(punkt[0].x), t = runden(punkt[0].y), r = l, b = t;
    for (int i = 1; i < Punktzahl; ++i) {
        l = runden(std::min<double>(punkt[i].x, l));
        t = runden(std::min<double>(punkt[i].y, t));
        r = runden(std::max<double>(punkt[i].x, r));
        b = runden(std::max<double>(punkt[i].y, b));
    }
    left = l;
    top = t;
    width = r - l;
    height = b - t;
    GroesseGriffeSetzen(Groesse);
    changed = true;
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
    BoebelModeSetzen(aBoebelMode, {Dreh, Mitte, Groesse, -1, -1}, true);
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
    SetStyle(blatt, false);
    polygon(blatt, FuellMuster, FuellFarbe, StiftFarbe, gerundetePunkte());
    Drehlinie(blatt, Dreh, Mitte);
    tGrafikobjekt::draw(blatt);
}

void tObjektKreis::setpoint(int32_t index, int32_t x, int32_t y)
{
    CheckScreenBorder(x, y);
    if (index == Dreh)
        DrehZiehen(Mitte, Dreh, x, y);
    else if (index == Mitte)
        MitteZiehen(Mitte, Dreh, x, y);
    else if (index >= Groesse && index < Groesse + 8)
        GroesseZiehen(Rolle(index - Groesse), x, y);
    else if (index == -1)
        KoerperZiehen(x, y, {Dreh, Mitte});
}
