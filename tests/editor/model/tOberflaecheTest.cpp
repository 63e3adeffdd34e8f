/*
 * Runs the workspace against a program folder and checks which fonts, terminals and couplings it
 * lists, in what order, and what it tells the user. OberflaecheTest points the global options at a
 * temporary folder and collects the messages in place of dialogs; each test writes its files first
 * and then calls generate, which fills the three lists. Lookups by identification or file name
 * work on those lists. The last group uses the shipped data instead and calls generieren, which
 * returns the report as lines rather than showing it.
 */
#include "tOberflaeche.h"

#include "MsgInfo.h"
#include "TempDir.h"
#include "tDymFileSchreiber.h"
#include "toptionen.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>

namespace {

// A font file with the names and glyph size given.
QByteArray font(const QByteArray &kurz, const QByteArray &lang, int16_t breite, int16_t hoehe)
{
    tDymFileSchreiber schreiber;
    // A name is stored with its length in a leading byte: "Klein" becomes a 5 followed by five
    // letters.
    schreiber.setzeKanal(0, 31, {char(lang.size()) + lang});
    schreiber.setzeKanal(1, 9, {char(kurz.size()) + kurz});
    // Width and height are two 16-bit values, low byte first. 8 by 16 gives the bytes 8, 0, 16, 0.
    QByteArray groesse(4, 0);
    groesse[0] = char(breite & 0xFF);
    groesse[1] = char(breite >> 8);
    groesse[2] = char(hoehe & 0xFF);
    groesse[3] = char(hoehe >> 8);
    schreiber.setzeKanal(2, 4, {groesse});
    // Each glyph row is rounded up to whole bytes: 6 by 8 needs 8 bytes, 8 by 16 needs 16. A width
    // of 0 would give 0, so at least one byte is kept and such a font can still be built.
    const int satz = std::max(1, hoehe * ((breite + 7) / 8));
    schreiber.setzeKanal(3, uint16_t(std::min(satz, 1024)), QList<QByteArray>(256, QByteArray(satz, 0)));
    return schreiber.bild();
}

// Runs with `dir` as program folder and records the messages shown.
class OberflaecheTest : public ::testing::Test {
protected:
    // The options are global, so the copy has to be taken before the body changes the program
    // folder.
    OberflaecheTest() : m_alt(optionen)
    {
        optionen.programpfad = m_dir.path() + QLatin1Char('/');
        // Takes the place of the message dialog. A message that is not a warning with the one
        // button expected fails the test that caused it.
        m_vorher = setMsgInfoHandler([this](uint8_t art, uint8_t knoepfe, const QString &text) {
            m_meldungen << text;
            EXPECT_EQ(art, MsgWarnung);
            EXPECT_EQ(knoepfe, KnoepfeWeiter);
            return w_bk;
        });
    }
    ~OberflaecheTest() override
    {
        // The handler holds a pointer to this object and must be gone before its members are
        // destroyed.
        setMsgInfoHandler(m_vorher);
        optionen = m_alt;
    }

    TempDir m_dir;
    toptionen m_alt;
    MsgInfoHandler m_vorher;
    QStringList m_meldungen;
};

QStringList terminalKennungen(const tOberflaeche &o)
{
    QStringList k;
    for (const auto &t : o.Terminals)
        k << t->Kennung;
    return k;
}

QStringList steuerungKennungen(const tOberflaeche &o)
{
    QStringList k;
    for (const auto &s : o.Steuerungen)
        k << s->SPSKennung;
    return k;
}

} // namespace

TEST_F(OberflaecheTest, ANewWorkspaceIsEmptyWithTheDefaultPenAndFill)
{
    const tOberflaeche o;
    EXPECT_EQ(o.datatype, SatzOberflaeche);
    EXPECT_TRUE(o.Terminals.empty());
    EXPECT_TRUE(o.Steuerungen.empty());
    EXPECT_TRUE(o.ZeichensatzListe.empty());
    EXPECT_EQ(o.OpenProjekt, nullptr);
    EXPECT_EQ(o.StiftFarbe, 0u);
    EXPECT_EQ(o.StiftMuster, 0u);
    EXPECT_EQ(o.StiftBreite, 1u);
    // 16777215 is 0xFFFFFF, white.
    EXPECT_EQ(o.Fuellfarbe, 16777215u);
    EXPECT_EQ(o.FuellMuster, 1u);
}

TEST_F(OberflaecheTest, WithoutTheInstallationFoldersTheListsStayEmptyAndNothingIsReported)
{
    tOberflaeche o;
    o.generate();
    EXPECT_TRUE(o.Terminals.empty());
    EXPECT_TRUE(o.Steuerungen.empty());
    EXPECT_TRUE(o.ZeichensatzListe.empty());
    EXPECT_TRUE(m_meldungen.isEmpty());

    // A plain search stays silent when it finds nothing, while the two calls for a project each
    // report. That is why three lookups leave two messages.
    EXPECT_EQ(o.TerminalSuchen("none"), nullptr);
    EXPECT_EQ(o.TerminalFuerProjekt("ZEP602"), nullptr);
    EXPECT_EQ(o.SteuerungFuerProjekt("Demo"), nullptr);
    ASSERT_EQ(m_meldungen.size(), 2);
    EXPECT_TRUE(m_meldungen[0].contains("[ZEP602]"));
    EXPECT_TRUE(m_meldungen[1].contains("[Demo]"));
}

TEST_F(OberflaecheTest, ListsTheInstallationSortedByFileNameWhateverTheCase)
{
    // Folder names and extensions vary in case here and in the tests below, because the lookup
    // must accept any spelling, also on a file system that tells them apart.
    m_dir.write("Fonts/b.FON", font("8x16", "Standard", 8, 16));
    m_dir.write("Fonts/A.fon", font("6x8", "Klein", 6, 8));
    // The wrong extension keeps this file out without a warning.
    m_dir.write("Fonts/liesmich.txt", "kein Zeichensatz");
    m_dir.write("SYSTEM/Kopplungen/b.def", "-SPSKennung(\"B\")\r\nNAME=\"Zweite\"\r\n");
    m_dir.write("SYSTEM/Kopplungen/A.DEF", "-SPSKennung(\"A\")\r\nNAME=\"Erste\"\r\n");
    m_dir.write("SYSTEM/terminals/zep.Def", "-Kennung(\"Z\")\r\n");
    m_dir.write("SYSTEM/terminals/Alpha.def", "-Kennung(\"A\")\r\n-Head(\"Alpha\")\r\n");
    m_dir.write("SYSTEM/terminals/beta.def", "-Kennung(\"B\")\r\n");

    tOberflaeche o;
    o.generate();
    EXPECT_TRUE(m_meldungen.isEmpty()) << m_meldungen.join("|").toStdString();
    EXPECT_EQ(terminalKennungen(o), QStringList({"A", "B", "Z"}));
    EXPECT_EQ(o.Terminals.front()->PanelName, "Alpha");
    EXPECT_EQ(steuerungKennungen(o), QStringList({"A", "B"}));

    ASSERT_EQ(o.ZeichensatzListe.size(), 2u);
    const tZeichensatz &a = o.ZeichensatzListe[0];
    EXPECT_EQ(a.datatype, SatzFonts);
    EXPECT_EQ(a.filename, "A.fon");
    EXPECT_EQ(a.FontName, "6x8 - Klein");
    EXPECT_EQ(a.sizex, 6);
    EXPECT_EQ(a.sizey, 8);
    EXPECT_EQ(a.filesize, uint32_t(QFileInfo(m_dir.file("Fonts/A.fon")).size()));
    EXPECT_EQ(o.ZeichensatzListe[1].FontName, "8x16 - Standard");
    // The file on disk is "b.FON", so the search ignores case. The result points into the list
    // itself and should not be kept across another generate.
    EXPECT_EQ(o.ZeichensatzSuchen("b.fon"), &o.ZeichensatzListe[1]);
    EXPECT_EQ(o.ZeichensatzSuchen("c.fon"), nullptr);

    // A second generate lists the same again, not twice.
    o.generate();
    EXPECT_EQ(terminalKennungen(o), QStringList({"A", "B", "Z"}));
    EXPECT_EQ(o.ZeichensatzListe.size(), 2u);
}

TEST_F(OberflaecheTest, FontDisplayNamesKeepTheirLimits)
{
    EXPECT_EQ(tZeichensatz::anzeigename("8x16", "Standard"), "8x16 - Standard");
    EXPECT_EQ(tZeichensatz::anzeigename("12345678", QString(30, 'L')), "12345678 - " + QString(30, 'L'));
    // The two parts are cut separately. "123456789 - " has 12 characters and is cut to 11, which
    // loses its last blank; the long name is cut from 40 to 30. Both results are therefore 41
    // characters at most.
    EXPECT_EQ(tZeichensatz::anzeigename("123456789", QString(40, 'L')), "123456789 -" + QString(30, 'L'));
    tZeichensatz ohneBreite;
    // A font without a width still gets 8 for its preview.
    EXPECT_EQ(ohneBreite.vorschauBreite(), 8);
    ohneBreite.sizex = 6;
    EXPECT_EQ(ohneBreite.vorschauBreite(), 6);
}

TEST_F(OberflaecheTest, UnreadableFilesAreLeftOutAndDamagedLinesNamedInOneWarning)
{
    m_dir.write("fonts/gut.fon", font("8x16", "Standard", 8, 16));
    m_dir.write("fonts/kaputt.fon", "ZRVT0100 kein Zeichensatz");
    // This file is well formed, but a width of 0 makes the font unusable, so it is left out like
    // the unreadable one.
    m_dir.write("fonts/leer.fon", font("0x16", "Ohne Breite", 0, 16));
    m_dir.write("system/kopplungen/a.def", "-SPSKennung(\"A\")\r\nNAME=\"ohne Ende\r\nFORMAT=SIEMENS\r\n");
    m_dir.write("system/Terminals/t.def", "-Kennung(\"T\")\r\n-Display(0;0;0;False)\r\n-Head(\"T\")\r\n-Ports(x)\r\n");

    tOberflaeche o;
    o.generate();
    ASSERT_EQ(o.ZeichensatzListe.size(), 1u);
    EXPECT_EQ(o.ZeichensatzListe[0].filename, "gut.fon");
    ASSERT_EQ(o.Steuerungen.size(), 1u);
    EXPECT_EQ(o.Steuerungen[0]->steuerungstyp, 1);
    ASSERT_EQ(o.Terminals.size(), 1u);
    EXPECT_EQ(o.Terminals[0]->PanelName, "T");

    ASSERT_EQ(m_meldungen.size(), 1);
    // The message uses "#" as its line break. The five parts are a heading and one line for each
    // of the two fonts, the coupling and the terminal, in that order.
    const QStringList zeilen = m_meldungen[0].split('#');
    ASSERT_EQ(zeilen.size(), 5);
    EXPECT_TRUE(zeilen[1].contains("[kaputt.fon]"));
    EXPECT_TRUE(zeilen[2].contains("[leer.fon]"));
    EXPECT_TRUE(zeilen[3].contains("[a.def]") && zeilen[3].endsWith(": 2"));
    EXPECT_TRUE(zeilen[4].contains("[t.def]") && zeilen[4].endsWith(": 2, 4"));
}

TEST_F(OberflaecheTest, ALongReportIsCut)
{
    for (int i = 0; i < 25; ++i)
        m_dir.write(QStringLiteral("fonts/f%1.fon").arg(i, 2, 10, QLatin1Char('0')), "kaputt");
    tOberflaeche o;
    o.generate();
    ASSERT_EQ(m_meldungen.size(), 1);
    const QStringList zeilen = m_meldungen[0].split('#');
    // A heading, 20 files and a closing line make 22. The closing line gives the number left over,
    // 25 - 20 = 5.
    ASSERT_EQ(zeilen.size(), 22);
    EXPECT_TRUE(zeilen.last().contains(" 5 "));
}

TEST_F(OberflaecheTest, AProjectsTerminalAndCouplingAreFoundByIdentificationOrReplacedWithANotice)
{
    m_dir.write("system/Terminals/a.def", "-Kennung(\"A\")\r\n-Head(\"Panel A\")\r\n");
    m_dir.write("system/Terminals/b.def", "-Kennung(\"B\")\r\n-Head(\"Panel B\")\r\n");
    m_dir.write("system/kopplungen/1.def", "-SPSKennung(\"Demo\")\r\nNAME=\"Demo Modus\"\r\n");
    m_dir.write("system/kopplungen/2.def", "-SPSKennung(\"MB\")\r\nNAME=\"Modbus\"\r\n");
    tOberflaeche o;
    o.generate();

    EXPECT_EQ(o.TerminalSuchen("B"), o.Terminals[1].get());
    // Unlike font file names, identifications must match in case.
    EXPECT_EQ(o.TerminalSuchen("b"), nullptr);
    EXPECT_EQ(o.SteuerungSuchen("MB"), o.Steuerungen[1].get());
    EXPECT_EQ(o.TerminalFuerProjekt("B"), o.Terminals[1].get());
    EXPECT_EQ(o.SteuerungFuerProjekt("MB"), o.Steuerungen[1].get());
    // Lookups that succeed say nothing, so the two messages counted below come from the
    // replacements alone.
    EXPECT_TRUE(m_meldungen.isEmpty());

    // An unknown identification falls back to the first entry of the list, and the notice names
    // both the one wanted and the one used.
    EXPECT_EQ(o.TerminalFuerProjekt("ZEP999"), o.Terminals[0].get());
    EXPECT_EQ(o.SteuerungFuerProjekt("S7"), o.Steuerungen[0].get());
    ASSERT_EQ(m_meldungen.size(), 2);
    EXPECT_TRUE(m_meldungen[0].contains("[ZEP999]") && m_meldungen[0].contains("[Panel A]"));
    EXPECT_TRUE(m_meldungen[1].contains("[S7]") && m_meldungen[1].contains("[Demo Modus]"));
}

// The definitions and fonts we ship.
class AusgelieferteDateien : public OberflaecheTest {
protected:
    // The base constructor has already saved the options, so its destructor undoes this path as
    // well.
    AusgelieferteDateien() { optionen.programpfad = QStringLiteral(QVX_DATA_DIR "/"); }
};

TEST_F(AusgelieferteDateien, LoadWithoutAnyReport)
{
    tOberflaeche o;
    const QStringList bericht = o.generieren();
    EXPECT_TRUE(bericht.isEmpty()) << bericht.join("|").toStdString();
    // Each file on disk must have become an entry. A file that matches both patterns is still
    // listed once by entryList.
    EXPECT_EQ(o.ZeichensatzListe.size(),
              size_t(QDir(QVX_DATA_DIR "/fonts").entryList({"*.fon", "*.FON"}, QDir::Files).size()));
    for (const tZeichensatz &f : o.ZeichensatzListe)
        EXPECT_GT(f.sizex, 0) << f.filename.toStdString();
}

TEST_F(AusgelieferteDateien, TerminalTypesOfThePanelsAndTheEmulatedFronts)
{
    tOberflaeche o;
    o.generieren();
    EXPECT_EQ(terminalKennungen(o), QStringList({"etBasic10_On_KVRA12", "etBasic12_On_KVRA12", "ZEP302", "ZEP602",
                                                 "ZEP603", "ZEP802", "ZEP803"}));
    // The codes a key may send. 0 is not among them, so a key with an unset level fails the loop
    // below.
    const auto softkey = [](uint16_t c) {
        return (c >= 1 && c <= 48) || (c >= 49 && c <= 52) || (c >= 69 && c <= 72) || (c >= 89 && c <= 92)
            || (c >= 109 && c <= 112) || (c >= 129 && c <= 140) || (c >= 161 && c <= 172) || (c >= 193 && c <= 204)
            || (c >= 225 && c <= 236);
    };
    for (const auto &t : o.Terminals) {
        SCOPED_TRACE(t->Kennung.toStdString());
        EXPECT_EQ(t->PanelName, t->Kennung);
        EXPECT_TRUE(t->hatPort("COM1") && t->hatPort("COM2"));
        EXPECT_TRUE(t->AvailVartypen.contains("Word"));
        EXPECT_FALSE(t->tastenfeld.empty());
        for (const tTastenfeld &taste : t->tastenfeld) {
            // A key has one code on each of its four levels, and all four are checked.
            for (uint16_t code : {taste.ebene1nummer, taste.ebene2nummer, taste.ebene3nummer, taste.ebene4nummer})
                EXPECT_TRUE(softkey(code)) << taste.TastenName.toStdString() << " " << code;
        }
    }
    const tTerminal *basic12 = o.TerminalSuchen("etBasic12_On_KVRA12");
    // The pointer is used right below, so a missing terminal has to end the test here.
    ASSERT_NE(basic12, nullptr);
    EXPECT_EQ(basic12->AufloesungX, 800);
    EXPECT_EQ(basic12->AufloesungY, 600);
    EXPECT_EQ(basic12->tastenfeld.size(), 28u);
    EXPECT_EQ(o.TerminalSuchen("etBasic10_On_KVRA12")->tastenfeld.size(), 22u);
}

TEST_F(AusgelieferteDateien, OneCouplingForEveryDriverIdOfTheRuntime)
{
    tOberflaeche o;
    o.generieren();
    QList<int> ids;
    // insert reports false in its second value when the entry was already there, so a repeated
    // name or identification fails at once.
    std::set<QString> namen, kennungen;
    for (const auto &s : o.Steuerungen) {
        SCOPED_TRACE(s->SPSKennung.toStdString());
        bool zahl = false;
        ids << s->Treibernummer().toInt(&zahl);
        EXPECT_TRUE(zahl);
        // The number is text of exactly three characters, so a small one such as 1 needs leading
        // zeros, while ids holds the plain integer.
        EXPECT_EQ(s->Treibernummer().size(), 3);
        EXPECT_TRUE(namen.insert(s->SteuerungName).second);
        EXPECT_TRUE(kennungen.insert(s->SPSKennung).second);
        EXPECT_TRUE(s->AvailVartypen.contains("Word"));
        EXPECT_FALSE(s->info1.isEmpty());
    }
    // Compares the order too: the couplings must be listed by rising driver number, with none
    // missing and none extra.
    EXPECT_EQ(ids, QList<int>({0, 1, 2, 10, 11, 12, 13, 14, 15, 16, 20, 30, 31, 50, 51, 70, 71, 80, 81, 90, 91, 92, 93}));
    EXPECT_EQ(o.Steuerungen.front()->SPSKennung, "Demo");
    // Both bits of the mask, 0x0800 and 0x0400, must be set; testing for non-zero would accept one
    // of them.
    EXPECT_EQ(o.SteuerungSuchen("MODBUS_TCP")->VisibleStates() & 0x0C00, 0x0C00);
    EXPECT_EQ(o.SteuerungSuchen("AS511")->steuerungstyp, 1);
}

// Modbus sends each register high byte first. The TCP client moves the
// registers as values, so its coupling starts with "Low-Byte, High-Byte";
// the RTU drivers move the bytes as they come, so theirs keep the other.
TEST_F(AusgelieferteDateien, ModbusCouplingsStartWithTheByteOrderOfAStandardPeer)
{
    tOberflaeche o;
    o.generieren();
    for (const auto &s : o.Steuerungen) {
        SCOPED_TRACE(s->SPSKennung.toStdString());
        const int id = s->Treibernummer().toInt();
        // The comparison yields the expected value itself: true for driver 90, false for every
        // other coupling, including those that have nothing to do with Modbus.
        EXPECT_EQ(s->ChangeByteInWord, id == 90);
        // The standard setting must agree with the current one, so that going back to it does not
        // change the byte order.
        EXPECT_EQ(s->StandardByteInWord, id == 90);
    }
}
