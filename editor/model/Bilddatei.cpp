/*
 * Reads, scales and writes pictures through QImage. format() turns a path's extension into a
 * decoder name, and laden() and istBild() use that name both for the check on cut files and for
 * decoding, so the extension and not the content picks the decoder. strecken() and alsBmp24() work
 * on RGB888, three bytes a pixel, while ohneFarbe() needs an alpha channel and uses 32-bit pixels.
 */
#include "Bilddatei.h"

#include "BmpFile.h" // platform
#include "ColorValue.h" // platform
#include "JpegFile.h" // platform
#include "LittleEndian.h" // platform

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QImageReader>

#include <limits>

namespace {
constexpr int DateiKopf = 14;
constexpr int InfoKopf = 40;

using qvx::LittleEndian::append16;
using qvx::LittleEndian::append32;
} // namespace

bool Bilddatei::istJpeg(const QString &pfad)
{
    const QString endung = QFileInfo(pfad).suffix().toLower();
    return endung == QLatin1String("jpg") || endung == QLatin1String("jpeg");
}

QStringList Bilddatei::endungen()
{
    // Built on the first call and then kept. The contains() test stops formats that Qt reports as
    // well, such as bmp and jpg, from being listed twice.
    static const QStringList liste = [] {
        QStringList e{QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg")};
        for (const QByteArray &f : QImageReader::supportedImageFormats()) {
            const QString name = QString::fromLatin1(f).toLower();
            if (!e.contains(name))
                e << name;
        }
        return e;
    }();
    return liste;
}

QString Bilddatei::dateifilter()
{
    QStringList alle;
    for (const QString &e : endungen())
        alle << QStringLiteral("*.") + e;
    QString filter = QStringLiteral("Bilder (") + alle.join(u' ')
        + QStringLiteral(");;Windows Bitmap (*.bmp);;JPEG (*.jpg *.jpeg)");
    if (endungen().contains(QLatin1String("png")))
        filter += QStringLiteral(";;PNG (*.png)");
    return filter;
}

QByteArray Bilddatei::format(const QString &pfad)
{
    if (istJpeg(pfad))
        return "JPG";
    const QString endung = QFileInfo(pfad).suffix().toLower();
    // An unknown extension, or none at all, falls through to BMP.
    if (!endung.isEmpty() && endung != QLatin1String("bmp") && endungen().contains(endung))
        return endung.toLatin1();
    return "BMP";
}

bool Bilddatei::istBild(const QByteArray &bytes, const QString &pfad)
{
    const QByteArray art = format(pfad);
    return !abgeschnitten(bytes, art) && !QImage::fromData(bytes, art.constData()).isNull();
}

bool Bilddatei::abgeschnitten(const QByteArray &bytes, const QByteArray &art)
{
    // The decoders would fill a cut bitmap's missing rows or a cut JPEG's
    // missing part in without a word.
    if (art == "BMP")
        return qvx::BmpFile::isCut(bytes);
    if (art == "JPG")
        return qvx::JpegFile::isCut(bytes);
    // Other formats are not examined, so a cut file of such a kind is turned away only if its
    // decoder fails.
    return false;
}

QImage Bilddatei::laden(const QString &pfad)
{
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return {};
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = datei.readAll();
    if (datei.error() != QFileDevice::NoError || abgeschnitten(bytes, format(pfad)))
        return {};
    QBuffer puffer(&bytes);
    QImageReader leser(&puffer, format(pfad));
    // The pixels stay as they are stored: an orientation noted in the file's metadata does not
    // turn the picture.
    leser.setAutoTransform(false);
    const QImage bild = leser.read();
    return bild.isNull() ? QImage() : bild.convertToFormat(QImage::Format_RGB888);
}

QImage Bilddatei::strecken(const QImage &bild, int breite, int hoehe)
{
    breite = std::max(breite, 1);
    hoehe = std::max(hoehe, 1);
    QImage ziel(breite, hoehe, QImage::Format_RGB888);
    if (ziel.isNull())
        return {};
    ziel.fill(Qt::black);
    if (bild.isNull())
        return ziel;
    const QImage quelle = bild.convertToFormat(QImage::Format_RGB888);
    if (quelle.isNull())
        return {};
    for (int y = 0; y < hoehe; ++y) {
        // Integer division picks the source row: 3 rows stretched to 5 take rows 0, 0, 1, 1, 2.
        // The result stays below the source height, and 64 bits keep the product from overflowing.
        const int qy = int(qint64(y) * quelle.height() / hoehe);
        const uchar *qzeile = quelle.constScanLine(qy);
        uchar *zzeile = ziel.scanLine(y);
        for (int x = 0; x < breite; ++x) {
            const int qx = int(qint64(x) * quelle.width() / breite);
            std::copy_n(qzeile + 3 * qx, 3, zzeile + 3 * x);
        }
    }
    return ziel;
}

QByteArray Bilddatei::alsBmp24(const QImage &bild)
{
    const QImage quelle = bild.convertToFormat(QImage::Format_RGB888);
    if (quelle.isNull())
        return {};
    const quint64 breite = quint64(quelle.width());
    const quint64 hoehe = quint64(quelle.height());
    // Rounds the row up to a multiple of 4: 5 pixels are 15 bytes, 15 + 3 = 18, and clearing the
    // two lowest bits gives 16.
    const quint64 zeile = (breite * 3 + 3) & ~quint64(3);
    // Counted in 64 bits so that a picture too large is noticed before the casts to 32 bits below.
    // 5 x 2 pixels give 14 + 40 + 16 * 2 = 86 bytes.
    const quint64 groesse = DateiKopf + InfoKopf + zeile * hoehe;
    // The header's size fields hold 32 bits.
    if (groesse > std::numeric_limits<quint32>::max() || groesse > quint64(std::numeric_limits<qsizetype>::max()))
        return {};
    const quint32 daten = quint32(zeile * hoehe);
    QByteArray datei;
    datei.reserve(qsizetype(groesse));
    if (datei.capacity() < qsizetype(groesse))
        return {};
    datei.append("BM", 2);
    append32(datei, DateiKopf + InfoKopf + daten);
    append16(datei, 0);
    append16(datei, 0);
    append32(datei, DateiKopf + InfoKopf);
    append32(datei, InfoKopf);
    append32(datei, quint32(breite));
    append32(datei, quint32(hoehe));
    append16(datei, 1);   // planes
    append16(datei, 24);  // bits per pixel
    append32(datei, 0);  // no compression
    append32(datei, daten);
    append32(datei, 0);  // horizontal resolution
    append32(datei, 0);  // vertical resolution
    append32(datei, 0);  // colours used
    append32(datei, 0);  // important colours
    // The test comes before the decrement, so the unsigned counter runs from hoehe - 1 down to 0
    // without wrapping inside the loop.
    for (quint64 y = hoehe; y-- > 0;) {
        const uchar *pixel = quelle.constScanLine(int(y));
        for (quint64 x = 0; x < breite; ++x) {
            const uchar *rgb = pixel + 3 * x;
            // The bitmap stores blue first, RGB888 red first.
            const char bgr[3] = {char(rgb[2]), char(rgb[1]), char(rgb[0])};
            datei.append(bgr, 3);
        }
        datei.append(QByteArray(int(zeile - breite * 3), '\0'));
    }
    return datei;
}

QImage Bilddatei::ohneFarbe(const QImage &bild, uint32_t farbe)
{
    QImage ziel = bild.convertToFormat(QImage::Format_ARGB32);
    // The comparison below covers alpha as well, so only fully opaque pixels of the colour match;
    // partly transparent ones stay.
    const QRgb weg = qvx::ColorValue::toQColor(farbe).rgb() | 0xFF000000u;
    for (int y = 0; y < ziel.height(); ++y) {
        auto *zeile = reinterpret_cast<QRgb *>(ziel.scanLine(y));
        for (int x = 0; x < ziel.width(); ++x)
            if (zeile[x] == weg)
                zeile[x] = 0;
    }
    return ziel.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
