/*
 * Holds and draws a trend field: a box with a value arrow, a time arrow and an optional time
 * scale. Three readers fill the same fields: project text and the older section text share
 * felderLesen, while the binary format has its own byte layout. Each of them finishes with
 * NeuBerechnen. In the editor only the axes and sample labels are drawn, no measured curve.
 */
#include "tObjektPlotgraf.h"

#include "RecordFields.h"       // editor/model
#include "fonttext_zeichnen.h"  // editor/model
#include "qvxtypes.h"           // editor/model
#include "tSprachObjekt.h"      // editor/model

#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

// The limits are kept as 6-byte Pascal reals; text output and rounding need them as double.
double wert(const real48 &r)
{
    return qvx::Real48::toDouble(r);
}

} // namespace

tObjektPlotgraf::tObjektPlotgraf()
{
    symbolindex = 8;
    kennung = 9;
}

// With `zeitachse` at 1 a new trend starts without a time scale, as draw paints the scale only for
// other values.
void tObjektPlotgraf::werkzeugvorgaben()
{
    minwert = qvx::Real48::fromDouble(0);
    maxwert = qvx::Real48::fromDouble(100);
    laufrichtung = 0;
    zeitachse = 1;
    takt = 1;
    zfarbe = 1;
    wadr = 0;
    sadr = 0;
}

void tObjektPlotgraf::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(formSatz(Tag, true,
                      punktfelder(punkt) + u';' + setpara_float(wert(minwert)) + u';' + setpara_float(wert(maxwert))
                          + u';' + setpara_int(laufrichtung) + u';' + setpara_int(takt) + u';'
                          + setpara_int(zeitachse) + u';' + setpara_int(int32_t(zfarbe)) + u';' + setpara_int(wadr)
                          + u';' + setpara_int(sadr)));
}

// The order differs from the project record: the running direction comes before the limits, and
// the limits are rounded to whole numbers, so 12.4 goes out as 12.
void tObjektPlotgraf::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(formZielsatz(Zieltag, true,
                          zielpunktfelder(punkt) + u';' + setpara_int(laufrichtung) + u';'
                              + setpara_int(runden(wert(minwert))) + u';' + setpara_int(runden(wert(maxwert)))
                              + u';' + setpara_int(takt) + u';' + setpara_int(zeitachse) + u';'
                              + setpara_int(int32_t(zfarbe)) + u';' + setpara_int(wadr) + u';' + setpara_int(sadr)));
}

// Reads the part common to both text formats, in the order V7SaveToProjekt writes it. The formats
// differ in the colour only: `farbeAlsIndex` takes a palette index from 0 to 255 and converts it,
// otherwise the number is the colour itself.
void tObjektPlotgraf::felderLesen(RecordFields &f, bool farbeAlsIndex)
{
    punkteLesen(f, punkt);
    minwert = qvx::Real48::fromDouble(f.nextFloat());
    maxwert = qvx::Real48::fromDouble(f.nextFloat());
    laufrichtung = uint8_t(f.nextInt(0, 255));
    takt = uint8_t(f.nextInt(0, 255));
    zeitachse = uint8_t(f.nextInt(0, 255));
    zfarbe = farbeAlsIndex ? vga_farbe(uint32_t(f.nextInt(0, 255))) : uint32_t(f.nextInt());
    wadr = uint16_t(f.nextInt(0, 65535));
    sadr = uint16_t(f.nextInt(0, 65535));
    NeuBerechnen();
}

bool tObjektPlotgraf::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    if (!formKopfLesen(f, true))
        return false;
    felderLesen(f, false);
    return f.ok();
}

bool tObjektPlotgraf::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    if (!tGrafikobjekt::ValidCheck(level, BackInfo))
        return false;
    const bool wertDa = variableVorhanden(wadr), statusDa = variableVorhanden(sadr);
    if (wertDa && statusDa)
        return true;
    // Error03 means that only the value variable is missing. Error05 stands for a missing status
    // variable and is also the one reported when both are missing.
    objektMelden(level, BackInfo, statusDa ? SprachTexte::ValidCheck::Error03 : SprachTexte::ValidCheck::Error05);
    return false;
}

bool tObjektPlotgraf::oldladen(const tload &ldprg)
{
    // Zeroed so that a file ending early gives defined settings and addresses. The chain below
    // stops at the first failed read, yet the assignments after it still run.
    uint8_t einstellung[4] = {}, adressen[4] = {};
    const bool ok = loadstyle(ldprg) && punkteLesenAlt(ldprg, punkt) && real48Lesen(ldprg, minwert)
        && real48Lesen(ldprg, maxwert) && bytesLesen(ldprg, einstellung, 4) && bytesLesen(ldprg, adressen, 4)
        && loadswitch(ldprg);
    laufrichtung = einstellung[0];
    takt = einstellung[1];
    zeitachse = einstellung[2];
    zfarbe = vga_farbe(einstellung[3]);
    // The addresses are stored low byte first: the bytes 0x34, 0x12 give 0x1234, that is 4660.
    wadr = uint16_t(adressen[0] | adressen[1] << 8);
    sadr = uint16_t(adressen[2] | adressen[3] << 8);
    NeuBerechnen();
    return ok;
}

bool tObjektPlotgraf::newladen(QString &st)
{
    RecordFields f = sektionsfelder(st);
    newladenschalt(f);
    newladenstyle(f);
    Objektname = f.nextString();
    felderLesen(f, true);
    // Hands the unread remainder back through `st`, so the caller can go on with whatever follows
    // this object.
    st = f.rest();
    return f.ok();
}

QString tObjektPlotgraf::getzsatz()
{
    return Achsenfont.toString();
}

QString tObjektPlotgraf::name()
{
    return tSprachObjekt::getsprachtext(SprachTexte::PlotgrafObj::NoName);
}

int32_t tObjektPlotgraf::getsize()
{
    return 3285;
}

bool tObjektPlotgraf::VariableUsed(int32_t nr)
{
    return tGrafikobjekt::VariableUsed(nr) || sadr == nr || wadr == nr;
}

void tObjektPlotgraf::VariablenBesuchen(const std::function<void(uint16_t &nummer)> &besuch)
{
    tGrafikobjekt::VariablenBesuchen(besuch);
    besuch(sadr);
    besuch(wadr);
}

// Both addresses are tested on their own, since value and status may share one variable.
void tObjektPlotgraf::ChangeVarIdx(uint16_t aoldidx, uint16_t anewidx)
{
    tGrafikobjekt::ChangeVarIdx(aoldidx, anewidx);
    if (wadr == aoldidx)
        wadr = anewidx;
    if (sadr == aoldidx)
        sadr = anewidx;
}

// Each field of the trend is copied by hand; one added to the class but not here would fall back
// to its default in every copy.
std::unique_ptr<tGrafikobjekt> tObjektPlotgraf::objcopy()
{
    auto kopie = std::make_unique<tObjektPlotgraf>();
    gemeinsamKopieren(*kopie);
    kopie->punkt = punkt;
    kopie->minwert = minwert;
    kopie->maxwert = maxwert;
    kopie->laufrichtung = laufrichtung;
    kopie->takt = takt;
    kopie->zeitachse = zeitachse;
    kopie->zfarbe = zfarbe;
    kopie->wadr = wadr;
    kopie->sadr = sadr;
    return kopie;
}

void tObjektPlotgraf::draw(TCanvas &blatt)
{
    kastenZeichnen(blatt);
    blatt.Pen.Color = 0xFFFFFF;
    blatt.Pen.Style = TCanvas::psSolid;
    blatt.Pen.Width = 1;
    // Value arrow with its strip, then the time arrow.
    const int wertrichtung = laufrichtung == 0 ? 3 : 0, zeitrichtung = laufrichtung == 0 ? 0 : 1;
    // The readers accept a running direction up to 255, but arrows and scale exist only for 0 and
    // 1. With a higher value just the box and the base class part appear.
    if (laufrichtung <= 1) {
        SetStyle(blatt, true);
        blatt.Pen.Width = 1;
        richtungZeichnen(blatt, wertrichtung, FuellMuster, StiftFarbe);
        pfeilZeichnen(blatt, zeitrichtung);
        // The colours must follow SetStyle, which applies the object's own style, and the width is
        // set to 1 again so that a thick object pen does not thicken the scale.
        SetStyle(blatt, false);
        blatt.Pen.Width = 1;
        blatt.Pen.Color = zfarbe;
        blatt.Font.Color = zfarbe;
        if (zeitachse != 1)
            skalaZeichnen(blatt);
    }
    tGrafikobjekt::draw(blatt);
}

namespace {
// The part of the sheet the painter reaches, in picture coordinates; a
// label stands up to 40 pixels beside its mark.
QRect sichtbar(QPainter &maler)
{
    // Maps the device area back through the painter's transform. A sheet of 800 by 480 at zoom 2
    // covers 400 by 240 in picture coordinates, and 40 are added on each side. Without a device
    // the full coordinate range is returned, so no mark is left out.
    const QPaintDevice *geraet = maler.device();
    if (!geraet)
        return QRect(-MaxKoordinate, -MaxKoordinate, 2 * MaxKoordinate, 2 * MaxKoordinate);
    const QRectF flaeche = maler.worldTransform().inverted().mapRect(QRectF(0, 0, geraet->width(), geraet->height()));
    return flaeche.toAlignedRect().adjusted(-40, -40, 40, 40);
}

// The marks von, von + schritt, ... up to bis that lie in vorn..hinten:
// the first and the one after the last.
std::pair<int64_t, int64_t> marken(int64_t von, int64_t bis, int64_t schritt, int64_t vorn, int64_t hinten)
{
    // Rounds up to the next mark at or after `vorn`, but never before `von`. With von 100, step 10
    // and vorn 137, (37 + 9) / 10 is 4, so the first mark is 140. The second value is an exclusive
    // limit, not a mark: bis 500 and hinten 300 give 301. When nothing is visible the limit is not
    // above the first mark and the caller's loop does not run.
    const int64_t erste = von + std::max<int64_t>(0, (vorn - von + schritt - 1) / schritt) * schritt;
    return {erste, std::min(bis, hinten) + 1};
}
} // namespace

void tObjektPlotgraf::skalaZeichnen(TCanvas &blatt)
{
    // Only the marks on the sheet: a trend far wider than the sheet draws as fast.
    const int l = int(left), t = int(top), r = runden(left + width), b = runden(top + height);
    const QRect sicht = sichtbar(blatt.painter());
    // Direction 0 has its time axis below the box, direction 1 to the left of it.
    if (laufrichtung == 0) {
        blatt.MoveTo(l, b + 1);
        blatt.LineTo(r, b + 1);
        const auto [von, bis] = marken(l, r, 10, sicht.left(), sicht.right());
        // Counting in 64 bits keeps the last step beyond the right edge from overflowing.
        for (int64_t x = von; x < bis; x += 10) {
            blatt.MoveTo(int(x), b + 5);
            blatt.LineTo(int(x), b + 2);
            // Measured from the left edge, not from the first visible mark, so labels keep their
            // places when the sheet is scrolled. With l = 100 they stand at 100, 140 and 180, each
            // 30 wide and centred on its mark.
            if ((x - l) % 40 == 0)
                beschriftungZeichnen(blatt, int(x) - 15, b + 10, 30, 8);
        }
        return;
    }
    blatt.MoveTo(l - 1, t);
    blatt.LineTo(l - 1, b);
    const auto [von, bis] = marken(t, b, 10, sicht.top(), sicht.bottom());
    for (int64_t y = von; y < bis; y += 10) {
        blatt.MoveTo(l - 5, int(y));
        blatt.LineTo(l - 2, int(y));
        // Labels are only 8 high, so every second mark has room for one. They span l - 38 to l -
        // 7, within the 40 pixels that sichtbar adds.
        if ((y - t) % 20 == 0)
            beschriftungZeichnen(blatt, l - 38, int(y) - 4, 31, 8);
    }
}

void tObjektPlotgraf::beschriftungZeichnen(TCanvas &blatt, int x, int y, int breite, int hoehe)
{
    // `breite` and `hoehe` matter only for the box below; the text is placed by its corner alone.
    if (FuellMuster != 0) {
        fonttext_zeichnen(blatt.painter(), int16_t(x), int16_t(y), zfarbe, FuellFarbe, false, Achsenfont.toString(),
                          Zeitmuster.toString());
        return;
    }
    // Fill pattern 0: a crossed box.
    const int r = x + breite, b = y + hoehe;
    blatt.MoveTo(x, y);
    // One stroke draws the four sides back to the start and goes on along the first diagonal; the
    // second diagonal needs a new start point.
    for (QPoint p : {QPoint(r, y), QPoint(r, b), QPoint(x, b), QPoint(x, y), QPoint(r, b)})
        blatt.LineTo(p.x(), p.y());
    blatt.MoveTo(r, y);
    blatt.LineTo(x, b);
}
