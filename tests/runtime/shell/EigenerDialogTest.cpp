// A dialog owned by its creator while the main form is its Qt parent: freed
// exactly once, whichever of the two goes first, also from inside its own loop.
#include "dialogs/EigenerDialog.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using qvx::rt::EigenerDialog;

TEST(EigenerDialog, TheOwnerFreesItAndTheParentKeepsNoChild)
{
    QWidget form;
    QPointer<QDialog> beobachtet;
    {
        EigenerDialog<QDialog> dialog(&form);
        beobachtet = dialog.get();
        EXPECT_EQ(dialog->parentWidget(), &form);
        EXPECT_TRUE(dialog);
    }
    EXPECT_TRUE(beobachtet.isNull());
    EXPECT_TRUE(form.findChildren<QDialog *>().isEmpty());
}

TEST(EigenerDialog, AParentGoneWhileTheDialogRunsLeavesTheOwnerNothingToFree)
{
    auto form = std::make_unique<QWidget>();
    EigenerDialog<QDialog> dialog(form.get());
    // The form goes while the dialog's loop runs, as a nested loop may do.
    QTimer::singleShot(0, form.get(), [&form] { form.reset(); });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(dialog.get(), nullptr);
}
