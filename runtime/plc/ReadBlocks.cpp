/*
 * Merges neighbouring used words into shared reads, so that one request fetches several words at
 * the cost of some unused ones between them. build() makes one pass over the entries, with
 * maxWords() as the limit for each block.
 */
#include "ReadBlocks.h"

#include <cstdlib>

namespace qvx::rt::ReadBlocks {

int maxWords(int driverId)
{
    switch (driverId) {
    case 0: case 1: case 2: case 12: case 31: case 51: case 90: case 91:
        return 64;
    case 10: case 14: case 16: case 20: case 30: case 50:
        return 20;
    case 11: case 13: case 15: case 93:
        return 128;
    case 70: case 71: case 92:
        return 11;
    case 80: case 81:
        return 6;
    default:
        return 10;
    }
}

Result build(const std::vector<tAdrItem> &adressen, int driverId)
{
    Result result;
    const int maximum = maxWords(driverId);
    PlcBlock current;       // the block being grown, also past the table's end
    int blocks = 0;         // blocks started so far
    int previousLo = 0;
    for (const tAdrItem &entry : adressen) {
        if (entry.state != 1)
            continue;
        const int gap = std::abs(static_cast<int>(entry.AdrLo) - previousLo);
        // Anzahl starts at 1 and grows by the gap, so a repeated address adds nothing. With a
        // maximum of 20, words 5 and 8 give a gap of 3 and one block of 4 words from 5.
        if (blocks > 0 && entry.AdrHi == current.AdrHi && gap <= maximum && gap + current.Anzahl <= maximum) {
            current.Anzahl = static_cast<uint16_t>(current.Anzahl + gap);
        } else {
            current = PlcBlock{1, 0, entry.AdrLo, entry.AdrHi, 1};
            ++blocks;
        }
        if (blocks < BlockTableEntries)
            result.table[blocks] = current;
        previousLo = entry.AdrLo;
    }
    // Blocks are numbered from 1, so entry 0 stays unused and the table holds one block less than
    // its size.
    result.built = blocks < BlockTableEntries ? blocks : BlockTableEntries - 1;
    result.leftOut = blocks - result.built;
    return result;
}

} // namespace qvx::rt::ReadBlocks
