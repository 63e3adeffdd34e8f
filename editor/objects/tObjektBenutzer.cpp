/*
 * Keeps, stores and draws a user panel with its own colours and fonts for panel, name box and
 * level box. One field list serves both project and target, which differ only in the tag, so the
 * project record holds rounded corners too. Loading reads that list in the same order and then
 * sorts the corners, which draw relies on for a positive width and height. Drawing works from left
 * to right: a symbol in a square as wide as the panel is high, the name box, and the level box if
 * it is switched on.
 */
#include "tObjektBenutzer.h"

#include "BenutzerZeichnung.h"
#include "RecordFields.h"  // editor/model
#include "tSprachObjekt.h" // editor/model

#include <QPainter>

#include <algorithm>

namespace {
// These values fit a layout with blue in the high byte and red in the low byte: 0x800000 is then a
// dark blue.
constexpr uint32_t Hellblau = 0xF0CAA6;
constexpr uint32_t Weiss = 0xFFFFFF;
constexpr uint32_t Marine = 0x800000;
// The level the sheet shows in place of the logged-on user's.
constexpr int Musterebene = 14;
} // namespace

tObjektBenutzer::tObjektBenutzer()
{
    // Only inherited fields are set here. The panel's own colours and fonts, which draw and felder
    // use, stay at zero or empty until werkzeugWerte or a loader fills them.
    symbolindex = 21;
    kennung = 22;
    FuellFarbe = Hellblau;
    StiftFarbe = 0;
    fontfarbe = 0;
    fontsize = -15;
    fontname = QStringLiteral("Tahoma");
}

void tObjektBenutzer::werkzeugWerte()
{
    FillColor = Hellblau;
    BorderColor = 0;
    NameFillColor = Weiss;
    NameBorderColor = 0;
    NameFontColor = 0;
    NameFontName = QStringLiteral("Tahoma");
    ZeigeEbene = true;
    EbeneFillColor = Hellblau;
    // Same colour as the level box and the panel fill, so at first the level appears without a
    // visible box.
    EbeneBorderColor = Hellblau;
    EbeneFontColor = Marine;
    EbeneFontName = QStringLiteral("Tahoma");
}

QString tObjektBenutzer::felder() const
{
    // The 19 fields add up as name 1, rule 3, corners 4, colours 5, font 1, switch 1, colours 3,
    // font 1. The cast to int32_t is undone by the cast to uint32_t when loading, so all 32 bits
    // of a colour survive.
    QStringList f{Setpara_string(Objektname), zielkopf(), zielpunktfelder(punkt)};
    for (const uint32_t farbe : {FillColor, BorderColor, NameFillColor, NameBorderColor, NameFontColor})
        f << setpara_int(int32_t(farbe));
    f << Setpara_string(NameFontName) << setpara_bool(ZeigeEbene);
    for (const uint32_t farbe : {EbeneFillColor, EbeneBorderColor, EbeneFontColor})
        f << setpara_int(int32_t(farbe));
    f << Setpara_string(EbeneFontName);
    return f.join(u';') + u')';
}

void tObjektBenutzer::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(Tag.toString() + felder());
}

void tObjektBenutzer::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(Zieltag.toString() + felder());
}

bool tObjektBenutzer::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    if (!f.hasTag())
        return false;
    Objektname = f.nextString();
    // Stands for everything zielkopf and zielpunktfelder wrote between the name and the first
    // colour.
    ganzzahlkopfLesen(f);
    for (uint32_t *farbe : {&FillColor, &BorderColor, &NameFillColor, &NameBorderColor, &NameFontColor})
        *farbe = uint32_t(f.nextInt());
    NameFontName = f.nextString();
    ZeigeEbene = f.nextBool();
    for (uint32_t *farbe : {&EbeneFillColor, &EbeneBorderColor, &EbeneFontColor})
        *farbe = uint32_t(f.nextInt());
    EbeneFontName = f.nextString();
    NeuBerechnen();
    return f.ok();
}

void tObjektBenutzer::NeuBerechnen()
{
    // Both corners are copied first, because punkt[0] is overwritten before punkt[1] is worked
    // out. Corners (50,10) and (20,40) become (20,10) and (50,40). The base call comes last so
    // that the rectangle is built from the sorted corners.
    const tpunkt a = punkt[0], b = punkt[1];
    punkt[0] = {std::min(a.x, b.x), std::min(a.y, b.y)};
    punkt[1] = {std::max(a.x, b.x), std::max(a.y, b.y)};
    tZweiEckObjekt::NeuBerechnen();
}

QString tObjektBenutzer::name()
{
    return tSprachObjekt::getsprachtext(SprachTexte::BenutzerObj::NoName);
}

int32_t tObjektBenutzer::getsize()
{
    return 0;
}

std::unique_ptr<tGrafikobjekt> tObjektBenutzer::objcopy()
{
    auto kopie = std::make_unique<tObjektBenutzer>();
    // Here the copy does get a name, made from the language's copy text and this object's name.
    // Fields are copied singly, so a new field must be added by hand.
    kopie->Objektname = prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Programm::Copy), Objektname);
    kopie->SW_Art = SW_Art;
    kopie->SW_VarIdx = SW_VarIdx;
    kopie->SW_Grenzwert = SW_Grenzwert;
    kopie->punkt = punkt;
    kopie->FillColor = FillColor;
    kopie->BorderColor = BorderColor;
    kopie->NameFillColor = NameFillColor;
    kopie->NameBorderColor = NameBorderColor;
    kopie->NameFontColor = NameFontColor;
    kopie->NameFontName = NameFontName;
    kopie->ZeigeEbene = ZeigeEbene;
    kopie->EbeneFillColor = EbeneFillColor;
    kopie->EbeneBorderColor = EbeneBorderColor;
    kopie->EbeneFontColor = EbeneFontColor;
    kopie->EbeneFontName = EbeneFontName;
    return kopie;
}

void tObjektBenutzer::draw(TCanvas &blatt)
{
    namespace bz = BenutzerZeichnung;
    QPainter &p = blatt.painter();
    const int x1 = runden(punkt[0].x), y1 = runden(punkt[0].y);
    // The far corner counts as part of the panel, hence the + 1: from x 10 to 109 the width is
    // 100.
    const int w = runden(punkt[1].x) + 1 - x1, h = runden(punkt[1].y) + 1 - y1;
    const int ecke = h / 8;
    bz::rundKasten(p, x1, y1, x1 + w, y1 + h, FillColor, BorderColor, ecke);
    bz::symbolZeichnen(p, x1 + 2, y1 + 5, x1 + h - 2, y1 + h - 2);
    // The text boxes below are h - 6 high, which would be zero or negative for a lower panel.
    if (h > 6) {
        const QString name = tSprachObjekt::getsprachtext(SprachTexte::DialogBenutzerObj::CVorschauName);
        // Without the level the name box reaches to the right edge.
        const int d = ZeigeEbene ? bz::ebenenBreite(EbeneFontName, h - 8, 2) : 0;
        // With w 200, h 40 and d 30, frei is 130, the name box runs from x1 + 40 to x1 + 166 and
        // its text may be 122 wide. Without the level, frei is 160, the box ends at x1 + 198 and
        // the text gets 154. The lower limit of 1 matters when frei is 7 or 8, where frei - 8
        // would not be positive.
        const int frei = ZeigeEbene ? w - h - d : w - h;
        const int rechts = ZeigeEbene ? x1 + w - d - 4 : x1 + w - 2;
        const int textBreite = ZeigeEbene ? std::max(1, frei - 8) : frei - 6;
        if (frei > 6) {
            bz::rundKasten(p, x1 + h, y1 + 2, rechts, y1 + h - 2, NameFillColor, NameBorderColor, ecke);
            // Smaller where the box is too narrow, so no letter is cut.
            const QFont schrift = bz::passendeSchrift(NameFontName, h - 6, name, textBreite);
            const int tiefer = bz::mittig(schrift, h - 6);
            // The height shrinks by the same amount the text moves down, so the bottom edge of the
            // text area stays at y1 + h - 3.
            bz::text(p, name, schrift, NameFontColor, x1 + h + 3, y1 + 3 + tiefer, textBreite, h - 6 - tiefer);
        }
        if (ZeigeEbene && w - d > 6) {
            // Starts where the name box ends, at x1 + 166 in the example above, and keeps the same
            // 2 pixel margin on the right.
            bz::rundKasten(p, x1 + w - d - 4, y1 + 2, x1 + w - 2, y1 + h - 2, EbeneFillColor, EbeneBorderColor, ecke);
            bz::text(p, QString::number(Musterebene), bz::schrift(EbeneFontName, h - 6), EbeneFontColor,
                     x1 + w - d - 3, y1 + 3, d, h - 6);
        }
    }
    tZweiEckObjekt::draw(blatt);
}
