/*
 * Stores, loads, checks and draws a placeholder for a bar display bound to one project variable.
 * The save methods write corners, direction, bounds and variable number in a fixed order, and
 * felderLesen takes them back in that same order for both text formats, so a change to one side
 * needs the other. The old binary format has its own reader. After reading, the rectangle is
 * recalculated from the corners. Bounds are held as Real48 and pass through double on the way to
 * and from text.
 */
#include "tObjektBargraf.h"

#include "RecordFields.h"  // editor/model
#include "tSprachObjekt.h" // editor/model

#include <algorithm>

namespace {

double wert(const real48 &r)
{
    return qvx::Real48::toDouble(r);
}

} // namespace

tObjektBargraf::tObjektBargraf()
{
    symbolindex = 7;
    kennung = 8;
}

void tObjektBargraf::werkzeugvorgaben()
{
    minwert = qvx::Real48::fromDouble(0);
    maxwert = qvx::Real48::fromDouble(100);
    laufrichtung = 3;
    badresse = 0;
}

void tObjektBargraf::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(formSatz(Tag, true,
                      punktfelder(punkt) + u';' + setpara_int(laufrichtung) + u';' + setpara_float(wert(minwert))
                          + u';' + setpara_float(wert(maxwert)) + u';' + setpara_int(badresse)));
}

void tObjektBargraf::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    // Unlike the project record, the bounds lose their fraction here: a maxwert of 99.6 is written
    // as 100.
    SaveProc(formZielsatz(Zieltag, true,
                          zielpunktfelder(punkt) + u';' + setpara_int(laufrichtung) + u';'
                              + setpara_int(runden(wert(minwert))) + u';' + setpara_int(runden(wert(maxwert))) + u';'
                              + setpara_int(badresse)));
}

void tObjektBargraf::felderLesen(RecordFields &f)
{
    punkteLesen(f, punkt);
    // The limits are the range of the storage type, as with 0 to 65535 for the variable number
    // below.
    laufrichtung = uint8_t(f.nextInt(0, 255));
    minwert = qvx::Real48::fromDouble(f.nextFloat());
    maxwert = qvx::Real48::fromDouble(f.nextFloat());
    badresse = uint16_t(f.nextInt(0, 65535));
    NeuBerechnen();
}

bool tObjektBargraf::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    if (!formKopfLesen(f, true))
        return false;
    felderLesen(f);
    return f.ok();
}

bool tObjektBargraf::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    if (!tGrafikobjekt::ValidCheck(level, BackInfo))
        return false;
    if (variableVorhanden(badresse))
        return true;
    objektMelden(level, BackInfo, SprachTexte::ValidCheck::Error03);
    return false;
}

bool tObjektBargraf::oldladen(const tload &ldprg)
{
    uint8_t richtung = 0, adresse[2] = {};
    // The && chain follows the byte order of the file and stops at the first failed read, so its
    // operands must not be reordered.
    const bool ok = loadstyle(ldprg) && punkteLesenAlt(ldprg, punkt) && bytesLesen(ldprg, &richtung, 1)
        && real48Lesen(ldprg, minwert) && real48Lesen(ldprg, maxwert) && bytesLesen(ldprg, adresse, 2)
        && loadswitch(ldprg);
    // Runs after a failed read too: parts that were not reached then come from the zeroed locals.
    // The variable number is little-endian, so bytes 0x34, 0x12 give 0x1234.
    laufrichtung = richtung;
    badresse = uint16_t(adresse[0] | adresse[1] << 8);
    NeuBerechnen();
    return ok;
}

bool tObjektBargraf::newladen(QString &st)
{
    RecordFields f = sektionsfelder(st);
    newladenschalt(f);
    newladenstyle(f);
    Objektname = f.nextString();
    felderLesen(f);
    // Hands the unread remainder back, so that the caller can go on behind this object.
    st = f.rest();
    return f.ok();
}

QString tObjektBargraf::name()
{
    return tSprachObjekt::getsprachtext(SprachTexte::BargrafObj::NoName);
}

int32_t tObjektBargraf::getsize()
{
    return 79;
}

bool tObjektBargraf::VariableUsed(int32_t nr)
{
    return tGrafikobjekt::VariableUsed(nr) || badresse == nr;
}

void tObjektBargraf::VariablenBesuchen(const std::function<void(uint16_t &nummer)> &besuch)
{
    tGrafikobjekt::VariablenBesuchen(besuch);
    // Passes the field itself by reference, so a visitor can renumber it in place. A further
    // variable field would have to be added here, in VariableUsed and in ChangeVarIdx.
    besuch(badresse);
}

void tObjektBargraf::ChangeVarIdx(uint16_t aoldidx, uint16_t anewidx)
{
    tGrafikobjekt::ChangeVarIdx(aoldidx, anewidx);
    if (badresse == aoldidx)
        badresse = anewidx;
}

std::unique_ptr<tGrafikobjekt> tObjektBargraf::objcopy()
{
    auto kopie = std::make_unique<tObjektBargraf>();
    gemeinsamKopieren(*kopie);
    kopie->punkt = punkt;
    kopie->minwert = minwert;
    kopie->maxwert = maxwert;
    kopie->laufrichtung = laufrichtung;
    kopie->badresse = badresse;
    return kopie;
}

void tObjektBargraf::draw(TCanvas &blatt)
{
    kastenZeichnen(blatt);
    SetStyle(blatt, true);
    // Must follow SetStyle, which applies the object's own pen; the strip and arrow get a solid
    // line one pixel wide.
    blatt.Pen.Style = TCanvas::psSolid;
    blatt.Pen.Width = 1;
    richtungZeichnen(blatt, laufrichtung, FuellMuster, StiftFarbe);
    tGrafikobjekt::draw(blatt);
}
