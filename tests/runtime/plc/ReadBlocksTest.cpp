/*
 * Checks how ReadBlocks turns a sorted list of word addresses into the table of blocks that the
 * PLC is asked for. The driver number sets the longest block through maxWords(), and build()
 * stretches a block over holes and unused words as long as its span stays within that length.
 * Helpers turn short literals into the input list and the result table back into a plain list, so
 * that expected and actual blocks can be compared row by row.
 */
#include "ReadBlocks.h"

#include <gtest/gtest.h>
#include <vector>

using namespace qvx::rt;

namespace {

struct Word {
    uint16_t hi, lo;
    bool used = true;
};

std::vector<tAdrItem> table(std::initializer_list<Word> words)
{
    std::vector<tAdrItem> adressen;
    for (const Word &w : words)
        adressen.push_back(tAdrItem{w.hi, w.lo, 0, static_cast<int8_t>(w.used ? 1 : 0)});
    return adressen;
}

struct Block {
    uint16_t hi, lo, anzahl;
    bool operator==(const Block &) const = default;
};

// Collecting stops at the first inactive entry, so blocks behind a gap would go missing here;
// comparing the length with result.built brings that to light.
std::vector<Block> blocksOf(const ReadBlocks::Result &result)
{
    std::vector<Block> blocks;
    EXPECT_EQ(result.table[0].aktiv, 0) << "entry 0 stays empty";
    for (int i = 1; i < BlockTableEntries && result.table[i].aktiv; ++i)
        blocks.push_back({result.table[i].AdrHi, result.table[i].AdrLo, result.table[i].Anzahl});
    return blocks;
}

// GoogleTest finds this by the type of its argument, so a failed comparison prints blocks as
// (hi,lo xcount) instead of raw bytes.
void PrintTo(const Block &b, std::ostream *os)
{
    *os << "(" << b.hi << "," << b.lo << " x" << b.anzahl << ")";
}

} // namespace

TEST(ReadBlocks, WordsPerBlockByDriverId)
{
    struct Row { std::vector<int> ids; int words; };
    // The last row holds numbers without a length of their own, -1 among them, which fall back to
    // 10.
    const Row rows[] = {{{0, 1, 2, 12, 31, 51, 90, 91}, 64}, {{10, 14, 16, 20, 30, 50}, 20},
                        {{11, 13, 15, 93}, 128},             {{70, 71, 92}, 11},
                        {{80, 81}, 6},                       {{3, 40, 99, -1}, 10}};
    for (const Row &row : rows)
        for (int id : row.ids)
            EXPECT_EQ(ReadBlocks::maxWords(id), row.words) << "driver " << id;
}

TEST(ReadBlocks, WhatThePlcIsAskedFor)
{
    struct Row {
        const char *name;
        int driver;
        std::vector<tAdrItem> adressen;
        std::vector<Block> blocks;
    };
    // The span counts, not the number of used words: 1 to 10 makes 10 words, but 1 to 25 would
    // make 25 and splits at a maximum of 20. Unused words at the edge of a block don't widen it.
    const Row rows[] = {
        {"block length 20 splits", 10, table({{0, 1}, {0, 2}, {0, 10}, {0, 25}}), {{0, 1, 10}, {0, 25, 1}}},
        {"block length 64 covers the holes", 1, table({{0, 1}, {0, 2}, {0, 10}, {0, 25}}), {{0, 1, 25}}},
        {"a change of AdrHi starts a block", 1, table({{0, 254}, {0, 255}, {1, 0}, {1, 1}}), {{0, 254, 2}, {1, 0, 2}}},
        {"unused words are skipped", 1, table({{0, 5, false}, {0, 6}, {0, 7, false}, {0, 8}}), {{0, 6, 3}}},
        {"nothing used, no block", 1, table({{0, 5, false}}), {}},
        {"exactly the maximum", 80, table({{3, 10}, {3, 15}, {3, 16}}), {{3, 10, 6}, {3, 16, 1}}},
        {"a gap beyond the maximum", 0, table({{0, 0}, {0, 100}}), {{0, 0, 1}, {0, 100, 1}}},
        {"unknown driver uses 10", 3, table({{0, 0}, {0, 9}, {0, 10}}), {{0, 0, 10}, {0, 10, 1}}},
        {"Modbus register addresses", 10, table({{0, 40001}, {0, 40002}, {0, 40020}, {0, 40021}}),
         {{0, 40001, 20}, {0, 40021, 1}}},
    };
    for (const Row &row : rows) {
        const ReadBlocks::Result result = ReadBlocks::build(row.adressen, row.driver);
        EXPECT_EQ(blocksOf(result), row.blocks) << row.name;
        EXPECT_EQ(result.built, static_cast<int>(row.blocks.size())) << row.name;
        EXPECT_EQ(result.leftOut, 0) << row.name;
    }
}

TEST(ReadBlocks, BlocksBeyondTheNinetyNinthAreCountedNotBuilt)
{
    std::vector<tAdrItem> adressen;
    // Each value of hi opens a block of its own, so 102 blocks meet the 99 places in entries 1 to
    // 99, and 102 - 99 = 3 are left out. The extra word below must not be counted as a fourth.
    for (uint16_t hi = 0; hi < 102; ++hi)
        adressen.push_back(tAdrItem{hi, 0, 0, 1});
    adressen.push_back(tAdrItem{101, 1, 0, 1});  // grows the 102nd block, also not built
    const ReadBlocks::Result result = ReadBlocks::build(adressen, 1);
    EXPECT_EQ(result.built, 99);
    EXPECT_EQ(result.leftOut, 3);
    // Entry 1 holds hi 0, so entry 99 holds 98. Its length of 1 shows that words of the blocks
    // left out are not added to the last one built.
    EXPECT_EQ(result.table[99].AdrHi, 98);
    EXPECT_EQ(result.table[99].Anzahl, 1);
}
