// The alarm history: its file "\history\History.log" as written and read, its
// limit, damaged and unreadable files, the setting AccessHistory, and the view.
#include "Historienordner.h"
#include "Laufzeitordner.h"
#include "TAlarmHistory.h"
#include "TBetriebsMeldungen.h"
#include "TSettings.h"
#include "TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace qvx::rt;

namespace {

const QString Datei = QStringLiteral("history/History.log");

class Historie : public Historienordner {
protected:
    // Creates a history whose entries are stamped with jetzt, so a test moves time by changing
    // that field. The clock captures the fixture, which therefore has to outlive the history.
    std::unique_ptr<TAlarmHistory> neu()
    {
        auto h = std::make_unique<TAlarmHistory>();
        h->Uhr = [this] { return jetzt; };
        return h;
    }
    QByteArray datei() const { return root.read(Datei); }
    // Builds a line as the file holds it, with a blank in place of the day's leading zero. The
    // text goes in as it is, without the doubling of quotes and slashes.
    static QByteArray zeile(int i)
    {
        return "-History(\" 1.01.2024\";\"10:00:00\";True;\"Alarm " + QByteArray::number(i) + "\");\r\n";
    }

    // Day and hour have one digit each, so the expected stamps " 5.03.2024" and " 9:05:03" show
    // the padding with a blank.
    QDateTime jetzt{QDate(2024, 3, 5), QTime(9, 5, 3)};
};

} // namespace

TEST_F(Historie, AnEntryIsWrittenInWindows1252AndReadsBackAfterARestart)
{
    // Code page 437 "ä" (0x84) as the alarm definitions carry it.
    const QString text = QStringLiteral("Ein \"Zitat\"; a/b ") + QChar(0x201E);
    {
        auto h = neu();
        h->Insert(true, text);
        jetzt = jetzt.addSecs(1);
        h->Insert(false, QStringLiteral("weg"));
    }
    // The second entry came within the half second after the first save; the end saves it.
    EXPECT_EQ(datei(), QByteArray("-History(\" 5.03.2024\";\" 9:05:04\";False;\"weg\");\r\n"
                                  "-History(\" 5.03.2024\";\" 9:05:03\";True;\"Ein \"\"Zitat\"\"; a//b \xE4\");\r\n"));
    auto wieder = neu();
    ASSERT_EQ(wieder->Count(), 2);
    // The inserted character U+201E is what Windows-1252 makes of byte 0x84. The file holds 0xE4
    // instead, so the entry reads back with a real "ä" and not with the character that went in.
    const tHistoryRecord erwartet{QStringLiteral(" 5.03.2024"), QStringLiteral(" 9:05:03"), true,
                                  QStringLiteral("Ein \"Zitat\"; a/b ä")};
    // The newest entry comes first, so the first one inserted is at index 1.
    EXPECT_EQ(wieder->eintraege()[1], erwartet);
    EXPECT_FALSE(wieder->eintraege()[0].Art);
    EXPECT_TRUE(wieder->defekteKopie().isEmpty());
}

TEST_F(Historie, TwoThousandEntriesAndOneKeepTwoThousandWithTheNewOneFirst)
{
    QByteArray alt;
    for (int i = 0; i < TAlarmHistory::MaxEintraege; ++i)
        alt += zeile(i);
    root.write(Datei, alt);
    auto h = neu();
    EXPECT_EQ(h->Count(), 2000);
    h->Insert(true, QStringLiteral("neu"));
    ASSERT_EQ(h->Count(), 2000);
    EXPECT_EQ(h->eintraege().front().AlarmText, QStringLiteral("neu"));
    // The file holds Alarm 0 to Alarm 1999 with the newest first. The new entry takes the front
    // and pushes Alarm 1999 off the end.
    EXPECT_EQ(h->eintraege().back().AlarmText, QStringLiteral("Alarm 1998"));
    EXPECT_EQ(neu()->Count(), 2000);  // on disk at once
}

// Whatever the line ends of the file, every entry is read and none is lost
// when the history is written again.
TEST_F(Historie, EveryEntryIsReadWhateverTheLineEnds)
{
    for (const QByteArray &ende : {QByteArray("\r"), QByteArray("\n"), QByteArray("\r\n")}) {
        SCOPED_TRACE(ende.toHex().constData());
        QByteArray alt;
        for (int i = 0; i < TAlarmHistory::MaxEintraege; ++i)
            alt += zeile(i).replace("\r\n", ende);
        root.write(Datei, alt);
        auto h = neu();
        ASSERT_EQ(h->Count(), TAlarmHistory::MaxEintraege);
        EXPECT_EQ(h->eintraege()[1234].AlarmText, QStringLiteral("Alarm 1234"));
        EXPECT_EQ(h->eintraege().back().AlarmText, QStringLiteral("Alarm 1999"));
        EXPECT_TRUE(h->defekteKopie().isEmpty());
        h->Insert(true, QStringLiteral("neu"));
        // The destructor writes any save still pending, so the file is final before it is read.
        h.reset();
        EXPECT_EQ(datei().count("-History("), TAlarmHistory::MaxEintraege);
        // The file is rewritten with CR LF whatever it used before, and Alarm 1998 is now its last
        // entry.
        EXPECT_TRUE(datei().contains("\"Alarm 1998\");\r\n"));
    }
}

TEST_F(Historie, AChangeAfterAQuietSpellIsSavedAtOnceLaterOnesWithinASecond)
{
    auto h = neu();
    h->Insert(true, QStringLiteral("eins"));
    EXPECT_EQ(datei().count("-History("), 1) << "saved at once";
    h->Insert(true, QStringLiteral("zwei"));
    h->Insert(false, QStringLiteral("drei"));
    EXPECT_EQ(datei().count("-History("), 1) << "the next save waits for its turn";
    QElapsedTimer uhr;
    uhr.start();
    // The postponed save needs the event loop to run. The limit of two seconds lets a save that
    // does not come fail the checks below instead of hanging the test.
    while (datei().count("-History(") < 3 && uhr.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_EQ(datei().count("-History("), 3);
    EXPECT_LE(uhr.elapsed(), 1000);
    EXPECT_TRUE(datei().startsWith("-History(\" 5.03.2024\";\" 9:05:03\";False;\"drei\")"));
    h->DeleteAll();
    h->Insert(true, QStringLiteral("vier"));
    h->Insert(true, QStringLiteral("fuenf"));
    h->DeleteAll();
    uhr.restart();
    // 700 ms is longer than the half second between saves, so a save left pending by "fuenf" would
    // have happened by now.
    while (uhr.elapsed() < 700)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_FALSE(QFileInfo::exists(root.file(Datei))) << "a pending save does not bring erased entries back";
}

TEST_F(Historie, ADamagedFileIsReadAsFarAsItIsSoundAndKept)
{
    const QByteArray alt = zeile(1) + "Unsinn ohne Satz\r\n" + zeile(2) + "-History(\" 2.01.2024\";\"abgeschnitten";
    root.write(Datei, alt);
    auto h = neu();
    // The line without a record is skipped. The cut one still counts and keeps the fields it has,
    // here just the date.
    ASSERT_EQ(h->Count(), 3);
    EXPECT_EQ(h->eintraege()[0].AlarmText, QStringLiteral("Alarm 1"));
    EXPECT_EQ(h->eintraege()[1].AlarmText, QStringLiteral("Alarm 2"));
    EXPECT_EQ(h->eintraege()[2].Datum, QStringLiteral(" 2.01.2024"));
    ASSERT_FALSE(h->defekteKopie().isEmpty());
    // The copy holds the bytes as they were, damage included, while the file itself is rewritten
    // with the next entry.
    EXPECT_EQ(root.read(QDir(root.path()).relativeFilePath(h->defekteKopie())), alt);
    h->Insert(true, QStringLiteral("danach"));
    EXPECT_TRUE(datei().startsWith("-History(\" 5.03.2024\";\" 9:05:03\";True;\"danach\");\r\n"));
}

TEST_F(Historie, AnUnreadableFileIsLeftAloneAndTheHistoryWorksInMemory)
{
    QDir().mkpath(root.file(Datei));  // a folder where the file should be
    auto h = neu();
    h->Insert(true, QStringLiteral("im Speicher"));
    EXPECT_EQ(h->Count(), 1);
    EXPECT_FALSE(h->geladen());
    EXPECT_TRUE(QFileInfo(root.file(Datei)).isDir());
}

// History and journal behind a link out of the history folder, or FIFOs: the
// lists work in memory only, nothing outside changes, nothing blocks, and the
// start names the files it refuses.
TEST_F(Historie, RuntimeFilesBehindOutsideLinksOrFifosAreRefusedAndNamedAtTheStart)
{
    TempDir draussen;
    draussen.write("fremd.log", zeile(7));
    for (bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "fifo" : "link");
        for (const char *name : {"history/History.log", "history/Meldung.log", "history/Settings.cfg"}) {
            const QString pfad = root.file(name);
            // In the second round this removes the links made in the first; removing a link leaves
            // its target alone.
            QFile::remove(pfad);
            // Opening a FIFO for reading blocks until somebody opens it for writing, so a runtime
            // that simply opened these files would hang here.
            ASSERT_TRUE(fifo ? ::mkfifo(QFile::encodeName(pfad).constData(), 0600) == 0
                             : QFile::link(draussen.file("fremd.log"), pfad));
        }
        const Laufzeitordner::Ergebnis start = Laufzeitordner::vorbereiten();
        ASSERT_EQ(start.abgewiesen.size(), 3) << start.abgewiesen.join('\n').toStdString();
        for (const char *name : {"Settings.cfg", "History.log", "Meldung.log"})
            EXPECT_TRUE(start.abgewiesen.join('\n').contains(name)) << name;
        {
            auto h = neu();
            h->Insert(true, QStringLiteral("im Speicher"));
            EXPECT_EQ(h->Count(), 1);
            EXPECT_FALSE(h->geladen());
            TBetriebsMeldungen journal;
            // The one entry is the journal's own start message, held in memory.
            EXPECT_EQ(journal.Anzahl(), 1);
            EXPECT_FALSE(journal.geladen());
        }
        // Checked after both lists are gone, so that a save made by a destructor would show up
        // too. The folder listing also rules out a copy or temporary file beside the target.
        EXPECT_EQ(draussen.read("fremd.log"), zeile(7));
        EXPECT_EQ(QDir(draussen.path()).entryList(QDir::Files), QStringList{"fremd.log"});
    }
}

TEST_F(Historie, WithoutAccessInsertTouchesNothingButDeleteAllStillErases)
{
    root.write(Datei, zeile(1));
    Settings.AccessHistory = false;
    auto h = neu();
    h->Insert(true, QStringLiteral("nicht"));
    // With the setting off, Insert returns before it even loads the file. DeleteAll does not ask
    // the setting.
    EXPECT_FALSE(h->geladen());
    EXPECT_EQ(datei(), zeile(1));
    h->DeleteAll();
    EXPECT_FALSE(QFileInfo::exists(root.file(Datei)));
    EXPECT_EQ(h->Count(), 0);
}

TEST_F(Historie, TheViewShowsTheCountAndScrollsByRows)
{
    auto h = neu();
    QString titel;
    // A painted offset is 0 or negative, so the start value 1 cannot be mistaken for one.
    int gesamt = -1, versatz = 1;
    h->Panel = [&](const QString &t) { titel = t; };
    h->OnScrollPos = [&](int g, int v, int) { gesamt = g, versatz = v; };
    QImage bild;
    h->Owner = [&](const QImage &b) { bild = b; };
    h->setWidth(500);
    h->setHeight(100);
    for (int i = 0; i < 6; ++i)
        h->Insert(i % 2 == 0, QStringLiteral("Alarm %1").arg(i));
    EXPECT_EQ(titel, QStringLiteral(" Alarmhistorie (6)"));
    // Six rows of 25 pixels.
    EXPECT_EQ(gesamt, 150);
    EXPECT_EQ(bild.pixel(490, 10), qRgb(255, 255, 255));
    uint16_t runter = 327;
    h->AlarmHandle(runter);
    // A key that was handled is set to 0; another one, like 329 below, comes back unchanged.
    EXPECT_EQ(runter, 0);
    EXPECT_EQ(versatz, -25);
    for (int i = 0; i < 5; ++i) {
        runter = 327;
        h->AlarmHandle(runter);
    }
    // Six steps of 25 would give -150, but the view stops with the last row at its lower edge: 100
    // - 150 = -50.
    EXPECT_EQ(h->Ansichtsversatz(), 100 - 150);
    uint16_t andere = 329;
    h->AlarmHandle(andere);
    EXPECT_EQ(andere, 329);
    // A drag moves the view; the fling is painted by the timer.
    h->MouseDown(5, 10);
    h->MouseMove(5, 40);
    // The drag goes down by 30 pixels: -50 + 30 = -20. The callback still has the -50 of the last
    // painting.
    EXPECT_EQ(h->Ansichtsversatz(), -20);
    EXPECT_EQ(versatz, -50);  // not painted yet
    h->MouseUp(5, 40);
    h->ScrollTimerTimer();
    // One timer step carries the fling on from -20, and the top of the list stops it at 0.
    EXPECT_EQ(versatz, 0);
}
