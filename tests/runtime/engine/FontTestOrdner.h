#pragma once

#include "TempDir.h"
#include "tDymFile.h"
#include "tfonts.h"

#include <QFile>

#include <array>
#include <vector>

// A runtime root whose project folder holds the shipped fonts the tests
// draw with ("S006x008.fon" in lower case, as it is spelled on disk), and
// the font table made from it, installed as the run's table.
class FontTestOrdner {
public:
    FontTestOrdner()
    {
        dir.useAsRoot();
        for (const char *name : {"S008X016.FON", "S006x008.fon", "SYST_008.FON"})
            dir.write(QStringLiteral("projekt/") + QLatin1String(name), shippedFont(QLatin1String(name)));
    }
    ~FontTestOrdner() { qvx::rt::Schriften = nullptr; }

    // Loads the table from the project folder and installs it.
    qvx::rt::tfonts &laden()
    {
        fonts = std::make_unique<qvx::rt::tfonts>();
        qvx::rt::Schriften = fonts.get();
        return *fonts;
    }

    static QByteArray shippedFont(const QString &name)
    {
        QFile datei(QStringLiteral(QVX_DATA_DIR "/fonts/") + name);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }

    // The bits of glyph `code` as the file holds them: ink[row][column].
    static std::vector<std::vector<bool>> glyphBits(const QString &pfad, uint8_t code)
    {
        tDymFile datei;
        datei.oeffnen(pfad);
        datei.satzgroesse_setzen(2, 4);
        std::array<uint8_t, 4> groesse{};
        datei.satznr_setzen(2, 0);
        datei.satz_lesen(2, groesse);
        const int sx = groesse[0] | groesse[1] << 8, sy = groesse[2] | groesse[3] << 8;
        std::vector<uint8_t> satz(datei.satzgroesse(3));
        datei.satznr_setzen(3, code);
        datei.satz_lesen(3, satz);
        const int s = (sx + 7) / 8;
        std::vector<std::vector<bool>> bits(size_t(sy), std::vector<bool>(size_t(sx), false));
        for (int r = 0; r < sy; ++r) {
            for (int i = 0; i < sx; ++i)
                bits[size_t(r)][size_t(i)] = (satz[size_t(s * r + i / 8)] >> (i % 8)) & 1;
        }
        return bits;
    }

    TempDir dir;
    std::unique_ptr<qvx::rt::tfonts> fonts;
};
