/*
 * Drives the image button with synthetic mouse, key and timer events and checks what it reports
 * and what it draws. A helper struct owns a shown button and wires its callbacks to counters and a
 * trace list, which the tests read after the events have run. Drawing tests read single pixels
 * from Bild(). Positions rest on the default size of 55 x 55, so pixel coordinates run from 0 to
 * 54.
 */
#include "TNewImageButton.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace qvx::rt;

namespace {

// A shown button that counts its clicks and releases.
struct Knopf {
    // The callbacks capture this, so the struct must stay where it was built; after a move they
    // would still write to the old object.
    explicit Knopf(TNewImageButton::Variante variante = TNewImageButton::Variante::Laufzeit)
        : button(std::make_unique<TNewImageButton>(nullptr, variante))
    {
        button->OnClick = [this](TNewImageButton *) { ++klicks; };
        // Pressed() is sampled inside the callback because it can differ once the event is over:
        // the installer variant still reports true here and false afterwards.
        button->OnMouseRelaise = [this](TNewImageButton *b) {
            ++losgelassen;
            gedruecktBeimLoslassen = b->Pressed();
        };
        button->OnDebug = [this](const QString &text) { spur << text; };
        button->show();
    }
    void drueckenUndLoslassen(QPoint bei, QPoint los)
    {
        QTest::mousePress(button.get(), Qt::LeftButton, {}, bei);
        QTest::mouseRelease(button.get(), Qt::LeftButton, {}, los);
    }
    std::unique_ptr<TNewImageButton> button;
    int klicks = 0;
    int losgelassen = 0;
    bool gedruecktBeimLoslassen = false;
    QStringList spur;
};

struct Loslassen {
    const char *name;
    QPoint punkt;
    int klicks;
};

} // namespace

TEST(TNewImageButton, OnlyAReleaseStrictlyInsideClicksButEveryReleaseIsReported)
{
    // A click needs 0 < x < 55 and 0 < y < 55. Coordinate 0 is the button's first pixel and still
    // does not click, while 54 does and 55 is already outside.
    const Loslassen faelle[] = {
        {"inside", {20, 20}, 1},      {"left edge", {0, 20}, 0},   {"top edge", {20, 0}, 0},
        {"right edge", {55, 20}, 0},  {"bottom edge", {20, 55}, 0}, {"far outside", {-30, 80}, 0},
        {"last pixel inside", {54, 54}, 1},
    };
    for (const Loslassen &fall : faelle) {
        SCOPED_TRACE(fall.name);
        Knopf k;
        k.drueckenUndLoslassen({20, 20}, fall.punkt);
        EXPECT_EQ(k.klicks, fall.klicks);
        EXPECT_EQ(k.losgelassen, 1);
        EXPECT_FALSE(k.button->Pressed());
        EXPECT_FALSE(k.button->MouseIn());
    }
}

TEST(TNewImageButton, DebugTraceFollowsPressAndReleaseSteps)
{
    Knopf k;
    k.button->move(7, 9);
    k.drueckenUndLoslassen({20, 20}, {21, 22});
    const QStringList erwartet = {"MouseDown Start", "MouseDown End", "MouseUp Start", "Mouse X = 21  Mouse Y = 22",
                                  "Left    = 7  Top     = 9", "Width   = 55  Height  = 55", "OnMyClick Start",
                                  "OnMyClick End", "MouseUp End"};
    // The filter keeps lines by their beginning, so other trace lines may appear in between, but
    // the order of the kept ones is fixed.
    EXPECT_EQ(k.spur.filter(QRegularExpression("^(Mouse|Left|Width|OnMy)")), erwartet);
}

TEST(TNewImageButton, InstallerVariantReportsTheReleaseWhilePressed)
{
    // The runtime variant clears Pressed before it calls OnMouseRelaise, the installer variant
    // after it.
    Knopf laufzeit;
    laufzeit.drueckenUndLoslassen({20, 20}, {20, 20});
    EXPECT_FALSE(laufzeit.gedruecktBeimLoslassen);

    Knopf installer(TNewImageButton::Variante::Installer);
    installer.drueckenUndLoslassen({20, 20}, {20, 20});
    EXPECT_TRUE(installer.gedruecktBeimLoslassen);
    EXPECT_FALSE(installer.button->Pressed()) << "reset after the event";
}

TEST(TNewImageButton, ClickRepeatFirstOnTheEleventhTickThenEverySecond)
{
    Knopf k;
    k.button->setClickRepeat(true);
    QTest::mousePress(k.button.get(), Qt::LeftButton, {}, {20, 20});
    EXPECT_TRUE(k.button->RepeatTimer()->isActive());
    EXPECT_EQ(k.button->RepeatTimer()->interval(), 20);
    k.button->RepeatTimer()->stop();  // the test drives the ticks
    QList<int> klickNachTick;
    // Ten ticks pass without a click. At 20 ms a tick, a held button would first repeat after 220
    // ms and then at intervals of 40 ms. The four clicks up to tick 17 and the one on release make
    // five.
    for (int tick = 1; tick <= 17; ++tick) {
        const int vorher = k.klicks;
        k.button->TimerTimer();
        if (k.klicks != vorher)
            klickNachTick << tick;
    }
    EXPECT_EQ(klickNachTick, (QList<int>{11, 13, 15, 17}));
    QTest::mouseRelease(k.button.get(), Qt::LeftButton, {}, {20, 20});
    EXPECT_EQ(k.klicks, 5) << "the release inside clicks once more";
    EXPECT_FALSE(k.button->RepeatTimer()->isActive());
}

TEST(TNewImageButton, RepeatStopsWhenTheButtonIsDisabled)
{
    Knopf k;
    k.button->setClickRepeat(true);
    QTest::mousePress(k.button.get(), Qt::LeftButton, {}, {20, 20});
    // Disabled while the mouse is still held: no release follows to end the repeat, so the timer
    // must be off after the next tick.
    k.button->setEnabled(false);
    k.button->TimerTimer();
    EXPECT_FALSE(k.button->RepeatTimer()->isActive());
    EXPECT_EQ(k.klicks, 0);
}

TEST(TNewImageButton, DownEnableTogglesOnEachPress)
{
    Knopf k;
    k.button->setDown(true);
    EXPECT_FALSE(k.button->Down()) << "Down changes only with DownEnable";
    k.button->setDownEnable(true);
    k.drueckenUndLoslassen({20, 20}, {20, 20});
    EXPECT_TRUE(k.button->Down());
    k.drueckenUndLoslassen({20, 20}, {20, 20});
    EXPECT_FALSE(k.button->Down());
}

TEST(TNewImageButton, SpaceAndEnterClickOtherKeysPassOn)
{
    Knopf k;
    QTest::keyClick(k.button.get(), Qt::Key_Space);
    QTest::keyClick(k.button.get(), Qt::Key_Return);
    QTest::keyClick(k.button.get(), Qt::Key_A);
    EXPECT_EQ(k.klicks, 2);
    // The trace shows character codes, 32 for space and 13 for carriage return, not Qt's key
    // values.
    EXPECT_TRUE(k.spur.contains("KeyPress : 32"));
    EXPECT_TRUE(k.spur.contains("KeyPress : 13"));
}

TEST(TNewImageButton, PictureAloneFillsHotDownAndAGreyDisabledPicture)
{
    QImage bild(4, 3, QImage::Format_RGB32);
    bild.fill(QColor(200, 100, 50));
    bild.setPixel(1, 1, qRgb(255, 255, 255));
    TNewImageButton button;
    int aenderungen = 0;
    button.OnChange = [&](TNewImageButton *) { ++aenderungen; };
    button.setPicture(bild);
    EXPECT_EQ(button.PictureHot(), bild);
    EXPECT_EQ(button.PictureDown(), bild);
    // 0.3 * 200 + 0.59 * 100 + 0.11 * 50 = 124.5, halves to even.
    EXPECT_EQ(button.PictureDisabled().pixel(0, 0), qRgb(124, 124, 124));
    EXPECT_EQ(button.PictureDisabled().pixel(1, 1), qRgb(255, 255, 255));
    // Filling the other pictures from the first one raises no further OnChange.
    EXPECT_EQ(aenderungen, 1);

    QImage anders(4, 3, QImage::Format_RGB32);
    anders.fill(Qt::blue);
    button.setPicture(anders);
    EXPECT_EQ(button.PictureHot(), bild) << "a picture that is set stays";
}

TEST(TNewImageButton, GreyValuesRoundHalvesToEven)
{
    struct Fall {
        QRgb farbe;
        int grau;
    };
    // The halves decide: 0.3 * 5 = 1.5 gives 2, 0.3 * 15 = 4.5 gives 4 and 0.11 * 50 = 5.5 gives
    // 6. Rounding halves up would give 5 for the second.
    const Fall faelle[] = {{qRgb(200, 100, 50), 124}, {qRgb(0, 0, 0), 0}, {qRgb(255, 255, 255), 255},
                           {qRgb(5, 0, 0), 2}, {qRgb(15, 0, 0), 4}, {qRgb(0, 0, 50), 6}};
    for (const Fall &f : faelle) {
        QImage bild(1, 1, QImage::Format_RGB32);
        bild.setPixel(0, 0, f.farbe);
        EXPECT_EQ(qRed(TNewImageButton::graustufen(bild).pixel(0, 0)), f.grau) << std::hex << f.farbe;
    }
}

TEST(TNewImageButton, StatePicturesAndFillsFollowTheMouse)
{
    Knopf k;
    k.button->setBorderWidth(0);
    // Colour numbers hold red in the lowest byte and blue in the highest, the reverse of QRgb.
    k.button->setColor(0x0000FF);      // red
    k.button->setColorHot(0x00FF00);   // green
    k.button->setColorDown(0xFF0000);  // blue
    auto mitte = [&] { return QColor(k.button->Bild().pixel(27, 27)); };
    EXPECT_EQ(mitte(), QColor(255, 0, 0));
    QTest::mouseMove(k.button.get(), {20, 20});
    EXPECT_EQ(mitte(), QColor(0, 255, 0));
    QTest::mousePress(k.button.get(), Qt::LeftButton, {}, {20, 20});
    EXPECT_EQ(mitte(), QColor(0, 0, 255));
    QTest::mouseRelease(k.button.get(), Qt::LeftButton, {}, {20, 20});
    k.button->setEnabled(false);
    // A fixed fill, not a grey made from the colour: red would give 0.3 * 255 = 76.5, so 76.
    EXPECT_EQ(mitte(), QColor(200, 200, 200));
}

TEST(TNewImageButton, AutoSizeWidensALongCaptionToTwoLinesAndKeepsAShortOne)
{
    TNewImageButton button;
    button.setCaptionWithMargins(false);
    button.setAutoSize(true);
    button.setCaption("OK");
    EXPECT_EQ(button.width(), 55);

    const QString lang = "Alarmhistorie wirklich jetzt ganz und gar löschen";
    button.setCaption(lang);
    QFont fett = button.font();
    fett.setBold(true);
    const QFontMetrics fm(fett);
    // Integer division turns the wrapped height into a number of lines. The height of 55 does not
    // limit it, as boundingRect may grow beyond the given rectangle.
    auto zeilen = [&](int breite) {
        return fm.boundingRect(QRect(0, 0, breite, 55), Qt::TextWordWrap, lang).height() / fm.height();
    };
    EXPECT_GT(button.width(), 55);
    EXPECT_LE(zeilen(button.width()), 2);
    // Two pixels less must already need a third line, which leaves one pixel of slack above the
    // exact minimum.
    EXPECT_GT(zeilen(button.width() - 2), 2) << "the smallest such width";

    const int ohneRand = button.width();
    button.setCaptionWithMargins(true);
    EXPECT_EQ(button.width(), ohneRand + 20) << "caption margins 10 and 10 are added";
}

TEST(TNewImageButton, LampIsPlacedByItsMarginsAndKeepsItsColoursWhenDisabled)
{
    Knopf k;
    k.button->setLEDEnabled(true);
    k.button->setLEDVertPos(TNewImageButton::vpBottom);
    k.button->setLEDMargins(QMargins(0, 0, 0, 2));
    k.button->setLEDSize(10);
    k.button->setLEDLightColor(0x00FF00);
    k.button->setLEDState(true);
    // With the bottom margin of 2 the top is 55 - 10 - 2 = 43.
    EXPECT_EQ(k.button->LEDRect(), QRect(0, 43, 10, 10));
    k.button->setEnabled(false);
    EXPECT_EQ(QColor(k.button->Bild().pixel(5, 48)), QColor(0, 255, 0));

    k.button->setLEDHorzPos(TNewImageButton::hpRight);
    k.button->setLEDMargins(QMargins(0, 0, 3, 2));
    EXPECT_EQ(k.button->LEDRect().left(), 42);
    k.button->setLEDHorzPos(TNewImageButton::hpCenter);
    k.button->setLEDVertPos(TNewImageButton::vpCenter);
    // (55 - 10) / 2 = 22 in both directions. The margins of 3 and 2 are still set but do not count
    // here; centred between them the lamp would start at 21.
    EXPECT_EQ(k.button->LEDRect().topLeft(), QPoint(22, 22));
}

TEST(TNewImageButton, InstallerVariantDrawsNoLamp)
{
    TNewImageButton button(nullptr, TNewImageButton::Variante::Installer);
    button.setColor(0xFFFFFF);
    button.setLEDEnabled(true);
    button.setLEDState(true);
    button.setLEDLightColor(0x00FF00);
    EXPECT_EQ(QColor(button.Bild().pixel(5, 5)), QColor(255, 255, 255));
}

TEST(TNewImageButton, PicturePlacementAndStateStrip)
{
    QImage bild(10, 10, QImage::Format_RGB32);
    bild.fill(Qt::black);
    TNewImageButton button;
    button.setColor(0xFFFFFF);
    button.setPicture(bild);
    // Top centre inside margins 10, 3, 10, 3: (55 - 10) / 2 = 22, top 3.
    QImage b = button.Bild();
    EXPECT_EQ(QColor(b.pixel(22, 3)), QColor(Qt::black));
    EXPECT_EQ(QColor(b.pixel(21, 3)), QColor(Qt::white));
    EXPECT_EQ(QColor(b.pixel(22, 2)), QColor(Qt::white));

    button.setPictureHorzPos(TNewImageButton::ghpRight);
    button.setPictureVertPos(TNewImageButton::gvpBottom);
    b = button.Bild();
    // The picture now spans x = 35 to 44 (55 - 10 - 10 = 35) and y = 42 to 51 (55 - 3 - 10 = 42),
    // so this is its last corner.
    EXPECT_EQ(QColor(b.pixel(44, 51)), QColor(Qt::black));
    EXPECT_EQ(QColor(b.pixel(45, 51)), QColor(Qt::white));

    button.setStatePanel(true);
    button.setStateWidth(6);
    button.setStateColor(0x0000FF);
    b = button.Bild();
    // The strip is 6 wide and covers x = 0 to 5.
    EXPECT_EQ(QColor(b.pixel(5, 30)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(b.pixel(6, 30)), QColor(Qt::white));
}
