/*
 * Drives the on-screen keyboard through real mouse clicks on its keys. The fixture shows it on a
 * form of fixed size, since the key grid is computed from the form. Text is taken from the target
 * control on showing, edited in the keyboard's own field and handed back on OK or Enter; a test
 * that sets a target therefore hides the keyboard first and shows it again.
 */
#include "dialogs/TDialog_Keyboard.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

struct Hauptform : QWidget {
    Hauptform() { resize(1280, 800); }
};

// A keyboard on a 1280 x 800 main form, shown.
struct TastaturFixture : ::testing::Test {
    TastaturFixture() { tastatur.show(); }
    // Clicks the keys by their normal caption ("Shift" is the left one).
    QString tippen(const QStringList &tasten)
    {
        // Clears the text only; a latched modifier is not touched here.
        tastatur.Eingabefeld->clear();
        for (const QString &name : tasten) {
            TKeyboardButton *k = tastatur.taste(name);
            // A missing key is reported and skipped, so a wrong caption fails the test without a
            // null pointer being clicked.
            if (!k)
                ADD_FAILURE() << "no key " << name.toStdString();
            else
                QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(10, 10));
        }
        return tastatur.Eingabefeld->text();
    }
    Hauptform form;
    // Declared after the form, so the keyboard is destroyed first and has left its parent before
    // the form deletes its remaining children.
    TDialog_Keyboard tastatur{&form};
};

struct Eingabe {
    const char *name;
    QStringList tasten;
    QString text;
};

} // namespace

TEST_F(TastaturFixture, GridStepFollowsTheMainFormAndTheLayout)
{
    EXPECT_EQ(tastatur.Rasterschritt(), 76);
    EXPECT_EQ(tastatur.Keys().size(), 61u);
    const int mitZeilen = 76 + 2 + tastatur.Panel5->height();
    // 15 columns of 76 and a border of 6 make 1146 pixels in width. In height, five rows with the
    // same border are joined by one more row of 76 + 2 and the header.
    EXPECT_EQ(tastatur.size(), QSize(15 * 76 + 6, 5 * 76 + 6 + mitZeilen));
    TKeyboardButton *space = tastatur.taste("Space");
    ASSERT_NE(space, nullptr);
    // Keys start 4 pixels inside their cell. Space lies in column 4, row 4 and spans six cells:
    // 308, 308, 452 wide, 72 high.
    EXPECT_EQ(space->geometry(), QRect(4 * 76 + 4, 4 * 76 + 4, 6 * 76 - 4, 76 - 4));

    tastatur.setKeyboardType(kbtNumeric);
    EXPECT_EQ(tastatur.Rasterschritt(), 100);
    EXPECT_EQ(tastatur.Keys().size(), 15u);
    EXPECT_EQ(tastatur.taste("1")->geometry().topLeft(), QPoint(104, 4));
    // Two rows high: 2 * 100 - 4.
    EXPECT_EQ(tastatur.taste("Enter")->height(), 196);
}

TEST_F(TastaturFixture, KeysAreBuiltOncePerLayout)
{
    const TKeyboardButton *erste = tastatur.Keys().front();
    // Choosing the layout already in use must keep the key objects, so pointers to keys remain
    // valid.
    tastatur.setKeyboardType(kbtAlpha);
    EXPECT_EQ(tastatur.Keys().front(), erste);
}

TEST_F(TastaturFixture, ModifiersLatchAndChooseTheLayer)
{
    // Shift drops out after one key while Caps stays and also reaches the digits. With Ctrl and
    // then Shift the later one wins, so 1 gives an exclamation mark and not the club sign. A key
    // whose layer is empty types nothing.
    const Eingabe faelle[] = {
        {"Shift for one key", {"Shift", "a", "b"}, "Ab"},
        {"Caps stays", {"CAPS", "a", "b"}, "AB"},
        {"Caps on digits", {"CAPS", "1"}, "!"},
        {"Caps space", {"CAPS", "Space"}, " "},
        {"Ctrl layer of 1", {"Ctrl", "1"}, QString(QChar(0x2663))},
        {"empty Ctrl layer", {"Ctrl", "q"}, ""},
        {"last modifier decides", {"Ctrl", "Shift", "1"}, "!"},
        {"Win and Menu type nothing", {"Win", "Menu", "x"}, "x"},
        {"backspace", {"a", "b", "<--"}, "a"},
        {"ampersand", {"Shift", "7"}, "&"},
    };
    for (const Eingabe &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Puts the keyboard back to its starting state, so that a Caps latched in one case does
        // not carry over into the next.
        tastatur.setKeyboardType(kbtAlpha);
        EXPECT_EQ(tippen(fall.tasten), fall.text);
    }
}

TEST_F(TastaturFixture, OkAndEnterHandTheTextOverCancelDoesNot)
{
    QLineEdit ziel("alt");
    // The target is read when the keyboard is shown, so it must be set while it is hidden.
    tastatur.hide();
    tastatur.TargetControl = &ziel;
    tastatur.show();
    EXPECT_EQ(tastatur.Eingabefeld->text(), "alt");
    EXPECT_EQ(tastatur.Eingabefeld->selectedText(), "alt");
    tippen({"x"});
    QTest::mouseClick(tastatur.BtnCancel, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(tastatur.result(), QDialog::Rejected);
    EXPECT_EQ(ziel.text(), "alt");

    tastatur.show();
    // Clicked directly because tippen() would clear the field. The old text comes up selected, so
    // y replaces it and the result is not "alty".
    QTest::mouseClick(tastatur.taste("y"), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(tastatur.BtnOK, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(tastatur.result(), QDialog::Accepted);
    EXPECT_EQ(ziel.text(), "y");

    // Created after the first OK, so it counts nothing but the Enter key below.
    QSignalSpy enter(&ziel, &QLineEdit::returnPressed);
    tastatur.show();
    tippen({"z", "Enter"});
    EXPECT_EQ(tastatur.result(), QDialog::Accepted);
    EXPECT_EQ(ziel.text(), "z");
    // Lets queued events run first, so that a return passed on through the event loop is counted
    // too.
    QCoreApplication::processEvents();
    EXPECT_EQ(enter.count(), 1) << "Enter is passed on to the target";
}

TEST_F(TastaturFixture, PasswordShowsStarsUntilView)
{
    QLineEdit ziel("geheim");
    tastatur.hide();
    tastatur.setPassword(true);
    tastatur.TargetControl = &ziel;
    tastatur.show();
    EXPECT_FALSE(tastatur.BtnView->isHidden());
    // One star for each of the six letters; the view button switches between stars and plain text
    // and back.
    EXPECT_EQ(tastatur.Eingabefeld->displayText(), "******");
    QTest::mouseClick(tastatur.BtnView, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(tastatur.Eingabefeld->displayText(), "geheim");
    QTest::mouseClick(tastatur.BtnView, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(tastatur.Eingabefeld->displayText(), "******");

    // Takes effect on the shown keyboard at once and needs no new show().
    tastatur.setPassword(false);
    EXPECT_TRUE(tastatur.BtnView->isHidden());
    EXPECT_EQ(tastatur.Eingabefeld->displayText(), "geheim");
}

TEST_F(TastaturFixture, HeaderDragsTheKeyboard)
{
    const QPoint vorher = tastatur.pos();
    QTest::mousePress(tastatur.Panel5, Qt::LeftButton, {}, QPoint(50, 10));
    // From (50,10) to (80,30) is a move of (30,20).
    QMouseEvent zug(QEvent::MouseMove, QPointF(80, 30), tastatur.Panel5->mapToGlobal(QPointF(80, 30)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tastatur.Panel5, &zug);
    QTest::mouseRelease(tastatur.Panel5, Qt::LeftButton, {}, QPoint(80, 30));
    EXPECT_EQ(tastatur.pos(), vorher + QPoint(30, 20));
}
