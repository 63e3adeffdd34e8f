/*
 * Tests three option dialogs: the program language, the settings for editing steps, and the
 * display of grid and snap. They are run modally, so the checks and clicks are queued on a timer
 * first and carried out inside the dialog's own event loop. What counts is how values travel: from
 * the options into the widgets on opening, and back only on OK. Cancel or Escape has to leave the
 * options as they were.
 */
#include "TDialogOptionenBearbeitung.h"
#include "TDialogOptionenDarstellung.h"
#include "TDialogOptionenProgramm.h"

#include "TempDir.h"
#include "toptionen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `tun` on the dialog once its modal loop runs, then returns its result.
int zeigen(tSatzDialog &d, const std::function<void()> &tun)
{
    // A timer of 0 ms fires only when an event loop runs, here the one started by exec. With d as
    // its context, the call is dropped if the dialog is gone.
    QTimer::singleShot(0, &d, tun);
    return d.exec();
}

} // namespace

TEST(TDialogOptionenProgramm, ListsTheLanguageFilesByTheirFirstLineAndSelectsTheCode)
{
    TempDir dir;
    // The code is the part of the file name before the first dot, so 033.fr.BLF and 033.BLF share
    // 033. The ending may be in either case, and the text file is passed over.
    dir.write("system/044.BLF", "Deutsch\r\n[Buttons]\r\n");
    // The literal is split because E is a hex digit and would be read as part of \xBF. The byte
    // order mark must not show up in the name.
    dir.write("system/001.blf", "\xEF\xBB\xBF" "English\n");
    dir.write("system/033.fr.BLF", "Français\n");
    dir.write("system/033.BLF", "Français neu\n");
    dir.write("system/liesmich.txt", "kein Sprachfile\n");
    // Creates a folder whose name ends like a language file; it must not be listed.
    dir.write("system/ordner.BLF/x", "");
    struct Fall { const char *name; QString code; int zeile; };
    // The rows are English, Français neu, Français, Deutsch. For 033 the later of the two rows is
    // chosen, and an unknown code selects nothing, which is index -1.
    const Fall faelle[] = {{"german", "044", 3}, {"lastOfTwoWithOneCode", "033", 2}, {"unknown", "999", -1}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TDialogOptionenProgramm d(nullptr, dir.path());
        EXPECT_EQ(d.Codes, (QStringList{"001", "033", "033", "044"}));
        ASSERT_EQ(d.ComboBox1->count(), 4);
        EXPECT_EQ(d.ComboBox1->itemText(0), "English");
        EXPECT_EQ(d.ComboBox1->itemText(1), "Français neu");
        EXPECT_EQ(d.ComboBox1->itemText(3), "Deutsch");
        // Set after construction, so the row has to be selected when the dialog opens, not when it
        // is built.
        d.Sprache = fall.code;
        EXPECT_EQ(zeigen(d,
                         [&] {
                             EXPECT_EQ(d.ComboBox1->currentIndex(), fall.zeile);
                             EXPECT_EQ(d.windowTitle(), "Programmeinstellungen");
                             d.okKnopf()->click();
                         }),
                  QDialog::Accepted);
        // OK without a choice keeps the code, even 999, for which there is no row.
        EXPECT_EQ(d.Sprache, fall.code);
    }
    TDialogOptionenProgramm d(nullptr, dir.path());
    d.Sprache = "044";
    EXPECT_EQ(zeigen(d,
                     [&] {
                         // Stands in for a choice by the user; row 0 belongs to code 001.
                         d.ComboBox1->activated(0);
                         d.okKnopf()->click();
                     }),
              QDialog::Accepted);
    EXPECT_EQ(d.Sprache, "001");
}

TEST(TDialogOptionenBearbeitung, OkWritesAllSevenAndCancelLeavesTheOptions)
{
    toptionen o;
    // These values lie outside the range of 0 to 99 a QSpinBox starts with, and 725 is more than
    // two full turns. They have to be shown as they are, neither clamped nor reduced.
    o.CopyMoveX = -12;
    o.CopyMoveY = 100000;
    o.MirrorX = true;
    o.MirrorCopy = true;
    o.Angle = 725;
    o.RotateCopy = true;
    const auto vorher = TDialogOptionenBearbeitung::Werte::aus(o);
    struct Fall { const char *name; bool ok; };
    // Cancel comes first: it must leave o untouched, so the OK case still finds the start values.
    for (const Fall &fall : {Fall{"cancel", false}, Fall{"ok", true}}) {
        SCOPED_TRACE(fall.name);
        QTimer::singleShot(0, [&] {
            // The dialog is created inside the function under test, so it can only be reached as
            // the active modal widget.
            auto *d = qobject_cast<TDialogOptionenBearbeitung *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            EXPECT_EQ(d->move_X->value(), -12);
            EXPECT_EQ(d->Move_Y->value(), 100000);
            EXPECT_EQ(d->Winkel->value(), 725);
            EXPECT_TRUE(d->Spiegel_X->isChecked());
            EXPECT_TRUE(d->Spiegeln->isHidden());
            EXPECT_TRUE(d->WinkelOrginal->isHidden());
            EXPECT_EQ(d->windowTitle(), "Bearbeitungsoptionen");
            d->Winkel->setValue(-90);
            d->Move_Y->setValue(3);
            fall.ok ? d->okKnopf()->click() : d->abbruchKnopf()->click();
        });
        EXPECT_EQ(bearbeitungsoptionen_bearbeiten(nullptr, o), fall.ok);
        // Starts from the old values and changes just the two edited ones, so the comparison also
        // catches an option that is lost or altered on the way back.
        auto erwartet = vorher;
        if (fall.ok) {
            erwartet.Angle = -90;
            erwartet.CopyMoveY = 3;
        }
        EXPECT_EQ(TDialogOptionenBearbeitung::Werte::aus(o), erwartet);
    }
}

TEST(TDialogOptionenDarstellung, ShowsGridAndSnapEnablesByTheBoxesAndOkClearsTheSoftKeySettings)
{
    toptionen o;
    // Type 1 shows its box ticked, whereas the snap type 2 shows as switched off.
    o.RasterTyp = 1;
    o.RasterAbstand = 8;
    o.FangTyp = 2;
    o.FangAbstand = 5;
    o.Softkeyrect = 1;
    o.Softkeytext = 1;
    o.Softkeytextcolor = 1;
    {
        TDialogOptionenDarstellung d(nullptr, &o);
        // The title at construction differs from the one seen once the dialog runs.
        EXPECT_EQ(d.windowTitle(), "Darstellungs-Dialog");
        EXPECT_EQ(zeigen(d,
                         [&] {
                             EXPECT_EQ(d.windowTitle(), "Darstellung anpassen");
                             EXPECT_TRUE(d.RasterEin->isChecked());
                             EXPECT_FALSE(d.FangEin->isChecked());
                             EXPECT_EQ(d.RasterAbstand->value(), 8);
                             EXPECT_TRUE(d.RasterAbstand->isEnabled());
                             EXPECT_FALSE(d.FangAbstand->isEnabled());
                             EXPECT_TRUE(d.softkeycolorwhite->isChecked());
                             EXPECT_TRUE(d.softkeycolorwhite->isEnabled());
                             EXPECT_TRUE(d.DarstellungGruppe->isHidden());
                             // The box for the frame governs the others: without it, the text and
                             // colour choices are disabled.
                             d.softkeyrect->setChecked(false);
                             EXPECT_FALSE(d.softkeytext->isEnabled());
                             EXPECT_FALSE(d.softkeycolorblack->isEnabled());
                             d.FangEin->setChecked(true);
                             EXPECT_TRUE(d.FangAbstand->isEnabled());
                             d.RasterAbstand->setValue(16);
                             // Escape has to throw away the new distance of 16 and the snap just
                             // switched on, which the checks after this block confirm.
                             QTest::keyClick(&d, Qt::Key_Escape);
                         }),
                  QDialog::Rejected);
    }
    EXPECT_EQ(o.FangTyp, 2);
    EXPECT_EQ(o.RasterAbstand, 8);
    EXPECT_EQ(o.Softkeyrect, 1);
    {
        // A new dialog on the same options, accepted without touching a widget, so the differences
        // below come from OK alone.
        TDialogOptionenDarstellung d(nullptr, &o);
        EXPECT_EQ(zeigen(d, [&] { d.okKnopf()->click(); }), QDialog::Accepted);
    }
    EXPECT_EQ(o.RasterTyp, 1);
    // The 2 was shown as an unticked box, and an unticked box is written back as 0. The distance
    // of 5 is kept even though snap is off.
    EXPECT_EQ(o.FangTyp, 0);
    EXPECT_EQ(o.RasterAbstand, 8);
    EXPECT_EQ(o.FangAbstand, 5);
    // All three soft key settings went in as 1 and are 0 after OK, although none of their boxes
    // was touched in this dialog.
    EXPECT_EQ(o.Softkeyrect, 0);
    EXPECT_EQ(o.Softkeytext, 0);
    EXPECT_EQ(o.Softkeytextcolor, 0);
}
