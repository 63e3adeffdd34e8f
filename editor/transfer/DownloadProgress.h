#pragma once

#include <QString>

#include <cstdint>

// What the serial download engine tells its window and asks its user. The
// progress window implements it; every operation has a silent default.
class DownloadProgress {
public:
    virtual ~DownloadProgress() = default;

    // `wo` true: the overall label, false: the label of the current step or file.
    virtual void setprogresstext(bool wo, const QString &st) {}
    // The gauge of the current file.
    virtual void fileProgress(int64_t position, int64_t size) {}
    // The overall gauge: its maximum (the bytes to send) and the bytes acknowledged so far.
    virtual void totalMaximum(int64_t bytes) {}
    virtual void totalProgress(int64_t bytes) {}
    // A file could not be sent; true sends it again from its first block.
    virtual bool repeatFailedFile(const QString &file) { return false; }
    // A file whose name does not fit the protocol's 12-character name field.
    virtual void nameTooLong(const QString &file) {}
    // The window shows (busy) or hides while a job list runs.
    virtual void busy(bool on) {}
    // A line for the main window's status bar (the transfer speed of an upload).
    virtual void statusText(const QString &text) {}
    // Called on every round of a wait, about once a millisecond: the window
    // processes its pending events here.
    virtual void idle() {}
};
