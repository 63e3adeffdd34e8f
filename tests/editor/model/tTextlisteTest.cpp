/*
 * Checks text lists: their project and target lines, how reading a list ends, copying, the
 * validity check and the search for free numbers. A list is read from its head line plus a source
 * of further lines, either through V7LoadFromProjekt or through a ListenLeser that also reports
 * faults and returns a line that belongs to the next record. The parameterised test writes every
 * row of TextlistenFaelle in both forms and reads the project form back.
 */
#include "tTextliste.h"

#include "SatzZeilen.h"

#include <gtest/gtest.h>

namespace {

// `nachWert` picks the kind of comparison: true is written as "Wert" in the project and True in
// the target, false as "Bit" and False.
std::unique_ptr<tTextliste> liste(const QString &name, uint16_t index, bool nachWert,
                                  std::initializer_list<std::pair<QString, uint16_t>> texte)
{
    auto l = std::make_unique<tTextliste>();
    l->ListenName = name;
    l->ListenIndex = index;
    l->vergleichsart = nachWert;
    for (const auto &[text, wert] : texte) {
        l->TextItems.push_back(std::make_unique<tTextListenItem>());
        l->TextItems.back()->TextString = text;
        l->TextItems.back()->vergleichswert = wert;
    }
    return l;
}

// Holds a function that builds the list rather than the list itself, because a unique_ptr cannot
// be copied and googletest copies its parameters.
struct TextlistenFall {
    const char *name;
    std::function<std::unique_ptr<tTextliste>()> liste;
    QStringList projekt;
    QStringList ziel;
};

// googletest finds this by argument lookup, so it must stay in the namespace of TextlistenFall.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const TextlistenFall &fall, std::ostream *os)
{
    *os << fall.name;
}

// The project lines carry the list name and put the text before the value; the target lines drop
// the name and put the value first. An empty list still writes its head and end line to the
// project but nothing at all to the target. 65535 and 32768 probe the top of the 16-bit range.
const TextlistenFall TextlistenFaelle[] = {
    {"value_list",
     [] { return liste(QStringLiteral("Motor"), 2, true, {{QStringLiteral("Aus"), 0}, {QStringLiteral("Ein"), 1}}); },
     {QStringLiteral("-TextList(\"Motor\";2;\"Wert\")"), QStringLiteral("-Text(\"Aus\";0)"),
      QStringLiteral("-Text(\"Ein\";1)"), QStringLiteral("-TextListEnd")},
     {QStringLiteral("-(TextList;2;True)"), QStringLiteral("-(Text;0;\"Aus\")"), QStringLiteral("-(Text;1;\"Ein\")"),
      QStringLiteral("-(TextListEnd)")}},
    {"bit_list_with_umlaut_and_empty_text",
     [] { return liste(QStringLiteral("Ventil;1"), 65535, false, {{QStringLiteral("zu \"ä\""), 1}, {QString(), 32768}}); },
     {QStringLiteral("-TextList(\"Ventil;1\";65535;\"Bit\")"), QStringLiteral("-Text(\"zu \"\"ä\"\"\";1)"),
      QStringLiteral("-Text(\"\";32768)"), QStringLiteral("-TextListEnd")},
     // ä is 0x84 in code page 437, the Windows-1252 byte of the double low quotation mark.
     {QStringLiteral("-(TextList;65535;False)"), QStringLiteral("-(Text;1;\"zu \"\"") + QChar(0x201E)
                                                     + QStringLiteral("\"\"\")"),
      QStringLiteral("-(Text;32768;\"\")"), QStringLiteral("-(TextListEnd)")}},
    {"empty_list",
     [] { return liste(QStringLiteral("leer"), 3, false, {}); },
     {QStringLiteral("-TextList(\"leer\";3;\"Bit\")"), QStringLiteral("-TextListEnd")},
     {}},
};

class TextlistenSaetze : public ::testing::TestWithParam<TextlistenFall> {};

TEST_P(TextlistenSaetze, WritesItsLinesAndReadsThemBack)
{
    const TextlistenFall &fall = GetParam();
    const std::unique_ptr<tTextliste> original = fall.liste();
    EXPECT_EQ(projektZeilen(*original), fall.projekt);
    EXPECT_EQ(zielZeilen(*original), fall.ziel);

    tTextliste gelesen;
    // Only the project lines are read back, since the target lines no longer hold the list name.
    ASSERT_TRUE(zurueckLesen(gelesen, fall.projekt));
    EXPECT_EQ(gelesen.ListenName, original->ListenName);
    EXPECT_EQ(gelesen.ListenIndex, original->ListenIndex);
    EXPECT_EQ(gelesen.vergleichsart, original->vergleichsart);
    // The loop indexes both lists with one counter, so unequal lengths must stop the test first.
    ASSERT_EQ(gelesen.TextItems.size(), original->TextItems.size());
    for (size_t i = 0; i < gelesen.TextItems.size(); ++i) {
        EXPECT_EQ(gelesen.TextItems[i]->TextString, original->TextItems[i]->TextString);
        EXPECT_EQ(gelesen.TextItems[i]->vergleichswert, original->TextItems[i]->vergleichswert);
    }
}

// googletest accepts only letters, digits and underscores in these names, and they must be unique;
// a new row has to keep to that.
INSTANTIATE_TEST_SUITE_P(tTextliste, TextlistenSaetze, ::testing::ValuesIn(TextlistenFaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(tTextliste, ANewListHasTheDefaults)
{
    const tTextliste l;
    EXPECT_EQ(l.datatype, SatzTextListe);
    EXPECT_EQ(l.ListenIndex, 1);
    EXPECT_FALSE(l.vergleichsart);
    EXPECT_TRUE(l.TextItems.empty());
    EXPECT_EQ(tTextListenItem().datatype, SatzText);
}

TEST(tTextliste, CommentsInsideAListAreSkippedAndAnEmptyLineEndsIt)
{
    tTextliste l;
    // Counts the lines taken from the source. The head line is passed in directly and is not among
    // them.
    int gelesen = 0;
    ASSERT_TRUE(l.V7LoadFromProjekt(QStringLiteral("-TextList(\"a\";1;\"Bit\")"),
                                    zeilenLeser({"-Text(\"eins\";1)", "; Kommentar", "  -Text(\"zwei\";2)", "",
                                                 "-Text(\"drei\";4)", "-TextListEnd"},
                                                &gelesen)));
    ASSERT_EQ(l.TextItems.size(), 2u);
    EXPECT_EQ(l.TextItems[1]->TextString, "zwei");
    EXPECT_EQ(gelesen, 4);  // the lines after the empty line stay unread
}

TEST(tTextliste, ADamagedTextIsReportedAndTheOthersAreKept)
{
    std::vector<ListenLeser::Fehler> fehler;
    const LadeProcedure lade =
        zeilenLeser({"-Text(\"eins\";1)", "-Text(\"zwei\";70000)", "Unsinn", "-Text(\"drei\";4)", "-TextListEnd"});
    // The reader gets the tag that ends the list and a callback that receives the kind of each
    // fault.
    ListenLeser leser(lade, {QString::fromUtf16(tTextliste::EndeTag)},
                      [&](ListenLeser::Fehler art) { fehler.push_back(art); });
    tTextliste l;
    EXPECT_FALSE(l.lesen(QStringLiteral("-TextList(\"a\";1;\"Bit\")"), leser));
    // 70000 does not fit into 16 bits and makes its line damaged, while "Unsinn" carries no known
    // tag. Both are skipped, and the result is false although "eins" and "drei" are kept.
    EXPECT_EQ(fehler, (std::vector<ListenLeser::Fehler>{ListenLeser::Beschaedigt, ListenLeser::Unbekannt}));
    ASSERT_EQ(l.TextItems.size(), 2u);
    EXPECT_EQ(l.TextItems[1]->TextString, "drei");
}

TEST(tTextliste, AListCutOffEndsAtTheNextRecordWhichGoesBack)
{
    QStringList zurueck;
    const LadeProcedure lade = zeilenLeser({"-Text(\"eins\";1)", "-TextList(\"b\";2;\"Bit\")", "-Text(\"x\";1)"});
    // The last callback receives a line that was read but not used. Here it is the head of list
    // "b", which the caller needs in order to go on with that list.
    ListenLeser leser(lade, {QString::fromUtf16(tTextliste::EndeTag)}, {},
                      [&](const QString &zeile) { zurueck << zeile; });
    tTextliste l;
    // A missing end line is no fault when another record follows.
    EXPECT_TRUE(l.lesen(QStringLiteral("-TextList(\"a\";1;\"Bit\")"), leser));
    EXPECT_EQ(l.TextItems.size(), 1u);
    EXPECT_EQ(zurueck, QStringList{"-TextList(\"b\";2;\"Bit\")"});
}

TEST(tTextliste, TheEndOfTheFileEndsTheListAndIsReported)
{
    tTextliste l;
    // Running out of lines gives false, yet the head and the text read so far stay in the list.
    ASSERT_FALSE(l.V7LoadFromProjekt(QStringLiteral("-TextList(\"a\";1;\"Wert\")"), zeilenLeser({"-Text(\"x\";5)"})));
    EXPECT_TRUE(l.vergleichsart);
    EXPECT_EQ(l.TextItems.size(), 1u);
}

TEST(tTextliste, ADamagedListLineTakesNothingButUsesUpItsTexts)
{
    tTextliste l;
    l.ListenName = QStringLiteral("alt");
    int gelesen = 0;
    // The index 70000 is too large, so the head is refused and the old name stays. Both following
    // lines are used up all the same; otherwise the caller would meet the texts as stray records.
    EXPECT_FALSE(l.V7LoadFromProjekt(QStringLiteral("-TextList(\"a\";70000;\"Bit\")"),
                                     zeilenLeser({"-Text(\"x\";1)", "-TextListEnd"}, &gelesen)));
    EXPECT_EQ(l.ListenName, "alt");
    EXPECT_TRUE(l.TextItems.empty());
    EXPECT_EQ(gelesen, 2);
}

TEST(tTextliste, ACopyOwnsCopiesOfTheTexts)
{
    auto original = liste(QStringLiteral("a"), 4, true, {{QStringLiteral("x"), 7}});
    tTextliste kopie(*original);
    // Changing the copy must not show in the original, which it would if both shared one item.
    kopie.TextItems[0]->TextString = QStringLiteral("y");
    EXPECT_EQ(original->TextItems[0]->TextString, "x");
    tTextliste zugewiesen;
    zugewiesen = kopie;
    EXPECT_EQ(zugewiesen.ListenIndex, 4);
    EXPECT_EQ(zugewiesen.TextItems[0]->TextString, "y");
    EXPECT_NE(zugewiesen.TextItems[0].get(), kopie.TextItems[0].get());
}

TEST(tTextliste, TheCheckRefusesAListWithoutTexts)
{
    QStringList bericht;
    // Puts the level in front of the message, so that the 4 handed to ValidCheck can be seen to
    // arrive with the text.
    const BackinfoProcedure info = [&](int32_t level, const QString &z) { bericht << QString::number(level) + z; };
    EXPECT_TRUE(liste(QStringLiteral("a"), 1, false, {{QStringLiteral("x"), 1}})->ValidCheck(4, info));
    EXPECT_TRUE(bericht.isEmpty());
    EXPECT_FALSE(liste(QStringLiteral("leer"), 1, false, {})->ValidCheck(4, info));
    EXPECT_EQ(bericht, QStringList{"4Textliste [leer] keine Textelemente vorhanden."});
}

TEST(tTextliste, FreeCompareValuesLengthsAndNumbers)
{
    auto bits = liste(QStringLiteral("a"), 1, false,
                      {{QStringLiteral("x"), 1}, {QStringLiteral("yyy"), 2}, {QStringLiteral("zz"), 8}});
    // Bits 1, 2 and 8 are taken, which makes 4 the lowest free one.
    EXPECT_EQ(bits->freier_vergleichswert(false), 4);
    EXPECT_EQ(bits->getmaxlength(), 3);
    auto werte = liste(QStringLiteral("b"), 2, true, {{QString(), 0}, {QString(), 1}, {QString(), 3}});
    // Compared by value, 0, 1 and 3 are taken and the first gap is 2.
    EXPECT_EQ(werte->freier_vergleichswert(true), 2);
    tTextliste voll;
    for (int bit = 0; bit < 16; ++bit) {
        voll.TextItems.push_back(std::make_unique<tTextListenItem>());
        voll.TextItems.back()->vergleichswert = uint16_t(1u << bit);
    }
    // All sixteen bits are used, and 0 says that none is free.
    EXPECT_EQ(voll.freier_vergleichswert(false), 0);
    EXPECT_EQ(tTextliste().getmaxlength(), 0);

    tTextListen listen;
    EXPECT_EQ(GetFreeListenIndex(listen), 1);
    // Both pointers are empty after the moves, so the checks on the lists themselves come before.
    listen.push_back(std::move(bits));
    listen.push_back(std::move(werte));
    EXPECT_EQ(GetFreeListenIndex(listen), 3);
}

} // namespace
