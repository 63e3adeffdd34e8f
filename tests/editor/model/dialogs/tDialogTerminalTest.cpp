/*
 * Tests the dialog in which the user picks the terminal type of a project. The fixture writes
 * three definition files and pictures into a workspace and loads them, and the dialog lists the
 * resulting terminal types with their description and picture. Moving through the list changes
 * only what is displayed; the global AktTerminal is set when the dialog is accepted. The later
 * tests cover a terminal type that the workspace does not have and a workspace without any types.
 */
#include "tDialogTerminal.h"

#include "Arbeitsplatz.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class DialogTerminalTest : public Arbeitsplatz {
protected:
    DialogTerminalTest()
    {
        // The first text of Head is the name in the list, the second the picture, and the texts
        // from the fifth on are the description lines. The three files differ in these: A has five
        // lines and a picture, B has one line and a picture that does not exist, C has a picture
        // name with a folder part.
        definition("system/Terminals/a.def", "-Kennung(\"A\")\r\n-Head(\"Panel A\";\"a.bmp\";\"\";\"\";\"A1\";\"A2\";\"A3\";\"A4\";\"A5\")\r\n");
        definition("system/Terminals/b.def", "-Kennung(\"B\")\r\n-Head(\"Panel B\";\"fehlt.bmp\";\"\";\"\";\"B1\")\r\n");
        definition("system/Terminals/c.def", "-Kennung(\"C\")\r\n-Head(\"Panel C\";\"../a.bmp\")\r\n");
        // Written in capitals while the definition says "a.bmp", so the picture is found only if
        // the search ignores case.
        bild("system/Terminals/A.BMP");
        bild("a.bmp");
        // Comes after the files, because the workspace can load only what is already on disk.
        erzeugen();
        // The second type and not the first, so that a preselected row 1 cannot be mistaken for a
        // default of row 0.
        AktTerminal = terminal(1);
    }
    ~DialogTerminalTest() override { AktTerminal = nullptr; }

    // The workspace owns the terminals. at() throws on an index out of range, so a definition that
    // failed to load shows up at once.
    tTerminal *terminal(size_t i) const { return m_oberflaeche.Terminals.at(i).get(); }

    static QStringList eintraege(const QListWidget *liste)
    {
        QStringList texte;
        for (int i = 0; i < liste->count(); ++i)
            texte << liste->item(i)->text();
        return texte;
    }
};

} // namespace

TEST_F(DialogTerminalTest, ShowsTheWorkspacesTerminalTypesWithTheProjectsOneChosen)
{
    tDialogTerminal dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Terminalwahl");
    EXPECT_EQ(dialog.toolTip(), QString::fromUtf8("Terminal als Zielsystem auswählen"));
    EXPECT_EQ(dialog.findChild<QGroupBox *>("GroupWahl")->title(), "Terminal");
    EXPECT_EQ(dialog.findChild<QPushButton *>("OKButton")->text(), QString::fromUtf8("Überhehmen"));
    EXPECT_EQ(dialog.findChild<QPushButton *>("CancelButton")->text(), "Abbrechen");

    auto *liste = dialog.findChild<QListWidget *>("ListBox1");
    EXPECT_EQ(eintraege(liste), QStringList({"Panel A", "Panel B", "Panel C"}));
    EXPECT_EQ(liste->currentRow(), 1);
    // B has a single description line; the missing four are shown as empty lines, so the text
    // always has five.
    EXPECT_EQ(dialog.findChild<QPlainTextEdit *>("Memo1")->toPlainText(), "B1\n\n\n\n");
    EXPECT_TRUE(dialog.findChild<QLabel *>("bildterminal")->pixmap().isNull());

    // Changing the row is enough to refresh description and picture, no click is needed.
    liste->setCurrentRow(0);
    EXPECT_EQ(dialog.findChild<QPlainTextEdit *>("Memo1")->toPlainText(), "A1\nA2\nA3\nA4\nA5");
    EXPECT_FALSE(dialog.findChild<QLabel *>("bildterminal")->pixmap().isNull());

    // A picture name with folder parts is not followed out of the folder.
    liste->setCurrentRow(2);
    EXPECT_TRUE(dialog.findChild<QLabel *>("bildterminal")->pixmap().isNull());
    // Three rows have been shown by now, yet the project's type is unchanged because OK was not
    // pressed.
    EXPECT_EQ(AktTerminal, terminal(1));
}

TEST_F(DialogTerminalTest, OnlyOkTakesTheChosenTerminalType)
{
    struct Fall {
        const char *name;
        int zeile;          // row clicked, -1 for none
        bool ok;            // leave with OK (else Abbruch)
        size_t erwartet;    // AktTerminal afterwards
    };
    const Fall faelle[] = {
        {"click and cancel", 0, false, 1},
        {"click and OK", 2, true, 2},
        {"OK without click", -1, true, 1},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Set back for each row, since the case that ends with OK on another type changes the
        // global.
        AktTerminal = terminal(1);
        tDialogTerminal dialog;
        dialog.show();
        if (fall.zeile >= 0)
            dialog.findChild<QListWidget *>("ListBox1")->setCurrentRow(fall.zeile);
        dialog.findChild<QPushButton *>(fall.ok ? "OKButton" : "CancelButton")->click();
        EXPECT_EQ(dialog.result(), fall.ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        // After a cancel the old type stays. OK without a click confirms the preselected row 1, so
        // the result is the same type again.
        EXPECT_EQ(AktTerminal, terminal(fall.erwartet));
    }
}

TEST_F(DialogTerminalTest, EnterAcceptsAndEscapeCancels)
{
    {
        tDialogTerminal dialog;
        dialog.show();
        dialog.findChild<QListWidget *>("ListBox1")->setFocus();
        // Both parts choose row 0 and differ only in the key, so the change of AktTerminal at the
        // end is due to Return.
        dialog.findChild<QListWidget *>("ListBox1")->setCurrentRow(0);
        taste(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(AktTerminal, terminal(1));
    }
    tDialogTerminal dialog;
    dialog.show();
    dialog.findChild<QListWidget *>("ListBox1")->setCurrentRow(0);
    taste(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(AktTerminal, terminal(0));
}

TEST_F(DialogTerminalTest, AnUnknownTerminalTypeShowsTheFirstOfItsNameOrTheFirst)
{
    // Not owned by the workspace, so the pointer matches no row and the name has to decide: "Panel
    // C" leads to row 2, an unknown name to row 0.
    tTerminal fremd;
    fremd.Terminalname = "Panel C";
    AktTerminal = &fremd;
    {
        tDialogTerminal dialog;
        dialog.show();
        EXPECT_EQ(dialog.findChild<QListWidget *>("ListBox1")->currentRow(), 2);
    }
    fremd.Terminalname = "unbekannt";
    tDialogTerminal dialog;
    dialog.show();
    EXPECT_EQ(dialog.findChild<QListWidget *>("ListBox1")->currentRow(), 0);
    dialog.findChild<QPushButton *>("CancelButton")->click();
    EXPECT_EQ(AktTerminal, &fremd);
}

TEST_F(DialogTerminalTest, WithoutTerminalTypesNothingCanBeChosen)
{
    tOberflaeche leer;
    Oberflaeche = &leer;
    AktTerminal = nullptr;
    tDialogTerminal dialog;
    dialog.show();
    EXPECT_EQ(dialog.findChild<QListWidget *>("ListBox1")->count(), 0);
    // With no row to take over, OK is locked, and Return must not get round that.
    EXPECT_FALSE(dialog.findChild<QPushButton *>("OKButton")->isEnabled());
    taste(&dialog, Qt::Key_Return);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(AktTerminal, nullptr);

    // No workspace at all has to give an empty list as well, not a crash.
    Oberflaeche = nullptr;
    tDialogTerminal ohneArbeitsplatz;
    ohneArbeitsplatz.show();
    EXPECT_EQ(ohneArbeitsplatz.findChild<QListWidget *>("ListBox1")->count(), 0);
}
