#pragma once

#include "MarkierteObjekte.h" // editor/objects

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>

class BildEditor;
class QAction;
class QIcon;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;
class TFarbauswahlBox;
class tGrObjekt;
class tGrafikobjekt;

// The picture editor's commands on the marked objects of the open picture:
// pen and fill, the properties and visibility dialogs, handle modes,
// rotation, mirroring, z-order, centring, group and ungroup, duplicate,
// delete, undo and the editing options. They sit on two tool bars of the
// editor page and in its pop-up menu. Every command that changes objects
// pushes one undo snapshot before it and marks the project changed.
class BildBefehle : public QObject {
    Q_OBJECT
public:
    explicit BildBefehle(BildEditor &editor);

    // Pen and fill: colour selectors with their captions, the pen style,
    // pen width and fill pattern buttons with their drop-down menus.
    QToolBar *TB_stil;
    QLabel *ToolButton15_Label;
    TFarbauswahlBox *ToolButton15;
    QLabel *AdvColorSelector1_Label;
    TFarbauswahlBox *AdvColorSelector1;
    QToolButton *ToolButton16;
    QToolButton *ToolButton17;
    QToolButton *ToolButton14;
    QMenu *StiftmusterMenu;
    QMenu *StiftbreiteMenu;
    QMenu *FuellmusterMenu;

    // The editing commands.
    QToolBar *TB_bearbeiten;
    QAction *ToolButton5, *ToolButVisible, *ButNormalMode, *ButPunktMode, *ButDrehMode, *ButDrehLeft90,
        *ButDrehRight90, *ButMirrorHoriz, *ButMirrorVert, *ToolButinback, *ToolButinfront, *ToolButoneback,
        *ToolButonefront, *ToolButCenter, *ToolButmakegruppe, *ToolButbreakegruppe, *ToolButcopy, *ToolButDelete,
        *ToolButUndo, *ToolButoptionen;
    // Their items in the editor's pop-up menu.
    QAction *Objekteigenschaften1, *Schaltverhalten1, *NormalMode, *PunkteMode, *DrehMode, *IndenHintergrund2,
        *IndenVordergurund2, *umeinesindenHintergrund2, *UmEinesindenFordergrund2, *Gruppeerstellen2,
        *Gruppeauflsen2, *Duplizieren2, *Lschen3;

    // Pen and fill colour: with a picture open the marked objects (members
    // marked on their own too) take it; the workspace keeps it for new ones.
    void ToolButton15Select(uint32_t farbe);
    void AdvColorSelector1Select(uint32_t farbe);
    // The workspace's pen style, pen width and fill pattern to the marked.
    void ToolButton16Click();
    void ToolButton17Click();
    void ToolButton14Click();
    // A drop-down item: the workspace value becomes the item's, then the
    // button's command runs.
    void SMMenuItem1Click(int bildindex);
    void LineWidth1Click(int bildindex);
    void BrushStyle0Click(int bildindex);
    // Properties and visibility of the object of the tree's selected node.
    void MenuItem1Click();
    void MenuItem2Click();
    void NormalModeClick();
    void PunkteModeClick();
    void DrehModeClick();
    void ButDrehLeft90Click();
    void ButDrehRight90Click();
    void ButMirrorHorizClick();
    void ButMirrorVertClick();
    void ToolButinbackClick();
    void ToolButinfrontClick();
    void ToolButonebackClick();
    void ToolButonefrontClick();
    void ToolButCenterClick();
    void ToolButmakegruppeClick();
    void ToolButbreakegruppeClick();
    void ToolButcopyClick();
    // Asks first; also the Delete key of the editor page.
    void ToolButDeleteClick();
    void ToolButUndoClick();
    void ToolButoptionenClick();

    // The properties dialog of the object's kind; nothing for a kind that
    // has none. OK pushes a snapshot of the picture as it was before the
    // dialog. The caller paints.
    void edit_objekt(tGrafikobjekt *objekt);

    // Enables the commands by what is marked and what undo holds.
    void UpdateButtons();
    // The pen and fill controls show the object's pen and fill, or the
    // workspace's for nullptr.
    void stilZeigen(tGrObjekt *objekt);
    // Shows or hides the properties button by the object's kind, with the
    // image of the kind's creation tool.
    void ToolButton5Zeigen(tGrafikobjekt *objekt);

    // What is marked in the open picture, as the enabled rules count it.
    MarkierteAnzahl markiert() const;

    // A kind's properties dialog: shows it modally for the object and
    // answers true on OK, having written the edit into the object then.
    using Eigenschaftsdialog = std::function<bool(QWidget *eltern, tGrafikobjekt &objekt)>;
    // What the editing commands know of an object kind (getkennung).
    struct Objektart {
        Eigenschaftsdialog dialog;
        // The creation tool (work_mode) whose image the properties button
        // shows for an object of the kind; -1 hides the button.
        std::function<int(tGrafikobjekt &)> werkzeug;
    };
    // The kinds by their code; each kind with a dialog adds itself here.
    static std::map<int, Objektart> &objektarten();

    // The image of a creation tool; set by the creation tool bar.
    std::function<QIcon(int work_mode)> werkzeugbild;

private:
    void leistenAnlegen();
    void stilleisteAnlegen();
    void menuesAnlegen();
    void popupAnlegen();
    void verbinden();
    QAction *befehl(const char *name, const QString &hinweis, void (BildBefehle::*slot)());
    QAction *eintrag(const char *name, const QString &text, void (BildBefehle::*slot)());
    QMenu *auswahlMenue(const char *name, QToolButton *knopf, int anzahl,
                        const std::function<QString(int)> &eintragname, const std::function<QString(int)> &titel,
                        const std::function<QIcon(int)> &bild, void (BildBefehle::*slot)(int));

    // The project in work is marked changed.
    static void veraendert();
    // The open picture is redrawn.
    void zeichnen();
    void knoepfe();
    // The object tree and the variable grid are rebuilt.
    void listenNeu();
    // Pen or fill to the marked objects: snapshot, change, redraw.
    void stilAnwenden(const std::function<void(tGrafikobjekt &)> &setzen);
    void drehen(bool rechts);
    void spiegeln(bool horizontal);
    void anordnen(Anordnung art);
    void griffmodus(TBoebelMode modus);

    BildEditor &m_editor;
};
