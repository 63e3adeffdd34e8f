/*
 * Checks how a text file is collected line by line and turned into Windows-1252 bytes with CRLF
 * line ends. The tests feed lines to a ZielTextdatei and then ask for the result, either as bytes
 * or written to a path; a failure comes back as false with the reason in fehler. They compare
 * exact bytes and exact messages, since both are what the caller gets to see.
 */
#include "ZielTextdatei.h"

#include "TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(ZielTextdatei, WritesWindows1252WithCrLf)
{
    TempDir dir;
    ZielTextdatei datei;
    // ü is 0xFC in Latin-1 as well, but € and U+201D have places only in Windows-1252 (0x80 and
    // 0x94), so a Latin-1 conversion would fail here.
    datei.zeile(QStringLiteral("-(Meldung;1;\"Kühler € ") + QChar(0x201D) + QStringLiteral("\")"));
    datei.schreiber()(QString());
    QString fehler;
    ASSERT_TRUE(datei.schreiben(dir.file(QStringLiteral("Project.run")), fehler)) << fehler.toStdString();
    // The empty line sent through schreiber() accounts for the second CRLF.
    EXPECT_EQ(dir.read(QStringLiteral("Project.run")), QByteArray("-(Meldung;1;\"K\xFChler \x80 \x94\")\r\n\r\n"));
}

TEST(ZielTextdatei, ACharacterWindows1252CannotHoldStopsTheFile)
{
    TempDir dir;
    ZielTextdatei datei;
    datei.zeile(QStringLiteral("-(Version;\"7\")"));
    datei.zeile(QStringLiteral("-(Meldung;2;\"Pfeil → rechts\")"));
    QString fehler;
    EXPECT_FALSE(datei.schreiben(dir.file(QStringLiteral("Project.run")), fehler));
    // Lines count from 1, and the brackets hold the bare file name without its folder. The
    // offending line follows after the #.
    EXPECT_EQ(fehler, QStringLiteral("[Project.run] Zeile 2: das Zeichen \"→\" kann im Zeichensatz des Terminals "
                                     "(Windows-1252) nicht dargestellt werden.#-(Meldung;2;\"Pfeil → rechts\")"));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("Project.run"))));

    ZielTextdatei emoji;
    // U+1F600 takes two UTF-16 units in a QString; the message has to quote the pair as one
    // character, not half of it.
    emoji.zeile(QStringLiteral("a") + QString::fromUcs4(U"\U0001F600"));
    EXPECT_FALSE(emoji.bytes(QStringLiteral("1.pic"), fehler));
    EXPECT_TRUE(fehler.contains(QString::fromUcs4(U"\"\U0001F600\""))) << fehler.toStdString();
}

TEST(ZielTextdatei, AConfidentialFileNamesTheLineButShowsNothingOfIt)
{
    ZielTextdatei datei(true);
    // € exists in Windows-1252 and → does not, so the arrow alone makes this line fail.
    datei.zeile(QStringLiteral("-(Benutzer;\"Meister\";\"geh€im→x\";0;1;True;5;True)"));
    QString fehler;
    EXPECT_FALSE(datei.bytes(QStringLiteral("user.dat"), fehler));
    EXPECT_EQ(fehler, "[user.dat] Zeile 1: ein Zeichen kann im Zeichensatz des Terminals (Windows-1252) nicht "
                      "dargestellt werden.");
}

TEST(ZielTextdatei, AFileThatCannotBeWrittenIsNamed)
{
    TempDir dir;
    ZielTextdatei datei;
    datei.zeile(QStringLiteral("x"));
    QString fehler;
    // The folder fehlt does not exist, so opening the file fails. This message gives the full
    // path.
    EXPECT_FALSE(datei.schreiben(dir.file(QStringLiteral("fehlt/Project.run")), fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Datei [") + dir.file(QStringLiteral("fehlt/Project.run"))
                                  + QStringLiteral("] kann nicht geschrieben werden: ")))
        << fehler.toStdString();
}

} // namespace
