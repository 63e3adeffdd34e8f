// The target project file "PROJECT.RUN" read into the runtime project and
// the address master, as the editor writes it and as it arrives damaged.
#include "Ladebericht.h"
#include "PlcExchange.h"
#include "ProjektDateiLeser.h"
#include "ShellTestHilfen.h"
#include "TSettings.h"
#include "TempDir.h"
#include "tProjekt.h"
#include "tadrmaster.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace qvx::rt;
using testhilfe::zieldatei;

namespace {

// Writes record lines into a PROJECT.RUN below a temporary root, has a ProjektDateiLeser read it
// into a tProjekt and a tadrmaster, and checks the project's fields against the messages in the
// Ladebericht and its journal. Tests of a single file use the fixture's own project and report.
// The table tests build a Lauf for each row, so no row sees values or messages of another. The
// root is shared by all readings of a test, so each file is read before the next is written to the
// same path.
class ProjektDatei : public ::testing::Test {
protected:
    // gtest calls this after the members are constructed, so nothing a member's constructor looks
    // up sees this root yet; a Lauf, built inside a test, comes after it.
    void SetUp() override { root.useAsRoot(); }

    // True says only that the file could be read: damaged lines still give true and show up in
    // `bericht`. The reader lives for one call, while project and report keep their contents.
    bool lesen(const QStringList &zeilen)
    {
        const QString pfad = zieldatei(root, QStringLiteral("PROJECT.RUN"), zeilen);
        return ProjektDateiLeser(projekt, master, bericht).lesen(pfad);
    }

    // A reading of its own, for one case of a table.
    struct Lauf {
        // Exchange and settings are the fixture's, shared by all rows; everything a reading is
        // checked by belongs to the Lauf. `master` is handed `projekt`, which is built before it
        // because it is declared before it.
        explicit Lauf(ProjektDatei &test) : master{projekt, test.exchange, test.settings} {}
        tProjekt projekt;
        testhilfe::Journal journal;
        Ladebericht bericht{&journal};
        tadrmaster master;
    };
    // Same path as the other overload, but the results go to `lauf`; the fixture's own project and
    // report stay untouched.
    bool lesen(Lauf &lauf, const QStringList &zeilen)
    {
        const QString pfad = zieldatei(root, QStringLiteral("PROJECT.RUN"), zeilen);
        return ProjektDateiLeser(lauf.projekt, lauf.master, lauf.bericht).lesen(pfad);
    }

    // The order of declaration matters: `master` is built from the three members before it and
    // `bericht` from the address of `journal`, and destruction runs the other way round, with the
    // folder going last.
    TempDir root;
    tProjekt projekt;
    PlcExchange exchange;
    TSettings settings;
    tadrmaster master{projekt, exchange, settings};
    testhilfe::Journal journal;
    Ladebericht bericht{&journal};
};

} // namespace

TEST_F(ProjektDatei, EveryRecordOfTheEditorReachesTheProject)
{
    // QImage::save creates no folder, so this empty file first brings `projekt` into being; the
    // image then replaces it.
    root.write(QStringLiteral("projekt/PIC1.BMP"), QByteArray());
    // 4 x 3 differs from the 32 x 24 of the list below, so the size checked later can only come
    // from the file.
    ASSERT_TRUE(QImage(4, 3, QImage::Format_RGB32).save(root.file(QStringLiteral("projekt/PIC1.BMP")), "BMP"));
    // 50 characters more than the 200 that are kept of a message.
    const QString langeMeldung(250, QLatin1Char('m'));
    // The second Variable line lacks the leading "-" and still counts as a record. Text and
    // GrafikItem lines belong to the list opened before them, so their order matters.
    ASSERT_TRUE(lesen({
        QStringLiteral("-(Version;\"7.0.0.1\")"),
        QStringLiteral("-(Startbild;2)"),
        QStringLiteral("-(ProjektSettings;True;010,000;1;True;010,030;True;True;010,060;True;011,000;True)"),
        QStringLiteral("-(Terminal;\"ZEP602\";640;480)"),
        QStringLiteral("-(Steuerung;\"001\";1;\"COM12\";\"abc\";\"7\";\"2\";2;1000;50;3;True;False;\"192.168.0.10\";\"502\")"),
        QStringLiteral("-(Variable;1;012,000;3;2;0;False;0;False)"),
        QStringLiteral("(Variable;2;012,002;4;4;0;True;255;True)"),
        QStringLiteral("-(AlarmSettings;7)"),
        QStringLiteral("-(Alarm;0;\"SYS_0816.FON\";5;\"Kessel\")"),
        QStringLiteral("-(MeldeSettings;True;011,010)"),
        QStringLiteral("-(Meldung;3;\"%1\")").arg(langeMeldung),
        QStringLiteral("-(TextList;4;True)"),
        QStringLiteral("-(Text;0;\"Aus\")"),
        QStringLiteral("-(Text;1;\"Ventil offen\")"),
        QStringLiteral("-(TextListEnd)"),
        QStringLiteral("-(GrafikItemList;32;24;\"Lampen\")"),
        QStringLiteral("-(GrafikItem;0;1)"),
        QStringLiteral("-(GrafikItemListEnd)"),
        QStringLiteral("-(Key;1;False;0;1;0;False;0;0;False;False;0)"),
        QStringLiteral("-(BenutzerSettings;True;011,020;True;\"log.txt\";2000)"),
        QStringLiteral("-(Picture;1)"),
        QStringLiteral("-(Picture;2)"),
        QStringLiteral("-(Picture;1)"),
    }));
    // The values replaced by defaults, "abc" as baud rate and 7 as alarm order, cause no message
    // either.
    EXPECT_TRUE(bericht.leer()) << bericht.text().toStdString();
    EXPECT_EQ(projekt.startbild, 2);
    EXPECT_EQ(projekt.terminaltyp, QStringLiteral("ZEP602"));
    EXPECT_EQ(projekt.displaydimx, 640);
    EXPECT_EQ(projekt.displaydimy, 480);
    EXPECT_TRUE(projekt.TransReadEnable);
    // An address is two decimal numbers around a comma: "010,000" gives 10 for the first, not the
    // 8 an octal reading would give.
    EXPECT_EQ(projekt.TransReadAdrHi, 10);
    EXPECT_EQ(projekt.TransWriteAdrLo, 30);
    EXPECT_EQ(projekt.AlarmBitSort, asLast);
    EXPECT_TRUE(projekt.tranfernumtasten);
    EXPECT_EQ(projekt.QBitsReadAdrLo, 60);
    EXPECT_EQ(projekt.LEDRegAdrHi, 11);
    EXPECT_TRUE(projekt.Portsettingsfixed);
    EXPECT_EQ(projekt.SPSTreiberKennung, 1);
    EXPECT_EQ(projekt.SPSSteuerungsTyp, 1);
    EXPECT_EQ(projekt.SPSComPort, 12);  // the whole number after "COM"
    EXPECT_EQ(projekt.SPSBaud, 9600);   // no number: the default
    EXPECT_EQ(projekt.SPSDatenbits, 7);
    EXPECT_EQ(projekt.SPSStoppbits, 2);
    // The file holds the parity as a number, 2 here, the project as a letter.
    EXPECT_EQ(projekt.SPSParity, QLatin1Char('E'));
    EXPECT_EQ(projekt.SPSProtokolltimeout, 1000);
    EXPECT_EQ(projekt.SPSZeichentimeout, 50);
    EXPECT_EQ(projekt.SPSStationsnummer, 3);
    EXPECT_TRUE(projekt.SPSChangeByteInWord);
    EXPECT_FALSE(projekt.SPSChangeWordInLong);
    EXPECT_EQ(projekt.SPSIPAdresse, QStringLiteral("192.168.0.10"));
    EXPECT_EQ(projekt.SPSIPPort, QStringLiteral("502"));
    ASSERT_EQ(projekt.Variablen.size(), 2u);
    EXPECT_EQ(projekt.Variablen[1].AdrLo, 2);
    EXPECT_TRUE(projekt.Variablen[1].EnMask);
    EXPECT_EQ(projekt.Variablen[1].BitMask, 255);
    EXPECT_EQ(projekt.ActiveAlarme->Sortierung, asFirst);  // 7 is no order
    EXPECT_TRUE(projekt.MeldungenAktiv);
    ASSERT_EQ(projekt.MeldeTexte.size(), 1u);
    EXPECT_EQ(projekt.MeldeTexte[0].RefWert, 3);
    EXPECT_EQ(projekt.MeldeTexte[0].Meldung.size(), 200);
    ASSERT_EQ(projekt.Textlisten.size(), 1u);
    EXPECT_EQ(projekt.Textlisten[0].Nummer, 4);
    EXPECT_EQ(projekt.Textlisten[0].status, 2);
    // The length of "Ventil offen", the longer of the two texts.
    EXPECT_EQ(projekt.Textlisten[0].textlen, 12);
    EXPECT_EQ(projekt.Textlisten[0].Texte.size(), 2u);
    ASSERT_EQ(projekt.Grafiklisten.size(), 1u);
    EXPECT_EQ(projekt.Grafiklisten[0].Name, QStringLiteral("Lampen"));
    ASSERT_EQ(projekt.Grafiklisten[0].Items.size(), 1u);
    EXPECT_EQ(projekt.Grafiklisten[0].Items[0].bitmap.size(), QSize(4, 3));
    EXPECT_TRUE(projekt.BenutzerRueckAktiv);
    EXPECT_EQ(projekt.BenutzerRueckAdrLo, 20);
    EXPECT_EQ(projekt.BenutzerLogDatei, QStringLiteral("log.txt"));
    EXPECT_EQ(projekt.BenutzerLogSize, 2000);
    ASSERT_EQ(projekt.BilderIdx.size(), 3u);  // both entries of picture 1 stay
    EXPECT_EQ(projekt.BilderIdx[2].Bildnummer, 1);
    // 22 + 15 + 2 fixed words, the message register and 1 + 2 variable words.
    EXPECT_EQ(projekt.Adressen.size(), 22u + 15u + 2u + 1u + 3u);
}

TEST_F(ProjektDatei, DamagedAndUnknownLinesAreReportedWithTheirNumbersAndSkipped)
{
    ASSERT_TRUE(lesen({
        QStringLiteral("-(Startbild;x1)"),
        QStringLiteral("-(Frobnicate;1)"),
        QStringLiteral("garbage"),
        QStringLiteral("-(Text;1;\"outside its list\")"),
        QStringLiteral("-(Variable;3;012,000;3;2)"),
        QStringLiteral(""),
        QStringLiteral("   -(Picture;5)"),
        QStringLiteral("-(Terminal;\"ZEP602\";640;480;\"-(Picture;9)\")"),
        // numbers a word field cannot refer to (and no room for two thousand million of them)
        QStringLiteral("-(Variable;2147483647;012,000;3;2;0;False;0;False)"),
        QStringLiteral("-(Variable;0;012,000;3;2;0;False;0;False)"),
    }));
    EXPECT_EQ(bericht.anzahl(), 7);
    const QString text = bericht.text();
    for (int zeile : {1, 2, 3, 4, 5, 9, 10})
        EXPECT_TRUE(text.contains(QStringLiteral("PROJECT.RUN, Zeile %1:").arg(zeile))) << text.toStdString();
    EXPECT_EQ(journal.Anzahl(), 7);
    // A refused Variable leaves nothing behind, not even an entry with the values that could be
    // read.
    EXPECT_TRUE(projekt.Variablen.empty());
    ASSERT_EQ(projekt.BilderIdx.size(), 1u);  // a tag inside a quoted text is no record
    EXPECT_EQ(projekt.BilderIdx[0].Bildnummer, 5);
    EXPECT_EQ(projekt.terminaltyp, QStringLiteral("ZEP602"));
}

// A screen size no terminal has is refused with one message, and the
// pictures are drawn for 800 x 600, so an absurd size never takes the
// memory of its pictures' images.
// A file of lone CR line ends with a line far longer than the reader takes
// in its middle: every record after it is read, the long line is reported
// with its number.
TEST_F(ProjektDatei, ALongLineInAFileOfCrLineEndsLosesNothingAfterIt)
{
    // The third line holds 102400 letters, well over the limit of 65536 characters; records stand
    // before and after it, so a loss on either side shows.
    const QByteArrayList zeilen = {
        "-(Startbild;2)",
        "-(Variable;1;012,000;3;2;0;False;0;False)",
        "-(Meldung;3;\"" + QByteArray(100 * 1024, 'm') + "\")",
        "-(Variable;2;012,002;4;4;0;True;255;True)",
        "-(AlarmSettings;1)",
        "-(Alarm;0;\"SYS_0816.FON\";5;\"Kessel\")",
        "-(TextList;4;True)",
        "-(Text;0;\"Aus\")",
        "-(TextListEnd)",
        "-(Picture;1)",
        "-(Picture;2)",
    };
    // Written as raw bytes to keep CR the only line end; the one appended closes the last record.
    const QString pfad = root.write(QStringLiteral("projekt/PROJECT.RUN"), zeilen.join('\r') + '\r');
    ASSERT_TRUE(ProjektDateiLeser(projekt, master, bericht).lesen(pfad));
    EXPECT_EQ(projekt.startbild, 2);
    EXPECT_EQ(projekt.Variablen.size(), 2u);
    EXPECT_EQ(projekt.AlarmTexte->Count(), 1);
    EXPECT_EQ(projekt.Textlisten.size(), 1u);
    EXPECT_EQ(projekt.BilderIdx.size(), 2u);
    // One line gives two messages: it is too long, and what is kept of it is damaged, since the
    // cut falls before the closing quote and bracket. Its skipped rest counts as no further line.
    ASSERT_EQ(bericht.zeilen().size(), 2) << bericht.text().toStdString();
    EXPECT_EQ(bericht.zeilen()[0],
              QStringLiteral("PROJECT.RUN, Zeile 3: Zeile länger als 65536 Zeichen, der Rest der Zeile wird übergangen"));
    EXPECT_TRUE(bericht.zeilen()[1].startsWith(QStringLiteral("PROJECT.RUN, Zeile 3: Satz beschädigt")))
        << bericht.text().toStdString();
}

TEST_F(ProjektDatei, AScreenSizeNoTerminalHasIsRefusedWithOneMessage)
{
    // The sides are texts so that numbers beyond 32 bits and non-numbers can be written as well. 0
    // can mark refusal because it is itself no valid size.
    struct Fall {
        const char *name, *breite, *hoehe;
        int x, y;  // the size taken; 0: refused
    };
    // Each side may be 1 to 8192. 4294967296 would become 0 if cut to 32 bits. With 640 and 8193
    // the good side is refused along with the bad one, giving 800 x 600 and not 640 x 600.
    const Fall faelle[] = {
        {"a panel", "640", "480", 640, 480},
        {"blanks around", " 800 ", " 600 ", 800, 600},
        {"the largest side", "8192", "8192", 8192, 8192},
        {"the smallest side", "1", "1", 1, 1},
        {"the largest 32-bit number", "2147483647", "2147483647", 0, 0},
        {"beyond 32 bits", "99999999999", "99999999999", 0, 0},
        {"minus one", "-1", "-1", 0, 0},
        {"two to the 32nd", "4294967296", "4294967296", 0, 0},
        {"one side too large", "640", "8193", 0, 0},
        {"zero", "0", "480", 0, 0},
        {"a fraction", "640.5", "480", 0, 0},
        {"no number", "breit", "480", 0, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Lauf lauf(*this);
        tProjekt &neu = lauf.projekt;
        const Ladebericht &neuerBericht = lauf.bericht;
        const testhilfe::Journal &eintraege = lauf.journal;
        ASSERT_TRUE(lesen(lauf, {QStringLiteral("-(Terminal;\"ZEP602\";%1;%2)").arg(f.breite, f.hoehe)}));
        EXPECT_EQ(neu.displaydimx, f.x ? f.x : 800);
        EXPECT_EQ(neu.displaydimy, f.y ? f.y : 600);
        // A single message even where both sides are bad. For the 800 x 600 row, which equals the
        // default, only this count tells taken from refused.
        EXPECT_EQ(neuerBericht.anzahl(), f.x ? 0 : 1) << neuerBericht.text().toStdString();
        EXPECT_EQ(eintraege.Anzahl(), f.x ? 0 : 1);
        if (!f.x) {
            EXPECT_TRUE(neuerBericht.text().contains(QStringLiteral("no screen size a terminal has")))
                << neuerBericht.text().toStdString();
        }
        // Only the size is refused; the terminal type of the same record is still taken.
        EXPECT_EQ(neu.terminaltyp, QStringLiteral("ZEP602"));
    }
}

// A picture or bitmap number that no file can have (the target names them
// in 16 bits) is reported as the file wrote it; no other number's file is
// looked for in its place.
TEST_F(ProjektDatei, APictureOrBitmapNumberOutOfRangeIsReportedAsWritten)
{
    struct Fall {
        const char *name, *nummer;
        bool genommen;
    };
    // Cut to 16 bits, 2147483647 and -1 would both become 65535 and 65536 would become 0, numbers
    // the last two rows show to be valid, so a cut would pass unnoticed.
    const Fall faelle[] = {
        {"the largest 32-bit number", "2147483647", false},
        {"minus one", "-1", false},
        {"one past a word", "65536", false},
        {"the largest word", "65535", true},
        {"zero", "0", true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Lauf lauf(*this);
        const tProjekt &neu = lauf.projekt;
        const Ladebericht &neuerBericht = lauf.bericht;
        const QString nummer = QString::fromLatin1(f.nummer);
        ASSERT_TRUE(lesen(lauf, {QStringLiteral("-(Picture;%1)").arg(nummer), QStringLiteral("-(GrafikItemList;8;8;\"L\")"),
                                 QStringLiteral("-(GrafikItem;1;%1)").arg(nummer),
                                 QStringLiteral("-(GrafikItemListEnd)")}));
        const QString text = neuerBericht.text();
        ASSERT_EQ(neu.Grafiklisten.size(), 1u);
        if (f.genommen) {
            // No bitmap file was put into the root, so this also shows that a missing one is not
            // reported here.
            EXPECT_EQ(neuerBericht.anzahl(), 0) << text.toStdString();
            ASSERT_EQ(neu.BilderIdx.size(), 1u);
            EXPECT_EQ(neu.BilderIdx[0].Bildnummer, nummer.toInt());
            ASSERT_EQ(neu.Grafiklisten[0].Items.size(), 1u);
            EXPECT_EQ(neu.Grafiklisten[0].Items[0].BMPNummer, nummer.toInt());
            continue;
        }
        EXPECT_EQ(neuerBericht.anzahl(), 2) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Zeile 1:"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("(picture number) is out of range: ") + nummer)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Zeile 3:"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("(bitmap number) is out of range: ") + nummer)) << text.toStdString();
        // 65535 in the text would mean that the number was cut to a word before it was reported.
        EXPECT_FALSE(text.contains(QStringLiteral("65535"))) << text.toStdString();
        EXPECT_TRUE(neu.BilderIdx.empty());
        EXPECT_TRUE(neu.Grafiklisten[0].Items.empty());
    }
}

TEST_F(ProjektDatei, AListWithoutItsEndLineEndsAtTheNextRecord)
{
    // The Picture record ends the text list, the end of the file the graphic list.
    ASSERT_TRUE(lesen({
        QStringLiteral("-(TextList;1;False)"),
        QStringLiteral("-(Text;0;\"A\")"),
        QStringLiteral("-(Picture;7)"),
        QStringLiteral("-(GrafikItemList;8;8;\"offen\")"),
    }));
    ASSERT_EQ(projekt.Textlisten.size(), 1u);
    EXPECT_EQ(projekt.Textlisten[0].Texte.size(), 1u);
    // The record that ends the open list is itself still read.
    ASSERT_EQ(projekt.BilderIdx.size(), 1u);
    EXPECT_EQ(projekt.Grafiklisten.size(), 1u);
    EXPECT_EQ(bericht.anzahl(), 2);  // both lists lack their end line
    // The message bears the number of the record that ended the list, 3, not that of the list's
    // first line.
    EXPECT_TRUE(bericht.zeilen()[0].contains(QStringLiteral("Zeile 3")));
}

TEST_F(ProjektDatei, AFileOfGarbageIsReportedAsNoProject)
{
    QByteArray garbage;
    // 37 is odd, so every 256 steps run through all byte values, zero and both line end characters
    // included, and each run gets the same garbage.
    for (int i = 0; i < 20000; ++i)
        garbage += char(i * 37 % 256);
    const QString pfad = root.write(QStringLiteral("projekt/PROJECT.RUN"), garbage);
    // Kept in a variable because the count of records is asked for after the reading.
    ProjektDateiLeser leser(projekt, master, bericht);
    ASSERT_TRUE(leser.lesen(pfad));
    EXPECT_EQ(leser.saetze(), 0);
    // That no record was readable is known only at the end of the file, yet it stands first, where
    // the limit on lines cannot drop it.
    EXPECT_TRUE(bericht.zeilen()[0].contains(QStringLiteral("keinen lesbaren Satz")));
    // The report keeps at most MaxZeilen lines and the journal at most MaxJournal entries, so a
    // ruined file floods neither; the text mentions the remainder with "weitere".
    EXPECT_EQ(bericht.zeilen().size(), Ladebericht::MaxZeilen);
    EXPECT_LE(journal.Anzahl(), Ladebericht::MaxJournal);
    EXPECT_TRUE(bericht.text().contains(QStringLiteral("weitere")));
}

TEST_F(ProjektDatei, AFileThatCannotBeOpenedIsReported)
{
    // The path names the folder, not a file in it, so opening fails: here `lesen` returns false,
    // and the report still gets its one message.
    EXPECT_FALSE(ProjektDateiLeser(projekt, master, bericht).lesen(root.file(QStringLiteral("projekt"))));
    EXPECT_EQ(bericht.anzahl(), 1);
}
