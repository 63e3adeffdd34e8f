#pragma once

#include "ListenSeite.h"

#include <QImage>

class THauptFenster;
class tGrafikliste;

// The graphic-list page: the project's graphic lists with new, edit (on a
// copy), copy and delete (not while a picture object uses the list), and the
// preview of the selected list's pictures side by side.
class GrafiklistenSeite : public ListenSeite {
    Q_OBJECT
public:
    GrafiklistenSeite(THauptFenster &fenster, QWidget *seite);

    QAction *TBGrafiklisteEdit, *TBGrafiklisteDelete, *TBGrafiklisteCopy, *TBGrafiklisteNeu;
    QWidget *AdvPanelGroup11;
    QWidget *BL_PreView;

    void fuellen();

    void TBGrafiklisteNeuClick();
    void TBGrafiklisteEditClick();
    void TBGrafiklisteCopyClick();
    void TBGrafiklisteDeleteClick();

    tGrafikliste *grafikliste(int zeile) const;
    // The preview of the first selected list; a null image without one.
    QImage vorschau() const;
    // The preview takes the selected list's height (+ 25) and is painted anew.
    void vorschauNeu();

protected:
    QStringList zellen(tGrundObjekt *satz) const override;
    bool loeschbar(tGrundObjekt *satz) const override;
    void entfernen(tGrundObjekt *satz) override;

private:
    mutable int m_verwendet = 0; // selected lists kept by the last delete
};
