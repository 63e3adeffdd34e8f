/*
 * Shows the project's messages as rows of number and text and carries out the commands on them.
 * fuellen rebuilds the rows from the project and then lets MelungenAktiv decide whether list and
 * buttons can be used. New and copy hand a record to the project before the row that refers to it
 * is added; delete goes through the base class, which calls entfernen for the records it removes.
 */
#include "MeldungenSeite.h"

#include "ProjektListen.h"
#include "THauptFenster.h"

#include "SprachText.h"               // editor/model
#include "tMeldung.h"                // editor/model
#include "tProjekt.h"                // editor/model
#include "dialogs/TDialogMeldung.h"  // editor/model

#include <QAction>
#include <QStandardItemModel>
#include <QTreeView>

MeldungenSeite::MeldungenSeite(THauptFenster &fenster, QWidget *seite)
    : ListenSeite(seite, "AdvPanelGroup5", "Meldungenlist", 2, fenster.ColumnToSort)
{
    TBMeldungEdit = knopf("TBMeldungEdit");
    TBMeldungDelete = knopf("TBMeldungDelete");
    TBMeldungKopie = knopf("TBMeldungKopie");
    TBMeldungNeu = knopf("TBMeldungNeu");
    modell->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Meldung")});
    connect(TBMeldungNeu, &QAction::triggered, this, &MeldungenSeite::TBMeldungNeuClick);
    connect(TBMeldungEdit, &QAction::triggered, this, &MeldungenSeite::Meldung_ListeDblClick);
    connect(liste, &QTreeView::doubleClicked, this, &MeldungenSeite::Meldung_ListeDblClick);
    connect(TBMeldungKopie, &QAction::triggered, this, &MeldungenSeite::TBMeldungKopieClick);
    connect(TBMeldungDelete, &QAction::triggered, this, &MeldungenSeite::TBMeldungDeleteClick);
}

tMeldung *MeldungenSeite::meldung(int zeile) const
{
    return static_cast<tMeldung *>(satz(zeile));
}

void MeldungenSeite::fuellen()
{
    leeren();
    tProjekt *p = THauptFenster::projekt();
    if (p)
        for (const auto &m : p->meldungen)
            zeileAnhaengen(m.get());
    // Without a project the list and its buttons are switched off as well.
    freigeben(p && p->MelungenAktiv);
}

void MeldungenSeite::freigeben(bool aktiv)
{
    liste->setEnabled(aktiv);
    for (QAction *a : {TBMeldungEdit, TBMeldungDelete, TBMeldungKopie, TBMeldungNeu})
        a->setEnabled(aktiv);
}

QStringList MeldungenSeite::zellen(tGrundObjekt *satz) const
{
    const auto *m = static_cast<const tMeldung *>(satz);
    return {QString::number(m->MeldeNummer), m->MeldeText};
}

int MeldungenSeite::vergleich(int spalte, int a, int b) const
{
    // Numbers need their own rule: as texts "10" would sort before "9".
    return spalte == 0 ? zahlVergleich(spalte, a, b) : textVergleich(spalte, a, b);
}

void MeldungenSeite::entfernen(tGrundObjekt *satz)
{
    tProjekt *p = THauptFenster::projekt();
    p->veraendert = true;
    satzEntfernen(p->meldungen, satz);
}

void MeldungenSeite::TBMeldungNeuClick()
{
    tProjekt *p = THauptFenster::projekt();
    if (!p)
        return;
    auto neu = std::make_unique<tMeldung>();
    neu->MeldeNummer = p->GetFreeMeldeNummer();
    if (!imDialog<TDialogMeldung>(AktMeldung, neu.get(), &p->meldungen))
        return;
    p->veraendert = true;
    // The address is read while `neu` still owns the record; the move changes the owner but not
    // the address.
    tMeldung *m = neu.get();
    p->meldungen.push_back(std::move(neu));
    auswaehlen(zeileAnhaengen(m));
}

void MeldungenSeite::Meldung_ListeDblClick()
{
    tProjekt *p = THauptFenster::projekt();
    const QList<int> reihen = ausgewaehlt();
    if (!p || reihen.isEmpty() || !meldung(reihen.front()))
        return;
    p->veraendert = true;
    // The dialog gets the project's own record, not a copy, and only the first selected row is
    // edited.
    if (imDialog<TDialogMeldung>(AktMeldung, meldung(reihen.front()), &p->meldungen))
        zeileErneuern(reihen.front());
}

void MeldungenSeite::TBMeldungKopieClick()
{
    tProjekt *p = THauptFenster::projekt();
    if (!p)
        return;
    for (int r : ausgewaehlt()) {
        // Only the text is carried over from the source, put into the copy pattern by kopieName.
        auto kopie = std::make_unique<tMeldung>(kopieName(meldung(r)->MeldeText));
        // Asked for anew in each round, after the previous copy has joined p->meldungen, so that
        // its number can be seen as taken.
        kopie->MeldeNummer = p->GetFreeMeldeNummer();
        p->veraendert = true;
        tMeldung *m = kopie.get();
        p->meldungen.push_back(std::move(kopie));
        zeileAnhaengen(m);
    }
}

void MeldungenSeite::TBMeldungDeleteClick()
{
    loeschen(SprachTexte::Programm::CQueryMessageDelete);
}
