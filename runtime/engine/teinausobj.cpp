/*
 * Shows a variable as text and turns keys, touches and scans into a value written back. Two
 * strings carry this: `txtstring` holds the display form of the value, `edstring` the entry, and
 * `editing` decides which of them is drawn. Keys pass through `edit` into the buffer at the cursor
 * `stpos`, which counts from 1. Enter, a confirmed on-screen keyboard and a finished scan meet in
 * `abschliessen`, which checks the entry, writes it and, where asked, journals what the variable
 * then holds. `getvardata` undoes the scaling that `anzeigewert` applies.
 */
#include "teinausobj.h"

#include "FloatText.h"
#include "TBildUmgebung.h"
#include "TFeldLeser.h"
#include "TSettings.h"
#include "VariableAccess.h"
#include "tfonts.h"
#include "udeclare.h"
#include "uvideo.h"

#include <QMetaObject>
#include <QPainter>

#include <charconv>
#include <cmath>
#include <limits>

namespace qvx::rt {

namespace {

constexpr int MaxZeichen = 255;
constexpr int Rand = 3;  // margin round the text for the focus frame
const QChar Blank = QLatin1Char(' ');
// Decimals of a real variable's own text: what its words take of an entry.
constexpr int RealNachkomma = 10;

// A quotient as the decimal number it stands for: 15 significant digits,
// so that 0.35 / 0.1 is the half 3.5 rather than the double just below it.
double alsDezimalzahl(double x)
{
    if (!std::isfinite(x))
        return x;
    char text[32];
    const std::to_chars_result ende = std::to_chars(text, text + sizeof text, x, std::chars_format::general, 15);
    // Starts as x because from_chars leaves it untouched on overflow: the largest double, cut to
    // 15 digits, becomes 1.79769313486232e+308, which no double holds.
    double wert = x;
    std::from_chars(text, ende.ptr, wert);
    return wert;
}

// The decimals a number variable's words take of an entry.
int stellenDerVariablen(const Wertebereich &bereich)
{
    return bereich.ganzzahlig ? 0 : RealNachkomma;
}

// The character of a key code; none for keys that are no character.
std::optional<QChar> zeichenDerTaste(uint16_t taste)
{
    // Codes below 300 are the character itself; the table adds the keys above that which stand for
    // one.
    if (taste < 300)
        return QChar(taste);
    struct Block {
        uint16_t taste;
        char zeichen;
    };
    static constexpr Block block[] = {
        {310, '7'}, {311, '8'}, {312, '9'}, {313, '4'}, {314, '5'}, {315, '6'}, {316, '1'},
        {317, '2'}, {318, '3'}, {319, '0'}, {321, '+'}, {359, '%'}, {362, ' '},
    };
    for (const Block &b : block) {
        if (b.taste == taste)
            return QLatin1Char(b.zeichen);
    }
    return std::nullopt;
}

// Reads a variable number that counts from 1 in the record and from 0 here, so a stored 0 becomes
// -1, no variable. The subtraction runs in 64 bits because the smallest 32-bit number would
// otherwise overflow; that one gives -1 too.
int32_t variable(TFeldLeser &leser, const char *feld)
{
    const int64_t nr = int64_t(leser.ganzzahl(feld)) - 1;
    return nr < std::numeric_limits<int32_t>::min() ? -1 : int32_t(nr);
}

} // namespace

teinausobj::teinausobj()
{
    setName(QStringLiteral("TEinAusgabeObj"));
    stpos = 1;
}

bool teinausobj::laden(const QString &rest)
{
    TFeldLeser leser(rest);
    kopf_lesen(leser);
    stift_lesen(leser, true);
    fuellung_lesen(leser);
    punkt.setX(leser.koordinate("x"));
    punkt.setY(leser.koordinate("y"));
    font = leser.text("font name");
    faktor = leser.zahl("factor");
    InVarIdx = variable(leser, "variable");
    OutVarEnable = leser.wahrheit("write variable enabled");
    OutVarIdx = variable(leser, "write variable");
    formatstr = leser.text("format").left(MaxZeichen);
    ausgabefeld = leser.wahrheit("output only");
    skalliert = leser.wahrheit("scaled");
    faktor_m = leser.zahl("slope");
    Offset_b = leser.zahl("offset");
    RCEnabled = leser.wahrheit("range check");
    ObereGrenze = leser.zahl("upper limit");
    UnterGrenze = leser.zahl("lower limit");
    PasswortFeld = leser.wahrheit("password field");
    PWEbeneEnabled = leser.wahrheit("user level enabled");
    PasswortEbene = uint16_t(leser.ganzzahl("user level"));
    BarcodeEnabled = leser.wahrheit("barcode enabled");
    BarcodeOnly = leser.wahrheit("barcode only");

    // A single "$" anywhere makes the whole field a text field.
    art = formatstr.contains(QLatin1Char('$'));
    const QSize glyphe = glyphengroesse(font, QStringLiteral("an input field"));
    fonthoehe = uint8_t(glyphe.height());
    fontbreite = uint8_t(glyphe.width());
    stpos = 1;
    stlength = int16_t(formatstr.size());
    setLeft(punkt.x() - Rand);
    setTop(punkt.y() - Rand);
    // One cell per format character plus the margin on both sides: "####.##" in a font 8 wide
    // gives 7 * 8 + 6 = 62 pixels.
    setWidth(int32_t(formatstr.size()) * fontbreite + 2 * Rand);
    setHeight(fonthoehe + 2 * Rand);
    cx1 = Rand;
    cy1 = Rand;
    cx2 = int16_t(fontbreite + Rand);
    cy2 = int16_t(fonthoehe + Rand);
    return geladen(leser);
}

// Counts the format characters behind the first point: in "####.##" the point is at position 5 of
// 7, which leaves 2. A format without a point, or with it at the end, has 0.
int teinausobj::nachkomma() const
{
    const int punkt = formatpunkt();
    return punkt > 0 ? int(formatstr.size()) - punkt : 0;
}

// Asked again for keys, touches, scans and the confirmed keyboard, so a release that ends during
// an entry also stops its completion.
bool teinausobj::bin_eingabeobj() const
{
    return bin_eingabefeld() && BenutzerEingabeFreigabe();
}

// Reading uses the display variable even when a write variable is enabled; writing falls back to
// the display variable when none is.
int32_t teinausobj::get_eaadresse(bool schreiben) const
{
    return schreiben && OutVarEnable ? OutVarIdx : InVarIdx;
}

// ---------------------------------------------------------------- values

double teinausobj::anzeigewert(double x) const
{
    // Slope and offset replace the plain factor, they do not add to it. Slope 0.5 and offset 10
    // show a stored 40 as 30; `getvardata` goes back with (30 - 10) / 0.5 = 40.
    return skalliert ? x * faktor_m + Offset_b : x * faktor;
}

void teinausobj::setwertvariable(double x)
{
    const double a = anzeigewert(x);
    if (a == merkwert)
        return;
    // Remembers the display value, so that an unchanged one causes neither a new text nor a
    // redraw. Only `txtstring` follows the variable here; an entry under way in `edstring` stays
    // as typed.
    merkwert = a;
    txtstring = real_zu_text(a, int(formatstr.size()), nachkomma());
    setChanged(true);
}

void teinausobj::setstringvariable(const QString &s)
{
    // Cut before the comparison, so a change beyond the field's width does not count as one.
    const QString t = s.left(formatstr.size());
    if (t == txtstring)
        return;
    txtstring = t;
    setChanged(true);
}

std::optional<Wertebereich> teinausobj::typbereich() const
{
    // Looks at the write address, since that variable must hold the entry. Without variable access
    // the result is empty as well, and the type checks are then skipped.
    VariableAccess *variablen = TBildUmgebung::aktuell().variablen();
    return variablen ? variablen->wertebereich(get_eaadresse(true)) : std::nullopt;
}

QString teinausobj::getvardata() const
{
    const std::optional<Wertebereich> bereich = typbereich();
    if (art) {
        // A number goes in whole; only a text is cut to the field.
        if (bereich)
            return edstring.trimmed();
        // Padded and cut to exactly the format's length: "AB" in a field of six goes out with four
        // blanks behind it.
        return edstring.leftJustified(formatstr.size(), Blank, true);
    }
    // The scaling undone on the value as typed, rounded once: to the
    // variable's decimals, or to the field's for a variable of no number type.
    const double v = text_zu_real(edstring);
    const int stellen = bereich ? stellenDerVariablen(*bereich) : nachkomma();
    const bool umgerechnet = skalliert || teiler() != 1;
    // Needs a divisor other than 0; `zahlAnnehmen` refuses an entry with factor 0 before it gets
    // here.
    const double w = (skalliert ? v - Offset_b : v) / teiler();
    return real_zu_text(umgerechnet ? alsDezimalzahl(w) : w, int(formatstr.size()), stellen);
}

// ---------------------------------------------------------------- drawing

QString teinausobj::anzeigetext()
{
    // During an entry the buffer is drawn as it stands. The mask leaves blanks alone, so the
    // unfilled positions of a password stay visible as empty.
    if (editing) {
        if (!PasswortFeld)
            return edstring;
        QString maske = edstring;
        for (QChar &c : maske) {
            if (c != Blank)
                c = QLatin1Char('*');
        }
        return maske;
    }
    // A number too wide for the field would mislead if it were cut, so asterisks replace it in
    // `txtstring` until the next text is set.
    if (!PasswortFeld && txtstring.size() > formatstr.size())
        txtstring = QString(formatstr.size(), QLatin1Char('*'));
    // Between entries the buffer follows the shown text. Delete, Backspace and the cursor keys
    // therefore work on that text, while a character first clears it in `beginnen`.
    edstring = txtstring;
    return PasswortFeld ? QString(txtstring.size(), QLatin1Char('*')) : txtstring;
}

void teinausobj::Zeigen()
{
    if (!fvisible)
        return;
    // Fetched before the canvas test because the call also updates the buffer, which is needed
    // without a canvas too.
    const QString text = anzeigetext();
    if (!Canvas)
        return;
    setzeausrichtung(0, 2);
    const uint32_t hintergrund = fuellmuster != 0 ? fuellfarbe : clNone;
    zeigetext(*Canvas, fleft + Rand, ftop + Rand, hintergrund, stiftfarbe, font, text);
}

// ---------------------------------------------------------------- key entry

QChar teinausobj::formatzeichen(int pos) const
{
    return pos >= 1 && pos <= formatstr.size() ? formatstr[pos - 1] : QChar();
}

bool teinausobj::pufferHatPunkt(int pos) const
{
    return pos >= 1 && pos <= edstring.size() && edstring[pos - 1] == QLatin1Char('.');
}

void teinausobj::auffuellen()
{
    if (edstring.size() < stlength)
        edstring = edstring.leftJustified(stlength, Blank);
}

void teinausobj::setzen(int pos, QChar zeichen)
{
    auffuellen();
    if (pos >= 1 && pos <= edstring.size())
        edstring[pos - 1] = zeichen;
}

// Closes the gap and appends a blank, so the length stays the same: removing position 2 of "AB12"
// leaves "A12" and a blank.
void teinausobj::entfernen(int pos)
{
    auffuellen();
    if (pos >= 1 && pos <= edstring.size()) {
        edstring.remove(pos - 1, 1);
        edstring.append(Blank);
    }
}

// Works only for the first key of an entry: `edit` sets `editing` after that key was taken, and
// later calls return at once.
void teinausobj::beginnen()
{
    if (editing)
        return;
    edstring = QString(stlength, Blank);
    stpos = 1;
}

// The cursor stops at the last position, so further characters there replace the one before.
void teinausobj::vorruecken()
{
    if (stpos < stlength)
        ++stpos;
}

// In "##.##" the digits 1 and 2 move the cursor to position 3; the point is written there and the
// next digit goes to position 4.
void teinausobj::punktUeberspringen()
{
    if (formatzeichen(stpos) == QLatin1Char('.')) {
        setzen(stpos, QLatin1Char('.'));
        vorruecken();
    }
}

// Handles one key and returns true only when Enter has completed and written an entry. Other keys
// change the buffer and return false, even when they were taken.
bool teinausobj::edit(uint16_t &taste)
{
    if (!fvisible || !bin_eingabeobj())
        return false;
    // A field for scans alone swallows the key by setting it to 0.
    if (BarcodeEnabled && BarcodeOnly) {
        taste = 0;
        return false;
    }
    // Enter completes an entry under way; without one (a Return meant for a
    // box just closed) it writes nothing, not the shown value back.
    if (taste == TasteEnter)
        return editing && abschliessen(taste, true);
    const bool bearbeitet = tasteVerarbeiten(taste);
    if (bearbeitet) {
        editing = true;
        setChanged(true);
    }
    // The cursor rectangle is computed after the key, from the position the key left behind.
    if (editing)
        cursorNachfuehren();
    return false;
}

// Applies a key to buffer and cursor. True means that an entry is now under way, which holds for
// cursor keys too; false leaves `editing` as it is here.
bool teinausobj::tasteVerarbeiten(uint16_t taste)
{
    if (stlength <= 0)
        return false;
    switch (taste) {
    case TasteEntf:
        entfernen(stpos);
        return true;
    case TastePunkt:
        dezimalpunkt();
        return true;
    case TasteMinus:
    case TasteMinus2:
        beginnen();
        setzen(stpos, QLatin1Char('-'));
        vorruecken();
        punktUeberspringen();
        return true;
    // Steps over a point in the buffer: in "12.5" the cursor goes from position 4 to 2, not onto
    // the point. At position 1 it stays.
    case TasteLinks:
        if (stpos > 1 && --stpos > 1 && pufferHatPunkt(stpos) && formatHatPunkt())
            --stpos;
        return true;
    case TasteRechts:
        if (stpos < stlength && ++stpos < stlength && pufferHatPunkt(stpos))
            ++stpos;
        return true;
    // Returns false although the key was handled, because true would make `edit` set `editing`
    // again.
    case TasteEsc:
        tastaturSchliessen();
        editing = false;
        setChanged(true);
        return false;
    // Steps over a point like the left key and removes the digit before it: from position 4 of
    // "12." the 2 goes and "1." remains.
    case TasteRueck:
        if (stpos < 2)
            return false;
        --stpos;
        if (stpos > 1 && pufferHatPunkt(stpos) && formatHatPunkt())
            --stpos;
        entfernen(stpos);
        return true;
    default:
        break;
    }
    const std::optional<QChar> zeichen = zeichenDerTaste(taste);
    return zeichen && zeichenNehmen(*zeichen);
}

// Takes a character if the format allows it at the cursor: digits at "#", printable characters at
// "$". A refusal comes before `beginnen`, so a wrong first key does not clear the shown value.
bool teinausobj::zeichenNehmen(QChar zeichen)
{
    // A new entry starts at the first position: that one decides, not where
    // the cursor of the last entry stopped.
    const QChar format = formatzeichen(editing ? stpos : 1);
    const bool ziffernstelle = format == QLatin1Char('#');
    if (ziffernstelle) {
        // "," counts as "."; in a format with a point both are the decimal point key.
        if (zeichen == QLatin1Char(',') || zeichen == QLatin1Char('.')) {
            if (formatHatPunkt()) {
                dezimalpunkt();
                return true;
            }
            zeichen = QLatin1Char('.');
        }
        const bool ziffer = zeichen >= QLatin1Char('0') && zeichen <= QLatin1Char('9');
        if (!ziffer && zeichen != QLatin1Char('.'))
            return false;
    } else if (format != QLatin1Char('$') || zeichen.unicode() < 32) {
        return false;
    }
    beginnen();
    setzen(stpos, zeichen);
    vorruecken();
    if (ziffernstelle)
        punktUeberspringen();
    return true;
}

void teinausobj::dezimalpunkt()
{
    const int punkt = formatpunkt();
    // The point starts an entry as a digit does: ".25" is 0.25, whatever
    // the field showed.
    beginnen();
    // A text field, or a number field without decimals: the point is a
    // character (such a number is rounded when the entry completes).
    if (!formatstr.contains(QLatin1Char('#')) || punkt == 0) {
        setzen(stpos, QLatin1Char('.'));
        vorruecken();
        return;
    }
    if (edstring.contains(QLatin1Char('.')))
        return;
    if (stpos < punkt) {
        // Shifts the typed digits right until their point stands where the format has it. In
        // "####.##", "12" leaves the cursor at 3: the point goes there, two blanks go in front,
        // and the cursor moves to 6. The cut below then brings the buffer back to seven
        // characters.
        setzen(stpos, QLatin1Char('.'));
        edstring.prepend(QString(punkt - stpos, Blank));
    }
    stpos = int16_t(std::min(punkt + 1, int(stlength)));
    edstring.truncate(stlength);
}

// Pixels relative to the field's corner, with both edges included: at font width 8, position 3
// covers x from 19 to 26.
void teinausobj::cursorNachfuehren()
{
    cx1 = int16_t((stpos - 1) * fontbreite + Rand);
    cy1 = Rand;
    cx2 = int16_t(stpos * fontbreite + Rand - 1);
    cy2 = int16_t(fonthoehe + Rand - 1);
}

// ---------------------------------------------------------------- completing an entry

bool teinausobj::abschliessen(uint16_t &taste, bool journal)
{
    // Checks come before the write, and journalling after it, because the journal reads the
    // written value back. A failed write also returns false, but the entry is ended and nothing is
    // journalled.
    tastaturSchliessen();
    if (!(art ? textAnnehmen() : zahlAnnehmen())) {
        verwerfen(taste);
        return false;
    }
    editing = false;
    setChanged(true);
    if (!schreiben())
        return false;
    if (journal)
        journalisieren();
    return true;
}

void teinausobj::verwerfen(uint16_t &taste)
{
    edstring = txtstring;
    stpos = 1;
    editing = false;
    setChanged(true);
    taste = 0;
}

bool teinausobj::zahlAnnehmen()
{
    // A factor of 0 cannot be undone: nothing is written.
    if (teiler() == 0) {
        TBildUmgebung::aktuell().melden(
            QStringLiteral("An input field with the display factor 0 takes no entry; nothing was written."));
        return false;
    }
    // The order matters: the text must be a number before it is compared, first as typed with the
    // field's own limits, then converted with the limits of the variable's type.
    if (!istZahl() || !imBereich(text_zu_real(edstring)))
        return false;
    const std::optional<Wertebereich> bereich = typbereich();
    return !bereich || imTypbereich(*bereich);
}

bool teinausobj::textAnnehmen()
{
    // A text variable takes any text; the number checks apply only when the variable has a numeric
    // range.
    const std::optional<Wertebereich> bereich = typbereich();
    if (!bereich)
        return true;
    // A comma is the decimal point, as in a number field.
    edstring.replace(QLatin1Char(','), QLatin1Char('.'));
    return istZahl() && imTypbereich(*bereich);
}

bool teinausobj::istZahl()
{
    // The buffer is padded with blanks, so they are trimmed before parsing; a buffer of blanks
    // alone counts as empty and gets its own message.
    const QString eingabe = edstring.trimmed();
    if (!eingabe.isEmpty() && qvx::FloatText::parse(eingabe).whole)
        return true;
    TBildUmgebung &umgebung = TBildUmgebung::aktuell();
    umgebung.fehlerZeigen(eingabe.isEmpty()
                              ? umgebung.text(LaufzeitTexte::T20172)
                              : prozent_text_einsetzen(umgebung.text(LaufzeitTexte::T20171),
                                                       PasswortFeld ? QStringLiteral("******") : eingabe));
    return false;
}

bool teinausobj::imBereich(double v)
{
    if (!RCEnabled)
        return true;
    // Both limits belong to the allowed range, and they are in the field's units, not the
    // variable's.
    if (v < UnterGrenze)
        grenzeMelden(true, UnterGrenze);
    else if (v > ObereGrenze)
        grenzeMelden(false, ObereGrenze);
    else
        return true;
    return false;
}

bool teinausobj::imTypbereich(const Wertebereich &bereich)
{
    // The value as the address master puts it into the words.
    const Wertebereich::Lage lage = bereich.lage(text_zu_real(getvardata()));
    if (lage == Wertebereich::Lage::Innen)
        return true;
    const bool unten = lage == Wertebereich::Lage::Darunter;
    const double grenze = unten ? bereich.min : bereich.max;
    // A negative divisor turns the direction round. With factor -1 and a variable from 0 to 255, a
    // typed 5 becomes -5, below the minimum, and is reported as too large. A text field has no
    // scaling, so its limit is named as it is.
    if (art)
        grenzeMelden(unten, grenze);
    else
        grenzeMelden(unten == (teiler() > 0), anzeigewert(grenze));
    return false;
}

void teinausobj::grenzeMelden(bool zuKlein, double grenze)
{
    grenzeZeigen(zuKlein, grenze, nachkomma());
}

bool teinausobj::schreiben()
{
    return wertSchreiben(get_eaadresse(true));
}

void teinausobj::journalisieren() const
{
    eingabeJournalisieren(PasswortFeld ? QStringLiteral("******") : geschriebenerWert(), get_eaadresse(true));
}

// Reads the variable again instead of using the buffer, so the journal shows what rounding and the
// variable's type left of the entry. Without variable access the typed text has to do.
QString teinausobj::geschriebenerWert() const
{
    VariableAccess *variablen = TBildUmgebung::aktuell().variablen();
    if (!variablen)
        return edstring.trimmed();
    const QString worte = variablen->getvardata(get_eaadresse(true));
    const std::optional<Wertebereich> bereich = typbereich();
    // Without a null character `indexOf` gives -1, and `left(-1)` keeps the whole string.
    if (art && !bereich)
        return worte.left(worte.indexOf(QChar(0))).left(formatstr.size()).trimmed();
    // A number through a text field whole, with the variable's decimals.
    const double zahl = text_zu_real(worte);
    char text[qvx::FloatText::CompactBuffer];
    // `bereich` is set whenever it is dereferenced here: a text field without one has returned
    // above.
    const int laenge = art ? qvx::FloatText::compact(zahl, stellenDerVariablen(*bereich), text)
                           : qvx::FloatText::compact(anzeigewert(zahl), nachkomma(), text);
    const QString wert = QString::fromLatin1(text, laenge);
    // A stored 0 times a factor of -1 is a negative zero; the journal gets a plain 0.
    return wert == QLatin1String("-0") ? QStringLiteral("0") : wert;
}

// ---------------------------------------------------------------- touch

void teinausobj::tastaturSchliessen()
{
    // Called by name through the meta-object system, so the dialog's class need not be known here.
    if (TastaturDialog)
        QMetaObject::invokeMethod(TastaturDialog, "reject");
}

bool teinausobj::HMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y)
{
    if (!fvisible)
        return false;
    const bool getroffen = TzEditObj::HMouseDown(button, shift, x, y);
    // The release is asked for only when the touch hit an input field that lacks it; a touch
    // elsewhere prompts nobody.
    const bool freigegeben = BenutzerEingabeFreigabe() || (getroffen && !ausgabefeld && freigabeErbitten());
    if (ausgabefeld || !freigegeben) {
        if (getroffen)
            fokusEntziehen();
        return false;
    }
    // While the keyboard is open, a touch inside or outside the field acts as Esc and does not
    // open it again.
    if (TastaturDialog) {
        uint16_t esc = TasteEsc;
        tasteVerarbeiten(esc);
        return false;
    }
    if (!getroffen)
        return false;
    // The focus first: a picture change while the keyboard is open then
    // takes it away as from any other field.
    fokusNehmen();
    if (Settings.OnScreenKeyboard)
        tastaturOeffnen();
    return true;
}

void teinausobj::tastaturOeffnen()
{
    const int d = nachkomma();
    Tastaturwunsch wunsch;
    // Limits that are equal, such as 0 and 0, describe no range, so the caption stays general.
    if (!art && ObereGrenze > UnterGrenze)
        wunsch.caption = QStringLiteral("Range %1...%2")
                             .arg(qvx::FloatText::fixed(UnterGrenze, d), qvx::FloatText::fixed(ObereGrenze, d));
    else
        wunsch.caption = QStringLiteral("Keyboard");
    wunsch.numerisch = !art;
    wunsch.passwort = PasswortFeld;
    wunsch.MinValue = UnterGrenze;
    wunsch.MaxValue = ObereGrenze;
    wunsch.Nachkomma = d;
    wunsch.text = edstring;
    // Both callbacks hold `this`, so the field must exist for as long as the keyboard may call
    // them.
    wunsch.taste = [this](uint16_t &taste) { TouchEdit(nullptr, taste); };
    wunsch.freigegeben = [this] { return bin_eingabeobj(); };
    DropVisible = true;
    const std::optional<QString> text = TBildUmgebung::aktuell().tastaturZeigen(wunsch);
    DropVisible = false;
    // The rights of whoever is logged on when the entry is confirmed count.
    if (!text || !bin_eingabeobj())
        return;
    // The confirmed text replaces the buffer and is then completed like an Enter, with the same
    // checks. The key is a local variable because a refusal sets it to 0.
    edstring = *text;
    if (!art)
        edstring.replace(QLatin1Char(','), QLatin1Char('.'));
    uint16_t taste = TasteEnter;
    abschliessen(taste, true);
}

// ---------------------------------------------------------------- barcode

void teinausobj::BarcodeEingabe(const QString &data, bool Finish)
{
    // A scan is an entry like a keyed one: output-only fields and fields
    // without the user-level release take none.
    if (!bin_eingabeobj())
        return;
    setChanged(true);
    edstring = data.left(MaxZeichen);
    if (art)
        setstringvariable(data);
    else
        setwertvariable(text_zu_real(data));
    // Marks the scan as an entry under way, so the buffer is drawn; without `Finish` it waits for
    // an Enter.
    editing = true;
    if (Finish) {
        uint16_t taste = TasteEnter;
        abschliessen(taste, false);
    }
}

} // namespace qvx::rt
