/*
 * Shows the objects of a picture as a tree: a root node, a node for each object and below a group
 * the nodes of its members. A node stores only the address of its object, so an object that is
 * going away must first be given to objektVergessen; knotenOhneObjektEntfernen then deletes the
 * emptied nodes. updatestop is true while the tree is rebuilt or its current node is set from the
 * picture's marks, so that listeners can tell these changes from the user's.
 */
#include "ObjListe.h"

#include "Symbole.h"

#include "tBild.h"               // editor/objects
#include "tObjektGrafikGruppe.h" // editor/objects

#include "tSprachObjekt.h" // editor/model

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <iterator>

namespace {

constexpr int ObjektRolle = Qt::UserRole;
constexpr int Kante = 16;

// Reports an in-place edit of a node's text to the tree.
class Umbenenner : public QStyledItemDelegate {
public:
    explicit Umbenenner(ObjListe *liste)
        : QStyledItemDelegate(liste)
        , m_liste(liste)
    {
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modell, const QModelIndex &index) const override
    {
        // The base class writes the text first, since it is read back from the index below. The
        // delegate passes the new name on by signal and does not rename the object itself.
        QStyledItemDelegate::setModelData(editor, modell, index);
        if (QTreeWidgetItem *k = m_liste->currentItem())
            emit m_liste->knotenBearbeitet(k, index.data(Qt::DisplayRole).toString());
    }

private:
    ObjListe *m_liste;
};

// The icon file of each object symbol, by symbol index.
constexpr const char *SymbolDateien[] = {
    "textlisten",    "gruppieren",    "linie",        "rechteck",       "kreis",         "polygon",
    "text",          "bargraf",       "plotgraf",     "ausgabe",        "eingabe",       "barcode",
    "zeit",          "datum",         "skal_ausgabe", "skal_eingabe",   "textliste_aus", "textliste_ein",
    "textliste_aus", "bitmap",        "grafikliste",  "benutzeranzeige", "touchfeld",    "unbekannt",
};
constexpr int Symbolanzahl = int(std::size(SymbolDateien));

// The image of a symbol; `regel` adds the badge of a visibility rule at
// the lower right.
QIcon symbolBild(int symbol, bool regel)
{
    QPixmap bild(Kante, Kante);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    Symbole::bild(QString::fromLatin1(SymbolDateien[symbol])).paint(&p, QRect(0, 0, Kante, Kante));
    if (regel)
        Symbole::bild(QStringLiteral("regel")).paint(&p, QRect(Kante / 2, Kante / 2, Kante / 2, Kante / 2));
    return QIcon(bild);
}

} // namespace

ObjListe::ObjListe(QWidget *eltern)
    : QTreeWidget(eltern)
{
    setObjectName(QStringLiteral("ObjListe"));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setItemDelegate(new Umbenenner(this));
    // A long name widens its column and the tree scrolls sideways, instead
    // of the name being cut; the tooltip shows it whole, too.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Built once, on the first call, which needs a running QGuiApplication because pixmaps are drawn.
// Symbol s has its plain icon at 2 * s and the one with the badge at 2 * s + 1.
const std::vector<QIcon> &ObjListe::objekticons()
{
    static const std::vector<QIcon> bilder = [] {
        std::vector<QIcon> b;
        for (int s = 0; s < Symbolanzahl; ++s) {
            b.push_back(symbolBild(s, false));
            b.push_back(symbolBild(s, true));
        }
        return b;
    }();
    return bilder;
}

// Matches the order of objekticons: symbol 3 gives 6, or 7 with hat_schalteigenschaft.
int ObjListe::bildnummer(tGrafikobjekt &objekt)
{
    return objekt.getsymbolindex() * 2 + (objekt.hat_schalteigenschaft() ? 1 : 0);
}

// A number outside the icon list gives the node an empty icon.
void ObjListe::bildSetzen(QTreeWidgetItem *knoten, int nummer)
{
    const auto &bilder = objekticons();
    knoten->setIcon(0, nummer >= 0 && nummer < int(bilder.size()) ? bilder[size_t(nummer)] : QIcon());
}

void ObjListe::generate_objektliste(tBild *bild)
{
    updatestop = true;
    setUpdatesEnabled(false);
    clear();
    // clear() has deleted the root node; without a picture the pointer stays null, and
    // knotenAnhaengen then adds nothing.
    m_wurzel = nullptr;
    if (bild) {
        m_wurzel = new QTreeWidgetItem(this);
        m_wurzel->setText(0, tSprachObjekt::getsprachtext(SprachTexte::Programm::CObjectList));
        bildSetzen(m_wurzel, 0);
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
    // The root does not get this flag, so only object nodes can be renamed.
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
    knoten->setToolTip(0, objekt.ObjName());
    knoten->setData(0, ObjektRolle, QVariant::fromValue(reinterpret_cast<quintptr>(&objekt)));
    bildSetzen(knoten, bildnummer(objekt));
}

void ObjListe::knotenAktualisieren(tGrafikobjekt &objekt)
{
    for (QTreeWidgetItem *k : alleKnoten())
        if (ObjListe::objekt(k) == &objekt)
            knotenSetzen(k, objekt);
}

void ObjListe::objektVergessen(const tGrafikobjekt &objekt)
{
    if (QTreeWidgetItem *k = knotenVon(&objekt))
        k->setData(0, ObjektRolle, QVariant());
}

void ObjListe::knotenOhneObjektEntfernen()
{
    const QList<QTreeWidgetItem *> knoten = alleKnoten();
    // The list has parents before their children, and deleting a node deletes its children too.
    // Walking it backwards removes children first, so no pointer still to be visited is dead.
    // Index 0 is the root, which has no object and has to stay.
    for (auto i = knoten.size() - 1; i >= 1; --i)
        if (!objekt(knoten[i]))
            delete knoten[i];
}

QTreeWidgetItem *ObjListe::knotenVon(const tGrafikobjekt *gesucht) const
{
    // Without this check null would match the root node, whose object is null as well.
    if (!gesucht)
        return nullptr;
    for (QTreeWidgetItem *k : alleKnoten())
        if (objekt(k) == gesucht)
            return k;
    return nullptr;
}

void ObjListe::markierteWaehlen(tBild *bild)
{
    if (!bild || !m_wurzel)
        return;
    const bool vorher = updatestop;
    updatestop = true;
    QTreeWidgetItem *gewaehlt = nullptr;
    // Looks only at the picture's top-level objects. The tree has single selection, so with
    // several marked objects the last one in the picture's list ends up current.
    for (auto &o : bild->bildobjekte)
        if (o->getmarkiert())
            if (QTreeWidgetItem *k = knotenVon(o.get()))
                setCurrentItem(gewaehlt = k);
    if (!gewaehlt)
        setCurrentItem(nullptr);
    // Restores the former value instead of false, so a caller that had already set the flag keeps
    // it.
    updatestop = vorher;
}

tGrafikobjekt *ObjListe::objekt(const QTreeWidgetItem *knoten)
{
    if (!knoten)
        return nullptr;
    // An empty or cleared data field reads as 0, so the root and forgotten nodes give null.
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
