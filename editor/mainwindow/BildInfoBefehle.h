#pragma once

#include <QObject>

class THauptFenster;
class tBild;
class tProjekt;

// The settings of the open picture (name, number, background, access
// level) and the functions of its soft keys, each edited in its dialog on a
// copy that only OK takes over.
class BildInfoBefehle : public QObject {
    Q_OBJECT
public:
    explicit BildInfoBefehle(THauptFenster &fenster);

    // Picture settings: the dialog comes back while the entered name or
    // number belongs to another picture.
    void ToolButBildInfoClick();
    // Function keys of the open picture.
    void ToolButFuncKeyClick();

    // The message for settings that clash with another picture of
    // `projekt` than `bild`; empty when they may be taken.
    static QString konflikt(const tProjekt &projekt, const tBild &bild, const tBild &neu);

private:
    void uebernehmen(tProjekt &projekt, tBild &bild, const tBild &neu);

    THauptFenster &m_fenster;
};
