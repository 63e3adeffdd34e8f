#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class tDymFile;

// One bitmap font read from its ".FON" file: glyph size and the 256 glyphs,
// each in a slot of 1024 bytes (rows of ceil(sx / 8) bytes, bit 0 leftmost).
class tfnttyp {
public:
    static constexpr int GlyphPlatz = 1024;
    static constexpr int GlyphAnzahl = 256;

    enum class Status {
        Ok,
        NichtLesbar,   // missing, unreadable or without the channel-file signature
        FalscheGroesse // glyph size or record sizes do not fit the glyph slots
    };
    struct Ergebnis {
        Status status = Status::Ok;
        uint16_t code = 0; // the channel reader's result code when the file could not be read
        QString meldung;   // what went wrong, for the user
        explicit operator bool() const { return status == Status::Ok; }
    };
    // What a font file says about itself (channels 0 to 2).
    struct Kopfdaten {
        QString langname;
        QString kurzname;
        int16_t sx = 0;
        int16_t sy = 0;
    };

    tfnttyp();

    QString name; // the name as first asked for, letters a to z upper-cased
    int16_t sx = 0;
    int16_t sy = 0;
    uint16_t size = 0; // record size of the glyph channel
    std::vector<uint8_t> data;

    // Reads sizes and glyphs; on failure the font stays empty.
    Ergebnis laden(const QString &pfad);
    std::span<const uint8_t> glyph(int code) const;

    // Names and sizes of a font file, checked as `laden` checks them, so that
    // a listing never shows a font that cannot be drawn.
    static Ergebnis kopfdaten_lesen(const QString &pfad, Kopfdaten &daten);

private:
    static Ergebnis oeffnenUndPruefen(tDymFile &datei, const QString &pfad, int16_t &sx, int16_t &sy);
};
