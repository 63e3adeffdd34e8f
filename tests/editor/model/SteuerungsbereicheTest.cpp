// The project check's warning of fixed PLC areas that share a word.
#include "Steuerungsbereiche.h"

#include "SprachText.h"
#include "tProjekt.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using Art = Steuerungsbereiche::Art;
using Paar = std::pair<Art, Art>;

struct Bereiche {
    int32_t lesen, schreiben, led, quittierung;
    bool schreibenAktiv = true, quittierungAktiv = true;
};

struct Fall {
    const char *name;
    Bereiche bereiche;
    std::vector<Paar> paare;
};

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
};

class SteuerungsbereicheTest : public ::testing::TestWithParam<Fall> {};

TEST_P(SteuerungsbereicheTest, NamesEachPairOfAreasInUseThatShareAWord)
{
    const Bereiche &b = GetParam().bereiche;
    tProjekt p;
    p.TransReadAdr = b.lesen;
    p.TransWriteAdr = b.schreiben;
    p.transWriteenable = b.schreibenAktiv;
    p.LEDRegAdr = b.led;
    p.QBitsReadAdr = b.quittierung;
    p.QBitsReadEnable = b.quittierungAktiv;
    EXPECT_EQ(Steuerungsbereiche(p).ueberlappungen(), GetParam().paare);

    // The check reports them as warnings and still passes.
    QStringList bericht;
    EXPECT_TRUE(p.ValidCheck(0, [&](int32_t level, const QString &t) { bericht << QString(level, ' ') + t; }));
    EXPECT_EQ(bericht.filter(QStringLiteral("überlappt")).size(), qsizetype(GetParam().paare.size()))
        << bericht.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faelle, SteuerungsbereicheTest, ::testing::ValuesIn(Faelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Steuerungsbereiche, ANewProjectWarnsOfItsThreeAreasAtWordZero)
{
    QStringList bericht;
    tProjekt q;
    EXPECT_TRUE(q.ValidCheck(0, [&](int32_t level, const QString &t) { bericht << QString(level, ' ') + t; }));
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
    for (int a = 0; a < Steuerungsbereiche::Anzahl; ++a)
        for (int b = a + 1; b < Steuerungsbereiche::Anzahl; ++b)
            texte << Steuerungsbereiche::ueberlappungsText(Art(a), Art(b)).standardText();
    texte.removeDuplicates();
    EXPECT_EQ(texte.size(), 6);
}

} // namespace
