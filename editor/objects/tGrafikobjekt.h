#pragma once

#include "Flaechenbild.h"
#include "TBoebel.h"
#include "tGrObjekt.h"

#include <memory>
#include <span>
#include <vector>

class tGrafikobjekt;
struct SprachText;
// A picture's object list, a group's members, an undo snapshot.
using tGrafikObjektArray = std::vector<std::unique_ptr<tGrafikobjekt>>;

// A selectable picture object, base of every object kind: it owns its drag
// handles, shows one handle set by BoebelMode, draws the selection frame and
// routes the mouse to its handles and then to itself. A kind's constructor
// names the shapes of its handles; they are made, wired to setpoint and
// placed when first needed (marking, a mode change, a click, a drag).
class tGrafikobjekt : public tGrObjekt {
public:
    tGrafikobjekt();
    ~tGrafikobjekt() override;
    tGrafikobjekt(const tGrafikobjekt &) = delete;
    tGrafikobjekt &operator=(const tGrafikobjekt &) = delete;

    // Roles of the eight resize handles, in the order of the kinds' tables.
    enum Rolle { TL, T, TR, L, R, BL, B, BR };
    // Where a kind keeps its standard handles; -1 for a set it lacks.
    struct Griffe {
        int dreh = -1;
        int mitte = -1;
        int groesse = -1;      // first of the eight resize handles
        int punkteAb = -1;     // first point handle; they run to the end
        int punkteBis = -1;    // last point handle, -1: the last handle
    };

    // The handles, made on first use.
    std::vector<std::unique_ptr<TBoebel>> &Boebel();
    // Whether the handles have been made yet.
    bool griffeAngelegt() const { return m_griffeAngelegt; }
    TBoebelMode BoebelMode = qle_bmRotate;
    TOnChangePos OnChangePos;

    // True only when the object is marked and visible and one of its handles is hit.
    bool getroffen(int32_t x, int32_t y) override;
    int32_t GetCursorId(int32_t x, int32_t y) override;
    bool HMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    bool HMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    bool HMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    // The contracts for kinds with points (punkte()); nothing without points.
    void moveobjekt(int16_t dx, int16_t dy) override;
    void mirror(bool um_x, bool um_y, tpunkt Pkt) override;
    void objdreh(tpunkt pkt, int32_t winkel) override;

    // The clipboard record is the project record; a kind that writes several
    // lines reads its further lines from the list.
    void V7SaveToClpbrd(QStringList &sl) override;
    bool V7LoadFromClpbrd(QStringList &sl) override;

    // A new object of the same kind with pen, fill, rule, rectangle and the
    // kind's fields, without its name; handles not placed. The base has none.
    virtual std::unique_ptr<tGrafikobjekt> objcopy();
    // The selection frame and the handles when marked; clears `changed`.
    // Kinds draw themselves first and then call this.
    void draw(TCanvas &blatt) override;
    // A drag of handle `index` or, for -1, of the whole object to x, y.
    virtual void setpoint(int32_t index, int32_t x, int32_t y);
    // Fits the object into `target`.
    virtual void scale(const Tfrect &target);
    // The copy an undo snapshot keeps: everything of the object, its name
    // and visibility included (objcopy leaves the name out).
    virtual std::unique_ptr<tGrafikobjekt> UndoKopie();

    // Keeps a mouse position on the terminal's screen; a clamped coordinate
    // also becomes MausX or MausY.
    void CheckScreenBorder(int32_t &x, int32_t &y);

protected:
    // The handles of the kinds with a rotate and centre handle (0, 1) and
    // eight resize handles (2 to 9).
    static constexpr TShapeType Rundgriffe[] = {stRotate, stMitte, stBackslash, stVert,  stSlash,
                                                stHoriz,  stHoriz, stSlash,     stVert, stBackslash};

    // The object's points, for the shared contracts; none in the base.
    virtual std::span<tpunkt> punkte();

    // The shapes of the kind's handles, indexed in order (static storage);
    // the handles are made from them on first use.
    void BoebelAnlegen(std::span<const TShapeType> formen);
    // One more handle at the end, wired to setpoint.
    TBoebel &BoebelAnhaengen(TShapeType form);
    // Makes the handles unless they exist: the shapes, the kind's further
    // handles, then their places when the object has been placed.
    void griffeAnlegen();
    // A kind's handles beyond its shapes; none in the base.
    virtual void griffeErgaenzen();
    // Places the handles on the object's points and rectangle.
    virtual void griffePlatzieren();
    // After the points or rectangle changed: places the handles if they exist,
    // else when they are made.
    void griffeNachfuehren();
    // Shows the handle set of a mode; `gerundet` puts the centre and rotate
    // handles on whole pixels.
    void BoebelModeSetzen(TBoebelMode aBoebelMode, const Griffe &g, bool gerundet);
    // The drags of the standard handles (rotate, centre, resize) and of the
    // body (which also moves the centre and rotate handle); false for an
    // index that is none of them. Callers have kept x, y on the screen.
    bool griffZiehen(int32_t index, int32_t x, int32_t y, const Griffe &g);
    // A filled shape: its points with pen and fill, the dotted line of the
    // rotate handle, then the selection frame and handles.
    void flaecheZeichnen(TCanvas &blatt, const Griffe &g);
    // The rectangle around the points, each edge rounded to whole pixels.
    void rahmenSetzen(std::span<const tpunkt> pkte);

    // Records of the shapes: tag, head, pen, the fill when `mitFuellung`, then
    // `felder` (the project form or, for the target, the rounded one).
    QString formSatz(QStringView tag, bool mitFuellung, const QString &felder) const;
    QString formZielsatz(QStringView tag, bool mitFuellung, const QString &felder) const;
    // Reads head, pen and fill of a shape record; false without the tag.
    bool formKopfLesen(RecordFields &f, bool mitFuellung);
    // A whole shape record whose fields end with the points `pkte`, then
    // NeuBerechnen; true when every field was well formed.
    bool formLesen(const QString &zeile, QStringView tag, bool mitFuellung, std::span<tpunkt> pkte);
    // The same for an old sectioned record: rule, pen and fill, name, points.
    bool formNeuLaden(QString &st, std::span<tpunkt> pkte);
    // Old binary record: pen and fill, `pkte`, rule.
    bool formAltLaden(const tload &ldprg, std::span<tpunkt> pkte);
    // Places the eight resize handles on the rectangle.
    void GroesseGriffeSetzen(int erster);
    // Resize drag of a role: scale into the rectangle with that edge moved,
    // unless it would cross the opposite edge.
    void GroesseZiehen(Rolle rolle, int32_t x, int32_t y);
    // Rotate drag: turns the object about the centre handle towards x, y.
    void DrehZiehen(int mitte, int dreh, int32_t x, int32_t y);
    // Centre drag: moves the centre handle, and the rotate handle with it.
    void MitteZiehen(int mitte, int dreh, int32_t x, int32_t y);
    // Body drag: points and the given handle boxes move by the mouse delta.
    void KoerperZiehen(int32_t x, int32_t y, std::initializer_list<int> griffe);
    // The dotted white line from the rotate to the centre handle while the
    // rotate handle shows.
    void Drehlinie(TCanvas &blatt, int dreh, int mitte);
    // The object's points rounded, for the canvas.
    pointarray gerundetePunkte();
    // The ring hit test over the object's points (the last a copy of the
    // first); an invisible object is never hit.
    bool ringGetroffen(int32_t x, int32_t y);
    // Copies the object's points into `ziel`'s (same kind and count).
    void punkteKopieren(tGrafikobjekt &ziel);
    // Record fields of points: x and y as floats (project and clipboard) or
    // rounded integers (target); readers in the same order. A coordinate
    // beyond +-MaxKoordinate is damage.
    QString punktfelder(std::span<const tpunkt> pkte) const;
    QString zielpunktfelder(std::span<const tpunkt> pkte) const;
    static void punkteLesen(RecordFields &f, std::span<tpunkt> pkte);
    // Old binary format: a signed 16-bit x and y per point, little-endian;
    // false when the file ended early.
    static bool punkteLesenAlt(const tload &ldprg, std::span<tpunkt> pkte);
    // The check of a read variable and, when `separat`, a write variable of
    // the project in work: nullptr when they exist, else the message
    // (section "ValidCheck") that names the missing one.
    static const SprachText *variablenFehler(bool separat, uint16_t lesen, uint16_t schreiben);
    // Reports "Objekt [name] " and the message at `level`; false.
    bool pruefFehler(int32_t level, const BackinfoProcedure &BackInfo, const QString &meldung);
    // The handle with this index when it exists (the handles made first).
    TBoebel *griff(int index);

    std::vector<std::unique_ptr<TBoebel>> m_boebel;

private:
    std::span<const TShapeType> m_formen;
    bool m_griffeAngelegt = false;
    bool m_platziert = false;
    // The drawn shape of flaecheZeichnen, for repaints while it is unchanged.
    Flaechenbild m_flaechenbild;
};

// The ring hit test over `ring` (n points, the last a copy of the first) for
// the whole-pixel position x, y; `rahmen` is the ring's bounding rectangle.
bool ring_getroffen(std::span<const tpunkt> ring, int32_t x, int32_t y, double left, double top, double width,
                    double height);
