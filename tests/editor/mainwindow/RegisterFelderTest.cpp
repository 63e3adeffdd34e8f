/*
 * Tests the three edit fields that show one register address as a whole and split into DB and DW.
 * RegisterFelder holds no address of its own here: it reads and writes the test's variable through
 * two callbacks, and anzeigen() fills the fields from it. The tests type like a user and then look
 * at the variable or the other fields.
 */
#include "RegisterFelder.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Fall {
    const char *name;
    const char *feld; // "DB", "DW" or "Adr"
    const char *text;
    int32_t vorher;
    int32_t nachher;
};

class RegisterFelderTest : public ::testing::TestWithParam<Fall> {};

TEST_P(RegisterFelderTest, FieldChangesOnlyItsOwnPartAndOnlyWithinRange)
{
    const Fall fall = GetParam();
    QWidget eltern;
    auto *raster = new QGridLayout(&eltern);
    int32_t adresse = fall.vorher;
    RegisterFelder felder(&eltern, raster, 0, 0, QStringLiteral("Test"), [&] { return adresse; },
                          [&](int32_t wert) { adresse = wert; }, false);
    felder.anzeigen();
    QLineEdit *feld = eltern.findChild<QLineEdit *>(QStringLiteral("Test") + QString::fromLatin1(fall.feld));
    ASSERT_NE(feld, nullptr);
    // Selecting first makes the typed text replace the shown number instead of adding to it.
    feld->selectAll();
    QTest::keyClicks(feld, QString::fromLatin1(fall.text));
    // With the last constructor argument false, the value is committed by Return, not by each key.
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_EQ(adresse, fall.nachher);
}

// The address is DB * 256 + DW, so 4660 is DB 18 and DW 52. DB 7 gives 7 * 256 + 52 = 1844, and DW
// 255 gives 18 * 256 + 255 = 4863. Values above 255 for a part or 65535 for the whole leave 4660
// untouched.
INSTANTIATE_TEST_SUITE_P(
    Felder, RegisterFelderTest,
    ::testing::Values(Fall{"DatenbausteinSieben", "DB", "7", 4660, 1844},
                      Fall{"DatenwortVoll", "DW", "255", 4660, 4863},
                      Fall{"AdresseGanz", "Adr", "65535", 4660, 65535},
                      Fall{"DatenbausteinZuGross", "DB", "300", 4660, 4660},
                      Fall{"DatenwortZuGross", "DW", "256", 4660, 4660},
                      Fall{"AdresseZuGross", "Adr", "65536", 4660, 4660},
                      Fall{"KeineZahl", "Adr", "x", 4660, 4660}),
    [](const ::testing::TestParamInfo<Fall> &info) { return std::string(info.param.name); });

TEST(RegisterFelder, ShowsTheAddressInItsThreeParts)
{
    QWidget eltern;
    auto *raster = new QGridLayout(&eltern);
    int32_t adresse = 4660;
    RegisterFelder felder(&eltern, raster, 0, 0, QStringLiteral("R"), [&] { return adresse; },
                          [&](int32_t wert) { adresse = wert; }, true);
    felder.anzeigen();
    EXPECT_EQ(felder.DB->text(), QStringLiteral("18"));
    EXPECT_EQ(felder.DW->text(), QStringLiteral("52"));
    EXPECT_EQ(felder.Adr->text(), QStringLiteral("4660"));
    // Stored while typing, when the register asks so; the other parts follow.
    felder.DW->selectAll();
    // No Return follows: the single key must already store 18 * 256 + 1 = 4609.
    QTest::keyClicks(felder.DW, QStringLiteral("1"));
    EXPECT_EQ(adresse, 4609);
    EXPECT_EQ(felder.Adr->text(), QStringLiteral("4609"));
}

} // namespace
