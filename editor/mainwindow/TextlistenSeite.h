#pragma once

#include "ListenSeite.h"

class THauptFenster;
class tProjekt;
class tTextliste;

// The text-list page: the project's text lists with new, edit (on a copy),
// copy and delete (not while a picture object uses the list).
class TextlistenSeite : public ListenSeite {
    Q_OBJECT
public:
    TextlistenSeite(THauptFenster &fenster, QWidget *seite);

    QAction *TBTextListEdit, *TBTextListDelete, *TBTextListKopie, *TBTextListeNeu, *TBTextListImport,
        *TBTextListExport;

    void generate_textlistliste();
    // The smallest number from 1 no text list of the project has.
    static uint16_t next_textlisten_index(const tProjekt &projekt);

    void TBTextListeNeuClick();
    void TextListeListeDblClick();
    void TBTextListKopieClick();
    void TBTextListDeleteClick();

    tTextliste *textliste(int zeile) const;

protected:
    QStringList zellen(tGrundObjekt *satz) const override;
    int vergleich(int spalte, int a, int b) const override;
    bool loeschbar(tGrundObjekt *satz) const override;
    void entfernen(tGrundObjekt *satz) override;

private:
    mutable int m_verwendet = 0; // selected lists kept by the last delete
};
