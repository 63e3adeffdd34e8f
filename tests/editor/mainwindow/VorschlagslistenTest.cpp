// The suggestion list of a file dialog closes with its dialog and does not
// open again while the dialog is not shown.
#include "Vorschlagslisten.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A file dialog of Qt's own with the list of its name field's completer.
struct Dateidialog {
    Dateidialog()
    {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        auto *feld = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        liste = feld && feld->completer() ? feld->completer()->popup() : nullptr;
    }
    QFileDialog dialog;
    QAbstractItemView *liste = nullptr;
};

void ereignisse()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

TEST(Vorschlagslisten, TheListClosesWithItsDialog)
{
    const Vorschlagslisten waechter;
    const std::pair<const char *, int> faelle[] = {{"accepted", QDialog::Accepted}, {"rejected", QDialog::Rejected}};
    for (const auto &[name, ergebnis] : faelle) {
        SCOPED_TRACE(name);
        Dateidialog d;
        ASSERT_TRUE(d.liste);
        d.liste->show();
        ASSERT_TRUE(d.liste->isVisible());
        static_cast<QDialog &>(d.dialog).done(ergebnis);
        ereignisse();
        EXPECT_FALSE(d.liste->isVisible());
    }
}

TEST(Vorschlagslisten, AListThatOpensLateWhileItsDialogIsClosedIsClosedAgain)
{
    const Vorschlagslisten waechter;
    Dateidialog d;
    ASSERT_TRUE(d.liste);
    static_cast<QDialog &>(d.dialog).done(QDialog::Accepted);
    d.liste->show();
    ereignisse();
    EXPECT_FALSE(d.liste->isVisible());

    // While the dialog is shown its list opens as usual.
    d.dialog.show();
    d.liste->show();
    ereignisse();
    EXPECT_TRUE(d.liste->isVisible());
}

TEST(Vorschlagslisten, OtherListsAndWindowsAreLeftAlone)
{
    const Vorschlagslisten waechter;
    QLineEdit feld;
    QCompleter vervollstaendigung(QStringList{QStringLiteral("Anlage"), QStringLiteral("Anzeige")});
    feld.setCompleter(&vervollstaendigung);
    vervollstaendigung.popup()->show();
    ereignisse();
    EXPECT_TRUE(vervollstaendigung.popup()->isVisible());
}

} // namespace
