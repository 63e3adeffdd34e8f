#pragma once

#include <cstdint>
#include <vector>

namespace qvx::rt {

// One PLC image: 65536 words, the word of address (AdrHi, AdrLo) at index
// AdrHi * 256 + AdrLo. Each word holds its two bytes in the order in which
// the drivers exchange them with the PLC (the lower byte address first).
// Not thread-safe: PlcExchange guards the images.
class PlcImage {
public:
    static constexpr int Words = 65536;

    PlcImage();

    // True when the words index .. index + count - 1 all lie in an image.
    static bool fits(int index, int count);
    static int indexOf(uint16_t adrHi, uint16_t adrLo) { return adrHi * 256 + adrLo; }

    // The word as it lies in memory on the original little-endian platform:
    // the byte at the lower address is the low byte. Drivers that take the
    // image's words as native 16-bit values use these.
    uint16_t word(int index) const;
    void setWord(int index, uint16_t word);

    // The word's value: its bytes are exchanged unless changeByteInWord is on.
    uint16_t value(int index, bool changeByteInWord) const;
    void setValue(int index, uint16_t value, bool changeByteInWord);

    // Raw bytes, two per word, in image order. Words outside the image are
    // skipped (read as 0).
    void writeBytes(int index, const uint8_t *bytes, int count);
    void readBytes(int index, uint8_t *bytes, int count) const;
    void copyFrom(const PlcImage &other, int index, int count);

private:
    std::vector<uint8_t> m_bytes;
};

// Exchanges the two bytes of a word unless changeByteInWord is on.
constexpr uint16_t wort_tauschen(uint16_t word, bool changeByteInWord)
{
    return changeByteInWord ? word : static_cast<uint16_t>(word << 8 | word >> 8);
}

} // namespace qvx::rt
