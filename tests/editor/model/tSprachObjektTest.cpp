/*
 * Tests the lookup of translated texts in a language file, where a line has the form
 * section,key="text", and the reading of the language index with its address lines. The fixture
 * points the global options at a temporary folder, the tests write a file there, ask tSprachObjekt
 * for a text and then compare both the answer and the bytes left on disk. The file matters as much
 * as the answer, because a lookup that misses an entry appends it with its default. The static
 * lookups follow the options at the time of the call, while the language name and address come
 * from an object built after the options are set.
 */
#include "tSprachObjekt.h"

#include "TempDir.h"
#include "TextDatei.h"
#include "toptionen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// First line of the language files written by the fixture. The expected contents start with it
// too, so a lookup that damaged or dropped the line would show.
const QByteArray Kopf = "Deutsch\r\n";

// Changes the global options for the length of one test. The destructor puts the saved copy back,
// so later tests in the same process don't see the temporary folder.
class SprachTest : public ::testing::Test {
protected:
    // The copy has to be taken in the initialiser list, before the body overwrites the path and
    // the language code.
    SprachTest() : m_alt(optionen)
    {
        optionen.programpfad = m_dir.path() + QLatin1Char('/');
        optionen.Sprachefile = QStringLiteral("044");
    }
    ~SprachTest() override { optionen = m_alt; }

    // Each write gets a later modification time, as an edit by hand would:
    // the lookup reads the file again only when time or size changed.
    void sprachdatei(const QByteArray &eintraege, const QString &name = QStringLiteral("system/044.BLF"))
    {
        QFile datei(m_dir.write(name, Kopf + eintraege));
        // setFileTime needs an open file. ReadWrite keeps the contents just written, whereas
        // WriteOnly alone would truncate them.
        ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
        // The step grows with each write, so the first file is dated one second ahead and the
        // second two. Two writes within the same clock tick therefore still differ in time. A
        // failed ASSERT leaves just this helper, not the calling test.
        ASSERT_TRUE(datei.setFileTime(QDateTime::currentDateTime().addSecs(++m_schritt),
                                      QFileDevice::FileModificationTime));
    }
    QByteArray inhalt(const QString &name = QStringLiteral("system/044.BLF")) const { return m_dir.read(name); }

    // The third argument is the default. A result of "Wert" therefore means that the default was
    // used, unless the file holds that same text.
    static QString wert() { return tSprachObjekt::getsprachtext("Programm", "CWert", "Wert"); }

    TempDir m_dir;
    toptionen m_alt;
    int m_schritt = 0;
};

struct Fall {
    const char *name;
    QByteArray zeilen;
    QString ergebnis;
    QByteArray angehaengt;  // what the lookup adds to the file
};

TEST_F(SprachTest, LooksUpTheTextBetweenTheFirstTwoQuotes)
{
    // The line a missing entry must leave behind: section, key and quoted default, ended by CR LF.
    const QByteArray neu = "Programm,CWert=\"Wert\"\r\n";
    const Fall faelle[] = {
        {"quoted text", "Programm,CWert=\"Messwert\"\r\n", "Messwert", ""},
        {"third quote ends nothing more", "Programm,CWert=\"Mess\"wert\"\r\n", "Mess", ""},
        {"text before the first quote", "Programm,CWert=x\"Mess\"\r\n", "Mess", ""},
        {"empty marker", "Programm,CWert=\">-l-e-e-r-<\"\r\n", "", ""},
        {"umlauts", "Programm,CWert=\"Größe\"\r\n", QString::fromUtf8("Größe"), ""},
        {"first of two lines", "Programm,CWert=\"Eins\"\r\nProgramm,CWert=\"Zwei\"\r\n", "Eins", ""},
        // Faulty entries give the default and stay as they are.
        {"empty quotes", "Programm,CWert=\"\"\r\n", "Wert", ""},
        {"empty value", "Programm,CWert=\r\n", "Wert", ""},
        {"no quotes", "Programm,CWert=Messwert\r\n", "Wert", ""},
        {"one quote only", "Programm,CWert=\"Messwert\r\n", "Wert", ""},
        // Missing entries give the default and are appended.
        {"missing", "Programm,CAnders=\"x\"\r\n", "Wert", neu},
        {"blank before the section", " Programm,CWert=\"Messwert\"\r\n", "Wert", neu},
        {"other case", "programm,CWert=\"Messwert\"\r\n", "Wert", neu},
    };
    for (const Fall &fall : faelle) {
        // Rewriting the file in each pass also removes what the row before had appended, so the
        // rows don't depend on each other.
        sprachdatei(fall.zeilen);
        EXPECT_EQ(wert(), fall.ergebnis) << fall.name;
        EXPECT_EQ(inhalt(), Kopf + fall.zeilen + fall.angehaengt) << fall.name;
        // A second lookup gives the same and adds nothing more.
        EXPECT_EQ(wert(), fall.ergebnis) << fall.name;
        EXPECT_EQ(inhalt(), Kopf + fall.zeilen + fall.angehaengt) << fall.name;
    }
}

TEST_F(SprachTest, ATextChangedOnDiskIsSeenByTheNextLookup)
{
    sprachdatei("Programm,CWert=\"Messwert\"\r\n");
    EXPECT_EQ(wert(), "Messwert");
    // Another size.
    sprachdatei("Programm,CWert=\"Zahl\"\r\n");
    // The text shrinks from eight letters to four, so the size alone already gives the change
    // away.
    EXPECT_EQ(wert(), "Zahl");
    // The same size, a later time.
    sprachdatei("Programm,CWert=\"Wort\"\r\n");
    // "Zahl" and "Wort" both have four letters. The size stays the same and the later time has to
    // trigger the new read.
    EXPECT_EQ(wert(), "Wort");
    // An entry taken out is missing again and learnt anew.
    sprachdatei("Programm,CAnders=\"x\"\r\n");
    EXPECT_EQ(wert(), "Wert");
    EXPECT_EQ(inhalt(), Kopf + "Programm,CAnders=\"x\"\r\nProgramm,CWert=\"Wert\"\r\n");
}

TEST_F(SprachTest, AMissingKeyIsAppendedOnce)
{
    sprachdatei("Programm,CAnders=\"x\"\r\n");
    // The first pass appends the entry and the other two must find it. Had they missed it, the
    // file would hold the line two or three times.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(wert(), "Wert");
    EXPECT_EQ(inhalt(), Kopf + "Programm,CAnders=\"x\"\r\nProgramm,CWert=\"Wert\"\r\n");
    // The entry the file learnt is looked up like any other.
    sprachdatei("Programm,CAnders=\"x\"\r\nProgramm,CWert=\"Neu\"\r\n");
    EXPECT_EQ(wert(), "Neu");
    EXPECT_EQ(inhalt(), Kopf + "Programm,CAnders=\"x\"\r\nProgramm,CWert=\"Neu\"\r\n");
}

TEST_F(SprachTest, AppendedDefaultsAreUtf8AndTheEmptyTextIsMarked)
{
    sprachdatei("");
    // The expected return value is the default itself, while the file must hold it as UTF-8, two
    // bytes for each of ö and ß.
    EXPECT_EQ(tSprachObjekt::getsprachtext("Dialog", "CGroesse", QString::fromUtf8("Größe")), QString::fromUtf8("Größe"));
    EXPECT_EQ(tSprachObjekt::getsprachtext("Dialog", "CLeer", QString()), QString());
    // The literal is split before the "e" because a hex escape takes in all hex digits that
    // follow, and \x9Fe would be one oversized character.
    EXPECT_EQ(inhalt(), Kopf + "Dialog,CGroesse=\"Gr\xC3\xB6\xC3\x9F" "e\"\r\nDialog,CLeer=\">-l-e-e-r-<\"\r\n");
    // The marker counts as an existing entry with an empty text, so the new default "anders" is
    // not used.
    EXPECT_EQ(tSprachObjekt::getsprachtext("Dialog", "CLeer", "anders"), QString());
}

TEST_F(SprachTest, EntriesThatCouldNeverBeFoundAreNotAppended)
{
    sprachdatei("");
    struct Eintrag { const char *name; QString sektion, schluessel, text; };
    // Each row would break the line format. With a quote in the text, for example, the entry would
    // read "ein "Wort"" and a later lookup would stop at the second quote.
    const Eintrag faelle[] = {
        {"quote in the text", "S", "K", "ein \"Wort\""},
        {"comma in the section", "S,T", "K", "x"},
        {"equals sign in the key", "S", "K=1", "x"},
        {"line break in the text", "S", "K", "a\nb"},
    };
    for (const Eintrag &fall : faelle) {
        EXPECT_EQ(tSprachObjekt::getsprachtext(fall.sektion, fall.schluessel, fall.text), fall.text) << fall.name;
        // Nothing may be appended, so the file needs no rewrite between the rows.
        EXPECT_EQ(inhalt(), Kopf) << fall.name;
    }
}

TEST_F(SprachTest, WithoutALanguageFileEveryLookupGivesItsDefault)
{
    EXPECT_EQ(wert(), "Wert");
    // The failed lookup must not create the folder in order to store its default.
    EXPECT_FALSE(QDir(m_dir.file("system")).exists());

    // A folder in the file's place counts as missing.
    QDir().mkpath(m_dir.file("system/044.BLF"));
    EXPECT_EQ(wert(), "Wert");
}

TEST_F(SprachTest, AFailedAppendStillGivesTheDefault)
{
    // A language file that cannot be replaced (it lies on a read-only file system).
    QDir().mkpath(m_dir.file("system"));
    // The first argument is the target and the second the name of the link. The target exists
    // under Linux and can be read, but it holds no entry for the key.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/version"), m_dir.file("system/044.BLF")));
    EXPECT_EQ(wert(), "Wert");
    EXPECT_EQ(wert(), "Wert");
    // Still a link, so the attempt to append did not put an ordinary file in its place.
    EXPECT_TRUE(QFileInfo(m_dir.file("system/044.BLF")).isSymLink());
}

TEST_F(SprachTest, TheLanguageCodeCountsFromTheNextLookup)
{
    sprachdatei("Programm,CWert=\"Wert\"\r\n");
    // Written with a lower-case extension, unlike 044.BLF, so the lookup has to accept both
    // spellings.
    m_dir.write("system/001.blf", "English\r\nProgramm,CWert=\"Value\"\r\n");
    EXPECT_EQ(wert(), "Wert");
    optionen.Sprachefile = QStringLiteral("001");
    EXPECT_EQ(tSprachObjekt::sprachdatei(), m_dir.file("system/001.blf"));
    EXPECT_EQ(wert(), "Value");
}

TEST_F(SprachTest, ALanguageCodeWithFolderPartsNamesNoFile)
{
    m_dir.write("elsewhere.BLF", "Programm,CWert=\"fremd\"\r\n");
    // Put after "system/", the first code would lead to elsewhere.BLF one folder up. If folder
    // parts were followed, the lookup would return "fremd".
    for (const char *code : {"../elsewhere", "/tmp/x", ""}) {
        optionen.Sprachefile = QString::fromUtf8(code);
        EXPECT_EQ(wert(), "Wert") << code;
    }
    EXPECT_EQ(m_dir.read("elsewhere.BLF"), QByteArray("Programm,CWert=\"fremd\"\r\n"));
}

TEST_F(SprachTest, TableEntriesCarryTheirDefault)
{
    sprachdatei("Buttons,COKButton=\"OK\"\r\n");
    EXPECT_EQ(tSprachObjekt::getsprachtext(SprachTexte::Buttons::COKButton), "OK");
    EXPECT_EQ(tSprachObjekt::getsprachtext(SprachTexte::Buttons::CCancelButton), "Abbrechen");
    // Without a default argument the text comes from the built-in table. "Ebene99" has no entry
    // there, so the key itself comes back and, as the file contents below show, is not appended.
    EXPECT_EQ(tSprachObjekt::getsprachtext("Benutzer", "Ebene20"), "20  - Arbeiter");
    EXPECT_EQ(tSprachObjekt::getsprachtext("Benutzer", "Ebene99"), "Ebene99");
    EXPECT_EQ(inhalt(), Kopf + "Buttons,COKButton=\"OK\"\r\nButtons,CCancelButton=\"Abbrechen\"\r\n"
                              "Benutzer,Ebene20=\"20  - Arbeiter\"\r\n");
}

TEST_F(SprachTest, TheIndexNamesTheLanguageAndItsAddress)
{
    // The third value of a language line, up to the semicolon, names its address section: "D;Rest"
    // leads to AdressD and "GB;x" to AdressGB.
    m_dir.write("system/qvxzorv.cfg", "Sprachenindex,Anzahl=2\r\n"
                                      "Sprachenindex,001=English,Englisch,GB;x\r\n"
                                      "Sprachenindex,044=Deutsch,Deutschland,D;Rest\r\n"
                                      "AdressD,1=Firma\r\nAdressD,2=" + QByteArray(60, 'z') + "\r\n"
                                      "AdressD,3=\r\nAdressGB,1=Company\r\n");
    const tSprachObjekt sprache;
    EXPECT_EQ(sprache.Sprachname(), "Deutsch");
    EXPECT_EQ(sprache.SprachenAnzahl(), 2);
    EXPECT_EQ(sprache.Adresse(1), "Firma");
    // The entry has 60 characters and is cut to 50.
    EXPECT_EQ(sprache.Adresse(2), QString(50, QLatin1Char('z')));
    for (int n : {0, 3, 4, 5, 6, 7})
        EXPECT_EQ(sprache.Adresse(n), QString()) << n;

    optionen.Sprachefile = QStringLiteral("001");
    // A new object is built here so that the changed language code is taken into account.
    EXPECT_EQ(tSprachObjekt().Adresse(1), "Company");
}

TEST_F(SprachTest, WithoutAnIndexTheLanguageIsGerman)
{
    const tSprachObjekt sprache;
    EXPECT_EQ(sprache.Sprachname(), "Deutsch");
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(sprache.Adresse(n), QString());
}

} // namespace
