/*
 * Drives the colour dialog and the colour combo box through their widgets and compares the
 * resulting colour numbers. Colours are held as 0x00BBGGRR, with red in the lowest byte. The
 * dialog keeps three number fields, three sliders and a mixed preview in step, and gives its
 * colour back through Get_Farbe. farbe_waehlen and the combo box open that dialog modally, so a
 * test must queue its clicks before the call that blocks.
 */
#include "TDialogFarbauswahl.h"
#include "TFarbauswahlBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Presses a button of the colour dialog once it shows.
void spaeter(const std::function<void(TDialogFarbauswahl &)> &tun)
{
    // The zero timer fires in the event loop of the modal dialog, so this has to be called before
    // the dialog opens. The function is copied into the timer, since the caller's temporary is
    // gone by then. It must close the dialog, or the modal call does not return.
    QTimer::singleShot(0, [tun] {
        if (DialogFarbauswahl && DialogFarbauswahl->isVisible())
            tun(*DialogFarbauswahl);
    });
}

std::string text(const QLineEdit *f)
{
    return f->text().toStdString();
}

} // namespace

TEST(TDialogFarbauswahl, PresetShowsTheSharesAndOkGivesTheColourBack)
{
    TDialogFarbauswahl d;
    // Read from the low byte up: 0x40 is red 64, 0xFF is green 255 and 0x80 is blue 128.
    d.Set_Farbe(0x0080FF40);
    EXPECT_EQ(text(d.Vred), "64");
    EXPECT_EQ(text(d.Vgreen), "255");
    EXPECT_EQ(text(d.VBlue), "128");
    EXPECT_EQ(d.SBarRed->value(), 64);
    EXPECT_EQ(d.SBarGreen->value(), 255);
    EXPECT_EQ(d.SBarBlue->value(), 128);
    EXPECT_EQ(d.PnlMix->palette().color(QPalette::Window), QColor(64, 255, 128));
    QTimer::singleShot(0, [&] { QTest::mouseClick(d.OKButtom, Qt::LeftButton); });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(d.Get_Farbe(), 0x0080FF40u);
    EXPECT_EQ(d.findChild<QPushButton *>("OKButtom"), d.OKButtom);
    EXPECT_EQ(d.findChild<QPushButton *>("AbbruchButtom"), d.AbbruchButtom);
}

TEST(TDialogFarbauswahl, TypedNumbersAreHeldWithinTheBarsRange)
{
    TDialogFarbauswahl d;
    d.show();
    d.Set_Farbe(0);
    d.Vred->setFocus();
    d.Vred->selectAll();
    // Typed keys take effect at once, without Enter or a change of focus. At "300" the bar stops
    // at 255 and the field is rewritten to match it.
    QTest::keyClicks(d.Vred, "300");
    EXPECT_EQ(d.SBarRed->value(), 255);
    EXPECT_EQ(text(d.Vred), "255");
    EXPECT_EQ(d.Get_Farbe(), 0x0000FFu);
    d.Vgreen->setText("-5");
    // setText does not emit editingFinished, so the test emits it to have the entry taken over. -5
    // is then raised to the lower end, 0.
    emit d.Vgreen->editingFinished();
    EXPECT_EQ(d.SBarGreen->value(), 0);
    EXPECT_EQ(text(d.Vgreen), "0");
    d.VBlue->setText("17");
    emit d.VBlue->editingFinished();
    // 17 is 0x11 in the blue byte, green is 0 and red is still 0xFF from the first entry.
    EXPECT_EQ(d.Get_Farbe(), 0x1100FFu);
}

TEST(TDialogFarbauswahl, MovingABarMixesAndShowsTheNumber)
{
    TDialogFarbauswahl d;
    d.Set_Farbe(0x00102030);
    d.SBarGreen->setValue(200);
    EXPECT_EQ(d.Get_Farbe(), 0x0010C830u);
    EXPECT_EQ(text(d.Vgreen), "200");
    // The red bar shows what moving it would give: red runs from 00 to ff while green stays at c8
    // (200) and blue at 10. Style sheet colours are written red first, the reverse of the colour
    // number.
    EXPECT_TRUE(d.SBarRed->styleSheet().contains("#00c810"));
    EXPECT_TRUE(d.SBarRed->styleSheet().contains("#ffc810"));
}

TEST(TDialogFarbauswahl, EscapeCancelsAndTextsComeFromTheLanguageTable)
{
    TDialogFarbauswahl d;
    QTimer::singleShot(0, [&] { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_EQ(d.Label1->text(), "Vorschau");
    EXPECT_EQ(d.Label3->text(), "Grün");
    EXPECT_EQ(d.SBarBlue->toolTip(), "Blauanteil über Schieber einstellen");
    EXPECT_EQ(d.OKButtom->text(), "Überhehmen");
    EXPECT_EQ(d.AbbruchButtom->text(), "Abbrechen");
}

TEST(TDialogFarbauswahl, ChoosingOpensAtTheAnchorAndTakesTheColourOnlyOnOk)
{
    QWidget anker;
    anker.setGeometry(100, 80, 120, 24);
    anker.show();
    uint32_t farbe = 0x00123456;
    QPoint ort;
    spaeter([&](TDialogFarbauswahl &d) {
        ort = d.pos();
        // The bar is moved before cancelling, so a change written through too early would show up
        // in farbe.
        d.SBarRed->setValue(0);
        d.AbbruchButtom->click();
    });
    EXPECT_FALSE(farbe_waehlen(&anker, farbe));
    EXPECT_EQ(farbe, 0x00123456u);
    // The anchor is 24 pixels high, so the dialog's corner lies on the anchor's lower left corner
    // in screen coordinates.
    EXPECT_EQ(ort, anker.mapToGlobal(QPoint(0, 24)));
    spaeter([](TDialogFarbauswahl &d) {
        EXPECT_EQ(d.Get_Farbe(), 0x00123456u);
        d.SBarRed->setValue(0);
        d.OKButtom->click();
    });
    EXPECT_TRUE(farbe_waehlen(&anker, farbe));
    EXPECT_EQ(farbe, 0x00123400u);
}

TEST(TFarbauswahlBox, StandardCustomAndNoColour)
{
    TFarbauswahlBox box(nullptr, true);
    EXPECT_EQ(box.count(), 42);
    EXPECT_EQ(box.itemText(TFarbauswahlBox::EigeneFarbe), "RGB-Farben");
    QSignalSpy gewaehlt(&box, &TFarbauswahlBox::farbeGewaehlt);
    // Setting a colour from code selects the matching entry, or EigeneFarbe if the list lacks it,
    // and emits no farbeGewaehlt. A user's choice is imitated below by emitting activated, and
    // that does signal.
    box.setFarbe(0xFFFFFF);
    EXPECT_EQ(box.currentIndex(), 39);
    box.setFarbe(0x00123456);
    EXPECT_EQ(box.currentIndex(), TFarbauswahlBox::EigeneFarbe);
    EXPECT_EQ(gewaehlt.count(), 0);

    emit box.activated(13);
    EXPECT_EQ(box.farbe(), 0xFF0000u);
    ASSERT_EQ(gewaehlt.count(), 1);

    // The dialog starts from the current 0xFF0000, so full green gives 0xFFFF00. The list has that
    // colour, so the box goes to entry 28 instead of staying on EigeneFarbe.
    spaeter([](TDialogFarbauswahl &d) {
        d.SBarGreen->setValue(255);
        d.OKButtom->click();
    });
    emit box.activated(TFarbauswahlBox::EigeneFarbe);
    EXPECT_EQ(box.farbe(), 0xFFFF00u);
    EXPECT_EQ(box.currentIndex(), 28);
    EXPECT_EQ(gewaehlt.count(), 2);

    spaeter([](TDialogFarbauswahl &d) {
        d.SBarGreen->setValue(0);
        d.AbbruchButtom->click();
    });
    emit box.activated(TFarbauswahlBox::EigeneFarbe);
    EXPECT_EQ(box.farbe(), 0xFFFF00u);
    EXPECT_EQ(box.currentIndex(), 28);
    EXPECT_EQ(gewaehlt.count(), 2);

    // The entry after EigeneFarbe stands for no colour and is reported as 0x1FFFFFFF, which lies
    // outside the 24-bit colour range.
    emit box.activated(TFarbauswahlBox::EigeneFarbe + 1);
    EXPECT_EQ(box.farbe(), 0x1FFFFFFFu);
    EXPECT_EQ(box.currentIndex(), TFarbauswahlBox::EigeneFarbe + 1);
}
