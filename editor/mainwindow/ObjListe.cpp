#include "ObjListe.h"

#include "tBild.h"               // editor/objects
#include "tObjektGrafikGruppe.h" // editor/objects

#include "tSprachObjekt.h" // editor/model

namespace {

constexpr int ObjektRolle = Qt::UserRole;

} // namespace

ObjListe::ObjListe(QWidget *eltern)
    : QTreeWidget(eltern)
{
    setObjectName(QStringLiteral("ObjListe"));
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
}

void ObjListe::generate_objektliste(tBild *bild)
{
    updatestop = true;
    setUpdatesEnabled(false);
    clear();
    m_wurzel = nullptr;
    if (bild) {
        m_wurzel = new QTreeWidgetItem(this);
        m_wurzel->setText(0, tSprachObjekt::getsprachtext(SprachTexte::Programm::CObjectList));
        for (auto &o : bild->bildobjekte)
            knotenAnhaengen(*o);
        m_wurzel->setExpanded(true);
    }
    setUpdatesEnabled(true);
    updatestop = false;
}

QTreeWidgetItem *ObjListe::knotenAnhaengen(tGrafikobjekt &objekt)
{
    if (!m_wurzel)
        return nullptr;
    return knotenUnter(m_wurzel, objekt);
}

QTreeWidgetItem *ObjListe::knotenUnter(QTreeWidgetItem *eltern, tGrafikobjekt &objekt)
{
    auto *k = new QTreeWidgetItem(eltern);
    k->setFlags(k->flags() | Qt::ItemIsEditable);
    knotenSetzen(k, objekt);
    if (objekt.ifgruppenobject())
        for (auto &m : static_cast<tObjektGrafikGruppe &>(objekt).Items)
            knotenUnter(k, *m);
    return k;
}

void ObjListe::knotenSetzen(QTreeWidgetItem *knoten, tGrafikobjekt &objekt)
{
    knoten->setText(0, objekt.ObjName());
    knoten->setData(0, ObjektRolle, QVariant::fromValue(reinterpret_cast<quintptr>(&objekt)));
}

void ObjListe::knotenAktualisieren(tGrafikobjekt &objekt)
{
    for (QTreeWidgetItem *k : alleKnoten())
        if (ObjListe::objekt(k) == &objekt)
            knotenSetzen(k, objekt);
}

void ObjListe::objektVergessen(const tGrafikobjekt &objekt)
{
    for (QTreeWidgetItem *k : alleKnoten())
        if (ObjListe::objekt(k) == &objekt) {
            k->setData(0, ObjektRolle, QVariant());
            return;
        }
}

void ObjListe::knotenOhneObjektEntfernen()
{
    const QList<QTreeWidgetItem *> knoten = alleKnoten();
    for (auto i = knoten.size() - 1; i >= 1; --i)
        if (!objekt(knoten[i]))
            delete knoten[i];
}

tGrafikobjekt *ObjListe::objekt(const QTreeWidgetItem *knoten)
{
    if (!knoten)
        return nullptr;
    return reinterpret_cast<tGrafikobjekt *>(knoten->data(0, ObjektRolle).value<quintptr>());
}

tGrafikobjekt *ObjListe::gewaehltesObjekt() const
{
    return objekt(currentItem());
}

QList<QTreeWidgetItem *> ObjListe::alleKnoten() const
{
    QList<QTreeWidgetItem *> ergebnis;
    for (QTreeWidgetItemIterator it(const_cast<ObjListe *>(this)); *it; ++it)
        ergebnis << *it;
    return ergebnis;
}
