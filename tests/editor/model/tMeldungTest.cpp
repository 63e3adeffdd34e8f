/*
 * Checks a message record that fits on one line, made of a number and a text. A table of cases
 * drives one parameterised test that writes the project and target lines and loads the project
 * line into a second object. The remaining tests cover defaults, damaged and shortened lines, the
 * older field form without a tag, the check of the number and the search for a free one.
 */
#include "tMeldung.h"

#include "SatzZeilen.h"

#include <gtest/gtest.h>

namespace {

struct MeldungFall {
    const char *name;
    uint16_t nummer;
    QString text;
    QString projekt;
    QString ziel;
};

// GoogleTest finds this through the namespace of its argument, so it has to stay beside
// MeldungFall. Failures then show the case name.
void PrintTo(const MeldungFall &fall, std::ostream *os)
{
    *os << fall.name;
}

// Inside the quotes a quote is doubled and a slash becomes "//". A carriage return is written as
// "/d" and a line feed as "/a", so a text ending in a line break still fits on one line. Project
// and target lines differ just in where the bracket stands and how the tag is separated.
const MeldungFall MeldungFaelle[] = {
    {"plain", 3, QStringLiteral("Tank 1 voll"), QStringLiteral("-Meldung(3;\"Tank 1 voll\")"),
     QStringLiteral("-(Meldung;3;\"Tank 1 voll\")")},
    {"quotes_slash_and_line_break", 3, QStringLiteral("Tank 1/2 \"voll\"\r\n"),
     QStringLiteral("-Meldung(3;\"Tank 1//2 \"\"voll\"\"/d/a\")"),
     QStringLiteral("-(Meldung;3;\"Tank 1//2 \"\"voll\"\"/d/a\")")},
    {"separators_and_a_tag", 65535, QStringLiteral("a;b) -Alarm(x"), QStringLiteral("-Meldung(65535;\"a;b) -Alarm(x\")"),
     QStringLiteral("-(Meldung;65535;\"a;b) -Alarm(x\")")},
    {"umlaut_not_converted", 12, QStringLiteral("Kühler aus"), QStringLiteral("-Meldung(12;\"Kühler aus\")"),
     QStringLiteral("-(Meldung;12;\"Kühler aus\")")},
    {"empty_text", 1, QString(), QStringLiteral("-Meldung(1;\"\")"), QStringLiteral("-(Meldung;1;\"\")")},
};

class MeldungSaetze : public ::testing::TestWithParam<MeldungFall> {};

TEST_P(MeldungSaetze, WritesItsLinesAndReadsThemBack)
{
    const MeldungFall &fall = GetParam();
    tMeldung meldung(fall.text);
    meldung.MeldeNummer = fall.nummer;
    EXPECT_EQ(projektZeilen(meldung), QStringList{fall.projekt});
    EXPECT_EQ(zielZeilen(meldung), QStringList{fall.ziel});

    // With round brackets this would declare a function; the braces make it an object.
    tMeldung gelesen{QString()};
    // The record is complete in one line, so an empty line reader is enough.
    ASSERT_TRUE(gelesen.V7LoadFromProjekt(fall.projekt, {}));
    EXPECT_EQ(gelesen.MeldeNummer, fall.nummer);
    EXPECT_EQ(gelesen.MeldeText, fall.text);
}

// The names become part of the test names, so they must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(tMeldung, MeldungSaetze, ::testing::ValuesIn(MeldungFaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(tMeldung, ANewMessageHasTheDefaults)
{
    const tMeldung m;
    EXPECT_EQ(m.datatype, SatzMeldung);
    EXPECT_EQ(m.MeldeNummer, 0);
    EXPECT_EQ(m.MeldeText, "neue Betriebsmeldung");
}

TEST(tMeldung, RefusesADamagedLineAndKeepsItsValues)
{
    // In turn: above 65535, below 0, not a number, text without its opening quote, and characters
    // in front of the tag.
    for (const QString &zeile : {QStringLiteral("-Meldung(70000;\"x\")"), QStringLiteral("-Meldung(-1;\"x\")"),
                                 QStringLiteral("-Meldung(abc;\"x\")"), QStringLiteral("-Meldung(3;x\")"),
                                 QStringLiteral("x-Meldung(3;\"x\")")}) {
        tMeldung m(QStringLiteral("alt"));
        m.MeldeNummer = 9;
        EXPECT_FALSE(m.V7LoadFromProjekt(zeile, {})) << zeile.toStdString();
        // The fourth line has a valid number 3 but a bad text. The 9 must survive, so nothing may
        // be stored until both fields have been read.
        EXPECT_EQ(m.MeldeNummer, 9);
        EXPECT_EQ(m.MeldeText, "alt");
    }
}

TEST(tMeldung, ReadsMissingTrailingFieldsAsEmptyAndALeadingBlank)
{
    tMeldung m(QStringLiteral("alt"));
    ASSERT_TRUE(m.V7LoadFromProjekt(QStringLiteral("  -Meldung(4)"), {}));
    EXPECT_EQ(m.MeldeNummer, 4);
    EXPECT_EQ(m.MeldeText, "");
    // Without its ")" the line was cut off: nothing is taken.
    tMeldung n(QStringLiteral("alt"));
    EXPECT_FALSE(n.V7LoadFromProjekt(QStringLiteral("  -Meldung(4"), {}));
    EXPECT_EQ(n.MeldeText, "alt");
}

TEST(tMeldung, ReadsTheFieldsOfTheOldSectionedText)
{
    tMeldung m{QString()};
    // load_satz gets the fields alone, without the tag and its opening bracket.
    QString rest = QStringLiteral("17;\"Pumpe läuft\")");
    ASSERT_TRUE(m.load_satz(rest));
    EXPECT_EQ(m.MeldeNummer, 17);
    EXPECT_EQ(m.MeldeText, "Pumpe läuft");
}

TEST(tMeldung, TheCheckRefusesNumberZero)
{
    QStringList bericht;
    const BackinfoProcedure info = [&](int32_t level, const QString &z) { bericht << QString::number(level) + z; };
    tMeldung gut(QStringLiteral("gut"));
    gut.MeldeNummer = 1;
    EXPECT_TRUE(gut.ValidCheck(2, info));
    EXPECT_TRUE(bericht.isEmpty());
    tMeldung null(QStringLiteral("null"));
    // The number was never set and still has its default 0, which is outside 1 to 65535.
    EXPECT_FALSE(null.ValidCheck(2, info));
    EXPECT_EQ(bericht, QStringList{"2Meldung [null] Meldenummer 0 ist ungültig (1 bis 65535)."});
}

TEST(tMeldung, TheFreeNumberIsTheSmallestUnusedFromOne)
{
    tMeldungen liste;
    EXPECT_EQ(GetFreeMeldeNummer(liste), 1);
    for (uint16_t n : {1, 2, 3}) {
        liste.push_back(std::make_unique<tMeldung>(QString()));
        liste.back()->MeldeNummer = n;
    }
    EXPECT_EQ(GetFreeMeldeNummer(liste), 4);
    // The numbers in use are now 1, 7 and 3. The gap at 2 is wanted, not one more than the
    // largest.
    liste[1]->MeldeNummer = 7;
    EXPECT_EQ(GetFreeMeldeNummer(liste), 2);
}

} // namespace
