#include "Laufzeitfunktionen.h"

#include "DialogKontext.h"
#include "EigenerDialog.h"
#include "TDia_Sprache.h"
#include "TEinstellungForm.h"
#include "TLogon.h"
#include "TMessagedialog.h"
#include "TPasswordeditor.h"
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

void menue(const DialogKontext &k)
{
    // Nobody logged on: the log-on first; the menu then opens for an
    // administrator, anyone else is refused as before.
    tUserList &benutzer = k.benutzer();
    if (!benutzer.CurrentUser && benutzer.Count() > 0)
        TLogon(k).exec();
    if (!erlaubt(k))
        return;
    TEinstellungForm *form = TEinstellungForm::instance();
    if (!form)
        form = new TEinstellungForm(k);
    form->exec();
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
    tUserList &benutzer = k.benutzer();
    switch (nummer) {
    case 0:
        if (!benutzer.CurrentUser && benutzer.Count() > 0)
            EigenerDialog<TLogon>(k)->exec();
        return true;
    case 1:
        TLogon::abmelden(k);
        return true;
    case 5:
        menue(k);
        return true;
    case 6:
        EigenerDialog<TDia_Sprache>(k.hauptform, k.sprache, &benutzer)->exec();
        return true;
    case 7:
        EigenerDialog<TZeitDatum>(k.hauptform, k.sprache, &benutzer)->exec();
        return true;
    case 8:
        if (erlaubt(k))
            EigenerDialog<TPasswordeditor>(k)->exec();
        return true;
    case 9:
        TEinstellungForm::verlassen(k);
        return true;
    case 10:
        TEinstellungForm::abschalten(k);
        return true;
    default:
        return false;
    }
}

} // namespace qvx::rt::Laufzeitfunktionen
