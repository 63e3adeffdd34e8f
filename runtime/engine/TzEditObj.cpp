/*
 * Manages the input focus and takes an entry's value to the PLC and the journal. FokusObjekt names
 * the one holder: fokusNehmen releases the previous object before it enters the new one, while
 * fokusEntziehen clears the holder and sets FokusGesperrt until the next fokusNehmen. The edit
 * layer draws frame and cursor from the same fields that Zeichenstand hashes, so blinking leads to
 * a redraw. Range checks and writes go through the variable access of the current TBildUmgebung.
 */
#include "TzEditObj.h"

#include "TBildUmgebung.h"
#include "TSettings.h"
#include "VariableAccess.h"
#include "udeclare.h"

#include <QHashFunctions>
#include <QPainter>

namespace qvx::rt {

TzEditObj *FokusObjekt = nullptr;
bool FokusGesperrt = false;
QObject *TastaturDialog = nullptr;

TzEditObj::TzEditObj()
{
    setName(QStringLiteral("TZEditObj"));
}

TzEditObj::~TzEditObj()
{
    if (FokusObjekt == this)
        FokusObjekt = nullptr;
}

void TzEditObj::EditfeldZeigen()
{
    if (!fvisible)
        return;
    // FokusRahmen off: "Always on"; on: "On Inputs fields only", no frame on touch keys.
    if (focus && (!BinTouchInput() || !Settings.FokusRahmen))
        DrawFocus();
    if (editing)
        drawcursor();
}

size_t TzEditObj::Zeichenstand()
{
    // State that alters the drawing but is missing from this hash would need the changed flag to
    // become visible.
    return qHashMulti(0, focus, editing, focuschange, cursor_on, stpos, edstring, DropVisible);
}

void TzEditObj::drawcursor()
{
    // Both corners are inclusive: cx1 = cx2 = 4 gives a bar one pixel wide, and only cx2 < cx1
    // means no cursor.
    if (!cursor_on || !Canvas || cx2 < cx1 || cy2 < cy1)
        return;
    Canvas->save();
    // XOR with white inverts the pixels below, so the cursor contrasts with black and white alike;
    // restore brings back the former mode.
    Canvas->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    Canvas->fillRect(QRect(QPoint(fleft + cx1, ftop + cy1), QPoint(fleft + cx2, ftop + cy2)), Qt::white);
    Canvas->restore();
}

void TzEditObj::flipCursor()
{
    cursor_on = editing && !cursor_on;
}

void TzEditObj::setfocus(bool an)
{
    // Repeated calls with the same value must not restart the blinking; a real change begins with
    // the black phase.
    if (an != focus) {
        focus = an;
        focuschange = 0;
    }
}

void TzEditObj::DrawFocus()
{
    if (!focus || !Canvas)
        return;
    const bool schwarz = editing || focuschange == 0;
    QPen stift(schwarz ? Qt::black : Qt::white, 3);
    stift.setJoinStyle(Qt::MiterJoin);
    Canvas->setPen(stift);
    Canvas->setBrush(Qt::NoBrush);
    Canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
    Canvas->drawRect(QRect(fleft, ftop, fwidth, fheight));
}

bool TzEditObj::BenutzerEingabeFreigabe() const
{
    return !PWEbeneEnabled || TBildUmgebung::aktuell().ebeneFreigegeben(PasswortEbene);
}

void TzEditObj::fokusNehmen()
{
    FokusGesperrt = false;
    if (FokusObjekt != this) {
        if (FokusObjekt)
            FokusObjekt->setfocus(false);
        FokusObjekt = this;
    }
    setfocus(true);
}

void TzEditObj::fokusEntziehen()
{
    FokusGesperrt = true;
    // The holder is cleared and editing ended before the virtual setfocus runs, so an override
    // already sees the entry as finished.
    TzEditObj *alt = FokusObjekt;
    if (!alt)
        return;
    FokusObjekt = nullptr;
    alt->editing = false;
    alt->setfocus(false);
    alt->setChanged(true);
}

bool TzEditObj::freigabeErbitten()
{
    fokusEntziehen();
    TBildUmgebung::aktuell().freigabeErbitten(PasswortEbene);
    // Asked again, because the log-on just offered may have changed who is logged on.
    return BenutzerEingabeFreigabe();
}

bool TzEditObj::wertSchreiben(int32_t variable, bool melden, PlcSchreibart art) const
{
    VariableAccess *variablen = TBildUmgebung::aktuell().variablen();
    if (!variablen || variable < 0)
        return false;
    const PlcWriteResult result = variablen->setvardataAls(art, variable, getvardata());
    if (result == PlcWriteResult::NichtVerbunden && melden)
        TBildUmgebung::aktuell().ohneVerbindung();
    return result != PlcWriteResult::Nothing && result != PlcWriteResult::NichtVerbunden;
}

bool TzEditObj::passtInVariable(int32_t variable, double wert) const
{
    VariableAccess *variablen = TBildUmgebung::aktuell().variablen();
    const std::optional<Wertebereich> bereich = variablen ? variablen->wertebereich(variable) : std::nullopt;
    if (!bereich)
        return true;
    const Wertebereich::Lage lage = bereich->lage(wert);
    if (lage == Wertebereich::Lage::Innen)
        return true;
    const bool unten = lage == Wertebereich::Lage::Darunter;
    // With a range of 0 to 255, the value 300 is not below it, so the box names 255, without
    // decimals.
    grenzeZeigen(unten, unten ? bereich->min : bereich->max, 0);
    return false;
}

void TzEditObj::grenzeZeigen(bool zuKlein, double grenze, int nachkomma)
{
    TBildUmgebung &umgebung = TBildUmgebung::aktuell();
    const QString text = umgebung.text(zuKlein ? LaufzeitTexte::T20106 : LaufzeitTexte::T20105);
    umgebung.fehlerZeigen(prozent_zahl_einsetzen(text, 7, nachkomma, grenze));
}

void TzEditObj::eingabeJournalisieren(const QString &wert, int32_t variable) const
{
    TBildUmgebung &umgebung = TBildUmgebung::aktuell();
    const std::optional<SpsAdresse> adresse = umgebung.variablenAdresse(variable);
    if (!adresse)
        return;
    const QString ziel = umgebung.adressSchreibweise() == 1
                             ? QStringLiteral("DB%1 DW%2").arg(adresse->hi).arg(adresse->lo)
                             : QStringLiteral("Adr. %1").arg(adresse->lo);
    // Both texts are inserted in one step, so a "%2" typed by the operator stays as it is. Value
    // 12 at hi 10, lo 4 gives "[12] -> DB10 DW4", or "[12] -> Adr. 4" in the other notation.
    umgebung.eingabeJournal(QStringLiteral("[%1] -> %2").arg(wert, ziel));
}

} // namespace qvx::rt
