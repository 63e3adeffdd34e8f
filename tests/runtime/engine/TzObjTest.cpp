/*
 * Checks the behaviour shared by drawable objects and, through the editable kind, focus, cursor
 * and input release. The table tests feed values to an object and compare the outcome with the
 * expected state. The drawing tests paint into a small QImage and read single pixels back, so the
 * painter has to be finished before the image is examined. Objects hold no painter of their own:
 * SetCanvas lends them one, and fields such as the pen width must be set before the call that
 * draws with them.
 */
#include "TzEditObj.h"
#include "TzObj.h"

#include "BildTestUmgebung.h"
#include "ColorValue.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

constexpr uint32_t Rot = qvx::ColorValue::fromRgb(255, 0, 0);
constexpr uint32_t Gruen = qvx::ColorValue::fromRgb(0, 255, 0);

// ---- Visibility switching ----------------------------------------------------

struct Schaltfall {
    const char *name;
    uint16_t art;
    double grenze;
    // The values go to one object in the listed order, so an entry is judged after the entries
    // before it.
    std::vector<std::pair<double, bool>> werte;  // value, visible afterwards
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const Schaltfall &fall, std::ostream *os)
{
    *os << fall.name;
}

class Sichtbarkeit : public ::testing::TestWithParam<Schaltfall> {};

// The kind and the limit are set before the first value, because setschaltvariable decides
// visibility at the moment a new value arrives.
TEST_P(Sichtbarkeit, FollowsTheSwitchValue)
{
    const Schaltfall &fall = GetParam();
    TzObj objekt;
    objekt.schaltart = fall.art;
    objekt.grenzwert = fall.grenze;
    for (const auto &[wert, sichtbar] : fall.werte) {
        objekt.setschaltvariable(wert);
        EXPECT_EQ(objekt.visible(), sichtbar) << "value " << wert;
    }
}

// Kinds 1 to 6 compare the value with the limit; kinds 7 and 8 use the limit as a bit mask. With
// mask 4, value 5 (binary 101) has the bit, so bitClear hides and bitSet shows. Fractions are
// rounded before the mask is applied: 1.5 becomes 2 and matches mask 2, where cutting it to 1
// would not. An unknown kind such as 9 hides the object.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Sichtbarkeit,
    ::testing::Values(Schaltfall{"none", 0, 5, {{1, true}, {9, true}}},
                      Schaltfall{"less", 1, 5, {{4, true}, {5, false}, {6, false}}},
                      Schaltfall{"lessOrEqual", 2, 5, {{5, true}, {6, false}, {4.5, true}}},
                      Schaltfall{"equal", 3, 10, {{-1, false}, {10, true}, {11, false}}},
                      Schaltfall{"greaterOrEqual", 4, 5, {{5, true}, {4, false}}},
                      Schaltfall{"greater", 5, 5, {{5, false}, {6, true}}},
                      Schaltfall{"notEqual", 6, 5, {{5, false}, {6, true}}},
                      Schaltfall{"bitClear", 7, 4, {{5, false}, {4, false}, {0, true}}},
                      Schaltfall{"bitSet", 8, 4, {{5, true}, {4, true}, {0, false}}},
                      Schaltfall{"bitRoundsHalfToEven", 8, 2, {{2.5, true}, {1.5, true}, {0.5, false}}},
                      Schaltfall{"unknownKind", 9, 5, {{5, false}, {6, false}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Repeated values are skipped, so if -1 served as the mark for "no value yet", this first call
// would pass for a repeat. The comparison of -1 with 10 would then not run and the object would
// stay visible.
TEST(Sichtbarkeit, FirstValueCountsEvenWhenItIsMinusOne)
{
    TzObj objekt;
    objekt.schaltart = 3;
    objekt.grenzwert = 10;
    objekt.setschaltvariable(-1);
    EXPECT_FALSE(objekt.visible());
}

// The condition is evaluated on a change of value, not on each call. A repeated 3 therefore leaves
// a manual setVisible(false) in force, while 2 is new, is below 5 and shows the object again.
TEST(Sichtbarkeit, UnchangedValueLeavesVisibleAlone)
{
    TzObj objekt;
    objekt.schaltart = 1;
    objekt.grenzwert = 5;
    objekt.setschaltvariable(3);
    EXPECT_TRUE(objekt.visible());
    objekt.setVisible(false);
    objekt.setschaltvariable(3);
    EXPECT_FALSE(objekt.visible());
    objekt.setschaltvariable(2);
    EXPECT_TRUE(objekt.visible());
}

TEST(Objektbasis, Defaults)
{
    TzObj objekt;
    EXPECT_EQ(objekt.getkennung(), 254);
    EXPECT_EQ(objekt.Name(), QStringLiteral("TZObj"));
    // Here -1 means that no variable is attached. Addresses in the objects count from 0, so 0
    // cannot serve as the empty mark.
    EXPECT_EQ(objekt.sadresse, -1);
    EXPECT_EQ(objekt.get_eaadresse(false), -1);
    EXPECT_FALSE(objekt.bin_eingabeobj());
    TzEditObj edit;
    EXPECT_EQ(edit.Name(), QStringLiteral("TZEditObj"));
    EXPECT_TRUE(edit.bin_eingabeobj());
    EXPECT_EQ(edit.getvardata(), QStringLiteral("0"));
    EXPECT_EQ(edit.getvartyp(), 100);
    uint16_t taste = 329;
    EXPECT_FALSE(edit.TouchEdit(nullptr, taste));
}

// ---- Filler and pen -------------------------------------------------------------

class Fuellung : public ::testing::Test {
protected:
    // The painter stays open for the whole test, so several FillPoly calls can add to the same
    // image.
    void SetUp() override
    {
        bild.fill(Qt::white);
        painter.begin(&bild);
        objekt.SetCanvas(&painter);
        objekt.stiftbreite = 1;
    }
    // Ends painting before the pixels are read. Nothing can be drawn afterwards, so a test calls
    // this once, after its last FillPoly.
    QImage &gemalt()
    {
        painter.end();
        return bild;
    }

    // The image is declared before the painter and is therefore destroyed after it; a QPainter
    // must not outlive the device it paints on.
    QImage bild{40, 40, QImage::Format_RGB32};
    QPainter painter;
    TzObj objekt;
    // The outline is closed by repeating the first corner, which is why four corners are passed as
    // five points.
    const std::array<QPoint, 5> quadrat{QPoint(4, 4), QPoint(35, 4), QPoint(35, 35), QPoint(4, 35), QPoint(4, 4)};
};

TEST_F(Fuellung, PatternTwoGivesHorizontalBands)
{
    objekt.FillPoly(5, quadrat, 2, Rot, TzObj::clNone);
    const QImage &b = gemalt();
    for (int y = 8; y < 32; ++y) {
        // The 8 by 8 pattern is aligned to the image origin, not to the polygon. Row y % 8 of the
        // pattern is used, so y 8 is black, y 9 and 10 are red, and y 11 and 12 are black. The
        // rows 8 to 31 cover three whole repeats inside the square.
        const bool schwarz = y % 8 == 0 || y % 8 == 3 || y % 8 == 4 || y % 8 == 7;
        for (int x : {8, 9, 20})
            EXPECT_EQ(farbeBei(b, x, y), schwarz ? QColor(Qt::black) : QColor(Qt::red)) << x << "," << y;
    }
}

TEST_F(Fuellung, PatternThreeIsADiagonal)
{
    objekt.FillPoly(5, quadrat, 3, Gruen, TzObj::clNone);
    const QImage &b = gemalt();
    // Row 0 of the pattern is 7F: only its leftmost pixel is white.
    EXPECT_EQ(farbeBei(b, 16, 16), QColor(Qt::green));
    // White pattern pixels take the fill colour and black ones stay black. Column 17 % 8 = 1 is
    // black in row 0.
    EXPECT_EQ(farbeBei(b, 17, 16), QColor(Qt::black));
    // Column 23 % 8 = 7 and row 17 % 8 = 1: one row down, the coloured pixel has moved from column
    // 0 round to column 7, so the diagonal runs down to the left.
    EXPECT_EQ(farbeBei(b, 23, 17), QColor(Qt::green));
}

TEST_F(Fuellung, SolidWithoutOutline)
{
    objekt.FillPoly(5, quadrat, 1, Rot, TzObj::clNone);
    const QImage &b = gemalt();
    EXPECT_EQ(farbeBei(b, 4, 4), QColor(Qt::red));
    EXPECT_EQ(farbeBei(b, 20, 20), QColor(Qt::red));
    // Without an outline the fill stops short of the right edge: x 4 is painted, x 35 is not. With
    // an outline the pen covers x 35 too, as the next test shows.
    EXPECT_EQ(farbeBei(b, 35, 20), QColor(Qt::white));
}

TEST_F(Fuellung, SolidWithOutline)
{
    objekt.FillPoly(5, quadrat, 1, Rot, Gruen);
    const QImage &b = gemalt();
    EXPECT_EQ(farbeBei(b, 35, 20), QColor(Qt::green));
    EXPECT_EQ(farbeBei(b, 20, 4), QColor(Qt::green));
    EXPECT_EQ(farbeBei(b, 20, 20), QColor(Qt::red));
}

TEST_F(Fuellung, HollowDrawsTheOutlineOnly)
{
    objekt.FillPoly(5, quadrat, 0, Rot, Gruen);
    const QImage &b = gemalt();
    EXPECT_EQ(farbeBei(b, 4, 20), QColor(Qt::green));
    EXPECT_EQ(farbeBei(b, 20, 20), QColor(Qt::white));
}

// For pattern 9 the outline colour passed to FillPoly has no effect; the edge is drawn in the
// colour set with SetFarbe. Solid and hollow shapes use the passed one.
TEST_F(Fuellung, PatternOutlineTakesTheGeneralColour)
{
    objekt.SetFarbe(qvx::ColorValue::fromRgb(0, 0, 255));
    objekt.FillPoly(5, quadrat, 9, Rot, Gruen);
    EXPECT_EQ(farbeBei(gemalt(), 4, 20), QColor(Qt::blue));
}

// The three calls share one image, so a single one that painted would fail the check. The clNone
// colour is set last because it stays in force and would hide a fault in the calls before it.
TEST_F(Fuellung, NothingForHighPatternsNoPointsOrNoColour)
{
    objekt.FillPoly(5, quadrat, 12, Rot, Gruen);
    objekt.FillPoly(0, quadrat, 1, Rot, Gruen);
    objekt.SetFarbe(TzObj::clNone);
    objekt.FillPoly(5, quadrat, 1, Rot, Gruen);
    const QImage &b = gemalt();
    for (QPoint p : {QPoint(4, 4), QPoint(20, 20), QPoint(35, 35)})
        EXPECT_EQ(farbeBei(b, p.x(), p.y()), QColor(Qt::white));
}

TEST(Musterbitmaps, RowsAsStored)
{
    const auto &muster = MusterBitmaps();
    EXPECT_EQ(farbeBei(muster[0], 3, 3), QColor(Qt::black));
    EXPECT_EQ(farbeBei(muster[1], 3, 3), QColor(Qt::white));
    // Entry 6, row 0 is 2D: 0010 1101.
    const bool bits[8] = {false, false, true, false, true, true, false, true};
    // The highest bit of a row is its leftmost pixel, and a set bit is black.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(farbeBei(muster[6], x, 0), bits[x] ? QColor(Qt::black) : QColor(Qt::white)) << x;
}

struct Stiftfall {
    const char *name;
    uint16_t muster;
    const char *zeile;  // pixels from x = 2 on; # ink, . gap
};

void PrintTo(const Stiftfall &fall, std::ostream *os)
{
    *os << fall.name;
}

class Stiftmuster : public ::testing::TestWithParam<Stiftfall> {};

// The painter lives in an inner block so that it has finished before the pixels are read. The line
// is longer than the longest expected string, so its end does not distort the comparison.
TEST_P(Stiftmuster, DashesInPixels)
{
    const Stiftfall &fall = GetParam();
    QImage bild(30, 5, QImage::Format_RGB32);
    bild.fill(Qt::white);
    TzObj objekt;
    objekt.stiftfarbe = 0;
    objekt.stiftbreite = 1;
    objekt.stiftmuster = fall.muster;
    {
        QPainter p(&bild);
        objekt.SetCanvas(&p);
        // Transfers the three pen fields to the painter, so it must follow both their assignment
        // and SetCanvas.
        objekt.set_PenStyle();
        p.drawLine(2, 2, 20, 2);
    }
    QString gezeichnet;
    for (int x = 2; x < 2 + int(strlen(fall.zeile)); ++x)
        gezeichnet += farbeBei(bild, x, 2) == QColor(Qt::black) ? QLatin1Char('#') : QLatin1Char('.');
    EXPECT_EQ(gezeichnet, QLatin1String(fall.zeile));
}

// Dashes repeat every three pixels, two drawn and one left out. The dash-dot pattern repeats every
// five: one drawn, one gap, two drawn, one gap.
INSTANTIATE_TEST_SUITE_P(Patterns, Stiftmuster,
                         ::testing::Values(Stiftfall{"solid", 0, "########"}, Stiftfall{"dots", 1, "#.#.#.#."},
                                           Stiftfall{"dashDot", 2, "#.##.#.##."}, Stiftfall{"dashes", 3, "##.##.##."},
                                           Stiftfall{"fourIsSolid", 4, "########"}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Focus, cursor and release ------------------------------------------------

class EditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        objekt.SetPos(10, 10, 30, 20);
        bild.fill(Qt::gray);
    }
    // Wipes the image first, so the result shows the present state and no remains of an earlier
    // call. The painter exists for one call only, which is why SetCanvas is repeated each time.
    // The edit layer is drawn after the object itself.
    QImage &zeichnen(TzEditObj &o)
    {
        bild.fill(Qt::gray);
        QPainter p(&bild);
        o.SetCanvas(&p);
        o.Zeigen();
        o.EditfeldZeigen();
        return bild;
    }

    BildTestUmgebung umgebung;
    TzEditObj objekt;
    QImage bild{40, 40, QImage::Format_RGB32};
};

// The frame is black in the first blink phase and white after flipFocus, while editing forces
// black even in the white phase. Losing and regaining the focus puts the phase back to 0, so a
// newly focused field starts with a black frame.
TEST_F(EditTest, FocusFrameBlinksWhileIdleAndStaysBlackWhileEditing)
{
    EXPECT_EQ(farbeBei(zeichnen(objekt), 10, 15), QColor(Qt::gray));
    objekt.setfocus(true);
    EXPECT_EQ(farbeBei(zeichnen(objekt), 10, 15), QColor(Qt::black));
    objekt.flipFocus();
    EXPECT_EQ(farbeBei(zeichnen(objekt), 10, 15), QColor(Qt::white));
    EXPECT_EQ(farbeBei(bild, 20, 15), QColor(Qt::gray));
    objekt.editing = true;
    EXPECT_EQ(farbeBei(zeichnen(objekt), 10, 15), QColor(Qt::black));
    objekt.setfocus(false);
    objekt.setfocus(true);
    EXPECT_EQ(objekt.focuschange, 0);
}

class Tastfeld : public TzEditObj {
public:
    bool BinTouchInput() const override { return true; }
};

// With FokusRahmen true a focused touch key gets no frame but an ordinary edit field does; with
// false the touch key is framed as well. BinTouchInput is what tells the two apart.
TEST_F(EditTest, TouchKeysFrameOnlyWhenTheSettingsSayAlways)
{
    Tastfeld taste;
    taste.SetPos(10, 10, 30, 20);
    taste.setfocus(true);
    objekt.setfocus(true);
    Settings.FokusRahmen = true;
    EXPECT_EQ(farbeBei(zeichnen(taste), 10, 15), QColor(Qt::gray));
    EXPECT_EQ(farbeBei(zeichnen(objekt), 10, 15), QColor(Qt::black));
    Settings.FokusRahmen = false;
    EXPECT_EQ(farbeBei(zeichnen(taste), 10, 15), QColor(Qt::black));
}

// The cursor corners are relative to the object and both ends belong to the block. From position
// 10, columns 2 to 4 become x 12 to 14 and rows 1 to 3 become y 11 to 13, so x 15 and y 14 keep
// the background.
TEST_F(EditTest, CursorInvertsItsBlock)
{
    objekt.editing = true;
    objekt.cx1 = 2;
    objekt.cx2 = 4;
    objekt.cy1 = 1;
    objekt.cy2 = 3;
    objekt.flipCursor();
    EXPECT_TRUE(objekt.cursor_on);
    const QImage &b = zeichnen(objekt);
    const QColor grau(Qt::gray);
    const QColor invertiert(255 - grau.red(), 255 - grau.green(), 255 - grau.blue());
    EXPECT_EQ(farbeBei(b, 12, 11), invertiert);
    EXPECT_EQ(farbeBei(b, 14, 13), invertiert);
    EXPECT_EQ(farbeBei(b, 15, 13), grau);
    EXPECT_EQ(farbeBei(b, 12, 14), grau);
    objekt.flipCursor();
    EXPECT_FALSE(objekt.cursor_on);
    objekt.editing = false;
    // Outside editing a flip does not switch the cursor on.
    objekt.flipCursor();
    EXPECT_FALSE(objekt.cursor_on);
}

TEST_F(EditTest, HiddenObjectHasNoEditLayer)
{
    objekt.setfocus(true);
    objekt.setVisible(false);
    EXPECT_EQ(farbeBei(zeichnen(objekt), 10, 15), QColor(Qt::gray));
}

struct Freigabefall {
    const char *name;
    bool aktiv;
    uint16_t ebene;
    bool benutzer;
    // Empty means that nobody is logged on, which is different from being logged on with level 0.
    std::optional<int> angemeldet;
    uint16_t plcEbene;
    bool frei;
};

void PrintTo(const Freigabefall &fall, std::ostream *os)
{
    *os << fall.name;
}

class Freigabe : public ::testing::TestWithParam<Freigabefall> {};

TEST_P(Freigabe, ByUserLevel)
{
    const Freigabefall &fall = GetParam();
    BildTestUmgebung umgebung;
    umgebung.benutzer = fall.benutzer;
    umgebung.ebene = fall.angemeldet;
    umgebung.plc = fall.plcEbene;
    TzEditObj objekt;
    objekt.PWEbeneEnabled = fall.aktiv;
    objekt.PasswortEbene = fall.ebene;
    EXPECT_EQ(objekt.BenutzerEingabeFreigabe(), fall.frei);
}

// A lower number carries more rights: the current level may be at most the object's level. With
// user management that level comes from the logged-on user, and with nobody logged on access is
// refused even at object level 9. Without it the PLC level counts, so 3 passes against 3 but not
// against 2. An unprotected object ignores both sources.
INSTANTIATE_TEST_SUITE_P(
    Levels, Freigabe,
    ::testing::Values(Freigabefall{"notProtected", false, 0, true, std::nullopt, 9, true},
                      Freigabefall{"userLevelThree", true, 2, true, 3, 0, false},
                      Freigabefall{"userLevelTwo", true, 2, true, 2, 0, true},
                      Freigabefall{"userLevelOne", true, 2, true, 1, 0, true},
                      Freigabefall{"nobodyLoggedOn", true, 9, true, std::nullopt, 0, false},
                      Freigabefall{"plcLevelLower", true, 2, false, std::nullopt, 3, false},
                      Freigabefall{"plcLevelEqual", true, 3, false, std::nullopt, 3, true},
                      Freigabefall{"noUsersBeforeFirstBlock", true, 5, false, std::nullopt, 25, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
