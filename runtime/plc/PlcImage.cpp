/*
 * Keeps a fixed number of 16-bit words as a byte array, low byte first. Single words go through
 * word() and setWord(), with an optional byte swap in value() and setValue(); blocks are copied
 * after clip() has cut them to the image. Access outside the image is harmless to memory: reads
 * give 0 and writes are dropped. There is no locking here.
 */
#include "PlcImage.h"

#include <algorithm>
#include <cstring>

namespace qvx::rt {

PlcImage::PlcImage()
    : m_bytes(static_cast<size_t>(Words) * 2, 0)
{
}

bool PlcImage::fits(int index, int count)
{
    // A count of 0 fits even at index Words, one past the last word.
    return index >= 0 && count >= 0 && index + count <= Words;
}

uint16_t PlcImage::word(int index) const
{
    if (!fits(index, 1))
        return 0;
    const size_t at = static_cast<size_t>(index) * 2;
    // Bytes 0x34, 0x12 give 0x1234.
    return static_cast<uint16_t>(m_bytes[at] | m_bytes[at + 1] << 8);
}

void PlcImage::setWord(int index, uint16_t word)
{
    if (!fits(index, 1))
        return;
    const size_t at = static_cast<size_t>(index) * 2;
    m_bytes[at] = static_cast<uint8_t>(word & 0xFF);
    m_bytes[at + 1] = static_cast<uint8_t>(word >> 8);
}

uint16_t PlcImage::value(int index, bool changeByteInWord) const
{
    return wort_tauschen(word(index), changeByteInWord);
}

void PlcImage::setValue(int index, uint16_t value, bool changeByteInWord)
{
    setWord(index, wort_tauschen(value, changeByteInWord));
}

namespace {
// The part of index .. index + count - 1 that lies in the image, as a first
// word, a word count and the number of words skipped in front.
struct Span {
    int first = 0, count = 0, skipped = 0;
};
Span clip(int index, int count)
{
    Span span;
    span.first = std::max(index, 0);
    span.skipped = span.first - index;
    // Index -2 with count 5 gives first 0, skipped 2, count 3. A range wholly outside would come
    // out negative, so it is raised to 0.
    span.count = std::max(0, std::min(index + count, PlcImage::Words) - span.first);
    return span;
}
} // namespace

void PlcImage::writeBytes(int index, const uint8_t *bytes, int count)
{
    const Span span = clip(index, count);
    if (span.count > 0)
        std::memcpy(&m_bytes[static_cast<size_t>(span.first) * 2], bytes + span.skipped * 2,
                    static_cast<size_t>(span.count) * 2);
}

void PlcImage::readBytes(int index, uint8_t *bytes, int count) const
{
    if (count <= 0)
        return;
    // Cleared first, so words outside the image reach the caller as 0 rather than as old buffer
    // contents.
    std::memset(bytes, 0, static_cast<size_t>(count) * 2);
    const Span span = clip(index, count);
    if (span.count > 0)
        std::memcpy(bytes + span.skipped * 2, &m_bytes[static_cast<size_t>(span.first) * 2],
                    static_cast<size_t>(span.count) * 2);
}

void PlcImage::copyFrom(const PlcImage &other, int index, int count)
{
    const Span span = clip(index, count);
    if (span.count > 0)
        std::memcpy(&m_bytes[static_cast<size_t>(span.first) * 2], &other.m_bytes[static_cast<size_t>(span.first) * 2],
                    static_cast<size_t>(span.count) * 2);
}

} // namespace qvx::rt
