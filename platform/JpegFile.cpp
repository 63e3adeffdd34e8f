#include "JpegFile.h"

namespace qvx::JpegFile {

namespace {

constexpr uchar Mark = 0xFF;
constexpr uchar EndOfImage = 0xD9;
constexpr uchar StartOfScan = 0xDA;

uchar at(QByteArrayView bytes, qsizetype i)
{
    return static_cast<uchar>(bytes[i]);
}

// A marker without a length: a restart mark or TEM.
bool standalone(uchar marker)
{
    return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

// The position of the next marker after coded data from `i`; -1 when the
// data ends first. FF 00 is a coded FF, FF FF fill, FF D0-D7 restart marks.
qsizetype afterScan(QByteArrayView bytes, qsizetype i)
{
    for (; i + 1 < bytes.size(); ++i) {
        if (at(bytes, i) != Mark)
            continue;
        const uchar next = at(bytes, i + 1);
        if (next != 0x00 && next != Mark && !(next >= 0xD0 && next <= 0xD7))
            return i;
    }
    return -1;
}

} // namespace

bool isCut(QByteArrayView bytes)
{
    if (bytes.size() < 2 || at(bytes, 0) != Mark || at(bytes, 1) != 0xD8)
        return false;
    qsizetype i = 2;
    while (i < bytes.size()) {
        if (at(bytes, i) != Mark)
            return false; // no JPEG structure here: the decoder judges it
        while (i < bytes.size() && at(bytes, i) == Mark)
            ++i;
        if (i >= bytes.size())
            return true;
        const uchar marker = at(bytes, i++);
        if (marker == EndOfImage)
            return false;
        if (standalone(marker))
            continue;
        if (i + 2 > bytes.size())
            return true;
        const qsizetype length = (qsizetype(at(bytes, i)) << 8) | at(bytes, i + 1);
        i += length;
        if (i > bytes.size())
            return true;
        if (marker == StartOfScan && (i = afterScan(bytes, i)) < 0)
            return true;
    }
    return true;
}

} // namespace qvx::JpegFile
