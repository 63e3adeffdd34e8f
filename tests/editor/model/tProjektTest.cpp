#include "tProjekt.h"

#include "Meldungen.h"
#include "ProjektText.h"
#include "ProjektLeser.h"
#include "qvxtypes.h"
#include "tBMPListe.h"
#include "tBildBasis.h"
#include "tDummy.h"
#include "tGrafikItem.h"
#include "tGrafikliste.h"
#include "tKopf.h"
#include "tTaste.h"
#include "tVariable.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The project keeps ownership. The pointer returned lets a test set further fields and stays valid
// when more variables are added.
tVariable *variable(tProjekt &projekt, uint16_t nummer, const QString &name)
{
    projekt.variablen.push_back(std::make_unique<tVariable>(name));
    projekt.variablen.back()->VariablenIndex = nummer;
    return projekt.variablen.back().get();
}

TEST(tProjekt, ANewProjectHasTheDefaults)
{
    const tProjekt p;
    EXPECT_EQ(p.datatype, SatzProjekt);
    EXPECT_FALSE(p.Kopfdaten);
    EXPECT_EQ(p.Plattform, nullptr);
    EXPECT_EQ(p.Steuerung, nullptr);
    EXPECT_TRUE(p.TransReadEnable);
    EXPECT_TRUE(p.transWriteenable);
    EXPECT_TRUE(p.LEDRegEnable);
    EXPECT_TRUE(p.Portsettingsfixed);
    EXPECT_FALSE(p.QBitsReadEnable);
    EXPECT_EQ(p.BL_Groesse, 2000);
    // A new project counts as changed although nothing has been entered. Saving and loading both
    // clear the flag, as the tests below show.
    EXPECT_TRUE(p.veraendert);
    EXPECT_TRUE(p.filename.isEmpty());
}

TEST(tProjekt, HeadAndTreeNodesHaveTheirKinds)
{
    const tKopf kopf;
    EXPECT_EQ(kopf.datatype, SatzKopf);
    // A new head takes today's date for both fields, so tests that compare the written text have
    // to set the dates themselves.
    EXPECT_EQ(kopf.Erstellt, datum_heute());
    EXPECT_EQ(kopf.Geaendert, kopf.Erstellt);
    EXPECT_EQ(kopf.startbild, 0);
    EXPECT_EQ(tDummy().datatype, SatzListe);
    EXPECT_EQ(tDummy(SatzVariablenKopf).datatype, SatzVariablenKopf);
    EXPECT_EQ(tBMPListe().datatype, SatzListe);
}

TEST(tProjekt, WritesTheProjectTextInItsOrder)
{
    // Both values are global and go into the file's heading. They are kept here and put back at
    // the end, so that later tests find them unchanged.
    const QString alterName = ProgName, alteVersion = ProgVersion;
    // The blank at the end of the name belongs to it and explains the two blanks before
    // "Projectfile" in the expected heading.
    ProgName = QStringLiteral("QVX-Zorv-pro ");
    ProgVersion = QStringLiteral("7.0");
    tProjekt p;
    p.Kopfdaten = std::make_unique<tKopf>();
    p.Kopfdaten->ProjektName = QStringLiteral("Anlage");
    p.Kopfdaten->Erstellt = p.Kopfdaten->Geaendert = QStringLiteral("01.02.2024");
    p.Kopfdaten->startbild = 3;
    variable(p, 1, "Tank");
    // The bitmap list holds the pictures of its users.
    auto logo = std::make_unique<tGrafikliste>();
    logo->Name = QStringLiteral("Logo");
    logo->breite = 10;
    logo->hoehe = 20;
    logo->Items.push_back(std::make_unique<tGrafikItem>());
    // The test never calls InsertBMP. The expected -BMPDatei line arises during saving, which
    // registers the pictures of the graphic lists, here with the list's size of 10 by 20.
    logo->Items.back()->ObjektName = QStringLiteral("Anlage\\logo.bmp");
    p.Grafiklisten.push_back(std::move(logo));
    // A rule is a semicolon and 70 dashes, 71 characters in all. The line below "{V7}" reaches the
    // same width with a semicolon, a blank and 69 dashes.
    const QString regel = ";" + QString(70, '-');
    // Each group has its heading between two rules even when it holds no records. Only the bitmap
    // heading is padded with blanks to the width of a rule. The settings record ends with a
    // semicolon and has no closing parenthesis; this is its form in the file, and the reader
    // accepts it.
    const QStringList erwartet = {
        "{V7}",
        "; " + QString(69, '-'),
        ";   QVX-Zorv-pro  Projectfile 7.0",
        regel, "; Kopfdaten", regel,
        R"(-Kopf("Anlage";"";"01.02.2024";"01.02.2024";"";"";"";3))",
        "-ProjektSettings(True;True;False;True;False;False;False;0;0;0;0;0;0;\"\";2000;0;False;True;",
        regel, "; Bitmaps" + QString(62, ' '), regel,
        R"(-BMPDatei("Anlage\logo.bmp";1;1;10;20))",
        regel, "; Variablen", regel,
        R"(-Variable(1;0;"Word";0;0;"Tank";False;0;False))",
        regel, "; Alarmmeldungen", regel,
        regel, "; Betriebsmeldungen", regel,
        regel, "; Textelisten", regel,
        regel, "; Grafiklisten", regel,
        R"(-GrafikItemList(10;20;"Logo"))",
        R"(-GrafikItem(0;"Anlage\logo.bmp";1))",
        "-GrafikItemListEnd",
        regel, "; Globale Tastenbelegung", regel,
        regel, "; Benutzer", regel,
        regel, "; Bilder", regel,
    };
    EXPECT_EQ(gespeichert(p).join("\n").toStdString(), erwartet.join("\n").toStdString());
    EXPECT_FALSE(p.veraendert);
    // Guards the expected text itself: entry 9 is the bitmap heading, whose 9 characters and 62
    // blanks must add up to 71.
    EXPECT_EQ(erwartet[9].size(), 71);
    ProgName = alterName;
    ProgVersion = alteVersion;
}

TEST(tProjekt, ReadsBackEverySetting)
{
    tProjekt p;
    p.TransReadEnable = false;
    p.transWriteenable = false;
    p.QBitsReadEnable = true;
    p.LEDRegEnable = false;
    p.MelungenAktiv = true;
    p.BR_Aktive = true;
    p.BL_Aktive = true;
    p.TransReadAdr = 100;
    p.TransWriteAdr = 200;
    p.QBitsReadAdr = 300;
    p.LEDRegAdr = 400;
    p.MeldeRegister = 500;
    p.Benutzerregister = 600;
    // The semicolon and the quotes lie inside one field, so this text also tests that splitting
    // the record respects quoting.
    p.BL_Ablage = QStringLiteral("log;\"1\"");
    p.BL_Groesse = 123;
    p.AlarmBitSort = 2;
    p.tranfernumtasten = true;
    p.Portsettingsfixed = false;
    // Starts with the opposite of the expected result, so the check below fails if the reader
    // never sets it. The tests with damaged lines start with true for the same reason.
    bool ok = false;
    auto q = gelesen(gespeichert(p).mid(1), &ok);
    EXPECT_TRUE(ok);
    // Comparing the complete settings records covers each field that is written. The single
    // comparisons after it make sure that the values arrived in the project and not merely in
    // matching text.
    EXPECT_EQ(q->settingsSatz(), p.settingsSatz());
    EXPECT_EQ(q->BL_Ablage, p.BL_Ablage);
    EXPECT_EQ(q->Benutzerregister, 600);
    EXPECT_FALSE(q->veraendert);
    EXPECT_EQ(q->filename, "Anlage.qvx");
}

TEST(tProjekt, ReadsHeadVariablesAndProjectKeys)
{
    tProjekt p;
    p.Kopfdaten = std::make_unique<tKopf>();
    // Names and values that look like records, and a text with a line break, must come back
    // unchanged. They would be lost if the reader looked for tags inside a line or ended a record
    // at each line break in a text.
    p.Kopfdaten->ProjektName = QStringLiteral("Name mit -Variable( und ;)");
    p.Kopfdaten->info3 = QStringLiteral("Zeile\r\nzwei");
    // 65535 is the largest address that fits into 16 bits and must come through without being
    // shortened.
    variable(p, 1, "-Picture(1;2)")->adresse = 65535;
    variable(p, 2, "Text ;) mit \"Anf\"")->vartype = "ASCII";
    p.tasten.push_back(std::make_unique<tTaste>());
    p.tasten.back()->FunkValue = QStringLiteral("-PictureEnd");
    const QStringList text = gespeichert(p);
    bool ok = false;
    auto q = gelesen(text.mid(1), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(gespeichert(*q), text);
    ASSERT_EQ(q->variablen.size(), 2u);
    EXPECT_EQ(q->variablen[0]->VariablenName, "-Picture(1;2)");
    EXPECT_EQ(q->variablen[1]->VariablenName, "Text ;) mit \"Anf\"");
    EXPECT_EQ(q->Kopfdaten->info3, "Zeile\r\nzwei");
}

TEST(tProjekt, TagsCountOnlyAtTheStartOfALine)
{
    Meldungen meldungen;
    bool ok = true;
    auto q = gelesen({"  -Variable(1;10;\"Word\";2;1;\"eingerückt\";False;0;False)",
                      "x -Variable(2;10;\"Word\";2;1;\"mitten\";False;0;False)",
                      "-Kopf(\"-Variable(3;1)\";\"\";\"\";\"\";\"\";\"\";\"\";0)"},
                     &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(q->variablen.size(), 1u);
    EXPECT_EQ(q->variablen[0]->VariablenName, "eingerückt");
    ASSERT_TRUE(q->Kopfdaten);
    EXPECT_EQ(q->Kopfdaten->ProjektName, "-Variable(3;1)");
    ASSERT_EQ(meldungen.liste.size(), 1u);
    EXPECT_EQ(meldungen.liste[0].text, "Projektdatei [Anlage.qvx]:#Zeile 3: unbekannter Datensatz übersprungen");
}

TEST(tProjekt, DamagedLinesAreReportedWithTheirNumbersAndTheRestLoads)
{
    Meldungen meldungen;
    bool ok = true;
    auto q = gelesen({"; Kommentar",
                      "",
                      "-Variable(1;10;\"Word\";2;1;\"gut\";False;0;False)",
                      "-Variable(2;1,x;\"Word\";2;1;\"Adresse\";False;0;False)",
                      "-Variable(zwei;10;\"Word\";2;1;\"Nummer\";False;0;False)",
                      "-Unbekannt(1)",
                      "-ProjektSettings(True;True;False;True;False;False;False;a,b;0;0;0;0;0;\"\";2000;0;False;True;",
                      "-Variable(3;10;\"Word\";2;1;\"auch gut\";False;0;False)",
                      "-PictureEnd"},
                     &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(q->variablen.size(), 2u);
    EXPECT_EQ(q->variablen[1]->VariablenName, "auch gut");
    ASSERT_EQ(meldungen.liste.size(), 1u);
    EXPECT_EQ(meldungen.liste[0].art, MsgWarnung);
    EXPECT_EQ(meldungen.liste[0].knoepfe, KnoepfeWeiter);
    EXPECT_EQ(meldungen.liste[0].text.split('#'),
              (QStringList{"Projektdatei [Anlage.qvx]:", "Zeile 5: fehlerhafter Datensatz übersprungen",
                           "Zeile 6: fehlerhafter Datensatz übersprungen", "Zeile 7: unbekannter Datensatz übersprungen",
                           "Zeile 8: fehlerhafter Datensatz übersprungen", "Zeile 10: unbekannter Datensatz übersprungen"}));
}

namespace {
// A record as it stands in the file, the same record as it must look after loading and saving, and
// the report lines in the order of its fields.
struct KuerzungsFall {
    const char *name;
    const char *zeile;
    const char *gespeichert;
    QStringList bericht;
};
void PrintTo(const KuerzungsFall &fall, std::ostream *os)
{
    *os << fall.name;
}
// arg() replaces the lowest numbered marker still present, so the first call gives the value from
// the file and the second the value kept. Must be defined before the table, which uses it during
// initialization.
const QString Gekuerzt = QStringLiteral("Zeile 2: Wert %1 passt nicht in sein Feld und wird als %2 gelesen");
// Only the low bits are kept. With 16 bits, 70000 - 65536 = 4464, -1 becomes 65535, 65538 becomes
// 2 and 65536 becomes 0. The 300 in the sixth field is cut to 8 bits: 300 - 256 = 44. A record
// with several such values gets one report line for each.
const KuerzungsFall KuerzungsFaelle[] = {
    {"address", R"(-Variable(2;70000;"Word";2;1;"V";False;0;False))",
     R"(-Variable(2;4464;"Word";2;1;"V";False;0;False))", {Gekuerzt.arg(70000).arg(4464)}},
    {"negative_address", R"(-Variable(2;-1;"Word";2;1;"V";False;0;False))",
     R"(-Variable(2;65535;"Word";2;1;"V";False;0;False))", {Gekuerzt.arg(-1).arg(65535)}},
    {"number_binding_mask", R"(-Variable(65538;7;"Word";2;300;"V";True;65537;False))",
     R"(-Variable(2;7;"Word";2;44;"V";True;1;False))",
     {Gekuerzt.arg(65538).arg(2), Gekuerzt.arg(300).arg(44), Gekuerzt.arg(65537).arg(1)}},
    {"length", R"(-Variable(2;7;"ASCII";65536;1;"V";False;0;False))",
     R"(-Variable(2;7;"ASCII";0;1;"V";False;0;False))", {Gekuerzt.arg(65536).arg(0)}},
};
class VariablenKuerzung : public ::testing::TestWithParam<KuerzungsFall> {};
} // namespace

TEST_P(VariablenKuerzung, ATooLargeFieldKeepsTheVariableWithItsLowBitsAndIsReported)
{
    const KuerzungsFall &fall = GetParam();
    Meldungen meldungen;
    auto q = gelesen({QString::fromUtf8(fall.zeile)});
    ASSERT_EQ(q->variablen.size(), 1u);
    // QStringList::contains compares whole lines, so the complete record has to match and not just
    // a part of it.
    EXPECT_TRUE(gespeichert(*q).contains(QString::fromUtf8(fall.gespeichert))) << gespeichert(*q).join('\n').toStdString();
    ASSERT_EQ(meldungen.liste.size(), 1u);
    EXPECT_EQ(meldungen.liste[0].text.split('#'), QStringList{"Projektdatei [Anlage.qvx]:"} + fall.bericht);
}

INSTANTIATE_TEST_SUITE_P(Faelle, VariablenKuerzung, ::testing::ValuesIn(KuerzungsFaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(tProjekt, ManyDamagedLinesAreCountedNotListed)
{
    Meldungen meldungen;
    auto q = gelesen(QStringList(25, "-Falsch("));
    ASSERT_EQ(meldungen.liste.size(), 1u);
    const QStringList zeilen = meldungen.liste[0].text.split('#');
    // 22 lines are the heading, the first 20 damaged lines and one closing line that counts the
    // remaining 25 - 20 = 5.
    ASSERT_EQ(zeilen.size(), 22);
    EXPECT_EQ(zeilen.last(), "... und 5 weitere fehlerhafte Zeilen");
}

TEST(tProjekt, ASecondHeadLineReadsIntoTheSameHeadAndTheOlderAlarmSortIsTaken)
{
    Meldungen meldungen;
    // The second head overwrites the fields of the first and adds no other head; the later value
    // wins without a message. "-AlarmSettings(" sets the same field as the sort value in the
    // settings record.
    auto q = gelesen({R"(-Kopf("Eins";"A";"";"";"";"";"";1))", R"(-Kopf("Zwei";"B";"";"";"";"";"";2))",
                      "-AlarmSettings(2)"});
    ASSERT_TRUE(q->Kopfdaten);
    EXPECT_EQ(q->Kopfdaten->ProjektName, "Zwei");
    EXPECT_EQ(q->Kopfdaten->startbild, 2);
    EXPECT_EQ(q->AlarmBitSort, 2);
    EXPECT_TRUE(meldungen.liste.empty());
}

TEST(tProjekt, BitmapRecordsAreNotReadBack)
{
    Meldungen meldungen;
    // The record is known and passed over, so it causes neither an entry nor a report. Saving
    // builds the bitmap entries anew from the pictures in use.
    auto q = gelesen({R"(-BMPDatei("a.bmp";1;1;10;20))"});
    EXPECT_TRUE(q->BMPListe.empty());
    EXPECT_TRUE(meldungen.liste.empty());
}

TEST(tProjekt, InsertBMPSharesNumbersBetweenEqualUses)
{
    tProjekt p;
    // The last argument is the wanted number, with 0 for none. Name, width and height together
    // decide whether two uses are equal: the second call only raises the count of entry 1, while
    // the width of 30 leads to a new entry with number 2.
    EXPECT_EQ(p.InsertBMP("a.bmp", 10, 20, 0), 1);
    EXPECT_EQ(p.InsertBMP("a.bmp", 10, 20, 0), 1);
    ASSERT_EQ(p.BMPListe.size(), 1u);
    EXPECT_EQ(p.BMPListe[0]->AnzVerwendet, 2);
    EXPECT_EQ(p.InsertBMP("a.bmp", 30, 20, 0), 2);
    // A free wanted number gets its own entry; the equal use is counted too.
    EXPECT_EQ(p.InsertBMP("a.bmp", 10, 20, 7), 7);
    // Two plain calls and the one that asked for 7 make three uses, although the last one also got
    // an entry of its own.
    EXPECT_EQ(p.BMPListe[0]->AnzVerwendet, 3);
    ASSERT_EQ(p.BMPListe.size(), 3u);
    // A wanted number that is taken gets the smallest free one.
    EXPECT_EQ(p.InsertBMP("b.bmp", 1, 1, 7), 3);
}

TEST(tProjekt, RemoveBMPDropsOneUse)
{
    tProjekt p;
    p.InsertBMP("a.bmp", 10, 20, 0);
    p.InsertBMP("a.bmp", 10, 20, 0);
    p.InsertBMP("b.bmp", 10, 20, 0);
    // Number 1 has two uses. The first removal only lowers its count, the second deletes the
    // entry. "b.bmp" then moves to the front of the list but keeps its number 2, since numbers are
    // not reassigned. Removing an unknown number such as 99 changes nothing.
    p.RemoveBMP(1);
    ASSERT_EQ(p.BMPListe.size(), 2u);
    EXPECT_EQ(p.BMPListe[0]->AnzVerwendet, 1);
    p.RemoveBMP(1);
    ASSERT_EQ(p.BMPListe.size(), 1u);
    EXPECT_EQ(p.BMPListe[0]->HCD_Nummer, 2);
    p.RemoveBMP(99);
    EXPECT_EQ(p.BMPListe.size(), 1u);
}

TEST(tProjekt, InsertBMPGivesNoNumberWhenAllAreTaken)
{
    tProjekt p;
    // Occupies each number from 1 up to the limit. InsertBMP then returns 0, which is never a
    // valid number, and must not append an entry.
    for (int32_t n = 1; n <= tProjekt::MaxBMPNummer; ++n) {
        p.BMPListe.push_back(std::make_unique<tBMPListe>());
        p.BMPListe.back()->HCD_Nummer = n;
    }
    EXPECT_EQ(p.InsertBMP("neu.bmp", 1, 1, 0), 0);
    EXPECT_EQ(p.BMPListe.size(), size_t(tProjekt::MaxBMPNummer));
}

TEST(tProjekt, TheCheckReportsEachGroupIndented)
{
    tProjekt p;
    variable(p, 1, "a");
    QStringList bericht;
    // With a starting level of 2, headings get two blanks and details four. The three enabled
    // areas of a new project all lie at address 0, which gives three overlapping pairs; the
    // disabled QBits area is left out. Overlaps are only remarks, so the result is still true.
    // Without project keys there is no key heading.
    EXPECT_TRUE(p.ValidCheck(2, [&](int32_t level, const QString &t) { bericht << QString(level, ' ') + t; }));
    EXPECT_EQ(bericht, (QStringList{"  Prüfe Steuerungsbereiche...",
                                    "    Der Transferblock „Lesen“ überlappt den Transferblock „Schreiben“.",
                                    "    Der Transferblock „Lesen“ überlappt das LED Register.",
                                    "    Der Transferblock „Schreiben“ überlappt das LED Register.",
                                    "  Prüfe Variablen...", "  Prüfe Alarme...", "  Prüfe Grafiklisten...",
                                    "  Prüfe Textlisten...", "  Prüfe Meldungen...", "  Prüfe Benutzer...",
                                    "  Prüfe Bilder..."}));
}

// A picture with soft keys.
struct BildMitTasten : tBildBasis {
    std::vector<std::unique_ptr<tTaste>> tasten;
    // Hands out plain pointers for bildtasten_aufloesen() to work on; the picture goes on owning
    // its keys.
    std::vector<tTaste *> bildtasten() override
    {
        std::vector<tTaste *> liste;
        for (const auto &t : tasten)
            liste.push_back(t.get());
        return liste;
    }
};

TEST(tProjekt, OlderPictureCallsGetThePictureName)
{
    tProjekt p;
    auto erstes = std::make_unique<BildMitTasten>();
    // The pointer is about to be moved into the project. The reference stays good, because the
    // picture itself remains in the same place.
    BildMitTasten &bild = *erstes;
    bild.Bildname = QStringLiteral("Eins");
    p.Bilder.push_back(std::move(erstes));
    p.Bilder.push_back(std::make_unique<tBildBasis>());
    p.Bilder.back()->Bildname = QStringLiteral("Zwei");
    // An older record calls a picture by its position, counted from 1. Of the two pictures, 2
    // means "Zwei", while 3 lies past the end and 0 before the start, so both become "-x-x-".
    for (int32_t nummer : {2, 3, 0}) {
        bild.tasten.push_back(std::make_unique<tTaste>());
        bild.tasten.back()->V7LoadFromProjekt(QStringLiteral("-Key(1;%1;\"\")").arg(nummer), {});
    }
    // Names are filled in only when all pictures are present, since a key may call a picture that
    // comes after its own, as the first one does here.
    p.bildtasten_aufloesen();
    EXPECT_EQ(bild.tasten[0]->FunkValue, "Zwei");
    EXPECT_EQ(bild.tasten[1]->FunkValue, "-x-x-");
    EXPECT_EQ(bild.tasten[2]->FunkValue, "-x-x-");
}

TEST(tProjekt, RecordKindsOfOtherLibrariesJoinTheReader)
{
    Meldungen meldungen;
    // The registration is static and belongs to no single project, so it remains in force for the
    // tests that run after this one. The handler gets the line with its tag and may fetch more
    // lines from the reader.
    tProjekt::satzartAnmelden("-Zusatz(", [](tProjekt &projekt, const QString &zeile, ProjektLeser &leser) {
        // Takes its line and the next one.
        const std::optional<QString> weitere = leser.naechsteZeile();
        projekt.BL_Ablage = zeile + "|" + weitere.value_or("");
        // Returning false makes the reader report the record, but it does not undo what the
        // handler has already stored.
        return zeile.endsWith("gut");
    });
    auto q = gelesen({"-Zusatz(gut", "Folgezeile", "-Zusatz(schlecht", "x", "-Variable(1;0;\"Word\";0;0;\"v\";False;0;False)"});
    EXPECT_EQ(q->BL_Ablage, "-Zusatz(schlecht|x");
    EXPECT_EQ(q->variablen.size(), 1u);
    ASSERT_EQ(meldungen.liste.size(), 1u);
    EXPECT_TRUE(meldungen.liste[0].text.endsWith("#Zeile 4: fehlerhafter Datensatz übersprungen"));
}

TEST(tProjekt, RecordsReferToTheProjectInWork)
{
    tProjekt a, b;
    EXPECT_EQ(aktuelles_projekt(), nullptr);
    {
        // A ProjektBezug names the current project for as long as it lives. They can be nested:
        // the inner one hides a, and its end brings a back rather than null, so an operation on
        // one project may work on another in between.
        ProjektBezug bezugA(&a);
        EXPECT_EQ(aktuelles_projekt(), &a);
        {
            ProjektBezug bezugB(&b);
            EXPECT_EQ(aktuelles_projekt(), &b);
        }
        EXPECT_EQ(aktuelles_projekt(), &a);
    }
    EXPECT_EQ(aktuelles_projekt(), nullptr);
}

} // namespace
