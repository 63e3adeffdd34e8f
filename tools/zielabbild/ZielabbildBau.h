#pragma once

#include <QString>
#include <QStringList>

// Builds the target image of a project file as a download does: the
// workspace's terminal types, couplings and fonts are read from a program
// folder, the project is loaded and checked, and its target files with the
// fonts they need are written (DownloadVorbereitung) and copied into a
// folder of their own, which holds nothing else afterwards. The project's
// own files are left as they are: the build works on a copy.
class ZielabbildBau {
public:
    // `programmordner` holds "fonts" and "system" as the editor's does.
    explicit ZielabbildBau(QString programmordner);

    bool bauen(const QString &projektdatei, const QString &zielordner);
    // Why bauen() failed.
    const QString &fehler() const { return m_fehler; }
    // The workspace's and the project check's report lines.
    const QStringList &bericht() const { return m_bericht; }

private:
    bool fehlschlag(const QString &text);
    // The project file and its bitmap folder (named after it) into `nach`.
    bool projektKopieren(const QString &projektdatei, const QString &nach);
    // The files of `von` into `nach`, which holds nothing else afterwards; a
    // link that leads nowhere or out of `innerhalb` stays a link, any other
    // is copied as the file it names.
    bool kopieren(const QString &von, const QString &nach, const QString &innerhalb);
    // A link at `nach` to where `link` points.
    bool linkKopieren(const QString &link, const QString &nach);

    QString m_programmordner;
    QString m_fehler;
    QStringList m_bericht;
};
