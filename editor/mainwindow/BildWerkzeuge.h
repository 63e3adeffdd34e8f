#pragma once

#include <QObject>
#include <QPoint>

#include <array>
#include <cstdint>
#include <memory>

class BildEditor;
class QButtonGroup;
class QToolBar;
class QToolButton;
class QWidget;
class tGrafikobjekt;
struct SprachText;

// The object creation tools of the picture editor: the tool bar
// `TB_objekte` with the selection tool and one button per object kind, and
// the placing of the new object by clicks on the surface. Choosing a tool
// creates the object at once with the workspace's pen and fill; it waits,
// held here, for the clicks that place it. Placing pushes one undo
// snapshot, puts the object on top of the picture, appends its node to the
// object tree and returns to the selection tool.
class BildWerkzeuge : public QObject {
    Q_OBJECT
public:
    // How the clicks place an object of a tool.
    enum class Platzierung {
        ZweiKlicks,        // first and second corner (rechteckSetzen)
        BisGeschlossen,    // clicks until punktSetzen reports it closed
        EinKlick,          // one click at the anchor (ankerSetzen)
        EinOderZweiKlicks, // one click when einKlick holds, else two
    };

    // One row of the tool table. A kind that is not built yet has no
    // `erzeugen`; its button stays disabled.
    // The button shows the icon of its objectName (Symbole).
    struct Werkzeug {
        int16_t work_mode;
        const char *knopf;        // the button's objectName
        const SprachText *hinweis; // the button's hint
        Platzierung platzierung;
        // A new object of the kind.
        std::unique_ptr<tGrafikobjekt> (*erzeugen)() = nullptr;
        // The kind's defaults, set after the workspace pen and fill.
        void (*vorgaben)(tGrafikobjekt &) = nullptr;
        // The kind's property dialog, modal; true for OK.
        bool (*dialog)(tGrafikobjekt &, QWidget *eltern) = nullptr;
        // Two clicks: the object's points from the first and second click.
        void (*rechteckSetzen)(tGrafikobjekt &, QPoint erster, QPoint zweiter) = nullptr;
        // Multi-click: the click with `schritt` clicks placed before it; true
        // when the object is closed (the click itself may then be dropped).
        bool (*punktSetzen)(tGrafikobjekt &, int schritt, QPoint klick) = nullptr;
        // One click: the object's anchor at the click.
        void (*ankerSetzen)(tGrafikobjekt &, QPoint klick) = nullptr;
        // One or two clicks: true when this object is placed by one click.
        bool (*einKlick)(const tGrafikobjekt &) = nullptr;
        // Runs once the object is in the picture (bitmap registration).
        void (*abschliessen)(tGrafikobjekt &) = nullptr;
    };
    static constexpr int Anzahl = 21;

    // Builds the tool bar for `editor` and places by its surface clicks.
    explicit BildWerkzeuge(BildEditor &editor);
    ~BildWerkzeuge() override;

    QToolBar *TB_objekte = nullptr;
    QToolButton *but_pfeil = nullptr;
    QToolButton *but_line = nullptr;
    QToolButton *but_rect = nullptr;
    QToolButton *but_circ = nullptr;
    QToolButton *but_poly = nullptr;
    QToolButton *but_text = nullptr;
    QToolButton *but_bargraf = nullptr;
    QToolButton *but_plotgraf = nullptr;
    QToolButton *but_editlist = nullptr;
    QToolButton *but_textlist = nullptr;
    QToolButton *but_ausgabe = nullptr;
    QToolButton *but_eingabe = nullptr;
    QToolButton *but_scalausgabe = nullptr;
    QToolButton *but_scaleingabe = nullptr;
    QToolButton *but_barcodeein = nullptr;
    QToolButton *but_clockaus = nullptr;
    QToolButton *but_dateaus = nullptr;
    QToolButton *but_bitmap = nullptr;
    QToolButton *AdvToolBarButton3 = nullptr; // graphic-list object
    QToolButton *AdvToolBarButton6 = nullptr; // user panel
    QToolButton *AdvToolBarButton7 = nullptr; // touch area

    // The tool table as built in; index = work_mode.
    static const std::array<Werkzeug, Anzahl> &standardTabelle();
    // The row of a tool in use here; nullptr outside 0..20.
    const Werkzeug *werkzeug(int work_mode) const;
    // Puts `w` in place of the row of its work_mode and enables its button
    // when it can create objects.
    void eintragen(const Werkzeug &w);
    // The button of a tool.
    QToolButton *knopf(int work_mode) const;

    // Back to the selection tool; a pending object is dropped.
    void but_pfeilClick();
    // Chooses creation tool `work_mode` (1..20): a new object of the kind
    // with the workspace pen and fill and the kind's defaults, through its
    // property dialog when it has one (a cancelled dialog changes nothing).
    void werkzeugWaehlen(int work_mode);
    // A surface click of the active tool, at maus_x, maus_y.
    void blattClick();

    // The object the active tool is about to place, nullptr when none.
    tGrafikobjekt *wartendesObjekt() const { return m_wartend.get(); }

private:
    QToolButton *knopfAnlegen(const Werkzeug &w);
    void knopfZeigen();
    std::unique_ptr<tGrafikobjekt> neuesObjekt(const Werkzeug &w) const;
    void zweiKlicks(const Werkzeug &w, QPoint klick);
    void bisGeschlossen(const Werkzeug &w, QPoint klick);
    void einKlick(const Werkzeug &w, QPoint klick);
    void erstenPunktMerken(QPoint klick);
    void undoSichern();
    void vollenden(const Werkzeug &w);

    BildEditor &m_editor;
    std::array<Werkzeug, Anzahl> m_tabelle;
    std::array<QToolButton *, Anzahl> m_knoepfe{};
    QButtonGroup *m_gruppe = nullptr;
    // The pending object of the active tool; it belongs to no picture.
    std::unique_ptr<tGrafikobjekt> m_wartend;
};
