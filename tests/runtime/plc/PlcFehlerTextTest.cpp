/*
 * Checks the texts that turn a driver status into something readable: the message for an error
 * code, the prefix naming its source, and the padded driver name. The message is chosen by the
 * code, and some messages take a number from one of the status fields. Texts from a loaded
 * language file go before the built-in ones, which remain for all entries the file does not have.
 * Most cases are table rows of input and expected text.
 */
#include "PlcFehlerText.h"
#include "TempDir.h"
#include "Treibertabelle.h"
#include "tSprache.h"

#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

// The arguments after the code are data block, address and length. Rows set only the field their
// message shows, so a text filled from the wrong field would contain 0.
PlcStatus status(uint16_t code, uint16_t db = 0, uint16_t adresse = 0, uint16_t laenge = 0)
{
    PlcStatus s;
    // The cast lets the rows use plain numbers, also those past the end of the table such as 73.
    s.Treiberfehler = static_cast<PlcFehler>(code);
    s.FehlerDB = db;
    s.FehlerAdresse = adresse;
    s.FehlerLaenge = laenge;
    return s;
}

} // namespace

TEST(PlcFehlerText, EveryCodeHasItsMessageWithTheFailingAddressFilledIn)
{
    struct Row { const char *name; PlcStatus status; const char *text; };
    // Numbers are right-aligned, five wide for addresses and lengths and three wide for DB and DW:
    // 7 becomes four blanks and a 7, while 300 follows DW directly. Code 7 takes its number from
    // FehlerDB, code 6 from FehlerLaenge, and the others with a number from FehlerAdresse.
    const Row rows[] = {
        {"success", status(0), "Fehlerfrei "},
        {"addressTooHighUsesText452", status(1, 0, 1234), "Addressangabe  1234 zu groß"},
        {"addressTooLowUsesText451", status(2, 0, 7), "Addressangabe     7 zu klein"},
        {"timeout", status(3), "Wartezeit abgelaufen"},
        {"bufferOverflow", status(4), "Datenpuffer Überlauf"},
        {"blockLength", status(6, 0, 0, 12), "Blocklängenfehler    12 Worte"},
        {"dataBlock", status(7, 5), "Addressangabe DB  5 zu groß"},
        {"dataWord", status(8, 0, 300), "Addressangabe DW300 zu groß"},
        {"wrongAddress", status(17, 0, 42), "Falsche Adresseangabe [   42]"},
        {"unknown", status(22), "Unbekannter Fehler"},
        {"counterHasATextOfOurs", status(28), "Telegrammzähler der Antwort falsch"},
        {"serverUsesText478", status(29), "Server nicht gefunden"},
        {"modbusTcp", status(30), "Allgemeiner ModbusTCP Fehler"},
        {"modbusTcpData", status(37), "ModbusTCP Daten Fehler"},
        {"hostlinkRun", status(38), "Execution not possible in RUN mode. Change mode."},
        {"hostlinkWriteProtected", status(57), "The specified Memory Unit is write-protected."},
        {"endCodeA0AsParity", status(58), "Parity Error"},
        {"endCodeA4AsFormat", status(62), "Command format Error"},
        {"endCodeA5AsFormat", status(63), "Command format Error"},
        {"endCodeA8AsFrameLength", status(64), "Frame length Error."},
        {"hostlinkUnknown", status(65), "Unknown Error"},
        {"dmRange", status(66, 0, 6700), "Out of range of DM area [ 6700] (0..6655)."},
        {"globalRange", status(71, 0, 50001), "Out of range global area [50001] (0..49999)"},
        {"noDataExchange", status(72), "Diese Kopplung tauscht keine Daten mit der Steuerung aus"},
        {"beyondTheTable", status(73), ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PlcFehlerText::fehler_text(row.status), QString::fromUtf8(row.text));
    }
}

TEST(PlcFehlerText, SourcesEndWithAnArrow)
{
    // Source 0 has no name but still gets the arrow, whereas 5 lies past the last source and gives
    // no text at all.
    EXPECT_EQ(PlcFehlerText::fehlerquelle_text(0), " -> ");
    EXPECT_EQ(PlcFehlerText::fehlerquelle_text(1), "Runtime -> ");
    EXPECT_EQ(PlcFehlerText::fehlerquelle_text(2), "Treiber -> ");
    EXPECT_EQ(PlcFehlerText::fehlerquelle_text(3), "Profibusmodul -> ");
    EXPECT_EQ(PlcFehlerText::fehlerquelle_text(4), "Steuerung -> ");
    EXPECT_EQ(PlcFehlerText::fehlerquelle_text(5), "");
}

TEST(PlcFehlerText, TheLanguageFileReplacesTheTexts)
{
    TempDir dir;
    // Has to come before setSprache(), so that the language file written to the temporary
    // directory is the one found.
    dir.useAsProgramDir();
    dir.write(QStringLiteral("English.RLF"), "T00000453 \"Timeout\"\r\nT00000452 \"Address % too high\"\r\n"
                                             "T00000432 \"Driver \"\r\n");
    tSprache sprache;
    sprache.setSprache(QStringLiteral("English"));
    EXPECT_EQ(PlcFehlerText::fehler_text(status(3), &sprache), "Timeout");
    // The % in the file's text marks the place of the number, which is padded to five characters
    // as in the built-in text.
    EXPECT_EQ(PlcFehlerText::fehler_text(status(1, 0, 9), &sprache), "Address     9 too high");
    EXPECT_EQ(PlcFehlerText::fehlerquelle_text(2, &sprache), "Driver -> ");
    // The file has no entry for this message, so the built-in German text stays although English
    // is set.
    EXPECT_EQ(PlcFehlerText::fehler_text(status(12), &sprache), QString::fromUtf8("CRC Prüfsummenfehler"));
}

TEST(Treibertabelle, NamesArePaddedToTwentyEightCharacters)
{
    struct Row { const char *name; int id; const char *text; };
    const Row rows[] = {
        {"demo", 0, "Demo Modus"},
        {"rtuMaster", 12, "Modbus RTU Master"},
        {"rtuSlave", 13, "Modbus RTU Slave"},
        {"umlaut", 16, "Selbstläufer Version 3.0"},
        {"tcp", 90, "ModbusTCP Client"},
        {"unknown", 99, "Unknown driver"},
        {"negative", -1, "Unknown driver"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = Treibertabelle::treiber_name(row.id);
        // Measured before trimming, as the padding is part of the result; the comparison below
        // then drops it.
        EXPECT_EQ(name.size(), 28);
        EXPECT_EQ(name.trimmed(), QString::fromUtf8(row.text));
    }
    // These names have 29 and 38 characters: 28 is a minimum width, and longer names are returned
    // whole.
    EXPECT_EQ(Treibertabelle::treiber_name(92), "Anybus X-Gateway ProfiNet I/O");
    EXPECT_EQ(Treibertabelle::treiber_name(93), "Anybus X-Gateway I/O Mode ProfiNet I/O");
}
