// The alarm order chosen on the editor's alarm page (the item's index is the
// stored value) is the order in which the runtime lists its alarms once the
// editor's target writer has written the project.
#include "Laufzeitleser.h"
#include "ZielGeschrieben.h"
#include "ZielabbildProjekt.h" // tests/editor/objects

#include "Paths.h" // platform

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct FolgeFall {
    const char *name;
    int16_t eintrag;  // the item chosen, stored as AlarmBitSort
    QList<int> folge; // the runtime's list, top first
};

class AlarmfolgeLaufzeit : public ::testing::TestWithParam<FolgeFall> {
protected:
    void SetUp() override
    {
        root.useAsRoot();
        QDir().mkpath(root.file(QStringLiteral("history")));
        downloaddateien_leeren();
    }
    void TearDown() override { downloaddateien_leeren(); }

    TempDir root;
    ZielabbildProjekt fixture{root};
};

} // namespace

TEST_P(AlarmfolgeLaufzeit, TheChosenItemIsTheRuntimesOrder)
{
    tProjekt &p = fixture.projekt;
    p.AlarmBitSort = GetParam().eintrag;
    for (uint16_t nummer : {9, 3}) {
        auto alarm = std::make_unique<tAlarm>(QStringLiteral("Alarm %1").arg(nummer));
        alarm->AlarmIndex = nummer;
        p.alarme.push_back(std::move(alarm));
    }
    ASSERT_TRUE(zielGeschrieben(p));

    // Alarm 5 comes first, then 9, then 3.
    QStringList bericht;
    EXPECT_EQ(laufzeitAlarmfolge({5, 9, 3}, bericht), GetParam().folge);
    EXPECT_TRUE(bericht.isEmpty()) << bericht.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Eintraege, AlarmfolgeLaufzeit,
                         ::testing::Values(FolgeFall{"newestOnTop", 0, {3, 9, 5}},
                                           FolgeFall{"oldestOnTop", 1, {5, 9, 3}},
                                           FolgeFall{"lowestNumberOnTop", 2, {3, 5, 9}}),
                         [](const auto &info) { return std::string(info.param.name); });
