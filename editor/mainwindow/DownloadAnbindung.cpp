/*
 * Forwards the steps of a download to the main window's save command and to the check window;
 * calls for the latter are dropped while that window does not exist.
 */
#include "DownloadAnbindung.h"

#include "TCheckUpProjekt.h"
#include "THauptFenster.h"

#include "Steuerungsbereiche.h" // editor/model
#include "tProjekt.h"          // editor/model

TDownloadConnect *DownloadConnect = nullptr;

bool DownloadAnbindung::TB_SaveClick()
{
    return m_fenster.TB_SaveClick();
}

void DownloadAnbindung::checkStart()
{
    if (CheckUpProjekt)
        CheckUpProjekt->pruefungBeginnt();
}

void DownloadAnbindung::checkup_backinfo(int32_t level, const QString &text)
{
    if (CheckUpProjekt)
        CheckUpProjekt->zeile(level, text);
}

void DownloadAnbindung::checkEnd(bool ok)
{
    if (!CheckUpProjekt)
        return;
    // A check that warned stays in view while the download goes on.
    const tProjekt *projekt = THauptFenster::projekt();
    // Overlapping areas make pruefungEndet receive false even when ok is true; without a project
    // ok alone decides.
    const bool gewarnt = projekt && !Steuerungsbereiche(*projekt).ueberlappungen().empty();
    CheckUpProjekt->pruefungEndet(ok && !gewarnt);
}
