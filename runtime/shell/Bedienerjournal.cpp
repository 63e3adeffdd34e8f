/*
 * Files an operator's action in the project's journal with date, time, kind and owner, and does
 * nothing if the project has no journal.
 */
#include "Bedienerjournal.h"

#include "TBetriebsMeldungen.h"
#include "tProjekt.h"
#include "tSprache.h"
#include "tUserList.h"
#include "udeclare.h"

namespace qvx::rt {

void Bedienerjournal::eintragen(const QString &meldung) const
{
    if (!m_projekt.BetriebsMeldungen)
        return;
    // The user list or its current user may be missing; both cases give the default owner.
    const tUserItem *angemeldet = m_projekt.Benutzer ? m_projekt.Benutzer->CurrentUser : nullptr;
    const QString besitzer = angemeldet ? angemeldet->Benutzername : text(LaufzeitTexte::T10001);
    m_projekt.BetriebsMeldungen->insert(datum_text(), zeit_text(), text(LaufzeitTexte::T20006), besitzer, meldung);
}

QString Bedienerjournal::text(const LaufzeitText &lt) const
{
    return m_sprache ? m_sprache->GT(lt) : lt.standardText();
}

} // namespace qvx::rt
