#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QStandardItem>

#include <functional>

class tGrundObjekt;

// Column 0 of a picture's row: its thumbnail is drawn when a view first
// paints it, so only the rows that are shown cost a drawing.
class BildVorschauZelle : public QStandardItem {
public:
    using Zeichnen = std::function<QImage(tGrundObjekt *satz, QSize groesse)>;

    BildVorschauZelle(QSize groesse, Zeichnen zeichnen);

    QVariant data(int role) const override;

private:
    QSize m_groesse;
    Zeichnen m_zeichnen;
    mutable QIcon m_vorschau;
    mutable bool m_gezeichnet = false;
};
