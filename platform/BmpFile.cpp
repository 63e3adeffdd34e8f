#include "BmpFile.h"

#include <QFile>
#include <QtEndian>

#include <cstdlib>

namespace qvx::BmpFile {

namespace {

constexpr qsizetype FileHeader = 14;
constexpr quint32 CoreHeader = 12;
constexpr quint32 Rgb = 0;
constexpr quint32 Bitfields = 3;
constexpr quint32 AlphaBitfields = 6;

quint32 dword(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

quint16 word(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

// The bytes the pixels need after the data offset; 0 when the headers do
// not tell (too short to hold them, or a compression without a stated size).
quint64 pixelBytes(QByteArrayView bytes)
{
    if (bytes.size() < FileHeader + 4)
        return 0;
    const quint32 info = dword(bytes, FileHeader);
    quint64 width = 0;
    quint64 height = 0;
    quint32 bits = 0;
    quint32 compression = Rgb;
    quint32 imageSize = 0;
    if (info == CoreHeader && bytes.size() >= FileHeader + CoreHeader) {
        width = word(bytes, 18);
        height = word(bytes, 20);
        bits = word(bytes, 24);
    } else if (info >= 40 && bytes.size() >= FileHeader + 40) {
        width = quint64(std::abs(qint64(qint32(dword(bytes, 18)))));
        height = quint64(std::abs(qint64(qint32(dword(bytes, 22)))));
        bits = word(bytes, 28);
        compression = dword(bytes, 30);
        imageSize = dword(bytes, 34);
    } else {
        return 0;
    }
    if (compression == Rgb || compression == Bitfields || compression == AlphaBitfields)
        return (width * bits + 31) / 32 * 4 * height;
    return imageSize;
}

} // namespace

bool isCut(QByteArrayView bytes)
{
    if (!bytes.startsWith("BM"))
        return false;
    const quint64 needed = pixelBytes(bytes);
    if (needed == 0)
        return false;
    return quint64(dword(bytes, 10)) + needed > quint64(bytes.size());
}

bool isCutFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return isCut(file.readAll());
}

} // namespace qvx::BmpFile
