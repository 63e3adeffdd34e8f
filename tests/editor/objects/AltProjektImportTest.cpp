// The binary project import on projects and picture files built here byte
// by byte from their formats.
#include "AltProjektImport.h"
#include "AltProjektFixture.h"
#include "tBild.h"
#include "tObjektGrafikGruppe.h"
#include "tObjektPolygon.h"

#include "../model/Meldungen.h"
#include "TempDir.h"
#include "qvxtypes.h"
#include "tAlarm.h"
#include "tKopf.h"
#include "tOberflaeche.h"
#include "tProjekt.h"
#include "tSteuerung.h"
#include "tTaste.h"
#include "tTerminal.h"
#include "tVariable.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The expected texts must match the importer's wording character for character, because the tests
// compare them as a prefix or as a substring of the reported message.
const QString FileNotFound = QStringLiteral("OS-Error : File not found !");
const QString WrongObject = QStringLiteral("Fehler : unbekanntes grafisches Objekt !!");

// The imported project; nullptr when the import failed.
std::unique_ptr<tProjekt> lesen(const QString &pfad, const AltProjektImport::Fortschritt &fortschritt = {})
{
    // The importer fills a project handed in by reference and reports success as a bool. On
    // failure the project is destroyed here with whatever it already holds, so a caller sees
    // either a complete import or nullptr.
    auto projekt = std::make_unique<tProjekt>();
    return AltProjektImport::lesen(pfad, *projekt, fortschritt) ? std::move(projekt) : nullptr;
}

// Gives each test its own temporary folder, workspace and message list, since googletest builds a
// new fixture object per test. The importer looks up terminals and couplings through the global
// `Oberflaeche`, so the workspace has to be in place before `lesen` runs.
class AltProjektImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The global is remembered before it is redirected, so that TearDown can put back whatever
        // was set before this test.
        m_vorher = Oberflaeche;
        Oberflaeche = &arbeitsbereich;
        // The order matters: entry 0 is the fallback for an unknown name, while entry 1 shows that
        // a name was really matched. The coupling list below is built on the same pattern.
        for (const char *dos : {"PNL_2MBM.TRM", "PNL_4TFT.TRM"}) {
            auto t = std::make_unique<tTerminal>();
            t->DOSVersion = QString::fromLatin1(dos);
            arbeitsbereich.Terminals.push_back(std::move(t));
        }
        for (const char *dos : {"S5_AS511.CPL", "MODBUS.CPL"}) {
            auto s = std::make_unique<tSteuerung>();
            s->DOSVersion = QString::fromLatin1(dos);
            arbeitsbereich.Steuerungen.push_back(std::move(s));
        }
    }
    // Runs after the test body, even when an ASSERT ended it early, and before the members are
    // destroyed. Without it the global would keep pointing at a workspace that no longer exists.
    void TearDown() override { Oberflaeche = m_vorher; }

    // Writes the project as "ANLAGE.PRJ" and imports it.
    std::unique_ptr<tProjekt> importieren(const AltProjekt &prj)
    {
        return lesen(ordner.write(QStringLiteral("ANLAGE.PRJ"), prj.datei()));
    }
    // The cast is unchecked, so it relies on the importer putting nothing but tBild objects into
    // `Bilder`.
    tBild &bild(tProjekt &p, size_t i) { return static_cast<tBild &>(*p.Bilder.at(i)); }

    TempDir ordner;
    tOberflaeche arbeitsbereich;
    Meldungen meldungen;

private:
    // Not owned; just the earlier value of the global, held between SetUp and TearDown.
    tOberflaeche *m_vorher = nullptr;
};

TEST_F(AltProjektImportTest, HeadAlarmsAndVariablesFollowTheRecords)
{
    AltProjekt prj;
    // The literal is split because a hex escape takes in all hex digits that follow: "\x81fstand"
    // would be read as one oversized character. 0x81 is "ü" in code page 437, and the outer blanks
    // are there to be trimmed from the project name.
    prj.kopf = AltProjekt::kopfSatz("  Pr\x81" "fstand ", "PNL_4TFT.TRM", "MODBUS.CPL", 100, 200);
    // Alarm 37, dynamic, "Übertemperatur" in code page 437.
    prj.alarme << AltProjekt::alarmSatz(37, "SYS_0816.FON", {1, 0, 0, 0}, " \x9A" "bertemperatur ");
    prj.alarme << AltProjekt::alarmSatz(3, "SYS_0816.FON", {0, 1, 1, 1}, "Druck");
    prj.variablen << AltProjekt::variableSatz("Motor", 2565, 2, 2) << AltProjekt::variableSatz("L\x84" "nge", 7, 2, 2);
    const auto p = importieren(prj);
    ASSERT_TRUE(p);
    EXPECT_TRUE(meldungen.liste.empty()) << meldungen.texte().join(u'|').toStdString();

    EXPECT_EQ(p->Kopfdaten->ProjektName, QStringLiteral("Prüfstand"));
    EXPECT_EQ(p->Kopfdaten->Autor, QStringLiteral("Autor"));
    EXPECT_EQ(p->Kopfdaten->Erstellt, QStringLiteral("01.02.1999"));
    // Unlike the project name, the info line keeps its leading blank.
    EXPECT_EQ(p->Kopfdaten->info1, QStringLiteral(" Zeile 1"));
    EXPECT_EQ(p->Kopfdaten->startbild, 1);
    EXPECT_EQ(p->Plattform, arbeitsbereich.Terminals[1].get());
    EXPECT_EQ(p->Steuerung, arbeitsbereich.Steuerungen[1].get());
    EXPECT_EQ(p->TransReadAdr, 100);
    EXPECT_EQ(p->TransWriteAdr, 200);
    EXPECT_TRUE(p->TransReadEnable && p->transWriteenable);
    EXPECT_FALSE(p->QBitsReadEnable || p->LEDRegEnable);
    EXPECT_EQ(p->AlarmBitSort, 2);
    // An import has no file of its own yet and counts as changed, although the data came from an
    // existing project.
    EXPECT_TRUE(p->filename.isEmpty());
    EXPECT_TRUE(p->veraendert);

    ASSERT_EQ(p->alarme.size(), 2u);
    const tAlarm &a = *p->alarme[0];
    EXPECT_EQ(a.AlarmIndex, 37);
    // The head gives 100 as read base and 200 as write base, so alarm 37 lies 5 past the first and
    // 8 past the second. The mask follows from the number within its byte: 37 = 4 * 8 + 5 gives
    // bit 5, which is 32, and alarm 3 below gives bit 3, which is 8.
    EXPECT_EQ(a.adresse_in, 105u);
    EXPECT_EQ(a.adresse_out, 208u);
    EXPECT_EQ(a.bitmaske, 32u);
    EXPECT_EQ(a.alarmtyp, tAlarm::Dynamisch);
    EXPECT_EQ(a.AlarmText, QStringLiteral("Übertemperatur"));
    EXPECT_EQ(a.zeichensatz, QStringLiteral("SYS_0816.FON"));
    // The four type bytes of the record become flags in one value. {0, 1, 1, 1} leaves out the
    // dynamic flag and combines the other three.
    EXPECT_EQ(p->alarme[1]->alarmtyp, tAlarm::Unterbrechend | tAlarm::HistoryKommen | tAlarm::HistoryGehen);
    EXPECT_EQ(p->alarme[1]->bitmaske, 8u);

    ASSERT_EQ(p->variablen.size(), 2u);
    const tVariable &v = *p->variablen[0];
    EXPECT_EQ(v.VariablenName, QStringLiteral("Motor"));
    // 2565 is 0x0A05, so both bytes count: read in the wrong byte order it would come out as 1290.
    EXPECT_EQ(v.adresse, 2565u);
    EXPECT_EQ(v.vartype, QStringLiteral("Integer"));
    EXPECT_EQ(v.laenge, 2);
    // Index, binding and mask are not in the 36-byte record, which holds just name, address, type
    // and length. The importer supplies them, counting the index from 1 in record order.
    EXPECT_EQ(v.VariablenIndex, 1);
    EXPECT_EQ(v.bindung, 1);
    EXPECT_EQ(v.BitMaske, 0xFFFF);
    EXPECT_EQ(p->variablen[1]->VariablenName, QStringLiteral("Länge"));
    EXPECT_EQ(p->variablen[1]->VariablenIndex, 2);
}

TEST_F(AltProjektImportTest, UnknownTerminalAndCouplingWarnAndTakeTheFirst)
{
    AltProjekt prj;
    prj.kopf = AltProjekt::kopfSatz("X", "OTHER.TRM", "", 0, 0);
    const auto p = importieren(prj);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Plattform, arbeitsbereich.Terminals[0].get());
    EXPECT_EQ(p->Steuerung, arbeitsbereich.Steuerungen[0].get());
    // One warning per failed lookup, the platform before the coupling. Neither stops the import,
    // so the project is still returned.
    ASSERT_EQ(meldungen.liste.size(), 2u);
    EXPECT_TRUE(meldungen.liste[0].text.startsWith(QStringLiteral("Zielplattform im Projektfile")));
    EXPECT_TRUE(meldungen.liste[1].text.startsWith(QStringLiteral("Steuerung im Projektfile")));
    EXPECT_EQ(meldungen.liste[0].art, MsgWarnung);
}

TEST_F(AltProjektImportTest, PictureFilesGiveBackgroundKeysAndObjects)
{
    AltProjekt prj;
    prj.bilder << AltProjekt::bildSatz("Start", "BLD00001.BIN", 1) << AltProjekt::bildSatz("Ende", "bld00007.bin", 2);
    // Key-table entry 47 (Alt-F12) calls picture 2, entry 0 (F1) picture 9.
    AltBild erstes(4);
    // Function 3 is a picture call whose target is the position in the picture list, counted from
    // 1. Target 2 therefore means "Ende", even though that picture gets number 7 from its file
    // name.
    erstes.taste(47, 3, 2);
    erstes.taste(0, 3, 9);
    // Function 5 is expected to leave the key without a function, whatever its target says.
    erstes.taste(1, 5, 1);
    erstes.objekte = AltBild::linie(10, 20, 30, 40) + AltBild::rechteck(0, 0, 50, 60);
    ordner.write(QStringLiteral("BLD00001.BIN"), erstes.datei());
    // Found whatever the case of its name.
    ordner.write(QStringLiteral("Bld00007.Bin"), AltBild(3).datei());

    const auto p = importieren(prj);
    ASSERT_TRUE(p);
    EXPECT_TRUE(meldungen.liste.empty()) << meldungen.texte().join(u'|').toStdString();
    ASSERT_EQ(p->Bilder.size(), 2u);
    tBild &start = bild(*p, 0);
    EXPECT_EQ(start.Bildname, QStringLiteral("Start"));
    EXPECT_EQ(start.bildnummer, 1);
    EXPECT_EQ(start.Bildindex, 1);
    EXPECT_EQ(start.zoomfaktor, 1.0);
    // The record says colour 1 and the picture file says 4; once the file has been read, its value
    // wins.
    EXPECT_EQ(start.hgfarbe, vga_farbe(4));
    ASSERT_EQ(start.bildobjekte.size(), 2u);
    EXPECT_EQ(start.anz_objekte, 2);
    EXPECT_EQ(start.mem_belegt, start.bildobjekte[0]->getsize() + start.bildobjekte[1]->getsize());
    EXPECT_EQ(start.bildobjekte[0]->kennung, 1);
    EXPECT_EQ(start.bildobjekte[1]->kennung, 2);
    EXPECT_EQ(start.bildobjekte[1]->height, 60);

    // Table entries count from 0 and keys from 1, so entry 47 is key 48 and entry 0 is key 1.
    const tTaste *alt12 = start.taste(48);
    EXPECT_EQ(alt12->TastenName, QStringLiteral("Alt-F12"));
    EXPECT_EQ(alt12->FunkCode, tTaste::FunkBildaufruf);
    EXPECT_EQ(alt12->FunkValue, QStringLiteral("Ende"));
    EXPECT_EQ(start.taste(1)->FunkValue, QStringLiteral("-x-x-")) << "no picture 9";
    // The name falls back to a placeholder when the target does not exist, but the old number 9 is
    // kept on the key.
    EXPECT_EQ(start.taste(1)->OldBildNum, 9);
    EXPECT_EQ(start.taste(2)->FunkCode, tTaste::FunkOhne);

    // The number comes from the digits in "bld00007.bin", not from the picture's second place in
    // the list.
    EXPECT_EQ(bild(*p, 1).bildnummer, 7);
    EXPECT_EQ(bild(*p, 1).hgfarbe, vga_farbe(3));
}

TEST_F(AltProjektImportTest, DamagedPictureFilesKeepWhatWasWholeWithOneWarning)
{
    const QByteArray linie = AltBild::linie(1, 2, 3, 4);
    // A polygon of 60 points keeps 50; the rest of its points is skipped.
    QByteArray polygon = QByteArray(1, 4) + QByteArray::fromHex("0f01000001") + wortLE(60);
    // Point i is (i, 2i), 4 bytes each. The closing word follows all 60 points, so a reader
    // keeping 50 still has to step over the other 40 bytes, or the line behind the polygon would
    // be read from the wrong place.
    for (int i = 0; i < 60; ++i)
        polygon += wortLE(i) + wortLE(2 * i);
    polygon += wortLE(0);
    struct Fall {
        const char *name;
        QByteArray objekte;
        int anzahl;
        QString meldung; // empty: none
    };
    const QString abgeschnitten = QStringLiteral("ist unvollständig");
    // `anzahl` counts top-level objects, so a group is one whatever it contains. Byte 255 closes a
    // group but is an unknown kind outside one. `mid(1)` drops a line's kind byte so that 20
    // stands in its place. A line takes 16 bytes, and `left(7)` ends inside its first coordinate.
    const Fall faelle[] = {
        {"unknownKindEndsTheFile", linie + QByteArray(1, 17) + linie + linie, 1, WrongObject},
        {"kind255", linie + QByteArray(1, char(255)) + linie, 1, WrongObject},
        {"unknownKindInsideAGroup",
         QByteArray(1, 0) + linie + QByteArray(1, 20) + AltBild::linie(5, 5, 9, 9).mid(1) + linie, 1, WrongObject},
        {"groupThenLine", QByteArray(1, 0) + linie + linie + QByteArray(1, char(255)) + linie, 2, {}},
        {"cutInsideAnObject", linie + linie.left(7), 1, abgeschnitten},
        {"longPolygon", polygon + linie, 2, {}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The fixture lives through the whole loop, so messages from the previous case would
        // otherwise be counted again. The picture file is simply overwritten.
        meldungen.leeren();
        AltProjekt prj;
        prj.bilder << AltProjekt::bildSatz("B", "BLD00001.BIN", 1);
        AltBild b(2);
        b.objekte = fall.objekte;
        ordner.write(QStringLiteral("BLD00001.BIN"), b.datei());
        const auto p = importieren(prj);
        ASSERT_TRUE(p);
        const tBild &gelesen = bild(*p, 0);
        EXPECT_EQ(int(gelesen.bildobjekte.size()), fall.anzahl);
        EXPECT_EQ(gelesen.anz_objekte, fall.anzahl);
        // The cast gives null unless the first object is a polygon, so this check applies to the
        // long polygon alone. `at(0)` is allowed because each case expects at least one object to
        // survive.
        if (const auto *poly = dynamic_cast<const tObjektPolygon *>(gelesen.bildobjekte.at(0).get())) {
            EXPECT_EQ(poly->anzpunkte, tObjektPolygon::MaxGesetzt);
        }
        if (fall.meldung.isEmpty()) {
            EXPECT_TRUE(meldungen.liste.empty()) << meldungen.texte().join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(meldungen.liste.size(), 1u);
        EXPECT_TRUE(meldungen.liste[0].text.contains(fall.meldung)) << meldungen.liste[0].text.toStdString();
        EXPECT_EQ(meldungen.liste[0].art, MsgWarnung);
    }
}

TEST_F(AltProjektImportTest, PictureFilesThatCannotBeReadGiveEmptyPictures)
{
    AltProjekt prj;
    // The record colours 5, 6 and 7 differ from colour 1 in the picture data written below, so the
    // colour check shows which source was used.
    prj.bilder << AltProjekt::bildSatz("Ohne", "BLD00001.BIN", 5) << AltProjekt::bildSatz("Fehlt", "BLD00002.BIN", 6)
               << AltProjekt::bildSatz("Pfad", "..\\B3.BIN", 7);
    AltBild ohne(1);
    ohne.objekte = AltBild::linie(1, 2, 3, 4);
    ordner.write(QStringLiteral("BLD00001.BIN"), ohne.datei().mid(AltBild::SignaturLaenge));
    // A file named like the record one folder up is not reached.
    QDir(ordner.path()).mkdir(QStringLiteral("sub"));
    ordner.write(QStringLiteral("B3.BIN"), ohne.datei());
    const auto p = lesen(ordner.write(QStringLiteral("sub/ANLAGE.PRJ"), prj.datei()));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->Bilder.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(bild(*p, i).bildobjekte.empty());
        EXPECT_EQ(bild(*p, i).hgfarbe, vga_farbe(5 + uint32_t(i))) << "the record's colour";
    }
    // One message per picture about its file, plus one for "Pfad", whose name yields no picture
    // number.
    ASSERT_EQ(meldungen.liste.size(), 3u + 1u) << meldungen.texte().join(u'|').toStdString();
    EXPECT_TRUE(meldungen.liste[0].text.contains(QStringLiteral("BLD00001.BIN")));
    EXPECT_TRUE(meldungen.liste[1].text.contains(QStringLiteral("BLD00002.BIN")));
    // "..\B3.BIN" gives no number either.
    EXPECT_TRUE(meldungen.liste[3].text.startsWith(QStringLiteral("Bild [Pfad]")));
}

TEST_F(AltProjektImportTest, PictureWithoutNumberTakesTheNextFreeOne)
{
    AltProjekt prj;
    prj.bilder << AltProjekt::bildSatz("Ohne", "PICTURE.BIN", 1) << AltProjekt::bildSatz("Eins", "BLD00001.BIN", 1)
               << AltProjekt::bildSatz("Null", "BLD00000.BIN", 1);
    for (const char *name : {"PICTURE.BIN", "BLD00001.BIN", "BLD00000.BIN"})
        ordner.write(QString::fromLatin1(name), AltBild(1).datei());
    const auto p = importieren(prj);
    ASSERT_TRUE(p);
    // Numbers found in file names are claimed first, even by later records: "Eins" holds 1, so
    // "Ohne" gets 2 although it comes first. 0 is not accepted as a number, so "Null" is treated
    // like a missing one and gets 3.
    EXPECT_EQ(bild(*p, 0).bildnummer, 2);
    EXPECT_EQ(bild(*p, 1).bildnummer, 1);
    EXPECT_EQ(bild(*p, 2).bildnummer, 3);
    ASSERT_EQ(meldungen.liste.size(), 2u);
    EXPECT_TRUE(meldungen.liste[0].text.startsWith(QStringLiteral("Bild [Ohne]")));
    EXPECT_TRUE(meldungen.liste[1].text.startsWith(QStringLiteral("Bild [Null]")));
}

TEST_F(AltProjektImportTest, FilesThatCannotBeOpenedAreReportedAndGiveNoProject)
{
    AltProjekt gut;
    QByteArray falsch = gut.datei();
    falsch[0] = 'X';
    AltProjekt ohneKopf;
    ohneKopf.ohneKopf = true;
    // The head channel's start (descriptor 0) points into the header.
    QByteArray imKopf = gut.datei();
    // The header is 8 signature bytes plus 16 descriptors of 10 bytes, 168 in all, and descriptor
    // 0 begins at byte 8 with its start. Starts count from the end of the header, so -10 points to
    // byte 158.
    imKopf.replace(8, 4, langLE(-10));
    struct Fall {
        const char *name;
        QString datei;
        QByteArray inhalt;
        QString meldung;
        bool mitName;
    };
    const QString ladefehler = QStringLiteral("Datei kann nicht geöffnet werden");
    // Empty braces give a null byte array, which marks a file that must not be created. `mitName`
    // tells whether the message has to contain the path: it does for files that exist but cannot
    // be used, and does not for a missing file or folder.
    const Fall faelle[] = {
        {"missingFile", QStringLiteral("FEHLT.PRJ"), {}, FileNotFound, false},
        {"missingFolder", QStringLiteral("weg/FEHLT.PRJ"), {}, QStringLiteral("OS-Error : Path nit found !"), false},
        {"wrongSignature", QStringLiteral("FALSCH.PRJ"), falsch, ladefehler, true},
        {"shorterThanItsHeader", QStringLiteral("KURZ.PRJ"), gut.datei().left(100), ladefehler, true},
        {"noHeadRecord", QStringLiteral("LEER.PRJ"), ohneKopf.datei(), ladefehler, true},
        {"headStartsInsideTheHeader", QStringLiteral("START.PRJ"), imKopf, ladefehler, true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        meldungen.leeren();
        // `left(100)` and the other contents are not null, so they are written to disk; for a null
        // one just the path is formed.
        const QString pfad = fall.inhalt.isNull() ? ordner.file(fall.datei) : ordner.write(fall.datei, fall.inhalt);
        EXPECT_FALSE(lesen(pfad));
        ASSERT_EQ(meldungen.liste.size(), 1u);
        EXPECT_EQ(meldungen.liste[0].art, MsgFehler);
        EXPECT_TRUE(meldungen.liste[0].text.startsWith(fall.meldung)) << meldungen.liste[0].text.toStdString();
        EXPECT_EQ(meldungen.liste[0].text.contains(QDir::toNativeSeparators(pfad)), fall.mitName);
    }
}

TEST_F(AltProjektImportTest, OpenErrorsOfTheSystemMapToTheMessageNumbers)
{
    const QString hier = ordner.write(QStringLiteral("DA.PRJ"), "x");
    struct Fall { const char *name; uint16_t code; QString pfad; int nummer; };
    // ENOENT alone does not tell a missing file from a missing folder, so the path decides: the
    // folder of `hier` exists and gives 2, "weg" does not and gives 3. The codes are passed in
    // directly, so no real open has to fail. 0 means that no system message number applies.
    const Fall faelle[] = {
        {"notFound", ENOENT, hier, 2},
        {"folderMissing", ENOENT, ordner.file(QStringLiteral("weg/DA.PRJ")), 3},
        {"notAFolder", ENOTDIR, hier, 3},
        {"tooManyFiles", EMFILE, hier, 4},
        {"accessDenied", EACCES, hier, 5},
        {"badHandle", EBADF, hier, 6},
        {"wrongSignature", tDymFile::FalscheSignatur, hier, 0},
        {"shortHeader", tDymFile::LesefehlerEnde, hier, 0},
        {"ioError", EIO, hier, 0},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(AltProjektImport::oeffnungsfehler(fall.code, fall.pfad), fall.nummer);
    }
}

TEST_F(AltProjektImportTest, ChannelsCutOffByTheFileEndReadTheirWholeRecords)
{
    AltProjekt prj;
    for (int i = 0; i < 3; ++i)
        prj.variablen << AltProjekt::variableSatz("V" + std::string(1, char('a' + i)), i, 2, 2);
    // The variables come last; cut into the third one.
    const QByteArray datei = prj.datei();
    // Three records of 36 bytes make 108; without the last 20, 88 remain, which is two whole
    // records and 16 bytes. The descriptor still announces three, so the importer has to go by the
    // data present, and it reports the shortfall once.
    const auto p = lesen(ordner.write(QStringLiteral("CUT.PRJ"), datei.left(datei.size() - 20)));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->variablen.size(), 2u);
    EXPECT_EQ(p->variablen[1]->VariablenName, QStringLiteral("Vb"));
    ASSERT_EQ(meldungen.liste.size(), 1u);
    EXPECT_TRUE(meldungen.liste[0].text.contains(QStringLiteral("CUT.PRJ")));
}

TEST_F(AltProjektImportTest, ProgressCoversTheWholeImport)
{
    AltProjekt prj;
    prj.alarme << AltProjekt::alarmSatz(1, "", {0, 0, 0, 0}, "A");
    prj.variablen << AltProjekt::variableSatz("V", 1, 2, 2);
    prj.bilder << AltProjekt::bildSatz("Bild", "BLD00001.BIN", 1);
    AltBild b(1);
    b.objekte = AltBild::linie(1, 2, 3, 4);
    ordner.write(QStringLiteral("BLD00001.BIN"), b.datei());
    // Each report is copied, because the callback receives it by reference during the import and
    // the checks run afterwards.
    std::vector<ImportFortschritt> schritte;
    lesen(ordner.write(QStringLiteral("P.PRJ"), prj.datei()),
                            [&](const ImportFortschritt &f) { schritte.push_back(f); });
    ASSERT_FALSE(schritte.empty());
    EXPECT_EQ(schritte.front().teiltext, QStringLiteral("Kopf "));
    // Head, one alarm and one variable count one step each, and the single picture counts five.
    // The last report must reach that total of 8, otherwise a progress display would stop short of
    // its end.
    EXPECT_EQ(schritte.back().max, 1 + 1 + 1 + 5);
    EXPECT_EQ(schritte.back().position, 8);
    EXPECT_EQ(schritte.back().teiltext, QStringLiteral("Bild [ Bild ]"));
    EXPECT_EQ(schritte.back().teilposition, schritte.back().teilmax) << "the end of the picture file";
    EXPECT_EQ(schritte.back().kopftext, QStringLiteral("Projekt"));
}

} // namespace
