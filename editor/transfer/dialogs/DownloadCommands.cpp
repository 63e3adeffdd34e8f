/*
 * Runs the USB, FTP and serial downloads along one shared path. Each command passes a lambda that
 * picks its transport to a common routine, which creates the dialogs and the download object for
 * this one run and returns the transport's result.
 */
#include "DownloadCommands.h"

#include "DownloadDialogWidgets.h"
#include "TDownloadConnect.h"

#include "Paths.h"

#include <functional>

namespace {

bool laeuft = false;

ProjectDownload::Result befehl(TDownloadConnect &fenster, DownloadPreparation &hauptfenster,
                               const std::function<ProjectDownload::Result(ProjectDownload &)> &transport)
{
    // One flag serves all three commands. The progress window processes events while a transport
    // runs, so another command can arrive here before the first has returned; it gets a default
    // Result.
    if (laeuft)
        return {};
    laeuft = true;
    DownloadDialogWidgets dialoge(fenster.parentWidget());
    ProjectDownload download(fenster, dialoge, hauptfenster, qvx::Paths::programDir());
    const ProjectDownload::Result result = transport(download);
    laeuft = false;
    return result;
}

} // namespace

ProjectDownload::Result TB_DownloadUSBClick(tProjekt &projekt, TDownloadConnect &fenster,
                                            DownloadPreparation &hauptfenster)
{
    return befehl(fenster, hauptfenster, [&](ProjectDownload &download) { return download.usb(projekt); });
}

ProjectDownload::Result TB_DownloadFTPClick(tProjekt &projekt, TDownloadConnect &fenster,
                                            DownloadPreparation &hauptfenster)
{
    return befehl(fenster, hauptfenster, [&](ProjectDownload &download) { return download.ftp(projekt); });
}

ProjectDownload::Result TB_DownloadCOMClick(tProjekt &projekt, TDownloadConnect &fenster,
                                            DownloadPreparation &hauptfenster)
{
    return befehl(fenster, hauptfenster,
                  [&](ProjectDownload &download) { return download.com(projekt, fenster.script); });
}
