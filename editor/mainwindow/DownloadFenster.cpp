/*
 * Defines the window pointer, null at first, and names the dialog.
 */
#include "DownloadFenster.h"

DownloadFenster *DownloadConnect = nullptr;

DownloadFenster::DownloadFenster(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DownloadConnect"));
}
