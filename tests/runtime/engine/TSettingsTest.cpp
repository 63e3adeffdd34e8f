/*
 * Loads and saves the runtime's settings as a file of 33 lines in a temporary root folder and
 * compares fields, report and file content. A line's position alone says which field it fills, so
 * the tests damage, shorten or replace lines by number. The result of a load depends on two
 * sources, the file and the port values of the project, and on whether that project is loaded and
 * its port settings are fixed. Failure cases check that a load still ends with usable values and
 * that an existing file is not spoilt.
 */
#include "TSettings.h"

#include "tProjekt.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace qvx::rt;

namespace {

// Ends the last line with CR LF as well, which gelesen relies on when it splits the bytes again.
QByteArray zeilen(const QStringList &liste)
{
    QByteArray bytes;
    for (const QString &zeile : liste)
        bytes += zeile.toUtf8() + "\r\n";
    return bytes;
}

QStringList gelesen(const QByteArray &bytes)
{
    QStringList liste = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // Text that ends in CR LF splits into one empty piece too many. Without that ending, this
    // would drop a real line.
    liste.removeLast();
    return liste;
}

// Index n holds line n + 1 of the file: index 0 is the PLC port, index 20 the language and index
// 21 the scanner port.
const QStringList kStandardzeilen = {
    "1", "9600", "8", "1", "N", "2000", "50", "10", "False", "False", "localhost", "502",
    "0", "0", "False", "True", "True", "False", "False", "False", "English",
    "2", "9600", "8", "1", "N", "False", "False", "False", "False", "False", "False", "0"};

// A file as the runtime writes it, with every value away from its default.
const QStringList kEigeneZeilen = {
    "3", "19200", "7", "2", "E", "1500", "20", "5", "True", "True", "10.0.0.5", "503",
    "1", "2", "True", "False", "False", "True", "True", "True", "Deutsch",
    "4", "38400", "7", "2", "O", "True", "True", "True", "True", "True", "True", "2"};

// The baud rate 57600 is neither the default 9600 nor the 19200 of kEigeneZeilen, so a test can
// tell from it which source won.
ProjektPortwerte geladen(bool fest)
{
    ProjektPortwerte p;
    p.loaded = true;
    p.Portsettingsfixed = fest;
    p.SPSBaud = 57600;
    p.SPSDatenbits = 7;
    p.SPSStoppbits = 2;
    p.SPSParity = QLatin1Char('O');
    p.SPSProtokolltimeout = 3000;
    p.SPSZeichentimeout = 30;
    p.SPSStationsnummer = 4;
    p.SPSChangeByteInWord = true;
    p.SPSChangeWordInLong = false;
    p.SPSIPAdresse = QStringLiteral("plc");
    p.SPSIPPort = QStringLiteral("1502");
    return p;
}

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest()
    {
        dir.useAsRoot();
        // The history folder has to exist beforehand, since loading does not create it.
        QDir(dir.path()).mkpath(QStringLiteral("history"));
    }
    void schreiben(const QStringList &liste) { dir.write("history/Settings.cfg", zeilen(liste)); }
    QStringList datei() const { return gelesen(dir.read("history/Settings.cfg")); }

    TempDir dir;
    TSettings s;
};

TEST_F(SettingsTest, WithoutAFileTheDefaultsAreWritten)
{
    const SettingsBericht bericht = settings_laden(s);
    EXPECT_FALSE(bericht.gelesen);
    EXPECT_TRUE(bericht.geschrieben);
    EXPECT_EQ(s, TSettings());
    EXPECT_EQ(datei(), kStandardzeilen);
}

TEST_F(SettingsTest, WithoutTheFolderNothingIsWrittenAndTheDefaultsStay)
{
    QDir(dir.file("history")).removeRecursively();
    // A value away from its default, so that the comparison below proves that the load reset the
    // settings.
    s.SPSBaud = 1;
    const SettingsBericht bericht = settings_laden(s);
    EXPECT_FALSE(bericht.geschrieben);
    EXPECT_FALSE(bericht.fehler.isEmpty());
    EXPECT_EQ(s, TSettings());
    EXPECT_FALSE(QFile::exists(dir.file("history")));
}

TEST_F(SettingsTest, FixedPortValuesHoldWithoutAFile)
{
    QDir(dir.file("history")).removeRecursively();
    const ProjektPortwerte fest = geladen(true);
    settings_laden(s, &fest);
    EXPECT_TRUE(s.SPSChangeByteInWord);
    EXPECT_EQ(s.SPSBaud, 57600);
    // With the settings no longer fixed, the baud rate goes back to 9600: a load does not carry
    // over the 57600 of the load before.
    const ProjektPortwerte lose = geladen(false);
    settings_laden(s, &lose);
    EXPECT_EQ(s.SPSBaud, 9600);
}

TEST_F(SettingsTest, AWrittenFileReadsBackToTheSameValues)
{
    schreiben(kEigeneZeilen);
    // Loaded but not fixed: the PLC lines of the file count, so the baud rate becomes 19200 and
    // not the project's 57600.
    ProjektPortwerte lose = geladen(false);
    const SettingsBericht bericht = settings_laden(s, &lose);
    EXPECT_TRUE(bericht.gelesen);
    EXPECT_TRUE(bericht.ungueltig.isEmpty());
    EXPECT_EQ(s.SPSComPort, 3);
    EXPECT_EQ(s.SPSParity, QLatin1Char('E'));
    EXPECT_EQ(s.SPSIPAdresse, "10.0.0.5");
    EXPECT_EQ(s.Landessprache, "Deutsch");
    EXPECT_EQ(s.ScannerParity, QLatin1Char('O'));
    EXPECT_EQ(s.EmulationKeysScheme, 2);
    EXPECT_TRUE(s.StretchDraw);
    EXPECT_FALSE(s.AlarmActive);

    ASSERT_TRUE(settings_speichern(s));
    // Saving has to give back the same 33 lines, which also checks their order and the spelling of
    // numbers and truth values.
    EXPECT_EQ(datei(), kEigeneZeilen);
    TSettings wieder;
    settings_laden(wieder, &lose);
    EXPECT_EQ(wieder, s);
}

TEST_F(SettingsTest, PlcValuesWaitForTheLoadedProject)
{
    schreiben(kEigeneZeilen);
    settings_laden(s);
    EXPECT_EQ(s.SPSComPort, 1);
    EXPECT_EQ(s.SPSBaud, 9600);
    EXPECT_EQ(s.SPSIPAdresse, "localhost");
    EXPECT_EQ(s.Landessprache, "Deutsch");
    ProjektPortwerte nochNicht = geladen(true);
    // Fixed settings of a project that is not loaded do not count either: neither 57600 nor the
    // file's 19200 arrives.
    nochNicht.loaded = false;
    settings_laden(s, &nochNicht);
    EXPECT_EQ(s.SPSBaud, 9600);
}

TEST_F(SettingsTest, FixedPortSettingsTakeTheProjectValuesButTheFilesPort)
{
    QStringList liste = kEigeneZeilen;
    const ProjektPortwerte fest = geladen(true);
    // This load finds no file. The lines written next replace whatever it left, so the second load
    // reads kEigeneZeilen.
    settings_laden(s, &fest);
    schreiben(liste);
    settings_laden(s, &fest);
    EXPECT_EQ(s.SPSComPort, 3);
    EXPECT_EQ(s.SPSBaud, 57600);
    EXPECT_EQ(s.SPSParity, QLatin1Char('O'));
    EXPECT_EQ(s.SPSIPAdresse, "plc");
    EXPECT_EQ(s.SPSIPPort, "1502");

    liste[0] = "5";
    // Port and baud rate both change in the file, but only the port 5 gets through; the fixed
    // 57600 outranks the 1200.
    liste[1] = "1200";
    schreiben(liste);
    settings_laden(s, &fest);
    EXPECT_EQ(s.SPSComPort, 5);
    EXPECT_EQ(s.SPSBaud, 57600);
}

TEST_F(SettingsTest, TheRuntimeProjectGivesItsPortValues)
{
    schreiben(kEigeneZeilen);
    tProjekt projekt;
    projekt.Portsettingsfixed = true;
    projekt.SPSBaud = 4800;
    projekt.SPSParity = QLatin1Char('E');
    projekt.SPSIPAdresse = QStringLiteral("192.168.1.9");
    ProjektPortwerte werte = ProjektPortwerte::aus(projekt);
    settings_laden(s, &werte);
    EXPECT_EQ(s.SPSBaud, 9600); // not loaded yet
    projekt.loaded = true;
    // The port values have to be taken from the project again after loaded is set, and only then
    // does 4800 replace the default.
    werte = ProjektPortwerte::aus(projekt);
    settings_laden(s, &werte);
    EXPECT_EQ(s.SPSComPort, 3);
    EXPECT_EQ(s.SPSBaud, 4800);
    EXPECT_EQ(s.SPSParity, QLatin1Char('E'));
    EXPECT_EQ(s.SPSIPAdresse, "192.168.1.9");
}

TEST_F(SettingsTest, AShortFileKeepsTheLaterFieldsAsTheyWere)
{
    s.KeyboardEmulation = true;
    s.EmulationKeysScheme = 3;
    s.SPSChangeCharInWord = true;
    schreiben(kEigeneZeilen.mid(0, 26));
    const ProjektPortwerte lose = geladen(false);
    const SettingsBericht bericht = settings_laden(s, &lose);
    EXPECT_TRUE(bericht.ungueltig.isEmpty());
    EXPECT_TRUE(s.KeyboardEmulation);
    EXPECT_EQ(s.EmulationKeysScheme, 3);
    EXPECT_FALSE(s.SPSChangeCharInWord); // reset to its default, not read
    EXPECT_EQ(s.ScannerParity, QLatin1Char('O'));
    EXPECT_EQ(s.SPSBaud, 19200);
}

TEST_F(SettingsTest, DamagedValuesFallBackToTheirDefaultsAndTheRestIsKept)
{
    // zeile counts from 1, as the line numbers in the report do, so the list index is zeile - 1.
    struct Row { const char *name; int zeile; const char *text; bool ungueltig; };
    const Row rows[] = {
        {"baudNotANumber", 2, "96OO", true},
        {"baudWithDecimals", 2, "9600.0", true},
        {"dataBitsTooLarge", 3, "70000", true},
        {"stopBitsNegative", 4, "-1", true},
        {"parityEven", 5, "E", false},
        {"parityEmpty", 5, "", false},
        {"byteOrderGarbage", 9, "vielleicht", true},
        {"byteOrderNumber", 9, "1", false},
        {"ownerEmpty", 13, "", true},
        {"alarmsGarbage", 16, "\x01\x02", true},
        {"alarmsLowerCase", 16, "false", false},
        {"scannerPortGarbage", 22, "COM2", true},
        {"charOrderGarbage", 27, "xyz", true},
        {"schemeEmpty", 33, "", false},
    };
    // The project must count as loaded, or the PLC lines among the rows would not be taken from
    // the file at all.
    const ProjektPortwerte lose = geladen(false);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList liste = kEigeneZeilen;
        liste[row.zeile - 1] = QString::fromLatin1(row.text);
        schreiben(liste);
        TSettings t;
        const SettingsBericht bericht = settings_laden(t, &lose);
        // The report must name exactly the damaged line, so damage may not spread to the lines
        // after it.
        EXPECT_EQ(bericht.ungueltig, row.ungueltig ? QList<int>{row.zeile} : QList<int>{});
        EXPECT_EQ(t.Landessprache, "Deutsch"); // the other lines are still read
        EXPECT_EQ(t.ScannerBaud, 38400);
    }
}

TEST_F(SettingsTest, DamagedValuesGiveTheLinesDefault)
{
    QStringList liste = kEigeneZeilen;
    liste[1] = "96OO";
    liste[4] = "";
    liste[8] = "vielleicht";
    liste[15] = "kaputt";
    liste[21] = "COM2";
    liste[25] = "";
    schreiben(liste);
    const ProjektPortwerte lose = geladen(false);
    settings_laden(s, &lose);
    EXPECT_EQ(s.SPSBaud, 9600);
    EXPECT_EQ(s.SPSParity, QLatin1Char('N'));
    EXPECT_FALSE(s.SPSChangeByteInWord);
    EXPECT_TRUE(s.AlarmActive);
    EXPECT_EQ(s.ScannerPortNr, 2);
    EXPECT_EQ(s.ScannerParity, QLatin1Char('N'));
    // The neighbours of the damaged lines keep the values of the file.
    EXPECT_EQ(s.SPSComPort, 3);
    EXPECT_TRUE(s.SPSChangeWordInLong);
}

TEST_F(SettingsTest, GarbageAndTruncatedFilesNeverFail)
{
    // With nothing but line feeds the language line exists and is empty, so the language becomes
    // empty, while the empty scanner port falls back to 2. In the short files the language line is
    // missing and "English" stays. The binary row gives its length because a zero byte would
    // otherwise end the text.
    struct Row { const char *name; QByteArray inhalt; QString sprache; uint16_t port; };
    const Row rows[] = {
        {"empty", QByteArray(), "English", 2},
        {"onlyAByteOrderMark", "\xEF\xBB\xBF", "English", 2},
        {"oneLine", "5", "English", 2},
        {"byteOrderMarkAndOneLine", "\xEF\xBB\xBF" "7\r\n", "English", 2},
        {"emptyLines", QByteArray(100000, '\n'), "", 2},
        {"binary", QByteArray("\xff\xfe\x00\x01garbage\r\r\r", 13), "English", 2},
        {"oneHugeLine", QByteArray(200000, 'x'), "English", 2},
    };
    const ProjektPortwerte lose = geladen(false);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        dir.write("history/Settings.cfg", row.inhalt);
        TSettings t;
        const SettingsBericht bericht = settings_laden(t, &lose);
        EXPECT_TRUE(bericht.gelesen);
        EXPECT_EQ(t.Landessprache, row.sprache);
        EXPECT_EQ(t.ScannerPortNr, row.port);
        EXPECT_EQ(dir.read("history/Settings.cfg"), row.inhalt); // reading never rewrites a damaged file
    }
    dir.write("history/Settings.cfg", "\xEF\xBB\xBF" "7\r\n");
    TSettings t;
    settings_laden(t, &lose);
    EXPECT_EQ(t.SPSComPort, 7);
}

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFile)
{
    schreiben(kEigeneZeilen);
    s.Landessprache = "Neu";
    // Writes beyond 64 bytes fail (EFBIG), whatever the rights of the user.
    rlimit alt{};
    getrlimit(RLIMIT_FSIZE, &alt);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write return an error instead.
    const auto alterHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit klein = alt;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
    // without special rights.
    klein.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &klein);
    QString fehler;
    const bool ok = settings_speichern(s, &fehler);
    // The limit holds for the whole process, so it is lifted before the checks, which may write
    // output of their own.
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, alterHandler);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(datei(), kEigeneZeilen);
    // No half-written second file may be left beside the old one.
    EXPECT_EQ(QDir(dir.file("history")).entryList(QDir::Files), QStringList{"Settings.cfg"});
}

// A link out of the history folder or a FIFO under the name: neither read nor
// written, the defaults hold, the start does not wait, the report says why.
TEST_F(SettingsTest, ALinkOutOfTheFolderOrAFifoIsNeitherReadNorWritten)
{
    TempDir draussen;
    const QByteArray fremd = zeilen(kEigeneZeilen);
    draussen.write("fremd.cfg", fremd);
    const QString pfad = dir.file("history/Settings.cfg");
    for (bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "fifo" : "link");
        // Clears the link of the first round before the FIFO is made. Removing a link leaves its
        // target alone.
        QFile::remove(pfad);
        // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would
        // hang here. Mode 0600 gives the owner both rights, so a refusal is not a matter of
        // permissions.
        ASSERT_TRUE(fifo ? ::mkfifo(QFile::encodeName(pfad).constData(), 0600) == 0
                         : QFile::link(draussen.file("fremd.cfg"), pfad));
        s.SPSBaud = 1;
        const SettingsBericht bericht = settings_laden(s);
        EXPECT_FALSE(bericht.gelesen);
        EXPECT_FALSE(bericht.geschrieben);
        EXPECT_TRUE(bericht.fehler.contains("Settings.cfg")) << bericht.fehler.toStdString();
        EXPECT_EQ(s, TSettings());
        EXPECT_FALSE(settings_speichern(s));
        EXPECT_EQ(draussen.read("fremd.cfg"), fremd);
        // The link must still be a link: saving may not put a regular file in its place.
        EXPECT_EQ(QFileInfo(pfad).isSymLink(), !fifo);
    }
}

TEST_F(SettingsTest, TextsStayOnTheirLineAndTheFileNameIsFoundInAnyCase)
{
    s.Landessprache = "Deutsch\r\nX";
    ASSERT_TRUE(settings_speichern(s));
    EXPECT_EQ(datei().size(), 33);
    // CR and LF each become one blank, hence two blanks before the X. A break left in the text
    // would shift every later line by one.
    EXPECT_EQ(datei()[20], "Deutsch  X");
    QFile::rename(dir.file("history/Settings.cfg"), dir.file("history/SETTINGS.CFG"));
    TSettings t;
    EXPECT_TRUE(settings_laden(t).gelesen);
    EXPECT_EQ(t.Landessprache, "Deutsch  X");
    EXPECT_FALSE(QFile::exists(dir.file("history/Settings.cfg")));
}

} // namespace
