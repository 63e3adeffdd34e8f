#pragma once

#include "tGrundObjekt.h"

#include <QStringList>

// A text file of the target image (Project.run, a picture's ".pic" file,
// user.dat): its lines are gathered, then written whole in Windows-1252, each
// ended by CR LF. A character that Windows-1252 cannot hold is not replaced:
// the file is not written and the failure names the file, the line and the
// character.
class ZielTextdatei {
public:
    // `vertraulich`: the lines hold passwords; the file is written readable
    // by its owner only, and a failure names the line but shows none of its
    // characters.
    explicit ZielTextdatei(bool vertraulich = false);

    void zeile(const QString &text);
    // A line writer that appends to this file.
    SaveProcedure schreiber();
    const QStringList &zeilen() const { return m_zeilen; }

    // The bytes of the file; nothing, and `fehler` set, when a character
    // cannot be held.
    std::optional<QByteArray> bytes(const QString &name, QString &fehler) const;
    // Writes the file all-or-nothing; false with `fehler` set (its name and
    // why) when it could not be written.
    bool schreiben(const QString &pfad, QString &fehler) const;

private:
    QString zeichenFehler(const QString &name, int nummer, char32_t zeichen, const QString &text) const;

    QStringList m_zeilen;
    bool m_vertraulich;
};
