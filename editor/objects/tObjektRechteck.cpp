#include "tObjektRechteck.h"

#include "RecordFields.h"  // editor/model
#include "tSprachObjekt.h" // editor/model

#include <algorithm>

namespace {
constexpr int Dreh = 12;
constexpr int Mitte = 13;
constexpr int Groesse = 4;
} // namespace

tObjektRechteck::tObjektRechteck()
{
    symbolindex = 3;
    kennung = 2;
    BoebelAnlegen({stCircle, stCircle, stCircle, stCircle, stBackslash, stVert, stSlash, stHoriz, stHoriz, stSlash,
                   stVert, stBackslash, stRotate, stMitte});
}

void tObjektRechteck::platzieren(double x1, double y1, double x2, double y2)
{
    punkt = {tpunkt{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    NeuBerechnen();
}

void tObjektRechteck::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(Tag.toString() + kopffelder() + u';' + stiftfelder() + u';' + fuellfelder() + u';'
             + punktfelder(std::span(punkt).first(4)) + u')');
}

void tObjektRechteck::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(Zieltag.toString() + zielkopf() + u';' + stiftfelder() + u';' + fuellfelder() + u';'
             + zielpunktfelder(std::span(punkt).first(4)) + u')');
}

bool tObjektRechteck::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    if (!f.hasTag())
        return false;
    kopfLesen(f);
    stiftLesen(f);
    fuellLesen(f);
    punkteLesen(f, std::span(punkt).first(4));
    NeuBerechnen();
    return f.ok();
}

bool tObjektRechteck::oldladen(const tload &ldprg)
{
    return loadstyle(ldprg) && punkteLesenAlt(ldprg, punkt) && loadswitch(ldprg);
}

bool tObjektRechteck::newladen(QString &st)
{
    RecordFields f = sektionsfelder(st);
    newladenschalt(f);
    newladenstyle(f);
    Objektname = f.nextString();
    punkteLesen(f, std::span(punkt).first(4));
    NeuBerechnen();
    st = f.rest();
    return f.ok();
}

bool tObjektRechteck::getroffen(int32_t x, int32_t y)
{
    return tGrafikobjekt::getroffen(x, y) || ringGetroffen(x, y);
}

void tObjektRechteck::NeuBerechnen()
{
    const auto [minx, maxx] = std::minmax({punkt[0].x, punkt[1].x, punkt[2].x, punkt[3].x});
    const auto [miny, maxy] = std::minmax({punkt[0].y, punkt[1].y, punkt[2].y, punkt[3].y});
    left = runden(minx);
    top = runden(miny);
    width = runden(maxx) - left;
    height = runden(maxy) - top;
    punkt[4] = punkt[0];
    for (int i = 0; i < 4; ++i)
        Boebel[i]->SetPos(runden(punkt[i].x), runden(punkt[i].y));
    GroesseGriffeSetzen(Groesse);
    changed = true;
}

QString tObjektRechteck::name()
{
    return tSprachObjekt::getsprachtext(SprachTexte::RechteckObj::NoName);
}

int32_t tObjektRechteck::getsize()
{
    return 70;
}

void tObjektRechteck::setBoebelMode(TBoebelMode aBoebelMode)
{
    BoebelModeSetzen(aBoebelMode, {Dreh, Mitte, Groesse, 0, 3}, false);
}

std::unique_ptr<tGrafikobjekt> tObjektRechteck::objcopy()
{
    auto kopie = std::make_unique<tObjektRechteck>();
    gemeinsamKopieren(*kopie);
    kopie->punkt = punkt;
    return kopie;
}

void tObjektRechteck::draw(TCanvas &blatt)
{
    SetStyle(blatt, false);
    polygon(blatt, FuellMuster, FuellFarbe, StiftFarbe, gerundetePunkte());
    Drehlinie(blatt, Dreh, Mitte);
    tGrafikobjekt::draw(blatt);
}

void tObjektRechteck::setpoint(int32_t index, int32_t x, int32_t y)
{
    CheckScreenBorder(x, y);
    if (index == 0)
        punkt[4] = {double(x), double(y)};
    if (index >= 0 && index <= 3) {
        punkt[index] = {double(x), double(y)};
        NeuBerechnen();
        changed = true;
    } else if (index >= Groesse && index < Groesse + 8) {
        GroesseZiehen(Rolle(index - Groesse), x, y);
    } else if (index == Dreh) {
        DrehZiehen(Mitte, Dreh, x, y);
    } else if (index == Mitte) {
        MitteZiehen(Mitte, Dreh, x, y);
    } else if (index == -1) {
        KoerperZiehen(x, y, {Dreh, Mitte});
    }
}
