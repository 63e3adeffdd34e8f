#include "PlcImage.h"

#include <gtest/gtest.h>

using namespace qvx::rt;

TEST(PlcImage, WordsValuesAndBytes)
{
    PlcImage image;
    const uint8_t bytes[] = {0x12, 0x34};  // as the PLC sends them: high byte first
    image.writeBytes(PlcImage::indexOf(2, 3), bytes, 1);
    EXPECT_EQ(PlcImage::indexOf(2, 3), 515);
    EXPECT_EQ(image.word(515), 0x3412);           // lower address = low byte
    EXPECT_EQ(image.value(515, false), 0x1234);   // exchanged: the PLC's big-endian value
    EXPECT_EQ(image.value(515, true), 0x3412);    // taken as it lies
    image.setValue(516, 0xABCD, false);
    uint8_t back[2];
    image.readBytes(516, back, 1);
    EXPECT_EQ(back[0], 0xAB);
    EXPECT_EQ(back[1], 0xCD);
    EXPECT_EQ(wort_tauschen(0x1234, false), 0x3412);
    EXPECT_EQ(wort_tauschen(0x1234, true), 0x1234);
}

TEST(PlcImage, NothingLiesOutsideTheSixtyFiveThousandWords)
{
    PlcImage image;
    EXPECT_TRUE(PlcImage::fits(65535, 1));
    EXPECT_FALSE(PlcImage::fits(65535, 2));
    EXPECT_FALSE(PlcImage::fits(-1, 1));
    EXPECT_FALSE(PlcImage::fits(PlcImage::indexOf(256, 0), 1));
    const uint8_t bytes[] = {1, 2, 3, 4};
    image.writeBytes(65535, bytes, 2);  // the second word would lie outside
    EXPECT_EQ(image.word(65535), 0x0201);
    uint8_t back[4] = {9, 9, 9, 9};
    image.readBytes(65535, back, 2);
    EXPECT_EQ(back[2], 0);
    EXPECT_EQ(back[3], 0);
    EXPECT_EQ(image.word(65536), 0);
    image.setWord(70000, 5);  // ignored
}
