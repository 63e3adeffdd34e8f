/*
 * Checks the life of a project object and the type tables beside it. Constructing a project links
 * its list objects, makes it the one that instance() returns and changes the global Settings;
 * freeing it clears the instance and frees its pictures from the back. The tests watch that order
 * through figures that write their id into a vector as they are destroyed, so the vector has to
 * outlive the project.
 */
#include "TSettings.h"
#include "tProjekt.h"
#include "tVarTyp.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace qvx::rt;

namespace {

// A drawable that notes when it is freed.
class NotingFigur : public TFigur {
public:
    NotingFigur(std::vector<int> &freed, int id) : m_freed(freed), m_id(id) {}
    ~NotingFigur() override { m_freed.push_back(m_id); }

private:
    // Held by reference, because the destructor writes into the test's own vector.
    std::vector<int> &m_freed;
    int m_id;
};

// Adds one figure per id in the given order, so the ids recorded later show the order of freeing
// directly.
std::unique_ptr<tBildItem> pictureWith(std::vector<int> &freed, std::initializer_list<int> ids)
{
    auto bild = std::make_unique<tBildItem>();
    bild->blatt = std::make_unique<TZeichenblatt>();
    for (int id : ids)
        bild->blatt->add(std::make_unique<NotingFigur>(freed, id));
    return bild;
}

} // namespace

TEST(tProjekt, StartsEmptyWithItsListObjectsLinked)
{
    tProjekt projekt;
    EXPECT_FALSE(projekt.loaded);
    EXPECT_FALSE(projekt.GrayScale);
    EXPECT_TRUE(projekt.Variablen.empty());
    EXPECT_TRUE(projekt.Adressen.empty());
    EXPECT_TRUE(projekt.Datenblocks.empty());
    EXPECT_TRUE(projekt.Bilder.empty());
    EXPECT_TRUE(projekt.BilderIdx.empty());
    EXPECT_TRUE(projekt.MeldeTexte.empty());
    ASSERT_TRUE(projekt.BetriebsMeldungen && projekt.AlarmTexte && projekt.ActiveAlarme && projekt.AlarmHistory
                && projekt.Benutzer);
    EXPECT_EQ(projekt.ActiveAlarme->linkedHistory(), projekt.AlarmHistory.get());
    EXPECT_EQ(projekt.ActiveAlarme->linkedAlarms(), projekt.AlarmTexte.get());
    EXPECT_EQ(projekt.ActiveAlarme->Sortierung, asFirst);
    EXPECT_EQ(tProjekt::instance(), &projekt);
}

TEST(tProjekt, CreationSwitchesHistoryRecordingOn)
{
    // Set to false first, because a value left true by an earlier test would let the check pass
    // without the constructor doing anything.
    Settings.AccessHistory = false;
    tProjekt projekt;
    EXPECT_TRUE(Settings.AccessHistory);
}

TEST(tProjekt, InstanceIsClearedWhenFreed)
{
    auto projekt = std::make_unique<tProjekt>();
    EXPECT_EQ(tProjekt::instance(), projekt.get());
    projekt.reset();
    EXPECT_EQ(tProjekt::instance(), nullptr);
}

TEST(tProjekt, FreesPicturesLastFirstAndEachSheetsObjectsLastFirst)
{
    std::vector<int> freed;
    {
        tProjekt projekt;
        projekt.Bilder.push_back(pictureWith(freed, {1, 2, 3}));
        projekt.Bilder.push_back(pictureWith(freed, {4, 5}));
    }
    // The second picture goes first with 5 and 4, then the first one with 3, 2 and 1. Freeing from
    // the front at either level would give another order.
    EXPECT_EQ(freed, (std::vector<int>{5, 4, 3, 2, 1}));
}

TEST(tProjekt, FreeingAfterAStartCutShortFreesWhatIsThere)
{
    std::vector<int> freed;
    {
        tProjekt projekt;
        projekt.Bilder.push_back(pictureWith(freed, {1}));
        projekt.Bilder.push_back(std::make_unique<tBildItem>());  // its sheet was never made
        projekt.BilderIdx.push_back({7, 0});
        projekt.BilderIdx.push_back({8, 1});
        projekt.BilderIdx.push_back({9, 0});  // its picture file was never read
        tGrList liste;
        liste.Items.push_back(tGrItem{1, 3, QImage(4, 4, QImage::Format_RGB32)});
        projekt.Grafiklisten.push_back(liste);
    }
    EXPECT_EQ(freed, (std::vector<int>{1}));
}

TEST(tProjekt, PictureKeysStartZeroed)
{
    tBildItem bild;
    // 257 entries make 256 the last valid index, not 255.
    EXPECT_EQ(bild.FuSTasten.size(), 257u);
    for (const Ttaste &taste : bild.FuSTasten)
        EXPECT_EQ(taste.FunkCode, 0);
    EXPECT_EQ(bild.blatt, nullptr);
}

TEST(tVarTyp, NamesAndSizesOfTheThirteenTypes)
{
    struct Row { int typ; const char *name; int words; };
    const Row rows[] = {{0, "No Type", 0}, {1, "16Bits", 1},    {2, "Integer", 1}, {3, "Word", 1},
                        {4, "Longint", 2}, {5, "Hex", 1},       {6, "ASCII", 0},   {7, "BCD", 1},
                        {8, "S5Timer", 1}, {9, "S5Counter", 1}, {10, "Single", 2}, {11, "Real48", 3},
                        {12, "Double", 4}};
    for (const Row &row : rows) {
        EXPECT_EQ(varTypName(row.typ), QString::fromLatin1(row.name)) << row.typ;
        EXPECT_EQ(varTypWords(row.typ), row.words) << row.typ;
    }
    // The types run from 0 to 12, so 13 and -1 are the nearest values outside them.
    EXPECT_TRUE(varTypName(13).isEmpty());
    EXPECT_TRUE(varTypName(-1).isEmpty());
    // 7 is no sort order and falls back to asFirst instead of being cast through.
    EXPECT_EQ(alarmSortFromInt(7), asFirst);
    EXPECT_EQ(alarmSortFromInt(2), asPriority);
}
