/*
 * Checks reading of record files whose header describes 16 channels. The input is built by
 * tDymFileSchreiber, in some tests damaged afterwards, written to a temporary folder and opened by
 * tDymFile. A channel keeps its own record position, which satz_lesen moves on by one, even where
 * the file holds too few bytes or the position is negative. Records can be read once opening has
 * succeeded; a failed opening leaves sizes and counts at 0.
 */
#include "tDymFile.h"
#include "tDymFileSchreiber.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <array>

namespace {

QByteArray satz(std::initializer_list<int> bytes)
{
    QByteArray result;
    for (int b : bytes)
        result.append(char(b));
    return result;
}

// Channel 0: one 3-byte record; channel 2: three 2-byte records.
QByteArray beispielDatei()
{
    tDymFileSchreiber schreiber;
    schreiber.setzeKommentar("comment");
    schreiber.setzeKanal(0, 3, {satz({1, 2, 3})});
    // Channel 1 stays unset and so has record size 0, which the test of satzgroesse_setzen relies
    // on.
    schreiber.setzeKanal(2, 2, {satz({10, 11}), satz({20, 21}), satz({30, 31})});
    return schreiber.bild();
}

// Overwrites a channel's descriptor in a finished image, to get values a proper file would not
// have. The layout is start in bytes 0 to 3, record size in 4 and 5, count in 6 to 9, low byte
// first. The image must already hold the whole header, since nothing is checked here.
void setzeDeskriptor(QByteArray &bild, int kanal, int32_t start, uint16_t groesse, int32_t anzahl)
{
    // Descriptors of 10 bytes follow the 8-byte signature, so channel 3 starts at 8 + 3 * 10 = 38.
    char *d = bild.data() + 8 + kanal * 10;
    // The unsigned conversion yields the two's complement bytes of a negative start: -1000 is
    // 0xFFFFFC18, stored as 18 FC FF FF.
    for (int i = 0; i < 4; ++i)
        d[i] = char((uint32_t(start) >> (8 * i)) & 0xFF);
    d[4] = char(groesse & 0xFF);
    d[5] = char(groesse >> 8);
    for (int i = 0; i < 4; ++i)
        d[6 + i] = char((uint32_t(anzahl) >> (8 * i)) & 0xFF);
}

class DymFileTest : public ::testing::Test {
protected:
    QString schreibe(const QByteArray &inhalt, const QString &name = QStringLiteral("test.fon"))
    {
        return dir.write(name, inhalt);
    }
    // Declared before datei and therefore destroyed after it, so the reader is gone before its
    // folder object.
    TempDir dir;
    tDymFile datei;
};

TEST_F(DymFileTest, ReadsRecordsSequentiallyAndByNumber)
{
    ASSERT_EQ(datei.oeffnen(schreibe(beispielDatei())), tDymFile::Ok);
    EXPECT_EQ(datei.satzanzahl(2), 3);
    EXPECT_EQ(datei.satzgroesse(2), 2);
    EXPECT_EQ(datei.satzgroesse(5), 0);
    std::array<uint8_t, 3> puffer{};
    EXPECT_EQ(datei.satz_lesen(0, puffer), tDymFile::Ok);
    EXPECT_EQ(puffer, (std::array<uint8_t, 3>{1, 2, 3}));
    std::array<uint8_t, 2> zwei{};
    datei.satz_lesen(2, zwei);
    EXPECT_EQ(zwei, (std::array<uint8_t, 2>{10, 11}));
    // No positioning is needed here, because the read before moved the channel on to record 1.
    datei.satz_lesen(2, zwei);
    EXPECT_EQ(zwei, (std::array<uint8_t, 2>{20, 21}));
    EXPECT_EQ(datei.satznr_setzen(2, 2), tDymFile::Ok);
    datei.satz_lesen(2, zwei);
    EXPECT_EQ(zwei, (std::array<uint8_t, 2>{30, 31}));
    // Records count from 0, so after the last of three the position equals the record count.
    EXPECT_EQ(datei.satznr(2), 3);
    datei.schliessen();
    EXPECT_FALSE(datei.offen());
}

struct KopfFall {
    const char *name;
    QByteArray inhalt;
    uint16_t erwartet;
};

TEST_F(DymFileTest, UnreadableHeadersLeaveNoValidHeader)
{
    QByteArray signatur = beispielDatei();
    // Turns the signature ZRVT0101 into ZRVT0102.
    signatur[7] = '2';
    const KopfFall faelle[] = {
        {"wrong signature", signatur, tDymFile::FalscheSignatur},
        {"100 bytes", beispielDatei().left(100), tDymFile::LesefehlerEnde},
        {"empty file", QByteArray(), tDymFile::LesefehlerEnde},
    };
    for (const KopfFall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(datei.oeffnen(schreibe(fall.inhalt)), fall.erwartet);
        EXPECT_FALSE(datei.kopfGueltig());
        EXPECT_EQ(datei.satzanzahl(2), 0);
        // This refers to the satzanzahl call just above, so no other call may come between. It
        // tells a 0 caused by a missing header from a real count of zero.
        EXPECT_EQ(datei.ergebnis(), tDymFile::NichtOffen);
        EXPECT_EQ(datei.satzgroesse(2), 0);
        std::array<uint8_t, 2> puffer{7, 7};
        EXPECT_EQ(datei.satz_lesen(2, puffer), tDymFile::NichtOffen);
        EXPECT_EQ(puffer, (std::array<uint8_t, 2>{7, 7}));
        // The cases share one file name, so the file is closed before the next pass writes it
        // again.
        datei.schliessen();
    }
}

TEST_F(DymFileTest, MissingFileGivesSystemError)
{
    EXPECT_EQ(datei.oeffnen(dir.file("fehlt.fon")), tDymFile::DateiFehlt);
    EXPECT_FALSE(datei.offen());
    EXPECT_EQ(datei.satzanzahl(0), 0);
}

TEST_F(DymFileTest, RecordsPastTheEndKeepTheBuffer)
{
    QByteArray bild = beispielDatei();
    bild.chop(1); // last record of channel 2 cut to one byte
    ASSERT_EQ(datei.oeffnen(schreibe(bild)), tDymFile::Ok);
    std::array<uint8_t, 2> puffer{7, 7};
    datei.satznr_setzen(2, 2);
    EXPECT_EQ(datei.satz_lesen(2, puffer), tDymFile::Ok);
    // The one byte that is left arrives and the second keeps its 7. The result is still Ok, so it
    // does not reveal a short read.
    EXPECT_EQ(puffer, (std::array<uint8_t, 2>{30, 7}));
    puffer = {7, 7};
    datei.satznr_setzen(2, 300);
    EXPECT_EQ(datei.satz_lesen(2, puffer), tDymFile::Ok);
    EXPECT_EQ(puffer, (std::array<uint8_t, 2>{7, 7}));
    EXPECT_EQ(datei.satznr(2), 301);
}

TEST_F(DymFileTest, ReadsNoMoreThanTheCallersBuffer)
{
    ASSERT_EQ(datei.oeffnen(schreibe(beispielDatei())), tDymFile::Ok);
    std::array<uint8_t, 4> speicher{9, 9, 9, 9};
    // The record has 3 bytes and the span 2; the smaller size wins, and the bytes behind the span
    // keep their 9.
    EXPECT_EQ(datei.satz_lesen(0, std::span<uint8_t>(speicher).first(2)), tDymFile::Ok);
    EXPECT_EQ(speicher, (std::array<uint8_t, 4>{1, 2, 9, 9}));
}

TEST_F(DymFileTest, ChannelsPointingOutsideTheFileReadNothing)
{
    QByteArray bild = beispielDatei();
    setzeDeskriptor(bild, 3, -1000, 4, 1);
    setzeDeskriptor(bild, 4, 0x7FFFFFFF, 0xFFFF, 1);
    ASSERT_EQ(datei.oeffnen(schreibe(bild)), tDymFile::Ok);
    std::array<uint8_t, 4> puffer{7, 7, 7, 7};
    EXPECT_EQ(datei.satz_lesen(3, puffer), tDymFile::NegativePosition);
    EXPECT_EQ(datei.satznr(3), 1);
    // Start plus record number times size is 0x7FFFFFFF * 0x10000 = 0x7FFFFFFF0000. Cut to 32 bits
    // that would be negative, so the expected Ok needs a wider calculation.
    datei.satznr_setzen(4, 0x7FFFFFFF);
    EXPECT_EQ(datei.satz_lesen(4, puffer), tDymFile::Ok);
    // Moving on from the largest 32-bit number wraps to the smallest, which makes the next
    // position negative.
    EXPECT_EQ(datei.satznr(4), int32_t(0x80000000u));
    EXPECT_EQ(datei.satz_lesen(4, puffer), tDymFile::NegativePosition);
    EXPECT_EQ(puffer, (std::array<uint8_t, 4>{7, 7, 7, 7}));
}

TEST_F(DymFileTest, RecordSizeIsSetOnlyWhereTheFileLeavesItZero)
{
    ASSERT_EQ(datei.oeffnen(schreibe(beispielDatei())), tDymFile::Ok);
    // The return value is 0 whether or not the size is taken, so satzgroesse has to be asked
    // afterwards.
    EXPECT_EQ(datei.satzgroesse_setzen(0, 9), 0);
    EXPECT_EQ(datei.satzgroesse(0), 3);
    EXPECT_EQ(datei.satzgroesse_setzen(1, 9), 0);
    EXPECT_EQ(datei.satzgroesse(1), 9);
}

TEST_F(DymFileTest, OpeningAgainClosesTheFirstFile)
{
    tDymFileSchreiber zweite;
    zweite.setzeKanal(0, 1, {satz({42})});
    ASSERT_EQ(datei.oeffnen(schreibe(beispielDatei(), "a.fon")), tDymFile::Ok);
    ASSERT_EQ(datei.oeffnen(schreibe(zweite.bild(), "b.fon")), tDymFile::Ok);
    EXPECT_EQ(datei.dateiname(), dir.file("b.fon"));
    EXPECT_EQ(datei.satzgroesse(0), 1);
    std::array<uint8_t, 1> puffer{};
    datei.satz_lesen(0, puffer);
    EXPECT_EQ(puffer[0], 42);
    // A failed opening also gives up the file that was open: the size 1 from b.fon is gone.
    EXPECT_EQ(datei.oeffnen(dir.file("fehlt.fon")), tDymFile::DateiFehlt);
    EXPECT_EQ(datei.satzgroesse(0), 0);
}

TEST_F(DymFileTest, RefusesWithoutFileOrWithABadChannel)
{
    std::array<uint8_t, 1> puffer{};
    EXPECT_EQ(datei.satznr_setzen(0, 5), tDymFile::NichtOffen);
    EXPECT_EQ(datei.satznr(0), 0);
    EXPECT_EQ(datei.satz_lesen(0, puffer), tDymFile::NichtOffen);
    EXPECT_EQ(datei.kopf_lesen(), tDymFile::NichtOffen);
    ASSERT_EQ(datei.oeffnen(schreibe(beispielDatei())), tDymFile::Ok);
    // Channels run from 0 to 15, so 16 and -1 are the nearest numbers outside.
    EXPECT_EQ(datei.satz_lesen(16, puffer), tDymFile::KanalUngueltig);
    EXPECT_EQ(datei.satz_lesen(-1, puffer), tDymFile::KanalUngueltig);
    EXPECT_EQ(datei.satzanzahl(99), 0);
    EXPECT_EQ(datei.satzgroesse(16), 0);
    EXPECT_EQ(datei.satznr_setzen(16, 1), tDymFile::KanalUngueltig);
}

TEST(DymFileSchreiberTest, CommentLiesBetweenHeaderAndChannels)
{
    const QByteArray bild = beispielDatei();
    EXPECT_EQ(bild.left(8), QByteArray("ZRVT0101"));
    // The header takes 8 + 16 * 10 = 168 bytes, and the comment follows directly.
    EXPECT_EQ(bild.mid(168, 7), QByteArray("comment"));
    EXPECT_EQ(bild.size(), 168 + 7 + 3 + 6);
}

} // namespace
