#pragma once

#include <QString>

class DownloadProgress;

// What a download asks of the project side before it sends anything: the
// save of a changed project with the project check, and the project's target
// writer. The editor's main window supplies both; this base does neither, so
// an image built with it holds only fonts, runtime files and the ".cfg".
class DownloadPreparation {
public:
    virtual ~DownloadPreparation() = default;

    // A changed project is saved (after asking) and the project is checked.
    // False ends the download with the failure message.
    virtual bool saveAndCheck() { return true; }
    // Writes the project's target files ("Project.run", the pictures, the
    // bitmaps, "user.dat") into `folder` and names the fonts they use in the
    // needed-files table. False with the message when a file could not be
    // written.
    virtual bool writeTargetFiles(const QString &folder, DownloadProgress &progress, QString *error) { return true; }
};
