/*
 * Loads a touch key from its project record, draws its picture and LED, and turns touches or the
 * Enter key into actions. A press runs from HMouseDown through druecken, which acts at once for
 * emulated keys, bits, counters and status; picture calls and runtime functions wait for
 * loslassen, called by HMouseUp. Pressed holds that a press was taken and Down that it shows,
 * while a status key is drawn from State. PLC values come in through setwertvariable and go out
 * through schreiben.
 */
#include "tObjektTouchfeld.h"

#include "ColorValue.h"
#include "Paths.h"
#include "Rounding.h"
#include "TBildUmgebung.h"
#include "TFeldLeser.h"
#include "projektbitmap_laden.h"
#include "uGraphicsUtility.h"
#include "udeclare.h"

#include <QPainter>

namespace qvx::rt {

namespace {

constexpr int LedKreis = 18;   // beside an edge
constexpr int LedMitte = 20;   // centred
constexpr int LedAbstand = 2;  // beyond LEDSize from the edge

// Start and end of the LED across one side of `laenge`.
std::pair<int, int> ledStrecke(int lage, int laenge, int groesse)
{
    // With the default 64 by 40 key, LED right and top and LEDSize 16, the LED runs from 28 to 46
    // across and from 18 to 36 down; centred across it would run from 22 to 42.
    switch (lage) {
    case 0:
        return {groesse + LedAbstand, groesse + LedAbstand + LedKreis};
    case 1:
        return {(laenge - LedMitte) / 2, (laenge - LedMitte) / 2 + LedMitte};
    default:
        return {laenge - groesse - LedAbstand - LedKreis, laenge - groesse - LedAbstand};
    }
}

} // namespace

tObjektTouchfeld::tObjektTouchfeld()
{
    setName(QStringLiteral("TTouchObj"));
    setWidth(64);
    setHeight(40);
}

Qt::Key tObjektTouchfeld::emulierteTaste(int index)
{
    constexpr int Funktionstasten = 12;
    constexpr int MbisP = 4;
    // Index 11 gives F12, 12 gives M, 16 gives A and 27 gives L. The index is not checked here, so
    // callers test it against EmulierteTasten first.
    if (index < Funktionstasten)
        return Qt::Key(Qt::Key_F1 + index);
    if (index < Funktionstasten + MbisP)
        return Qt::Key(Qt::Key_M + index - Funktionstasten);
    return Qt::Key(Qt::Key_A + index - Funktionstasten - MbisP);
}

// ---------------------------------------------------------------- record

QImage tObjektTouchfeld::bitmapLaden(TFeldLeser &leser, const char *feld, QString &datei)
{
    QString nummer = leser.roh(feld);
    if (nummer.startsWith(u'"'))
        nummer = feld_entquoten(nummer);
    datei = QStringLiteral("PIC") + nummer + QStringLiteral(".BMP");
    // A missing picture leaves the key without it; a name with folder parts is reported.
    if (Paths::isPlainFileName(datei) && !Paths::existsNoCase(Paths::runtimeFolder(QStringLiteral("projekt")), datei))
        return QImage();
    return projektbitmap_laden(datei);
}

bool tObjektTouchfeld::laden(const QString &rest)
{
    TFeldLeser leser(rest);
    kopf_lesen(leser);
    setLeft(leser.koordinate("left"));
    setTop(leser.koordinate("top"));
    setWidth(leser.koordinate("width"));
    setHeight(leser.koordinate("height"));
    NormalBitmap = bitmapLaden(leser, "released bitmap", BMPFileNormal);
    PressedBitmap = bitmapLaden(leser, "pressed bitmap", BMPFilePressed);
    BMPTransparentColor = uint32_t(leser.ganzzahl("transparent colour"));
    LEDEnable = leser.wahrheit("LED");
    LEDColorOn = uint32_t(leser.ganzzahl("LED colour on"));
    LEDColorOff = uint32_t(leser.ganzzahl("LED colour off"));
    const QString quer = leser.text("LED across");
    const QString hoch = leser.text("LED down");
    if (quer == u"HPLeft" || quer == u"HPCenter" || quer == u"HPRight")
        LEDHorzPos = quer == u"HPLeft" ? HPLeft : quer == u"HPCenter" ? HPCenter : HPRight;
    if (hoch == u"VPTop" || hoch == u"VPCenter" || hoch == u"VPBottom")
        LEDVertPos = hoch == u"VPTop" ? VPTop : hoch == u"VPCenter" ? VPCenter : VPBottom;
    LEDSize = leser.koordinate("LED size");
    const int32_t led = text_zu_int_vorgabe(leser.text("LED variable"), 1);  // 1-based; 0 and below: the first
    LEDVariable = led > 0 ? led - 1 : 0;
    PWEbeneEnabled = leser.wahrheit("user level enabled");
    PasswortEbene = uint16_t(leser.ganzzahl("user level"));
    PWViewEnabled = leser.wahrheit("hidden without level");
    FunkCode = leser.ganzzahl("function");
    if (FunkCode > Keine) {
        FunkValue = leser.ganzzahl("function value");
        // Variable numbers are 1-based in the record and 0-based here: 7 becomes 6, and 0 or less
        // becomes -1, which mitVariable refuses. The other codes keep the number as read.
        if (FunkCode >= BitSetzen && FunkCode <= Status)
            FunkValue = FunkValue > 0 ? FunkValue - 1 : -1;
    }
    if (FunkCode == Aufwaerts || FunkCode == Abwaerts) {
        FunkMinMaxEnabled = leser.wahrheit("limits");
        if (FunkMinMaxEnabled) {
            FunkCountMin = leser.ganzzahl("minimum");
            FunkCountMax = leser.ganzzahl("maximum");
            FunkCountStop = leser.wahrheit("stop at limits");
        }
        FunkCountStep = leser.ganzzahl("step");
    }
    if (FunkCode == Status)
        FunkEinrast = leser.wahrheit("latching");
    // This waits until here because the transparent colour is read after both pictures.
    NormalBitmap = FarbeTransparent(NormalBitmap, BMPTransparentColor);
    PressedBitmap = FarbeTransparent(PressedBitmap, BMPTransparentColor);
    return geladen(leser);
}

// ---------------------------------------------------------------- values

int32_t tObjektTouchfeld::funktionsvariable() const
{
    return FunkCode >= BitSetzen && FunkCode <= Status ? FunkValue : -1;
}

QString tObjektTouchfeld::getvardata() const
{
    return int_zu_text_breite(int32_t(VarWert), 8);
}

void tObjektTouchfeld::setwertvariable(double wert)
{
    // A momentary status matches neither branch: its State follows the press alone, and a value
    // from the PLC does not change it. For a latching one only zero or not zero after rounding
    // counts, so 0.4 is off.
    if (FunkCode == Status && FunkEinrast) {
        const bool an = Rounding::halfEven(wert) != 0;
        if (an != State) {
            State = an;
            setChanged(true);
        }
    } else if (FunkCode >= Tastatur && FunkCode <= Abwaerts) {
        const auto neu = uint32_t(Rounding::halfEven(wert));
        if (neu != VarWert) {
            VarWert = neu;
            setChanged(true);
        }
    }
}

void tObjektTouchfeld::setLEDwertvariable(double wert)
{
    const bool an = Rounding::halfEven(wert) != 0;
    if (an != LEDWert) {
        LEDWert = an;
        setChanged(true);
    }
}

// With a variable, schreiben sets Pressed again, so the callers that end a press clear it after
// this call, not before.
void tObjektTouchfeld::statusAus()
{
    State = false;
    if (mitVariable()) {
        VarWert = 0;
        schreiben(false);
    }
}

void tObjektTouchfeld::ResetBotton()
{
    // A momentary status key left while held goes off as on its release.
    if (FunkCode == Status && !FunkEinrast && State)
        statusAus();
    if (!Pressed)
        return;
    Pressed = false;
    Down = false;
    setChanged(true);
    // The emulated key went down at the press, so its release must be sent here; with Pressed
    // cleared, loslassen no longer sends it.
    if (FunkCode == Tastatur && FunkValue >= 0 && FunkValue < EmulierteTasten)
        TBildUmgebung::aktuell().tasteEmulieren(emulierteTaste(FunkValue), false);
}

// ---------------------------------------------------------------- drawing

void tObjektTouchfeld::sichtbarkeitPruefen()
{
    // Without the hiding option Uservisible is left alone; a locked key then stays in view, and
    // EditfeldZeigen hatches it.
    if (!PWViewEnabled)
        return;
    const bool sichtbar = BenutzerEingabeFreigabe();
    if (sichtbar != Uservisible) {
        Uservisible = sichtbar;
        setChanged(true);
    }
}

size_t tObjektTouchfeld::Zeichenstand()
{
    sichtbarkeitPruefen();
    return TzEditObj::Zeichenstand();
}

void tObjektTouchfeld::Userchanged()
{
    sichtbarkeitPruefen();
}

void tObjektTouchfeld::Zeigen()
{
    sichtbarkeitPruefen();
    if (!fvisible || !Uservisible || !Canvas)
        return;
    // A status key shows its State, so a latching one stays pressed after release; the others
    // follow Down and show released while the finger is off the key.
    const bool gedrueckt = FunkCode == Status ? State : Down;
    if (FunkCode >= Keine && FunkCode <= Laufzeitfunktion) {
        const QImage &bild = gedrueckt ? PressedBitmap : NormalBitmap;
        Canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
        Canvas->drawImage(fleft, ftop, bild);
    }
    if (LEDEnable)
        ledZeichnen();
}

void tObjektTouchfeld::ledZeichnen()
{
    const auto [x1, x2] = ledStrecke(LEDHorzPos, fwidth, LEDSize);
    const auto [y1, y2] = ledStrecke(LEDVertPos, fheight, LEDSize);
    Canvas->save();
    Canvas->setRenderHint(QPainter::Antialiasing, false);
    Canvas->setPen(QPen(Qt::black, 1));
    Canvas->setBrush(ColorValue::toQColor(LEDWert ? LEDColorOn : LEDColorOff));
    Canvas->drawEllipse(QRect(fleft + x1, ftop + y1, x2 - x1 - 1, y2 - y1 - 1));
    Canvas->restore();
}

void tObjektTouchfeld::EditfeldZeigen()
{
    sichtbarkeitPruefen();
    if (!fvisible || !Uservisible)
        return;
    // WrongFlag is set by a refused press and cleared by a release inside the key; until then the
    // hatching is red instead of grey.
    if (Canvas && (!BenutzerEingabeFreigabe() || WrongFlag)) {
        Canvas->save();
        Canvas->setPen(QPen(Qt::red, 1));
        // Locked: grey cross hatching; refused press: red.
        Canvas->setBrush(QBrush(WrongFlag ? QColor(Qt::red) : QColor(128, 128, 128), Qt::DiagCrossPattern));
        Canvas->drawRect(QRect(fleft, ftop, fwidth - 1, fheight - 1));
        Canvas->restore();
    }
    TzEditObj::EditfeldZeigen();
}

// ---------------------------------------------------------------- press and release

bool tObjektTouchfeld::innen(int32_t x, int32_t y) const
{
    // The border itself does not count: a key at left 10 with width 64 takes x from 11 to 73.
    return x > fleft && x < fleft + fwidth && y > ftop && y < ftop + fheight;
}

bool tObjektTouchfeld::mitVariable() const
{
    // Both conditions matter: FunkValue is -1 for an unusable number, and a numbered variable may
    // have no address.
    return FunkValue >= 0 && TBildUmgebung::aktuell().variablenAdresse(FunkValue).has_value();
}

void tObjektTouchfeld::schreiben(bool melden)
{
    // A status goes on and off in order: a short tap is not swallowed by its
    // release. A momentary one is the key's state: the PLC gets it when the link returns.
    const PlcSchreibart art = FunkCode != Status ? PlcSchreibart::Sofort
                              : FunkEinrast      ? PlcSchreibart::InFolge
                                                 : PlcSchreibart::Zustand;
    wertSchreiben(FunkValue, melden, art);
    Pressed = true;
}

bool tObjektTouchfeld::HMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int32_t x, int32_t y)
{
    sichtbarkeitPruefen();
    if (!fvisible || !Uservisible || FunkCode == Keine || button != Qt::LeftButton || !innen(x, y))
        return false;
    fokusNehmen();
    setChanged(true);
    // A locked key still takes the focus and the touch, so true is returned, but druecken is
    // skipped and nothing is sent.
    if (!BenutzerEingabeFreigabe()) {
        WrongFlag = true;
        return true;
    }
    druecken();
    return true;
}

uint32_t tObjektTouchfeld::hochgezaehlt() const
{
    if (!FunkMinMaxEnabled)
        return VarWert + uint32_t(FunkCountStep);
    // The last value from which a full step still fits, in 64 bits so the subtraction cannot
    // overflow. With maximum 100 and step 10 it is 90: 90 counts to 100, while 95 goes to 100 if
    // stopping at limits and otherwise to the minimum.
    const int64_t grenze = int64_t(FunkCountMax) - FunkCountStep;
    if (grenze < 0 || int64_t(VarWert) > grenze)
        return uint32_t(FunkCountStop ? FunkCountMax : FunkCountMin);
    return VarWert + uint32_t(FunkCountStep);
}

uint32_t tObjektTouchfeld::runtergezaehlt() const
{
    if (!FunkMinMaxEnabled)
        return VarWert - uint32_t(FunkCountStep);
    // The lowest value from which a full step still fits. With minimum 0 and step 10 it is 10: 10
    // counts to 0, while 9 goes to 0 when stopping and otherwise to the maximum.
    const int64_t grenze = int64_t(FunkCountMin) + FunkCountStep;
    if (grenze < 0 || int64_t(VarWert) >= grenze)
        return VarWert - uint32_t(FunkCountStep);
    return uint32_t(FunkCountStop ? FunkCountMin : FunkCountMax);
}

void tObjektTouchfeld::druecken()
{
    const bool frei = !Pressed;
    switch (FunkCode) {
    // Only marked here; the function starts in loslassen, and only if the finger is still on the
    // key, so sliding off cancels it. Bildaufruf works the same way.
    case Laufzeitfunktion:
        Pressed = Down = true;
        return;
    case Bildaufruf:
        if (frei)
            Pressed = Down = true;
        return;
    case Tastatur:
        if (!frei)
            return;
        if (FunkValue >= 0 && FunkValue < EmulierteTasten)
            TBildUmgebung::aktuell().tasteEmulieren(emulierteTaste(FunkValue), true);
        Pressed = Down = true;
        return;
    case Status:
        // Down too, so that sliding off ends a momentary status at once.
        Down = true;
        // Latching turns State over with each press; a momentary one goes on now and off through
        // statusAus.
        State = FunkEinrast ? !State : true;
        if (mitVariable()) {
            VarWert = State ? AlleBits : 0;
            schreiben();
        }
        return;
    default:
        break;
    }
    if (!frei || FunkCode < BitSetzen || FunkCode > Abwaerts)
        return;
    Down = true;
    if (!mitVariable())
        return;
    // The new value builds on VarWert, which holds the last value from the PLC or from this key's
    // own write, so a second press can count on before the PLC reports back.
    switch (FunkCode) {
    case BitSetzen: VarWert |= AlleBits; break;
    case BitRuecksetzen: VarWert = 0; break;
    case BitWechseln: VarWert ^= AlleBits; break;
    case Aufwaerts: VarWert = hochgezaehlt(); break;
    default: VarWert = runtergezaehlt(); break;
    }
    schreiben();
}

bool tObjektTouchfeld::HMouseMove(Qt::KeyboardModifiers, int32_t x, int32_t y)
{
    if (innen(x, y)) {
        // Down was dropped when the finger slid off but Pressed was not, so coming back shows the
        // key pressed again. This does not switch a momentary status on again; that takes a new
        // press.
        if (Down != Pressed) {
            Down = Pressed;
            setChanged(true);
        }
        return false;
    }
    if (!Down || FunkEinrast)
        return false;
    Down = false;
    if (FunkCode == Status)
        statusAus();
    setChanged(true);
    return false;
}

bool tObjektTouchfeld::HMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int32_t x, int32_t y)
{
    const bool drin = innen(x, y);
    bool ergebnis = false;
    if (fvisible && Uservisible && FunkCode != Keine && button == Qt::LeftButton) {
        loslassen(drin);
        if (drin) {
            WrongFlag = false;
            ergebnis = true;
        }
    } else if (FunkCode == Status && !FunkEinrast && State && Pressed) {
        // A release the key does not take still ends a momentary status.
        statusAus();
    }
    // loslassen clears both flags itself, so they are still set here only after a release it was
    // not given, for example with the key hidden meanwhile.
    if (Pressed || Down)
        setChanged(true);
    Pressed = false;
    Down = false;
    return ergebnis;
}

void tObjektTouchfeld::loslassen(bool drin)
{
    TBildUmgebung &umgebung = TBildUmgebung::aktuell();
    // Kept before the flags are cleared: without a press taken earlier, a release over the key
    // triggers no action.
    const bool warGedrueckt = Pressed;
    setChanged(true);
    switch (FunkCode) {
    case Bildaufruf:
        Pressed = Down = false;
        if (warGedrueckt && drin)
            umgebung.bildAufrufen(FunkValue);
        break;
    case Tastatur:
        Pressed = Down = false;
        // Unlike a picture call this does not ask for drin: the emulated key must come up wherever
        // the finger lifts.
        if (warGedrueckt && FunkValue >= 0 && FunkValue < EmulierteTasten)
            umgebung.tasteEmulieren(emulierteTaste(FunkValue), false);
        break;
    case Status:
        if (warGedrueckt && !FunkEinrast && State)
            statusAus();
        break;
    case Laufzeitfunktion:
        Pressed = Down = false;
        if (warGedrueckt && drin && FunkValue >= 0 && FunkValue < Laufzeitfunktionen)
            umgebung.laufzeitfunktion(FunkValue);
        break;
    default:
        break;
    }
    Pressed = Down = false;
}

// ---------------------------------------------------------------- keys

bool tObjektTouchfeld::edit(uint16_t &taste)
{
    if (taste == TasteEsc) {
        editing = false;
        setChanged(true);
        taste = 0;
        return false;
    }
    if (taste != TasteEnter)
        return false;
    editing = false;
    // Enter acts as a touch at the centre, for a 64 by 40 key at 0, 0 the point 32, 20. Running
    // press and release in turn also serves the functions that act on release, and keeps the
    // hidden and locked checks in force.
    const int32_t x = fleft + fwidth / 2, y = ftop + fheight / 2;
    HMouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
    HMouseUp(Qt::LeftButton, Qt::NoModifier, x, y);
    setChanged(true);
    taste = 0;
    return true;
}

} // namespace qvx::rt
