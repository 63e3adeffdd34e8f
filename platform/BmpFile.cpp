#include "BmpFile.h"

#include <QFile>
#include <QtEndian>

#include <cstdlib>
#include <optional>

namespace qvx::BmpFile {

namespace {

constexpr qsizetype FileHeader = 14;
constexpr quint32 CoreHeader = 12;
constexpr quint32 Rgb = 0;
constexpr quint32 Rle8 = 1;
constexpr quint32 Rle4 = 2;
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

// Whether the run-length coded pixels from `at` end before the end of the
// picture: its end mark, or the end of the last of `height` rows. A stated
// image size is not trusted here: writers leave it 0 or give another one.
bool rleCut(QByteArrayView bytes, qsizetype at, quint64 height, bool fourBits)
{
    quint64 row = 0;
    while (row < height) {
        if (at + 2 > bytes.size())
            return true;
        const quint8 count = quint8(bytes[at]);
        const quint8 code = quint8(bytes[at + 1]);
        at += 2;
        if (count != 0)
            continue; // a run of one value
        if (code == 0) {
            ++row; // end of row
        } else if (code == 1) {
            return false; // end of picture
        } else if (code == 2) {
            if (at + 2 > bytes.size())
                return true;
            row += quint8(bytes[at + 1]);
            at += 2;
        } else {
            // `code` pixels as they are, padded to an even byte count.
            const qsizetype length = fourBits ? (code + 1) / 2 : code;
            at += length + (length & 1);
            if (at > bytes.size())
                return true;
        }
    }
    return false;
}

struct Rle {
    quint64 height;
    bool fourBits;
};

// The height and kind of a run-length coded picture; none for another.
std::optional<Rle> runLength(QByteArrayView bytes)
{
    if (bytes.size() < FileHeader + 40 || dword(bytes, FileHeader) < 40)
        return std::nullopt;
    const quint32 compression = dword(bytes, 30);
    if (compression != Rle8 && compression != Rle4)
        return std::nullopt;
    return Rle {quint64(std::abs(qint64(qint32(dword(bytes, 22))))), compression == Rle4};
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
    if (const std::optional<Rle> rle = runLength(bytes))
        return rleCut(bytes, qsizetype(dword(bytes, 10)), rle->height, rle->fourBits);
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
