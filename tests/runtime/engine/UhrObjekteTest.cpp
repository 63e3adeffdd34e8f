// The date and time displays: reading, the texts by their status bits at
// moments set on the clock, and drawing their code page 437 texts as they stand.
#include "tdateobj.h"
#include "ttimeobj.h"
#include "uvideo.h"

#include "BildTestUmgebung.h"
#include "FontTestOrdner.h"

#include "RecordingSystemClock.h"
#include "ScopedService.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

struct DatumFall {
    const char *name;
    // Bit 1 puts the month first, 2 the day and 4 the year. Bits 8, 16 and 32 together add the
    // leading zeros and the four-digit year.
    uint8_t status;
    QDate datum;
    const char *text;
};

class Datumstext : public ::testing::TestWithParam<DatumFall> {};

TEST_P(Datumstext, FollowsTheStatusBits)
{
    const DatumFall &f = GetParam();
    EXPECT_EQ(tdateobj::datumstext(f.status, QStringLiteral("."), f.datum), QString::fromLatin1(f.text));
}

// When the bits for two orders are set, the year order takes precedence, as 1 + 4 shows. With no
// order bit the text is empty, whatever the zero and century bits say. Without the zero bits a
// blank keeps the column width.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Datumstext,
    ::testing::Values(DatumFall{"DayMonthYearWithZerosAndCentury", 2 + 8 + 16 + 32, {2026, 3, 5}, "05.03.2026"},
                      DatumFall{"BlanksWhereTheZerosWouldBe", 2, {2026, 3, 5}, " 5. 3.26"},
                      DatumFall{"TheYearOrderWins", 1 + 4, {2026, 3, 5}, "26. 3. 5"},
                      DatumFall{"MonthFirst", 1 + 16, {2026, 11, 25}, "11.25.26"},
                      DatumFall{"NoOrderIsEmpty", 8 + 16 + 32, {2026, 3, 5}, ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct ZeitFall {
    const char *name;
    uint8_t status;
    QTime zeit;
    const char *text;
};

class Zeittext : public ::testing::TestWithParam<ZeitFall> {};

TEST_P(Zeittext, FollowsTheStatusBitsAndBlinks)
{
    const ZeitFall &f = GetParam();
    EXPECT_EQ(ttimeobj::zeittext(f.status, QStringLiteral("AM"), QStringLiteral("PM"), QStringLiteral(":"), f.zeit),
              QString::fromLatin1(f.text));
}

// Bit 1 selects 24 hours and drops the AM or PM text; bit 2 adds the leading zero. The separator
// shows in the first half of each second and turns into a blank from 500 ms on, so 200 ms gives a
// colon and 500 ms a gap. In 12-hour mode hour 0 is written as 12AM and hour 12 as 12PM.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Zeittext,
    ::testing::Values(ZeitFall{"AfternoonIn12HourMode", 0, {13, 7, 40, 200}, " 1:07PM"},
                      ZeitFall{"TheSeparatorBlinksOff", 0, {13, 7, 40, 700}, " 1 07PM"},
                      ZeitFall{"HalfPastMidnightIs12AM", 0, {0, 30, 0, 0}, "12:30AM"},
                      ZeitFall{"NoonIsPM", 0, {12, 0, 0, 0}, "12:00PM"},
                      ZeitFall{"TwentyFourHoursWithZero", 1 + 2, {9, 5, 0, 0}, "09:05"},
                      ZeitFall{"TwentyFourHoursSecondHalf", 1 + 2, {9, 5, 0, 500}, "09 05"},
                      ZeitFall{"TwentyFourHoursBlank", 1, {21, 59, 59, 999}, "21 59"}),
    [](const auto &info) { return std::string(info.param.name); });

class Uhranzeigen : public ::testing::Test {
protected:
    void SetUp() override { fonts.laden(); }
    void stellen(const QDateTime &moment) { uhr.setLocalTime(moment, nullptr); }
    // The images share one size and format, so they can be compared as a whole.
    static QImage leer()
    {
        QImage bild(120, 40, QImage::Format_RGB32);
        bild.fill(Qt::white);
        return bild;
    }

    FontTestOrdner fonts;
    BildTestUmgebung umgebung;
    qvx::RecordingSystemClock uhr;
    // Declared after the clock it refers to, so it is destroyed first and the clock outlives its
    // use as the service.
    ScopedService<qvx::SystemClock> dienst{uhr};
};

} // namespace

TEST_F(Uhranzeigen, DateReadsItsRecordAndShowsTheClocksDate)
{
    // Status 58 is 2 + 8 + 16 + 32: day first, with zeros and century. That text has ten
    // characters, which fixes the width checked below.
    const auto d = objektLesen<tdateobj>(
        QStringLiteral("-(ODatum;0;0;0;255;16777215;10;20;\"SYST_008.FON_and_more\";58;\".;\")"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getkennung(), 13);
    EXPECT_EQ(d->font, "SYST_008.FON");  // cut to 12 characters
    EXPECT_EQ(d->status, 58);
    // The record gives two characters for the separator; the first one is kept.
    EXPECT_EQ(d->tz, ".");
    EXPECT_EQ(d->stiftfarbe, 255u);
    EXPECT_EQ(d->fuellmuster, 0);
    EXPECT_EQ(d->gx(), 10);
    EXPECT_EQ(d->gy(), 20);
    EXPECT_EQ(d->Width(), 10 * d->fontbreite);
    EXPECT_EQ(d->Height(), d->fonthoehe);
    EXPECT_GT(d->fontbreite, 0);
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join('\n').toStdString();

    stellen(QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)));
    // Clearing the flag first makes sure that a set flag afterwards comes from Update_Values. The
    // method compares the new text with the one kept in old and reports a change only when they
    // differ.
    d->setChanged(false);
    d->Update_Values();
    EXPECT_EQ(d->old, "05.03.2026");
    EXPECT_EQ(d->t, 5);
    EXPECT_EQ(d->j, 2026);
    EXPECT_TRUE(d->Changed());
    d->setChanged(false);
    d->Update_Values();
    EXPECT_FALSE(d->Changed());  // the same text is no change
}

TEST_F(Uhranzeigen, TimeReadsItsRecordAndBlinksWithTheClock)
{
    const auto z = objektLesen<ttimeobj>(
        QStringLiteral("-(OZeit;0;0;0;0;255;5;6;\"SYST_008.FON\";0;\"AMXX\";\"PM\";\":\")"));
    ASSERT_TRUE(z);
    EXPECT_EQ(z->getkennung(), 14);
    EXPECT_EQ(z->stAM, "AMX");  // cut to 3 characters
    // In 12-hour mode, status 0, the field is nine characters wide; in 24-hour mode it is five, as
    // the next test shows.
    EXPECT_EQ(z->Width(), 9 * z->fontbreite);
    stellen(QDateTime(QDate(2026, 3, 5), QTime(13, 7, 40, 200)));
    z->Update_Values();
    EXPECT_EQ(z->old, " 1:07PM");
    // Still the same minute, but past the half second. The text changes, so the object is marked
    // for redrawing, and this is how the separator blinks.
    stellen(QDateTime(QDate(2026, 3, 5), QTime(13, 7, 40, 700)));
    z->setChanged(false);
    z->Update_Values();
    EXPECT_EQ(z->old, " 1 07PM");
    EXPECT_TRUE(z->Changed());
}

// A font that cannot be found does not stop the object from being read. Its size comes from the
// built-in font of 8 by 16 pixels, five characters wide for 24-hour time, and a single message
// names the font.
TEST_F(Uhranzeigen, AMissingFontIsReportedAndTheBuiltInOneSizesTheField)
{
    const auto z = objektLesen<ttimeobj>(QStringLiteral("-(OZeit;0;0;0;0;255;5;6;\"NONE.FON\";1;\"\";\"\";\":\")"));
    ASSERT_TRUE(z);
    EXPECT_EQ(z->Width(), 5 * 8);
    EXPECT_EQ(z->Height(), 16);
    ASSERT_EQ(umgebung.meldungen.size(), 1);
    EXPECT_TRUE(umgebung.meldungen[0].contains("NONE.FON"));
}

// The separator arrives in code page 437 ("ß" is E1 there, read as the
// Windows-1252 character E1); it must reach the font as glyph E1.
TEST_F(Uhranzeigen, TheSeparatorIsDrawnWithoutASecondConversion)
{
    // The expected picture is produced by drawing the same stored text directly as Oem. A second
    // picture drawn as Ansi shows what an extra conversion would give.
    const QString sz(QChar(0xE1));
    const auto d = objektLesen<tdateobj>(
        QStringLiteral("-(ODatum;0;0;0;0;16777215;2;3;\"SYST_008.FON\";2;\"%1\")").arg(sz));
    ASSERT_TRUE(d);
    stellen(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
    d->Update_Values();
    QImage bild = leer();
    {
        QPainter p(&bild);
        d->SetCanvas(&p);
        d->Zeigen();
    }
    QImage alsOem = leer(), alsAnsi = leer();
    {
        QPainter p(&alsOem);
        // The alignment is not tied to a painter, so this one call also holds for the Ansi picture
        // below.
        setzeausrichtung(0, 2);
        zeigetext(p, 2, 3, TzObj::clNone, 0, QStringLiteral("SYST_008.FON"), d->old, Textkodierung::Oem);
    }
    {
        QPainter p(&alsAnsi);
        zeigetext(p, 2, 3, TzObj::clNone, 0, QStringLiteral("SYST_008.FON"), d->old, Textkodierung::Ansi);
    }
    // If both encodings gave the same pixels, the final comparison would prove nothing.
    ASSERT_NE(alsOem, alsAnsi);  // the font tells the two apart
    EXPECT_EQ(bild, alsOem);
}
