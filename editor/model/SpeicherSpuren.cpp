/*
 * Keeps a stack of records linked through m_vorher, with the newest one receiving the notes.
 * Records must therefore be destroyed in reverse order of their creation, as nested locals are.
 */
#include "SpeicherSpuren.h"

#include "SafeFile.h" // platform

#include <QDir>

namespace {
SpeicherSpuren *&aktive()
{
    static SpeicherSpuren *spuren = nullptr;
    return spuren;
}
} // namespace

SpeicherSpuren::SpeicherSpuren()
    : m_vorher(aktive())
{
    aktive() = this;
}

SpeicherSpuren::~SpeicherSpuren()
{
    aktive() = m_vorher;
}

void SpeicherSpuren::datei(const QString &pfad)
{
    if (SpeicherSpuren *spuren = aktive())
        spuren->m_dateien << pfad;
}

void SpeicherSpuren::ordner(const QStringList &ordner)
{
    if (SpeicherSpuren *spuren = aktive())
        spuren->m_ordner << ordner;
}

void SpeicherSpuren::entfernen()
{
    for (const QString &pfad : std::as_const(m_dateien))
        qvx::SafeFile::remove(pfad);
    m_dateien.clear();
    // Files go first, since rmdir would refuse a folder that still holds one.
    leereOrdnerEntfernen();
}

// Folders are noted outermost first, so the backward walk tries a/b before a.
void SpeicherSpuren::leereOrdnerEntfernen()
{
    // rmdir takes a folder only when it is empty.
    for (auto it = m_ordner.crbegin(); it != m_ordner.crend(); ++it)
        QDir().rmdir(*it);
    m_ordner.clear();
}
