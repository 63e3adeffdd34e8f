/*
 * Checks how an alarm is written to and read from its text lines, which defaults it starts with
 * and how a free alarm number is found. A table of cases drives the round trip: the fields go in,
 * the project line and the target line are compared, and the project line is read back into a
 * fresh alarm. The target line leaves out the bit mask, so it could not restore the whole record.
 * The list of files to download is global state, which the test that inspects it empties before
 * and after.
 */
#include "tAlarm.h"

#include "SatzZeilen.h"
#include "qvxtypes.h"

#include <gtest/gtest.h>

namespace {

struct AlarmFall {
    const char *name;
    uint16_t index;
    QString font;
    uint32_t maske;
    uint8_t typ;
    // Both lines double the quotes and slashes in this text, so d/e is written as d//e. A
    // semicolon or bracket stays single, because the surrounding quotes protect it.
    QString text;
    QString projekt;
    QString ziel;
};

void PrintTo(const AlarmFall &fall, std::ostream *os)
{
    *os << fall.name;
}

const AlarmFall AlarmFaelle[] = {
    {"plain", 5, QStringLiteral("S008X016.FON"), 32, 13, QStringLiteral("Motor 1 Störung"),
     QStringLiteral("-Alarm(5;\"S008X016.FON\";32;13;\"Motor 1 Störung\")"),
     // ö is 0x94 in code page 437: the target text carries that byte's character.
     QStringLiteral("-(Alarm;5;\"S008X016.FON\";13;\"Motor 1 St") + QChar(0x201D) + QStringLiteral("rung\")")},
    {"quotes_and_separators", 239, QStringLiteral("SYS_0816.FON"), 32768, 15, QStringLiteral("a;b) \"c\" d/e"),
     QStringLiteral("-Alarm(239;\"SYS_0816.FON\";32768;15;\"a;b) \"\"c\"\" d//e\")"),
     QStringLiteral("-(Alarm;239;\"SYS_0816.FON\";15;\"a;b) \"\"c\"\" d//e\")")},
    {"other_type_bits_kept", 0, QString(), 1, 0xF3, QString(), QStringLiteral("-Alarm(0;\"\";1;243;\"\")"),
     QStringLiteral("-(Alarm;0;\"\";243;\"\")")},
};

class AlarmSaetze : public ::testing::TestWithParam<AlarmFall> {};

TEST_P(AlarmSaetze, WritesItsLinesAndReadsThemBack)
{
    const AlarmFall &fall = GetParam();
    tAlarm alarm(fall.text);
    alarm.AlarmIndex = fall.index;
    alarm.zeichensatz = fall.font;
    alarm.bitmaske = fall.maske;
    alarm.alarmtyp = fall.typ;
    // The addresses appear in neither expected line, so setting them must not change the output.
    alarm.adresse_in = 3;
    alarm.adresse_out = 6;
    EXPECT_EQ(projektZeilen(alarm), QStringList{fall.projekt});
    EXPECT_EQ(zielZeilen(alarm), QStringList{fall.ziel});

    tAlarm gelesen{QString()};
    ASSERT_TRUE(gelesen.V7LoadFromProjekt(fall.projekt, {}));
    EXPECT_EQ(gelesen.AlarmIndex, fall.index);
    EXPECT_EQ(gelesen.zeichensatz, fall.font);
    EXPECT_EQ(gelesen.bitmaske, fall.maske);
    EXPECT_EQ(gelesen.alarmtyp, fall.typ);
    EXPECT_EQ(gelesen.AlarmText, fall.text);
}

INSTANTIATE_TEST_SUITE_P(tAlarm, AlarmSaetze, ::testing::ValuesIn(AlarmFaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(tAlarm, ANewAlarmHasTheDefaultsAndTheAlarmTableGivesItsOwn)
{
    tAlarm a;
    EXPECT_EQ(a.datatype, SatzAlarme);
    EXPECT_EQ(a.AlarmText, "neuer Alarm");
    EXPECT_EQ(a.zeichensatz, "SYS_0816.FON");
    EXPECT_EQ(a.AlarmIndex, 0);
    EXPECT_EQ(a.alarmtyp, 0);
    // neuerAlarm replaces the font that the constructor set, so the two ways of making an alarm
    // give different fonts.
    a.neuerAlarm(21);
    EXPECT_EQ(a.AlarmIndex, 21);
    EXPECT_EQ(a.adresse_in, 3u);
    EXPECT_EQ(a.adresse_out, 6u);
    EXPECT_EQ(a.bitmaske, 32u);
    EXPECT_EQ(a.zeichensatz, "S008X016.FON");
}

TEST(tAlarm, TheTargetRecordRemembersTheFontForTheDownload)
{
    // Writing target lines adds to this global list, so entries left by earlier tests would take
    // slot 0.
    downloaddateien_leeren();
    tAlarm a(QStringLiteral("x"));
    a.zeichensatz = QStringLiteral("s008x016.fon");
    zielZeilen(a);
    // The second writing must not add a second entry: slot 1 stays empty.
    zielZeilen(a);
    EXPECT_EQ(Downloaddateien[0], "S008X016.FON");
    EXPECT_EQ(Downloaddateien[1], "");
    downloaddateien_leeren();
}

TEST(tAlarm, RefusesADamagedLineAndKeepsItsValues)
{
    // One field is bad in each line: 70000 exceeds 16 bits, 256 exceeds 8 bits, the font lacks its
    // quotes, and z is no number.
    for (const QString &zeile : {QStringLiteral("-Alarm(70000;\"F\";1;1;\"x\")"),
                                 QStringLiteral("-Alarm(1;\"F\";1;256;\"x\")"),
                                 QStringLiteral("-Alarm(1;F;1;1;\"x\")"), QStringLiteral("-Alarm(1;\"F\";z;1;\"x\")")}) {
        tAlarm a(QStringLiteral("alt"));
        a.AlarmIndex = 9;
        EXPECT_FALSE(a.V7LoadFromProjekt(zeile, {})) << zeile.toStdString();
        // The number 1 in the later lines is valid and comes before the bad field, yet 9 must
        // survive.
        EXPECT_EQ(a.AlarmIndex, 9);
        EXPECT_EQ(a.AlarmText, "alt");
    }
}

TEST(tAlarm, TheFreeNumberStartsAtZeroAndMayLieBeyondTheAlarmArea)
{
    tAlarme liste;
    EXPECT_EQ(GetFreeAlarmIndex(liste), 0);
    // The gap at 2 is the expected answer, not 4, the number after the highest.
    for (uint16_t n : {0, 1, 3}) {
        liste.push_back(std::make_unique<tAlarm>(QString()));
        liste.back()->AlarmIndex = n;
    }
    EXPECT_EQ(GetFreeAlarmIndex(liste), 2);
    liste.clear();
    // With 0 to 239 taken the search goes on to 240 and signals no failure, so a caller has to
    // check the range.
    for (uint16_t n = 0; n <= 239; ++n) {
        liste.push_back(std::make_unique<tAlarm>(QString()));
        liste.back()->AlarmIndex = n;
    }
    EXPECT_EQ(GetFreeAlarmIndex(liste), 240);
}

} // namespace
