// The project check's warning of fixed PLC areas that share a word.
#include "Steuerungsbereiche.h"

#include "SprachText.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using Art = Steuerungsbereiche::Art;
using Paar = std::pair<Art, Art>;

// One project's areas, given by their start words. The defaults put messages and user number far
// away from the small addresses in the rows, so a row that leaves them out tests only the first
// four areas.
struct Bereiche {
    int32_t lesen, schreiben, led, quittierung;
    bool schreibenAktiv = true, quittierungAktiv = true;
    uint32_t meldungen = 1000; // 10 words
    int32_t benutzer = 2000;   // 1 word
    bool meldungenAktiv = true, benutzerAktiv = true;
};

// The expected pairs are compared as a list, so their order counts too: by the first area, then by
// the second, both in the order read, write, LED, acknowledge, messages, user.
struct Fall {
    const char *name;
    Bereiche bereiche;
    std::vector<Paar> paare;
};

// "sideBySide" shows the lengths: read takes words 0 to 21, write 22 to 42, LED 43 to 44 and
// acknowledge 45 to 59. Other rows move one area by a word to test the edges: messages from 91
// take 91 to 100 and touch a read area at 100, from 90 they end at 99 and do not. With data blocks
// the address is block * 256 + word, so 10 * 256 + 21 is still the last word of a read area at 10
// * 256. In the last row 0x10000 + 3 counts as 3.
const Fall Faelle[] = {
    {"allAtWordZero", {0, 0, 0, 0}, {{Art::Lesen, Art::Schreiben}, {Art::Lesen, Art::Led}, {Art::Lesen, Art::Quittierung},
                                      {Art::Schreiben, Art::Led}, {Art::Schreiben, Art::Quittierung},
                                      {Art::Led, Art::Quittierung}}},
    {"sideBySide", {0, 22, 43, 45}, {}},
    {"lastWordOfReadIsFirstOfWrite", {0, 21, 43, 100}, {{Art::Lesen, Art::Schreiben}}},
    {"lastWordOfAckIsTheLedRegister", {0, 22, 59, 45}, {{Art::Led, Art::Quittierung}}},
    {"writeBeforeRead", {30, 10, 100, 200}, {{Art::Lesen, Art::Schreiben}}},
    {"disabledAreasDoNotCount", {0, 0, 22, 0, false, false}, {}},
    {"inDataBlockCoding", {10 * 256, 10 * 256 + 21, 11 * 256, 12 * 256}, {{Art::Lesen, Art::Schreiben}}},
    {"messagesInReadUserInWrite", {0, 22, 43, 45, true, true, 5, 30},
     {{Art::Lesen, Art::Meldungen}, {Art::Schreiben, Art::Benutzer}}},
    {"lastMessageWordIsTheFirstReadWord", {100, 22, 43, 45, true, true, 91, 300}, {{Art::Lesen, Art::Meldungen}}},
    {"messagesJustBeforeRead", {100, 22, 43, 45, true, true, 90, 300}, {}},
    {"userOnTheLastReadWord", {0, 22, 43, 45, true, true, 1000, 21}, {{Art::Lesen, Art::Benutzer}}},
    {"userJustAfterWrite", {0, 22, 43, 45, true, true, 1000, 43 + 2 + 15}, {}},
    {"messagesOverLedAndAck", {0, 22, 100, 102, true, true, 101, 300},
     {{Art::Led, Art::Meldungen}, {Art::Quittierung, Art::Meldungen}}},
    {"userInLedAndAck", {0, 22, 100, 101, true, true, 1000, 101}, {{Art::Led, Art::Quittierung}, {Art::Led, Art::Benutzer},
                                                                   {Art::Quittierung, Art::Benutzer}}},
    {"userInMessages", {0, 22, 43, 45, true, true, 500, 509}, {{Art::Meldungen, Art::Benutzer}}},
    {"messagesAndUserOffDoNotCount", {0, 22, 43, 45, true, true, 5, 30, false, false}, {}},
    {"messagesInDataBlockCoding", {10 * 256, 11 * 256, 12 * 256, 13 * 256, true, true, 10 * 256 + 12, 11 * 256 + 20},
     {{Art::Lesen, Art::Meldungen}, {Art::Schreiben, Art::Benutzer}}},
    {"onlyTheLow16BitsCount", {0, 22, 43, 45, true, true, 0x10000 + 3, 0x20000 + 25}, {{Art::Lesen, Art::Meldungen},
                                                                                       {Art::Schreiben, Art::Benutzer}}},
};

class SteuerungsbereicheTest : public ::testing::TestWithParam<Fall> {};

TEST_P(SteuerungsbereicheTest, NamesEachPairOfAreasInUseThatShareAWord)
{
    // Carries the row over into a fresh project. The four switches are set as well, because an
    // area that is switched off must not appear in any pair.
    const Bereiche &b = GetParam().bereiche;
    tProjekt p;
    p.TransReadAdr = b.lesen;
    p.TransWriteAdr = b.schreiben;
    p.transWriteenable = b.schreibenAktiv;
    p.LEDRegAdr = b.led;
    p.QBitsReadAdr = b.quittierung;
    p.QBitsReadEnable = b.quittierungAktiv;
    p.MeldeRegister = b.meldungen;
    p.MelungenAktiv = b.meldungenAktiv;
    p.Benutzerregister = b.benutzer;
    p.BR_Aktive = b.benutzerAktiv;
    EXPECT_EQ(Steuerungsbereiche(p).ueberlappungen(), GetParam().paare);

    // The check reports them as warnings and still passes.
    QStringList bericht;
    // The level becomes leading blanks in the collected report. ValidCheck has to return true even
    // with overlaps, and the report must hold exactly one line with "überlappt" for each expected
    // pair.
    EXPECT_TRUE(p.ValidCheck(0, [&](int32_t level, const QString &t) { bericht << QString(level, ' ') + t; }));
    EXPECT_EQ(bericht.filter(QStringLiteral("überlappt")).size(), qsizetype(GetParam().paare.size()))
        << bericht.join('\n').toStdString();
}

// The row names become part of the test names, so they have to be unique and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faelle, SteuerungsbereicheTest, ::testing::ValuesIn(Faelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Steuerungsbereiche, ANewProjectWarnsOfItsThreeAreasAtWordZero)
{
    QStringList bericht;
    tProjekt q;
    EXPECT_TRUE(q.ValidCheck(0, [&](int32_t level, const QString &t) { bericht << QString(level, ' ') + t; }));
    // Three areas at the same word make three pairs. Only the first four lines are compared, so
    // later parts of the project check may add lines without breaking this test.
    EXPECT_EQ(bericht.mid(0, 4), (QStringList{
                                     "Prüfe Steuerungsbereiche...",
                                     "  Der Transferblock „Lesen“ überlappt den Transferblock „Schreiben“.",
                                     "  Der Transferblock „Lesen“ überlappt das LED Register.",
                                     "  Der Transferblock „Schreiben“ überlappt das LED Register.",
                                 }))
        << bericht.join('\n').toStdString();
}

TEST(Steuerungsbereiche, EveryPairHasItsOwnText)
{
    QStringList texte;
    // Starting b at a + 1 visits each unordered pair once and never pairs an area with itself.
    for (int a = 0; a < Steuerungsbereiche::Anzahl; ++a)
        for (int b = a + 1; b < Steuerungsbereiche::Anzahl; ++b)
            texte << Steuerungsbereiche::ueberlappungsText(Art(a), Art(b)).standardText();
    texte.removeDuplicates();
    // Six areas give 6 * 5 / 2 = 15 pairs, and two pairs sharing a text would lower the count. A
    // seventh area would raise the number to 21 and need texts of its own.
    EXPECT_EQ(texte.size(), 15);
}

// The two registers are named as the settings dialog names them.
TEST(Steuerungsbereiche, TheRegistersAreNamedAsTheSettingsName)
{
    struct Zeile {
        Art erster, zweiter;
        const char *text;
    };
    // The third row passes the user area before the messages, yet its text names the messages
    // first: the order of the two arguments does not change the text.
    const Zeile zeilen[] = {
        {Art::Lesen, Art::Meldungen, "Der Transferblock „Lesen“ überlappt das Register „Betriebsmeldungen ab Adresse“."},
        {Art::Schreiben, Art::Benutzer, "Der Transferblock „Schreiben“ überlappt das Register „Benutzernummer zur SPS senden“."},
        {Art::Benutzer, Art::Meldungen,
         "Das Register „Betriebsmeldungen ab Adresse“ überlappt das Register „Benutzernummer zur SPS senden“."},
        {Art::Led, Art::Benutzer, "Das LED Register überlappt das Register „Benutzernummer zur SPS senden“."},
        {Art::Quittierung, Art::Meldungen,
         "Das Rücklese Quittierbit Register überlappt das Register „Betriebsmeldungen ab Adresse“."},
    };
    for (const Zeile &z : zeilen)
        EXPECT_EQ(tSprachObjekt::getsprachtext(Steuerungsbereiche::ueberlappungsText(z.erster, z.zweiter)),
                  QString::fromUtf8(z.text));
    // Ties the warnings to the labels in the settings. Renaming a label without changing the
    // warning text makes these checks fail.
    EXPECT_TRUE(QString::fromUtf8(zeilen[0].text).contains(SprachTexte::TabMeldung::CRegister.standardText()));
    EXPECT_TRUE(QString::fromUtf8(zeilen[1].text).contains(SprachTexte::TabBenutzer::CRegEnable.standardText()));
}

} // namespace
