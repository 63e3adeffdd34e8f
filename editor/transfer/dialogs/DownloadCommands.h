#pragma once

#include "ProjectDownload.h"

class DownloadPreparation;
class TDownloadConnect;
class tProjekt;

// The main window's three download commands (tool buttons TB_DownloadCOM,
// TB_DownloadUSB, TB_DownloadFTP). Each runs its whole command on the open
// project: save question and check through `hauptfenster`, the command's
// dialog over the progress window's parent, the target image in the program
// folder's "download.$$$", the transport with `fenster` showing the
// progress, and the closing message. While a command runs the progress
// window is modal, and a second command started meanwhile does nothing.
ProjectDownload::Result TB_DownloadUSBClick(tProjekt &projekt, TDownloadConnect &fenster,
                                            DownloadPreparation &hauptfenster);
ProjectDownload::Result TB_DownloadFTPClick(tProjekt &projekt, TDownloadConnect &fenster,
                                            DownloadPreparation &hauptfenster);
ProjectDownload::Result TB_DownloadCOMClick(tProjekt &projekt, TDownloadConnect &fenster,
                                            DownloadPreparation &hauptfenster);
