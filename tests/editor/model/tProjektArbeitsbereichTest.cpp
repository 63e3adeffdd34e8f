// The project file against the workspace's terminal types and couplings.
#include "Meldungen.h"
#include "ProjektDatei.h"
#include "TempDir.h"
#include "tOberflaeche.h"
#include "tProjekt.h"
#include "tSteuerung.h"
#include "tTerminal.h"
#include "tVariable.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a workspace of its own behind the global Oberflaeche, through which loading
// finds terminals and couplings. The tests address its entries by index, so the order of creation
// in the constructor is part of the contract.
class ArbeitsbereichTest : public ::testing::Test {
protected:
    ArbeitsbereichTest()
    {
        // The global outlives the test while m_arbeitsbereich does not. The previous pointer is
        // kept here so that the destructor can put it back and no later test sees a destroyed
        // workspace.
        m_vorher = Oberflaeche;
        Oberflaeche = &m_arbeitsbereich;
        // Terminals[0] is OP7 and Terminals[1] is OP17; Steuerungen[0] is MB_RTU with type 0 and
        // Steuerungen[1] is S7 with type 3. An entry added in front of these would shift what the
        // tests pick.
        terminal("OP7", "Panel OP7");
        terminal("OP17", "Panel OP17");
        steuerung("MB_RTU", 0);
        steuerung("S7", 3);
    }
    ~ArbeitsbereichTest() override { Oberflaeche = m_vorher; }

    // The workspace owns the object. The returned pointer stays valid when the vector grows,
    // because only the unique_ptr moves and not the terminal.
    tTerminal *terminal(const QString &kennung, const QString &name)
    {
        auto t = std::make_unique<tTerminal>();
        t->Kennung = kennung;
        t->PanelName = name;
        m_arbeitsbereich.Terminals.push_back(std::move(t));
        return m_arbeitsbereich.Terminals.back().get();
    }

    tSteuerung *steuerung(const QString &kennung, uint8_t typ)
    {
        auto s = std::make_unique<tSteuerung>();
        s->SPSKennung = kennung;
        s->SteuerungName = kennung;
        s->steuerungstyp = typ;
        m_arbeitsbereich.Steuerungen.push_back(std::move(s));
        return m_arbeitsbereich.Steuerungen.back().get();
    }

    QString datei(const QString &name) const { return m_dir.file(name); }

    TempDir m_dir;
    Meldungen m_meldungen;
    tOberflaeche m_arbeitsbereich;
    tOberflaeche *m_vorher = nullptr;
};

TEST_F(ArbeitsbereichTest, TerminalAndCouplingAreTheWorkspaceObjectsOfTheirIdentification)
{
    tProjekt p;
    p.filename = datei("Anlage.qvx");
    p.Plattform = m_arbeitsbereich.Terminals[1].get();
    p.Steuerung = m_arbeitsbereich.Steuerungen[0].get();
    p.Steuerung->ComPort = QStringLiteral("COM3");
    p.Steuerung->Stationsnummer = 7;
    ASSERT_TRUE(ProjektDatei::speichern(p));

    // The project and the workspace share this one object, so the saved values are overwritten
    // before loading. Otherwise COM3 and 7 would still stand there and the checks below would pass
    // without the reader doing anything.
    p.Steuerung->ComPort = QStringLiteral("COM1");
    p.Steuerung->Stationsnummer = 1;
    auto q = ProjektDatei::laden(datei("Anlage.qvx"));
    ASSERT_TRUE(q);
    // Pointers are compared, not contents: a loaded project refers to the workspace's own objects
    // and holds no copies of them.
    EXPECT_EQ(q->Plattform, m_arbeitsbereich.Terminals[1].get());
    EXPECT_EQ(q->Steuerung, m_arbeitsbereich.Steuerungen[0].get());
    // The file's connection values go into the workspace's coupling.
    EXPECT_EQ(q->Steuerung->ComPort, "COM3");
    EXPECT_EQ(q->Steuerung->Stationsnummer, 7);
    EXPECT_TRUE(m_meldungen.liste.empty());
}

TEST_F(ArbeitsbereichTest, AddressesOfAType3CouplingSurviveSaveAndLoad)
{
    tProjekt p;
    p.filename = datei("S7.qvx");
    p.Plattform = m_arbeitsbereich.Terminals[0].get();
    p.Steuerung = m_arbeitsbereich.Steuerungen[1].get();
    p.TransReadAdr = 3114;
    p.TransWriteAdr = 0x0AFF;
    p.LEDRegAdr = 0x01FF;
    p.MeldeRegister = 0x0280;
    p.variablen.push_back(std::make_unique<tVariable>(QStringLiteral("v")));
    // A type 3 coupling writes an address as high and low byte in three digits each: 0x12FE has
    // the bytes 0x12 = 18 and 0xFE = 254, hence "018,254" in the file.
    p.variablen.back()->adresse = 0x12FE;
    ASSERT_TRUE(ProjektDatei::speichern(p));
    const QByteArray erstes = m_dir.read("S7.qvx");
    EXPECT_TRUE(erstes.contains("-Variable(0;018,254;"));

    auto q = ProjektDatei::laden(datei("S7.qvx"));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->steuerungstyp(), 3);
    EXPECT_EQ(q->TransReadAdr, 3114);
    EXPECT_EQ(q->TransWriteAdr, 0x0AFF);
    EXPECT_EQ(q->LEDRegAdr, 0x01FF);
    EXPECT_EQ(q->MeldeRegister, 0x0280u);
    EXPECT_EQ(q->variablen[0]->adresse, 0x12FEu);
    q->filename = datei("S7b.qvx");
    ASSERT_TRUE(ProjektDatei::speichern(*q));
    // Both files must agree byte for byte, so nothing is lost or reformatted in the round trip and
    // the project's own file name does not show up in its text.
    EXPECT_EQ(m_dir.read("S7b.qvx"), erstes);
}

TEST_F(ArbeitsbereichTest, AnUninstalledTerminalOrCouplingIsReplacedByTheFirstAndTheUserIsTold)
{
    // Neither OP99 nor AS511 exists in the fixture's workspace. The coupling line names COM2,
    // which differs from the COM1 expected below and so shows whether the file's values were taken
    // over.
    m_dir.write("Fremd.qvx", "{V7}\r\n-Terminal(\"OP99\")\r\n-Steuerung(\"\";0;\"COM2\";\"9600\";\"8\";\"1\";0;2000;200;1;False;False;\"AS511\";\"\";\"\")\r\n");
    auto q = ProjektDatei::laden(datei("Fremd.qvx"));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->Plattform, m_arbeitsbereich.Terminals[0].get());
    EXPECT_EQ(q->Steuerung, m_arbeitsbereich.Steuerungen[0].get());
    // The stand-in keeps its own connection values.
    EXPECT_EQ(q->Steuerung->ComPort, "COM1");
    // One message comes for each missing part, the terminal's before the coupling's.
    ASSERT_EQ(m_meldungen.liste.size(), 2u);
    EXPECT_TRUE(m_meldungen.liste[0].text.contains("OP99"));
    EXPECT_TRUE(m_meldungen.liste[1].text.contains("AS511"));
}

TEST_F(ArbeitsbereichTest, ASecondTerminalLineCountsOnlyWhenItMatches)
{
    // The unknown OP99 comes after a match, so OP17 stays and no message appears. In the second
    // file both lines match and the later one, OP7, wins.
    m_dir.write("Zwei.qvx", "{V7}\r\n-Terminal(\"OP17\")\r\n-Terminal(\"OP99\")\r\n");
    auto q = ProjektDatei::laden(datei("Zwei.qvx"));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->Plattform, m_arbeitsbereich.Terminals[1].get());
    EXPECT_TRUE(m_meldungen.liste.empty());
    m_dir.write("Drei.qvx", "{V7}\r\n-Terminal(\"OP17\")\r\n-Terminal(\"OP7\")\r\n");
    EXPECT_EQ(ProjektDatei::laden(datei("Drei.qvx"))->Plattform, m_arbeitsbereich.Terminals[0].get());
}

TEST_F(ArbeitsbereichTest, TheOpenProjectIsTheProjectRecordsReferToOutsideAnOperation)
{
    // The fixture's workspace starts without an open project, and no operation has named one, so
    // there is nothing to refer to.
    EXPECT_EQ(aktuelles_projekt(), nullptr);
    m_arbeitsbereich.OpenProjekt = std::make_unique<tProjekt>();
    m_arbeitsbereich.OpenProjekt->Steuerung = m_arbeitsbereich.Steuerungen[1].get();
    EXPECT_EQ(aktuelles_projekt(), m_arbeitsbereich.OpenProjekt.get());
    EXPECT_EQ(projekt_steuerungstyp(), 3);
    // The project points to a coupling that the workspace owns, so it is released while that
    // coupling still exists.
    m_arbeitsbereich.OpenProjekt.reset();
}

} // namespace
