#include "ObjListe.h"

#include "tBild.h"               // editor/objects
#include "tObjektGrafikGruppe.h" // editor/objects

#include "tSprachObjekt.h" // editor/model

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace {

constexpr int ObjektRolle = Qt::UserRole;
constexpr int Symbole = 24;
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
        QStyledItemDelegate::setModelData(editor, modell, index);
        if (QTreeWidgetItem *k = m_liste->currentItem())
            emit m_liste->knotenBearbeitet(k, index.data(Qt::DisplayRole).toString());
    }

private:
    ObjListe *m_liste;
};

// The letters of the field kinds that show no shape of their own.
QString symbolText(int symbol)
{
    switch (symbol) {
    case 6: return QStringLiteral("T");
    case 9: return QStringLiteral("0");
    case 10: return QStringLiteral("I");
    case 13: return QStringLiteral("31");
    case 14: return QStringLiteral("0%");
    case 15: return QStringLiteral("I%");
    case 23: return QStringLiteral("?");
    default: return {};
    }
}

void symbolZeichnen(QPainter &p, int symbol)
{
    const QRectF rahmen(2.5, 3.5, 11, 9);
    const QString text = symbolText(symbol);
    if (!text.isEmpty()) {
        p.drawRect(rahmen);
        QFont f = p.font();
        f.setPixelSize(text.size() > 1 ? 7 : 9);
        f.setBold(true);
        p.setFont(f);
        p.drawText(rahmen, Qt::AlignCenter, text);
        return;
    }
    switch (symbol) {
    case 0:
        for (int y : {4, 8, 12}) {
            p.drawPoint(3, y);
            p.drawLine(6, y, 13, y);
        }
        break;
    case 1:
        p.drawRect(QRectF(1.5, 2.5, 8, 7));
        p.drawRect(QRectF(6.5, 6.5, 8, 7));
        break;
    case 2: p.drawLine(2, 13, 13, 2); break;
    case 3: p.drawRect(rahmen); break;
    case 4: p.drawEllipse(rahmen); break;
    case 5: p.drawPolygon(QPolygonF({{2, 13}, {8, 2}, {14, 9}, {10, 13}})); break;
    case 7:
        p.drawRect(rahmen);
        for (int x = 0; x < 3; ++x)
            p.fillRect(QRectF(4 + 3.5 * x, 11 - 2.5 * x, 2, 1.5 + 2.5 * x), p.pen().color());
        break;
    case 8: p.drawRect(rahmen); p.drawPolyline(QPolygonF({{3, 11}, {6, 7}, {9, 9}, {13, 5}})); break;
    case 11:
        for (int x = 3; x <= 13; x += 2)
            p.drawLine(x, 3, x, x % 4 == 1 ? 13 : 11);
        break;
    case 12:
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        p.drawLine(8, 8, 8, 4);
        p.drawLine(8, 8, 11, 8);
        break;
    case 16: case 17: case 18:
        p.drawRect(rahmen);
        for (int y : {6, 8, 10})
            p.drawLine(4, y, symbol == 16 ? 12 : 9, y);
        if (symbol != 16)
            p.drawPolyline(QPolygonF({{10, 6}, {12, 8}, {10, 10}}));
        break;
    case 19: p.drawRect(rahmen); p.drawPolyline(QPolygonF({{3, 12}, {7, 7}, {9, 10}, {11, 8}, {13, 12}})); break;
    case 20: p.drawRect(QRectF(1.5, 1.5, 9, 8)); p.drawRect(QRectF(5.5, 5.5, 9, 8)); break;
    case 21: p.drawEllipse(QRectF(5.5, 1.5, 5, 5)); p.drawArc(QRectF(3.5, 8.5, 9, 10), 0, 180 * 16); break;
    case 22: p.drawRoundedRect(rahmen, 2, 2); p.setBrush(p.pen().color()); p.drawEllipse(QPointF(8, 8), 1.5, 1.5); break;
    default: break;
    }
}

// The image of a symbol; `regel` adds a small eye for a visibility rule.
QIcon symbolBild(int symbol, bool regel)
{
    QPixmap bild(Kante, Kante);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x30, 0x80), 1));
    symbolZeichnen(p, symbol);
    if (regel) {
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(QColor(0xC0, 0x20, 0x20));
        p.drawEllipse(QRectF(9.5, 9.5, 6, 6));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12.5, 12.5), 1, 1);
    }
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
}

const std::vector<QIcon> &ObjListe::objekticons()
{
    static const std::vector<QIcon> bilder = [] {
        std::vector<QIcon> b;
        for (int s = 0; s < Symbole; ++s) {
            b.push_back(symbolBild(s, false));
            b.push_back(symbolBild(s, true));
        }
        return b;
    }();
    return bilder;
}

int ObjListe::bildnummer(tGrafikobjekt &objekt)
{
    return objekt.getsymbolindex() * 2 + (objekt.hat_schalteigenschaft() ? 1 : 0);
}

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
    for (auto i = knoten.size() - 1; i >= 1; --i)
        if (!objekt(knoten[i]))
            delete knoten[i];
}

QTreeWidgetItem *ObjListe::knotenVon(const tGrafikobjekt *gesucht) const
{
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
    for (auto &o : bild->bildobjekte)
        if (o->getmarkiert())
            if (QTreeWidgetItem *k = knotenVon(o.get()))
                setCurrentItem(gewaehlt = k);
    if (!gewaehlt)
        setCurrentItem(nullptr);
    updatestop = vorher;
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
