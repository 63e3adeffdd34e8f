/*
 * Drives the download dialogs through DownloadDialogWidgets, first inside a complete USB download
 * by ProjectDownload and then one question at a time. The calls that open a dialog return only
 * with its result, so each test registers a handler with sobaldOffen beforehand; the handler fills
 * in the fields and clicks a button. The answers come back through reference arguments, with the
 * return value telling OK from cancel.
 */
#include "DownloadDialogWidgets.h"
#include "DownloadPreparation.h"
#include "ProjectDownload.h"
#include "TDialogDownloadCOM.h"
#include "TDialogDownloadFTP.h"
#include "TDialogDownloadUSB.h"
#include "TDownloadConnect.h"

#include "DialogFixture.h"
#include "tProjekt.h"
#include "tTerminal.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

#include <functional>

namespace {

class DialogWidgets : public DialogFixture {
protected:
    DownloadDialogWidgets m_dialoge;
};

TEST_F(DialogWidgets, TheUsbDownloadRunsThroughItsWindows)
{
    m_dir.write("fonts/3_______.FON", "axis font");
    m_dir.write("Resource/QLRuntime/files.inf", "QLRT\r\n");
    m_dir.write("Resource/QLRuntime/QLRT", "runtime");
    TempDir stick;
    stick.write("QZQL2005/alt.pic", "old");
    tTerminal terminal;
    terminal.Kennung = "QVX10";
    tProjekt projekt;
    projekt.Plattform = &terminal;
    projekt.veraendert = false;

    TDownloadConnect fenster;
    DownloadPreparation ohneProjekt;
    ProjectDownload download(fenster, m_dialoge, ohneProjekt, m_dir.path());
    sobaldOffen<TDialogDownloadUSB>([&](TDialogDownloadUSB &d) {
        // The path is typed in, since the temporary folder need not be among the drives on offer.
        d.ComboBox1->setEditText(stick.path());
        d.OKButtom->click();
    });
    const ProjectDownload::Result result = download.usb(projekt);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(m_meldungen, QStringList({QString::fromUtf8("Übertragung erfolgreich.")}));
    EXPECT_EQ(optionen.USBStickLaufwerk, stick.path() + "/QZQL2005/");
    // The old alt.pic is gone and files.inf was not taken along; the cfg file is named after the
    // Kennung of the terminal.
    EXPECT_EQ(QDir(stick.file("QZQL2005")).entryList(QDir::Files), QStringList({"3_______.FON", "Project.run", "QLRT", "QVX10.cfg"}));
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_EQ(fenster.bearbeitet->value(), 8);
}

TEST_F(DialogWidgets, EachQuestionHandsBackWhatItsDialogChose)
{
    sobaldOffen<TDialogDownloadFTP>([](TDialogDownloadFTP &d) {
        d.IPAdresse->setText("10.0.0.7");
        d.OKButtom->click();
    });
    QString adresse;
    EXPECT_TRUE(m_dialoge.chooseFtpAddress(adresse));
    EXPECT_EQ(adresse, "10.0.0.7");

    int gewaehlt = 5;  // the stored port stays when no port can be opened
    sobaldOffen<TDialogDownloadCOM>([&gewaehlt](TDialogDownloadCOM &d) {
        // The text is "COM" plus the number, so mid(3) turns "COM12" into 12.
        if (d.PortNummer->currentIndex() >= 0)
            gewaehlt = d.PortNummer->currentText().mid(3).toInt();
        d.SlaveNummer->setText("33");
        // The speed counts from 1 while the list counts from 0: index 11 comes back as speed 12.
        d.BaudRate->setCurrentIndex(11);
        d.AdvToolBarButton1->click();
    });
    int port = 5, speed = 6;
    uint8_t station = 1;
    EXPECT_TRUE(m_dialoge.chooseSerial(port, speed, station));
    EXPECT_EQ(port, gewaehlt);
    EXPECT_EQ(speed, 12);
    EXPECT_EQ(station, 33);

    // After a cancel the argument must still hold the path it came in with.
    sobaldOffen<TDialogDownloadUSB>([](TDialogDownloadUSB &d) { d.AbbruchButtom->click(); });
    QString verzeichnis = "/media/alt/QZQL2005/";
    EXPECT_FALSE(m_dialoge.chooseStick(verzeichnis));
    EXPECT_EQ(verzeichnis, "/media/alt/QZQL2005/");
}

} // namespace
