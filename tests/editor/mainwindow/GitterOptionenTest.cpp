// The view options of the picture editor from its two entries: the menu
// item "Grid" and a right-button release on the grid button.
#include "HauptFensterUmgebung.h"

#include "BildEditor.h"
#include "THauptFenster.h"

#include "TDialogOptionenDarstellung.h" // editor/model/dialogs
#include "tBild.h"                      // editor/objects
#include "toptionen.h"                  // editor/model

#include <QCheckBox>
#include <QSpinBox>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// One way to open the options. The name ends up in the test name through the generator at the end,
// so it may hold only letters, digits and underscores. The window is handed in as an argument
// because the parameters exist before any fixture builds one.
struct Zugang {
    const char *name;
    std::function<void(THauptFenster &)> oeffnen;
};

class GitterOptionen : public ::testing::TestWithParam<Zugang> {
protected:
    void SetUp() override
    {
        // The options are one global object that outlives the test, so they are copied before the
        // first change and written back in TearDown.
        m_optionen = optionen;
        optionen.RasterTyp = 1;
        optionen.RasterAbstand = 10;
        optionen.FangTyp = 1;
        optionen.FangAbstand = 10;
        bild = neuesBildZeigen(fenster);
    }
    void TearDown() override { optionen = m_optionen; }

    // Opens the options by the entry under test and runs `handlung` on them;
    // false when no options dialog came.
    bool imDialog(const std::function<void(TDialogOptionenDarstellung &)> &handlung)
    {
        // The handler is set up before the entry is triggered, and it refers to this local and to
        // `handlung`. It must therefore have run by the time the method returns; otherwise the
        // result stays false.
        bool gekommen = false;
        beimDialog<TDialogOptionenDarstellung>([&](TDialogOptionenDarstellung &d) {
            gekommen = true;
            handlung(d);
        });
        GetParam().oeffnen(fenster);
        return gekommen;
    }
    QToolButton *gitterknopf() { return fenster.bildEditor()->toolbutgrid; }

    // Declared before the window: the program folder, the settings path and the message recorder
    // are in place when the window is built, and they outlast it.
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    tBild *bild = nullptr;

private:
    toptionen m_optionen;
};

TEST_P(GitterOptionen, OkSetsGridAndSnapAndTheGridButtonFollows)
{
    ASSERT_TRUE(imDialog([](TDialogOptionenDarstellung &d) {
        EXPECT_TRUE(d.RasterEin->isChecked());
        EXPECT_EQ(d.RasterAbstand->value(), 10);
        d.RasterEin->setChecked(false);
        d.RasterAbstand->setValue(25);
        // Grid and snap both start at 10 and get different values, 25 and 5, so mixing up the two
        // fields would show.
        d.FangAbstand->setValue(5);
        d.okKnopf()->click();
    }));
    EXPECT_EQ(optionen.RasterTyp, 0);
    EXPECT_EQ(optionen.RasterAbstand, 25);
    EXPECT_EQ(optionen.FangAbstand, 5);
    EXPECT_FALSE(gitterknopf()->isChecked());
}

TEST_P(GitterOptionen, CancelChangesNothing)
{
    ASSERT_TRUE(imDialog([](TDialogOptionenDarstellung &d) {
        d.RasterEin->setChecked(false);
        d.RasterAbstand->setValue(25);
        d.abbruchKnopf()->click();
    }));
    EXPECT_EQ(optionen.RasterTyp, 1);
    EXPECT_EQ(optionen.RasterAbstand, 10);
    EXPECT_TRUE(gitterknopf()->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Zugaenge, GitterOptionen,
    ::testing::Values(Zugang{"menuItem", [](THauptFenster &f) { f.Grid2->trigger(); }},
                      Zugang{"rightReleaseOnTheGridButton",
                             [](THauptFenster &f) {
                                 QTest::mouseClick(f.bildEditor()->toolbutgrid, Qt::RightButton);
                             }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GitterKnopf, ALeftClickTogglesTheGridAndOpensNoDialog)
{
    // This test does not use the fixture, so it saves and restores the global options itself.
    const toptionen vorher = optionen;
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    neuesBildZeigen(fenster);
    optionen.RasterTyp = 1;
    QToolButton *knopf = fenster.bildEditor()->toolbutgrid;
    // The grid type was changed behind the window's back, so the button is brought into the
    // matching state by hand before the click.
    knopf->setChecked(true);
    // A dialog that came would be closed by the watch and counted.
    bool dialog = false;
    // A modal dialog would hold up mouseClick in its own event loop. The timer keeps firing there,
    // so the dialog is rejected and the test fails instead of hanging.
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            dialog = true;
            d->reject();
        }
    });
    wache.start(20);
    QTest::mouseClick(knopf, Qt::LeftButton);
    // Three timer periods of 20 ms, so that a dialog opening only after the click is noticed too.
    QTest::qWait(60);
    wache.stop();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(optionen.RasterTyp, 0);
    EXPECT_FALSE(knopf->isChecked());
    optionen = vorher;
}

} // namespace
