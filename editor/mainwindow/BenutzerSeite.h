#pragma once

#include "ListenSeite.h"

class THauptFenster;
class tBenutzer;

// The user page: the project's users with new, edit, copy and delete. The
// last administrator stays while normal users exist: the dialog keeps its
// right, and delete refuses it.
class BenutzerSeite : public ListenSeite {
    Q_OBJECT
public:
    BenutzerSeite(THauptFenster &fenster, QWidget *seite);

    QAction *TBBenutzerEdit, *TBBenutzerDelete, *TBBenutzerNeu, *TBBenutzerKopie;

    void fuellen();

    void TBBenutzerNeuClick();
    void TBBenutzerEditClick();
    void TBBenutzerKopieClick();
    void TBBenutzerDeleteClick();

    tBenutzer *benutzer(int zeile) const;

protected:
    QStringList zellen(tGrundObjekt *satz) const override;
    int vergleich(int spalte, int a, int b) const override;
    bool loeschbar(tGrundObjekt *satz) const override;
    void entfernen(tGrundObjekt *satz) override;
};
