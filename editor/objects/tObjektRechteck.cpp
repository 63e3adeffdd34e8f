/*
 * Keeps four freely movable corners and a fifth point that closes the ring for drawing and hit
 * tests. The corners are what counts: NeuBerechnen derives the closing point and the frame from
 * them and then lets the handles follow, so code that changes a corner has to call it afterwards.
 * The project and target records hold only the four corners, while the old binary format is read
 * into all five points.
 */
#include "tObjektRechteck.h"

#include "RecordFields.h"  // editor/model
#include "tSprachObjekt.h" // editor/model

#include <algorithm>

namespace {
// Rotate 12, centre 13, resize from 4, corners 0 to 3.
constexpr tGrafikobjekt::Griffe Griffsatz{12, 13, 4, 0, 3};
// The order has to match Griffsatz: four corner circles at 0 to 3, eight resize shapes at 4 to 11,
// then rotate at 12 and centre at 13.
constexpr TShapeType Griffformen[] = {stCircle, stCircle, stCircle, stCircle, stBackslash, stVert, stSlash,
                                      stHoriz,  stHoriz,  stSlash,  stVert,   stBackslash, stRotate, stMitte};
} // namespace

tObjektRechteck::tObjektRechteck()
{
    symbolindex = 3;
    kennung = 2;
    BoebelAnlegen(Griffformen);
}

void tObjektRechteck::platzieren(double x1, double y1, double x2, double y2)
{
    // Runs round the ring: clicks at (10, 20) and (50, 40) give (10, 20), (50, 20), (50, 40), (10,
    // 40) and (10, 20) again.
    punkt = {tpunkt{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    NeuBerechnen();
}

void tObjektRechteck::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(formSatz(Tag, true, punktfelder(std::span(punkt).first(4))));
}

void tObjektRechteck::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(formZielsatz(Zieltag, true, zielpunktfelder(std::span(punkt).first(4))));
}

bool tObjektRechteck::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    return formLesen(StIn, Tag, true, std::span(punkt).first(4));
}

bool tObjektRechteck::oldladen(const tload &ldprg)
{
    return formAltLaden(ldprg, punkt);
}

bool tObjektRechteck::newladen(QString &st)
{
    return formNeuLaden(st, std::span(punkt).first(4));
}

bool tObjektRechteck::getroffen(int32_t x, int32_t y)
{
    return tGrafikobjekt::getroffen(x, y) || ringGetroffen(x, y);
}

void tObjektRechteck::NeuBerechnen()
{
    rahmenSetzen(std::span(punkt).first(4));
    // Renewed on each call, so a changed p0 can't leave the ring open.
    punkt[4] = punkt[0];
    griffeNachfuehren();
    changed = true;
}

void tObjektRechteck::griffePlatzieren()
{
    for (int i = 0; i < 4; ++i)
        m_boebel[i]->SetPos(runden(punkt[i].x), runden(punkt[i].y));
    GroesseGriffeSetzen(Griffsatz.groesse);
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
    BoebelModeSetzen(aBoebelMode, Griffsatz, false);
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
    flaecheZeichnen(blatt, Griffsatz);
}

void tObjektRechteck::setpoint(int32_t index, int32_t x, int32_t y)
{
    CheckScreenBorder(x, y);
    // Handles 4 to 13 act on the whole shape and go to the shared drag code; only 0 to 3 are
    // indexes into punkt.
    if (index < 0 || index > 3) {
        griffZiehen(index, x, y, Griffsatz);
        return;
    }
    punkt[index] = {double(x), double(y)};
    if (index == 0)
        punkt[4] = punkt[0];
    NeuBerechnen();
    changed = true;
}
