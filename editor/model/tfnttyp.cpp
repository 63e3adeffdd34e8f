/*
 * Reads a bitmap font from a channel file: two names, the glyph size and 256 glyph records. The
 * full load and the header-only read both start with the same opening and size check and then go
 * on reading from the file it opened. laden changes the font's fields only after that check has
 * passed.
 */
#include "tfnttyp.h"

#include "CodePage.h"
#include "tDymFile.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

constexpr int LangnameKanal = 0, KurznameKanal = 1, GroessenKanal = 2, GlyphKanal = 3;

tfnttyp::Ergebnis fehler(tfnttyp::Status status, uint16_t code, const QString &meldung)
{
    return {status, code, meldung};
}

// A length byte followed by up to `maximal` single-byte characters.
QString kurzerText(tDymFile &datei, int kanal, int maximal)
{
    // Room for the length byte and up to 31 characters, so `maximal` may not exceed 31.
    std::array<uint8_t, 32> satz{};
    datei.satznr_setzen(kanal, 0);
    datei.satz_lesen(kanal, std::span<uint8_t>(satz).first(size_t(maximal) + 1));
    // A length byte larger than the field is cut to `maximal`, which keeps the text inside the
    // bytes asked for.
    const int laenge = std::min<int>(satz[0], maximal);
    return qvx::CodePage::fromWindows1252(QByteArray(reinterpret_cast<const char *>(satz.data()) + 1, laenge));
}

} // namespace

tfnttyp::tfnttyp() : data(size_t(GlyphAnzahl) * GlyphPlatz, 0) {}

tfnttyp::Ergebnis tfnttyp::oeffnenUndPruefen(tDymFile &datei, const QString &pfad, int16_t &breite, int16_t &hoehe)
{
    const QString name = QFileInfo(pfad).fileName();
    if (datei.oeffnen(pfad) != tDymFile::Ok)
        return fehler(Status::NichtLesbar, datei.ergebnis(),
                      QStringLiteral("Der Zeichensatz \"%1\" kann nicht gelesen werden (Fehler %2).").arg(name).arg(datei.ergebnis()));
    // Files may leave the sizes of the name and size channels unset.
    datei.satzgroesse_setzen(LangnameKanal, 31);
    // One length byte plus the 8 characters kopfdaten_lesen asks for; the 31 above is the same for
    // 30 characters.
    datei.satzgroesse_setzen(KurznameKanal, 9);
    datei.satzgroesse_setzen(GroessenKanal, 4);
    std::array<uint8_t, 4> groesse{};
    datei.satznr_setzen(GroessenKanal, 0);
    datei.satz_lesen(GroessenKanal, groesse);
    // Low byte first: the bytes 0x10, 0x01 give 272. From 0x8000 on the value turns negative and
    // is refused below.
    breite = int16_t(groesse[0] | groesse[1] << 8);
    hoehe = int16_t(groesse[2] | groesse[3] << 8);
    // Rows are padded to whole bytes: 12 pixels take 2 bytes, so 16 rows take 32.
    const int glyphBytes = hoehe * ((breite + 7) / 8);
    const int satz = datei.satzgroesse(GlyphKanal);
    // Both the computed glyph and the stored record must fit a slot of 1024 bytes, because laden
    // places one record in each slot.
    if (datei.satzgroesse(GroessenKanal) != 4 || breite <= 0 || hoehe <= 0 || glyphBytes > GlyphPlatz || satz <= 0
        || satz > GlyphPlatz)
        return fehler(Status::FalscheGroesse, tDymFile::Ok,
                      QStringLiteral("Der Zeichensatz \"%1\" hat unpassende Größen (%2 x %3 Pixel, Glyphen zu %4 Bytes).")
                          .arg(name).arg(breite).arg(hoehe).arg(satz));
    return {};
}

tfnttyp::Ergebnis tfnttyp::laden(const QString &pfad)
{
    tDymFile datei;
    int16_t breite = 0, hoehe = 0;
    const Ergebnis ergebnis = oeffnenUndPruefen(datei, pfad, breite, hoehe);
    if (!ergebnis)
        return ergebnis;
    sx = breite;
    sy = hoehe;
    size = datei.satzgroesse(GlyphKanal);
    // Bytes that a read does not fill are then 0 and not left over from a font loaded earlier.
    std::fill(data.begin(), data.end(), 0);
    for (int code = 0; code < GlyphAnzahl; ++code) {
        datei.satznr_setzen(GlyphKanal, code);
        datei.satz_lesen(GlyphKanal, std::span<uint8_t>(data).subspan(size_t(code) * GlyphPlatz, GlyphPlatz));
    }
    return {};
}

std::span<const uint8_t> tfnttyp::glyph(int code) const
{
    // The mask keeps the slot inside the 256 glyphs: 256 selects glyph 0 and -1 selects 255.
    return std::span<const uint8_t>(data).subspan(size_t(code & 0xFF) * GlyphPlatz, GlyphPlatz);
}

tfnttyp::Ergebnis tfnttyp::kopfdaten_lesen(const QString &pfad, Kopfdaten &daten)
{
    tDymFile datei;
    // The sizes go straight into `daten`, so they may already be set when the check fails; the
    // names are read only after it.
    const Ergebnis ergebnis = oeffnenUndPruefen(datei, pfad, daten.sx, daten.sy);
    if (!ergebnis)
        return ergebnis;
    daten.langname = kurzerText(datei, LangnameKanal, 30);
    daten.kurzname = kurzerText(datei, KurznameKanal, 8);
    return {};
}
