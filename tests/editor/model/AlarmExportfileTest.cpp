/*
 * Checks how alarms are written to a comma-separated text file, read back and merged into a
 * project. The tests drive four stages: erzeugen builds the bytes and exportieren puts them on
 * disk, while lesen splits bytes into good lines and errors and zusammenfuehren merges the good
 * lines into the project; importieren covers the whole way from file to project. Damaged, unusual
 * and conflicting input comes from tables that feed parameterised tests. Message boxes go through
 * one global handler, so each test that expects one puts a scripted Antworten in place before the
 * call and inspects what it recorded afterwards.
 */
#include "AlarmExportfile.h"

#include "Meldungen.h"
#include "TempDir.h"
#include "tAlarm.h"
#include "tProjekt.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Answers show_msginfo from a script (then with the cancel answer) and
// records every message.
class Antworten {
public:
    // With no script, the first message already gets the cancel answer, so a test that expects no
    // question needs no arguments.
    explicit Antworten(std::deque<backinfo> antworten = {}) : m_antworten(std::move(antworten))
    {
        // The handler keeps a pointer to this object, so the object must stay where it is while
        // installed. The handler found here is kept for the destructor to put back.
        m_vorher = setMsgInfoHandler([this](uint8_t art, uint8_t knoepfe, const QString &text) {
            liste.push_back({art, knoepfe, text});
            // Checked before front(), which is undefined on an empty deque. The message is
            // recorded first, so one that finds the script used up still counts.
            if (m_antworten.empty())
                return msginfoCancelAnswer(knoepfe);
            const backinfo antwort = m_antworten.front();
            m_antworten.pop_front();
            return antwort;
        });
    }
    // Puts back the handler that was active before. Two objects alive at once would have to end in
    // reverse order; the tests avoid this by closing a scope before creating the next one.
    ~Antworten() { setMsgInfoHandler(std::move(m_vorher)); }
    // Counts the questions alone, so errors and notices in the same list do not distort the
    // number. The comparison adds 1 for a question and 0 otherwise.
    int fragen() const
    {
        int n = 0;
        for (const auto &m : liste)
            n += m.art == MsgAbfrage;
        return n;
    }
    std::vector<Meldungen::Meldung> liste;

private:
    std::deque<backinfo> m_antworten;
    // Holds the handler to restore; the destructor moves it out, so it is used once.
    MsgInfoHandler m_vorher;
};

// Appends an alarm without checking whether its number is taken. The project owns it through a
// pointer, so the returned reference survives later appends and ends when the alarm is removed.
tAlarm &alarmAnlegen(tProjekt &projekt, uint16_t nummer, const QString &text, uint8_t typ = 0,
                     const QString &font = QStringLiteral("S008X016.FON"))
{
    auto alarm = std::make_unique<tAlarm>(text);
    alarm->AlarmIndex = nummer;
    alarm->alarmtyp = typ;
    alarm->zeichensatz = font;
    // The mask is the bit at the number modulo 16: number 5 gives 32, number 239 gives bit 15
    // (32768), number 240 starts again at 1. The import is expected to follow the same rule.
    alarm->bitmaske = uint32_t(1) << (nummer % 16);
    projekt.alarme.push_back(std::move(alarm));
    return *projekt.alarme.back();
}

// Lends the alarms in array order. The pointers belong to the project, so the list must not
// outlive it or be used after an alarm is removed.
std::vector<const tAlarm *> alle(const tProjekt &projekt)
{
    std::vector<const tAlarm *> liste;
    for (const auto &alarm : projekt.alarme)
        liste.push_back(alarm.get());
    return liste;
}

QByteArray datei(const QString &zeilen)
{
    return AlarmExportfile::Kopf.toLatin1() + "\r\n" + zeilen.toLatin1();
}

} // namespace

TEST(AlarmExportfile, WritesTheHeaderAndSevenCommaEndedFields)
{
    tProjekt projekt;
    // The two flags land in the fourth and sixth field. The last field gets its comma too, which
    // is why the expected line ends in two commas.
    alarmAnlegen(projekt, 12, QStringLiteral("Motor heiss"), tAlarm::Dynamisch | tAlarm::HistoryKommen);
    QByteArray bytes;
    ASSERT_TRUE(AlarmExportfile::erzeugen(alle(projekt), bytes, nullptr));
    EXPECT_EQ(bytes, "Index,Alarmtext,Zeichensatz,Dynamisch,Unterbrechend,History Kommen,History Gehen\r\n"
                     "12,Motor heiss,S008X016.FON,X,,X,,\r\n");
    // An empty list is no failure. The same byte array is used again, so this also shows that old
    // content is replaced and not added to.
    ASSERT_TRUE(AlarmExportfile::erzeugen({}, bytes, nullptr));
    EXPECT_EQ(bytes, AlarmExportfile::Kopf.toLatin1() + "\r\n");
}

TEST(AlarmExportfile, ExportAndImportGiveTheSameAlarms)
{
    TempDir dir;
    tProjekt quelle;
    // The alarms cover what could break a line: commas and quotes in text and font, a text that
    // starts with a quote, empty text and font, and number 0. The numbers are unsorted, so a
    // reordering would show.
    alarmAnlegen(quelle, 5, QStringLiteral("Motor 1 Störung"), 15);
    alarmAnlegen(quelle, 239, QStringLiteral("Druck, Temperatur"), tAlarm::Unterbrechend);
    alarmAnlegen(quelle, 7, QStringLiteral("\"Not-Aus\" gedrückt"), tAlarm::HistoryGehen, QStringLiteral("a,b.FON"));
    alarmAnlegen(quelle, 0, QString(), 0, QString());
    // The euro sign exists in Windows-1252 but not in Latin-1, so it comes back whole only if both
    // directions use the former.
    alarmAnlegen(quelle, 100, QStringLiteral("Ventil \"A\" offen; 100 €"), tAlarm::Dynamisch);
    const QString pfad = dir.file(QStringLiteral("alarme.txt"));
    {
        // The scope ends this handler before the import installs its own. The target file does not
        // exist yet, so the success notice is the one message expected.
        Antworten antworten;
        ASSERT_TRUE(AlarmExportfile::exportieren(pfad, alle(quelle)));
        ASSERT_EQ(antworten.liste.size(), 1u);
        EXPECT_EQ(antworten.liste[0].text, QStringLiteral("Alarm(e) erfolgreich Exportiert"));
    }

    tProjekt ziel;
    // Cleared so that a true value after the import can come from the import alone.
    ziel.veraendert = false;
    Antworten antworten;
    const auto ergebnis = AlarmExportfile::importieren(ziel, pfad);
    EXPECT_TRUE(antworten.liste.empty());
    EXPECT_TRUE(ziel.veraendert);
    EXPECT_FALSE(ergebnis.abgebrochen);
    ASSERT_EQ(ziel.alarme.size(), quelle.alarme.size());
    ASSERT_EQ(ergebnis.neu.size(), quelle.alarme.size());
    for (size_t i = 0; i < quelle.alarme.size(); ++i) {
        // The target was empty and the numbers differ, so nothing is asked or renumbered and both
        // arrays can be compared position by position.
        const tAlarm &a = *quelle.alarme[i], &b = *ziel.alarme[i];
        SCOPED_TRACE(a.AlarmIndex);
        // The result points at the alarms the project now owns, not at copies.
        EXPECT_EQ(ergebnis.neu[i], &b);
        EXPECT_EQ(b.AlarmIndex, a.AlarmIndex);
        EXPECT_EQ(b.AlarmText, a.AlarmText);
        EXPECT_EQ(b.zeichensatz, a.zeichensatz);
        EXPECT_EQ(b.alarmtyp, a.alarmtyp);
        EXPECT_EQ(b.bitmaske, a.bitmaske);
    }
}

namespace {
struct ZeilenFall {
    const char *name;
    const char *zeile;
    const char *grund; // part of the message
};
// GoogleTest finds this by argument type and prints the case name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const ZeilenFall &fall, std::ostream *os)
{
    *os << fall.name;
}
// Each line fails on its number alone. 65536 is one above the largest 16-bit value, and " 12"
// shows that blanks are not trimmed away.
const ZeilenFall KaputteZeilen[] = {
    {"text_number", "zwölf,Text,F.FON,,,,,", "Alarmnummer <zwölf>"},
    {"negative_number", "-1,Text,F.FON,,,,,", "Alarmnummer <-1>"},
    {"number_too_big", "65536,Text,F.FON,,,,,", "Alarmnummer <65536>"},
    {"empty_number", ",Text,F.FON,,,,,", "Alarmnummer <>"},
    {"blank_in_number", " 12,Text,F.FON,,,,,", "Alarmnummer < 12>"},
    {"small_x_number", "x,T,F,,,,", "Alarmnummer <x>"},
};
class AlarmImportZeile : public ::testing::TestWithParam<ZeilenFall> {};
} // namespace

TEST_P(AlarmImportZeile, DamagedLineIsNamedAndNotRead)
{
    const ZeilenFall &fall = GetParam();
    const auto inhalt = AlarmExportfile::lesen(datei(QStringLiteral("1,gut,F.FON,,,,,\r\n") +
                                                     QString::fromUtf8(fall.zeile) + QStringLiteral("\r\n")));
    ASSERT_TRUE(inhalt.kopfGueltig);
    ASSERT_EQ(inhalt.zeilen.size(), 1u);
    EXPECT_EQ(inhalt.zeilen[0].text, QStringLiteral("gut"));
    ASSERT_EQ(inhalt.fehler.size(), 1);
    EXPECT_TRUE(inhalt.fehler[0].startsWith(QStringLiteral("Zeile 3: "))) << inhalt.fehler[0].toStdString();
    EXPECT_TRUE(inhalt.fehler[0].contains(QString::fromUtf8(fall.grund))) << inhalt.fehler[0].toStdString();
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faelle, AlarmImportZeile, ::testing::ValuesIn(KaputteZeilen),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {
struct GuteZeile {
    const char *name;
    const char *zeile;
    uint16_t nummer;
    const char *text;
    const char *zeichensatz;
    uint8_t typ;
};
void PrintTo(const GuteZeile &fall, std::ostream *os)
{
    *os << fall.name;
}
// In "comma_in_text_shifts" the unquoted comma moves all later fields one place: " Temperatur"
// becomes the font, "S.FON" falls into the first flag column and sets nothing, and the X lands on
// Unterbrechend. In "fields_not_trimmed" the "x" and the last "X" set their flags, but " X" and
// "Ja" do not.
const GuteZeile GuteZeilen[] = {
    {"other_flag_text_sets_nothing", "5,A,B,C,X,,", 5, "A", "B", tAlarm::Unterbrechend},
    {"missing_fields_read_empty", "7,Text", 7, "Text", "", 0},
    {"number_only", "12", 12, "", "", 0},
    {"six_commas", "3,T,F,,,,", 3, "T", "F", 0},
    {"fields_not_trimmed", "4, T , F ,x, X,Ja,X", 4, " T ", " F ", tAlarm::Dynamisch | tAlarm::HistoryGehen},
    {"comma_in_text_shifts", "12,Druck, Temperatur,S.FON,X,,,,", 12, "Druck", " Temperatur", tAlarm::Unterbrechend},
    {"extra_fields_ignored", "9,T,F,,,,,X,X", 9, "T", "F", 0},
    {"open_quote_is_text", "8,\"Text,F.FON,,,,,", 8, "\"Text", "F.FON", 0},
    {"text_after_quote", "8,\"T\" mehr,F.FON,,X,,,", 8, "\"T\" mehr", "F.FON", tAlarm::Unterbrechend},
};
class AlarmImportGut : public ::testing::TestWithParam<GuteZeile> {};
} // namespace

TEST_P(AlarmImportGut, LineIsReadFieldByField)
{
    const GuteZeile &fall = GetParam();
    const auto inhalt = AlarmExportfile::lesen(datei(QString::fromUtf8(fall.zeile) + QStringLiteral("\r\n")));
    ASSERT_TRUE(inhalt.kopfGueltig);
    EXPECT_TRUE(inhalt.fehler.isEmpty()) << inhalt.fehler.join(u'|').toStdString();
    ASSERT_EQ(inhalt.zeilen.size(), 1u);
    EXPECT_EQ(inhalt.zeilen[0].nummer, fall.nummer);
    EXPECT_EQ(inhalt.zeilen[0].text, QString::fromUtf8(fall.text));
    EXPECT_EQ(inhalt.zeilen[0].zeichensatz, QString::fromUtf8(fall.zeichensatz));
    EXPECT_EQ(inhalt.zeilen[0].typ, fall.typ);
}

INSTANTIATE_TEST_SUITE_P(Faelle, AlarmImportGut, ::testing::ValuesIn(GuteZeilen),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AlarmExportfile, ReadsWhatOtherWritersMayVary)
{
    // Lone LF, no comma after the last field, a small x, a blank line, quotes
    // inside a text, header in other case with a trailing comma.
    const QByteArray bytes = "index,alarmtext,zeichensatz,dynamisch,unterbrechend,history kommen,history gehen,\n"
                             "3,T\xFCr \"A\" offen,F.FON,x,,,X\n"
                             "\n"
                             "4,\"a,b\",\"\"\"q\"\"\",,X,,\r\n";
    const auto inhalt = AlarmExportfile::lesen(bytes);
    ASSERT_TRUE(inhalt.kopfGueltig);
    EXPECT_TRUE(inhalt.fehler.isEmpty()) << inhalt.fehler.join(u'|').toStdString();
    ASSERT_EQ(inhalt.zeilen.size(), 2u);
    EXPECT_EQ(inhalt.zeilen[0].text, QStringLiteral("Tür \"A\" offen")); // Windows-1252 ü
    EXPECT_EQ(inhalt.zeilen[0].typ, tAlarm::Dynamisch | tAlarm::HistoryGehen);
    // The blank line yields no entry but is still counted: header 1, first alarm 2, blank 3, this
    // one 4.
    EXPECT_EQ(inhalt.zeilen[1].zeilennummer, 4);
    EXPECT_EQ(inhalt.zeilen[1].text, QStringLiteral("a,b"));
    // Inside a quoted field a doubled quote stands for one, so the outer pair goes and "q" keeps
    // its own quotes.
    EXPECT_EQ(inhalt.zeilen[1].zeichensatz, QStringLiteral("\"q\""));
    EXPECT_EQ(inhalt.zeilen[1].typ, tAlarm::Unterbrechend);
}

TEST(AlarmExportfile, WrongHeaderOrUnreadableFileImportsNothingAndSaysWhy)
{
    TempDir dir;
    const struct {
        const char *name;
        QByteArray bytes;
    } faelle[] = {
        {"empty", QByteArray()},
        {"index_only", "Index\r\n1,a,F.FON,,,,,\r\n"},
        {"variable_file", "Index,Variablenname,Adresse,Typ,Laenge\r\n1,a,0,16Bits,2\r\n"},
        {"no_header", "1,a,F.FON,,,,,\r\n"},
    };
    // A new project and a new handler per case keep one case's messages and alarms out of the
    // next.
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        tProjekt projekt;
        projekt.veraendert = false;
        Antworten antworten;
        const auto ergebnis = AlarmExportfile::importieren(projekt, dir.write(QStringLiteral("a.txt"), fall.bytes));
        EXPECT_TRUE(projekt.alarme.empty());
        EXPECT_FALSE(projekt.veraendert);
        EXPECT_TRUE(ergebnis.neu.empty());
        ASSERT_EQ(antworten.liste.size(), 1u);
        EXPECT_EQ(antworten.liste[0].art, MsgFehler);
        EXPECT_TRUE(antworten.liste[0].text.contains(QStringLiteral("keine Alarm-Exportdatei")));
        EXPECT_TRUE(antworten.liste[0].text.contains(AlarmExportfile::Kopf));
    }
    tProjekt projekt;
    Antworten antworten;
    // This file was never written, so the access error is expected in place of the one about the
    // header.
    AlarmExportfile::importieren(projekt, dir.file(QStringLiteral("fehlt.txt")));
    EXPECT_TRUE(projekt.alarme.empty());
    ASSERT_EQ(antworten.liste.size(), 1u);
    EXPECT_TRUE(antworten.liste[0].text.startsWith(QStringLiteral("Fehler bei Dateizugriff")));
}

TEST(AlarmExportfile, DamagedLinesAreListedAndTheRestImportedOnlyAfterJa)
{
    TempDir dir;
    const QString pfad = dir.write(QStringLiteral("a.txt"), datei(QStringLiteral("1,eins,F.FON,,,,,\r\n"
                                                                                   "x,zwei,F.FON,,,,,\r\n"
                                                                                   "3,drei,F.FON,,,,,\r\n")));
    for (backinfo antwort : {n_bk, j_bk}) {
        tProjekt projekt;
        projekt.veraendert = false;
        Antworten antworten({antwort});
        AlarmExportfile::importieren(projekt, pfad);
        ASSERT_EQ(antworten.liste.size(), 1u);
        EXPECT_EQ(antworten.liste[0].art, MsgAbfrage);
        EXPECT_TRUE(antworten.liste[0].text.contains(QStringLiteral("#Zeile 3: Alarmnummer <x>")));
        EXPECT_TRUE(antworten.liste[0].text.contains(QStringLiteral("übrigen 2 Zeilen")));
        if (antwort == n_bk) {
            EXPECT_TRUE(projekt.alarme.empty());
            EXPECT_FALSE(projekt.veraendert);
        } else {
            ASSERT_EQ(projekt.alarme.size(), 2u);
            EXPECT_EQ(projekt.alarme[1]->AlarmText, QStringLiteral("drei"));
        }
    }
    // Nothing good: one error message, nothing imported.
    tProjekt projekt;
    Antworten antworten;
    // With no good line left there is nothing to choose, so an error is expected instead of the
    // question.
    AlarmExportfile::importieren(projekt, dir.write(QStringLiteral("b.txt"), datei(QStringLiteral("x,y\r\n"))));
    EXPECT_TRUE(projekt.alarme.empty());
    ASSERT_EQ(antworten.liste.size(), 1u);
    EXPECT_EQ(antworten.liste[0].art, MsgFehler);
    EXPECT_TRUE(antworten.liste[0].text.endsWith(QStringLiteral("Es wurde nichts importiert.")));
}

namespace {
struct MergeFall {
    const char *name;
    std::deque<backinfo> antworten;
    int fragen;
    // number, text of the project's alarms afterwards, in array order
    std::vector<std::pair<int, const char *>> alarme;
    bool abgebrochen;
};
void PrintTo(const MergeFall &fall, std::ostream *os)
{
    *os << fall.name;
}
// The project holds 0 "alt0", 1 "alt1", 2 "alt2"; the file 1 "neu1",
// 2 "neu2", 7 "neu7", 0 "neu0".
const MergeFall MergeFaelle[] = {
    {"nein_then_ja", {n_bk, j_bk, j_bk}, 3,
     {{0, "neu0"}, {1, "alt1"}, {2, "neu2"}, {3, "neu1"}, {7, "neu7"}}, false},
    {"ja_alle", {ja_bk}, 1, {{0, "neu0"}, {1, "neu1"}, {2, "neu2"}, {7, "neu7"}}, false},
    {"nein_alle", {na_bk}, 1,
     {{0, "alt0"}, {1, "alt1"}, {2, "alt2"}, {3, "neu1"}, {4, "neu2"}, {7, "neu7"}, {5, "neu0"}}, false},
    {"abbruch_at_second", {j_bk, a_bk}, 2, {{0, "alt0"}, {1, "neu1"}, {2, "alt2"}}, true},
    {"closed_dialog_ends", {}, 1, {{0, "alt0"}, {1, "alt1"}, {2, "alt2"}}, true},
};
class AlarmImportMerge : public ::testing::TestWithParam<MergeFall> {};
} // namespace

// Nein keeps the old alarm and gives the new one the smallest free number. In "nein_then_ja" neu1
// therefore becomes 3, while neu2 and neu0 replace their namesakes in place and neu7 is appended
// unasked. In "nein_alle" neu1, neu2 and neu0 get 3, 4 and 5. In "abbruch_at_second" the first
// overwrite stays, so cancelling ends the merge without undoing it.
TEST_P(AlarmImportMerge, ExistingNumbersAreAskedAbout)
{
    const MergeFall &fall = GetParam();
    tProjekt projekt;
    for (int i = 0; i < 3; ++i)
        alarmAnlegen(projekt, uint16_t(i), QStringLiteral("alt%1").arg(i));
    projekt.veraendert = false;
    const auto inhalt = AlarmExportfile::lesen(
        datei(QStringLiteral("1,neu1,F.FON,X,,,,\r\n2,neu2,F.FON,,,,,\r\n7,neu7,F.FON,,,,,\r\n0,neu0,F.FON,,,,,\r\n")));
    Antworten antworten(fall.antworten);
    const auto ergebnis = AlarmExportfile::zusammenfuehren(projekt, inhalt.zeilen);
    EXPECT_EQ(antworten.fragen(), fall.fragen);
    ASSERT_FALSE(antworten.liste.empty());
    EXPECT_EQ(antworten.liste[0].knoepfe, KnoepfeAlle);
    EXPECT_EQ(antworten.liste[0].text,
              QStringLiteral("Soll Alarm Nummer [1]-><alt1>#mit Alarm Nummer [1]-> <neu1> überschrieben werden ?"));
    EXPECT_EQ(ergebnis.abgebrochen, fall.abgebrochen);
    // The table holds C strings, whose == would compare addresses. Both sides are turned into
    // QString pairs so that the texts themselves are compared, in array order.
    std::vector<std::pair<int, QString>> ist, soll;
    for (const auto &alarm : projekt.alarme) {
        ist.emplace_back(alarm->AlarmIndex, alarm->AlarmText);
        EXPECT_EQ(alarm->bitmaske, uint32_t(1) << (alarm->AlarmIndex % 16));
    }
    for (const auto &[nummer, text] : fall.alarme)
        soll.emplace_back(nummer, QString::fromUtf8(text));
    EXPECT_EQ(ist, soll);
    // An import cancelled at its first question changes nothing and must leave the project
    // unmarked.
    EXPECT_EQ(projekt.veraendert, !ergebnis.neu.empty() || !ergebnis.ueberschrieben.empty());
}

INSTANTIATE_TEST_SUITE_P(Faelle, AlarmImportMerge, ::testing::ValuesIn(MergeFaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AlarmExportfile, FileIsWrittenWholeOrNotAtAll)
{
    TempDir dir;
    const QString pfad = dir.write(QStringLiteral("alarme.txt"), "alt");
    tProjekt projekt;
    alarmAnlegen(projekt, 1, QStringLiteral("gut"));
    {
        Antworten antworten({n_bk});
        EXPECT_FALSE(AlarmExportfile::exportieren(pfad, alle(projekt)));
        ASSERT_EQ(antworten.liste.size(), 1u);
        EXPECT_EQ(antworten.liste[0].text, QStringLiteral("File bereits vorhanden !#Überschreiben ?"));
        EXPECT_EQ(dir.read(QStringLiteral("alarme.txt")), "alt");
    }
    // A text the file cannot hold stops the export before anything is written.
    for (const QString &text : {QStringLiteral("Haken ✓"), QStringLiteral("zwei\r\nZeilen")}) {
        // The check mark has no place in Windows-1252, and the line break would split the record
        // in two. The message names alarm 2 although alarm 1 could be written.
        tAlarm &schlecht = alarmAnlegen(projekt, 2, text);
        // Ja is ready for the overwrite question, yet the one message is an error: the texts are
        // checked before the question is asked.
        Antworten antworten({j_bk});
        EXPECT_FALSE(AlarmExportfile::exportieren(pfad, alle(projekt)));
        ASSERT_EQ(antworten.liste.size(), 1u);
        EXPECT_EQ(antworten.liste[0].art, MsgFehler);
        EXPECT_TRUE(antworten.liste[0].text.startsWith(QStringLiteral("Alarm [2] kann nicht exportiert werden")));
        EXPECT_EQ(dir.read(QStringLiteral("alarme.txt")), "alt");
        // Makes sure the alarm removed next is the bad one, since the last export needs alarm 1
        // alone.
        ASSERT_EQ(projekt.alarme.back().get(), &schlecht);
        projekt.alarme.pop_back();
    }
    {
        Antworten antworten;
        // The folder is missing, so there is no file to ask about and opening the target fails.
        EXPECT_FALSE(AlarmExportfile::exportieren(dir.file(QStringLiteral("fehlt/alarme.txt")), alle(projekt)));
        ASSERT_EQ(antworten.liste.size(), 1u);
        EXPECT_EQ(antworten.liste[0].art, MsgFehler);
        EXPECT_TRUE(antworten.liste[0].text.startsWith(QStringLiteral("Fehler bei Dateizugriff#")));
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("fehlt/alarme.txt"))));
    }
    Antworten antworten({j_bk});
    EXPECT_TRUE(AlarmExportfile::exportieren(pfad, alle(projekt)));
    EXPECT_EQ(dir.read(QStringLiteral("alarme.txt")), AlarmExportfile::Kopf.toLatin1() + "\r\n1,gut,S008X016.FON,,,,,\r\n");
    // Nothing but the export itself may remain in the folder, not even after the failed attempts.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("alarme.txt")});
}

TEST(AlarmExportfile, NewAlarmOfATakenNumberGetsTheSmallestFreeOne)
{
    tProjekt projekt;
    // Takes the numbers 0 to 239 without a gap, so after Nein for number 5 the smallest free one
    // is 240. Its mask is 1, as 240 modulo 16 is 0.
    for (int i = 0; i <= 239; ++i)
        alarmAnlegen(projekt, uint16_t(i), QStringLiteral("a"));
    Antworten antworten({n_bk});
    const auto ergebnis =
        AlarmExportfile::zusammenfuehren(projekt, AlarmExportfile::lesen(datei(QStringLiteral("5,x,F,,,,,\r\n"))).zeilen);
    ASSERT_EQ(ergebnis.neu.size(), 1u);
    EXPECT_EQ(ergebnis.neu[0]->AlarmIndex, 240);
    EXPECT_EQ(ergebnis.neu[0]->bitmaske, 1u);
}
