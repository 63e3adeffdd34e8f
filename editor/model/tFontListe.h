#pragma once

#include "tfnttyp.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The bitmap fonts used so far in this run, loaded once from the "fonts"
// folder below the program folder, with the one that is current.
class tFontListe {
public:
    tFontListe();
    ~tFontListe();
    tFontListe(const tFontListe &) = delete;
    tFontListe &operator=(const tFontListe &) = delete;

    void init();
    void done();

    // Makes the font of that file name current, loading it on first use.
    // Names are plain file names; false when the font cannot be loaded.
    bool fontwahl(const QString &name);
    int16_t getsx() const;
    int16_t getsy() const;
    // Copies the current font's glyph slot (zeros without a current font).
    void getglyph(int code, std::span<uint8_t, tfnttyp::GlyphPlatz> puffer) const;

    const tfnttyp *aktuell() const;
    int anzahl() const { return int(m_fonts.size()); }

    // Where the font files lie: the program folder's "fonts" unless set.
    QString fontOrdner() const;
    void setzeFontOrdner(const QString &ordner) { m_ordner = ordner; }

    // Equal when the parts before the first dot, without surrounding blanks
    // and with a to z upper-cased, are equal.
    static bool namenGleich(const QString &a, const QString &b);
    // Letters a to z upper-cased, everything else as it is.
    static QString grossbuchstaben(const QString &name);

private:
    std::vector<std::unique_ptr<tfnttyp>> m_fonts;
    int m_aktuell = -1;
    QString m_ordner;
};

// The editor's one font list.
tFontListe &FontListe();
