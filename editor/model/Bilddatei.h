#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Picture files of a project: a file whose extension is ".jpg" or ".jpeg"
// (any letter case) is decoded as JPEG, one with the extension of another
// picture format the platform reads (".png", ...) in that format, any other
// as a Windows bitmap; the target's bitmaps are 24-bit Windows bitmap files.
class Bilddatei {
public:
    // True for ".jpg" and ".jpeg" in any letter case.
    static bool istJpeg(const QString &pfad);
    // The decoder a file is read with ("JPG", "PNG", ..., else "BMP").
    static QByteArray format(const QString &pfad);
    // The extensions of the picture formats read, small letters, "bmp",
    // "jpg" and "jpeg" first.
    static QStringList endungen();
    // The file-dialog filter: all of endungen(), then Windows bitmaps, JPEG
    // and PNG alone.
    static QString dateifilter();
    // Whether `bytes` decode as a picture of the kind `pfad` names.
    static bool istBild(const QByteArray &bytes, const QString &pfad);
    // Whether `bytes` of the kind `art` (format()) end before their headers
    // or marks say: a Windows bitmap or a JPEG cut short.
    static bool abgeschnitten(const QByteArray &bytes, const QByteArray &art);
    // The picture at 24 bits per pixel; a null image when the file is missing
    // or cannot be decoded as its kind, and for a file cut short.
    static QImage laden(const QString &pfad);
    // The picture stretched onto all of a width x height bitmap (24 bits per
    // pixel, each target pixel taking the source pixel it falls on). A null
    // picture gives a black bitmap. Sizes below 1 count as 1. A null image
    // when the memory for it cannot be had.
    static QImage strecken(const QImage &bild, int breite, int hoehe);
    // A Windows bitmap file of the picture: file header, 40-byte info header,
    // 24 bits per pixel without compression, rows bottom-up, each padded to
    // a multiple of 4 bytes; resolution fields 0. Empty for a null picture
    // or when the memory for the file cannot be had.
    static QByteArray alsBmp24(const QImage &bild);
    // The picture with every pixel of the colour `farbe` ($00BBGGRR) left
    // out (fully transparent), for drawing over a background.
    static QImage ohneFarbe(const QImage &bild, uint32_t farbe);
};
