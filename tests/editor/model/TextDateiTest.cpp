/*
 * Checks the textdatei functions, which look up and append lines of the form section,key=value.
 * textdatei_setzen chooses the file, and the calls after it work on that file until another is
 * set, so each test sets its own first. The tests write exact bytes into a temporary folder,
 * because line ends and encoding are part of what is checked. The last test also tries
 * Definitionsdatei and tDymFile on paths that are not ordinary files.
 */
#include "TextDatei.h"

#include "Definitionsdatei.h"
#include "TempDir.h"
#include "tDymFile.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class TextDateiTest : public ::testing::Test {
protected:
    // Writes the content and makes that file the current one, so a test can read from it at once.
    QString schreiben(const QByteArray &inhalt, const QString &name = QStringLiteral("werte.txt"))
    {
        const QString datei = m_dir.write(name, inhalt);
        textdatei_setzen(datei);
        return datei;
    }

    // GoogleTest builds a new fixture for each test, so no test sees the files of another.
    TempDir m_dir;
};

struct Lesefall {
    const char *name;
    QByteArray inhalt;
    const char *sektion;
    const char *schluessel;
    QString text;
    int zahl;
};

TEST_F(TextDateiTest, ReadsTheFirstMatchingLine)
{
    const QString lang(2500, QLatin1Char('x'));
    // Each row is read both as text and as a number. A text that is no number gives 0, and halves
    // go to the even neighbour: 2.5 gives 2, 3.5 gives 4. Section and key must match exactly,
    // including case and blanks, while the value keeps its blanks and any further "=" or ",". A
    // present key with an empty value is expected to give TextDateiLeer, a missing key "". In the
    // last row 1998 of the 2500 signs come back.
    const Lesefall faelle[] = {
        {"number", "Port,Comport=3\r\n", "Port", "Comport", "3", 3},
        {"half goes down to even", "Port,Comport=2.5\r\n", "Port", "Comport", "2.5", 2},
        {"half goes up to even", "Port,Comport=3.5\r\n", "Port", "Comport", "3.5", 4},
        {"empty value", "Port,Comport=\r\n", "Port", "Comport", QString::fromUtf16(TextDateiLeer), 0},
        {"first of two", "Port,Comport=1\r\nPort,Comport=2\r\n", "Port", "Comport", "1", 1},
        {"later line", "A,B=1\nPort,Comport=7\n", "Port", "Comport", "7", 7},
        {"LF only and no last line end", "A,B=1\nPort,Comport=9", "Port", "Comport", "9", 9},
        {"no comma: empty section", "Comport=4\r\n", "", "Comport", "4", 4},
        {"no equals sign: empty key", "Port,5\r\n", "Port", "", "5", 5},
        {"value keeps further signs", "S,K=a=b,c\r\n", "S", "K", "a=b,c", 0},
        {"blank before the section", " Port,Comport=3\r\n", "Port", "Comport", "", 0},
        {"blank before the key", "Port, Comport=3\r\n", "Port", "Comport", "", 0},
        {"case counts", "port,Comport=3\r\nPort,comport=3\r\n", "Port", "Comport", "", 0},
        {"nothing trimmed", "Port,Comport= 3 \r\n", "Port", "Comport", " 3 ", 3},
        {"umlauts as UTF-8", "D,K=\"Größe\"\r\n", "D", "K", QString::fromUtf8("\"Größe\""), 0},
        {"no such key", "Port,Baudrate=5\r\n", "Port", "Comport", "", 0},
        {"empty file", "", "Port", "Comport", "", 0},
        {"value cut to the rest of 2000", "S,K=" + lang.toLatin1() + "\r\n", "S", "K", lang.left(1998), 0},
    };
    for (const Lesefall &fall : faelle) {
        schreiben(fall.inhalt);
        EXPECT_EQ(textdatei_text_lesen(fall.sektion, fall.schluessel), fall.text) << fall.name;
        EXPECT_EQ(textdatei_int_lesen(fall.sektion, fall.schluessel), fall.zahl) << fall.name;
    }
}

TEST_F(TextDateiTest, NumbersAreReadAsWindows1252)
{
    // The byte 0xB2 is not UTF-8 but must not upset the number after it.
    schreiben("X\xB2,K=1\r\nS,K=42\xB2\r\n");
    // In Windows-1252 the byte 0xB2 is "²", so the section is found under "X²". Text is read as
    // UTF-8 instead, as the umlaut row above shows, so the two readers see different signs in the
    // same bytes. In the second line the number ends before the "²".
    EXPECT_EQ(textdatei_int_lesen(QString::fromUtf8("X²"), "K"), 1);
    EXPECT_EQ(textdatei_int_lesen("S", "K"), 42);
}

TEST_F(TextDateiTest, AFileThatCannotBeOpenedReadsAsEmpty)
{
    textdatei_setzen(m_dir.file("fehlt.txt"));
    EXPECT_FALSE(textdatei_pruefen());
    EXPECT_EQ(textdatei_text_lesen("Port", "Comport"), QString());
    EXPECT_EQ(textdatei_int_lesen("Port", "Comport"), 0);

    schreiben("Port,Comport=3\r\n");
    EXPECT_TRUE(textdatei_pruefen());
}

TEST_F(TextDateiTest, SeesChangesMadeBetweenCalls)
{
    const QString datei = schreiben("Port,Comport=3\r\n");
    EXPECT_EQ(textdatei_int_lesen("Port", "Comport"), 3);
    // Rewrites the file without setting it again. The new value can only arrive if the file is
    // read anew on each call, so keeping its content between calls would break this.
    m_dir.write("werte.txt", "Port,Comport=8\r\n");
    EXPECT_EQ(textdatei_int_lesen("Port", "Comport"), 8);
    EXPECT_EQ(textdatei_name(), datei);
}

TEST_F(TextDateiTest, AppendingCreatesTheFile)
{
    textdatei_setzen(m_dir.file("neu.txt"));
    EXPECT_TRUE(textdatei_anhaengen("Programm", "CWert", QString::fromUtf8("\"Wärme\"")));
    // The text is stored as UTF-8, "ä" as C3 A4, and the line ends in CR LF. A new file gets
    // nothing but this line.
    EXPECT_EQ(m_dir.read("neu.txt"), QByteArray("Programm,CWert=\"W\xC3\xA4rme\"\r\n"));
}

TEST_F(TextDateiTest, AppendingAddsOneLineAtTheEnd)
{
    struct Fall { const char *name; QByteArray vorher, nachher; };
    // Existing bytes stay as they are, including a bare LF. Only a last line without an end first
    // gets a CR LF, since otherwise "A,B=1" and "S,K=2" would run together.
    const Fall faelle[] = {
        {"after CR LF", "Erste\r\nA,B=1\r\n", "Erste\r\nA,B=1\r\nS,K=2\r\n"},
        {"after LF", "A,B=1\n", "A,B=1\nS,K=2\r\n"},
        {"last line without its end", "A,B=1", "A,B=1\r\nS,K=2\r\n"},
        {"empty file", "", "S,K=2\r\n"},
    };
    for (const Fall &fall : faelle) {
        schreiben(fall.vorher);
        EXPECT_TRUE(textdatei_anhaengen("S", "K", "2")) << fall.name;
        EXPECT_EQ(m_dir.read("werte.txt"), fall.nachher) << fall.name;
        EXPECT_EQ(textdatei_int_lesen("S", "K"), 2) << fall.name;
    }
}

TEST_F(TextDateiTest, AFailedAppendWritesNothing)
{
    // The folder "fehlt" does not exist. Appending creates a missing file but not a missing
    // folder.
    textdatei_setzen(m_dir.file("fehlt/neu.txt"));
    EXPECT_FALSE(textdatei_anhaengen("S", "K", "1"));
    EXPECT_FALSE(QFile::exists(m_dir.file("fehlt/neu.txt")));

    // A folder in the file's place is neither read nor replaced.
    m_dir.write("ordner/datei", "x");
    textdatei_setzen(m_dir.file("ordner"));
    EXPECT_FALSE(textdatei_pruefen());
    EXPECT_FALSE(textdatei_anhaengen("S", "K", "1"));
    EXPECT_EQ(m_dir.read("ordner/datei"), QByteArray("x"));
}

} // namespace

TEST(SonderDateien, AFifoOrALinkOutOfTheFolderIsNeitherReadNorWaitedFor)
{
    TempDir dir;
    TempDir draussen;
    const QString fremd = draussen.write("fremd.BLF", "Programm,CWert=\"fremd\"\r\n");
    const QString rohr = dir.file("rohr.BLF");
    // Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a reader that simply opened it would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
    const QString link = dir.file("link.BLF");
    ASSERT_TRUE(QFile::link(fremd, link));
    // Both paths must look like a missing file to all three readers, and appending has to be
    // refused as well.
    for (const QString &datei : {rohr, link}) {
        SCOPED_TRACE(datei.toStdString());
        EXPECT_FALSE(Definitionsdatei::zeilen(datei));
        textdatei_setzen(datei);
        EXPECT_FALSE(textdatei_pruefen());
        EXPECT_TRUE(textdatei_text_lesen("Programm", "CWert").isEmpty());
        EXPECT_FALSE(textdatei_anhaengen("Programm", "Neu", "x"));
        tDymFile kanal;
        EXPECT_EQ(kanal.oeffnen(datei), tDymFile::DateiFehlt);
    }
    // The file behind the link keeps its content, so the refused append did not reach it through
    // the link either.
    EXPECT_EQ(draussen.read("fremd.BLF"), "Programm,CWert=\"fremd\"\r\n");
}
