// The editor's target project file as the runtime reads it for the PLC: the
// coupling's driver id, the fixed register areas and the variable records go
// into the address master, and the used words decide what the PLC is asked for.
#include "TargetRecords.h"
#include "tVarTyp.h"
#include "tadrmaster.h"
#include "udeclare.h"

#include <gtest/gtest.h>
#include <vector>

using namespace qvx::rt;
namespace TR = qvx::rt::TargetRecords;

namespace {

// Holds just what the tests compare of a staged block; the defaulted equality lets whole vectors
// be checked at once.
struct Block {
    uint16_t hi, lo, anzahl;
    bool operator==(const Block &) const = default;
};

// GoogleTest finds this by argument lookup and uses it to print a failed comparison readably
// instead of as raw bytes.
void PrintTo(const Block &b, std::ostream *os)
{
    *os << "(" << b.hi << "," << b.lo << " x" << b.anzahl << ")";
}

// Entries count from 1 and the first inactive one ends the list, so a block behind a gap would not
// be seen.
std::vector<Block> staged(const PlcExchange &exchange)
{
    std::vector<Block> blocks;
    const PlcBlockTable table = exchange.stagedBlocks();
    for (int i = 1; i < BlockTableEntries && table[i].aktiv; ++i)
        blocks.push_back({table[i].AdrHi, table[i].AdrLo, table[i].Anzahl});
    return blocks;
}

// Loads the project file anew for each test. create_varadr runs once, after the last record, when
// all areas and variables have been inserted.
class TargetProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(datei_oeffnen(QStringLiteral(QVX_TEST_DATA "/runtime/PROJECT.RUN")));
        while (!datei_ende())
            readLine(zeile_lesen());
        datei_schliessen();
        master.create_varadr();
    }

    // A switched-off area reserves no words, though its address field has already been taken from
    // the line.
    void enable(bool on, SpsAdresse adr, int words)
    {
        if (on)
            master.insert_area(adr.hi, adr.lo, words, true);
    }

    // Works on its own copy of the line. Each naechstes_feld call yields the next field, so the
    // calls must follow the record's field order, and a field must be read even when its value is
    // not needed.
    void readLine(QString line)
    {
        if (satz_erkennen(TR::ProjektSettings, line)) {
            projekt.TransReadEnable = feld_zu_bool(naechstes_feld(line));
            const SpsAdresse transRead = feld_zu_adresse(naechstes_feld(line));
            projekt.AlarmBitSort = alarmSortFromInt(feld_zu_int(naechstes_feld(line)));
            projekt.TransWriteEnable = feld_zu_bool(naechstes_feld(line));
            const SpsAdresse transWrite = feld_zu_adresse(naechstes_feld(line));
            projekt.TransWriteAdrHi = transWrite.hi;
            projekt.TransWriteAdrLo = transWrite.lo;
            projekt.tranfernumtasten = feld_zu_bool(naechstes_feld(line));
            projekt.QBitsReadEnable = feld_zu_bool(naechstes_feld(line));
            const SpsAdresse qbits = feld_zu_adresse(naechstes_feld(line));
            projekt.LEDRegEnable = feld_zu_bool(naechstes_feld(line));
            const SpsAdresse led = feld_zu_adresse(naechstes_feld(line));
            enable(projekt.TransReadEnable, transRead, TR::TransReadWords);
            enable(projekt.QBitsReadEnable, qbits, TR::QBitsWords);
            enable(projekt.LEDRegEnable, led, TR::LedRegWords);
        } else if (satz_erkennen(TR::Steuerung, line)) {
            projekt.SPSTreiberKennung = text_zu_int(feld_entquoten(naechstes_feld(line)));
            projekt.SPSSteuerungsTyp = feld_zu_int(naechstes_feld(line));
        } else if (satz_erkennen(TR::Variable, line)) {
            // The fields go into locals first because C++ does not fix the order in which call
            // arguments are evaluated; nested in the call, they could be swapped.
            const int nr = feld_zu_int(naechstes_feld(line));
            const SpsAdresse adr = feld_zu_adresse(naechstes_feld(line));
            const auto typ = static_cast<uint8_t>(feld_zu_int(naechstes_feld(line)));
            const int laenge = feld_zu_int(naechstes_feld(line));
            const auto bindung = static_cast<uint8_t>(feld_zu_int(naechstes_feld(line)));
            const bool mask = feld_zu_bool(naechstes_feld(line));
            const auto bits = static_cast<uint16_t>(feld_zu_int(naechstes_feld(line)));
            const bool norm = feld_zu_bool(naechstes_feld(line));
            master.insert_var(nr, adr.hi, adr.lo, typ, laenge, bindung, mask, bits, norm);
        } else if (satz_erkennen(TR::MeldeSettings, line)) {
            projekt.MeldungenAktiv = feld_zu_bool(naechstes_feld(line));
            const SpsAdresse melde = feld_zu_adresse(naechstes_feld(line));
            projekt.MeldeRegHi = melde.hi;
            projekt.MeldeRegLo = melde.lo;
            enable(projekt.MeldungenAktiv, melde, TR::MeldeRegWords);
        } else if (satz_erkennen(TR::Picture, line)) {
            projekt.BilderIdx.push_back({static_cast<uint16_t>(feld_zu_int(naechstes_feld(line))), 0});
        }
    }

    tProjekt projekt;
    PlcExchange exchange;
    TSettings settings;
    // Declared last because it is built from the three members above. It sees later changes to
    // projekt, which the driver id test relies on.
    tadrmaster master{projekt, exchange, settings};
};

} // namespace

TEST_F(TargetProject, RecordsReachTheAddressMaster)
{
    EXPECT_EQ(projekt.SPSTreiberKennung, 1);
    EXPECT_EQ(projekt.SPSSteuerungsTyp, TR::SteuerungsTypDbDw);
    EXPECT_EQ(projekt.AlarmBitSort, asLast);
    EXPECT_EQ(projekt.TransWriteAdrHi, 10);
    EXPECT_EQ(projekt.TransWriteAdrLo, 30);
    EXPECT_EQ(projekt.BilderIdx.size(), 2u);
    ASSERT_EQ(projekt.Variablen.size(), 7u);
    const tVarItem &shared = projekt.Variablen[3];
    EXPECT_EQ(shared.vartyp, VtWord);
    EXPECT_TRUE(shared.EnMask && shared.Normir);
    EXPECT_EQ(shared.BitMask, 0x0F00);
    // Both variables carry the same number because they share one word, so that word is counted
    // once in the total below.
    EXPECT_EQ(shared.nummer, projekt.Variablen[0].nummer);
    EXPECT_EQ(projekt.Variablen[2].laenge, 4);
    // 255 * 256 + 254 = 65534, and four words from there would run to 65537, beyond a 16-bit
    // index.
    EXPECT_EQ(projekt.Variablen[6].laenge, 0);  // the double at 255,254 would leave the image
    // 22 + 15 + 2 + 1 register words, variable words 3 + 4 + 4 + 3 (one shared).
    EXPECT_EQ(projekt.Adressen.size(), 40u + 14u);
}

TEST_F(TargetProject, WithoutAPictureOnlyTheFixedAreasAreRead)
{
    master.MakeBlocks();
    // Words 10,0 to 10,74 are one run of 75, cut into 64 + 11. The unused words 22 to 59 are read
    // along rather than splitting the run.
    EXPECT_EQ(staged(exchange), (std::vector<Block>{{10, 0, 64}, {10, 64, 11}, {11, 0, 11}}));
}

TEST_F(TargetProject, AShownPictureAddsItsVariablesWords)
{
    for (int nr = 0; nr < 7; ++nr)
        master.SetVarState(nr, true);
    master.MakeBlocks();
    // The word 12,1 belongs to no variable but lies between used ones, so it is read along in a
    // block of 4.
    EXPECT_EQ(staged(exchange), (std::vector<Block>{{10, 0, 64}, {10, 64, 11}, {11, 0, 11}, {12, 0, 4},
                                                    {12, 100, 4}, {13, 10, 4}, {255, 250, 3}}));
    projekt.SPSTreiberKennung = 80;  // an interface module reads 6 words at a time
    // Staging again replaces the earlier table, and the new driver id takes effect without
    // reloading the project.
    master.MakeBlocks();
    const std::vector<Block> blocks = staged(exchange);
    // 22 words make 6 + 6 + 6 + 4 and 15 make 6 + 6 + 3; two blocks in 11 and one for each of the
    // four variable ranges give 4 + 3 + 2 + 4 = 13.
    ASSERT_EQ(blocks.size(), 13u);
    EXPECT_EQ(blocks[0], (Block{10, 0, 6}));
    EXPECT_EQ(blocks[3], (Block{10, 18, 4}));   // 18..21, then the gap to 60 is too wide
    EXPECT_EQ(blocks[4], (Block{10, 60, 6}));
}

TEST_F(TargetProject, ValuesFromThePlcShowThroughTheVariables)
{
    const uint8_t words[] = {0x12, 0x34, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02};  // 12,000 .. 12,003
    exchange.storeRead(12 * 256, words, 4);
    // Must follow storeRead, since it carries the read image's words over to the variables.
    master.ReadFromSPS();
    // 0x1234 is 4660, padded on the left to five places; the 32-bit value below gets ten.
    EXPECT_EQ(master.getvardata(0), " 4660");
    // 0x1234 masked with 0x0F00 leaves 0x0200, which moves down eight bits to 2.
    EXPECT_EQ(master.getvardata(3), "    2");           // mask 0x0F00, packed
    // 1 * 65536 + 2 = 65538, so the word at the lower address is the high half.
    EXPECT_EQ(master.getvardata(1), "     65538");      // high half 1, low half 2
}
