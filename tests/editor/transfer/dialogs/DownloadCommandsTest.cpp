/*
 * Calls the USB, FTP and serial download commands with their real dialogs and checks the files
 * that arrive on a stick folder, an FTP peer or a loader behind a pseudo terminal. The fixture
 * supplies the same small project, program folder and progress window to each test. The action for
 * a dialog has to be registered with sobaldOffen() before the command is called, because the
 * command returns only after the modal dialog and the transfer are over.
 */
#include "DownloadCommands.h"
#include "DownloadPreparation.h"
#include "TDialogDownloadCOM.h"
#include "TDialogDownloadFTP.h"
#include "TDialogDownloadUSB.h"
#include "TDownloadConnect.h"

#include "DialogFixture.h"
#include "FtpPeer.h"
#include "PtyPair.h"
#include "TestLoader.h"
#include "tProjekt.h"
#include "tTerminal.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

#include <thread>

namespace {

// The commands as the main window calls them: a saved project with a
// terminal type, the program folder with a font and the runtime, the
// progress window over a main window.
class DownloadCommands : public DialogFixture {
protected:
    DownloadCommands()
    {
        m_dir.useAsProgramDir();
        m_dir.write("fonts/3_______.FON", "axis font");
        // The line ends in CR LF, and both characters have to be dropped for the name to match the
        // file QLRT written next.
        m_dir.write("Resource/QLRuntime/files.inf", "QLRT\r\n");
        m_dir.write("Resource/QLRuntime/QLRT", "runtime");
        terminal.Kennung = "QVX10";
        projekt.Plattform = &terminal;
        projekt.veraendert = false;
    }

    // The image folder is gone once a command ends; these files arrive.
    bool bildOrdnerWeg() const { return !QFileInfo::exists(m_dir.file("download.$$$")); }
    // Sorted by name, as entryList() returns them by default, so the lists can be compared
    // directly.
    const QStringList bild{"3_______.FON", "Project.run", "QLRT", "QVX10.cfg"};
    void bekannteDateien(const TempDir &ziel, const QString &ordner) const
    {
        EXPECT_EQ(ziel.read(ordner + "3_______.FON"), "axis font");
        EXPECT_EQ(ziel.read(ordner + "QLRT"), "runtime");
        EXPECT_TRUE(ziel.read(ordner + "Project.run").startsWith("-(Version;"));
    }

    QWidget hauptfenster;
    // A child of hauptfenster and a member at once. Declared later, it is destroyed first and
    // leaves its parent, which therefore does not delete it a second time.
    TDownloadConnect fenster{&hauptfenster};
    DownloadPreparation ohneSpeichern;
    // projekt keeps a pointer to this object, so it is declared first and destroyed after projekt.
    tTerminal terminal;
    tProjekt projekt;
    const QString erfolg = QString::fromUtf8("Übertragung erfolgreich.");
};

TEST_F(DownloadCommands, UsbCopiesTheImageToTheChosenStick)
{
    TempDir stick;
    stick.write("QZQL2005/alt.pic", "old");
    // Starts as a success with a text, so the checks below pass only if the nested command really
    // returned a failure with an empty message.
    ProjectDownload::Result zweiter{true, "not run"};
    sobaldOffen<TDialogDownloadUSB>([&](TDialogDownloadUSB &d) {
        // A second command while one runs does nothing.
        zweiter = TB_DownloadFTPClick(projekt, fenster, ohneSpeichern);
        // The root of the stick is entered here; the command itself finds QZQL2005 below it.
        d.ComboBox1->setEditText(stick.path());
        d.OKButtom->click();
    });
    const ProjectDownload::Result result = TB_DownloadUSBClick(projekt, fenster, ohneSpeichern);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_FALSE(zweiter.ok);
    EXPECT_TRUE(zweiter.message.isEmpty());
    EXPECT_EQ(m_meldungen, QStringList({erfolg}));
    EXPECT_EQ(QDir(stick.file("QZQL2005")).entryList(QDir::Files), bild);
    bekannteDateien(stick, "QZQL2005/");
    EXPECT_TRUE(bildOrdnerWeg());
    EXPECT_FALSE(fenster.isVisible());
}

TEST_F(DownloadCommands, FtpUploadsTheImageWithTheAccountOfTheOptions)
{
    TempDir geraet;
    geraet.write("projekt/alt.pic", "old");
    optionen.FTPBenutzer = "panel";
    optionen.FTPPasswort = "Wort-47";
    FtpPeer peer(geraet.path(), "panel", "Wort-47");
    ASSERT_TRUE(peer.running()) << peer.log().toStdString();
    QString status;
    // Each text overwrites the one before, so the later check sees the last status shown.
    fenster.Statusanzeige = [&](const QString &text) { status = text; };
    sobaldOffen<TDialogDownloadFTP>([&](TDialogDownloadFTP &d) {
        d.IPAdresse->setText(peer.address());
        d.OKButtom->click();
    });
    const ProjectDownload::Result result = TB_DownloadFTPClick(projekt, fenster, ohneSpeichern);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(m_meldungen, QStringList({erfolg}));
    EXPECT_EQ(QDir(geraet.file("projekt")).entryList(QDir::Files), bild);
    bekannteDateien(geraet, "projekt/");
    EXPECT_TRUE(bildOrdnerWeg());
    EXPECT_TRUE(status.startsWith("Up speed ")) << status.toStdString();
    EXPECT_EQ(optionen.lastusedFTP_IP, peer.address());
}

TEST_F(DownloadCommands, SerialSendsTheImageThroughThePortAboveCom9)
{
    PtyPair com12(12);
    ASSERT_TRUE(com12.ok());
    TempDir geraet;
    testloader::Loader loader(com12.controller(), 1, geraet.path());
    loader.start();
    optionen.c_port = 12;
    optionen.b_rate = 6;
    optionen.u_st_num = 1;
    sobaldOffen<TDialogDownloadCOM>([](TDialogDownloadCOM &d) { d.AdvToolBarButton1->click(); });
    const ProjectDownload::Result result = TB_DownloadCOMClick(projekt, fenster, ohneSpeichern);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(m_meldungen, QStringList({erfolg}));
    // The loader may still be reading the closing message when the command returns. The wait ends
    // as soon as it has seen it, or after 400 × 5 ms = 2 seconds.
    for (int i = 0; i < 400 && !loader.quitSeen(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    loader.stop();
    // Unlike the stick and the FTP folder, the serial target does not receive QVX10.cfg, and its
    // files lie directly in the loader's folder.
    EXPECT_EQ(QDir(geraet.path()).entryList(QDir::Files), QStringList({"3_______.FON", "Project.run", "QLRT"}));
    bekannteDateien(geraet, "");
    EXPECT_TRUE(bildOrdnerWeg());
    EXPECT_EQ(optionen.c_port, 12);
}

} // namespace
