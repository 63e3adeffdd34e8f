/*
 * Checks loading fonts from a folder, choosing the current one by name and drawing text with it,
 * compared pixel by pixel. Some fonts are shipped files copied to a temporary folder; others are
 * built with tDymFileSchreiber so that a chosen property is wrong. fontwahl loads a font when it
 * is first asked for and makes it current, and getsx, getsy and getglyph then answer for that
 * font, so the choice has to come first. fonttext_zeichnen gets the list and a font name, and uses
 * a built-in character set when the font is missing from an empty list.
 */
#include "CodePage.h"
#include "ColorValue.h"
#include "Standardschrift.h"
#include "TempDir.h"
#include "fonttext_zeichnen.h"
#include "tDymFile.h"
#include "tDymFileSchreiber.h"
#include "tFontListe.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr uint32_t Rot = qvx::ColorValue::fromRgb(255, 0, 0);
constexpr uint32_t Blau = qvx::ColorValue::fromRgb(0, 0, 255);
const QRgb Weiss = qRgb(255, 255, 255);

QByteArray fontDatei(const QString &name)
{
    QFile datei(QStringLiteral(QVX_DATA_DIR "/fonts/") + name);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// A font file with the given size record and glyph records of `satz` bytes.
QByteArray kleinerFont(int sx, int sy, int groessenSatz = 4, int satz = 2)
{
    tDymFileSchreiber schreiber;
    QByteArray groesse;
    // Width and height are stored as 16-bit values, low byte first. The high bytes are fixed at 0,
    // so sizes up to 255 can be built.
    groesse.append(char(sx)).append(char(0)).append(char(sy)).append(char(0));
    schreiber.setzeKanal(0, 31, {QByteArray("\x04Test")});
    schreiber.setzeKanal(1, 9, {QByteArray("\x032x2")});
    schreiber.setzeKanal(2, uint16_t(groessenSatz), {groesse});
    QList<QByteArray> glyphen;
    // A glyph is filled with its own code, so its bytes tell which one was read: glyph 0x41
    // consists of 0x41 bytes.
    for (int i = 0; i < 256; ++i)
        glyphen.append(QByteArray(satz, char(i)));
    schreiber.setzeKanal(3, uint16_t(satz), glyphen);
    return schreiber.bild();
}

class FontListeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two names differ in case on purpose, so that the lookup is also tested on file
        // systems that distinguish case.
        for (const char *name : {"S008X016.FON", "S006x008.fon"})
            dir.write(QStringLiteral("fonts/") + QLatin1String(name), fontDatei(QLatin1String(name)));
        liste.setzeFontOrdner(dir.file(QStringLiteral("fonts")));
    }
    QImage bild(int breite = 64, int hoehe = 40) const
    {
        // With RGB32, pixel() returns opaque colours, which compare equal to qRgb values.
        QImage image(breite, hoehe, QImage::Format_RGB32);
        image.fill(Weiss);
        return image;
    }
    void zeichne(QImage &image, int x, int y, uint32_t vorne, uint32_t hinten, bool transparent, const QString &font,
                 const QString &text, const QString &vergleich = QString())
    {
        // The painter is destroyed on return, so drawing has ended before a test reads the pixels.
        QPainter painter(&image);
        fonttext_zeichnen(liste, painter, int16_t(x), int16_t(y), vorne, hinten, transparent, font, text, vergleich);
    }
    TempDir dir;
    tFontListe liste;
};

TEST_F(FontListeTest, NamesMatchWithoutRegardToCase)
{
    ASSERT_TRUE(liste.fontwahl(QStringLiteral("s008x016.fon")));
    EXPECT_EQ(liste.aktuell()->name, QStringLiteral("S008X016.FON"));
    EXPECT_EQ(liste.getsx(), 8);
    EXPECT_EQ(liste.getsy(), 16);
    ASSERT_TRUE(liste.fontwahl(QStringLiteral("S006x008.fon")));
    EXPECT_EQ(liste.getsx(), 6);
    EXPECT_TRUE(liste.fontwahl(QStringLiteral("S008X016.FON")));
    // The blanks do no harm here because the font is already loaded and names are merely compared;
    // a first load with them fails.
    EXPECT_TRUE(liste.fontwahl(QStringLiteral("  S008x016.fon")));
    // Four successful choices leave two entries, since choosing a loaded font again adds none.
    EXPECT_EQ(liste.anzahl(), 2);
    EXPECT_EQ(liste.getsy(), 16);
}

TEST_F(FontListeTest, NameComparison)
{
    EXPECT_TRUE(tFontListe::namenGleich(QStringLiteral("S008x016.fon"), QStringLiteral("S008X016.FON")));
    // Leading blanks and the extension do not count, so .xyz matches .fon.
    EXPECT_TRUE(tFontListe::namenGleich(QStringLiteral("  s008x016.fon"), QStringLiteral("S008X016.xyz")));
    EXPECT_FALSE(tFontListe::namenGleich(QStringLiteral("S008X016.FON"), QStringLiteral("S008X017.FON")));
    EXPECT_EQ(tFontListe::grossbuchstaben(QStringLiteral("aä_z.fon")), QStringLiteral("Aä_Z.FON"));
}

TEST_F(FontListeTest, AFirstLoadWithBlanksOpensThatName)
{
    // Nothing is loaded to compare with, so the file is looked up under the name with its blanks,
    // and none is called that.
    EXPECT_FALSE(liste.fontwahl(QStringLiteral("  S008x016.fon")));
    EXPECT_EQ(liste.aktuell(), nullptr);
}

TEST_F(FontListeTest, MissingFontMakesTheFirstFontCurrent)
{
    EXPECT_FALSE(liste.fontwahl(QStringLiteral("FEHLT.FON")));
    EXPECT_EQ(liste.aktuell(), nullptr);
    ASSERT_TRUE(liste.fontwahl(QStringLiteral("S008X016.FON")));
    ASSERT_TRUE(liste.fontwahl(QStringLiteral("S006X008.FON")));
    // The fallback is the font loaded first, not the one chosen last: S008X016.FON becomes current
    // although S006X008.FON was.
    EXPECT_FALSE(liste.fontwahl(QStringLiteral("FEHLT.FON")));
    EXPECT_EQ(liste.aktuell()->name, QStringLiteral("S008X016.FON"));
    liste.done();
    EXPECT_EQ(liste.anzahl(), 0);
    EXPECT_EQ(liste.getsx(), 0);
}

TEST_F(FontListeTest, NamesWithFolderPartsAreRefused)
{
    // Both files exist and hold a readable font, so the refusal comes from the name and not from a
    // missing file.
    dir.write(QStringLiteral("ausserhalb.fon"), fontDatei(QStringLiteral("S008X016.FON")));
    dir.write(QStringLiteral("fonts/sub/innen.fon"), fontDatei(QStringLiteral("S008X016.FON")));
    for (const char *name : {"../ausserhalb.fon", "sub/innen.fon", "sub\\innen.fon", "..", ""})
        EXPECT_FALSE(liste.fontwahl(QLatin1String(name))) << name;
    EXPECT_EQ(liste.anzahl(), 0);
}

struct DefekterFont {
    const char *name;
    QByteArray inhalt;
    tfnttyp::Status status;
};

TEST_F(FontListeTest, FontsThatDoNotFitAreUnreadable)
{
    QByteArray signatur = kleinerFont(2, 2);
    signatur[0] = 'X';
    // At one bit per pixel and whole bytes per row, a 255 x 40 glyph needs 32 * 40 = 1280 bytes,
    // more than the 1024 allowed.
    const DefekterFont faelle[] = {
        {"wrong signature", signatur, tfnttyp::Status::NichtLesbar},
        {"cut header", kleinerFont(2, 2).left(100), tfnttyp::Status::NichtLesbar},
        {"size record of 3 bytes", kleinerFont(2, 2, 3), tfnttyp::Status::FalscheGroesse},
        {"zero width", kleinerFont(0, 2), tfnttyp::Status::FalscheGroesse},
        {"glyph larger than its slot", kleinerFont(255, 40), tfnttyp::Status::FalscheGroesse},
        {"glyph records over 1024 bytes", kleinerFont(8, 8, 4, 1025), tfnttyp::Status::FalscheGroesse},
        {"glyph records of 0 bytes", kleinerFont(8, 8, 4, 0), tfnttyp::Status::FalscheGroesse},
    };
    for (const DefekterFont &fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString pfad = dir.write(QStringLiteral("fonts/DEFEKT.FON"), fall.inhalt);
        tfnttyp::Kopfdaten kopf;
        const tfnttyp::Ergebnis ergebnis = tfnttyp::kopfdaten_lesen(pfad, kopf);
        EXPECT_EQ(ergebnis.status, fall.status);
        EXPECT_FALSE(ergebnis.meldung.isEmpty());
        tfnttyp font;
        // Reading just the header data and loading the whole font must give the same status.
        EXPECT_EQ(font.laden(pfad).status, fall.status);
        // A refused font must not stay in the list: the cases share one name, and an entry left
        // behind could make a later choice succeed.
        EXPECT_FALSE(liste.fontwahl(QStringLiteral("defekt.fon")));
    }
    tfnttyp::Kopfdaten kopf;
    // Here the code matters, which passes on the file reader's own result.
    EXPECT_EQ(tfnttyp::kopfdaten_lesen(dir.file(QStringLiteral("fonts/fehlt.fon")), kopf).code, tDymFile::DateiFehlt);
}

TEST_F(FontListeTest, ShortGlyphRecordsLeaveTheRestBlank)
{
    // An 8 x 8 glyph needs 8 bytes and the record has 2, so rows 0 and 1 are filled and the rest
    // stay zero.
    dir.write(QStringLiteral("fonts/KURZ.FON"), kleinerFont(8, 8, 4, 2));
    ASSERT_TRUE(liste.fontwahl(QStringLiteral("kurz.fon")));
    std::array<uint8_t, tfnttyp::GlyphPlatz> glyph{};
    liste.getglyph(0x41, glyph);
    EXPECT_EQ(glyph[0], 0x41);
    EXPECT_EQ(glyph[1], 0x41);
    EXPECT_EQ(glyph[2], 0);
}

struct FontFall {
    const char *datei;
    int sx, sy;
    const char *kurzname;
};

TEST(GelieferteFontsTest, EveryShippedFontReadsWithItsSize)
{
    const FontFall faelle[] = {
        {"S006x008.fon", 6, 8, "6x8"},    {"3_______.FON", 6, 8, "6x8"},     {"SYST_008.FON", 8, 8, "8x8"},
        {"SYS_0816.FON", 8, 16, "8x16"},  {"S008X016.FON", 8, 16, "8x16"},   {"S016X024.FON", 16, 24, "16x24"},
        {"S016x032.fon", 16, 32, "16x32"},
    };
    for (const FontFall &fall : faelle) {
        SCOPED_TRACE(fall.datei);
        tfnttyp::Kopfdaten kopf;
        ASSERT_TRUE(tfnttyp::kopfdaten_lesen(QStringLiteral(QVX_DATA_DIR "/fonts/") + QLatin1String(fall.datei), kopf));
        EXPECT_EQ(kopf.sx, fall.sx);
        EXPECT_EQ(kopf.sy, fall.sy);
        EXPECT_EQ(kopf.kurzname, QLatin1String(fall.kurzname));
        EXPECT_FALSE(kopf.langname.isEmpty());
        // The raw bytes are searched, so the text may stand anywhere in the file.
        EXPECT_TRUE(fontDatei(QLatin1String(fall.datei)).contains("qvx_fonttool"));
    }
}

TEST_F(FontListeTest, TextMatchesTheGlyphBitsOfTheFile)
{
    // The glyph number is the OEM code. ä has code 0x84, carried in the string as the character
    // U+201E, and toWindows1252 below turns that back into the byte 0x84.
    const QString text = qvx::CodePage::ansiToOem(QStringLiteral("Aä_Ü"));
    QImage image = bild();
    zeichne(image, 3, 5, Rot, qvx::ColorValue::None, false, QStringLiteral("s008x016.fon"), text);

    // The glyph bits as the file holds them, read independently of the font list.
    tDymFile datei;
    ASSERT_EQ(datei.oeffnen(dir.file(QStringLiteral("fonts/S008X016.FON"))), tDymFile::Ok);
    const QByteArray codes = qvx::CodePage::toWindows1252(text);
    int gesetzt = 0;
    for (int i = 0; i < codes.size(); ++i) {
        std::array<uint8_t, 16> glyph{};
        // Record numbers in channel 3 are character codes. Without uchar, a code above 127 could
        // become a negative record number.
        datei.satznr_setzen(3, uchar(codes[i]));
        datei.satz_lesen(3, glyph);
        for (int r = 0; r < 16; ++r)
            for (int b = 0; b < 8; ++b) {
                // In the font file bit 0 is the leftmost pixel; the built-in set is the other way
                // round and starts at 0x80.
                const bool bit = glyph[size_t(r)] & (1 << b);
                gesetzt += bit;
                EXPECT_EQ(image.pixel(3 + 8 * i + b, 5 + r), bit ? qRgb(255, 0, 0) : Weiss) << i << " " << r << " " << b;
            }
    }
    // If the glyphs were read as blank, white would match white above; this count makes sure that
    // real bits were compared.
    EXPECT_GT(gesetzt, 40);
    EXPECT_EQ(image.pixel(2, 5), Weiss);
}

TEST_F(FontListeTest, BackgroundCoversTheCellsUnlessSuppressed)
{
    struct Fall {
        const char *name;
        uint32_t hinten;
        bool transparent;
        // The background is left out when this text equals the one drawn.
        const char *vergleich;
        bool hintergrund;
    };
    const Fall faelle[] = {
        {"background", Blau, false, "", true},
        {"no colour", qvx::ColorValue::None, false, "", false},
        {"transparent", Blau, true, "", false},
        {"same as comparison text", Blau, false, "ab", false},
        {"other comparison text", Blau, false, "xy", true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        QImage image = bild();
        zeichne(image, 1, 1, Rot, fall.hinten, fall.transparent, QStringLiteral("S006X008.FON"), QStringLiteral("ab"),
                QLatin1String(fall.vergleich));
        const QRgb erwartet = fall.hintergrund ? qRgb(0, 0, 255) : Weiss;
        // Two 6 x 8 characters drawn at (1, 1) cover x from 1 to 12 and y from 1 to 8. The first
        // two points are opposite corners inside, the other two lie just outside.
        EXPECT_EQ(image.pixel(1, 1), erwartet);
        EXPECT_EQ(image.pixel(12, 8), erwartet);
        EXPECT_EQ(image.pixel(13, 1), Weiss);
        EXPECT_EQ(image.pixel(1, 9), Weiss);
    }
}

TEST_F(FontListeTest, MissingFontDrawsTheBuiltInSet)
{
    QImage image = bild();
    // Transparent is set, yet blue is expected below: the built-in set draws its background
    // regardless.
    zeichne(image, 0, 0, Rot, Blau, true, QStringLiteral("FEHLT.FON"), QStringLiteral("A"));
    for (int r = 0; r < 16; ++r)
        for (int b = 0; b < 8; ++b) {
            // A character takes 16 bytes, so A begins at 0x41 * 16 = 1040.
            const bool bit = qvx::Standardschrift[0x41 * 16 + size_t(r)] & (0x80 >> b);
            // The background covers 15 of the 16 rows; the last one stays white where the glyph
            // has no bit.
            const QRgb hinten = r < 15 ? qRgb(0, 0, 255) : Weiss;
            EXPECT_EQ(image.pixel(b, r), bit ? qRgb(255, 0, 0) : hinten) << r << " " << b;
        }
    EXPECT_EQ(image.pixel(8, 0), Weiss);
}

TEST_F(FontListeTest, LongTextsStopAt255Characters)
{
    QImage image = bild(6 * 300, 8);
    // The image has room for 300 characters, so the stop comes from the text limit and not from
    // the edge: x = 1529 is the last pixel drawn and 1530 is untouched.
    zeichne(image, 0, 0, Rot, Blau, false, QStringLiteral("S006X008.FON"), QString(300, QLatin1Char('#')));
    EXPECT_EQ(image.pixel(6 * 255 - 1, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(6 * 255, 0), Weiss);
    QImage leer = bild();
    // An empty text must leave the image unchanged, without even a strip of background.
    zeichne(leer, 0, 0, Rot, Blau, false, QStringLiteral("S006X008.FON"), QString());
    EXPECT_EQ(leer, bild());
}

} // namespace
