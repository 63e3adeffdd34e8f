/*
 * Supplies a row's thumbnail as its decoration, built on the first request and kept for later
 * ones.
 */
#include "BildVorschauZelle.h"

#include "ListenSeite.h"

#include "VorschauSymbol.h"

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
        // Set only once a record exists, so a row asked too early tries again on the next request.
        m_gezeichnet = true;
        // The closure keeps the raw record pointer, so the record must outlive the icon.
        m_vorschau = QIcon(new VorschauSymbol(m_groesse, [zeichnen = m_zeichnen, satz, groesse = m_groesse] {
            return zeichnen(satz, groesse);
        }));
    }
    return m_vorschau;
}
