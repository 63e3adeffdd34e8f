#pragma once

#include "BildEditorZustand.h"

#include <QImage>
#include <QWidget>

class BildVarList;
class QLabel;
class QMenu;
class QTreeWidgetItem;
class QScrollArea;
class QToolButton;
class BildBefehle;
class BildZwischenablage;
class BildWerkzeuge;
class ObjListe;
class tBild;
class tGrObjekt;
class tGrafikobjekt;

// The picture editor page: the drawing surface `blatt` in the scroll box
// `Panel2`, the position, zoom and name labels and the zoom, grid and ruler
// buttons. The open picture is AktBild; it is composed at terminal
// resolution in `vscreen` and stretched onto the surface by its zoom factor.
// The mouse selects objects (top-most first) and is routed to the marked
// objects' handles, which drag themselves and push their undo snapshot.
class BildEditor : public QWidget {
    Q_OBJECT
public:
    // Fills `seite` (the editor's page) when given.
    explicit BildEditor(QWidget *seite = nullptr);

    BildEditorZustand zustand;
    QImage vscreen;

    QScrollArea *Panel2 = nullptr;
    QWidget *blatt = nullptr;
    QLabel *Label11 = nullptr; // position
    QLabel *Label12 = nullptr; // zoom
    QLabel *Label21 = nullptr; // picture name
    QToolButton *ToolButzoomin = nullptr;
    QToolButton *ToolButzoomout = nullptr;
    QToolButton *toolbutgrid = nullptr;
    QToolButton *toolbutruler = nullptr;
    // The creation tools with their tool bar `TB_objekte`; `but_pfeil` is
    // its selection tool.
    BildWerkzeuge *werkzeuge = nullptr;
    QToolButton *but_pfeil = nullptr;
    // The picture settings and the function keys of the open picture.
    QToolButton *ToolButBildInfo = nullptr;
    QToolButton *ToolButFuncKey = nullptr;
    // Beside the surface: the object tree of the open picture and under it,
    // in the panel AdvPanelGroup14, the variables the picture uses.
    QWidget *AdvToolPanel2 = nullptr;
    ObjListe *objListe = nullptr;
    QWidget *AdvPanelGroup14 = nullptr;
    BildVarList *bildVarList = nullptr;
    // The pop-up menu of the surface and of the object tree; the editing
    // and clipboard commands add their items.
    QMenu *AdvPopupMenu1 = nullptr;
    // The editing commands on the marked objects, with their tool bars.
    BildBefehle *befehle = nullptr;
    // Cut, copy and paste, and the picture as a bitmap.
    BildZwischenablage *zwischenablage = nullptr;

    // Opens `bild` (nullptr: the project's first picture); the picture left
    // keeps its scroll position.
    void show_bild(tBild *bild);
    // No picture is open any more (it is deleted or its project closed).
    void bild_schliessen();
    // Removes the marked objects of the open picture (inside groups too when
    // `inGruppen`), gives up their bitmap uses and drops their tree nodes;
    // answers how many went.
    int markierteEntfernen(bool inGruppen);
    void resize_blatt();
    // Recomposes vscreen when the picture or an object changed, then has
    // the surface copy it.
    void blattPaint();

    void blattMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint punkt);
    void blattMouseMove(Qt::KeyboardModifiers shift, QPoint punkt);
    void blattMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint punkt);
    void blattDblClick();

    // The object tree: a selection change (also by keyboard) adds the
    // node's object to the marked ones; a mouse click marks exactly it; a
    // double click opens the dialogs of the marked objects; an edited text
    // renames the node's object.
    void ObjListeChange();
    void ObjListeClick();
    void ObjListeDblClick();
    void ObjListeEdited(QTreeWidgetItem *knoten, const QString &text);
    // Rebuilds the variable grid of the open picture.
    void generate_bildvarliste();
    // Marks exactly the objects that use the variable of the clicked row.
    void BildVarListClickCell(int zeile, int spalte);

    // Zoom in (doubles, up to 16) and out (halves, down to 0.125).
    void ToolButZoomOutClick();
    void ToolButZoomInClick();
    // Left: grid on or off; right: the view options.
    void ToolButgridMouseUp(Qt::MouseButton button);
    // The view options (TDialogOptionenDarstellung), modal; then the grid
    // button and the surface show the grid as set.
    void Grid1Click();
    void ToolButRulerClick();

    // A surface point in picture pixels at the open picture's zoom.
    QPoint bildpunkt(QPoint flaeche) const;
    // A picture point snapped to the snap spacing when snapping is on and
    // Ctrl is not held.
    static QPoint gefangen(QPoint punkt, bool ctrl);
    // "X:+0012  Y:-0003".
    static QString positionstext(int x, int y);
    // The surface cursor of a cursor slot.
    static QCursor cursorSlot(int slot);
    // The cursor slot of a tool; -1 for none.
    static int werkzeugCursor(int work_mode);

signals:
    // The editing commands refresh their enabled state.
    void UpdateButtons();
    // The pen and fill controls show this object's pen and fill, or the
    // workspace's for nullptr.
    void stilZeigen(tGrObjekt *objekt);
    // The marking changed: the object tree selects the marked objects.
    void markierungGeaendert();
    // A click of a creation tool, between press and release.
    void blattClick();
    // Commands changed the object list or the variables in use: the object
    // tree and the variable grid are rebuilt.
    void objektlisteGeaendert();
    void bildvarlisteGeaendert();
    // The Delete key on the editor page: the delete command runs.
    void objekteLoeschen();
    // The properties dialog of an object (double click).
    void edit_objekt(tGrafikobjekt *objekt);
    // The properties button shows the kind of this object (the object tree
    // selected it).
    void objektartZeigen(tGrafikobjekt *objekt);

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void zusammensetzen();
    void popupZeigen(QPoint global);
    void gummiband(class TCanvas &can);
    void fadenkreuz(class TCanvas &can);
    void gummifigur(class TCanvas &can);
    void blattGroesse();
    void zoomSetzen(double faktor, bool hinein);
    void auswahlKlick(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool &neuzeichnen);
    void hinweisSetzen(QPoint punkt);
    void alleDemarkieren(bool &neuzeichnen);
    void bitmapsNeuBelegen(class tProjekt &projekt);
    void dialogLoslassen();
    // The top-most object that `getroffen` reports at the point.
    tGrafikobjekt *oberstesObjekt(QPoint punkt) const;

    bool m_gezogen = false;
};
