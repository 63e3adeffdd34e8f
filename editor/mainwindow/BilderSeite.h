#pragma once

#include "ListenSeite.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <memory>

class QListView;
class QStackedWidget;
class THauptFenster;
class tBild;
class tProjekt;

// The picture page: the project's pictures as a report list or as
// thumbnails; new, open, copy, delete, rename in place, and sorting, which
// also reorders the project's pictures.
class BilderSeite : public ListenSeite {
    Q_OBJECT
public:
    BilderSeite(THauptFenster &fenster, QWidget *seite);

    QAction *TBbildEdit, *TBbildDelete, *TBbildKopie, *TBbildNeu, *TBbildImport, *TBbildExport, *TBBildAnsicht,
        *TBBildInfo;
    // The thumbnail view over the same rows and selection.
    QListView *bild_vorschau;

    bool symbolansicht() const;
    QSize vorschauGroesse() const;

    // Rebuilds the rows and the thumbnails from the project.
    void generate_bildliste();
    // The picture drawn at the terminal's resolution and scaled to `groesse`.
    static QImage draw_bild_thumbnail(tBild &bild, QSize groesse);
    // The picture at `groesse`: its background, then every object.
    static QImage bild_zeichnen(tBild &bild, QSize groesse);

    void TBBildNeuClick();
    void bild_listeDblClick();
    void TBBildKopieClick();
    void TBBildDeleteClick();
    void TBBildAnsichtClick();
    void bild_listeClick();
    void bild_listeEdited(int zeile, const QString &name);

    tBild *bild(int zeile) const;

    // A copy of the picture with the given numbers: name "Kopie von ...",
    // its settings, soft keys and a copy of each object.
    static std::unique_ptr<tBild> kopie(tBild &quelle, uint16_t index, uint16_t nummer);

    void sortieren(int spalte) override;

protected:
    QStandardItem *ersteZelle() override;
    QStringList zellen(tGrundObjekt *satz) const override;
    int vergleich(int spalte, int a, int b) const override;
    void entfernen(tGrundObjekt *satz) override;
    void zeilenEntfernen(const QList<int> &geleert) override;

private:
    void neuAufbauen();

    THauptFenster &m_fenster;
    QStackedWidget *m_ansichten;
    // The thumbnail size of the rows being built.
    QSize m_vorschauGroesse;
};
