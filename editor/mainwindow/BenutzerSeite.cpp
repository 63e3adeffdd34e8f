/*
 * Shows the users of the open project as list rows and lets the user create, edit, copy and delete
 * them. The project owns the users and the rows only refer to them, so each action changes the
 * project first or together with its row and sets veraendert. New and edit go through a dialog
 * that works on its own values, which are written to a user only after it is accepted. Deletion
 * runs through the base class ListenSeite, with loeschbar() guarding the last administrator and
 * entfernen() taking the user out of the project.
 */
#include "BenutzerSeite.h"

#include "ProjektListen.h"
#include "THauptFenster.h"

#include "MsgInfo.h"                  // editor/model
#include "tBenutzer.h"                // editor/model
#include "tProjekt.h"                 // editor/model
#include "tSprachObjekt.h"            // editor/model
#include "dialogs/TDialogBenutzer.h"  // editor/model

#include <QAction>
#include <QStandardItemModel>
#include <QTreeView>

// The 4 columns have to agree with the header labels below, with zellen(), and with the column
// numbers in vergleich().
BenutzerSeite::BenutzerSeite(THauptFenster &fenster, QWidget *seite)
    : ListenSeite(seite, "AdvPanelGroup6", "BenutzerList", 4, fenster.ColumnToSort)
{
    TBBenutzerEdit = knopf("TBBenutzerEdit");
    TBBenutzerDelete = knopf("TBBenutzerDelete");
    TBBenutzerNeu = knopf("TBBenutzerNeu");
    TBBenutzerKopie = knopf("TBBenutzerKopie");
    modell->setHorizontalHeaderLabels({QStringLiteral("Benutzername"), QStringLiteral("Administrator"),
                                       QStringLiteral("Benutzerebene"), QStringLiteral("Benutzernummer")});
    connect(TBBenutzerNeu, &QAction::triggered, this, &BenutzerSeite::TBBenutzerNeuClick);
    connect(TBBenutzerEdit, &QAction::triggered, this, &BenutzerSeite::TBBenutzerEditClick);
    connect(liste, &QTreeView::doubleClicked, this, &BenutzerSeite::TBBenutzerEditClick);
    connect(TBBenutzerKopie, &QAction::triggered, this, &BenutzerSeite::TBBenutzerKopieClick);
    connect(TBBenutzerDelete, &QAction::triggered, this, &BenutzerSeite::TBBenutzerDeleteClick);
}

// The cast is unchecked and relies on the page adding only tBenutzer rows.
tBenutzer *BenutzerSeite::benutzer(int zeile) const
{
    return static_cast<tBenutzer *>(satz(zeile));
}

void BenutzerSeite::fuellen()
{
    leeren();
    if (tProjekt *p = THauptFenster::projekt())
        for (const auto &b : p->Benutzer)
            zeileAnhaengen(b.get());
}

QStringList BenutzerSeite::zellen(tGrundObjekt *satz) const
{
    const auto *b = static_cast<const tBenutzer *>(satz);
    return {b->Benutzername,
            tSprachObjekt::getsprachtext(b->Admin ? SprachTexte::Programm::CJa : SprachTexte::Programm::CNein),
            QString::number(b->Ebene), QString::number(b->Kennung)};
}

int BenutzerSeite::vergleich(int spalte, int a, int b) const
{
    switch (spalte) {
    // Compares the flag itself, not the translated yes or no, so the order is the same in every
    // language: ascending, ordinary users come before administrators.
    case 1: return int(benutzer(a)->Admin) - int(benutzer(b)->Admin);
    case 2:
    case 3: return zahlVergleich(spalte, a, b);
    default: return textVergleich(spalte, a, b);
    }
}

// The last administrator may not go while ordinary users remain. One administrator and three
// users: refused with a message. One administrator alone, or two with any number of users:
// allowed. The counts are taken at the call, so an answer holds only until the list changes.
bool BenutzerSeite::loeschbar(tGrundObjekt *satz) const
{
    const auto *b = static_cast<const tBenutzer *>(satz);
    const tBenutzerListe &alle = THauptFenster::projekt()->Benutzer;
    const int admins = anzahl_administratoren(alle);
    const bool normale = admins < int(alle.size());
    if (b->Admin && admins < 2 && normale) {
        show_msginfo(MsgInformation, KnoepfeWeiter,
                     tSprachObjekt::getsprachtext(SprachTexte::Programm::MSGDeleteUser));
        return false;
    }
    return true;
}

// Needs an open project; the pointer is used without a check.
void BenutzerSeite::entfernen(tGrundObjekt *satz)
{
    tProjekt *p = THauptFenster::projekt();
    p->veraendert = true;
    satzEntfernen(p->Benutzer, satz);
}

void BenutzerSeite::TBBenutzerNeuClick()
{
    tProjekt *p = THauptFenster::projekt();
    if (!p)
        return;
    // The dialog is given the whole user list besides its start values. The null passed to
    // fuerBenutzer() stands for a user that does not exist yet; the edit path passes the edited
    // one there.
    TDialogBenutzer dialog(this, &p->Benutzer);
    dialog.Benutzername = tSprachObjekt::getsprachtext(SprachTexte::Benutzer::NoName);
    dialog.Kennung = p->GetFreeBenutzerKennung();
    dialog.Ebene = 0;
    dialog.Dauer = 1;
    dialog.AutoLogout = true;
    dialog.fuerBenutzer(nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Created only after acceptance, so cancelling leaves nothing to undo. The plain pointer for
    // the row is taken before the move empties neu.
    auto neu = std::make_unique<tBenutzer>(dialog.Benutzername);
    dialog.inBenutzer(*neu);
    tBenutzer *b = neu.get();
    p->Benutzer.push_back(std::move(neu));
    p->veraendert = true;
    auswaehlen(zeileAnhaengen(b));
}

void BenutzerSeite::TBBenutzerEditClick()
{
    tProjekt *p = THauptFenster::projekt();
    const QList<int> reihen = ausgewaehlt();
    if (!p || reihen.isEmpty() || !benutzer(reihen.front()))
        return;
    tBenutzer *b = benutzer(reihen.front());
    TDialogBenutzer dialog(this, &p->Benutzer);
    // The values are loaded from the user and written back by inBenutzer() after acceptance; a
    // cancelled dialog leaves the user as it was. Only the first selected row is edited.
    dialog.vonBenutzer(*b);
    dialog.fuerBenutzer(b);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.inBenutzer(*b);
    zeileErneuern(reihen.front());
    p->veraendert = true;
}

void BenutzerSeite::TBBenutzerKopieClick()
{
    tProjekt *p = THauptFenster::projekt();
    if (!p)
        return;
    // The selection is read once, before the first copy is added, so the new rows are not copied
    // in turn.
    for (int r : ausgewaehlt()) {
        const tBenutzer *quelle = benutzer(r);
        auto kopie = std::make_unique<tBenutzer>(kopieName(quelle->Benutzername));
        // Each copy asks for its own number after the previous copy has joined the list; the
        // source's number is not reused.
        kopie->Kennung = p->GetFreeBenutzerKennung();
        kopie->Admin = quelle->Admin;
        kopie->AutoLogout = quelle->AutoLogout;
        kopie->Ebene = quelle->Ebene;
        kopie->Dauer = quelle->Dauer;
        // The source's password is not taken over; the copy starts with an empty one.
        kopie->Passwort.clear();
        tBenutzer *b = kopie.get();
        p->Benutzer.push_back(std::move(kopie));
        p->veraendert = true;
        zeileAnhaengen(b);
    }
}

void BenutzerSeite::TBBenutzerDeleteClick()
{
    loeschen(SprachTexte::Programm::CQueryUserDelete);
}
