// The operating-message journal: its file "\history\Meldung.log" as written
// and read, its limits, damaged and unreadable files, the kill of a process
// that journalled, and the view with its scrolling.
#include "Historienordner.h"
#include "TBetriebsMeldungen.h"
#include "TSettings.h"
#include "TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <iostream>
#include <thread>

using namespace qvx::rt;

namespace {

const QString Datei = QStringLiteral("history/Meldung.log");

class Journal : public Historienordner {
protected:
    QByteArray datei() const { return root.read(Datei); }
    // Gives the lines of the file without their ends. The last CR LF leaves an empty piece after
    // the split, which is dropped so that the size equals the number of entries; an empty file
    // gives an empty list.
    QStringList zeilen() const
    {
        QStringList z = QString::fromUtf8(datei()).split(QStringLiteral("\r\n"));
        if (!z.isEmpty() && z.back().isEmpty())
            z.removeLast();
        return z;
    }
    void schreiben(const QByteArray &bytes) { root.write(Datei, bytes); }
    QStringList meldungen(const TBetriebsMeldungen &j) const
    {
        QStringList m;
        for (const tMeldungItem &e : j.eintraege())
            m << e.Meldung;
        return m;
    }
};

// Builds a finished line for the file. The text is not escaped, so it must not contain quotes,
// slashes or line ends.
QByteArray satz(const char *meldung)
{
    return QByteArray("-Message(\" 1.01.2024\";\"10:00:00\";\"Information\";\"Runtime\";\"") + meldung + "\");\r\n";
}

} // namespace

TEST_F(Journal, TheStartIsJournalledAndOnDiskAtOnce)
{
    // Creating a journal already adds an entry and writes it. Each test below therefore counts one
    // more than it inserted, and one more again for every further journal on the same folder.
    TBetriebsMeldungen journal;
    ASSERT_TRUE(journal.geladen());
    ASSERT_EQ(zeilen().size(), 1);
    EXPECT_TRUE(zeilen()[0].startsWith(QStringLiteral("-Message(\"")));
    EXPECT_TRUE(zeilen()[0].endsWith(QStringLiteral("\"Information\";\"Runtime\";\"Runtime gestartet\");")));
    EXPECT_EQ(journal.Anzahl(), 1);
}

TEST_F(Journal, AnEntryIsOneLineInTheGivenFormNewestFirst)
{
    TBetriebsMeldungen journal;
    journal.insert(QStringLiteral(" 5.03.2024"), QStringLiteral("14:05:03"), QStringLiteral("Ereignis"),
                   QStringLiteral("Benutzerverwaltung"), QStringLiteral("Benutzer [Schicht1] hat sich angemeldet"));
    const QStringList z = zeilen();
    // No event loop has run, so the entry was written within the call to insert.
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0], QStringLiteral("-Message(\" 5.03.2024\";\"14:05:03\";\"Ereignis\";\"Benutzerverwaltung\";"
                                   "\"Benutzer [Schicht1] hat sich angemeldet\");"));
    EXPECT_TRUE(z[1].contains(QStringLiteral("Runtime gestartet")));
    EXPECT_TRUE(datei().endsWith("\r\n"));
}

TEST_F(Journal, TextsComeBackUnchangedFromTheFile)
{
    const struct {
        const char *name;
        QString text;
    } faelle[] = {
        {"quote", QStringLiteral("Wert \"hoch\" erreicht")},
        {"semicolon and bracket", QStringLiteral("a;b);c")},
        {"slashes", QStringLiteral("/d // /a ist kein Zeilenende")},
        {"line breaks", QStringLiteral("erste\r\nzweite\nZeile")},
        {"accents and euro", QStringLiteral("Größe á í ñ ú € ß")},
        {"beyond the ANSI code page", QStringLiteral("Δρ 温度 ✓")},
        {"tag inside the text", QStringLiteral("-Message(\"x\";\"y\")")},
        {"empty", QString()},
    };
    {
        TBetriebsMeldungen journal;
        for (const auto &f : faelle)
            journal.insert(QStringLiteral("1"), QStringLiteral("2"), f.text, f.text, f.text);
    }
    TBetriebsMeldungen wieder;
    const std::vector<tMeldungItem> e = wieder.eintraege();
    // Eight cases and the start entries of both journals: the second start is at the front, the
    // first at the very end.
    ASSERT_EQ(e.size(), std::size(faelle) + 2);  // and two starts
    for (size_t i = 0; i < std::size(faelle); ++i) {
        // Entries come newest first, so the cases appear in reverse behind the second start: case
        // 0 is at index 8, case 7 at index 1.
        const tMeldungItem &eintrag = e[std::size(faelle) - i];
        EXPECT_EQ(eintrag.Meldung, faelle[i].text) << faelle[i].name;
        EXPECT_EQ(eintrag.Art, faelle[i].text) << faelle[i].name;
        EXPECT_EQ(eintrag.Besitzer, faelle[i].text) << faelle[i].name;
    }
}

TEST_F(Journal, TextsAreKeptAsGivenUpTo255Characters)
{
    TBetriebsMeldungen journal;
    // The text has 300 characters and comes back with 255, while the short fields stay as they
    // are.
    journal.insert(QStringLiteral("d"), QStringLiteral("z"), QStringLiteral("Ereignis"), QStringLiteral("Ñandú"),
                   QString(300, QLatin1Char('x')));
    journal.insert(QStringLiteral("d"), QStringLiteral("z"), QStringLiteral("€-Meldung"), QStringLiteral("á"),
                   QStringLiteral("ä ö ü"));
    const std::vector<tMeldungItem> e = journal.eintraege();
    EXPECT_EQ(e[0].Art, QStringLiteral("€-Meldung"));
    EXPECT_EQ(e[0].Meldung, QStringLiteral("ä ö ü"));
    EXPECT_EQ(e[1].Besitzer, QStringLiteral("Ñandú"));
    EXPECT_EQ(e[1].Meldung, QString(255, QLatin1Char('x')));
}

TEST_F(Journal, At2000EntriesTheOldestFallsOut)
{
    QByteArray alt;
    // Counts down from 1999 to 1, so the file has 1999 entries with "1" as the oldest. The start
    // entry fills the journal to exactly 2000, and the first insert after it pushes "1" out.
    for (int i = TBetriebsMeldungen::MaxEintraege - 1; i >= 1; --i)
        alt += satz(QByteArray::number(i).constData());
    schreiben(alt);
    TBetriebsMeldungen journal;
    ASSERT_EQ(journal.Anzahl(), 2000);
    EXPECT_EQ(journal.eintraege().front().Meldung, QStringLiteral("Runtime gestartet"));
    EXPECT_EQ(journal.eintraege().back().Meldung, QStringLiteral("1"));
    journal.insert(QString(), QString(), QString(), QString(), QStringLiteral("neu"));
    EXPECT_EQ(journal.Anzahl(), 2000);
    EXPECT_EQ(journal.eintraege().front().Meldung, QStringLiteral("neu"));
    EXPECT_EQ(journal.eintraege().back().Meldung, QStringLiteral("2"));
    EXPECT_EQ(zeilen().size(), 2000);
}

TEST_F(Journal, ALongerFileIsCutTo2000Entries)
{
    QByteArray alt;
    for (int i = 0; i < 2100; ++i)
        alt += satz(QByteArray::number(i).constData());
    schreiben(alt);
    TBetriebsMeldungen journal;
    EXPECT_EQ(journal.eintraege().front().Meldung, QStringLiteral("Runtime gestartet"));
    // Here the numbers rise towards the older entries. The start entry takes one of the 2000
    // places, which leaves 0 to 1998.
    EXPECT_EQ(journal.eintraege().back().Meldung, QStringLiteral("1998"));
    EXPECT_EQ(zeilen().size(), 2000);
}

TEST_F(Journal, EveryEntryIsReadWhateverTheLineEnds)
{
    for (const QByteArray &ende : {QByteArray("\r"), QByteArray("\n"), QByteArray("\r\n")}) {
        SCOPED_TRACE(ende.toHex().constData());
        QByteArray alt;
        for (int i = 0; i < 300; ++i)
            alt += satz(QByteArray::number(i).constData()).replace("\r\n", ende);
        schreiben(alt);
        {
            TBetriebsMeldungen journal;
            ASSERT_EQ(journal.Anzahl(), 301);  // and the start's own entry
            EXPECT_EQ(journal.eintraege()[1].Meldung, QStringLiteral("0"));
            EXPECT_EQ(journal.eintraege().back().Meldung, QStringLiteral("299"));
            EXPECT_TRUE(journal.defekteKopie().isEmpty());
        }
        // zeilen() splits at CR LF alone, so this count also shows that the file was rewritten
        // with these ends whatever it had before.
        EXPECT_EQ(zeilen().size(), 301);
    }
}

TEST_F(Journal, WithAccessHistoryOffNothingChanges)
{
    TBetriebsMeldungen journal;
    // Taken after the start entry has been written, which happens while the setting is still on.
    const QByteArray vorher = datei();
    Settings.AccessHistory = false;
    journal.insert(QString(), QString(), QString(), QString(), QStringLiteral("nicht"));
    EXPECT_EQ(journal.Anzahl(), 1);
    EXPECT_EQ(datei(), vorher);
}

TEST_F(Journal, WithAccessHistoryOffTheFileIsNotRead)
{
    // Without the folder the journal cannot load its file at the start. Only in this state can the
    // later insert show whether it would load the file with the setting off.
    QDir(root.file(QStringLiteral("history"))).removeRecursively();
    TBetriebsMeldungen journal;  // the start entry is written in memory only
    ASSERT_FALSE(journal.geladen());
    QDir().mkpath(root.file(QStringLiteral("history")));
    schreiben(satz("alt"));
    Settings.AccessHistory = false;
    journal.insert(QString(), QString(), QString(), QString(), QStringLiteral("nicht"));
    EXPECT_FALSE(journal.geladen());
    EXPECT_EQ(datei(), satz("alt"));
}

TEST_F(Journal, LinesOfTheFileAreReadByTheirTag)
{
    const struct {
        const char *name;
        QByteArray zeile;
        bool gelesen;
        QString meldung;
    } faelle[] = {
        {"whole record", satz("eins"), true, QStringLiteral("eins")},
        {"text before the tag", "Rest -Message(\"a\";\"b\";\"c\";\"d\";\"zwei\");\r\n", true, QStringLiteral("zwei")},
        {"byte-order mark", "\xEF\xBB\xBF" + satz("drei"), true, QStringLiteral("drei")},
        {"LF only", "-Message(\"a\";\"b\";\"c\";\"d\";\"vier\");\n", true, QStringLiteral("vier")},
        {"fewer fields", "-Message(\"a\";\"b\";\"c\");\r\n", true, QString()},
        {"no tag", "irgendwas \"-Message(\"\r\n", false, QString()},
        {"other record", "-(Alarm;1;\"x\")\r\n", false, QString()},
    };
    for (const auto &f : faelle) {
        schreiben(f.zeile);
        TBetriebsMeldungen journal;
        const std::vector<tMeldungItem> e = journal.eintraege();
        // The start entry is there in every case, so a line that was read makes two.
        ASSERT_EQ(e.size(), f.gelesen ? 2u : 1u) << f.name;
        if (f.gelesen) {
            EXPECT_EQ(e[1].Meldung, f.meldung) << f.name;
        }
    }
}

TEST_F(Journal, ADamagedFileIsReadAsFarAsItIsSoundAndItsOriginalKept)
{
    // Each bad line is damaged in its own way: bytes that are not UTF-8, binary data with a
    // leading zero byte, for which the length of 10 is given, and a text whose quote is never
    // closed. The open quote must not swallow the next line, or "gut 2" would be lost.
    const QByteArray kaputt = satz("gut 1") + "-Message(\"1.1\";\"10:00\";\"Inf\xFF\xFE\";\"x\";\"y\");\r\n" +
                              QByteArray("\x00\x01\x02 binary", 10) + "\r\n" + "-Message(\"abgeschnitten\r\n" +
                              satz("gut 2");
    schreiben(kaputt);
    TBetriebsMeldungen journal;
    ASSERT_TRUE(journal.geladen());
    const QStringList m = meldungen(journal);
    EXPECT_TRUE(m.contains(QStringLiteral("gut 1")));
    EXPECT_TRUE(m.contains(QStringLiteral("gut 2")));
    EXPECT_EQ(m.indexOf(QStringLiteral("gut 1")) < m.indexOf(QStringLiteral("gut 2")), true);
    // The original stays beside the rewritten file, byte for byte.
    ASSERT_FALSE(journal.defekteKopie().isEmpty());
    QFile kopie(journal.defekteKopie());
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), kaputt);
    EXPECT_TRUE(QString::fromUtf8(datei()).contains(QStringLiteral("gut 2")));
    EXPECT_TRUE(QString::fromUtf8(datei()).contains(QStringLiteral("Runtime gestartet")));
}

TEST_F(Journal, ASoundFileKeepsNoCopy)
{
    // The blank line between the records must not count as damage, or a copy would appear in the
    // folder.
    schreiben(satz("eins") + "\r\n" + satz("zwei"));
    TBetriebsMeldungen journal;
    EXPECT_TRUE(journal.defekteKopie().isEmpty());
    EXPECT_EQ(QDir(root.file(QStringLiteral("history"))).entryList(QDir::Files).size(), 1);
}

TEST_F(Journal, AnUnreadableFileIsLeftAloneAndTheJournalWorksInMemory)
{
    QDir().mkpath(root.file(Datei));  // a folder where the file should be
    {
        TBetriebsMeldungen journal;
        EXPECT_FALSE(journal.geladen());
        journal.insert(QString(), QString(), QString(), QString(), QStringLiteral("im Speicher"));
        // The start entry and the inserted one. The insert does not change that the file counts as
        // not loaded.
        EXPECT_EQ(journal.Anzahl(), 2);
        EXPECT_FALSE(journal.geladen());
    }
    EXPECT_TRUE(QFileInfo(root.file(Datei)).isDir());
}

TEST_F(Journal, WithoutTheHistoryFolderEntriesWaitInMemoryAndGoInFrontOnceItIsThere)
{
    QDir(root.file(QStringLiteral("history"))).removeRecursively();
    TBetriebsMeldungen journal;
    journal.insert(QString(), QString(), QString(), QString(), QStringLiteral("frueh"));
    // The journal does not create the folder itself; entries stay in memory until it appears.
    EXPECT_FALSE(QFileInfo::exists(root.file(QStringLiteral("history"))));
    QDir().mkpath(root.file(QStringLiteral("history")));
    schreiben(satz("vorher"));
    // This insert finds the folder and loads the file. What waited in memory is newer than the
    // file's content and therefore goes in front of it.
    journal.insert(QString(), QString(), QString(), QString(), QStringLiteral("spaet"));
    EXPECT_EQ(meldungen(journal), (QStringList{QStringLiteral("spaet"), QStringLiteral("frueh"),
                                               QStringLiteral("Runtime gestartet"), QStringLiteral("vorher")}));
    EXPECT_EQ(zeilen().size(), 4);
}

TEST_F(Journal, DeleteAllErasesFileAndEntries)
{
    TBetriebsMeldungen journal;
    journal.DeleteAll();
    EXPECT_FALSE(QFileInfo::exists(root.file(Datei)));
    EXPECT_EQ(journal.Anzahl(), 0);
    journal.insert(QString(), QString(), QString(), QString(), QStringLiteral("danach"));
    // One line and not two: the start entry is gone for good and does not come back with the next
    // save.
    EXPECT_EQ(zeilen().size(), 1);
}

TEST_F(Journal, EntriesFromTwoThreadsAllReachTheFile)
{
    TBetriebsMeldungen journal;
    // Holds the journal by reference, so both threads have to be joined before it is destroyed.
    auto schreiber = [&journal](const QString &wer) {
        for (int i = 0; i < 100; ++i)
            journal.insert(QString(), QString(), wer, wer, QString::number(i));
    };
    std::thread a(schreiber, QStringLiteral("a"));
    std::thread b(schreiber, QStringLiteral("b"));
    a.join();
    b.join();
    EXPECT_EQ(journal.Anzahl(), 201);
    TBetriebsMeldungen wieder;
    // 200 entries and the first start make 201, the start of this second journal makes 202. No
    // damage copy means that no two lines ran into each other.
    EXPECT_EQ(wieder.Anzahl(), 202);
    EXPECT_TRUE(wieder.defekteKopie().isEmpty());
}

// Run as a child process by the next test: journals, says so, and waits to be killed.
TEST(JournalKind, JournalsAndWaits)
{
    // In a normal run this test is picked up like any other and would sleep for a minute; the
    // variable is set just by the parent test.
    if (qEnvironmentVariableIsEmpty("QVX_JOURNAL_KIND"))
        GTEST_SKIP() << "runs only as the child of KillingTheProcessKeepsWhatWasJournalled";
    auto *journal = new TBetriebsMeldungen;  // never freed: the process is killed
    journal->insert(QStringLiteral(" 9.09.2029"), QStringLiteral("09:09:09"), QStringLiteral("Ereignis"),
                    QStringLiteral("Test"), QStringLiteral("vor dem Ende"));
    // std::endl flushes. The output goes into a pipe, where the word could otherwise stay in the
    // buffer while the parent waits for it.
    std::cout << "journalled" << std::endl;
    std::this_thread::sleep_for(std::chrono::seconds(60));
}

TEST_F(Journal, KillingTheProcessKeepsWhatWasJournalled)
{
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Makes the child journal into this test's folder, where the parent reads the file afterwards.
    env.insert(QStringLiteral("QVX_ROOT"), root.path());
    env.insert(QStringLiteral("QVX_JOURNAL_KIND"), QStringLiteral("1"));
    kind.setProcessEnvironment(env);
    kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=JournalKind.*")});
    ASSERT_TRUE(kind.waitForStarted());
    QByteArray ausgabe;
    // GoogleTest prints lines of its own and the word may arrive in pieces, so the output is
    // collected until it contains the word. The loop also ends when nothing arrives for 20
    // seconds.
    while (!ausgabe.contains("journalled") && kind.waitForReadyRead(20000))
        ausgabe += kind.readAllStandardOutput();
    ASSERT_TRUE(ausgabe.contains("journalled"));
    kind.kill();  // SIGKILL
    ASSERT_TRUE(kind.waitForFinished(10000));
    // Shows that the child was really killed and did not get to clean up, so the file holds what
    // insert itself had written.
    EXPECT_EQ(kind.exitStatus(), QProcess::CrashExit);
    // Read before the next journal is created, since that one adds a start entry and makes it
    // three.
    ASSERT_EQ(zeilen().size(), 2);
    EXPECT_EQ(zeilen()[0],
              QStringLiteral("-Message(\" 9.09.2029\";\"09:09:09\";\"Ereignis\";\"Test\";\"vor dem Ende\");"));
    TBetriebsMeldungen wieder;
    EXPECT_EQ(wieder.Anzahl(), 3);
    EXPECT_TRUE(wieder.defekteKopie().isEmpty());
}

// ---------------------------------------------------------------- view

namespace {

class Ansicht : public Journal {
protected:
    void SetUp() override
    {
        // The base has to prepare the folder first, because the journal writes its start entry as
        // soon as it is created.
        Journal::SetUp();
        journal = std::make_unique<TBetriebsMeldungen>();
        journal->Panel = [this](const QString &t) { titel = t; };
        journal->Owner = [this](const QImage &b) { ausgaben++, bild = b; };
        journal->OnScrollPos = [this](int g, int v, int h) { gesamt = g, versatz = v, hoehe = h; };
        journal->setWidth(600);
        journal->setHeight(100);  // four rows
    }
    // Brings a fresh journal to n entries. The start entry is the first, so the loop inserts n -
    // 1.
    void eintraege(int n)
    {
        for (int i = 1; i < n; ++i)
            journal->insert(QString(), QString(), QString(), QString(), QString::number(i));
    }
    // Presses a key up to mal times and stops at the first press that was not consumed, returning
    // what was left in the code; 0 means all were consumed. Each press needs a fresh copy, as the
    // handler overwrites it.
    uint16_t taste(uint16_t code, int mal = 1)
    {
        for (int i = 0; i < mal; ++i) {
            uint16_t t = code;
            journal->MeldungenHandle(t);
            if (t != 0)
                return t;
        }
        return 0;
    }

    std::unique_ptr<TBetriebsMeldungen> journal;
    QString titel;
    QImage bild;
    int ausgaben = 0, gesamt = -1, versatz = 1, hoehe = -1;
};

constexpr uint16_t Hoch = 324, Runter = 327;

} // namespace

TEST_F(Ansicht, PaintingShowsTheCountAndTheRowsOnSilver)
{
    eintraege(3);
    journal->UpdateDisplay();
    EXPECT_EQ(titel, QStringLiteral(" Betriebsmeldungen (3)"));
    EXPECT_EQ(gesamt, 75);
    EXPECT_EQ(versatz, 0);
    EXPECT_EQ(hoehe, 100);
    ASSERT_EQ(bild.size(), QSize(600, 100));
    // Three rows of 25 pixels end at y = 75, so y = 70 lies in the third row and y = 90 on the
    // bare background.
    EXPECT_EQ(bild.pixel(590, 70), qRgb(255, 255, 255));  // a row
    EXPECT_EQ(bild.pixel(590, 90), qRgb(192, 192, 192));  // below the last row
}

TEST_F(Ansicht, WithoutAPanelNothingIsPainted)
{
    journal->Panel = nullptr;
    // Resets the count, since preparing the fixture and its callbacks may already have painted.
    ausgaben = 0;
    journal->UpdateDisplay();
    EXPECT_EQ(ausgaben, 0);
}

TEST_F(Ansicht, KeysScrollWithinTheRows)
{
    const struct {
        const char *name;
        int eintraege;
        uint16_t taste;
        int mal;
        int versatz;
    } faelle[] = {
        {"up at the top", 10, Hoch, 1, 0},
        {"down one row", 10, Runter, 1, -25},
        {"down to the last row", 10, Runter, 20, 100 - 250},
        {"fewer rows than fit", 3, Runter, 2, 0},
    };
    for (const auto &f : faelle) {
        // Also removes the start entry, so the number of rows is exactly the one in the table.
        journal->DeleteAll();
        for (int i = 0; i < f.eintraege; ++i)
            journal->insert(QString(), QString(), QString(), QString(), QString::number(i));
        // The offset carries over from the case before, so the view is first brought back to the
        // top.
        taste(Hoch, 100);
        EXPECT_EQ(taste(f.taste, f.mal), 0) << f.name;  // consumed
        EXPECT_EQ(journal->Ansichtsversatz(), f.versatz) << f.name;
        EXPECT_EQ(versatz, f.versatz) << f.name;
    }
    uint16_t andere = 329;
    journal->MeldungenHandle(andere);
    EXPECT_EQ(andere, 329);
}

TEST_F(Ansicht, DraggingScrollsAndAFlingRunsOut)
{
    eintraege(20);
    journal->MouseDown(10, 90);
    journal->MouseMove(10, 60);
    EXPECT_EQ(journal->Ansichtsversatz(), -30);
    journal->MouseUp(10, 60);
    // The timer is driven by hand, without an event loop. A hundred steps are enough for the fling
    // to get from -30 to the limit of 100 - 500 = -400.
    for (int i = 0; i < 100; ++i)
        journal->ScrollTimerTimer();
    EXPECT_EQ(journal->Ansichtsversatz(), 100 - 500);  // stopped at the last row
    journal->MouseDown(10, 10);
    // Pulls down by 890 pixels, far more than the 400 there are, and the view stops at the top.
    journal->MouseMove(10, 900);
    EXPECT_EQ(journal->Ansichtsversatz(), 0);
}
