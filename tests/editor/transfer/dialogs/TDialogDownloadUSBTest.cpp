/*
 * Tests the dialog that picks the USB stick for a download. The drives on offer come from the
 * variable QVX_REMOVABLE_DRIVES, which the fixture points at two temporary folders, one with the
 * folder QZQL2005 and one without. On OK the dialog accepts a drive only if that folder is there,
 * and then hands back its path in USBdialog_data.Verzeichnis.
 */
#include "TDialogDownloadUSB.h"

#include "DialogFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

class USBDialog : public DialogFixture {
protected:
    USBDialog()
    {
        // The environment belongs to the whole process, so the old value is kept here and put back
        // by the destructor for the tests that follow.
        m_alteDrives = qgetenv("QVX_REMOVABLE_DRIVES");
        m_stick.write("QZQL2005/alt.pic", "old");
        m_leer.write("anderes/datei", "x");
        // The colon separates the drives, and their order is the order of the list: m_stick is
        // entry 0, m_leer entry 1.
        qputenv("QVX_REMOVABLE_DRIVES", (m_stick.path() + ":" + m_leer.path()).toLocal8Bit());
    }
    ~USBDialog() override { qputenv("QVX_REMOVABLE_DRIVES", m_alteDrives); }

    TempDir m_stick, m_leer;
    QByteArray m_alteDrives;
};

TEST_F(USBDialog, OffersExactlyTheRemovableDrivesWithTheFirstChosen)
{
    TDialogDownloadUSB d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Projekt auf USB-Stick übertragen"));
    EXPECT_EQ(d.findChild<QLabel *>("Label1")->text(), "VENNIK USB-Stick an...");
    EXPECT_EQ(d.OKButtom->text(), QString::fromUtf8("Übertragung starten"));
    EXPECT_EQ(d.AbbruchButtom->text(), "Abbrechen");
    ASSERT_EQ(d.ComboBox1->count(), 2) << "no fixed drive is offered";
    EXPECT_EQ(d.ComboBox1->itemText(0), m_stick.path());
    EXPECT_EQ(d.ComboBox1->itemText(1), m_leer.path());
    EXPECT_EQ(d.Laufwerke, QStringList({m_stick.path(), m_leer.path()}));
    EXPECT_EQ(d.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(d.ComboBox1->currentText(), m_stick.path());
    EXPECT_EQ(d.GetLaufwerke(3), 0);
}

TEST_F(USBDialog, TheStickOfTheLastDownloadIsChosenWhenItIsThere)
{
    struct Row {
        QString last;
        int chosen;
    };
    // The drive is matched by its path alone: m_leer is chosen although it has no QZQL2005 folder.
    // An unknown path or an empty one falls back to the first entry.
    for (const Row &row : {Row{m_leer.path() + "/QZQL2005/", 1}, Row{m_stick.path() + "/QZQL2005/", 0},
                           Row{"/media/weg/QZQL2005/", 0}, Row{QString(), 0}}) {
        SCOPED_TRACE(row.last.toStdString());
        TDialogDownloadUSB d;
        d.USBdialog_data.Verzeichnis = row.last;
        d.show();
        EXPECT_EQ(d.ComboBox1->currentIndex(), row.chosen);
    }
}

TEST_F(USBDialog, WithoutAStickTheListIsEmptyAndNothingIsChosen)
{
    TempDir ohne;
    // The variable names a folder that was never created, and such an entry must not be offered as
    // a drive.
    qputenv("QVX_REMOVABLE_DRIVES", ohne.file("fehlt").toLocal8Bit());
    TDialogDownloadUSB d;
    d.show();
    EXPECT_EQ(d.ComboBox1->count(), 0);
    EXPECT_EQ(d.ComboBox1->currentText(), QString());
}

TEST_F(USBDialog, ADriveWithTheStickFolderIsTaken)
{
    TDialogDownloadUSB d;
    d.show();
    d.ComboBox1->setCurrentIndex(0);
    d.OKButtom->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The result is the drive plus the stick folder, with a slash at the end, the same form in
    // which the last download is handed in.
    EXPECT_EQ(d.USBdialog_data.Verzeichnis, m_stick.path() + "/QZQL2005/");
    EXPECT_TRUE(m_meldungen.isEmpty());
}

TEST_F(USBDialog, AFolderWithoutTheStickFolderKeepsTheDialogOpenWithTheError)
{
    // Three ways to miss the stick folder: a drive without it, no input, and a path that does not
    // exist.
    for (const QString &eingabe : {m_leer.path(), QString(), QStringLiteral("/gibt/es/nicht")}) {
        SCOPED_TRACE(eingabe.toStdString());
        m_meldungen.clear();
        m_arten.clear();
        TDialogDownloadUSB d;
        d.show();
        d.ComboBox1->setEditText(eingabe);
        d.OKButtom->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.USBdialog_data.Verzeichnis, QString());
        EXPECT_EQ(m_meldungen, QStringList({"USB-Stick nicht gefunden! Falsche Laufwerksangabe? Bitte wiederholen..."}));
        EXPECT_EQ(m_arten, QList<uint8_t>({MsgFehler}));
    }
    // The failed attempts must not have touched the stick that is also on offer.
    EXPECT_EQ(m_stick.read("QZQL2005/alt.pic"), "old");
}

TEST_F(USBDialog, EnterConfirmsAndEscapeCancelsFromTheList)
{
    {
        TDialogDownloadUSB d;
        d.show();
        d.ComboBox1->setEditText(m_stick.path());
        taste(d.ComboBox1->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // An editable QComboBox can add the typed text to its list on Enter, which would make the
        // list longer than Laufwerke.
        EXPECT_EQ(d.ComboBox1->count(), int(d.Laufwerke.size())) << "the typed text is not added";
    }
    TDialogDownloadUSB d;
    d.show();
    d.ComboBox1->setEditText(m_stick.path());
    taste(d.ComboBox1->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.USBdialog_data.Verzeichnis, QString());
}

} // namespace
