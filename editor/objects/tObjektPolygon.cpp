/*
 * Builds a filled polygon from clicks or from one of three record formats and keeps points, frame
 * and handles in step. Clicks and loaders fill the same array, of which only the first anzpunkte
 * entries count. Both then call CreateBoebel, which fits the number of point handles to the
 * points, and after it NeuBerechnen, which sets the frame and places the handles; the other way
 * round, new handles would stay unplaced. Dragging a point also ends in NeuBerechnen.
 */
#include "tObjektPolygon.h"

#include "RecordFields.h"  // editor/model
#include "tSprachObjekt.h" // editor/model

#include <algorithm>

namespace {
// Point k belongs to handle 10 + k; setpoint and griffePlatzieren both convert with this offset.
constexpr int Punktgriffe = 10;
// Rotate 0, centre 1, resize from 2, point handles from 10 to the end.
constexpr tGrafikobjekt::Griffe Griffsatz{0, 1, 2, Punktgriffe, -1};
} // namespace

tObjektPolygon::tObjektPolygon()
{
    symbolindex = 5;
    kennung = 4;
    BoebelAnlegen(Rundgriffe);
}

void tObjektPolygon::CreateBoebel()
{
    // Stored before the early return, so that griffeErgaenzen makes the right number even if the
    // handles come into being later.
    m_punktgriffe = anzpunkte;
    if (!griffeAngelegt())
        return;
    // Cuts back to the ten fixed handles first; otherwise a second call would add point handles on
    // top of the old ones.
    m_boebel.resize(Punktgriffe);
    griffeErgaenzen();
}

void tObjektPolygon::griffeErgaenzen()
{
    for (int k = 0; k < m_punktgriffe; ++k)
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
    // With 50 points placed, the next click closes wherever it lands: the copy of p0 goes to index
    // 50 and anzpunkte becomes 51, exactly the array's size.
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
    const QString anzahl = setpara_int(anzpunkte);
    SaveProc(formSatz(Tag, true, anzpunkte > 0 ? anzahl + u';' + punktfelder(punkte()) : anzahl));
}

void tObjektPolygon::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    const QString anzahl = setpara_int(anzpunkte);
    SaveProc(formZielsatz(Zieltag, true, anzpunkte > 0 ? anzahl + u';' + zielpunktfelder(punkte()) : anzahl));
}

bool tObjektPolygon::punkteMitAnzahlLesen(RecordFields &f)
{
    const int32_t anzahl = f.nextInt();
    // Must be set before punkte() is called, whose span is anzpunkte long. A count of 60 reads 51
    // points and answers false; a negative one reads none and also answers false.
    anzpunkte = uint16_t(std::clamp(anzahl, 0, MaxPunkte));
    punkteLesen(f, punkte());
    CreateBoebel();
    NeuBerechnen();
    return anzahl == anzpunkte;
}

bool tObjektPolygon::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    if (!formKopfLesen(f, true))
        return false;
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
    // Each surplus point takes four bytes, which must be consumed so that loadswitch starts at its
    // own data: of 60 stored points 50 are kept and 40 bytes skipped.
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
    // Without points there is nothing to span a frame around, so the old frame and handles stay.
    if (anzpunkte == 0)
        return;
    rahmenSetzen(punkte());
    griffeNachfuehren();
    changed = true;
}

void tObjektPolygon::griffePlatzieren()
{
    GroesseGriffeSetzen(Griffsatz.groesse);
    for (int k = 0; k < anzpunkte; ++k)
        if (TBoebel *g = griff(Punktgriffe + k))
            g->SetPos(runden(punkt[k].x), runden(punkt[k].y));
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
    BoebelModeSetzen(aBoebelMode, Griffsatz, false);
}

std::unique_ptr<tGrafikobjekt> tObjektPolygon::objcopy()
{
    auto kopie = std::make_unique<tObjektPolygon>();
    gemeinsamKopieren(*kopie);
    kopie->anzpunkte = anzpunkte;
    kopie->punkt = punkt;
    // Comes after the points, because it takes the handle count from the copy's anzpunkte.
    kopie->CreateBoebel();
    return kopie;
}

void tObjektPolygon::draw(TCanvas &blatt)
{
    flaecheZeichnen(blatt, Griffsatz);
}

void tObjektPolygon::setpoint(int32_t index, int32_t x, int32_t y)
{
    CheckScreenBorder(x, y);
    const int k = index - Punktgriffe;
    if (index < Punktgriffe || index > 1000 || k >= anzpunkte) {
        griffZiehen(index, x, y, Griffsatz);
        return;
    }
    punkt[k] = {double(x), double(y)};
    // The last entry repeats p0, so it has to follow when p0 is dragged, or the ring would open.
    if (k == 0)
        punkt[anzpunkte - 1] = punkt[0];
    NeuBerechnen();
    changed = true;
}
