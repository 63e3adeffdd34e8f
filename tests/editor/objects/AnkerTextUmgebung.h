#pragma once

// A program folder whose "fonts" holds the shipped 8 x 16 and 8 x 8 fonts,
// and a workspace that lists them, for the tests of the anchored texts.
#include "ObjektTestHilfen.h"
#include "TempDir.h"
#include "tAnkerText.h"

#include "fonttext_zeichnen.h"
#include "tOberflaeche.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <vector>

class AnkerTextUmgebung : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(programm.file(QStringLiteral("fonts")));
        for (const char *name : m_fonts)
            ASSERT_TRUE(QFile::copy(QStringLiteral(QVX_DATA_DIR "/fonts/") + QLatin1String(name),
                                    programm.file(QStringLiteral("fonts/") + QLatin1String(name))));
        programm.useAsProgramDir();
        m_vorher = Oberflaeche;
        Oberflaeche = &arbeitsbereich;
        arbeitsbereich.generieren();
    }
    void TearDown() override { Oberflaeche = m_vorher; }

    // The shipped fonts the workspace lists.
    std::vector<const char *> m_fonts = {"S008X016.FON", "SYST_008.FON"};
    TempDir programm;
    tOberflaeche arbeitsbereich;

private:
    tOberflaeche *m_vorher = nullptr;
};

// Little-endian bytes of the old binary picture format.
inline QByteArray le16(int wert)
{
    return QByteArray(1, char(wert & 0xFF)) + char((wert >> 8) & 0xFF);
}

// `text` (already in code page 437) drawn in `font` at (x, y) on a sheet of
// `hintergrund`, as the objects must draw it.
inline QImage erwartetesBild(int breite, int hoehe, uint32_t hintergrund, int x, int y, uint32_t farbe,
                             const QString &font, const QString &text, uint32_t fuellung = qvx::ColorValue::None)
{
    Blatt b(breite, hoehe, hintergrund);
    fonttext_zeichnen(*b.maler, int16_t(x), int16_t(y), farbe, fuellung, fuellung == qvx::ColorValue::None, font, text);
    b.maler->end();
    return b.bild;
}

// What an anchored text draws at the moment `jetzt`.
inline QImage gezeichnet(tAnkerText &o, int breite, int hoehe, uint32_t hintergrund,
                         const QDateTime &jetzt = QDateTime(QDate(2026, 3, 7), QTime(13, 0)))
{
    Blatt b(breite, hoehe, hintergrund);
    o.zeichnen(*b.canvas, jetzt);
    b.maler->end();
    return b.bild;
}
