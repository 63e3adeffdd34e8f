/*
 * Drives the picture editor with simulated mouse input and checks the resulting marks, object
 * geometry, undo count, zoom, labels and rendered pixels. A typical test puts rectangles straight
 * into the picture, sends clicks or drags to the sheet widget through the fixture's helpers, then
 * reads the marks back in list order or inspects the editor's zustand. Cases that differ only in
 * their data run as parameterised tests. The zoom and grid tests call the button handlers
 * directly. The globals optionen and AktBild are shared with the editor, so the fixture sets them
 * up before each test.
 */
#include "BildEditorUmgebung.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Adds nothing to the fixture but serves as the base of the parameterised classes below, which
// only mix in WithParamInterface for their case type.
class BildEditorTest : public BildEditorUmgebung {};

TEST_F(BildEditorTest, ClickSelectsTheTopMostObjectUnderTheMouse)
{
    rechteck(10, 10, 100, 100); // below
    rechteck(50, 50, 150, 150); // on top
    // (70, 70) lies in both rectangles, and the one added last wins because later list entries lie
    // on top. (20, 20) hits only the first and replaces the selection, while the empty spot at
    // (300, 300) clears it.
    klicken({70, 70});
    EXPECT_EQ(markierungen(), (std::vector<bool>{false, true}));
    klicken({20, 20});
    EXPECT_EQ(markierungen(), (std::vector<bool>{true, false}));
    klicken({300, 300});
    EXPECT_EQ(markierungen(), (std::vector<bool>{false, false}));
    // Changing the selection must not create an undo step.
    EXPECT_EQ(bild->GetUndoCount(), 0);
}

TEST_F(BildEditorTest, ShiftClickTogglesOneObjectAndKeepsTheOthers)
{
    rechteck(10, 10, 40, 40);
    rechteck(100, 100, 140, 140);
    rechteck(200, 200, 240, 240);
    klicken({20, 20});
    klicken({120, 120}, Qt::ShiftModifier);
    klicken({220, 220}, Qt::ShiftModifier);
    EXPECT_EQ(markierungen(), (std::vector<bool>{true, true, true}));
    klicken({120, 120}, Qt::ShiftModifier);
    EXPECT_EQ(markierungen(), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(editor->zustand.rubberband_active);
}

TEST_F(BildEditorTest, PlainClickOnAMarkedObjectKeepsTheSelection)
{
    rechteck(10, 10, 40, 40);
    rechteck(100, 100, 140, 140);
    klicken({20, 20});
    klicken({120, 120}, Qt::ShiftModifier);
    // Without Shift, a click on an unmarked object would replace the selection. Here the object is
    // already marked, so both marks must survive.
    klicken({20, 20});
    EXPECT_EQ(markierungen(), (std::vector<bool>{true, true}));
}

struct BandFall {
    const char *name;
    // The drag has to start on empty ground, since a press on an object selects that object
    // instead of opening a band.
    QPoint von;
    QPoint bis;
    std::vector<bool> erwartet;
};

class GummibandTest : public BildEditorTest, public ::testing::WithParamInterface<BandFall> {};

TEST_P(GummibandTest, MarksTheObjectsStrictlyInside)
{
    rechteck(10, 10, 40, 40);
    rechteck(100, 100, 140, 140);
    const BandFall &fall = GetParam();
    // Goes through the midpoint first, so the band is updated at least once before it reaches its
    // final corner.
    ziehen(fall.von, {(fall.von + fall.bis) / 2, fall.bis});
    EXPECT_EQ(markierungen(), fall.erwartet);
    // The release must end the band and lift updatestop again, whatever the band enclosed.
    EXPECT_FALSE(editor->zustand.rubberband_active);
    EXPECT_FALSE(editor->zustand.updatestop);
    EXPECT_EQ(bild->GetUndoCount(), 0);
}

// The band may be drawn in either direction, as "upwards" shows. An object counts only if it lies
// wholly within: a band starting at x = 10 shares the first rectangle's left edge and misses it,
// and one ending at (20, 20) cuts through it. GoogleTest needs the names to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Faelle, GummibandTest,
    ::testing::Values(BandFall{"both", {5, 5}, {200, 200}, {true, true}},
                      BandFall{"upwards", {200, 200}, {5, 5}, {true, true}},
                      BandFall{"onlyTheFirst", {5, 5}, {60, 60}, {true, false}},
                      BandFall{"touchingTheBorder", {10, 5}, {200, 200}, {false, true}},
                      BandFall{"endingInsideTheFirst", {200, 200}, {20, 20}, {false, true}},
                      BandFall{"none", {300, 300}, {400, 400}, {false, false}}),
    [](const auto &info) { return std::string(info.param.name); });

struct ZiehFall {
    const char *name;
    QPoint griff;
    // Points visited after the press at griff; the last one decides the final geometry.
    std::vector<QPoint> weg;
    double left, top, right, bottom;
};

class ZiehenTest : public BildEditorTest, public ::testing::WithParamInterface<ZiehFall> {};

TEST_P(ZiehenTest, DragOfTheMarkedRectangleIsOneUndoStep)
{
    rechteck(50, 50, 150, 100);
    // The rectangle must be marked before the drag, because the handle cases grip its edge and
    // corner.
    klicken({100, 75});
    ASSERT_EQ(markierungen(), (std::vector<bool>{true}));
    bild->changed = false;
    const ZiehFall &fall = GetParam();
    ziehen(fall.griff, fall.weg);
    auto &r = *bild->bildobjekte[0];
    EXPECT_EQ(r.left, fall.left);
    EXPECT_EQ(r.top, fall.top);
    EXPECT_EQ(r.left + r.width, fall.right);
    EXPECT_EQ(r.top + r.height, fall.bottom);
    // Several mouse moves in one drag must still add up to a single undo step.
    EXPECT_EQ(bild->GetUndoCount(), 1);
    EXPECT_TRUE(projekt().veraendert);
    EXPECT_TRUE(r.getmarkiert());

    bild->UnDoPop();
    // Fetched from the list again instead of reusing r, so the check does not rely on undo keeping
    // the same object alive.
    const auto &vorher = *bild->bildobjekte[0];
    EXPECT_EQ(vorher.left, 50);
    EXPECT_EQ(vorher.left + vorher.width, 150);
}

// The corner handle moves right and bottom to (170, 130). The left handle follows x alone, so the
// drop at y = 90 leaves top and bottom as they were. Gripping the body shifts everything by the
// distance from press to release, (100, 75) to (110, 80), which is 10 and 5.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ZiehenTest,
    ::testing::Values(ZiehFall{"bottomRightHandle", {150, 100}, {{160, 110}, {170, 130}}, 50, 50, 170, 130},
                      ZiehFall{"leftHandle", {50, 75}, {{40, 75}, {30, 90}}, 30, 50, 150, 100},
                      ZiehFall{"body", {100, 75}, {{105, 75}, {110, 80}}, 60, 55, 160, 105}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BildEditorTest, ClickWithoutMovingChangesNothing)
{
    rechteck(50, 50, 150, 100);
    klicken({100, 75});
    klicken({100, 75});
    EXPECT_EQ(bild->GetUndoCount(), 0);
    EXPECT_FALSE(projekt().veraendert);
}

TEST_F(BildEditorTest, ZoomStaysBetweenAnEighthAndSixteen)
{
    // Despite its name, ToolButZoomOutClick doubles the factor: 1, 2, 4, 8, 16. ToolButZoomInClick
    // halves it, so seven clicks lead from 16 to 0.125. One more click at either end must have no
    // effect.
    for (int i = 0; i < 4; ++i)
        editor->ToolButZoomOutClick();
    EXPECT_EQ(bild->zoomfaktor, 16);
    editor->ToolButZoomOutClick();
    EXPECT_EQ(bild->zoomfaktor, 16);
    EXPECT_EQ(editor->Label12->text(), QStringLiteral("1600%"));
    EXPECT_EQ(blatt()->size(), QSize(640 * 16, 480 * 16));
    for (int i = 0; i < 7; ++i)
        editor->ToolButZoomInClick();
    EXPECT_EQ(bild->zoomfaktor, 0.125);
    editor->ToolButZoomInClick();
    EXPECT_EQ(bild->zoomfaktor, 0.125);
    EXPECT_EQ(editor->Label12->text(), QStringLiteral("12%")); // 12.5 to the even neighbour
    EXPECT_EQ(blatt()->size(), QSize(80, 60));
}

TEST_F(BildEditorTest, ZoomMapsTheMouseToPicturePixels)
{
    rechteck(100, 50, 120, 70);
    editor->ToolButZoomOutClick();
    editor->ToolButZoomOutClick();
    ASSERT_EQ(bild->zoomfaktor, 4);
    bewegen({402, 202}); // 100.5 and 50.5 go to the even neighbour
    EXPECT_EQ(editor->zustand.maus_x, 100);
    EXPECT_EQ(editor->zustand.maus_y, 50);
    // 406 / 4 = 101.5 goes up to 102 and 210 / 4 = 52.5 goes down to 52, so halves go to the even
    // number rather than always up or down.
    bewegen({406, 210});
    EXPECT_EQ(editor->zustand.maus_x, 102);
    EXPECT_EQ(editor->zustand.maus_y, 52);
    EXPECT_EQ(editor->Label11->text(), QStringLiteral("X:+0102  Y:+0052"));
    klicken({440, 240}); // picture point (110, 60)
    EXPECT_EQ(markierungen(), (std::vector<bool>{true}));
}

struct FangFall {
    const char *name;
    int fangTyp;
    int fangAbstand;
    Qt::KeyboardModifiers tasten;
    QPoint maus;
    QPoint erwartet;
};

class FangTest : public BildEditorTest, public ::testing::WithParamInterface<FangFall> {};

TEST_P(FangTest, MouseMoveSnapsToTheGrid)
{
    const FangFall &fall = GetParam();
    optionen.FangTyp = fall.fangTyp;
    optionen.FangAbstand = fall.fangAbstand;
    bewegen(fall.maus, fall.tasten);
    EXPECT_EQ(QPoint(editor->zustand.maus_x, editor->zustand.maus_y), fall.erwartet);
    EXPECT_EQ(QPoint(editor->zustand.lastmaus_x, editor->zustand.lastmaus_y), fall.erwartet);
}

// With spacing 10, 14 is 1.4 steps and snaps to 10, 15 is 1.5 steps and goes to the even step 2,
// and 25 is 2.5 steps and also goes to step 2. Ctrl suspends snapping. A spacing of zero or less
// must leave the position alone, as no grid can be computed from it.
INSTANTIATE_TEST_SUITE_P(
    Faelle, FangTest,
    ::testing::Values(FangFall{"halfGoesToEven", 1, 10, Qt::NoModifier, {14, 15}, {10, 20}},
                      FangFall{"halfGoesToEvenDown", 1, 10, Qt::NoModifier, {25, 36}, {20, 40}},
                      FangFall{"ctrlHeld", 1, 10, Qt::ControlModifier, {14, 15}, {14, 15}},
                      FangFall{"snapOff", 0, 10, Qt::NoModifier, {14, 15}, {14, 15}},
                      FangFall{"spacingZero", 1, 0, Qt::NoModifier, {14, 15}, {14, 15}},
                      FangFall{"spacingNegative", 1, -5, Qt::NoModifier, {14, 15}, {14, 15}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BildEditorPosition, LabelShowsSignAndFourDigits)
{
    struct Fall {
        int x, y;
        const char *text;
    };
    // The sign is shown even for zero and positive values. Four digits are a minimum, so 12345 is
    // printed in full.
    for (const Fall &f : {Fall{12, -3, "X:+0012  Y:-0003"}, Fall{5, -120, "X:+0005  Y:-0120"},
                          Fall{12345, 0, "X:+12345  Y:+0000"}, Fall{-7, 9999, "X:-0007  Y:+9999"}})
        EXPECT_EQ(BildEditor::positionstext(f.x, f.y), QString::fromLatin1(f.text)) << f.text;
}

TEST_F(BildEditorTest, RightClickAbandonsTheToolUntilTheNextLeftRelease)
{
    rechteck(10, 10, 40, 40);
    editor->zustand.work_mode = 2;
    klicken({300, 300}, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(editor->zustand.work_mode, BildEditorZustand::Abgebrochen);
    bewegen({20, 20});
    // Press and release are sent separately to observe the state between them: the press over the
    // rectangle marks nothing, and only the release returns to Auswahl.
    QTest::mousePress(blatt(), Qt::LeftButton, Qt::NoModifier, {20, 20});
    EXPECT_EQ(markierungen(), (std::vector<bool>{false}));
    EXPECT_EQ(editor->zustand.work_mode, BildEditorZustand::Abgebrochen);
    QTest::mouseRelease(blatt(), Qt::LeftButton, Qt::NoModifier, {20, 20});
    EXPECT_EQ(editor->zustand.work_mode, BildEditorZustand::Auswahl);
    EXPECT_EQ(bild->bildobjekte.size(), 1u);
}

TEST_F(BildEditorTest, ACreationToolUnmarksOnPress)
{
    rechteck(10, 10, 40, 40);
    klicken({20, 20});
    editor->zustand.work_mode = 2;
    klicken({200, 200});
    // The single entry also shows that a click without a drag leaves no new object behind.
    EXPECT_EQ(markierungen(), (std::vector<bool>{false}));
}

TEST_F(BildEditorTest, ComposesThePictureAtTerminalResolution)
{
    bild->hgfarbe = 0xFFFFFF;
    auto &r = rechteck(20, 20, 60, 60);
    // Colours hold red in the lowest byte, so 0x0000FF is expected as Qt::red below.
    r.FuellFarbe = 0x0000FF;
    r.FuellMuster = 1;
    bild->changed = true;
    editor->blattPaint();
    EXPECT_EQ(editor->vscreen.size(), QSize(640, 480));
    EXPECT_EQ(QColor(editor->vscreen.pixel(35, 33)), QColor(Qt::red));
    EXPECT_EQ(QColor(editor->vscreen.pixel(300, 303)), QColor(Qt::white));
    EXPECT_FALSE(bild->changed);
    EXPECT_EQ(editor->Label12->text(), QStringLiteral("100%"));
}

TEST_F(BildEditorTest, GridButtonTogglesTheGrid)
{
    editor->ToolButgridMouseUp(Qt::LeftButton);
    EXPECT_EQ(optionen.RasterTyp, 0);
    EXPECT_FALSE(editor->toolbutgrid->isChecked());
    editor->ToolButgridMouseUp(Qt::LeftButton);
    EXPECT_EQ(optionen.RasterTyp, 1);
    EXPECT_TRUE(editor->toolbutgrid->isChecked());
}

TEST_F(BildEditorTest, EachPictureKeepsItsZoomAndScrollPosition)
{
    tBild *zweites = neuesBild();
    editor->ToolButZoomOutClick();
    // Zooming comes first because a scroll bar clamps values to its range. At factor 2 the sheet
    // is 1280 by 960 in an 800 by 600 window, which leaves room for 300 and 200.
    editor->Panel2->horizontalScrollBar()->setValue(300);
    editor->Panel2->verticalScrollBar()->setValue(200);
    editor->show_bild(zweites);
    EXPECT_EQ(AktBild, zweites);
    EXPECT_EQ(blatt()->size(), QSize(640, 480));
    editor->show_bild(bild);
    EXPECT_EQ(blatt()->size(), QSize(1280, 960));
    EXPECT_EQ(editor->Panel2->horizontalScrollBar()->value(), 300);
    EXPECT_EQ(editor->Panel2->verticalScrollBar()->value(), 200);
}

TEST_F(BildEditorTest, WithoutAPictureNothingHappens)
{
    // Only the global is cleared. The picture still belongs to the project, so rechteck and
    // markierungen keep working through bild.
    AktBild = nullptr;
    rechteck(10, 10, 40, 40);
    klicken({20, 20});
    editor->ToolButZoomOutClick();
    editor->blattPaint();
    EXPECT_EQ(markierungen(), (std::vector<bool>{false}));
    EXPECT_EQ(bild->zoomfaktor, 1.0);
}

} // namespace
