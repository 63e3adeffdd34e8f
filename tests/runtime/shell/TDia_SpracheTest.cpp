/*
 * Runs the language dialog against temporary program and history folders. The fixture writes
 * language files, one flag and a settings file, and each test changes the folders or the setting
 * before show(), because that is when the dialog builds its list and selection. OK then has to
 * carry the choice through three places that must agree: the settings file, the global Settings
 * and the loaded texts. The failure and empty-list tests check that all of this stays as it was
 * when nothing can be stored or chosen.
 */
#include "BeimDialog.h"
#include "Schreibschutz.h"
#include "TNewImageButton.h"
#include "TSettings.h"
#include "TempDir.h"
#include "dialogs/TDia_Sprache.h"
#include "dialogs/TMessagedialog.h"
#include "tSprache.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

// A minimal language file holding a single text, the one the dialog shows in its header. The
// header thus tells which language is loaded.
QByteArray sprachdatei(const char *titel)
{
    return QByteArray("N test\r\nT00010900 \"") + titel + "\"\r\n";
}

// English.rlf, Deutsch.rlf and only English.bmp in the program folder, the
// settings file in the history folder, English the language.
struct SpracheFixture : ::testing::Test {
    // The members, the dialog among them, are built before this body runs, so the dialog cannot
    // have seen these files at construction. The folders are redirected before the first write.
    SpracheFixture()
    {
        root.useAsRoot();
        programm.useAsProgramDir();
        QDir().mkpath(root.file("history"));
        programm.write("English.rlf", sprachdatei("Choose language"));
        programm.write("Deutsch.rlf", sprachdatei("Landessprache (Deutsch)"));
        QImage flagge(30, 20, QImage::Format_RGB32);
        flagge.fill(Qt::blue);
        flagge.save(programm.file("English.bmp"), "BMP");
        // Settings is global to the process. The copy is put back in the destructor so that later
        // tests do not inherit the language chosen here.
        gesichert = Settings;
        Settings = TSettings();
        // Set alongside the language so that the file comparison after OK also covers other
        // settings.
        Settings.DebugMode = true;
        Settings.ScannerBaud = 19200;
        Settings.Landessprache = "English";
        settings_speichern(Settings);
        texte.setSprache("English");
    }
    ~SpracheFixture() override { Settings = gesichert; }

    void ok() { QTest::mouseClick(dialog.OK_Button, Qt::LeftButton, {}, QPoint(20, 20)); }
    QByteArray settingsDatei() const { return root.read("history/Settings.cfg"); }

    TempDir root;
    TempDir programm;
    TSettings gesichert;
    tSprache texte;
    TMessagedialog box;
    TDia_Sprache dialog{nullptr, &texte, nullptr};
};

// Compares line by line and returns the differing lines as they stand in b, trimmed. value(i)
// gives an empty array past the end, so files of different length can be compared: "x\nEnglish"
// against "x\nDeutsch" yields {"Deutsch"}.
QStringList unterschiede(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> x = a.split('\n'), y = b.split('\n');
    QStringList anders;
    for (qsizetype i = 0; i < qMax(x.size(), y.size()); ++i) {
        if (x.value(i) != y.value(i))
            anders << QString::fromUtf8(y.value(i)).trimmed();
    }
    return anders;
}

} // namespace

TEST_F(SpracheFixture, ListsEveryLanguageFileWithItsFlagAndSelectsTheCurrent)
{
    // A file with another extension must not turn up in the list. Deutsch has no bitmap and
    // therefore an empty icon.
    programm.write("README.txt", "x");
    dialog.show();
    ASSERT_EQ(dialog.ComboBox1->count(), 2);
    EXPECT_EQ(dialog.ComboBox1->itemText(0), "Deutsch");
    EXPECT_EQ(dialog.ComboBox1->itemText(1), "English");
    EXPECT_TRUE(dialog.ComboBox1->itemIcon(0).isNull());
    EXPECT_FALSE(dialog.ComboBox1->itemIcon(1).isNull());
    EXPECT_EQ(dialog.ComboBox1->currentText(), "English");
    EXPECT_EQ(dialog.PanelHeader->text(), " Choose language");
    EXPECT_EQ(dialog.focusWidget(), dialog.ComboBox1);
}

TEST_F(SpracheFixture, OkStoresOnlyTheLanguageAndSwitchesTheTexts)
{
    const QByteArray vorher = settingsDatei();
    dialog.show();
    dialog.ComboBox1->setCurrentIndex(dialog.ComboBox1->findText("Deutsch"));
    ok();
    EXPECT_EQ(dialog.result(), TDialogRahmen::mrOk);
    // Exactly one line of the file may change, and it holds nothing but the language name.
    EXPECT_EQ(unterschiede(vorher, settingsDatei()), QStringList{"Deutsch"});
    EXPECT_EQ(Settings.Landessprache, "Deutsch");
    EXPECT_EQ(texte.Sprache(), "Deutsch");
    // The header is filled again on showing, now from the texts that OK switched to.
    dialog.show();
    EXPECT_EQ(dialog.PanelHeader->text(), " Landessprache (Deutsch)");
}

TEST_F(SpracheFixture, AFailedWriteIsReportedAndChangesNothing)
{
    const QByteArray vorher = settingsDatei();
    QString text;
    // Set up before OK is clicked, because the message box has to be answered before the click
    // returns.
    beimDialog<TMessagedialog>([&](TMessagedialog &d) {
        text = d.Textfeld->text();
        QTest::mouseClick(d.Button1, Qt::LeftButton, {}, QPoint(20, 20));
    });
    dialog.show();
    dialog.ComboBox1->setCurrentIndex(dialog.ComboBox1->findText("Deutsch"));
    {
        // The write protection lasts for this block only, so it covers the save and is gone before
        // the folder is examined.
        Schreibschutz schutz(root.file("history"));
        ok();
    }
    EXPECT_TRUE(text.startsWith("Die Einstellungen konnten nicht gespeichert werden")) << text.toStdString();
    EXPECT_EQ(settingsDatei(), vorher);
    // A failed save must not leave a partial or temporary file beside the old one.
    EXPECT_EQ(QDir(root.file("history")).entryList(QDir::Files), QStringList{"Settings.cfg"});
    EXPECT_EQ(Settings.Landessprache, "English");
    EXPECT_EQ(texte.Sprache(), "English");
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SpracheFixture, AFolderWithoutLanguageFilesKeepsTheLanguage)
{
    QFile::remove(programm.file("English.rlf"));
    QFile::remove(programm.file("Deutsch.rlf"));
    const QByteArray vorher = settingsDatei();
    dialog.show();
    EXPECT_EQ(dialog.ComboBox1->count(), 0);
    // With an empty list there is no selection to store. OK still closes the dialog, but must not
    // write an empty language name.
    ok();
    EXPECT_EQ(dialog.result(), TDialogRahmen::mrOk);
    EXPECT_EQ(Settings.Landessprache, "English");
    EXPECT_EQ(settingsDatei(), vorher);
}

TEST_F(SpracheFixture, FileNamesAreMatchedWithoutRegardToCase)
{
    programm.write("Francais.RLF", sprachdatei("Langue"));
    // Only the case of the bitmap's name changes; the entry English at index 1 must still find its
    // flag.
    QFile::rename(programm.file("English.bmp"), programm.file("ENGLISH.BMP"));
    EXPECT_EQ(TDia_Sprache::sprachen(), (QStringList{"Deutsch", "English", "Francais"}));
    dialog.show();
    EXPECT_FALSE(dialog.ComboBox1->itemIcon(1).isNull());
}

TEST_F(SpracheFixture, EnterInTheListMovesTheFocusToCancel)
{
    dialog.show();
    // Return is used up by the list and must not trigger OK.
    QTest::keyClick(dialog.ComboBox1, Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), dialog.Cancel_Button);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SpracheFixture, WhenTheSettingIsNotListedTheLanguageInUseIsSelected)
{
    const struct {
        const char *name;
        const char *einstellung;
        bool ohneEnglish;
        const char *gewaehlt;
    } faelle[] = {
        {"no file for the setting: the built-in German texts", "English", true, "Deutsch"},
        {"a language no file has", "Klingonisch", false, "Deutsch"},
        {"the file found without regard to case", "english", false, "English"},
        {"the setting listed", "English", false, "English"},
    };
    for (const auto &f : faelle) {
        // The file is removed or written anew for each row, so that no row depends on the one
        // before it.
        if (f.ohneEnglish)
            QFile::remove(programm.file("English.rlf"));
        else
            programm.write("English.rlf", sprachdatei("Choose language"));
        Settings.Landessprache = f.einstellung;
        dialog.show();
        EXPECT_EQ(dialog.ComboBox1->currentText(), f.gewaehlt) << f.name;
        // show() does nothing on a visible widget, so the dialog is closed here to make the next
        // row build its selection again.
        dialog.reject();
    }
}
