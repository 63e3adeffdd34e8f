// The record kinds alarms, operating messages, users, text lists and graphic
// lists inside the project: its text, its reader, its check and its numbers.
#include "tProjekt.h"

#include "Meldungen.h"
#include "ProjektText.h"
#include "TempDir.h"
#include "tAlarm.h"
#include "tBMPListe.h"
#include "tBenutzer.h"
#include "tGrafikliste.h"
#include "tMeldung.h"
#include "tTaste.h"
#include "tTextliste.h"

#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The record lines between a group's comment and the next group.
QStringList gruppe(const QStringList &text, const QString &kommentar)
{
    QStringList saetze;
    // The comment line is followed by a rule line, so the first record stands two lines further
    // on, and the next group's rule ends the loop with its semicolon. If the comment is not found,
    // indexOf gives -1, i starts at 1 and the condition i > 1 returns an empty list.
    for (qsizetype i = text.indexOf(kommentar) + 2; i > 1 && i < text.size() && !text[i].startsWith(';'); ++i)
        saetze << text[i];
    return saetze;
}

// Appends the record and returns a reference for further settings. The reference survives later
// additions, because the project holds each record through a unique_ptr. The other helpers below
// work the same way.
tAlarm &alarm(tProjekt &p, uint16_t index, const QString &text)
{
    p.alarme.push_back(std::make_unique<tAlarm>(text));
    p.alarme.back()->AlarmIndex = index;
    return *p.alarme.back();
}

tMeldung &meldung(tProjekt &p, uint16_t nummer, const QString &text)
{
    p.meldungen.push_back(std::make_unique<tMeldung>(text));
    p.meldungen.back()->MeldeNummer = nummer;
    return *p.meldungen.back();
}

tBenutzer &benutzer(tProjekt &p, const QString &name, uint16_t kennung)
{
    p.Benutzer.push_back(std::make_unique<tBenutzer>(name));
    p.Benutzer.back()->Kennung = kennung;
    return *p.Benutzer.back();
}

// The pairs become the list's items in the given order, each with its text and comparison value.
// An empty initializer makes a list without items, which some tests need.
tTextliste &textliste(tProjekt &p, uint16_t index, std::initializer_list<std::pair<QString, uint16_t>> texte)
{
    p.TextListen.push_back(std::make_unique<tTextliste>());
    tTextliste &l = *p.TextListen.back();
    l.ListenIndex = index;
    l.ListenName = QStringLiteral("Liste %1").arg(index);
    for (const auto &[text, wert] : texte) {
        l.TextItems.push_back(std::make_unique<tTextListenItem>());
        l.TextItems.back()->TextString = text;
        l.TextItems.back()->vergleichswert = wert;
    }
    return l;
}

// An empty datei leaves the list without an item, the case the check refuses. The size of 8 by 6
// belongs to the list and differs on purpose from the 2 by 2 pixels that bmp() draws, so a test
// can tell which of the two was used.
tGrafikliste &grafikliste(tProjekt &p, const QString &name, const QString &datei)
{
    p.Grafiklisten.push_back(std::make_unique<tGrafikliste>());
    tGrafikliste &l = *p.Grafiklisten.back();
    l.Name = name;
    l.breite = 8;
    l.hoehe = 6;
    if (!datei.isEmpty()) {
        l.Items.push_back(std::make_unique<tGrafikItem>());
        l.Items.back()->ObjektName = datei;
    }
    return l;
}

// One record of each kind, texts with the codec's special characters.
void bmp(const TempDir &dir, const QString &name, QColor farbe)
{
    QImage bild(2, 2, QImage::Format_RGB32);
    bild.fill(farbe);
    // QImage::save creates no missing folders, and names such as "Anlage/rot.bmp" lie in one. The
    // file is therefore written empty through the TempDir first, and the picture then replaces it.
    dir.write(name, {});
    // ASSERT_TRUE returns from this helper only, which is why the helper must be void. The calling
    // test goes on after a failure here, though it is marked as failed.
    ASSERT_TRUE(bild.save(dir.file(name), "BMP"));
}

void fuellen(tProjekt &p)
{
    // The text holds quotes, a semicolon and something that looks like a complete record. A reader
    // that split at semicolons or searched for tags without regard to quotes would break on it.
    alarm(p, 3, QStringLiteral("Kessel \"heiß\"; -Meldung(1;\"x\")")).alarmtyp = 5;
    meldung(p, 7, QStringLiteral("Pumpe ;) an"));
    tBenutzer &b = benutzer(p, QStringLiteral("Meier"), 2);
    b.Passwort = QStringLiteral("ge;heim\"");
    b.Ebene = 5;
    // The second item has an empty text and must still come back as an item. The third has the
    // list's own end tag as its text, which must not end the list because it stands inside a
    // quoted field.
    textliste(p, 1, {{QStringLiteral("Aus"), 1}, {QString(), 2}, {QStringLiteral("-TextListEnd"), 4}});
    textliste(p, 2, {});
    // The picture does not exist, which gives the one message expected after reading. The number 4
    // requested here is still the one written into the item's record.
    grafikliste(p, QStringLiteral("Lampen"), QStringLiteral("fehlt\\rot.bmp")).Items.back()->HCDNummer = 4;
}

TEST(tProjektSaetze, EveryKindIsWrittenInItsGroupAndReadBack)
{
    tProjekt p;
    fuellen(p);
    const QStringList text = gespeichert(p);
    // Quotes inside a text are doubled when written, so "heiß" appears as ""heiß"", while
    // semicolons stay as they are. The 5 before the text is the alarmtyp set in fuellen().
    EXPECT_EQ(gruppe(text, "; Alarmmeldungen"),
              QStringList{R"x(-Alarm(3;"SYS_0816.FON";0;5;"Kessel ""heiß""; -Meldung(1;""x"")"))x"});
    EXPECT_EQ(gruppe(text, "; Betriebsmeldungen"), QStringList{R"(-Meldung(7;"Pumpe ;) an"))"});
    EXPECT_EQ(gruppe(text, "; Textelisten"),
              (QStringList{R"(-TextList("Liste 1";1;"Bit"))", R"(-Text("Aus";1))", R"(-Text("";2))",
                           R"(-Text("-TextListEnd";4))", "-TextListEnd", R"(-TextList("Liste 2";2;"Bit"))",
                           "-TextListEnd"}));
    EXPECT_EQ(gruppe(text, "; Grafiklisten"),
              (QStringList{R"(-GrafikItemList(8;6;"Lampen"))", R"(-GrafikItem(0;"fehlt\rot.bmp";4))",
                           "-GrafikItemListEnd"}));
    EXPECT_EQ(gruppe(text, "; Benutzer"), QStringList{R"(-Benutzer("Meier";"ge;heim""";5;2;True;0;True))"});

    Meldungen meldungen;
    bool ok = false;
    auto q = gelesen(text.mid(1), &ok);
    EXPECT_TRUE(ok);
    // The one note is the graphic item's picture, which is not there.
    ASSERT_EQ(meldungen.liste.size(), 1u);
    EXPECT_EQ(meldungen.liste[0].text,
              "Projektdatei [Anlage.qvx]:#Diese Bilddateien des Projekts fehlen:#\"fehlt\\rot.bmp\"");
    // Writing what was read must give the same lines again, which covers the fields that are not
    // compared one by one below.
    EXPECT_EQ(gespeichert(*q), text);
    ASSERT_EQ(q->TextListen.size(), 2u);
    EXPECT_EQ(q->TextListen[0]->TextItems.size(), 3u);
    EXPECT_TRUE(q->TextListen[0]->TextItems[1]->TextString.isEmpty());
    EXPECT_TRUE(q->TextListen[1]->TextItems.empty());
    EXPECT_EQ(q->alarme[0]->AlarmText, p.alarme[0]->AlarmText);
    EXPECT_EQ(q->Benutzer[0]->Passwort, p.Benutzer[0]->Passwort);
}

TEST(tProjektSaetze, AListWithoutItsEndLineEndsAtTheNextRecordWhichIsStillRead)
{
    Meldungen meldungen;
    bool ok = true;
    // Both lists lack their end line. The comment inside the first does not close it, and neither
    // does the damaged text after it; "-Meldung(" does, and that line is then read as a record of
    // its own. "-Benutzer(" closes the graphic list in the same way.
    auto q = gelesen({"-TextList(\"a\";1;\"Wert\")",
                      "-Text(\"eins\";1)",
                      "; Kommentar",
                      "-Text(\"kaputt\";x)",
                      "-Meldung(4;\"danach\")",
                      "-GrafikItemList(4;4;\"offen\")",
                      "-GrafikItem(1;\"a.bmp\";0)",
                      "-Benutzer(\"Ende\";\"\";0;1;False;0;True)",
                      "-Alarm(x;\"F\";0;0;\"a\")"},
                     &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(q->TextListen.size(), 1u);
    // Only "eins" counts. The value x of "kaputt" is no number, so that item is dropped and its
    // line reported.
    EXPECT_EQ(q->TextListen[0]->TextItems.size(), 1u);
    ASSERT_EQ(q->meldungen.size(), 1u);
    EXPECT_EQ(q->meldungen[0]->MeldeText, "danach");
    ASSERT_EQ(q->Grafiklisten.size(), 1u);
    EXPECT_EQ(q->Grafiklisten[0]->Items.size(), 1u);
    EXPECT_EQ(q->Benutzer.size(), 1u);
    ASSERT_EQ(meldungen.liste.size(), 1u);
    // A record given back keeps its number, and so do the lines after it;
    // the picture of the graphic item that is not there comes first.
    EXPECT_EQ(meldungen.liste[0].text, "Projektdatei [Anlage.qvx]:#Diese Bilddateien des Projekts fehlen:#\"a.bmp\"#"
                                       "Zeile 5: fehlerhafter Datensatz übersprungen#"
                                       "Zeile 10: fehlerhafter Datensatz übersprungen");
}

namespace {
struct LeerzeilenFall {
    const char *name;
    // Handed over without "{V7}", so the entry at index i is reported as line i + 2.
    QStringList zeilen;
    std::vector<size_t> texte;  // items of each list read
    QStringList bericht;        // report lines after the heading
};
// GoogleTest finds this function through the argument's namespace and prints the case's name
// instead of its raw bytes when a test fails.
void PrintTo(const LeerzeilenFall &fall, std::ostream *os)
{
    *os << fall.name;
}
// Must stand before the table: objects in one source file are initialized in the order of their
// definition, and the table already calls arg() on this text.
const QString Unbekannt = QStringLiteral("Zeile %1: unbekannter Datensatz übersprungen");
const LeerzeilenFall LeerzeilenFaelle[] = {
    {"empty_line_ends_list",
     {"-TextList(\"a\";1;\"Bit\")", "-Text(\"eins\";1)", "", "-Text(\"zwei\";2)", "-TextListEnd",
      "-TextList(\"b\";2;\"Bit\")", "-Text(\"drei\";1)", "-TextListEnd"},
     {1, 1},
     {Unbekannt.arg(5), Unbekannt.arg(6)}},
    {"blank_line_ends_list",
     {"-TextList(\"a\";1;\"Bit\")", "   ", "-Text(\"zwei\";2)", "-Meldung(1;\"m\")"},
     {0},
     {Unbekannt.arg(4)}},
    {"comment_does_not_end_list",
     {"-TextList(\"a\";1;\"Bit\")", "-Text(\"eins\";1)", "; Kommentar", "-Text(\"zwei\";2)", "-TextListEnd"},
     {2},
     {}},
    {"empty_line_after_end_line",
     {"-TextList(\"a\";1;\"Bit\")", "-Text(\"eins\";1)", "-TextListEnd", "", "-TextList(\"b\";2;\"Wert\")",
      "-Text(\"x\";7)", ""},
     {1, 1},
     {}},
};
class TextlistenLeerzeile : public ::testing::TestWithParam<LeerzeilenFall> {};
} // namespace

TEST_P(TextlistenLeerzeile, AnEmptyLineEndsATextListAndLaterTextsAreReported)
{
    const LeerzeilenFall &fall = GetParam();
    Meldungen meldungen;
    auto q = gelesen(fall.zeilen);
    // The size has to match before the loop indexes both sequences, hence ASSERT and not EXPECT.
    ASSERT_EQ(q->TextListen.size(), fall.texte.size());
    for (size_t i = 0; i < fall.texte.size(); ++i)
        EXPECT_EQ(q->TextListen[i]->TextItems.size(), fall.texte[i]) << i;
    // A case without report lines expects no message at all, not a message with an empty list.
    if (fall.bericht.isEmpty()) {
        EXPECT_TRUE(meldungen.liste.empty());
        return;
    }
    ASSERT_EQ(meldungen.liste.size(), 1u);
    // The message uses '#' as its line separator. Comparing the split lines as a whole demands the
    // heading, the exact order and no further entries.
    EXPECT_EQ(meldungen.liste[0].text.split('#'), QStringList{"Projektdatei [Anlage.qvx]:"} + fall.bericht);
}

// The lambda makes the case name part of the test name. GoogleTest requires such names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faelle, TextlistenLeerzeile, ::testing::ValuesIn(LeerzeilenFaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(tProjektSaetze, DamagedRecordsOfEachKindAreSkippedAndReported)
{
    Meldungen meldungen;
    bool ok = true;
    // Each kind fails for its own reason: a letter as index, 70000 above the 16-bit limit of
    // 65535, a user level of 26, a list index of -1 and a letter as width. A list whose head is
    // damaged is not created, so the text after it finds no list to join. The last record shows
    // that reading goes on.
    auto q = gelesen({"-Alarm(x;\"F\";0;0;\"a\")",
                      "-Meldung(70000;\"zu gross\")",
                      "-Benutzer(\"b\";\"\";26;1;False;0;True)",
                      "-TextList(\"l\";-1;\"Bit\")",
                      "-Text(\"gehört zur kaputten Liste\";1)",
                      "-TextListEnd",
                      "-GrafikItemList(a;4;\"g\")",
                      "-GrafikItemListEnd",
                      "-Meldung(1;\"gut\")"},
                     &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(q->alarme.empty());
    EXPECT_TRUE(q->Benutzer.empty());
    EXPECT_TRUE(q->TextListen.empty());
    EXPECT_TRUE(q->Grafiklisten.empty());
    ASSERT_EQ(q->meldungen.size(), 1u);
    ASSERT_EQ(meldungen.liste.size(), 1u);
    for (int zeile : {2, 3, 4, 5, 8})  // "{V7}" is line 1
        EXPECT_TRUE(meldungen.liste[0].text.contains(QStringLiteral("Zeile %1: fehlerhafter").arg(zeile)))
            << meldungen.liste[0].text.toStdString();
}

TEST(tProjektSaetze, ACutOffUserRecordMakesNoUserAndIsReportedWithItsLine)
{
    Meldungen meldungen;
    bool ok = true;
    // The records break off at different places. "d" has all its fields and lacks only the closing
    // parenthesis, yet it is refused like the shorter ones, so no user arises with partly filled
    // fields. The complete records before and after them are kept.
    auto q = gelesen({"-Benutzer(\"a\";\"1\";3;1;False;0;False)",
                      "-Benutzer(\"b\"",
                      "-Benutzer(\"c\";\"2\"",
                      "-Benutzer(\"d\";\"3\";0;2;False;0;True",
                      "-Benutzer(\"e\";\"4\";5;3;True;10;False)"},
                     &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(q->Benutzer.size(), 2u);
    EXPECT_EQ(q->Benutzer[0]->Benutzername, "a");
    EXPECT_EQ(q->Benutzer[1]->Benutzername, "e");
    ASSERT_EQ(meldungen.liste.size(), 1u);
    for (int zeile : {3, 4, 5})  // "{V7}" is line 1
        EXPECT_TRUE(meldungen.liste[0].text.contains(QStringLiteral("Zeile %1: fehlerhafter").arg(zeile)))
            << meldungen.liste[0].text.toStdString();
}

TEST(tProjektSaetze, UserNumbersThatAreNotWholeOrInRangeAndASecondUserOfANameAreReportedAndNotTaken)
{
    Meldungen meldungen;
    bool ok = true;
    // Pairs each record with whether it must become a user. The position gives the line number, so
    // inserting a row also shifts the "Zeile 13" expected further down.
    const struct {
        const char *satz;
        bool genommen;
    } zeilen[] = {
        // ("{V7}" is line 1)
        {"-Benutzer(\"halb\";\"\";0.5;1;False;0;True)", false},
        {"-Benutzer(\"vier\";\"\";0.4;2;False;0;True)", false},
        {"-Benutzer(\"exp\";\"\";5e-1;3;False;0;True)", false},
        {"-Benutzer(\"viereinhalb\";\"\";4.5;4;False;0;True)", false},
        {"-Benutzer(\"fuenfeinhalb\";\"\";5.5;5;False;0;True)", false},
        {"-Benutzer(\"minus\";\"\";-1;6;False;0;True)", false},
        {"-Benutzer(\"zu hoch\";\"\";26;7;False;0;True)", false},
        {"-Benutzer(\"nummer\";\"\";5;7.0;False;0;False)", false},
        {"-Benutzer(\"dauer\";\"\";5;8;True;1.5;False)", false},
        {"-Benutzer(\"lang\";\"\";5;9;True;65536;False)", false},
        {"-Benutzer(\"Meier\";\"a\";5;10;True;10;False)", true},
        {"-Benutzer(\"Meier\";\"b\";0;11;False;0;True)", false},
        {"-Benutzer(\"Blanks\";\"\"; 7 ;+12;False;0;False)", true},
    };
    // The records are gathered in a vector first because QStringList can be built from a range
    // whose elements convert to QString, which the pointers do and the table's structs do not.
    std::vector<const char *> text;
    for (const auto &z : zeilen)
        text.push_back(z.satz);
    auto q = gelesen(QStringList(text.begin(), text.end()), &ok);
    EXPECT_FALSE(ok);
    // Two of the thirteen records survive. Fractions are refused rather than rounded, and so is
    // "7.0", though its value is whole; 65536 is one more than 16 bits hold. Blanks around a
    // number and a leading plus are accepted, so " 7 " and "+12" give 7 and 12.
    ASSERT_EQ(q->Benutzer.size(), 2u);
    EXPECT_EQ(q->Benutzer[0]->Benutzername, "Meier");
    // Password "a" belongs to the first Meier. The second record neither replaces nor changes the
    // user already read.
    EXPECT_EQ(q->Benutzer[0]->Passwort, "a");
    EXPECT_EQ(q->Benutzer[0]->Ebene, 5);
    EXPECT_FALSE(q->Benutzer[0]->Admin);
    EXPECT_EQ(q->Benutzer[1]->Ebene, 7);
    EXPECT_EQ(q->Benutzer[1]->Kennung, 12);
    ASSERT_EQ(meldungen.liste.size(), 1u);
    const QStringList bericht = meldungen.liste[0].text.split('#');
    for (int i = 0; i < int(std::size(zeilen)); ++i) {
        const int zeile = i + 2;
        const bool gemeldet = std::any_of(bericht.begin(), bericht.end(), [&](const QString &z) {
            return z.startsWith(QStringLiteral("Zeile %1:").arg(zeile));
        });
        EXPECT_EQ(gemeldet, !zeilen[i].genommen) << zeilen[i].satz;
    }
    EXPECT_TRUE(bericht.contains(QStringLiteral("Zeile 13: den Benutzer \"Meier\" gibt es schon, der zweite Datensatz "
                                                "wurde übersprungen")))
        << meldungen.liste[0].text.toStdString();
    // What goes to the target is what the file said.
    EXPECT_EQ(q->Benutzer[0]->targetSatz(), "-(Benutzer;\"Meier\";\"a\";5;10;True;10;False)");
    // The numbers are written in plain form, so the blanks and the plus sign of the file do not
    // reach the target record.
    EXPECT_EQ(q->Benutzer[1]->targetSatz(), "-(Benutzer;\"Blanks\";\"\";7;12;False;0;False)");
}

// A project-wide key F1 with a function.
void globaleTaste(tProjekt &p, int32_t funktion, const QString &wert)
{
    auto t = std::make_unique<tTaste>();
    t->TastenName = QStringLiteral("F1");
    t->FunkCode = funktion;
    t->FunkValue = wert;
    p.tasten.push_back(std::move(t));
}

// One variation of a project that passes the check: aendern spoils or extends it, ergebnis is the
// expected return value and letzteZeile the last line reported. As the check stops at a failure,
// that last line names the record that failed.
struct PruefFall {
    const char *name;
    std::function<void(tProjekt &)> aendern;
    bool ergebnis;
    const char *letzteZeile;
};

class tProjektPruefung : public ::testing::TestWithParam<PruefFall> {};

TEST_P(tProjektPruefung, ReportsTheFirstFailingRecordAndStops)
{
    TempDir dir;
    // The file lies in the folder "Anlage" beside the project file, and the graphic item names it
    // as "Anlage\rot.bmp". Both this file and p.filename are needed for the unchanged project to
    // pass.
    bmp(dir, "Anlage/rot.bmp", Qt::red);
    tProjekt p;
    p.filename = dir.file("Anlage.qvx");
    meldung(p, 1, "eins");
    meldung(p, 2, "zwei");
    textliste(p, 1, {{"a", 1}});
    grafikliste(p, "Lampen", "Anlage\\rot.bmp");
    benutzer(p, "Meier", 1);
    GetParam().aendern(p);
    QStringList bericht;
    // The reported level becomes that many leading blanks. Starting from 0, group headings stand
    // at the margin and details are indented by two.
    EXPECT_EQ(p.ValidCheck(0, [&](int32_t level, const QString &t) { bericht << QString(level, ' ') + t; }),
              GetParam().ergebnis);
    EXPECT_EQ(bericht.last().toStdString(), GetParam().letzteZeile) << bericht.join('\n').toStdString();
}

// A passing check ends with the heading of its last group. That is "Prüfe Bilder..." here, and
// "Prüfe Tasten..." once a project key exists, since this group comes after the pictures. For the
// number 2 given twice, the message names "zwei", the first holder, and not the added "doppelt". A
// key with function code 0 passes even though it carries a value.
INSTANTIATE_TEST_SUITE_P(
    Faelle, tProjektPruefung,
    ::testing::Values(
        PruefFall{"Good", [](tProjekt &) {}, true, "Prüfe Bilder..."},
        PruefFall{"MessageNumberZero", [](tProjekt &p) { p.meldungen[1]->MeldeNummer = 0; }, false,
                  "  Meldung [zwei] Meldenummer 0 ist ungültig (1 bis 65535)."},
        PruefFall{"DuplicateMessageNumber", [](tProjekt &p) { meldung(p, 2, "doppelt"); }, false,
                  "  Meldung [zwei] Meldenummer 2 ist mehrfach vergeben."},
        PruefFall{"EmptyTextList", [](tProjekt &p) { textliste(p, 2, {}); }, false,
                  "  Textliste [Liste 2] keine Textelemente vorhanden."},
        PruefFall{"EmptyGraphicList", [](tProjekt &p) { grafikliste(p, "leer", {}); }, false,
                  "  Grafikiste [leer] keine Grafikelemente vorhanden."},
        PruefFall{"GlobalKeyWithoutFunction", [](tProjekt &p) { globaleTaste(p, 0, "x"); }, true, "Prüfe Tasten..."},
        PruefFall{"GlobalKeyCallsAMissingPicture",
                  [](tProjekt &p) { globaleTaste(p, tTaste::FunkBildaufruf, "geloescht"); }, false,
                  "  Taste [F1] ungültiger Bildaufruf angegeben."},
        PruefFall{"MissingBitmap", [](tProjekt &p) { p.Grafiklisten[0]->Items[0]->ObjektName = "Anlage\\blau.bmp"; },
                  false, "  Grafikiste [Lampen] Fehler in Grafikelement vorhanden."}),
    [](const ::testing::TestParamInfo<PruefFall> &info) { return std::string(info.param.name); });

TEST(tProjektSaetze, FreeNumbersAreTheSmallestUnused)
{
    tProjekt p;
    // In an empty project alarm indices start at 0, the other three numbers at 1.
    EXPECT_EQ(p.GetFreeAlarmIndex(), 0);
    EXPECT_EQ(p.GetFreeMeldeNummer(), 1);
    EXPECT_EQ(p.GetFreeBenutzerKennung(), 1);
    EXPECT_EQ(p.GetFreeListenIndex(), 1);
    alarm(p, 0, "a");
    alarm(p, 1, "b");
    alarm(p, 3, "c");
    meldung(p, 1, "a");
    meldung(p, 2, "b");
    meldung(p, 3, "c");
    benutzer(p, "a", 2);
    textliste(p, 1, {});
    textliste(p, 3, {});
    // Gaps are filled before the end is extended: alarms 0, 1, 3 give 2, messages 1, 2, 3 give 4,
    // a single user with 2 gives 1, and lists 1, 3 give 2.
    EXPECT_EQ(p.GetFreeAlarmIndex(), 2);
    EXPECT_EQ(p.GetFreeMeldeNummer(), 4);
    EXPECT_EQ(p.GetFreeBenutzerKennung(), 1);
    EXPECT_EQ(p.GetFreeListenIndex(), 2);
}

TEST(tProjektSaetze, SavingBringsGraphicListPicturesIntoTheBitmapFolderAndRegistersThem)
{
    TempDir dir;
    bmp(dir, "quelle/gruen.bmp", Qt::green);
    tProjekt p;
    p.filename = dir.file("Anlage.v2.qvx");
    // completeBaseName() cuts off only the last suffix and gives "Anlage.v2"; baseName() would
    // stop at the first dot and give "Anlage", a different folder. The second dot in the file name
    // is there to show this.
    p.BMPVerzeichnis = QFileInfo(p.filename).completeBaseName();
    grafikliste(p, "Lampen", dir.file("quelle/gruen.bmp"));
    // Saving changes the project itself: it copies the picture into the bitmap folder, rewrites
    // the item's absolute path to the relative one and enters the picture in BMPListe. The checks
    // on p therefore have to come after it.
    const QStringList text = gespeichert(p);
    EXPECT_TRUE(QFileInfo(dir.file("Anlage.v2/gruen.bmp")).isFile());
    EXPECT_EQ(p.Grafiklisten[0]->Items[0]->ObjektName, "Anlage.v2\\gruen.bmp");
    ASSERT_EQ(p.BMPListe.size(), 1u);
    // 8 is the width of the graphic list, not the 2 pixels of the bitmap, so the picture is
    // registered with the size in which it is shown.
    EXPECT_EQ(p.BMPListe[0]->GroesseX, 8);
    // The item and its bitmap entry must carry the same number. It is 1 here, the first one free
    // in an empty bitmap list, and it is also the number in the written record below.
    EXPECT_EQ(p.Grafiklisten[0]->Items[0]->HCDNummer, p.BMPListe[0]->HCD_Nummer);
    EXPECT_TRUE(text.contains(R"(-GrafikItem(0;"Anlage.v2\gruen.bmp";1))")) << text.join('\n').toStdString();
}

} // namespace
