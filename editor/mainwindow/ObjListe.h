#pragma once

#include <QIcon>
#include <QTreeWidget>

#include <vector>

class tBild;
class tGrafikobjekt;

// The object tree of the open picture: a root node carrying no object and
// under it one node per object in drawing order (bottom-most first), groups
// as branches with their members. Each node's data is its object; its image
// is 2 × the object's symbol number, plus 1 when it has a visibility rule.
class ObjListe : public QTreeWidget {
    Q_OBJECT
public:
    explicit ObjListe(QWidget *eltern = nullptr);

    // Two images per object symbol; the second marks a visibility rule.
    static const std::vector<QIcon> &objekticons();
    // The image number of an object's node.
    static int bildnummer(tGrafikobjekt &objekt);

    // Set while the tree is rebuilt or follows the surface's marking;
    // selection changes mark nothing then.
    bool updatestop = false;

    // The root node, nullptr before the first build.
    QTreeWidgetItem *wurzel() const { return m_wurzel; }
    // Rebuilds the tree of `bild` (cleared for nullptr); the root is
    // expanded one level, group branches stay collapsed.
    void generate_objektliste(tBild *bild);
    // Appends a node for `objekt` under the root, with nodes for a group's
    // members below it.
    QTreeWidgetItem *knotenAnhaengen(tGrafikobjekt &objekt);
    // Every node of `objekt` shows its name and symbol anew.
    void knotenAktualisieren(tGrafikobjekt &objekt);
    // The first node of `objekt` no longer carries it.
    void objektVergessen(const tGrafikobjekt &objekt);
    // Deletes every node but the root that carries no object.
    void knotenOhneObjektEntfernen();
    // The first node carrying `objekt`; nullptr when none does.
    QTreeWidgetItem *knotenVon(const tGrafikobjekt *objekt) const;
    // Selects the first node of each marked object of `bild` in turn (so
    // the last marked one stays selected), or nothing when none is marked,
    // without marking anything through the tree.
    void markierteWaehlen(tBild *bild);

    // The object a node carries, nullptr for the root or none.
    static tGrafikobjekt *objekt(const QTreeWidgetItem *knoten);
    // The object of the selected node, nullptr when none carries one.
    tGrafikobjekt *gewaehltesObjekt() const;
    // Every node of the tree in pre-order, the root first.
    QList<QTreeWidgetItem *> alleKnoten() const;

signals:
    // The user edited a node's text in place.
    void knotenBearbeitet(QTreeWidgetItem *knoten, const QString &text);

private:
    QTreeWidgetItem *knotenUnter(QTreeWidgetItem *eltern, tGrafikobjekt &objekt);
    static void knotenSetzen(QTreeWidgetItem *knoten, tGrafikobjekt &objekt);
    static void bildSetzen(QTreeWidgetItem *knoten, int nummer);

    QTreeWidgetItem *m_wurzel = nullptr;
};
