#include "DownloadAnbindung.h"

#include "TCheckUpProjekt.h"
#include "THauptFenster.h"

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
    if (CheckUpProjekt)
        CheckUpProjekt->pruefungEndet(ok);
}
