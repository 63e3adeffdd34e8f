/*
 * Tests the dialog that asks for the FTP address of the terminal. The dialog reads
 * optionen.lastusedFTP_IP when it is shown and writes it back only on OK, so the test runs one
 * dialog to cancel and a second one to OK and compares the option after each.
 */
#include "TDialogDownloadFTP.h"

#include "DialogFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

using FTPDialog = DialogFixture;

TEST_F(FTPDialog, ShowsTheLastAddressAndKeepsTheNewOneOnlyOnOK)
{
    optionen.lastusedFTP_IP = "192.168.0.10";
    {
        TDialogDownloadFTP d;
        d.show();
        EXPECT_EQ(d.windowTitle(), "Projekt mit FTP-Protokoll übertragen");
        EXPECT_EQ(d.findChild<QLabel *>("Label1")->text(), "IP-Adresse des Terminals");
        EXPECT_EQ(d.IPAdresse->toolTip(), QString::fromUtf8("IP-Adresse oder Gerätenamen des Terminals eingeben"));
        EXPECT_EQ(d.IPAdresse->text(), "192.168.0.10");
        d.IPAdresse->setText("panel-7");
        d.AbbruchButtom->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(optionen.lastusedFTP_IP, "192.168.0.10");
    TDialogDownloadFTP d;
    d.show();
    d.IPAdresse->setText("panel-7");
    d.OKButtom->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(optionen.lastusedFTP_IP, "panel-7");
}

} // namespace
