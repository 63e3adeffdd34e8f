/*
 * Loads the bitmap fonts of a folder into memory and answers queries for their sizes and glyphs.
 * `laden` lists the files, `fontLesen` checks and copies one, and a font that fails is reported
 * and left out. Callers turn a name into a handle, an index into `fonts`, and ask for the size
 * with it. While loading runs, `gesammelt` points to the object's problem list, so messages are
 * kept there as well as reported.
 */
#include "tfonts.h"

#include "Paths.h"
#include "TBildUmgebung.h"
#include "tDymFile.h"
#include "udeclare.h"

#include <QDir>

namespace qvx::rt {

// May be null; `glyphengroesse` then answers with the built-in size.
tfonts *Schriften = nullptr;

// Gives the cell size of a font, or 8 x 16 when it is not loaded. An empty `wofuer` suppresses the
// message.
QSize glyphengroesse(const QString &fontname, const QString &wofuer)
{
    constexpr int StandardBreite = 8, StandardHoehe = 16;
    const int handle = Schriften ? Schriften->getfonthandle(fontname) : -1;
    const int breite = handle >= 0 ? Schriften->getfontx(handle) : 0;
    const int hoehe = handle >= 0 ? Schriften->getfonty(handle) : 0;
    if (breite > 0 && hoehe > 0)
        return {breite, hoehe};
    if (!wofuer.isEmpty())
        TBildUmgebung::aktuell().melden(
            QStringLiteral("Font \"%1\" is not loaded; %2 is drawn in the built-in font.").arg(fontname, wofuer));
    return {StandardBreite, StandardHoehe};
}

namespace {

constexpr int GroessenKanal = 2;
constexpr int GlyphKanal = 3;
constexpr int GlyphAnzahl = 256;
constexpr int MaxNamenslaenge = 12;

// Set only while `laden` runs. It is shared by all font objects, so two loads must not overlap.
QStringList *gesammelt = nullptr;

void melden(const QString &datei, const QString &was)
{
    const QString text = QStringLiteral("Font \"%1\" %2; its texts are drawn in the built-in font.").arg(datei, was);
    if (gesammelt)
        *gesammelt << text;
    TBildUmgebung::aktuell().melden(text);
}

// Reads one font file; false (reported) when it cannot serve.
bool fontLesen(const QString &pfad, const QString &dateiname, tFontItem &font)
{
    tDymFile datei;
    if (const uint16_t code = datei.oeffnen(pfad); code != tDymFile::Ok) {
        melden(dateiname, code == tDymFile::FalscheSignatur ? QStringLiteral("is not a font file")
                                                            : QStringLiteral("cannot be read (error %1)").arg(code));
        return false;
    }
    // The size channel may leave its record size unset.
    datei.satzgroesse_setzen(GroessenKanal, 4);
    std::array<uint8_t, 4> groesse{};
    datei.satznr_setzen(GroessenKanal, 0);
    datei.satz_lesen(GroessenKanal, groesse);
    // Low byte first: the bytes 44 and 1 give 44 + 256 = 300.
    font.sx = int16_t(groesse[0] | groesse[1] << 8);
    font.sy = int16_t(groesse[2] | groesse[3] << 8);
    font.size = datei.satzgroesse(GlyphKanal);
    // Tested before the sizes are multiplied, so the buffer below is built from values within the
    // limits.
    if (font.sx < 1 || font.sx > tFontItem::MaxBreite || font.sy < 1 || font.sy > tFontItem::MaxHoehe) {
        melden(dateiname, QStringLiteral("has an unusable glyph size of %1 x %2 pixels").arg(font.sx).arg(font.sy));
        return false;
    }
    const int glyphBytes = font.zeilenbytes() * font.sy;
    if (font.size < glyphBytes) {
        melden(dateiname, QStringLiteral("has glyph records of %1 bytes, too short for %2 x %3 pixels")
                              .arg(font.size).arg(font.sx).arg(font.sy));
        return false;
    }
    // A negative count becomes 0 and surplus records are ignored, since a character code has one
    // byte. Too few glyphs are reported, but the font is still used.
    font.glyphanzahl = std::clamp(datei.satzanzahl(GlyphKanal), 0, GlyphAnzahl);
    if (font.glyphanzahl < GlyphAnzahl)
        melden(dateiname, QStringLiteral("holds only %1 glyphs").arg(font.glyphanzahl));
    // Room for all 256 glyphs, filled with zeros. The glyphs lie packed at `glyphBytes` each, even
    // if the records in the file are longer; `glyph` relies on this spacing.
    font.data.assign(size_t(GlyphAnzahl) * size_t(glyphBytes), 0);
    for (int n = 0; n < font.glyphanzahl; ++n) {
        datei.satznr_setzen(GlyphKanal, n);
        datei.satz_lesen(GlyphKanal, std::span<uint8_t>(font.data).subspan(size_t(n) * glyphBytes, glyphBytes));
    }
    return true;
}

} // namespace

const uint8_t *tFontItem::glyph(uint8_t code) const
{
    // Null for a code the file had no glyph for. Otherwise the pointer leads into the font's own
    // buffer and ends with it, for instance at the next `laden`.
    if (code >= glyphanzahl)
        return nullptr;
    return data.data() + size_t(code) * size_t(zeilenbytes()) * size_t(sy);
}

tfonts::tfonts()
{
    laden(Paths::runtimeFolder(QStringLiteral("projekt")));
}

tfonts::tfonts(const QString &ordner)
{
    laden(ordner);
}

// Replaces all fonts, so handles from before are no longer valid.
void tfonts::laden(const QString &ordner)
{
    fonts.clear();
    probleme.clear();
    gesammelt = &probleme;
    const QDir dir(ordner);
    const QStringList dateien = dir.entryList({QStringLiteral("*.fon")}, QDir::Files | QDir::Hidden | QDir::System,
                                              QDir::Name | QDir::IgnoreCase);
    for (const QString &dateiname : dateien) {
        if (!dateiname.endsWith(QLatin1String(".fon"), Qt::CaseInsensitive))
            continue;
        if (!Paths::isRegularFileInside(ordner, dir.filePath(dateiname))) {
            melden(dateiname, QStringLiteral("is no regular file of the project folder; skipped"));
            continue;
        }
        tFontItem font;
        // Stored in capitals and cut to 12 characters, the length of "SYST_008.FON";
        // `getfonthandle` capitalises its argument to match.
        font.name = text_gross(dateiname).left(MaxNamenslaenge);
        if (fontLesen(dir.filePath(dateiname), dateiname, font))
            fonts.push_back(std::move(font));
    }
    gesammelt = nullptr;
}

int tfonts::getfonthandle(const QString &fontname) const
{
    const QString gesucht = text_gross(fontname);
    // If two fonts share a name, the first in file name order wins.
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i].name == gesucht)
            return int(i);
    }
    return -1;
}

const tFontItem *tfonts::font(int fonthandle) const
{
    // The sign is tested first, because a negative handle would turn into a huge index in the
    // cast.
    return fonthandle >= 0 && size_t(fonthandle) < fonts.size() ? &fonts[size_t(fonthandle)] : nullptr;
}

int16_t tfonts::getfontx(int fonthandle) const
{
    const tFontItem *f = font(fonthandle);
    return f ? f->sx : int16_t(-1);
}

int16_t tfonts::getfonty(int fonthandle) const
{
    const tFontItem *f = font(fonthandle);
    return f ? f->sy : int16_t(-1);
}

} // namespace qvx::rt
