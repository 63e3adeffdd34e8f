/*
 * Tests how tSteuerung reads a driver definition file and how it writes and reads its records in
 * the project and target formats. Definition tests pass bytes through laden and check the filled
 * record, the overall result and the list of damaged lines. Record tests set fields, compare the
 * written line with a literal and read it back. The two inputs treat damage differently: a bad
 * definition line is skipped and the rest still counts, while a bad project record is refused as a
 * whole.
 */
#include "tSteuerung.h"

#include "GeladeneDefinition.h"
#include "SatzZeilen.h"
#include "TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using Geladen = GeladeneDefinition<tSteuerung>;

// The result carries both the filled record (satz) and the return value of the load (ergebnis), so
// a test can check what was read even when the load reports a failure.
Geladen laden(const QByteArray &inhalt)
{
    return definitionLaden<tSteuerung>("system/kopplungen/test.def", inhalt);
}

// The lines a controller writes, joined by "|".
QString projektZeile(tSteuerung &s)
{
    return projektZeilen(s).join('|');
}

// The target record has no SPSKennung field, so a comparison through it says nothing about that
// value. Use projektZeile where it matters.
QString zielZeile(tSteuerung &s)
{
    return zielZeilen(s).join('|');
}

// Holds the keys in both notations, KEY=value and -Name("value"). The values differ from the
// defaults of a new record wherever the test below has to see that a key was read, for example 32
// block words against 64.
const QByteArray Definition = "; Modbus\r\n"
                              "-SPSKennung(\"MB_RTU_M\")\r\n"
                              "NAME=\"Modbus RTU Master\"\r\n"
                              "INFO1=\"Zeile 1\"\r\n"
                              "INFO2=\"Zeile 2\"\r\n"
                              "INFO3=\"Zeile 3\"\r\n"
                              "INFO4=\"Zeile 4\"\r\n"
                              "INFO5=\"Zeile 5\"\r\n"
                              "BITMAP=\"modbus.bmp\"\r\n"
                              "DOSVERSION=\"MODBUSM.DRV\"\r\n"
                              "ADRESSTYPE=WORD\r\n"
                              "MINADRESS=1\r\n"
                              "MAXADRESS=65535\r\n"
                              "FORMAT=SIEMENS\r\n"
                              "MAXBLOCKWORTE=32\r\n"
                              "TIMEOUTMSEKPROT=1000\r\n"
                              "TIMEOUTMSEKCHAR=50\r\n"
                              "PFAD=\"treiber\\modbus\"\r\n"
                              "KENNUNG=\"T010A\"\r\n"
                              "PARAMETERLISTE=\"11111111000000\"\r\n"
                              "-Vartypes(\"16Bits;Integer\")\r\n"
                              "-Vartypes(\"Word\")\r\n";

} // namespace

TEST(tSteuerung, DefaultsOfANewCoupling)
{
    tSteuerung s;
    EXPECT_EQ(s.datatype, SatzSteuerung);
    EXPECT_EQ(s.SPSName, "Selfrun");
    EXPECT_EQ(s.Bitmap, "Selfrun.BMP");
    EXPECT_EQ(s.SPSKennung, "Demo");
    // 2147483647 is the largest signed 32-bit number, although the field itself compares as
    // unsigned.
    EXPECT_EQ(s.rangemax, 2147483647u);
    EXPECT_EQ(s.MaxRBlkWorte, 64);
    EXPECT_EQ(s.MaxWBlkWorte, 64);
    EXPECT_EQ(s.Protokolltimeout, 2000);
    EXPECT_EQ(s.Zeichentimeout, 200);
    EXPECT_EQ(s.Stationsnummer, 1);
    EXPECT_EQ(s.VisibleStates(), 0);
}

TEST(tSteuerung, ReadsEveryKeyOfADefinitionFile)
{
    const Geladen g = laden(Definition);
    const tSteuerung &s = g.satz;
    EXPECT_TRUE(g.ergebnis);
    EXPECT_EQ(s.SPSKennung, "MB_RTU_M");
    EXPECT_EQ(s.SPSName, "Modbus RTU Master");
    // One NAME line fills both SPSName and SteuerungName.
    EXPECT_EQ(s.SteuerungName, "Modbus RTU Master");
    EXPECT_EQ(QStringList({s.info1, s.info2, s.info3, s.info4, s.info5}),
              QStringList({"Zeile 1", "Zeile 2", "Zeile 3", "Zeile 4", "Zeile 5"}));
    EXPECT_EQ(s.Bitmap, "modbus.bmp");
    EXPECT_EQ(s.DOSVersion, "MODBUSM.DRV");
    EXPECT_EQ(s.addresstyp, 0);
    EXPECT_EQ(s.rangemin, 1u);
    EXPECT_EQ(s.rangemax, 65535u);
    EXPECT_EQ(s.steuerungstyp, 1);
    // MAXBLOCKWORTE is a single key that sets the limit for reading and for writing.
    EXPECT_EQ(s.MaxRBlkWorte, 32);
    EXPECT_EQ(s.MaxWBlkWorte, 32);
    EXPECT_EQ(s.Protokolltimeout, 1000);
    EXPECT_EQ(s.Zeichentimeout, 50);
    EXPECT_EQ(s.Treiberpfad, "treiber\\modbus");
    EXPECT_EQ(s.Treiberkennung, "T010A");
    // The number is made of characters two to four of the identifier: "T010A" gives "010".
    EXPECT_EQ(s.Treibernummer(), "010");
    // The list starts with eight ones, and these positions set bits 0 to 7, which gives 0x00FF.
    EXPECT_EQ(s.VisibleStates(), 0x00FF);
    EXPECT_FALSE(s.vIPAdresse);
    // Repeated -Vartypes lines add to the list, joined by a semicolon. The later line does not
    // replace the earlier one.
    EXPECT_EQ(s.AvailVartypen, "16Bits;Integer;Word");
}

TEST(tSteuerung, ParameterListPositionsSetTheirFlags)
{
    struct Fall {
        const char *name;
        QByteArray zeile;
        uint16_t bits;
        bool numtasten, led;
    };
    // Positions 1 to 10 of the list set bits 0 to 9, so "101" gives 0x0005. Positions 11 and 12
    // set the two separate flags and no bit. Positions 13 and 14 go on with bits 10 and 11, which
    // gives 0x0C00. Positions missing from a short list count as not set.
    const Fall faelle[] = {
        {"all", "PARAMETERLISTE=\"11111111111111\"", 0x0FFF, true, true},
        {"short list", "PARAMETERLISTE=\"101\"", 0x0005, false, false},
        {"IP only", "PARAMETERLISTE=\"00000000000011\"", 0x0C00, false, false},
        {"flags without bits", "PARAMETERLISTE=\"00000000001100\"", 0x0000, true, true},
        {"blanks and lower case", "  parameterliste = \"0000000011\"", 0x0300, false, false},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // A definition with this one line still loads with success, so no other key is compulsory.
        const Geladen g = laden(fall.zeile + "\r\n");
        EXPECT_TRUE(g.ergebnis);
        EXPECT_EQ(g.satz.VisibleStates(), fall.bits);
        EXPECT_EQ(g.satz.vtranfernumtasten, fall.numtasten);
        EXPECT_EQ(g.satz.vLEDAdresse, fall.led);
    }
}

TEST(tSteuerung, KeysCountOnlyAtTheStartOfALine)
{
    // Each line holds something that looks like a key but must not act as one: a key inside a
    // quoted text, a longer word starting with NAME, a comment, and a -SPSKennung inside a value.
    const Geladen g = laden("INFO1=\"name und FORMAT=SIEMENS\"\r\n"
                            "NAMEN=\"kein Schluessel\"\r\n"
                            "; NAME=\"Kommentar\"\r\n"
                            "INFO2=\"-SPSKennung(\"\"x\"\")\"\r\n"
                            "ADRESSTYPE=WORD BYTE\r\n"
                            "FORMAT=intel\r\n");
    // Unknown keys and comments are passed over without counting as damage.
    EXPECT_TRUE(g.ergebnis);
    EXPECT_EQ(g.satz.info1, "name und FORMAT=SIEMENS");
    EXPECT_EQ(g.satz.SPSName, "Selfrun");
    EXPECT_EQ(g.satz.SPSKennung, "Demo");
    EXPECT_EQ(g.satz.steuerungstyp, 0);
    // "WORD BYTE" is a value of its own and gives 1, whereas plain WORD gives 0. A comparison of
    // just the first word would mix them up.
    EXPECT_EQ(g.satz.addresstyp, 1);
}

TEST(tSteuerung, DamagedLinesAreSkippedAndNamedTheRestIsRead)
{
    // The first and last lines are good and the ten between them are each damaged in another way,
    // such as an open quote, a word or a negative number where an address belongs, or a missing
    // value.
    const Geladen g = laden("NAME=\"Treiber\"\r\n"
                            "INFO1=\"ohne Ende\r\n"
                            "MAXADRESS=viel\r\n"
                            "TIMEOUTMSEKPROT=70000\r\n"
                            "MINADRESS=-1\r\n"
                            "FORMAT=MOTOROLA\r\n"
                            "-SPSKennung(Kennung)\r\n"
                            "KENNUNG=T010A\r\n"
                            "PARAMETERLISTE=111\r\n"
                            "-Vartypes(\"Word\"x)\r\n"
                            "MAXBLOCKWORTE\r\n"
                            "TIMEOUTMSEKCHAR=20\r\n");
    EXPECT_FALSE(g.ergebnis);
    EXPECT_EQ(g.satz.Ladefehler, QList<int>({2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    const tSteuerung &s = g.satz;
    EXPECT_EQ(s.SPSName, "Treiber");
    EXPECT_EQ(s.info1, "");
    EXPECT_EQ(s.rangemin, 0u);
    EXPECT_EQ(s.rangemax, 2147483647u);
    // 70000 is refused and not cut down to 16 bits, which would have given 4464.
    EXPECT_EQ(s.Protokolltimeout, 2000);
    EXPECT_EQ(s.steuerungstyp, 0);
    EXPECT_EQ(s.SPSKennung, "Demo");
    EXPECT_EQ(s.Treiberkennung, "");
    EXPECT_EQ(s.VisibleStates(), 0);
    EXPECT_EQ(s.AvailVartypen, "");
    EXPECT_EQ(s.MaxRBlkWorte, 64);
    // Read from the last line, which shows that loading went on after the damage.
    EXPECT_EQ(s.Zeichentimeout, 20);
}

TEST(tSteuerung, AFileThatCannotBeReadLeavesTheDefaults)
{
    TempDir dir;
    tSteuerung s;
    EXPECT_FALSE(s.laden(dir.file("fehlt.def")));
    // An unreadable file also returns false but names no line. The list is what tells the two
    // failures apart.
    EXPECT_TRUE(s.Ladefehler.isEmpty());
    EXPECT_EQ(s.SPSKennung, "Demo");
    EXPECT_EQ(s.SteuerungName, "Selfrun");
}

TEST(tSteuerung, ProjectAndTargetRecords)
{
    struct Fall {
        const char *name;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        void (*fuellen)(tSteuerung &);
        QString projekt;
        QString ziel;
    };
    const Fall faelle[] = {
        {"default", [](tSteuerung &) {},
         R"(-Steuerung("";0;"COM1";"9600";"8";"1";0;2000;200;1;False;False;"Demo";"";""))",
         R"(-(Steuerung;"";0;"COM1";"9600";"8";"1";0;2000;200;1;False;False;"";""))"},
        {"modbus tcp",
         [](tSteuerung &s) {
             s.Treiberkennung = "T090A";
             s.steuerungstyp = 0;
             s.IPAdresse = "192.168.0.10";
             s.IPPort = "502";
             s.SPSKennung = "MODBUS_TCP";
             s.Stationsnummer = 255;
             s.ChangeWordInLong = true;
         },
         R"(-Steuerung("090";0;"COM1";"9600";"8";"1";0;2000;200;255;False;True;"MODBUS_TCP";"192.168.0.10";"502"))",
         R"(-(Steuerung;"090";0;"COM1";"9600";"8";"1";0;2000;200;255;False;True;"192.168.0.10";"502"))"},
        {"siemens serial",
         [](tSteuerung &s) {
             s.Treiberkennung = "T001A";
             s.steuerungstyp = 1;
             s.ComPort = "COM2";
             s.Baud = "19200";
             s.Datenbits = "7";
             s.Stoppbits = "2";
             s.Parity = 2;
             s.Protokolltimeout = 60000;
             s.Zeichentimeout = 2;
             s.ChangeByteInWord = true;
             // The text contains a semicolon and quotes. In the record it stays one field because
             // it is quoted and its inner quotes are doubled.
             s.SPSKennung = "AS511;\"S5\"";
         },
         R"(-Steuerung("001";1;"COM2";"19200";"7";"2";2;60000;2;1;True;False;"AS511;""S5""";"";""))",
         R"(-(Steuerung;"001";1;"COM2";"19200";"7";"2";2;60000;2;1;True;False;"";""))"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        tSteuerung s;
        fall.fuellen(s);
        EXPECT_EQ(projektZeile(s), fall.projekt);
        EXPECT_EQ(zielZeile(s), fall.ziel);

        tSteuerung gelesen;
        // The project record holds just the three digits, so the letters around them must already
        // be there. Starting from "T999A" and reading "090" gives "T090A". With an empty
        // identifier the number is empty as well.
        gelesen.Treiberkennung = s.Treiberkennung.isEmpty() ? QString() : "T999A";
        EXPECT_TRUE(gelesen.V7LoadFromProjekt(fall.projekt, {}));
        // Writing the record again compares all its fields at once, so a field read into the wrong
        // place shows up.
        EXPECT_EQ(projektZeile(gelesen), fall.projekt);
        EXPECT_EQ(gelesen.Treiberkennung, s.Treiberkennung);
    }
}

TEST(tSteuerung, TheDriverNumberOfAProjectRecordReplacesCharactersTwoToFour)
{
    tSteuerung s;
    s.Treiberkennung = "T999X";
    EXPECT_TRUE(s.V7LoadFromProjekt(R"(-Steuerung("123";0;"COM1";"9600";"8";"1";0;2000;200;1;False;False;"Demo";"";""))", {}));
    EXPECT_EQ(s.Treiberkennung, "T123X");
}

TEST(tSteuerung, AShorterProjectRecordReadsTheMissingFieldsAsEmpty)
{
    tSteuerung s;
    // Set beforehand to show that a field missing from the record is emptied and does not keep its
    // old value. Missing numbers become 0.
    s.IPPort = "502";
    EXPECT_TRUE(s.V7LoadFromProjekt(R"(-Steuerung("010";0;"COM2"))", {}));
    EXPECT_EQ(s.ComPort, "COM2");
    EXPECT_EQ(s.Baud, "");
    EXPECT_EQ(s.Protokolltimeout, 0);
    EXPECT_EQ(s.SPSKennung, "");
    EXPECT_EQ(s.IPPort, "");
}

TEST(tSteuerung, ADamagedProjectRecordChangesNothing)
{
    // The values "COM2", "010" and "X" differ from a new record, so a partial read would be
    // visible.
    const QString gut = R"(-Steuerung("010";0;"COM2";"9600";"8";"1";0;2000;200;1;False;False;"X";"";""))";
    // Each row spoils one thing: a text without quotes, 70000 as a timeout, a negative station,
    // 256 where a byte is expected, a word that is no truth value, and the missing leading dash.
    const QStringList schlecht = {
        QString(gut).replace("\"COM2\"", "COM2"),
        QString(gut).replace(";2000;", ";70000;"),
        QString(gut).replace(";200;1;", ";200;-1;"),
        QString(gut).replace("010\";0;", "010\";256;"),
        QString(gut).replace("False;False", "Falsch;False"),
        QString(gut).mid(1),
    };
    for (const QString &zeile : schlecht) {
        SCOPED_TRACE(zeile.toStdString());
        tSteuerung s;
        const QString vorher = projektZeile(s);
        EXPECT_FALSE(s.V7LoadFromProjekt(zeile, {}));
        EXPECT_EQ(projektZeile(s), vorher);
    }
}

TEST(tSteuerung, ReadsTheCouplingLineOfTheOldSectionedText)
{
    tSteuerung s;
    s.Treiberkennung = "T999X";
    // The old line has no field for this identifier, so the value set here must survive the load.
    s.SPSKennung = "MB";
    tSteuerungProjektwerte werte;
    EXPECT_TRUE(s.LadenVonProjekt(
        R"(Steuerung("010";1;012,042;300;2;"COM2";"19200";"7";"2";1;1000;50;7;True;False;True;001,000))", werte));
    EXPECT_EQ(s.Treiberkennung, "T010X");
    EXPECT_EQ(s.steuerungstyp, 1);
    // The address is given as high and low byte in decimal: 012,042 is 12 * 256 + 42 = 3114. In
    // the same way 001,000 gives 256 below, while the plain 300 is taken as it stands.
    EXPECT_EQ(werte.TransReadAdr, 3114);
    EXPECT_EQ(werte.TransWriteAdr, 300);
    EXPECT_EQ(werte.AlarmBitSort, 2);
    EXPECT_TRUE(werte.tranfernumtasten);
    EXPECT_EQ(werte.LEDRegAdr, 256);
    EXPECT_EQ(s.ComPort, "COM2");
    EXPECT_EQ(s.Baud, "19200");
    EXPECT_EQ(s.Datenbits, "7");
    EXPECT_EQ(s.Stoppbits, "2");
    EXPECT_EQ(s.Parity, 1);
    EXPECT_EQ(s.Protokolltimeout, 1000);
    EXPECT_EQ(s.Zeichentimeout, 50);
    EXPECT_EQ(s.Stationsnummer, 7);
    EXPECT_TRUE(s.ChangeByteInWord);
    EXPECT_FALSE(s.ChangeWordInLong);
    EXPECT_EQ(s.SPSKennung, "MB");

    tSteuerungProjektwerte unveraendert;
    unveraendert.AlarmBitSort = 9;
    // The number "020" stands before the unreadable address 0x1,042, yet neither the driver
    // identifier nor the values passed in may change. Fields must therefore be checked before any
    // is stored.
    EXPECT_FALSE(s.LadenVonProjekt(R"(Steuerung("020";1;0x1,042;300))", unveraendert));
    EXPECT_EQ(unveraendert.AlarmBitSort, 9);
    EXPECT_EQ(s.Treiberkennung, "T010X");
}

TEST(tSteuerung, ConnectionValuesAreTakenOverTogether)
{
    tSteuerung quelle;
    // Each value from here to the port differs from the default, so one that was not taken over
    // would show in the target record.
    quelle.ComPort = "COM2";
    quelle.Baud = "115200";
    quelle.Datenbits = "7";
    quelle.Stoppbits = "2";
    quelle.Parity = 2;
    quelle.Protokolltimeout = 100;
    quelle.Zeichentimeout = 3;
    quelle.Stationsnummer = 17;
    quelle.ChangeByteInWord = true;
    quelle.ChangeWordInLong = true;
    quelle.IPAdresse = "plc";
    quelle.IPPort = "502";
    quelle.SPSKennung = "Q";
    quelle.Treiberkennung = "T001A";
    tSteuerung ziel;
    ziel.Treiberkennung = "T090A";
    ziel.VerbindungswerteUebernehmen(quelle);
    // The record has the connection values of the source but still the driver number 090 of the
    // receiver.
    EXPECT_EQ(zielZeile(ziel), R"(-(Steuerung;"090";0;"COM2";"115200";"7";"2";2;100;3;17;True;True;"plc";"502"))");
    // The identifier of the coupling also stays with the receiver. It is checked separately
    // because the target record doesn't contain it.
    EXPECT_EQ(ziel.SPSKennung, "Demo");
}

// "BYTEFOLGE" names the byte order of the driver's peers; a new project
// coupled to it starts with it. Other values are damaged lines.
TEST(tSteuerung, TheByteOrderOfTheDefinitionIsTheStartingValue)
{
    struct Row { const char *name; QByteArray zeile; bool gut; bool tauschen; };
    const Row rows[] = {
        {"none", "", true, false},
        {"lowHigh", "BYTEFOLGE=LOW-HIGH\r\n", true, true},
        {"lowerCase", "bytefolge = low-high\r\n", true, true},
        {"highLow", "BYTEFOLGE=HIGH-LOW\r\n", true, false},
        {"other", "BYTEFOLGE=MITTE\r\n", false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The tested line comes last, and the name is checked afterwards to show that a bad byte
        // order doesn't undo what was read before.
        const Geladen g = laden("-SPSKennung(\"MB\")\r\nNAME=\"Modbus\"\r\n" + row.zeile);
        EXPECT_EQ(g.ergebnis, row.gut);
        EXPECT_EQ(g.satz.StandardByteInWord, row.tauschen);
        // The definition sets both the standard value and the current one, so a new record starts
        // with the order its driver expects.
        EXPECT_EQ(g.satz.ChangeByteInWord, row.tauschen);
        EXPECT_EQ(g.satz.SPSName, "Modbus");
    }
}
