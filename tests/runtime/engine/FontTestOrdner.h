#pragma once

#include "GlyphDatei.h"
#include "TempDir.h"
#include "tfonts.h"

#include <QFile>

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
        return glyphAusDatei(pfad, code);
    }

    TempDir dir;
    std::unique_ptr<qvx::rt::tfonts> fonts;
};
