#include "tObjektPolygon.h"

#include "RecordFields.h"  // editor/model
#include "tSprachObjekt.h" // editor/model

#include <algorithm>

namespace {
constexpr int Dreh = 0;
constexpr int Mitte = 1;
constexpr int Groesse = 2;
constexpr int Punktgriffe = 10;
} // namespace

tObjektPolygon::tObjektPolygon()
{
    symbolindex = 5;
    kennung = 4;
    BoebelAnlegen({stRotate, stMitte, stBackslash, stVert, stSlash, stHoriz, stHoriz, stSlash, stVert, stBackslash});
}

void tObjektPolygon::CreateBoebel()
{
    Boebel.resize(Punktgriffe);
    for (int k = 0; k < anzpunkte; ++k)
        BoebelAnhaengen(stCircle);
}

bool tObjektPolygon::platzieren(double x, double y)
{
    const tpunkt p{x, y};
    if (anzpunkte == 0) {
        punkt[0] = p;
        anzpunkte = 1;
        return false;
    }
    if (p != punkt[0] && p != punkt[anzpunkte - 1] && anzpunkte < MaxGesetzt) {
        punkt[anzpunkte++] = p;
        return false;
    }
    punkt[anzpunkte++] = punkt[0];
    CreateBoebel();
    NeuBerechnen();
    return true;
}

void tObjektPolygon::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    QString zeile = Tag.toString() + kopffelder() + u';' + stiftfelder() + u';' + fuellfelder() + u';' + setpara_int(anzpunkte);
    if (anzpunkte > 0)
        zeile += u';' + punktfelder(punkte());
    SaveProc(zeile + u')');
}

void tObjektPolygon::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    QString zeile =
        Zieltag.toString() + zielkopf() + u';' + stiftfelder() + u';' + fuellfelder() + u';' + setpara_int(anzpunkte);
    if (anzpunkte > 0)
        zeile += u';' + zielpunktfelder(punkte());
    SaveProc(zeile + u')');
}

bool tObjektPolygon::punkteMitAnzahlLesen(RecordFields &f)
{
    const int32_t anzahl = f.nextInt();
    anzpunkte = uint16_t(std::clamp(anzahl, 0, MaxPunkte));
    punkteLesen(f, punkte());
    CreateBoebel();
    NeuBerechnen();
    return anzahl == anzpunkte;
}

bool tObjektPolygon::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    if (!f.hasTag())
        return false;
    kopfLesen(f);
    stiftLesen(f);
    fuellLesen(f);
    const bool anzahlOk = punkteMitAnzahlLesen(f);
    return anzahlOk && f.ok();
}

bool tObjektPolygon::oldladen(const tload &ldprg)
{
    bool ok = loadstyle(ldprg);
    uint8_t wort[2] = {};
    ok = ok && ldprg(wort, 2) == 2;
    const int anzahl = ok ? (wort[0] | wort[1] << 8) : 0;
    anzpunkte = uint16_t(std::min(anzahl, MaxGesetzt));
    ok = ok && punkteLesenAlt(ldprg, punkte());
    for (int rest = anzahl - anzpunkte; ok && rest > 0; --rest) {
        uint8_t ueberzaehlig[4];
        ok = ldprg(ueberzaehlig, 4) == 4;
    }
    ok = ok && loadswitch(ldprg);
    CreateBoebel();
    NeuBerechnen();
    return ok;
}

bool tObjektPolygon::newladen(QString &st)
{
    RecordFields f = sektionsfelder(st);
    newladenschalt(f);
    newladenstyle(f);
    Objektname = f.nextString();
    const bool anzahlOk = punkteMitAnzahlLesen(f);
    st = f.rest();
    return anzahlOk && f.ok();
}

bool tObjektPolygon::getroffen(int32_t x, int32_t y)
{
    if (tGrafikobjekt::getroffen(x, y))
        return true;
    return anzpunkte > 0 && ringGetroffen(x, y);
}

void tObjektPolygon::NeuBerechnen()
{
    if (anzpunkte == 0)
        return;
    int32_t l = runden(punkt[0].x), t = runden(punkt[0].y), r = l, b = t;
    for (int i = 1; i < anzpunkte; ++i) {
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
    for (int k = 0; k < anzpunkte; ++k)
        if (TBoebel *g = griff(Punktgriffe + k))
            g->SetPos(runden(punkt[k].x), runden(punkt[k].y));
    changed = true;
}

QString tObjektPolygon::name()
{
    return tSprachObjekt::getsprachtext(SprachTexte::PolygonObj::NoName);
}

int32_t tObjektPolygon::getsize()
{
    return 256;
}

void tObjektPolygon::setBoebelMode(TBoebelMode aBoebelMode)
{
    BoebelModeSetzen(aBoebelMode, {Dreh, Mitte, Groesse, Punktgriffe, -1}, false);
}

std::unique_ptr<tGrafikobjekt> tObjektPolygon::objcopy()
{
    auto kopie = std::make_unique<tObjektPolygon>();
    gemeinsamKopieren(*kopie);
    kopie->anzpunkte = anzpunkte;
    kopie->punkt = punkt;
    kopie->CreateBoebel();
    return kopie;
}

void tObjektPolygon::draw(TCanvas &blatt)
{
    SetStyle(blatt, false);
    polygon(blatt, FuellMuster, FuellFarbe, StiftFarbe, gerundetePunkte());
    Drehlinie(blatt, Dreh, Mitte);
    tGrafikobjekt::draw(blatt);
}

void tObjektPolygon::setpoint(int32_t index, int32_t x, int32_t y)
{
    CheckScreenBorder(x, y);
    if (index == Dreh) {
        DrehZiehen(Mitte, Dreh, x, y);
    } else if (index == Mitte) {
        MitteZiehen(Mitte, Dreh, x, y);
    } else if (index >= Groesse && index < Groesse + 8) {
        GroesseZiehen(Rolle(index - Groesse), x, y);
    } else if (index >= Punktgriffe && index <= 1000 && index - Punktgriffe < anzpunkte) {
        const tpunkt p{double(x), double(y)};
        punkt[index - Punktgriffe] = p;
        if (index == Punktgriffe)
            punkt[anzpunkte - 1] = p;
        NeuBerechnen();
        changed = true;
    } else if (index == -1) {
        KoerperZiehen(x, y, {Dreh, Mitte});
    }
}
