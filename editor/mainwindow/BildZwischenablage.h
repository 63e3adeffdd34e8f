#pragma once

#include <QImage>
#include <QObject>

class BildEditor;
class QAction;
class QToolBar;

// Cut, copy and paste of the marked objects of the open picture through the
// system clipboard as clipboard text (Zwischenablagetext.h), and the open
// picture as a bitmap. The buttons sit on the editor's tool bar of editing
// commands, the items in its pop-up menu; the editing commands' UpdateButtons
// enables them. Cut and paste push one undo snapshot each, also when
// they change nothing; copy changes nothing.
class BildZwischenablage : public QObject {
    Q_OBJECT
public:
    // Adds the buttons to `leiste` and the items to the editor's pop-up menu.
    BildZwischenablage(BildEditor &editor, QToolBar &leiste);

    QAction *ToolButCut = nullptr;
    QAction *ToolButKopie = nullptr;
    QAction *ToolButPaste = nullptr;
    QAction *Ausschneiden2 = nullptr;
    QAction *Kopieren3 = nullptr;
    QAction *Einfgen2 = nullptr;

    // The marked top-level objects onto the clipboard.
    void Kopieren3Click();
    // The same, and those objects leave the picture and the object tree.
    void Ausschneiden2Click();
    // The clipboard's objects are appended on top, marked; the others are
    // unmarked. A text without the header pastes nothing.
    void Einfgen2Click();
    // The picture as a bitmap onto the clipboard; the caller offers it only
    // while the editor page is shown with a project open.
    void TB_PicToClipClick();

    // The picture at terminal resolution: its background and its objects in
    // order (marked ones with their frames); blank white without a picture.
    static QImage bildAlsBitmap();
    // True while the clipboard's text begins with the header line.
    static bool einfuegenMoeglich();

private:
    void nachAenderung();

    BildEditor &m_editor;
};
