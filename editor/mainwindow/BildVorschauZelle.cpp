#include "BildVorschauZelle.h"

#include "ListenSeite.h"

#include <QPixmap>

BildVorschauZelle::BildVorschauZelle(QSize groesse, Zeichnen zeichnen)
    : m_groesse(groesse), m_zeichnen(std::move(zeichnen))
{
}

QVariant BildVorschauZelle::data(int role) const
{
    if (role != Qt::DecorationRole)
        return QStandardItem::data(role);
    if (!m_gezeichnet) {
        auto *satz = reinterpret_cast<tGrundObjekt *>(data(ListenSeite::SatzRolle).value<quintptr>());
        if (!satz)
            return QStandardItem::data(role);
        m_gezeichnet = true;
        m_vorschau = QIcon(QPixmap::fromImage(m_zeichnen(satz, m_groesse)));
    }
    return m_vorschau;
}
