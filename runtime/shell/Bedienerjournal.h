#pragma once

#include "LaufzeitText.h"

#include <QString>

namespace qvx::rt {

class tProjekt;
class tSprache;

// Journal entries of the operator's actions at the panel: kind "Ereignis",
// owner the logged-on user's name or "Benutzer" with nobody logged on.
class Bedienerjournal {
public:
    Bedienerjournal(tProjekt &projekt, const tSprache *sprache) : m_projekt(projekt), m_sprache(sprache) {}

    void eintragen(const QString &meldung) const;
    // The language text, or its default without a language.
    QString text(const LaufzeitText &lt) const;

private:
    tProjekt &m_projekt;
    const tSprache *m_sprache;
};

} // namespace qvx::rt
