/*
 * Builds small projects in memory, has the layout turn them into pages of positioned blocks, and
 * compares those blocks' millimetres, bitmap sizes, shades and texts with fixed numbers. Where the
 * numbers alone do not show the result, single blocks are painted to a bitmap and a few of their
 * pixels are probed. The later tests drive the preview dialog and the main window's print
 * commands, and read the PDF they produce back with the poppler tools. The fixture owns the
 * project and refills the global print options before each test, because the dialogs write the
 * user's choices back into them.
 */
#include "HauptFensterUmgebung.h"

#include "DruckMaler.h"
#include "DruckSeitenBild.h"
#include "Drucklayout.h"
#include "TDialogDruckvorschau.h"
#include "TDialogOptionenDruck.h"
#include "TFirstQVXWin.h"
#include "THauptFenster.h"

#include "tBild.h"            // editor/objects
#include "tObjektBargraf.h"   // editor/objects
#include "fonttext_zeichnen.h" // editor/model
#include "qvxtypes.h"
#include "tAlarm.h"
#include "tFontListe.h"
#include "tKopf.h"
#include "tProjekt.h"
#include "tSteuerung.h"
#include "tTerminal.h"
#include "tTextListenItem.h"
#include "tTextliste.h"
#include "tVariable.h"
#include "toptionen.h"

#include <QComboBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The fields are, in order, project information, pictures, alarms, variables, text lists and the
// picture number. The number matters with poList, where it picks the one picture to print.
const DruckAuswahl Nichts{poNo, poNothing, poNo, poNo, poNo, 0};

// Standard output of a poppler tool, empty when it failed.
QString poppler(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.start(programm, argumente);
    // A tool that is not installed never starts, so waitForFinished() returns false and the caller
    // gets the same empty string as after a failure or a timeout. The checks on the text then
    // fail; nothing is skipped.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The matches keep the order of the page's blocks. The pointers lead into seite.bloecke, so the
// page has to outlive them; the tests therefore hold the pages in a local variable while they use
// the result.
std::vector<const DruckBlock *> titel(const DruckSeite &seite, const QString &text)
{
    std::vector<const DruckBlock *> gefunden;
    for (const DruckBlock &b : seite.bloecke)
        if (b.art == DruckBlock::Titel && b.text() == text)
            gefunden.push_back(&b);
    return gefunden;
}

// Returns a pointer into the page, valid as long as the page itself, or nullptr when no block has
// this kind. Some tests rely on the nullptr to show that a block was left out.
const DruckBlock *erster(const DruckSeite &seite, DruckBlock::Art art)
{
    for (const DruckBlock &b : seite.bloecke)
        if (b.art == art)
            return &b;
    return nullptr;
}

// One character of the 8 x 16 font, black on white.
QImage zeichen(const QString &text)
{
    QImage bild(8, 16, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    fonttext_zeichnen(maler, 0, 0, 0, 0x1FFFFFFF, true, QStringLiteral("S008x016.fon"), text);
    return bild;
}

// Gives each test a fresh project with a 640 x 480 terminal and a controller of type 0. The
// helpers add content to the project; aufbauen() then lays out what is there at that moment, so
// content has to be added before it is called.
class DruckTest : public ::testing::Test {
protected:
    DruckTest()
    {
        TFirstQVXWin::versionsinfo_setzen();
        FontListe().setzeFontOrdner(QStringLiteral(QVX_DATA_DIR "/fonts"));
        projekt.Kopfdaten = std::make_unique<tKopf>();
        projekt.Kopfdaten->ProjektName = QStringLiteral("äpfel");
        projekt.Plattform = &terminal;
        projekt.Steuerung = &steuerung;
        terminal.AufloesungX = 640;
        terminal.AufloesungY = 480;
        steuerung.steuerungstyp = 0;
        // The options are global and outlive the fixture. A test that leaves a preview dialog with
        // poNo stored would otherwise change the page counts of the tests run after it.
        optionen.PrintPrjInfo = poYes;
        optionen.PrintImages = poAll;
        optionen.PrintAlarms = poYes;
        optionen.PrintVars = poYes;
        optionen.PrintTextList = poYes;
    }

    // The numbering starts at 0 in each call, so a second call within one test would give the same
    // AlarmIndex values again.
    void alarmeAnlegen(int anzahl, const QString &text = QStringLiteral("Motor gestört"))
    {
        for (int i = 0; i < anzahl; ++i) {
            auto a = std::make_unique<tAlarm>(text);
            a->AlarmIndex = uint16_t(i);
            projekt.alarme.push_back(std::move(a));
        }
    }

    // The address is derived from the index, which makes expected texts easy to work out: index 1
    // gives address 101, with a length of 2 bytes. The returned reference stays good when more
    // variables are added, because the list holds pointers and the object itself does not move.
    tVariable &variableAnlegen(uint16_t index, const QString &name)
    {
        auto v = std::make_unique<tVariable>(name);
        v->VariablenIndex = index;
        v->adresse = 100u + index;
        v->laenge = 2;
        projekt.variablen.push_back(std::move(v));
        return *projekt.variablen.back();
    }

    // A picture with a bar graph on variable `variable` (0: none).
    tBild &bildAnlegen(uint16_t nummer, uint16_t variable = 0)
    {
        auto b = std::make_unique<tBild>();
        b->bildnummer = nummer;
        b->Bildname = QStringLiteral("Bild %1").arg(nummer);
        // Pure green has the same value whether red or blue is the lowest byte, so a test that
        // looks for this background does not depend on the byte order of the colour.
        b->hgfarbe = 0x00FF00;
        if (variable) {
            auto balken = std::make_unique<tObjektBargraf>();
            // This takes the variable's index, not its address: a bar graph on variable 7 gets 7,
            // although that variable's address is 107.
            balken->badresse = variable;
            b->bildobjekte.push_back(std::move(balken));
        }
        tBild &ref = *b;
        projekt.Bilder.push_back(std::move(b));
        return ref;
    }

    // With nachWert false the entries are compared by bit, with true by value. Each text repeats
    // its number, as in "Text 3" for 3, so a printed line shows which entry it came from. An empty
    // list of values gives a list that the test can fill itself.
    tTextliste &textlisteAnlegen(bool nachWert, std::initializer_list<uint16_t> werte)
    {
        auto liste = std::make_unique<tTextliste>();
        liste->ListenName = QStringLiteral("Zustand");
        liste->vergleichsart = nachWert;
        for (uint16_t w : werte) {
            auto eintrag = std::make_unique<tTextListenItem>();
            eintrag->vergleichswert = w;
            eintrag->TextString = QStringLiteral("Text %1").arg(w);
            liste->TextItems.push_back(std::move(eintrag));
        }
        projekt.TextListen.push_back(std::move(liste));
        return *projekt.TextListen.back();
    }

    // Every section with a little of each kind.
    void vollesProjekt()
    {
        alarmeAnlegen(3);
        variableAnlegen(1, QStringLiteral("Drehzahl"));
        variableAnlegen(2, QStringLiteral("Druck"));
        // Picture 1 shows variable 2, so the section on the variables used in a picture has
        // something to list; picture 2 has no objects.
        bildAnlegen(1, 2);
        bildAnlegen(2);
        textlisteAnlegen(false, {1, 2, 3});
    }

    std::vector<DruckSeite> aufbauen(DruckAuswahl auswahl) { return layout.aufbauen(&projekt, auswahl); }

    HauptFensterUmgebung umgebung;
    // The project keeps plain pointers to the terminal and the controller. Both are declared
    // before it and so are destroyed after it.
    tTerminal terminal;
    tSteuerung steuerung;
    tProjekt projekt;
    Drucklayout layout;
};

TEST_F(DruckTest, EveryPageStartsWithItsHeaderAndTheContentAt22mm)
{
    alarmeAnlegen(1);
    const auto seiten = aufbauen({poNo, poNothing, poYes, poNo, poNo, 0});
    ASSERT_EQ(seiten.size(), 1u);
    const DruckBlock &kopf = seiten[0].bloecke.front();
    EXPECT_EQ(kopf.art, DruckBlock::Seitenkopf);
    EXPECT_EQ(kopf.mm, QRectF(20, 7, 170, 13));
    EXPECT_EQ(kopf.pixel, QSize(846, 64));
    EXPECT_EQ(titel(seiten[0], QStringLiteral("Alarme")).front()->mm.y(), 22);
    // Texts in the blocks are already converted to the OEM code page of the bitmap font, so
    // expected texts with umlauts have to go through the same conversion. Plain ASCII texts can be
    // compared directly.
    EXPECT_EQ(kopf.texte[2].text, ansi_nach_oem(QStringLiteral("Projekt: äpfel")));
    EXPECT_TRUE(kopf.texte[3].text.startsWith(QStringLiteral("Seite: 1          Datum: ")));
    // The text is right-aligned in the 846 pixel strip, with 8 pixels per character: 35 characters
    // would start at 846 - 280 = 566.
    EXPECT_EQ(kopf.texte[3].x, 846 - 8 * kopf.texte[3].text.size());
}

TEST_F(DruckTest, ANewPageStartsBeforeTheNextAlarmTitleOnce242mmArePassed)
{
    alarmeAnlegen(30);
    const auto seiten = aufbauen({poNo, poNothing, poYes, poNo, poNo, 0});
    ASSERT_EQ(seiten.size(), 3u);
    // One alarm takes 16 mm: its box begins 5 mm below the title and is 10 mm high, and 1 mm is
    // left free. The fourteenth title is thus at 22 + 13 * 16 = 230 mm, and the next would be at
    // 246, past the limit. Thirty alarms therefore split into 14, 14 and 2.
    const std::vector<size_t> proSeite = {14, 14, 2};
    for (size_t s = 0; s < seiten.size(); ++s) {
        const auto titelzeilen = titel(seiten[s], QStringLiteral("Alarme"));
        ASSERT_EQ(titelzeilen.size(), proSeite[s]) << s;
        EXPECT_EQ(titelzeilen.front()->mm.y(), 22);
        EXPECT_LE(titelzeilen.back()->mm.y(), 242);
        EXPECT_EQ(seiten[s].bloecke.front().art, DruckBlock::Seitenkopf);
    }
    // The last title of page 1 is at 230 mm; with its box yOffs reaches 246.
    EXPECT_EQ(titel(seiten[0], QStringLiteral("Alarme")).back()->mm.y(), 230);
    const DruckBlock *box = erster(seiten[0], DruckBlock::Alarmbox);
    EXPECT_EQ(box->mm, QRectF(20, 27, 181, 10));
}

TEST_F(DruckTest, AnAlarmTextLongerThanALineGoesOnInTheNextLine)
{
    alarmeAnlegen(1, QString(68, QLatin1Char('x')));
    // 5 is binary 101: bit 0 crosses Dyn, bit 2 crosses Ein, and bit 1 for Brk stays clear. The
    // three pixels probed below lie 32 pixels apart, one for each box.
    projekt.alarme[0]->alarmtyp = 5;
    const auto seiten = aufbauen({poNo, poNothing, poYes, poNo, poNo, 0});
    const DruckBlock *box = erster(seiten[0], DruckBlock::Alarmbox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->cx, 541);
    ASSERT_EQ(box->alarmzeilen.size(), 2u);
    // 68 characters are one more than fits, so the first line takes 67 and a single character is
    // left for the second, which starts 15 pixels lower.
    EXPECT_EQ(box->alarmzeilen[0].text.size(), 67);
    EXPECT_EQ(box->alarmzeilen[1].text, QStringLiteral("x"));
    EXPECT_EQ(box->alarmzeilen[1].y, 2 + 15);
    const QImage bild = DruckMaler::bitmap(*box);
    EXPECT_EQ(bild.pixelColor(82 + 8, 23 + 8), Qt::black) << "Dyn crossed";
    EXPECT_EQ(bild.pixelColor(114 + 8, 23 + 8), Qt::white) << "Brk not crossed";
    EXPECT_EQ(bild.pixelColor(146 + 8, 23 + 8), Qt::black) << "Ein crossed";
}

TEST_F(DruckTest, ListWithANumberNoPictureHasGivesAHeaderOnlyPage)
{
    bildAnlegen(1);
    const auto seiten = aufbauen({poNo, poList, poNo, poNo, poNo, 99});
    // The first page is there in any case, and the page for the chosen picture is begun although
    // no picture has the number 99. It then holds its header and nothing else.
    ASSERT_EQ(seiten.size(), 2u);
    ASSERT_EQ(seiten[1].bloecke.size(), 1u);
    EXPECT_EQ(seiten[1].bloecke[0].art, DruckBlock::Seitenkopf);
}

TEST_F(DruckTest, EveryPictureGetsItsOwnPageOrOnlyTheChosenOne)
{
    bildAnlegen(1);
    bildAnlegen(2);
    bildAnlegen(3);
    // One leading page plus one for each of the three pictures. The leading page remains when
    // nothing at all is selected, which is why the last check of this test expects 1 and not 0.
    EXPECT_EQ(aufbauen({poNo, poAll, poNo, poNo, poNo, 0}).size(), 4u);
    const auto gewaehlt = aufbauen({poNo, poList, poNo, poNo, poNo, 2});
    ASSERT_EQ(gewaehlt.size(), 2u);
    const DruckBlock *abbild = erster(gewaehlt[1], DruckBlock::Bildabbild);
    ASSERT_NE(abbild, nullptr);
    EXPECT_EQ(abbild->bild->bildnummer, 2);
    EXPECT_EQ(aufbauen(Nichts).size(), 1u);
}

TEST_F(DruckTest, ANarrowTerminalGivesTheFramedStripAndTheNextBlock50mmLower)
{
    terminal.AufloesungX = 240;
    terminal.AufloesungY = 64;
    // This variable is not used by the picture. Without it the count of listed rows further down
    // could not tell a filtered list from a complete one.
    variableAnlegen(1, QStringLiteral("Frei"));
    variableAnlegen(7, QStringLiteral("Füllstand"));
    bildAnlegen(1, 7);
    const auto seiten = aufbauen({poNo, poAll, poNo, poNo, poNo, 0});
    ASSERT_EQ(seiten.size(), 2u);
    const DruckBlock *abbild = erster(seiten[1], DruckBlock::Bildabbild);
    ASSERT_NE(abbild, nullptr);
    // The bitmap is larger than the picture: 242 x 182 pixels for a 240 x 64 display. The picture
    // with its one pixel frame fills the top 66 rows, and the rest stays white.
    EXPECT_EQ(abbild->pixel, QSize(242, 182));
    EXPECT_EQ(abbild->bildgroesse, QSize(240, 64));
    EXPECT_EQ(abbild->mm.size(), QSizeF(169.125, 129.25));
    EXPECT_EQ(abbild->versatz, QPoint(5, 5));
    const auto verwendet = titel(seiten[1], QStringLiteral("Im Bild verwendete Variablen"));
    ASSERT_EQ(verwendet.size(), 1u);
    // The next title is placed inside the area of the bitmap, which is 129.25 mm high. The frame
    // ends after 66 of 182 rows, about 46.9 mm down, so a step of 50 mm clears the drawn part and
    // overlaps only white.
    EXPECT_EQ(verwendet[0]->mm.y(), abbild->mm.y() + 50);
    // Only the variable the bar graph shows is listed.
    int zeilen = 0;
    // The rows are told apart by position: only those below the title of the used variables count,
    // and the first of them is the column header.
    for (const DruckBlock &b : seiten[1].bloecke)
        zeilen += b.art == DruckBlock::Variablenzeile && b.mm.y() > verwendet[0]->mm.y() ? 1 : 0;
    EXPECT_EQ(zeilen, 2) << "column header and one variable";

    const QImage bild = DruckMaler::bitmap(*abbild);
    EXPECT_EQ(bild.pixelColor(0, 0), Qt::black);
    // The lower right corner of the frame: 240 x 64 pixels plus one on each side put it at column
    // 241, row 65.
    EXPECT_EQ(bild.pixelColor(241, 65), Qt::black);
    EXPECT_EQ(bild.pixelColor(120, 120), Qt::white);
    EXPECT_EQ(bild.pixelColor(3, 3), QColor(0, 255, 0)) << "the picture's background";
}

TEST_F(DruckTest, PictureImageFollowsTheTerminalWidth)
{
    struct Fall {
        const char *name;
        uint16_t breite;
        QSize pixel;
        int abstand;   // to the next block, mm
        bool gezeichnet;
    };
    const Fall faelle[] = {
        {"320", 320, {322, 242}, 133, true},
        {"1024", 1024, {1026, 770}, 133, true},
        {"unknown width", 500, {}, 0, false},
    };
    variableAnlegen(1, QStringLiteral("V"));
    bildAnlegen(1, 1);
    for (const Fall &f : faelle) {
        // Only the width changes; the height stays at 480 from the fixture. The expected bitmap
        // heights of 242 and 770 therefore follow from the width alone, being 240 and 768 plus the
        // frame.
        terminal.AufloesungX = f.breite;
        const auto seiten = aufbauen({poNo, poAll, poNo, poNo, poNo, 0});
        const DruckBlock *abbild = erster(seiten.back(), DruckBlock::Bildabbild);
        const DruckBlock *bildtitel = titel(seiten.back(), QStringLiteral("Bild")).front();
        const DruckBlock *danach = titel(seiten.back(), QStringLiteral("Im Bild verwendete Variablen")).front();
        ASSERT_EQ(abbild != nullptr, f.gezeichnet) << f.name;
        // The picture begins 5 mm below its title. For a width the layout does not know there is
        // no block and no room kept for one, so the next title follows after just those 5 mm.
        EXPECT_EQ(danach->mm.y(), bildtitel->mm.y() + 5 + f.abstand) << f.name;
        if (abbild) {
            EXPECT_EQ(abbild->pixel, f.pixel) << f.name;
        }
    }
}

TEST_F(DruckTest, ComparisonColumnOfTextListEntries)
{
    struct Fall {
        const char *name;
        bool nachWert;
        uint16_t wert;
        const char *text;
    };
    const Fall faelle[] = {
        {"bit 0", false, 1, "Bit 0 "},        {"bit 15", false, 32768, "Bit 15"},
        {"two bits", false, 3, "error"},      {"no bit", false, 0, "error"},
        {"value", true, 3, "     3"},         {"large value", true, 65535, " 65535"},
    };
    // In bit mode a number has a name only if exactly one bit is set: 32768 is 2 to the power of
    // 15 and gives "Bit 15", while 3 has two bits and 0 has none, so both give "error". In value
    // mode the number is right-aligned to six characters.
    for (const Fall &f : faelle)
        EXPECT_EQ(Drucklayout::vergleich_text(f.nachWert, f.wert), QString::fromLatin1(f.text)) << f.name;
}

TEST_F(DruckTest, ABitCompareListPrintsEveryEntry)
{
    textlisteAnlegen(false, {3, 32768});
    const auto seiten = aufbauen({poNo, poNothing, poNo, poNo, poYes, 0});
    QStringList zeilen;
    std::vector<uint32_t> schattierung;
    for (const DruckBlock &b : seiten[0].bloecke)
        if (b.art == DruckBlock::Listentext) {
            zeilen << b.text();
            schattierung.push_back(b.grund);
        }
    // The entry with two bits set is printed with "error" in its comparison column; it is neither
    // dropped nor does it stop the list.
    EXPECT_EQ(zeilen, QStringList({QStringLiteral("  error     -->     Text 3"),
                                   QStringLiteral("  Bit 15     -->     Text 32768")}));
    EXPECT_EQ(schattierung, std::vector<uint32_t>({0xFFFFFF, 0xF0F0F0})) << "the first entry is white";
    const DruckBlock *kopf = erster(seiten[0], DruckBlock::Textkopf);
    ASSERT_NE(kopf, nullptr);
    EXPECT_EQ(kopf->texte[1].text, QStringLiteral("Vergleichsart      : Bitvergleich"));
}

TEST_F(DruckTest, ALongTextListRepeatsTitleAndHeaderOnTheNextPage)
{
    std::vector<uint16_t> werte(150);
    for (size_t i = 0; i < werte.size(); ++i)
        werte[i] = uint16_t(i);
    // The entries are added by hand because they need no text. Comparing by value makes all
    // numbers from 0 to 149 valid.
    auto &liste = textlisteAnlegen(true, {});
    for (uint16_t w : werte) {
        auto eintrag = std::make_unique<tTextListenItem>();
        eintrag->vergleichswert = w;
        liste.TextItems.push_back(std::move(eintrag));
    }
    const auto seiten = aufbauen({poNo, poNothing, poNo, poNo, poYes, 0});
    ASSERT_EQ(seiten.size(), 2u);
    int eintraege = 0;
    for (const DruckSeite &s : seiten) {
        EXPECT_EQ(titel(s, QStringLiteral("Textlisten")).size(), 1u);
        EXPECT_NE(erster(s, DruckBlock::Textkopf), nullptr);
        for (const DruckBlock &b : s.bloecke) {
            eintraege += b.art == DruckBlock::Listentext ? 1 : 0;
            // Checked for each block on the page, so neither a repeated header nor an entry may
            // reach into the bottom 20 mm.
            EXPECT_LE(b.mm.bottom(), Drucklayout::H - 20);
        }
    }
    EXPECT_EQ(eintraege, 150);
}

TEST_F(DruckTest, ColumnHeadersAreGreyAndTheFirstLineWhite)
{
    variableAnlegen(1, QStringLiteral("A"));
    // Type 1 switches the address column to the form "DB,DW", in which the two bytes of an address
    // are printed separately: 101 is 0 * 256 + 101 and becomes "000,101".
    steuerung.steuerungstyp = 1;
    const auto seiten = aufbauen({poNo, poNothing, poNo, poYes, poNo, 0});
    std::vector<const DruckBlock *> zeilen;
    for (const DruckBlock &b : seiten[0].bloecke)
        if (b.art == DruckBlock::Variablenzeile)
            zeilen.push_back(&b);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0]->grund, 0xF0F0F0u);
    EXPECT_EQ(zeilen[0]->text(), ansi_nach_oem(QStringLiteral("DB,DW   Länge  Typ       Name")));
    EXPECT_EQ(zeilen[1]->grund, 0xFFFFFFu);
    EXPECT_EQ(zeilen[1]->text(), QStringLiteral("000,101   2    Word A"));
}

TEST_F(DruckTest, ProjectBoxesConvertLabelsAndValues)
{
    projekt.Kopfdaten->Autor = QStringLiteral("Jürgen");
    terminal.PanelName = QStringLiteral("OP 240");
    terminal.AufloesungX = 240;
    terminal.AufloesungY = 64;
    steuerung.SteuerungName = QStringLiteral("S5");
    steuerung.steuerungstyp = 1;
    // High byte 10 and low byte 4, printed as "010,004" in the controller's box.
    projekt.TransReadAdr = 10 * 256 + 4;
    const auto seiten = aufbauen({poYes, poNothing, poNo, poNo, poNo, 0});
    const DruckBlock *prj = erster(seiten[0], DruckBlock::Projektbox);
    ASSERT_NE(prj, nullptr);
    EXPECT_EQ(prj->mm, QRectF(20, 27, 84, 37));
    EXPECT_EQ(prj->texte[0].text, ansi_nach_oem(QStringLiteral("Projektname        : äpfel")));
    EXPECT_EQ(prj->texte[1].text, ansi_nach_oem(QStringLiteral("Autor              : Jürgen")));
    const DruckBlock *term = erster(seiten[0], DruckBlock::Terminalbox);
    EXPECT_EQ(term->texte[0].text, QStringLiteral("Bezeichnung     : OP 240"));
    EXPECT_EQ(term->texte[2].text, ansi_nach_oem(QStringLiteral(" Auflösung      : 240x64")));
    const DruckBlock *sps = erster(seiten[0], DruckBlock::Steuerungsbox);
    // The boxes form two columns: the project box spans 20 to 104 mm, and this one starts at 106.
    // Both end at 64 mm, 27 + 37 on the left and 49 + 15 on the right.
    EXPECT_EQ(sps->mm, QRectF(106, 49, 84, 15));
    EXPECT_EQ(sps->texte[2].text, QStringLiteral(" Lesen          : 010,004"));
    EXPECT_EQ(titel(seiten[0], QStringLiteral("Ankopplung")).front()->mm.y(), 44);
}

TEST_F(DruckTest, ThePdfHasTheLayoutsPagesTitlesHeaderAndCodePageGlyphs)
{
    vollesProjekt();
    TempDir ordner;
    const QString pdf = ordner.file(QStringLiteral("druck.pdf"));
    QPrinter drucker;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(pdf);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    // With the full page the origin is the corner of the paper and not of the printable area. The
    // positions computed for the rendered page below count from that corner.
    drucker.setFullPage(true);
    TDialogDruckvorschau dialog(&drucker, &projekt);
    ASSERT_GT(dialog.AnzPages, 2);
    // Pages are counted from 1 and the last one is included.
    ASSERT_TRUE(dialog.drucken(drucker, 1, dialog.AnzPages));

    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(dialog.AnzPages)))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("QVX-Zorv-pro"))) << "the document's title";
    const QString text = poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char *t : {"Projekt", "Terminal", "Ankopplung", "Alarme", "Variablen", "Bilder", "Textlisten",
                          "Bildinfo", "Bild", "Im Bild verwendete Variablen"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << t;

    // Page 1 at four pixels per page dot.
    const QSize seite = DruckMaler::seitenPixel();
    poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                         QStringLiteral("-png"), QStringLiteral("-scale-to-x"), QString::number(4 * seite.width()),
                                         QStringLiteral("-scale-to-y"), QString::number(4 * seite.height()), pdf,
                                         ordner.file(QStringLiteral("seite"))});
    QImage bild(ordner.file(QStringLiteral("seite-1.png")));
    // pdftoppm pads the page number to the width of the highest one, so a document of ten or more
    // pages gives "01" instead of "1".
    if (bild.isNull())
        bild.load(ordner.file(QStringLiteral("seite-01.png")));
    ASSERT_FALSE(bild.isNull());
    // Tells whether a point of a block is dark in the rendered page. It scales the block's bitmap
    // coordinates to its size on the page and then by four: column 423 of the 846 pixel header is
    // half of 170 mm, so it lies 20 + 85 = 105 mm from the left edge. Callers add 0.5 to aim at
    // the middle of a bitmap pixel.
    const auto punkt = [&](const DruckBlock &b, double bx, double by) {
        const double x = DruckMaler::MM(b.mm.x()) + bx * DruckMaler::MM(b.mm.width()) / b.pixel.width();
        const double y = DruckMaler::MM(b.mm.y()) + by * DruckMaler::MM(b.mm.height()) / b.pixel.height();
        return bild.pixelColor(int(4 * x), int(4 * y)).lightness() < 128;
    };
    const auto &bloecke = dialog.seiten()[0].bloecke;
    // The header strip: its rule at row 34 across the whole width.
    int linie = 0;
    for (int x = 0; x < 846; x += 4)
        linie += punkt(bloecke.front(), x + 0.5, 35) ? 1 : 0;
    // The loop takes 212 samples, from 0 to 844 in steps of 4, so two of them may miss the rule.
    EXPECT_GE(linie, 210);
    EXPECT_FALSE(punkt(bloecke.front(), 400.5, 50.5)) << "white below the rule";
    // "ä" of the project name (column 21 of the project box's first line)
    // shows the code page 437 glyph, not the one at its Windows-1252 code.
    const DruckBlock &box = *erster(dialog.seiten()[0], DruckBlock::Projektbox);
    const QImage oem = zeichen(ansi_nach_oem(QStringLiteral("ä")));
    const QImage ansi = zeichen(QStringLiteral("ä"));
    // If both codes had the same glyph, the comparison at the end could not show which one was
    // printed.
    ASSERT_NE(oem, ansi);
    // Best agreement within one bitmap pixel of the expected place.
    const auto gleich = [&](const QImage &glyphe) {
        int bestes = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // Counts the pixels of the 8 x 16 cell that agree, black or white, so 128 is a
                // perfect match. The cell starts at 5 + 21 * 8 = 173, since the label, colon and
                // blank before the name take 21 characters. The shifts of one pixel absorb
                // rounding in the scaled page.
                int n = 0;
                for (int gy = 0; gy < 16; ++gy)
                    for (int gx = 0; gx < 8; ++gx)
                        n += punkt(box, 5 + 21 * 8 + gx + dx + 0.5, 5 + gy + dy + 0.5) ==
                                     (glyphe.pixelColor(gx, gy) == Qt::black)
                                 ? 1
                                 : 0;
                bestes = std::max(bestes, n);
            }
        return bestes;
    };
    const int gleichOem = gleich(oem);
    const int gleichAnsi = gleich(ansi);
    // Four of the 128 pixels may differ because of smoothing at the edges.
    EXPECT_GE(gleichOem, 124);
    EXPECT_LT(gleichAnsi, gleichOem);
}

TEST_F(DruckTest, ARangeWhoseFirstPageLiesAfterItsLastPrintsNothing)
{
    vollesProjekt();
    TempDir ordner;
    QPrinter drucker;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(ordner.file(QStringLiteral("leer.pdf")));
    TDialogDruckvorschau dialog(&drucker, &projekt);
    EXPECT_FALSE(dialog.drucken(drucker, 3, 2));
    // Opening a painter on the printer would already create the file, so its absence shows that
    // the range is checked before any output begins.
    EXPECT_FALSE(QFile::exists(ordner.file(QStringLiteral("leer.pdf"))));
    EXPECT_NE(drucker.printerState(), QPrinter::Active);
}

TEST_F(DruckTest, PrintingWithoutPagesOrWhileThePrinterIsBusyOnlyTellsSo)
{
    QPrinter drucker;
    TempDir ordner;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(ordner.file(QStringLiteral("a.pdf")));
    TDialogDruckvorschau ohne(&drucker, nullptr);
    EXPECT_EQ(ohne.AnzPages, 0);
    ohne.btnPrintClick();
    ASSERT_EQ(umgebung.meldungen, QStringList{QStringLiteral("Keine Ausdrucke vorhanden.")});

    vollesProjekt();
    TDialogDruckvorschau mit(&drucker, &projekt);
    // An open painter puts the printer into the active state, which is what the print button has
    // to notice.
    QPainter belegt(&drucker);
    ASSERT_EQ(drucker.printerState(), QPrinter::Active);
    mit.btnPrintClick();
    belegt.end();
    // The message of the first dialog is still in the list, so only the last one is compared here.
    EXPECT_EQ(umgebung.meldungen.last(), QStringLiteral("Es läuft gerade eine Druckerausgabe!"));
    EXPECT_EQ(umgebung.arten.back(), MsgInformation);
}

TEST_F(DruckTest, TheChoicesComeBackWhenTheDialogReopens)
{
    bildAnlegen(4);
    bildAnlegen(9);
    QPrinter drucker;
    {
        TDialogDruckvorschau dialog(&drucker, &projekt);
        // Zooming in first makes the return to 100 % after the options visible.
        dialog.tbtn200->click();
        // The handler has to be in place before the click that opens the dialog, because the click
        // returns only after the dialog is closed.
        beimDialog<TDialogOptionenDruck>([](TDialogOptionenDruck &d) {
            EXPECT_TRUE(d.rbAlle->isChecked());
            EXPECT_FALSE(d.cbImgNr->isEnabled());
            EXPECT_EQ(d.cbImgNr->count(), 2);
            d.rbPrjNein->click();
            d.rbAuswahl->click();
            EXPECT_TRUE(d.cbImgNr->isEnabled());
            d.cbImgNr->setCurrentIndex(1);
            d.rbAlarmNein->click();
            d.btnOk->click();
        });
        dialog.tbtnOptions->click();
        // Index 1 is the second picture, whose number is 9. The dialog hands back the picture's
        // number, not its place in the list.
        EXPECT_EQ(dialog.PrintImgNr, 9);
        EXPECT_TRUE(dialog.tbtn100->isChecked()) << "new options zoom back to 100 %";
        EXPECT_EQ(dialog.AnzPages, 2);
        dialog.tbtnBack->click();
    }
    EXPECT_EQ(optionen.PrintPrjInfo, poNo);
    EXPECT_EQ(optionen.PrintImages, poList);
    EXPECT_EQ(optionen.PrintAlarms, poNo);
    EXPECT_EQ(optionen.PrintVars, poYes);

    TDialogDruckvorschau wieder(&drucker, &projekt);
    // The kind of selection is remembered but the picture number is not: it starts at 1 again,
    // even though this project only has pictures 4 and 9.
    EXPECT_EQ(wieder.PrintImgNr, 1);
    bool gesehen = false;
    beimDialog<TDialogOptionenDruck>([&](TDialogOptionenDruck &d) {
        gesehen = true;
        EXPECT_TRUE(d.rbPrjNein->isChecked());
        EXPECT_TRUE(d.rbAuswahl->isChecked());
        EXPECT_TRUE(d.cbImgNr->isEnabled());
        EXPECT_TRUE(d.rbAlarmNein->isChecked());
        EXPECT_TRUE(d.rbVarJa->isChecked());
        d.btnCancel->click();
    });
    wieder.tbtnOptions->click();
    // The checks above run inside the handler. Without this flag the test would pass if the dialog
    // did not open.
    EXPECT_TRUE(gesehen);
}

TEST_F(DruckTest, EnterPrintsAndEscapeGoesBack)
{
    QPrinter drucker;
    TDialogDruckvorschau dialog(&drucker, nullptr);
    dialog.PrintVars = poNo;
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(umgebung.meldungen, QStringList{QStringLiteral("Keine Ausdrucke vorhanden.")});
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // Leaving with Escape counts as accepted, and the dialog's own choices are stored in the
    // global options on the way out.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(optionen.PrintVars, poNo);
}

TEST_F(DruckTest, ZoomDoublesPagesAndGapsAndAResizeResetsTheGap)
{
    vollesProjekt();
    QPrinter drucker;
    TDialogDruckvorschau dialog(&drucker, &projekt);
    dialog.resize(900, 600);
    dialog.show();
    ASSERT_GE(dialog.imgAusdruck.size(), 2u);
    const QSize seite = DruckMaler::seitenPixel();
    // bottom() is the last row inside a page, hence the extra 1: a page at y 10 with height 100
    // has its bottom at 109, and a next page at 160 gives a gap of 50.
    const auto abstand = [&] { return dialog.imgAusdruck[1]->y() - dialog.imgAusdruck[0]->geometry().bottom() - 1; };
    EXPECT_EQ(dialog.imgAusdruck[0]->size(), seite);
    EXPECT_EQ(abstand(), 50);
    dialog.tbtn200->click();
    EXPECT_EQ(dialog.imgAusdruck[0]->size(), seite * 2);
    EXPECT_EQ(abstand(), 100);
    dialog.ScrollBoxResize();
    EXPECT_EQ(dialog.imgAusdruck[0]->size(), seite * 2);
    // The resize puts the gap back to its basic 50 pixels although the pages keep their doubled
    // size.
    EXPECT_EQ(abstand(), 50);
    dialog.tbtn25->click();
    EXPECT_EQ(dialog.imgAusdruck[0]->width(), 198) << "794 / 4, halves to even";
    const QWidget *dummy = dialog.imgDummy;
    // The dummy sits below the last page by the same distance that the first page keeps from the
    // top, so the margin is equal at both ends.
    EXPECT_EQ(dummy->y(), dialog.imgAusdruck[0]->y() + dialog.imgAusdruck.back()->geometry().bottom() + 1);
}

// The main window's print commands open the preview; its print button
// prints the whole document into the printer the printer setup keeps.
TEST_F(DruckTest, ThePrintCommandsOpenThePreviewAndPrint)
{
    THauptFenster fenster;
    fenster.Neu1->trigger();
    ASSERT_NE(THauptFenster::projekt(), nullptr);
    // Hidden by the empty view, but enabled wherever shown.
    for (QAction *a : {fenster.Drucken2, fenster.tb_Print}) {
        EXPECT_FALSE(a->isVisible());
        a->setVisible(true);
        EXPECT_TRUE(a->isEnabled());
    }
    TempDir ordner;
    const QString pdf = ordner.file(QStringLiteral("fenster.pdf"));
    fenster.drucker()->setOutputFormat(QPrinter::PdfFormat);
    fenster.drucker()->setOutputFileName(pdf);
    int seiten = 0;
    // Handlers are chosen by the type of the dialog, not by the order they are set up: the print
    // dialog opens second, from within the preview, but both must be ready before the command
    // runs.
    beimDialog<QPrintDialog>([](QPrintDialog &d) { d.accept(); });
    beimDialog<TDialogDruckvorschau>([&](TDialogDruckvorschau &d) {
        // The count is copied out while the preview exists, to be compared with the finished PDF
        // afterwards.
        seiten = d.AnzPages;
        d.tbtnPrint->click();
        d.tbtnBack->click();
    });
    fenster.Drucken2->trigger();
    ASSERT_GT(seiten, 0);
    EXPECT_TRUE(poppler(QStringLiteral("pdfinfo"), {pdf}).contains(
        QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(seiten))));

    bool gezeigt = false;
    beimDialog<TDialogDruckvorschau>([&](TDialogDruckvorschau &d) {
        gezeigt = true;
        d.reject();
    });
    fenster.tb_Print->trigger();
    EXPECT_TRUE(gezeigt);
}

} // namespace
