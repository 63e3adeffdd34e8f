/*
 * Answers the download's questions by running a dialog created for that one question. The caller's
 * values go in as presets and are overwritten only after OK, so a cancelled dialog leaves them
 * unchanged.
 */
#include "DownloadDialogWidgets.h"

#include "TDialogDownloadCOM.h"
#include "TDialogDownloadFTP.h"
#include "TDialogDownloadUSB.h"
#include "toptionen.h"

bool DownloadDialogWidgets::chooseStick(QString &verzeichnis)
{
    TDialogDownloadUSB dialog(m_parent);
    dialog.USBdialog_data.Verzeichnis = verzeichnis;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    verzeichnis = dialog.USBdialog_data.Verzeichnis;
    return true;
}

bool DownloadDialogWidgets::chooseFtpAddress(QString &address)
{
    TDialogDownloadFTP dialog(m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog has no result field for the address; its OK stores the text in the options, which
    // are read here.
    address = optionen.lastusedFTP_IP;
    return true;
}

bool DownloadDialogWidgets::chooseSerial(int &port, int &speed, uint8_t &station)
{
    TDialogDownloadCOM dialog(m_parent);
    dialog.Port = port;
    dialog.Geschwindigkeit = speed;
    dialog.Station = station;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    port = dialog.Port;
    speed = dialog.Geschwindigkeit;
    station = dialog.Station;
    return true;
}
