#pragma once

#include "DownloadPreparation.h" // editor/transfer

class THauptFenster;
class TDownloadConnect;

// The transfer progress window, created once at start.
extern TDownloadConnect *DownloadConnect;

// What a download asks of the main window: its save command and the check
// window for the project check's report, which stays open when the check
// warned of overlapping PLC areas.
class DownloadAnbindung : public DownloadPreparation {
public:
    explicit DownloadAnbindung(THauptFenster &fenster) : m_fenster(fenster) {}

    bool TB_SaveClick() override;
    void checkStart() override;
    void checkup_backinfo(int32_t level, const QString &text) override;
    void checkEnd(bool ok) override;

private:
    THauptFenster &m_fenster;
};
