/*
 * Checks the text form of a user record, its defaults and two helpers that work on the user list.
 * The project and target lines share one list of fields and differ in their prefix, so a case
 * stores that list once and the test puts both prefixes in front. The bare list also goes through
 * load_satz, the second way to read a record. A refused line must leave the name and password of
 * the object as they were.
 */
#include "tBenutzer.h"

#include "SatzZeilen.h"

#include <gtest/gtest.h>

namespace {

struct BenutzerFall {
    const char *name;
    QString benutzer;
    // Quotes and slashes are doubled in the written line: p"w;)/d becomes "p""w;)//d". The
    // semicolon and the bracket inside the quotes do not end the field.
    QString passwort;
    // Reading accepts 25, which one of the cases uses, and refuses 26.
    uint16_t ebene;
    // The full 16 bits are usable: 65535 survives the round trip, while 65536 is refused.
    uint16_t kennung;
    bool autoLogout;
    uint16_t dauer;
    bool admin;
    QString felder;  // the same in the project and the target record
};

void PrintTo(const BenutzerFall &fall, std::ostream *os)
{
    *os << fall.name;
}

const BenutzerFall BenutzerFaelle[] = {
    {"administrator", QStringLiteral("Meister"), QStringLiteral("geheim"), 0, 1, true, 10, true,
     QStringLiteral("\"Meister\";\"geheim\";0;1;True;10;True)")},
    {"operator_without_log_off", QStringLiteral("Bediener 2"), QStringLiteral("1234"), 20, 7, false, 0, false,
     QStringLiteral("\"Bediener 2\";\"1234\";20;7;False;0;False)")},
    {"separators_and_quotes", QStringLiteral("a;b)"), QStringLiteral("p\"w;)/d"), 25, 65535, true, 65535, false,
     QStringLiteral("\"a;b)\";\"p\"\"w;)//d\";25;65535;True;65535;False)")},
};

class BenutzerSaetze : public ::testing::TestWithParam<BenutzerFall> {};

TEST_P(BenutzerSaetze, WritesItsLinesAndReadsThemBack)
{
    const BenutzerFall &fall = GetParam();
    tBenutzer b(fall.benutzer);
    b.Passwort = fall.passwort;
    b.Ebene = fall.ebene;
    b.Kennung = fall.kennung;
    b.AutoLogout = fall.autoLogout;
    b.Dauer = fall.dauer;
    b.Admin = fall.admin;
    EXPECT_EQ(projektZeilen(b), QStringList{QStringLiteral("-Benutzer(") + fall.felder});
    EXPECT_EQ(zielZeilen(b), QStringList{QStringLiteral("-(Benutzer;") + fall.felder});

    tBenutzer gelesen{QString()};
    ASSERT_TRUE(gelesen.V7LoadFromProjekt(QStringLiteral("-Benutzer(") + fall.felder, {}));
    EXPECT_EQ(gelesen.Benutzername, fall.benutzer);
    EXPECT_EQ(gelesen.Passwort, fall.passwort);
    EXPECT_EQ(gelesen.Ebene, fall.ebene);
    EXPECT_EQ(gelesen.Kennung, fall.kennung);
    EXPECT_EQ(gelesen.AutoLogout, fall.autoLogout);
    EXPECT_EQ(gelesen.Dauer, fall.dauer);
    EXPECT_EQ(gelesen.Admin, fall.admin);

    tBenutzer alt{QString()};
    // load_satz starts behind the prefix, so it gets the fields alone, with the closing bracket
    // still at the end.
    QString rest = fall.felder;
    ASSERT_TRUE(alt.load_satz(rest));
    EXPECT_EQ(alt.Passwort, fall.passwort);
    EXPECT_EQ(alt.Dauer, fall.dauer);
}

INSTANTIATE_TEST_SUITE_P(tBenutzer, BenutzerSaetze, ::testing::ValuesIn(BenutzerFaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(tBenutzer, ANewUserHasTheDefaults)
{
    const tBenutzer b;
    EXPECT_EQ(b.datatype, SatzBenutzer);
    EXPECT_EQ(b.Benutzername, "neuer Benutzer");
    EXPECT_EQ(b.Passwort, "");
    EXPECT_EQ(b.Ebene, 0);
    // The same number that GetFreeBenutzerKennung gives for an empty list, so a second new user
    // needs a number of its own.
    EXPECT_EQ(b.Kennung, 1);
    EXPECT_TRUE(b.Admin);
    EXPECT_TRUE(b.AutoLogout);
    EXPECT_EQ(b.Dauer, 0);
}

TEST(tBenutzer, RefusesADamagedLineAndKeepsItsValues)
{
    // The first four lines have one bad field each: level 26, number 65536, Ja in place of True,
    // and a negative duration. The seventh has its seven fields complete and lacks just the
    // closing bracket, which is enough to refuse it.
    for (const QString &zeile : {QStringLiteral("-Benutzer(\"a\";\"b\";26;1;True;0;True)"),
                                 QStringLiteral("-Benutzer(\"a\";\"b\";0;65536;True;0;True)"),
                                 QStringLiteral("-Benutzer(\"a\";\"b\";0;1;Ja;0;True)"),
                                 QStringLiteral("-Benutzer(\"a\";\"b\";0;1;True;-1;True)"),
                                 // cut off or closed early: the missing fields never read as defaults
                                 QStringLiteral("-Benutzer(\"a\""), QStringLiteral("-Benutzer(\"a\";\"b\""),
                                 QStringLiteral("-Benutzer(\"a\";\"b\";0;1;True;0;True"),
                                 QStringLiteral("-Benutzer(\"a\")"), QStringLiteral("-Benutzer(\"a\";\"b\";0;1)")}) {
        tBenutzer b(QStringLiteral("alt"));
        // In the first four lines the name and password are valid and come before the bad field,
        // so a reader that stored fields as it went would already have overwritten both.
        b.Passwort = QStringLiteral("pw");
        EXPECT_FALSE(b.V7LoadFromProjekt(zeile, {})) << zeile.toStdString();
        EXPECT_EQ(b.Benutzername, "alt");
        EXPECT_EQ(b.Passwort, "pw");
    }
}

TEST(tBenutzer, FreeNumbersAndAdministrators)
{
    tBenutzerListe liste;
    // Numbering starts at 1 here, while free alarm numbers start at 0.
    EXPECT_EQ(GetFreeBenutzerKennung(liste), 1);
    EXPECT_EQ(anzahl_administratoren(liste), 0);
    for (uint16_t n : {1, 2, 4}) {
        liste.push_back(std::make_unique<tBenutzer>(QString()));
        liste.back()->Kennung = n;
        // Users 1 and 4 become administrators and user 2 does not, which gives the count of 2
        // below.
        liste.back()->Admin = n != 2;
    }
    // The gap between 2 and 4 is filled before a number past the highest is used.
    EXPECT_EQ(GetFreeBenutzerKennung(liste), 3);
    EXPECT_EQ(anzahl_administratoren(liste), 2);
}

} // namespace
