/*
 * Gives dialogs their texts, the user list and the journal through the pointers in the context.
 * Language, journal and the callback used here may be unset.
 */
#include "DialogKontext.h"

#include "TBetriebsMeldungen.h"
#include "tProjekt.h"
#include "tSprache.h"
#include "tUserList.h"
#include "udeclare.h"

namespace qvx::rt {

// Needs projekt and its user list to be set.
tUserList &DialogKontext::benutzer() const
{
    return *projekt->Benutzer;
}

QString DialogKontext::GT(const LaufzeitText &text) const
{
    // Without a language object the text's built-in wording is used.
    return sprache ? sprache->GT(text) : text.standardText();
}

void DialogKontext::journal(const LaufzeitText &art, const QString &besitzer, const QString &text) const
{
    if (projekt->BetriebsMeldungen)
        projekt->BetriebsMeldungen->insert(datum_text(), zeit_text(), GT(art), besitzer, text);
}

// Must run while the user is still logged on, since the name is taken from CurrentUser; with
// nobody logged on only the stop entry is written.
void DialogKontext::endeJournalisieren() const
{
    if (const tUserItem *angemeldet = benutzer().CurrentUser)
        journal(LaufzeitTexte::T20006, GT(LaufzeitTexte::T20007),
                mitName(LaufzeitTexte::T20116, angemeldet->Benutzername));
    journal(LaufzeitTexte::T20002, GT(LaufzeitTexte::T20003), GT(LaufzeitTexte::T20117));
}

void DialogKontext::systemendeJournalisieren(const QString &signal) const
{
    journal(LaufzeitTexte::T20002, GT(LaufzeitTexte::T20003), mitName(LaufzeitTexte::T20173, signal));
    journal(LaufzeitTexte::T20002, GT(LaufzeitTexte::T20003), GT(LaufzeitTexte::T20117));
}

QString DialogKontext::mitName(const LaufzeitText &text, const QString &name) const
{
    return prozent_text_einsetzen(GT(text), name);
}

void DialogKontext::kennungSenden() const
{
    if (KennungSenden)
        KennungSenden();
}

} // namespace qvx::rt
