#pragma once

#include "ListenSeite.h"

class THauptFenster;
class tMeldung;

// The operating-message page: the project's messages with new, edit, copy
// and delete.
class MeldungenSeite : public ListenSeite {
    Q_OBJECT
public:
    MeldungenSeite(THauptFenster &fenster, QWidget *seite);

    QAction *TBMeldungEdit, *TBMeldungDelete, *TBMeldungKopie, *TBMeldungNeu;

    void fuellen();
    // The list and its buttons follow the switch of the message register.
    void freigeben(bool aktiv);

    void TBMeldungNeuClick();
    void Meldung_ListeDblClick();
    void TBMeldungKopieClick();
    void TBMeldungDeleteClick();

    tMeldung *meldung(int zeile) const;

protected:
    QStringList zellen(tGrundObjekt *satz) const override;
    int vergleich(int spalte, int a, int b) const override;
    void entfernen(tGrundObjekt *satz) override;
};
