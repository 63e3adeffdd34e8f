#pragma once

#include <QFileInfoList>
#include <QString>

// The target image folder "download.$$$" below the program folder, and what
// a transport adds to the project's files and fonts there: the runtime's
// files that "files.inf" lists and, for the USB stick and FTP, the
// "<Kennung>.cfg". Every step reports a file it cannot copy or write; an
// image that is not complete is never sent.
class TargetImage {
public:
    // `programpfad`: the program folder ("resource" lies below it).
    explicit TargetImage(const QString &programpfad);

    QString folder() const { return m_folder; }
    // "RESOURCE/QLRuntime", found without regard to case.
    QString runtimeFolder() const;
    // The folder "resource" exists (without it a download ends silently).
    bool resourceExists() const;

    // Copies every file "files.inf" lists from the runtime folder.
    bool copy_runtimefiles(QString *error) const;
    // "<kennung>.cfg": the editor's legal notice, one line, Windows-1252, CR LF.
    bool writeKennungCfg(const QString &kennung, QString *error) const;

    // The image's files (no folders) in the order of their names.
    QFileInfoList files() const;
    // The sum of their sizes.
    qint64 transferVolume() const;

private:
    bool copyInto(const QString &source, const QString &name, QString *error) const;

    QString m_programpfad;
    QString m_folder;
};
