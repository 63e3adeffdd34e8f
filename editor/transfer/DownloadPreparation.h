#pragma once

#include <QString>

#include <cstdint>

// What a download asks of the main window before it builds the target
// image: the save command for a changed project and the check window that
// shows the project check's report. This base saves nothing and shows no
// window, so a changed project ends the download with the failure message.
class DownloadPreparation {
public:
    virtual ~DownloadPreparation() = default;

    // The main window's save command; true when the project was saved.
    virtual bool TB_SaveClick() { return false; }
    // The check window: shown without being modal and its memo cleared
    // before the first line of the check's report.
    virtual void checkStart() {}
    // One line of the check's report.
    virtual void checkup_backinfo(int32_t level, const QString &text) {}
    // The check is over; after a check without errors the window hides,
    // after one with errors it stays open with its report.
    virtual void checkEnd(bool ok) {}
};
