#pragma once

#include <QTreeWidget>

class tBild;
class tGrafikobjekt;

// The object tree of the open picture: a root node carrying no object and
// under it one node per object in drawing order (bottom-most first), groups
// as branches with their members. Each node's data is its object.
class ObjListe : public QTreeWidget {
    Q_OBJECT
public:
    explicit ObjListe(QWidget *eltern = nullptr);

    // Set while the tree is rebuilt; selection changes mark nothing then.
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

    // The object a node carries, nullptr for the root or none.
    static tGrafikobjekt *objekt(const QTreeWidgetItem *knoten);
    // The object of the selected node, nullptr when none carries one.
    tGrafikobjekt *gewaehltesObjekt() const;
    // Every node of the tree in pre-order, the root first.
    QList<QTreeWidgetItem *> alleKnoten() const;

private:
    QTreeWidgetItem *knotenUnter(QTreeWidgetItem *eltern, tGrafikobjekt &objekt);
    static void knotenSetzen(QTreeWidgetItem *knoten, tGrafikobjekt &objekt);

    QTreeWidgetItem *m_wurzel = nullptr;
};
