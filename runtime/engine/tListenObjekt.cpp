/*
 * Lets an operator pick a list entry by keys or from a drop-down list and writes its value to the
 * PLC variable. Derived classes supply the entries, the choice and the drawing of a row. Keys go
 * through edit, where schritt moves the choice and abschliessen checks and writes it; touches go
 * through HMouseDown, which opens the list with dropOeffnen and hands later presses to dropDruck.
 * ItemStart, the first visible entry, ties scrolling, hit testing and drawing together.
 */
#include "tListenObjekt.h"

#include "ColorValue.h"
#include "udeclare.h"
#include "tProjekt.h"

#include <QPainter>

#include <algorithm>
#include <limits>

namespace qvx::rt {

namespace {

constexpr int Rahmen = 4;  // the list's height beyond its rows
// A quarter of the int range leaves room for sums and differences with coordinates without
// overflow.
constexpr int Unbegrenzt = std::numeric_limits<int>::max() / 4;

QSize anzeige()
{
    const tProjekt *p = tProjekt::instance();
    if (!p || p->displaydimx <= 0 || p->displaydimy <= 0)
        return QSize(Unbegrenzt, Unbegrenzt);
    return QSize(p->displaydimx, p->displaydimy);
}

const QImage &pfeil(bool oben)
{
    static const QImage hoch(QStringLiteral(":/laufzeit/PFEILUP.png"));
    static const QImage runter(QStringLiteral(":/laufzeit/PFEILDOWN.png"));
    return oben ? hoch : runter;
}

// The outline of (x1, y1) - (x2, y2), right and bottom edge outside.
void rechteck(QPainter &canvas, int x1, int y1, int x2, int y2)
{
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's size, so from 10 to
    // 20 a width of 9 paints pixels 10 to 19.
    canvas.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

} // namespace

bool tListenObjekt::bin_eingabeobj() const
{
    return bin_eingabefeld() && BenutzerEingabeFreigabe();
}

QString tListenObjekt::wertText(int eintrag) const
{
    if (eintrag < 0 || eintrag >= anzahl())
        return QStringLiteral("0");
    return wort_zu_text(refwert(eintrag), 5);
}

QString tListenObjekt::getvardata() const
{
    return wertText(auswahl());
}

// ---------------------------------------------------------------- keys

bool tListenObjekt::edit(uint16_t &taste)
{
    if (!fvisible || !bin_eingabeobj())
        return false;
    // Only Enter with a successful write returns true; every other path returns false.
    switch (taste) {
    case TasteVorher:
        schritt(-1);
        return false;
    case TasteNachher:
        schritt(1);
        return false;
    case TasteEsc:
        editing = false;
        setChanged(true);
        return false;
    case TasteEnter:
        return abschliessen();
    default:
        return false;
    }
}

void tListenObjekt::abgemeldet()
{
    if (bin_eingabeobj() || (!DropVisible && !editing))
        return;
    dropSchliessen();
    editing = false;
    setChanged(true);
}

void tListenObjekt::schritt(int richtung)
{
    const int n = anzahl();
    const int a = auswahl();
    editing = true;
    setChanged(true);
    // With no choice yet, the first key press selects the PLC's entry instead of stepping past it.
    if (a < 0 && vonPlcEintragAus()) {
        setAuswahl(plcEintrag());
        return;
    }
    // Wraps at both ends: of 5 entries, back from 0 gives 4 and on from 4 gives 0.
    int neu = a + richtung;
    if (richtung < 0 && a <= 0)
        neu = n - 1;
    else if (neu >= n || neu < 0)
        neu = 0;
    setAuswahl(neu);
}

bool tListenObjekt::abschliessen()
{
    editing = false;
    setChanged(true);
    edstring = wertText(auswahl()).trimmed();
    // A value the variable cannot hold is not written; the choice returns to the PLC's entry.
    if (!passtInVariable(get_eaadresse(true), text_zu_real(edstring))) {
        setAuswahl(plcEintrag());
        return false;
    }
    if (!wertSchreiben(get_eaadresse(true)))
        return false;
    // The address of the variable written, as the input field journals it.
    eingabeJournalisieren(edstring, get_eaadresse(true));
    return true;
}

// ---------------------------------------------------------------- touch

bool tListenObjekt::imDrop(int32_t x, int32_t y) const
{
    return x > dropleft && x < dropleft + dropwidth && y > droptop && y < droptop + dropheight;
}

bool tListenObjekt::imDropStreifen(int32_t x) const
{
    return x >= dropleft + dropwidth - Streifenbreite;
}

void tListenObjekt::dropSchliessen()
{
    if (DropVisible)
        setChanged(true);
    DropVisible = false;
}

bool tListenObjekt::HMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y)
{
    if (!fvisible)
        return false;
    const bool getroffen = TzEditObj::HMouseDown(button, shift, x, y);
    const bool gesperrt = getroffen && !nurAusgabe() && hatEintraege() && !BenutzerEingabeFreigabe();
    // The release is requested only when a locked input object with entries was hit. Without it an
    // open list is closed, and a hit object gives up the focus.
    if (!bin_eingabeobj() && !(gesperrt && freigabeErbitten())) {
        dropSchliessen();
        if (getroffen)
            fokusEntziehen();
        return false;
    }
    // An open list takes the press before the hit test counts, as it can reach beyond the object.
    if (DropVisible)
        return dropDruck(x, y);
    if (!getroffen) {
        dropSchliessen();
        return false;
    }
    fokusNehmen();
    dropOeffnen();
    return true;
}

bool tListenObjekt::dropDruck(int32_t x, int32_t y)
{
    if (!imDrop(x, y)) {
        dropSchliessen();
        return false;
    }
    const int n = anzahl();
    setChanged(true);
    if (imDropStreifen(x)) {
        if (y >= droptop + dropheight / 2) {
            // Stops when the last page is shown; if all entries fit, the limit is 0 and nothing
            // scrolls.
            if (ItemStart < n - std::min(n, SichtbareZeilen))
                ++ItemStart;
        } else if (ItemStart > 0) {
            --ItemStart;
        }
        return true;
    }
    // Row height 20, top 100, y 145 and ItemStart 2 give 45 / 20 + 2 = entry 4. The row height
    // must not be 0.
    const int eintrag = (y - droptop) / zeilenhoehe() + ItemStart;
    dropSchliessen();
    // The 4 pixels beyond the rows can yield an index past the end; the press is then used up
    // without a choice.
    if (eintrag >= n)
        return true;
    editing = false;
    if (!passtInVariable(get_eaadresse(true), refwert(eintrag)))
        return true;
    setAuswahl(eintrag);
    edstring = wertText(eintrag);
    wertSchreiben(get_eaadresse(true));
    return true;
}

void tListenObjekt::dropOeffnen()
{
    const QSize flaeche = anzeige();
    const int n = anzahl();
    ItemStart = 0;
    dropwidth = std::min(dropBreite(), flaeche.width() - fleft);
    // On a display 640 wide, an object at 500 that is 100 wide and wants a list of 148 gets one of
    // 140; as it starts in the right half, the list is aligned to its right edge, at 460.
    dropleft = 2 * fleft > flaeche.width() ? fleft + fwidth - dropwidth : fleft;
    dropleft = std::max(dropleft, 0);
    dropheight = std::min(n, SichtbareZeilen) * zeilenhoehe() + Rahmen;
    droptop = ftop;
    // A list too long for the space below ends at the object's lower edge instead, then at the
    // display's; one taller than the display starts at 0.
    if (droptop + dropheight > flaeche.height())
        droptop = ftop + fheight - dropheight;
    if (droptop + dropheight > flaeche.height())
        droptop = flaeche.height() - dropheight;
    droptop = std::max(droptop, 0);
    DropVisible = true;
    setChanged(true);
}

bool tListenObjekt::HMouseMove(Qt::KeyboardModifiers, int32_t x, int32_t y)
{
    if (!DropVisible || !imDrop(x, y) || imDropStreifen(x))
        return false;
    const int eintrag = (y - droptop) / zeilenhoehe() + ItemStart;
    // Moving over the rows only changes the choice; nothing is written until a press.
    if (eintrag < anzahl() && eintrag != auswahl()) {
        setAuswahl(eintrag);
        setChanged(true);
    }
    return false;
}

bool tListenObjekt::HMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y)
{
    return TFigur::HMouseUp(button, shift, x, y);
}

// ---------------------------------------------------------------- drop-down list

void tListenObjekt::EditfeldZeigen()
{
    TzEditObj::EditfeldZeigen();
    if (!fvisible || !DropVisible || !Canvas)
        return;
    const int rechts = dropleft + dropwidth;
    const int unten = droptop + dropheight;
    Canvas->save();
    Canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
    Canvas->setRenderHint(QPainter::Antialiasing, false);
    Canvas->setPen(QPen(Qt::black, 1));
    const uint32_t fuellung = dropFuellung();
    Canvas->setBrush(fuellung == clNone ? QColor(Qt::lightGray) : ColorValue::toQColor(fuellung));
    rechteck(*Canvas, dropleft, droptop, rechts, unten);
    pfeileZeichnen(rechts, unten);
    const int bis = std::min(ItemStart + SichtbareZeilen, anzahl());
    for (int e = ItemStart; e < bis; ++e)
        zeileZeichnen(e, droptop + (e - ItemStart) * zeilenhoehe());
    Canvas->restore();
}

void tListenObjekt::pfeileZeichnen(int rechts, int unten)
{
    Canvas->setBrush(QColor(128, 128, 128));
    rechteck(*Canvas, rechts - Streifenbreite, droptop, rechts, unten);
    if (ItemStart > 0)
        Canvas->drawImage(rechts - Streifenbreite + 1, droptop + 1, pfeil(true));
    rechteck(*Canvas, rechts - Streifenbreite, unten - Streifenbreite, rechts, unten);
    if (ItemStart + SichtbareZeilen < anzahl())
        Canvas->drawImage(rechts - Streifenbreite + 1, unten - Streifenbreite + 1, pfeil(false));
}

} // namespace qvx::rt
