#pragma once

#include <QString>
#include <QStringList>

// What one save made on the disk: the files and folders that were not there
// before. While a record lives it is the active one, and the writers of the
// project file and the bitmap folder note what they made in it; a save that
// fails takes that away again and leaves everything else alone.
class SpeicherSpuren {
public:
    SpeicherSpuren();
    // The record active before this one is active again.
    ~SpeicherSpuren();
    SpeicherSpuren(const SpeicherSpuren &) = delete;
    SpeicherSpuren &operator=(const SpeicherSpuren &) = delete;

    // Notes a file made, or folders made (outermost first), in the active
    // record; nothing without one.
    static void datei(const QString &pfad);
    static void ordner(const QStringList &ordner);

    // Removes the files noted, then the folders noted, innermost first and
    // only when they are empty by then.
    void entfernen();
    // Removes only the folders noted that are empty.
    void leereOrdnerEntfernen();

private:
    QStringList m_dateien;
    QStringList m_ordner;
    SpeicherSpuren *m_vorher;
};
