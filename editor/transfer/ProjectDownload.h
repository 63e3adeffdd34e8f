#pragma once

#include "TargetImage.h"

#include <QString>

class DownloadDialogs;
class DownloadPreparation;
class DownloadVorbereitung;
class DownloadProgress;
class DownloadScript;
class tProjekt;
struct SprachText;

// The download commands without their windows: the common preparation (save
// question, project check), the dialog, the build of the target image in
// "download.$$$" with fonts, runtime files and "<Kennung>.cfg", and the
// transport by USB stick, FTP or serial line. The outcome is shown through
// show_msginfo and returned. Once built, "download.$$$" is removed when the
// command ends, sent or not: it holds the users' passwords.
class ProjectDownload {
public:
    struct Result {
        bool ok = false;
        QString message;  // the message shown; empty when none was
    };

    // `programpfad`: the program folder (below it "download.$$$", "fonts",
    // "RESOURCE/QLRuntime").
    ProjectDownload(DownloadProgress &progress, DownloadDialogs &dialogs, DownloadPreparation &preparation,
                    const QString &programpfad);

    // The stick folder comes from and goes back to the options.
    Result usb(tProjekt &projekt);
    // Address and account come from the options.
    Result ftp(tProjekt &projekt);
    // Port, speed and station come from and go back to the options; the
    // engine of the progress window sends the image.
    Result com(tProjekt &projekt, DownloadScript &script);

    const TargetImage &image() const { return m_image; }

private:
    enum class Medium { Serial, Usb, Ftp };

    bool prepare(DownloadVorbereitung &vorbereitung, Result &result);
    bool build(Medium medium, DownloadVorbereitung &vorbereitung, const tProjekt &projekt, QString *error);
    void step(const SprachText &text);
    void gauge(Medium medium, int position);
    Result finish(bool ok, const QString &detail, const QString &note = {});
    Result notReached(const QString &address);
    Result stopped(const SprachText &text);
    void removeImage();

    DownloadProgress &m_progress;
    DownloadDialogs &m_dialogs;
    DownloadPreparation &m_preparation;
    QString m_programpfad;
    TargetImage m_image;
    DownloadVorbereitung *m_built = nullptr;  // the preparation whose folder holds an image
};
