/*
 * Implements text objects that hang on a single anchor, `punkt`, the upper left corner of their
 * text. Moving, mirroring, rotating and scaling change only this anchor and then call
 * NeuBerechnen, which derives position and size from the anchor, the font's cell size and
 * zellen(). Drawing formats the text for a given time and paints it at the anchor. The remaining
 * methods write and read the shared part of the object's records, in text form and in an older
 * binary form; fields are read strictly in sequence.
 */
#include "tAnkerText.h"

#include "RecordFields.h"      // editor/model
#include "fonttext_zeichnen.h" // editor/model
#include "qvxtypes.h"          // editor/model
#include "tOberflaeche.h"      // editor/model

#include "CodePage.h"   // platform
#include "ColorValue.h" // platform

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A drawing position in the painter's 16-bit range: cut towards zero, far
// positions held at the range's ends (they lie off the sheet either way).
int16_t zeichenpunkt(double wert)
{
    // NaN would pass through clamp unchanged, and converting it to an integer is undefined. The
    // same holds for values out of range, so clamping comes before the cast: -3.9 becomes -3 and
    // 40000 becomes 32767.
    if (std::isnan(wert))
        return 0;
    constexpr double Min = std::numeric_limits<int16_t>::min(), Max = std::numeric_limits<int16_t>::max();
    return int16_t(std::clamp(std::trunc(wert), Min, Max));
}

} // namespace

void tAnkerText::platzieren(double x, double y)
{
    punkt = {x, y};
    NeuBerechnen();
}

QString tAnkerText::getzsatz()
{
    return fontdatei();
}

bool tAnkerText::getroffen(int32_t x, int32_t y)
{
    return tGrafikobjekt::getroffen(x, y) || tGrObjekt::getroffen(x, y);
}

void tAnkerText::NeuBerechnen()
{
    // If the font is not found, the last known cell size stays in use, for example one read from a
    // record.
    if (const tZeichensatz *z = Oberflaeche ? Oberflaeche->ZeichensatzSuchen(fontdatei()) : nullptr) {
        fonthoehe = uint8_t(z->sizey);
        fontbreite = uint8_t(z->sizex);
    }
    left = runden(punkt.x);
    top = runden(punkt.y);
    // Five cells of a font 8 wide and 16 high give a box of 40 by 16.
    width = zellen() * fontbreite;
    height = fonthoehe;
    changed = true;
}

void tAnkerText::mirror(bool um_x, bool um_y, tpunkt Pkt)
{
    // Mirrors the centre of the box and goes back to its corner: with the axis at 100, an anchor
    // at 20 and width 40, the centre moves from 40 to 160 and the anchor to 140. The text itself
    // is not reversed.
    if (um_x)
        punkt.x = Pkt.x - (punkt.x + width / 2 - Pkt.x) - width / 2;
    if (um_y)
        punkt.y = Pkt.y - (punkt.y + height / 2 - Pkt.y) - height / 2;
    NeuBerechnen();
}

void tAnkerText::objdreh(tpunkt pkt, int32_t winkel)
{
    // Turns the box's centre about pkt while the text stays upright. Adding 360 means that a
    // winkel from -360 up reaches drehe non-negative.
    double x = punkt.x - pkt.x + width / 2, y = punkt.y - pkt.y + height / 2;
    drehe(x, y, winkel + 360);
    punkt = {pkt.x + x - width / 2, pkt.y + y - height / 2};
    NeuBerechnen();
}

void tAnkerText::setpoint(int32_t index, int32_t x, int32_t y)
{
    CheckScreenBorder(x, y);
    // Only index -1, the whole object, can be moved. The step is the distance from MausX and
    // MausY, which must still hold the previous position; they are not updated here.
    if (index != -1)
        return;
    punkt.x += x - MausX;
    punkt.y += y - MausY;
    NeuBerechnen();
    changed = true;
}

void tAnkerText::scale(const Tfrect &target)
{
    // Centres the text in the target without resizing it: a width of 40 between 100 and 200 puts
    // the anchor at 130.
    punkt.x = target.left + ((target.right - target.left) - width) / 2;
    punkt.y = target.top + ((target.bottom - target.top) - height) / 2;
    NeuBerechnen();
}

void tAnkerText::dialogAbschluss(const tZeichensatz *font)
{
    // Null means no font was chosen, and the old one stays. NeuBerechnen still has to run, as the
    // text's length may have changed.
    if (font) {
        fontdatei() = font->filename;
        fonthoehe = uint8_t(font->sizey);
        fontbreite = uint8_t(font->sizex);
    }
    NeuBerechnen();
    // Marks the object anew after its size was recomputed.
    if (getmarkiert()) {
        setmarkiert(false);
        setmarkiert(true);
    }
}

void tAnkerText::draw(TCanvas &blatt)
{
    // The time is a parameter of zeichnen, so the same code can draw any moment.
    zeichnen(blatt, QDateTime::currentDateTime());
}

void tAnkerText::zeichnen(TCanvas &blatt, const QDateTime &jetzt)
{
    SetStyle(blatt, false);
    // Set after SetStyle so that the text is blended normally whatever mode was active before.
    blatt.painter().setCompositionMode(QPainter::CompositionMode_SourceOver);
    const bool ohneHintergrund = FuellMuster == 0;
    fonttext_zeichnen(blatt.painter(), zeichenpunkt(punkt.x), zeichenpunkt(punkt.y), StiftFarbe,
                      ohneHintergrund ? qvx::ColorValue::None : FuellFarbe, ohneHintergrund, fontdatei(),
                      ansi_nach_oem(anzeigetext(jetzt)));
    tGrafikobjekt::draw(blatt);
}

void tAnkerText::ankerKopieren(tAnkerText &ziel)
{
    gemeinsamKopieren(ziel);
    ziel.punkt = punkt;
    ziel.fontdatei() = fontdatei();
    // The cell size travels with the font name, so the copy has usable values even if the font
    // cannot be looked up.
    ziel.fonthoehe = fonthoehe;
    ziel.fontbreite = fontbreite;
}

void tAnkerText::fontVorgeben()
{
    if (fontdatei().isEmpty())
        fontdatei() = Standardfont.toString();
}

QString tAnkerText::ankerfelder() const
{
    return punktfelder({&punkt, 1});
}

QString tAnkerText::zielankerfelder() const
{
    return zielpunktfelder({&punkt, 1});
}

QString tAnkerText::kurzSatz(QStringView tag, const QString &felder)
{
    // The order must match kurzKopfLesen: head, pen colour, fill, anchor, font, then the fields of
    // the concrete type.
    return tag.toString() + kopffelder() + u';' + setpara_int(int32_t(StiftFarbe)) + u';' + fuellfelder() + u';'
        + ankerfelder() + u';' + Setpara_string(fontdatei()) + u';' + felder + u')';
}

QString tAnkerText::kurzZielsatz(QStringView tag, const QString &felder)
{
    // Unlike kurzSatz, this form writes the fill as its colour alone and uses the separate head
    // and anchor fields of the target.
    return tag.toString() + zielkopf() + u';' + setpara_int(int32_t(StiftFarbe)) + u';'
        + setpara_int(int32_t(FuellFarbe)) + u';' + zielankerfelder() + u';' + Setpara_string(fontdatei()) + u';'
        + felder + u')';
}

bool tAnkerText::kurzKopfLesen(RecordFields &f)
{
    // Without a tag nothing has been changed yet. On success f stands behind the font, where the
    // caller reads its own fields.
    if (!f.hasTag())
        return false;
    kopfLesen(f);
    StiftFarbe = uint32_t(f.nextInt());
    fuellLesen(f);
    punkteLesen(f, punkte());
    fontdatei() = f.nextString();
    return true;
}

RecordFields tAnkerText::neuKopfLesen(const QString &st)
{
    // The reader is returned positioned behind the anchor, so the caller can continue with the
    // next field.
    RecordFields f = sektionsfelder(st);
    newladenschalt(f);
    newladenstyle(f);
    Objektname = f.nextString();
    punkteLesen(f, punkte());
    return f;
}

bool tAnkerText::altKopfLesen(const tload &ldprg)
{
    return loadstyle(ldprg) && punkteLesenAlt(ldprg, punkte());
}

bool tAnkerText::altFontLesen(const tload &ldprg)
{
    QByteArray name, groesse;
    // Both blocks are read before anything is assigned, so a failed read leaves the font as it
    // was. The height byte comes before the width byte.
    if (!altBytes(ldprg, 12, name) || !altBytes(ldprg, 2, groesse))
        return false;
    fontdatei() = qvx::CodePage::fromWindows1252(name);
    fonthoehe = uint8_t(groesse[0]);
    fontbreite = uint8_t(groesse[1]);
    return true;
}

bool tAnkerText::altBytes(const tload &ldprg, int anz, QByteArray &ziel)
{
    // On success ziel holds exactly anz bytes; a short read or a missing reader empties it and
    // returns false. Zero bytes succeed without calling the reader.
    ziel = QByteArray(anz, '\0');
    if (anz == 0)
        return true;
    if (ldprg && ldprg(ziel.data(), uint16_t(anz)) == anz)
        return true;
    ziel.clear();
    return false;
}

bool tAnkerText::altKurztext(const tload &ldprg, QByteArray &ziel)
{
    QByteArray laenge;
    // A length byte precedes the text. uchar keeps lengths above 127 positive where char is
    // signed: 200 would otherwise be -56. Length 0 gives an empty text and true.
    return altBytes(ldprg, 1, laenge) && altBytes(ldprg, uchar(laenge[0]), ziel);
}
