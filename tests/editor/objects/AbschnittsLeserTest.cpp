// The older sectioned project text, from small files written by hand.
#include "../model/Meldungen.h"
#include "TempDir.h"

#include "AbschnittsLeser.h"
#include "tBild.h"
#include "tObjektEinAusgabe.h"
#include "tObjektGrafikGruppe.h"
#include "tObjektBargraf.h"
#include "tObjektBitmap.h"
#include "tObjektDatum.h"
#include "tObjektKreis.h"
#include "tObjektLinie.h"
#include "tObjektPlotgraf.h"
#include "tObjektPolygon.h"
#include "tObjektRechteck.h"
#include "tObjektText.h"
#include "tObjektTextliste.h"
#include "tObjektZeit.h"

#include "ProjektDatei.h"
#include "tAlarm.h"
#include "tKopf.h"
#include "tMeldung.h"
#include "tOberflaeche.h"
#include "tProjekt.h"
#include "tSteuerung.h"
#include "tTaste.h"
#include "tTerminal.h"
#include "tTextListenItem.h"
#include "tTextliste.h"
#include "tVariable.h"

#include <QFile>
#include <gtest/gtest.h>

#include <typeinfo>

namespace {

const QByteArray Anfang = "; --- QVX-Zorv Projektdatei\r\n"
                          "[Head]\r\n-Name=\"Anlage\"\r\n"
                          "[Terminal]\r\n-DOSVersion=\"C:\\QVX\\PNL_302.TRM\"\r\n"
                          "[PLC]\r\n-DOSVersion=\"DRV_010.DRV\"\r\n";

// Gives each test a workspace with two terminals and two couplings, a place to write the old file,
// and a collector for the messages shown. The loader looks up terminals and couplings through the
// global Oberflaeche, so the fixture redirects that pointer for the length of a test.
class AbschnittsLeserTest : public ::testing::Test {
protected:
    AbschnittsLeserTest()
    {
        // Remembered so that the destructor can hand the global back before m_arbeitsbereich is
        // gone.
        m_vorher = Oberflaeche;
        Oberflaeche = &m_arbeitsbereich;
        // The order matters to the tests: entry 0 is what an unknown name falls back to, entry 1
        // is the one Anfang asks for.
        terminal("PNL_2MBM.TRM", "Panel 2MBM");
        terminal("PNL_302.TRM", "Panel 302");
        steuerung("DRV_000.DRV", "Demo");
        steuerung("DRV_010.DRV", "Modbus RTU");
    }
    ~AbschnittsLeserTest() override { Oberflaeche = m_vorher; }

    void terminal(const QString &dos, const QString &name)
    {
        auto t = std::make_unique<tTerminal>();
        // The loader finds a terminal by this file name; the other two fields get the display
        // name, which the warnings quote in brackets.
        t->DOSVersion = dos;
        t->PanelName = name;
        t->Kennung = name;
        m_arbeitsbereich.Terminals.push_back(std::move(t));
    }
    void steuerung(const QString &dos, const QString &name)
    {
        auto s = std::make_unique<tSteuerung>();
        // As with terminals, the file name is the key and the other fields hold the display name.
        s->DOSVersion = dos;
        s->SteuerungName = name;
        s->SPSKennung = name;
        m_arbeitsbereich.Steuerungen.push_back(std::move(s));
    }

    // Reads `inhalt` as a file into `projekt`.
    bool lesen(const QByteArray &inhalt) { return lesen(inhalt, projekt); }
    bool lesen(const QByteArray &inhalt, tProjekt &ziel)
    {
        pfad = dir.write(QStringLiteral("Alt.qvx"), inhalt);
        // Makes `ziel` the current project while the load runs; the binding ends when the function
        // returns.
        const ProjektBezug bezug(&ziel);
        // Static, with the project passed in, so a test can load into a fresh project as well as
        // into the member.
        return AbschnittsLeser::laden(pfad, ziel);
    }
    // The project stores its pictures under a base type, hence the cast.
    tBild &bild(size_t i) { return static_cast<tBild &>(*projekt.Bilder.at(i)); }
    // The messages that name skipped lines: the one closing report.
    QStringList bericht() const { return meldungen.texte().filter(QStringLiteral("Projektdatei [")); }

    TempDir dir;
    QString pfad;
    Meldungen meldungen;
    tProjekt projekt;
    // After a load, Plattform and Steuerung of the project point to entries of this workspace and
    // not to copies.
    tOberflaeche m_arbeitsbereich;
    tOberflaeche *m_vorher = nullptr;
};

TEST_F(AbschnittsLeserTest, AVariableLoadsMarkedChangedAndTheProjectSavesAsCurrentFormatWithBackup)
{
    // The old record gives the address as two parts and the type as a number, while the current
    // form has a type name: 10,5 is 10 * 256 + 5 = 2565, and type 2 becomes "Integer".
    ASSERT_TRUE(lesen(Anfang + "[Variables]\r\n-Variable(1;10,5;2;2;0;\"Motor\")\r\n"));
    EXPECT_TRUE(meldungen.liste.empty()) << meldungen.texte().join('\n').toStdString();
    ASSERT_EQ(projekt.variablen.size(), 1u);
    const tVariable &v = *projekt.variablen[0];
    EXPECT_EQ(v.VariablenIndex, 1);
    EXPECT_EQ(v.VariablenName, "Motor");
    EXPECT_EQ(v.adresse, 2565u);
    EXPECT_EQ(v.vartype, "Integer");
    EXPECT_EQ(v.laenge, 2);
    // Set by the load alone, since the text in memory no longer matches the old file and saving
    // will change its format.
    EXPECT_TRUE(projekt.veraendert);
    EXPECT_EQ(projekt.filename, pfad);
    EXPECT_EQ(projekt.Kopfdaten->ProjektName, "Anlage");
    // Entry 1 in both lists, which also shows that the folder in front of PNL_302.TRM was cut off.
    EXPECT_EQ(projekt.Plattform, m_arbeitsbereich.Terminals[1].get());
    EXPECT_EQ(projekt.Steuerung, m_arbeitsbereich.Steuerungen[1].get());

    ASSERT_TRUE(ProjektDatei::speichern(projekt));
    // The project keeps its file name, so the new format replaces the old file on saving. The old
    // bytes move to a backup beside it and must be unchanged there.
    EXPECT_TRUE(dir.read(QStringLiteral("Alt.qvx")).startsWith("{V7}"));
    EXPECT_EQ(dir.read(QStringLiteral("Alt.BAK")), Anfang + "[Variables]\r\n-Variable(1;10,5;2;2;0;\"Motor\")\r\n");
}

TEST_F(AbschnittsLeserTest, WithoutTerminalTypeOrCouplingNoProjectIsGiven)
{
    struct Fall {
        const char *name;
        QByteArray text;
    };
    // Each text lacks one of the two sections a project cannot do without. A section that is there
    // but names something unknown is treated more gently, as the next test shows.
    const Fall faelle[] = {
        {"no PLC section", "; ---\r\n[Terminal]\r\n-DOSVersion=\"PNL_302.TRM\"\r\n"},
        {"no terminal section", "; ---\r\n[PLC]\r\n-DOSVersion=\"DRV_000.DRV\"\r\n"},
    };
    for (const Fall &fall : faelle) {
        // Messages pile up in the fixture, so each row starts with an empty list to allow an exact
        // comparison.
        meldungen.leeren();
        // A fresh project for each row keeps the rows independent of each other.
        tProjekt frisch;
        EXPECT_FALSE(lesen(fall.text, frisch)) << fall.name;
        EXPECT_EQ(meldungen.texte(),
                  QStringList{"Projektdatei fehlerhaft oder kein QVX-Zorv-pro Projekt,#Laden abgebrochen !"})
            << fall.name;
    }
}

TEST_F(AbschnittsLeserTest, AnUnknownTerminalOrCouplingWarnsAndTakesTheFirst)
{
    // The terminal name is empty and the coupling unknown. Both sections exist, so the load goes
    // on, warns once for each and takes the first entry of each list.
    ASSERT_TRUE(lesen("; ---\r\n[Terminal]\r\n-DOSVersion=\"\"\r\n[PLC]\r\n-DOSVersion=\"X.DRV\"\r\n"));
    EXPECT_EQ(projekt.Plattform, m_arbeitsbereich.Terminals[0].get());
    EXPECT_EQ(projekt.Steuerung, m_arbeitsbereich.Steuerungen[0].get());
    // The entries below are read by index, so the count has to be right first.
    ASSERT_EQ(meldungen.liste.size(), 2u);
    EXPECT_EQ(meldungen.liste[0].art, MsgWarnung);
    EXPECT_TRUE(meldungen.liste[0].text.startsWith(
        "Zielplattform im Projektfile nicht vorhanden oder unbekannt !#Bitte nach dem Ledevorgang korrigieren#"));
    // An empty name is shown as xxx.TRM, followed by the terminal taken in its place.
    EXPECT_TRUE(meldungen.liste[0].text.contains("[xxx.TRM]")) << meldungen.liste[0].text.toStdString();
    EXPECT_TRUE(meldungen.liste[0].text.contains("[Panel 2MBM]"));
    EXPECT_TRUE(meldungen.liste[1].text.startsWith("Steuerung im Projektfile nicht vorhanden oder unbekannt !"));
    EXPECT_TRUE(meldungen.liste[1].text.contains("[X.DRV]"));
}

TEST_F(AbschnittsLeserTest, HeadTerminalAndPlcKeyLines)
{
    // The sections come in another order than usual, and [Head] appears twice. The second one
    // continues the first, so "Zweiter" replaces "Erster". The coupling file is written in lower
    // case and behind a folder, and must be found all the same.
    ASSERT_TRUE(lesen("; ---\r\n[PLC]\r\n-TBReadAdr=\"12\"\r\n-Alarmsort=\"2\"\r\n-DOSVersion=\"a\\drv_000.drv\"\r\n"
                      "-Steuerung(\"010\";0;7;9;1;\"COM2\";\"19200\";\"8\";\"1\";0;1000;100;3;False;False;True;11)\r\n"
                      "[Terminal]\r\n-DOSVersion=\"PNL_302.TRM\"\r\n"
                      "[Head]\r\n-Name=\"Erster\"\r\n[Head]\r\n-Name=\"Zweiter\"\r\n-Author=\"Ich\"\r\n"
                      "-created=\"01.02.1999\"\r\n-changed=\"03.04.2000\"\r\n-Info1=\"a\"\r\n-Info2=\"b\"\r\n"
                      "-Info3=\"c\"\r\n-Startpicture=\"x\"\r\n"));
    const tKopf &k = *projekt.Kopfdaten;
    EXPECT_EQ(k.ProjektName, "Zweiter");
    EXPECT_EQ(k.Autor, "Ich");
    EXPECT_EQ(k.Erstellt, "01.02.1999");
    EXPECT_EQ(k.Geaendert, "03.04.2000");
    EXPECT_EQ(k.info1 + k.info2 + k.info3, "abc");
    // "x" is no picture number, and the start picture ends up as 1.
    EXPECT_EQ(k.startbild, 1);
    // The "010" in the -Steuerung line does not choose the coupling; the -DOSVersion line does.
    EXPECT_EQ(projekt.Steuerung, m_arbeitsbereich.Steuerungen[0].get());
    EXPECT_EQ(projekt.AlarmBitSort, 1) << "the coupling line came after the key line";
    // The key line had given 12, but the -Steuerung line comes later and sets 7. For lines that
    // set the same value the last one wins.
    EXPECT_EQ(projekt.TransReadAdr, 7);
    EXPECT_EQ(projekt.TransWriteAdr, 9);
    EXPECT_EQ(projekt.LEDRegAdr, 11);
    // Taken from the last of the three flags in the -Steuerung line, the only one that is True.
    EXPECT_TRUE(projekt.tranfernumtasten);
    EXPECT_EQ(projekt.Steuerung->ComPort, "COM2");
}

TEST_F(AbschnittsLeserTest, TablesAndListsAreRead)
{
    // The old lists have no end line: a list stops at the next -TextList or at a section header.
    // Wert and Bit stand without quotes here, unlike in the current format. C4 and E4 are Ä and ä
    // in Windows-1252.
    ASSERT_TRUE(lesen(Anfang + "[PLC]\r\n-TBWriteAdr=\"\"\r\n"
                               "[Alarms]\r\n-Alarm(37;\"SYS_0816.FON\";32;5;\"\xC4nderung\")\r\n"
                               "[TextList]\r\n-TextList(\"Zust\xE4nde\";3;Wert)\r\n-Text(\"Aus\";0)\r\n-Text(\"Ein\";1)\r\n"
                               "-TextList(\"Bits\";4;Bit)\r\n"
                               "[Meldungen]\r\n-Melderegister(True;1,2)\r\n-Meldung(5;\"Pumpe l\xE4uft\")\r\n"
                               "[Unbekannt]\r\n-Meldung(6;\"noch Meldungen\")\r\n"));
    EXPECT_TRUE(meldungen.liste.empty()) << meldungen.texte().join('\n').toStdString();
    // The repeated [PLC] section carries an empty write address, which results in 30 and is not
    // reported.
    EXPECT_EQ(projekt.TransWriteAdr, 30);
    ASSERT_EQ(projekt.alarme.size(), 1u);
    const tAlarm &a = *projekt.alarme[0];
    EXPECT_EQ(a.AlarmIndex, 37);
    EXPECT_EQ(a.bitmaske, 32u);
    EXPECT_EQ(a.alarmtyp, 5);
    EXPECT_EQ(a.AlarmText, QString::fromUtf8("Änderung"));
    ASSERT_EQ(projekt.TextListen.size(), 2u);
    EXPECT_EQ(projekt.TextListen[0]->ListenName, QString::fromUtf8("Zustände"));
    EXPECT_EQ(projekt.TextListen[0]->ListenIndex, 3);
    EXPECT_TRUE(projekt.TextListen[0]->vergleichsart);
    ASSERT_EQ(projekt.TextListen[0]->TextItems.size(), 2u);
    EXPECT_EQ(projekt.TextListen[0]->TextItems[1]->TextString, "Ein");
    EXPECT_EQ(projekt.TextListen[0]->TextItems[1]->vergleichswert, 1);
    EXPECT_FALSE(projekt.TextListen[1]->vergleichsart);
    EXPECT_TRUE(projekt.MelungenAktiv);
    // 1,2 is read like a variable address: 1 * 256 + 2 = 258.
    EXPECT_EQ(projekt.MeldeRegister, 258u);
    // The second message stands under the unknown header [Unbekannt]. Such a header does not end
    // the section before it, so the record still counts as a message.
    ASSERT_EQ(projekt.meldungen.size(), 2u);
    EXPECT_EQ(projekt.meldungen[0]->MeldeNummer, 5);
    EXPECT_EQ(projekt.meldungen[0]->MeldeText, QString::fromUtf8("Pumpe läuft"));
}

TEST_F(AbschnittsLeserTest, AnAddressPartThatIsNotANumberCountsAsZero)
{
    // In the old format a part that is no number becomes 0 and the record is kept: x,5 gives 5,
    // and 3,y gives 3 * 256 = 768. A current variable record with such an address is refused
    // instead.
    ASSERT_TRUE(lesen(Anfang + "[Variables]\r\n-Variable(1;x,5;2;2;0;\"Motor\")\r\n-Variable(2;3,y;2;2;0;\"Pumpe\")\r\n"
                               "[Meldungen]\r\n-Melderegister(True;x,7)\r\n"));
    // The line is not reported either, as it counts as read.
    EXPECT_TRUE(bericht().isEmpty()) << meldungen.texte().join('\n').toStdString();
    ASSERT_EQ(projekt.variablen.size(), 2u);
    EXPECT_EQ(projekt.variablen[0]->adresse, 5u);
    EXPECT_EQ(projekt.variablen[1]->adresse, 768u);
    EXPECT_TRUE(projekt.MelungenAktiv);
    EXPECT_EQ(projekt.MeldeRegister, 7u);
}

TEST_F(AbschnittsLeserTest, OldKeysCallPicturesByNameAndAMissingTargetKeepsThePlaceholder)
{
    // The second field of -Key is the picture's first field, not its picture number: 2 means
    // "Zweites", whose number is 20. That picture follows after the keys, so the names can be
    // filled in only when all pictures are known.
    ASSERT_TRUE(lesen(Anfang + "[Pictures]\r\n-Picture(1;10;\"Start\";1)\r\n-Key(1;2;\"\")\r\n-Key(2;3;\"\")\r\n"
                               "-Key(3;0;\"\")\r\n-Picture(2;20;\"Zweites\";300)\r\n"));
    ASSERT_EQ(projekt.Bilder.size(), 2u);
    tBild &start = bild(0);
    EXPECT_EQ(start.bildnummer, 10);
    EXPECT_EQ(start.Bildname, "Start");
    // A small colour number is looked up in the VGA palette, whereas 300 below is taken as the
    // colour itself.
    EXPECT_EQ(start.hgfarbe, vga_farbe(1));
    EXPECT_EQ(start.zoomfaktor, 1.0);
    EXPECT_EQ(bild(1).hgfarbe, 300u);
    EXPECT_EQ(start.taste(1)->FunkCode, tTaste::FunkBildaufruf);
    EXPECT_EQ(start.taste(1)->FunkValue, "Zweites");
    // No picture 3 exists. The key keeps its picture call and shows a placeholder in place of the
    // name.
    EXPECT_EQ(start.taste(2)->FunkValue, "-x-x-");
    // A target of 0 means no call, so the key gets no function at all.
    EXPECT_EQ(start.taste(3)->FunkCode, 0);
}

// One row per old kind: the object's line and what it must become.
TEST_F(AbschnittsLeserTest, EveryKindWithAnOldFormLoads)
{
    // `felder` is the record without its kind number, which is put in front when the text is
    // built. `klasse` refers to a type_info object that lives as long as the program.
    struct Fall {
        int kind;
        const char *felder;
        const std::type_info &klasse;
    };
    // The five kinds 6, 7, 10, 11 and 12 share the class tObjektEinAusgabe, and 15 and 16 share
    // tObjektTextliste. Within a class the kind survives only in flags, which are checked further
    // down. Kind 20 has a shorter head than the rest.
    const Fall faelle[] = {
        {1, R"(0;0;0;1;1;0;2;1;"L";10;20;30;40)", typeid(tObjektLinie)},
        {2, R"(0;0;0;1;1;0;2;1;"R";10;10;50;10;50;30;10;30)", typeid(tObjektRechteck)},
        {3, R"(0;0;0;1;1;0;2;1;"K";10;10;20;20)", typeid(tObjektKreis)},
        {4, R"(0;0;0;1;1;0;2;1;"P";3;0;0;10;0;10;10)", typeid(tObjektPolygon)},
        {5, R"(0;0;0;4;1;0;15;1;"T";10;20;"Hallo";"S008X016.FON")", typeid(tObjektText)},
        {6, R"(0;0;0;0;1;0;15;1;"E";5;6;"S008X016.FON";1;4;"###")", typeid(tObjektEinAusgabe)},
        {7, R"(0;0;0;0;1;0;15;1;"A";5;6;"S008X016.FON";1;4;"###")", typeid(tObjektEinAusgabe)},
        {8, R"(0;0;0;0;1;0;12;1;"B";10;20;60;120;1;0;100;4)", typeid(tObjektBargraf)},
        {9, R"(0;0;0;0;1;0;7;1;"V";10;20;110;80;0;100;1;5;3;12;3;5)", typeid(tObjektPlotgraf)},
        {10, R"(0;0;0;0;1;0;15;1;"C";5;6;"S008X016.FON";1;4;"$$$")", typeid(tObjektEinAusgabe)},
        {11, R"(0;0;0;0;1;0;15;1;"S";5;6;"S008X016.FON";"$$.#";2.5;-1;8)", typeid(tObjektEinAusgabe)},
        {12, R"(0;0;0;0;1;0;15;1;"U";5;6;"S008X016.FON";"$$.#";2.5;-1;8)", typeid(tObjektEinAusgabe)},
        {13, R"(0;0;0;0;1;0;15;0;"D";1;2;"";4;"-")", typeid(tObjektDatum)},
        {14, R"(0;0;0;0;1;0;15;0;"Z";1;2;"S008X016.FON";1;"a";"p";".")", typeid(tObjektZeit)},
        {15, R"(0;0;0;1;1;1;1;1;"O";7;8;"SYST_008.FON";4;3)", typeid(tObjektTextliste)},
        {16, R"(0;0;0;1;1;1;1;1;"I";7;8;"SYST_008.FON";4;3)", typeid(tObjektTextliste)},
        {20, R"(1;2;3;"Bmp";1;2;31;22;"x.bmp";True;False;3;255)", typeid(tObjektBitmap)},
    };
    QByteArray text = Anfang + "[Pictures]\r\n-Picture(1;1;\"Alle\";0)\r\n";
    for (const Fall &fall : faelle)
        text += "-Object(" + QByteArray::number(fall.kind) + ";" + fall.felder + ")\r\n";
    ASSERT_TRUE(lesen(text));
    EXPECT_TRUE(meldungen.liste.empty()) << meldungen.texte().join('\n').toStdString();
    tBild &b = bild(0);
    // Table and objects are compared by position below, so one skipped record would shift all that
    // follow.
    ASSERT_EQ(b.bildobjekte.size(), std::size(faelle));
    int32_t groesse = 0;
    for (size_t i = 0; i < std::size(faelle); ++i) {
        tGrafikobjekt &o = *b.bildobjekte[i];
        // typeid on a reference gives the actual class of the object and not the base type.
        EXPECT_EQ(typeid(o), faelle[i].klasse) << faelle[i].kind;
        groesse += o.getsize();
    }
    // The picture keeps totals of its objects, and the loader has to bring both up to date with
    // each object it adds.
    EXPECT_EQ(b.anz_objekte, int32_t(std::size(faelle)));
    EXPECT_EQ(b.mem_belegt, groesse);
    // The loader's flags by kind.
    const auto feld = [&](size_t i) -> tObjektEinAusgabe & { return static_cast<tObjektEinAusgabe &>(*b.bildobjekte[i]); };
    // The index is the position in the table, which for kinds 1 to 16 is the kind less one. So 5
    // and 6 are kinds 6 and 7, the input and the output field, and neither is scaled or a barcode.
    EXPECT_FALSE(feld(5).ausgabefeld || feld(5).skalliert || feld(5).BarcodeEnabled);
    EXPECT_TRUE(feld(6).ausgabefeld && !feld(6).skalliert && !feld(6).BarcodeEnabled);
    // Kind 10 is the barcode field; 11 and 12 are the scaled pair, again input first and output
    // second.
    EXPECT_TRUE(feld(9).BarcodeEnabled && !feld(9).ausgabefeld);
    EXPECT_TRUE(feld(10).skalliert && !feld(10).ausgabefeld);
    EXPECT_TRUE(feld(11).skalliert && feld(11).ausgabefeld);
    // Here the pair is the other way round: kind 15 is the output and kind 16 the input.
    EXPECT_TRUE(static_cast<tObjektTextliste &>(*b.bildobjekte[14]).ausgabefeld);
    EXPECT_FALSE(static_cast<tObjektTextliste &>(*b.bildobjekte[15]).ausgabefeld);
    EXPECT_EQ(b.bildobjekte[0]->Objektname, "L");
}

TEST_F(AbschnittsLeserTest, AnUnknownKindInAGroupIsShownOnceAndTheOtherMembersLoad)
{
    ASSERT_TRUE(lesen(Anfang + "[Pictures]\r\n-Picture(1;1;\"G\";0)\r\n"
                               "-Group(0;0;0;\"Gruppe\")\r\n"
                               "-Object(1;0;0;0;1;1;0;2;1;\"L\";10;20;30;40)\r\n"
                               "-Object(17;1;2;3)\r\n"
                               "-Group(0;0;0;\"Innen\")\r\n-Object(0;1)\r\n"
                               "-Object(2;0;0;0;1;1;0;2;1;\"R\";10;10;50;10;50;30;10;30)\r\n-GroupEnd\r\n"
                               "-GroupEnd\r\n"
                               "-Object(3;0;0;0;1;1;0;2;1;\"K\";10;10;20;20)\r\n"));
    // The message appears once for the whole load although two objects are unknown; the closing
    // report names both lines.
    EXPECT_EQ(meldungen.texte().filter("Fehler : unbekanntes grafisches Objekt !!").size(), 1);
    tBild &b = bild(0);
    ASSERT_EQ(b.bildobjekte.size(), 2u);
    // Casting to a reference throws if the object is no group, which ends the test as failed.
    auto &gruppe = dynamic_cast<tObjektGrafikGruppe &>(*b.bildobjekte[0]);
    EXPECT_EQ(gruppe.Objektname, "Gruppe");
    // The line and the inner group; the unknown object leaves no empty place between them.
    ASSERT_EQ(gruppe.Items.size(), 2u);
    auto &innen = dynamic_cast<tObjektGrafikGruppe &>(*gruppe.Items[1]);
    ASSERT_EQ(innen.Items.size(), 1u);
    EXPECT_EQ(innen.Items[0]->Objektname, "R");
    // Neither a group nor its members add to the picture's totals, so just the circle behind the
    // groups is counted.
    EXPECT_EQ(b.anz_objekte, 1) << "a group counts nothing";
    EXPECT_EQ(b.mem_belegt, b.bildobjekte[1]->getsize());
    ASSERT_EQ(bericht().size(), 1);
    EXPECT_TRUE(bericht()[0].contains("Zeile 12:")) << bericht()[0].toStdString();
    EXPECT_TRUE(bericht()[0].contains("Zeile 14:"));
}

TEST_F(AbschnittsLeserTest, RecordsWithoutTheirListOrPictureAreReportedAndSkipped)
{
    // The text comes before any list, and the key, the object and the group come before any
    // picture. They have nothing to belong to and must not be attached to what follows.
    ASSERT_TRUE(lesen(Anfang + "[TextList]\r\n-Text(\"Waise\";1)\r\n"
                               "[Pictures]\r\n-Key(1;2;\"\")\r\n"
                               "-Object(1;0;0;0;1;1;0;2;1;\"L\";10;20;30;40)\r\n"
                               "-Group(0;0;0;\"G\")\r\n-Object(1;0;0;0;1;1;0;2;1;\"L\";1;2;3;4)\r\n-GroupEnd\r\n"
                               "-Picture(1;1;\"Danach\";0)\r\n"));
    EXPECT_TRUE(projekt.TextListen.empty());
    ASSERT_EQ(projekt.Bilder.size(), 1u);
    // The members of the homeless group are skipped along with it, otherwise they would turn up
    // here.
    EXPECT_TRUE(bild(0).bildobjekte.empty());
    ASSERT_EQ(bericht().size(), 1);
    for (int zeile : {9, 11, 12, 13})
        EXPECT_TRUE(bericht()[0].contains(QStringLiteral("Zeile %1:").arg(zeile))) << zeile << bericht()[0].toStdString();
}

TEST_F(AbschnittsLeserTest, DamagedStructureIsReportedOnceEachAndTheRestLoads)
{
    const QByteArray text = "; ---\r\n-Name=\"vor jedem Abschnitt\"\r\n-Variable(1;1;1;1;1;\"x\")\r\n"
                            "[Terminal\r\n-DOSVersion=\"PNL_302.TRM\"\r\n[PLC]\r\n-DOSVersion=\"DRV_000.DRV\"\r\n"
                            "[Variables]\r\n-Variable(1;kaputt;2;2;0;\"A\")\r\n-Variable(2;1;13;2;0;\"B\")\r\n"
                            "-Variable(3;3;3;2;0;\"C\")\r\n"
                            "[Head]\r\n-Info1=\"" + QByteArray(4990, 'x') + "\"\r\n-Info2=\"" + QByteArray(6000, 'x') + "\"\r\n"
                            "[Pictures]\r\n-GroupEnd\r\n-GroupEnd\r\n-Picture(1;1;\"B\";0)\r\n"
                            "-Group(0;0;0;\"offen\")\r\n-Object(1;0;0;0;1;1;0;2;1;\"L\";1;2;3;4)\r\n"
                            "[Alarms]\r\n-Alarm(1;\"SYS_0816.FON\";1;0;\"A\")\r\n"
                            "-Polygon ohne Art\r\n";
    ASSERT_TRUE(lesen(text));
    const QStringList t = meldungen.texte();
    // Each of the two messages is shown once, however many lines give cause for it.
    EXPECT_EQ(t.filter("Projektfile fehlerhaft !").size(), 1);
    EXPECT_EQ(t.filter("Projektfile fehlerhaft (Gruppenfehler)!").size(), 1);
    // Only the third variable is whole, and the two damaged ones before it do not stop the
    // section.
    ASSERT_EQ(projekt.variablen.size(), 1u);
    EXPECT_EQ(projekt.variablen[0]->VariablenName, "C");
    EXPECT_EQ(projekt.Kopfdaten->info1.size(), 4990);
    EXPECT_EQ(projekt.Kopfdaten->info2, "") << "the line is cut after character 5001, its closing quote with it";
    ASSERT_EQ(projekt.alarme.size(), 1u) << "the open group ended at the section header";
    ASSERT_EQ(bild(0).bildobjekte.size(), 1u);
    // The group without an end line is kept together with the member read so far.
    EXPECT_EQ(dynamic_cast<tObjektGrafikGruppe &>(*bild(0).bildobjekte[0]).Items.size(), 1u);
    ASSERT_EQ(bericht().size(), 1);
    // In turn: two records before any section, two damaged variables, two group ends without a
    // group, and a line that is no record.
    for (int zeile : {2, 3, 9, 10, 16, 17, 23})
        EXPECT_TRUE(bericht()[0].contains(QStringLiteral("Zeile %1:").arg(zeile))) << zeile << bericht()[0].toStdString();
    // The good variable between the damaged lines must not be reported.
    EXPECT_FALSE(bericht()[0].contains(QStringLiteral("Zeile 11:")));
}

TEST_F(AbschnittsLeserTest, CutOffAndDeeplyNestedGroupsEndWithoutLosingTheLoad)
{
    // A hundred nested groups go well past the permitted depth. The file then stops in the middle
    // of a record inside a group that is never closed.
    QByteArray text = Anfang + "[Pictures]\r\n-Picture(1;1;\"Tief\";0)\r\n";
    for (int i = 0; i < 100; ++i)
        text += "-Group(0;0;0;\"G\")\r\n";
    text += "-Object(1;0;0;0;1;1;0;2;1;\"L\";1;2;3;4)\r\n";
    for (int i = 0; i < 100; ++i)
        text += "-GroupEnd\r\n";
    text += "-Object(1;0;0;0;1;1;0;2;1;\"Danach\";1;2;3;4)\r\n-Group(0;0;0;\"abgeschnitten\")\r\n-Object(1;0;0";
    ASSERT_TRUE(lesen(text));
    tBild &b = bild(0);
    // The nested groups, the line "Danach" and the group cut off at the end. "Danach" is found at
    // picture level only if the ends of the groups beyond the limit are matched up as well.
    ASSERT_EQ(b.bildobjekte.size(), 3u);
    EXPECT_EQ(b.bildobjekte[1]->Objektname, "Danach");
    // Starts at 1 for the line itself; the loop adds one for each group that holds something,
    // which gives MaxTiefe + 1 in the end.
    int tiefe = 1;
    for (auto *g = dynamic_cast<tObjektGrafikGruppe *>(b.bildobjekte[0].get()); g && !g->Items.empty();
         g = dynamic_cast<tObjektGrafikGruppe *>(g->Items.back().get()))
        ++tiefe;
    EXPECT_EQ(tiefe, tObjektGrafikGruppe::MaxTiefe + 1) << "the line sits in the deepest group allowed";
    // Too much depth and the missing end together still lead to a single message.
    EXPECT_EQ(meldungen.texte().filter("Gruppenfehler").size(), 1);
}

// The return value says whether the key matched, and the value replaces the line in place. A
// matching key without two quotes is still a match and leaves an empty text. If the key does not
// match, case included, the line stays as it was, so the next key can be tried on it.
TEST_F(AbschnittsLeserTest, GetHeadvalueTakesTheTextBetweenTheFirstTwoQuotes)
{
    struct Fall {
        const char *zeile;
        const char *key;
        bool treffer;
        const char *danach;
    };
    const Fall faelle[] = {
        {R"(Name="Anlage 1" "x")", "Name", true, "Anlage 1"},
        {R"(Name=ohne)", "Name", true, ""},
        {R"(Name="offen)", "Name", true, ""},
        {R"(name="klein")", "Name", false, R"(name="klein")"},
        {R"(Author="A")", "Name", false, R"(Author="A")"},
    };
    for (const Fall &fall : faelle) {
        QString zeile = QString::fromUtf8(fall.zeile);
        EXPECT_EQ(AbschnittsLeser::get_headvalue(zeile, QString::fromUtf8(fall.key)), fall.treffer) << fall.zeile;
        EXPECT_EQ(zeile, QString::fromUtf8(fall.danach)) << fall.zeile;
    }
}

TEST_F(AbschnittsLeserTest, AFileThatIsGoneOrOfAnotherKindIsReported)
{
    // A missing file and a file in the current format are both refused, but with different
    // messages, in this order.
    EXPECT_FALSE(AbschnittsLeser::laden(dir.file(QStringLiteral("fehlt.qvx")), projekt));
    EXPECT_FALSE(lesen("{V7}\r\n"));
    EXPECT_EQ(meldungen.texte(), (QStringList{"Datei kann nicht geöffnet werden - keine QVX-Zorv-pro Projekt-File !",
                                              "Projektdatei fehlerhaft oder kein QVX-Zorv-pro Projekt,#Laden abgebrochen !"}));
}

} // namespace

TEST_F(AbschnittsLeserTest, EveryObjectKindsSpoiltRecordIsReportedWithItsLineAndNotKept)
{
    // One good record for each kind; every one of them is then damaged in three ways.
    const char *objekte[] = {
        R"(-Object(1;0;0;0;1;1;0;2;1;"L";10;20;30;40))",
        R"(-Object(2;0;0;0;1;1;0;2;1;"R";10;10;50;10;50;30;10;30))",
        R"(-Object(3;0;0;0;1;1;0;2;1;"K";10;10;20;20))",
        R"(-Object(4;0;0;0;1;1;0;2;1;"P";3;0;0;10;0;10;10))",
        R"(-Object(5;0;0;0;4;1;0;15;1;"T";10;20;"Hallo";"S008X016.FON"))",
        R"(-Object(6;0;0;0;0;1;0;15;1;"E";5;6;"S008X016.FON";1;4;"###"))",
        R"(-Object(7;0;0;0;0;1;0;15;1;"A";5;6;"S008X016.FON";1;4;"###"))",
        R"(-Object(8;0;0;0;0;1;0;12;1;"B";10;20;60;120;1;0;100;4))",
        R"(-Object(9;0;0;0;0;1;0;7;1;"V";10;20;110;80;0;100;1;5;3;12;3;5))",
        R"(-Object(10;0;0;0;0;1;0;15;1;"C";5;6;"S008X016.FON";1;4;"$$$"))",
        R"(-Object(11;0;0;0;0;1;0;15;1;"S";5;6;"S008X016.FON";"$$.#";2.5;-1;8))",
        R"(-Object(12;0;0;0;0;1;0;15;1;"U";5;6;"S008X016.FON";"$$.#";2.5;-1;8))",
        R"(-Object(13;0;0;0;0;1;0;15;0;"D";1;2;"";4;"-"))",
        R"(-Object(14;0;0;0;0;1;0;15;0;"Z";1;2;"S008X016.FON";1;"a";"p";"."))",
        R"(-Object(15;0;0;0;1;1;1;1;1;"O";7;8;"SYST_008.FON";4;3))",
        R"(-Object(16;0;0;0;1;1;1;1;1;"I";7;8;"SYST_008.FON";4;3))",
        R"(-Object(20;1;2;3;"Bmp";1;2;31;22;"x.bmp";True;False;3;255))",
    };
    struct Schaden {
        const char *name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        QByteArray (*anwenden)(const QByteArray &zeile);
    };
    // The damage hits the shape of the record and not its values: half of it is gone, the closing
    // bracket is missing, or a second record follows on the same line. In the last case the good
    // first part must not be kept either.
    const Schaden schaeden[] = {
        {"cutInHalf", [](const QByteArray &z) { return z.left(z.size() / 2); }},
        {"cutBeforeClose", [](const QByteArray &z) { return z.chopped(1); }},
        {"textAfterClose", [](const QByteArray &z) { return z + "-Object(1;0)"; }},
    };
    const QByteArray bild = Anfang + "[Pictures]\r\n-Picture(1;10;\"Start\";1)\r\n";
    for (const char *objekt : objekte) {
        meldungen.leeren();
        // The undamaged record has to load first. Otherwise an empty picture further down would
        // prove nothing about the damage.
        tProjekt gut;
        ASSERT_TRUE(lesen(bild + objekt + "\r\n", gut)) << objekt;
        EXPECT_EQ(static_cast<tBild &>(*gut.Bilder.at(0)).bildobjekte.size(), 1u) << objekt;
        for (const Schaden &schaden : schaeden) {
            SCOPED_TRACE(std::string(objekt) + " " + schaden.name);
            meldungen.leeren();
            tProjekt p;
            // A spoilt object does not make the load fail; it is left out and named in the report.
            ASSERT_TRUE(lesen(bild + schaden.anwenden(objekt) + "\r\n", p));
            EXPECT_TRUE(static_cast<tBild &>(*p.Bilder.at(0)).bildobjekte.empty());
            // The blank after the colon belongs to the pattern, so the line number must be
            // followed by a text.
            EXPECT_TRUE(meldungen.texte().join('#').contains("Zeile 10: ")) << meldungen.texte().join('#').toStdString();
        }
    }
}
