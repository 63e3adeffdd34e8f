/*
 * Checks the language texts at three levels: reading one line, looking texts up in a chosen
 * language file, and comparing the shipped file with the built-in table. A lookup passes a number
 * and a default text; the entry of the loaded file wins, and the default comes back when the file
 * or the number is missing. The last two tests cover both directions, table to file and file to
 * table, so the two can only pass together when they hold the same entries.
 */
#include "tSprache.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

using namespace qvx::rt;

namespace {

// The runtime's shipped language file against the built-in table. When a new
// text has been added to LaufzeitTexte.inc, run this test once with
// QVX_UPDATE_LANGUAGE_FILE=1 to append it to data/Deutsch.RLF.
const QString Sprachdatei = QStringLiteral(QVX_DATA_DIR "/Deutsch.RLF");

// Writes a table entry in the one form the shipped file uses: number 431 with the text Runtime
// becomes T00000431 "Runtime", filled with zeros to eight digits.
QString zeile(const LaufzeitText &text)
{
    return QStringLiteral("T%1 \"%2\"").arg(text.nummer, 8, 10, QLatin1Char('0')).arg(text.standardText());
}

class SpracheTest : public ::testing::Test {
protected:
    SpracheTest() { dir.useAsProgramDir(); }
    void datei(const char *name, const char *inhalt) { dir.write(QString::fromLatin1(name), QByteArray(inhalt)); }
    TempDir dir;
    tSprache sprache;
};

TEST(SprachDateiZeile, EntriesCommentsAndDamagedLines)
{
    // The rows pin a fixed layout: one character, eight for the number, then the text between the
    // first two quotes. Blanks before the digits are allowed, a blank behind them is not, so T431
    // followed by blanks is no entry, while T12, where the line simply ends, is number 12.
    struct Row { const char *name; const char *zeile; bool eintrag; uint32_t nummer; const char *text; };
    const Row rows[] = {
        {"plain", "T00000431 \"Runtime\"", true, 431, "Runtime"},
        {"leadingBlanks", "T     431 \"Runtime\"", true, 431, "Runtime"},
        {"anyFirstCharacter", "x00020001\"Daten\" rest \"more\"", true, 20001, "Daten"},
        {"noSecondQuote", "T00000001 \"open", true, 1, ""},
        {"noQuote", "T00000002 text", true, 2, ""},
        {"emptyText", "T00000003 \"\"", true, 3, ""},
        {"blanksKept", "T00010301 \"  Runtime  \"", true, 10301, "  Runtime  "},
        {"carriageReturn", "T00000004 \"x\"\r", true, 4, "x"},
        {"shortNumber", "T12", true, 12, ""},
        {"comment", "N00000431 \"Runtime\"", false, 0, ""},
        {"empty", "", false, 0, ""},
        {"notANumber", "T0000x431 \"Runtime\"", false, 0, ""},
        {"blankAfterNumber", "T431      \"Runtime\"", false, 0, ""},
        {"onlyBlanks", "T         \"Runtime\"", false, 0, ""},
        {"signedNumber", "T-0000431 \"Runtime\"", false, 0, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<tSprache::tProgTexte> e = tSprache::eintrag_lesen(QString::fromLatin1(row.zeile));
        ASSERT_EQ(e.has_value(), row.eintrag);
        if (e) {
            EXPECT_EQ(e->nummer, row.nummer);
            EXPECT_EQ(e->Text, QString::fromLatin1(row.text));
        }
    }
}

TEST_F(SpracheTest, TextsOfTheChosenLanguageReplaceTheDefaults)
{
    // The last literal is split after \x9C because a hex escape takes in the hex digits that
    // follow it, and the b and e of "bernehmen" would become part of it.
    datei("English.RLF", "N comment\r\nT00000431 \"Runtime\"\r\n\r\nT00020001 \"Data\"\r\nT00020001 \"Second\"\r\n"
                         "T00005000 \"\xC3\x9C" "bernehmen!\"\r\n");
    EXPECT_EQ(sprache.GT(20001, QStringLiteral("Daten")), "Daten");
    sprache.setSprache(QStringLiteral("English"));
    EXPECT_EQ(sprache.Sprache(), "English");
    EXPECT_EQ(sprache.GT(431, QStringLiteral("x")), "Runtime");
    // 20001 stands in the file twice: the lookup gives the first text, while the item list below
    // keeps both.
    EXPECT_EQ(sprache.GT(20001, QStringLiteral("Daten")), "Data");
    EXPECT_EQ(sprache.GT(LaufzeitTexte::T20001), "Data");
    EXPECT_EQ(sprache.GT(LaufzeitTexte::T5000), QString::fromUtf8("Übernehmen!"));
    EXPECT_EQ(sprache.GT(LaufzeitTexte::T20005), "Fehler");
    // 431, 20001 twice and 5000 make four; the comment and the blank line leave no item.
    EXPECT_EQ(sprache.TextItems().size(), 4);
    EXPECT_EQ(sprache.TextItems()[2], (tSprache::tProgTexte{20001, "Second"}));
}

TEST_F(SpracheTest, TheSameNameDoesNotReloadAndAMissingFileLeavesTheDefaults)
{
    datei("English.RLF", "T00000001 \"one\"\r\n");
    sprache.setSprache(QStringLiteral("English"));
    // The file changes while its language is loaded, so still getting "one" shows that the same
    // name did not read it again.
    datei("English.RLF", "T00000001 \"two\"\r\n");
    sprache.setSprache(QStringLiteral("English"));
    EXPECT_EQ(sprache.GT(1, QStringLiteral("d")), "one");
    // A failed change must also drop the English texts, or "one" would come back here.
    sprache.setSprache(QStringLiteral("Klingonisch"));
    EXPECT_EQ(sprache.GT(1, QStringLiteral("d")), "d");
    EXPECT_TRUE(sprache.TextItems().isEmpty());
}

TEST_F(SpracheTest, FileNamesAreFoundInAnyCaseAndMustStayInTheProgramFolder)
{
    datei("english.rlf", "T00000001 \"lower\"\r\n");
    datei(".RLF", "T00000001 \"nameless\"\r\n");
    sprache.setSprache(QStringLiteral("ENGLISH"));
    EXPECT_EQ(sprache.GT(1, QStringLiteral("d")), "lower");
    // An empty name is looked up as the file ".RLF", not treated as no language.
    sprache.setSprache(QString());
    EXPECT_EQ(sprache.GT(1, QStringLiteral("d")), "nameless");
    datei("sub/x.RLF", "T00000001 \"outside\"\r\n");
    // The file does exist in the subfolder, so the default comes back because the path is refused,
    // not because nothing is there.
    sprache.setSprache(QStringLiteral("sub/x"));
    EXPECT_EQ(sprache.GT(1, QStringLiteral("d")), "d");
    EXPECT_TRUE(tSprache::sprachdatei(QStringLiteral("../x")).isEmpty());
}

TEST(LaufzeitTexte, TheTableHoldsEachNumberOnceAndEveryTextCanBeStored)
{
    QSet<uint32_t> gesehen;
    for (const LaufzeitText &text : LaufzeitTexte::alle) {
        EXPECT_FALSE(gesehen.contains(text.nummer)) << text.nummer;
        gesehen.insert(text.nummer);
        EXPECT_FALSE(text.standardText().contains(QLatin1Char('"'))) << text.nummer;
        // The number field of a line has eight digits, so a larger number could not be written.
        EXPECT_LE(text.nummer, 99999999u);
        // Compares addresses, so the search has to return the table's own entry and not a copy.
        EXPECT_EQ(LaufzeitTexte::finden(text.nummer), &text);
    }
    EXPECT_EQ(LaufzeitTexte::finden(4294967295u), nullptr);
}

TEST(LaufzeitTexte, TheShippedLanguageFileHoldsEveryNumberOfTheTable)
{
    TempDir programm;
    QFile::copy(Sprachdatei, programm.file("Deutsch.RLF"));
    programm.useAsProgramDir();
    tSprache sprache;
    sprache.setSprache(QStringLiteral("Deutsch"));
    ASSERT_FALSE(sprache.TextItems().isEmpty());
    QFile datei(Sprachdatei);
    // Without the variable, or when the file cannot be opened, missing texts fail the test. With
    // it they are appended, but an entry whose text differs still fails and is not rewritten.
    const bool ergaenzen = qEnvironmentVariableIsSet("QVX_UPDATE_LANGUAGE_FILE") && datei.open(QIODevice::Append);
    for (const LaufzeitText &text : LaufzeitTexte::alle) {
        // A control character as the default cannot be mistaken for a real text, so getting it
        // back means the number is missing.
        const QString fehlt = QStringLiteral("\x01");
        const QString wert = sprache.GT(text.nummer, fehlt);
        if (wert == fehlt && ergaenzen)
            datei.write(zeile(text).toUtf8() + "\r\n");
        else
            EXPECT_EQ(wert, text.standardText()) << "expected line: " << zeile(text).toStdString();
    }
}

TEST(LaufzeitTexte, TheShippedLanguageFileHoldsNothingElse)
{
    QFile datei(Sprachdatei);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // A final line end leaves an empty last piece, which passes below as a blank line. A lone \n
    // does not split and stays inside its piece.
    const QStringList zeilen = QString::fromUtf8(datei.readAll()).split(QStringLiteral("\r\n"));
    for (const QString &z : zeilen) {
        const std::optional<tSprache::tProgTexte> e = tSprache::eintrag_lesen(z);
        if (!e) {
            EXPECT_TRUE(z.isEmpty() || z.startsWith(QLatin1Char('N'))) << z.toStdString();
            continue;
        }
        const LaufzeitText *text = LaufzeitTexte::finden(e->nummer);
        ASSERT_NE(text, nullptr) << "not in LaufzeitTexte.inc: " << z.toStdString();
        // Compares the whole line, so forms the reader would accept, such as blanks instead of
        // leading zeros or text behind the closing quote, fail here.
        EXPECT_EQ(z, zeile(*text));
    }
}

} // namespace
