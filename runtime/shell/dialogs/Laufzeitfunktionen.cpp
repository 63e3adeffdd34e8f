#include "Laufzeitfunktionen.h"

#include "DialogKontext.h"
#include "EigenerDialog.h"
#include "TDia_Sprache.h"
#include "TEinstellungForm.h"
#include "TLogon.h"
#include "TMessagedialog.h"
#include "TPasswordeditor.h"
#include "TSettings.h"
#include "TZeitDatum.h"
#include "tUserList.h"

namespace qvx::rt::Laufzeitfunktionen {

namespace {

bool erlaubt(const DialogKontext &k)
{
    if (menueErlaubt(k.benutzer()))
        return true;
    verweigern(k);
    return false;
}

// The log-on, when there are users and nobody is logged on.
void anmelden(const DialogKontext &k)
{
    const tUserList &benutzer = k.benutzer();
    if (!benutzer.CurrentUser && benutzer.Count() > 0)
        EigenerDialog<TLogon>(k)->exec();
}

// The right of the runtime menu, also for the functions it holds: nobody
// logged on gets the log-on first; then an administrator may, anyone else
// is refused.
bool menuerecht(const DialogKontext &k)
{
    anmelden(k);
    return erlaubt(k);
}

void menue(const DialogKontext &k)
{
    TEinstellungForm *form = TEinstellungForm::instance();
    if (!form)
        form = new TEinstellungForm(k);
    form->exec();
}

void debugpanel(const DialogKontext &k)
{
    Settings.DebugMode = !Settings.DebugMode;
    if (k.DebugpanelSchalten)
        k.DebugpanelSchalten(Settings.DebugMode);
}

// Functions 5 to 11: the menu and what it holds (language, date and time,
// user administration, leaving, shutting down, the debug panel's setting).
bool menuefunktion(const DialogKontext &k, int nummer)
{
    tUserList &benutzer = k.benutzer();
    switch (nummer) {
    case 5: menue(k); return true;
    case 6: EigenerDialog<TDia_Sprache>(k.hauptform, k.sprache, &benutzer)->exec(); return true;
    case 7: EigenerDialog<TZeitDatum>(k.hauptform, k.sprache, &benutzer)->exec(); return true;
    case 8: EigenerDialog<TPasswordeditor>(k)->exec(); return true;
    case 9: TEinstellungForm::verlassen(k); return true;
    case 10: TEinstellungForm::abschalten(k); return true;
    case 11: debugpanel(k); return true;
    default: return false;
    }
}

} // namespace

bool menueErlaubt(const tUserList &benutzer)
{
    if (benutzer.OhneBenutzer())
        return true;
    return benutzer.CurrentUser && benutzer.CurrentUser->Admin;
}

void verweigern(const DialogKontext &k)
{
    if (k.benutzer().Count() == 0) {
        // Users were there but none could be read: say so, not "no rights".
        const QString text = k.GT(LaufzeitTexte::T20715);
        k.journal(LaufzeitTexte::T20006, k.GT(LaufzeitTexte::T20007), text);
        TMessagedialog::zeigen(0, k.GT(LaufzeitTexte::T20005), text);
        return;
    }
    const tUserItem *angemeldet = k.benutzer().CurrentUser;
    const QString name = angemeldet ? angemeldet->Benutzername : QStringLiteral("--");
    k.journal(LaufzeitTexte::T20006, k.GT(LaufzeitTexte::T20007), k.mitName(LaufzeitTexte::T20113, name));
    TMessagedialog::zeigen(0, k.GT(LaufzeitTexte::T20005), k.GT(LaufzeitTexte::T20114));
}

bool ausfuehren(const DialogKontext &k, int nummer)
{
    switch (nummer) {
    case 0:
        anmelden(k);
        return true;
    case 1:
        TLogon::abmelden(k);
        return true;
    default:
        if (nummer < 5 || nummer > 11)
            return false;
        if (menuerecht(k))
            menuefunktion(k, nummer);
        return true;
    }
}

} // namespace qvx::rt::Laufzeitfunktionen
