/*
 * Gives shapes on the sheet their shared behaviour: mouse handling, drag handles, moving, turning
 * and scaling of points, record reading and writing, and a point-in-ring test. A derived shape
 * hands out its points through punkte(), and the generic operations here change them in place,
 * several then calling NeuBerechnen to bring derived values up to date. Handles are made on first
 * need; until then only their shapes and the wish to place them are kept. A mouse move goes to the
 * handles first and otherwise through OnChangePos to setpoint, from where griffZiehen can pick the
 * matching drag.
 */
#include "tGrafikobjekt.h"

#include "Mausprotokoll.h"

#include "RecordAppend.h" // editor/model
#include "RecordFields.h" // editor/model
#include "SprachText.h"   // editor/model
#include "tProjekt.h"     // editor/model
#include "qvxtypes.h"     // editor/model
#include "tVariable.h"    // editor/model

#include "ColorValue.h" // platform

#include <QSize>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// The parts of a shape record in the writer's order.
struct Satzteile {
    QStringView tag;
    QString kopf;
    QString stift;
    QString fuellung;
    bool mitFuellung;
    // Only a reference, so the field text has to outlive the struct; the temporaries built in
    // formSatz and formZielsatz live just for the call of satzAus.
    const QString &felder;
};

// The record in one text: tag, head, pen, fill when it has one, fields.
QString satzAus(const Satzteile &t)
{
    QString satz;
    // The 4 covers the separators: at most three semicolons and the closing bracket, so the text
    // is built in one allocation.
    satz.reserve(t.tag.size() + t.kopf.size() + t.stift.size() + t.fuellung.size() + t.felder.size() + 4);
    satz += t.tag;
    satz += t.kopf;
    satz += u';';
    satz += t.stift;
    // The flag decides, not the text: with an empty fill text the semicolon would still be written
    // and shift the fields behind it. formKopfLesen has to be called with the same flag.
    if (t.mitFuellung) {
        satz += u';';
        satz += t.fuellung;
    }
    satz += u';';
    satz += t.felder;
    satz += u')';
    return satz;
}

} // namespace

tGrafikobjekt::tGrafikobjekt()
{
    // Drags of the whole body arrive with index -1 and end in the same virtual setpoint as those
    // of the handles. The lambda keeps this, so it is valid only as long as this object stays
    // where it is.
    OnChangePos = [this](int32_t index, int32_t x, int32_t y) { setpoint(index, x, y); };
}

tGrafikobjekt::~tGrafikobjekt() = default;

// For a shape in this base form only the handles can be hit, and only while it is marked. The call
// stands before the || so that the remaining handles are asked even after a hit.
bool tGrafikobjekt::getroffen(int32_t x, int32_t y)
{
    if (!fmarkiert || !fVisible)
        return false;
    bool treffer = false;
    for (auto &b : Boebel())
        treffer = b->getroffen(x, y) || treffer;
    return treffer;
}

// The first handle with a cursor of its own wins; 24 is the answer for a hit without one, -1 for
// no hit.
int32_t tGrafikobjekt::GetCursorId(int32_t x, int32_t y)
{
    if (!fmarkiert || !fVisible)
        return -1;
    for (auto &b : Boebel()) {
        const int32_t id = b->GetCursorId(x, y);
        if (id != -1)
            return id;
    }
    return getroffen(x, y) ? 24 : -1;
}

// The handles are offered the press first; the base class gets it only if none of them took it, so
// that pulling a handle does not also start a drag of the body.
bool tGrafikobjekt::HMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    ErsteBewegung = true;
    if (!fVisible)
        return false;
    bool ergebnis = false;
    for (auto &b : Boebel())
        ergebnis = b->HMouseDown(Button, Shift, X, Y) || ergebnis;
    if (!ergebnis)
        ergebnis = tGrObjekt::HMouseDown(Button, Shift, X, Y);
    if (ergebnis)
        changed = true;
    // Kept even without a hit. KoerperZiehen measures the first step of a drag from this position.
    MausX = X;
    MausY = Y;
    return ergebnis;
}

bool tGrafikobjekt::HMouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
    if (!fmarkiert || !fVisible)
        return false;
    bool griff = false;
    for (auto &b : Boebel())
        griff = b->HMouseMove(Shift, X, Y) || griff;
    if (!griff && MausL) {
        // Has to run before OnChangePos, while the points still have their places from before the
        // drag.
        undo_bei_erster_bewegung();
        if (OnChangePos)
            OnChangePos(-1, X, Y);
    }
    changed = true;
    // Updated only after OnChangePos, since KoerperZiehen takes the step as new position minus
    // MausX and MausY. Set earlier, the step would be 0 and the body would stay put.
    MausX = X;
    MausY = Y;
    return true;
}

bool tGrafikobjekt::HMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    ErsteBewegung = false;
    if (!fVisible)
        return false;
    // Uses m_boebel directly and not Boebel(), so releasing the button does not create handles
    // that were never needed.
    for (auto &b : m_boebel)
        b->HMouseUp(Button, Shift, X, Y);
    tGrObjekt::HMouseUp(Button, Shift, X, Y);
    return true;
}

void tGrafikobjekt::moveobjekt(int16_t dx, int16_t dy)
{
    for (tpunkt &p : punkte()) {
        p.x += dx;
        p.y += dy;
    }
}

void tGrafikobjekt::mirror(bool um_x, bool um_y, tpunkt Pkt)
{
    for (tpunkt &p : punkte()) {
        if (um_x)
            p.x = 2 * Pkt.x - p.x;
        if (um_y)
            p.y = 2 * Pkt.y - p.y;
    }
    NeuBerechnen();
}

void tGrafikobjekt::objdreh(tpunkt pkt, int32_t winkel)
{
    const std::span<tpunkt> pkte = punkte();
    if (pkte.empty())
        return;
    for (tpunkt &p : pkte) {
        double x = p.x - pkt.x, y = p.y - pkt.y;
        // The extra full turn does not change the result but makes angles down to -360
        // non-negative, such as the -Winkel from DrehZiehen.
        drehe(x, y, winkel + 360);
        p = {pkt.x + x, pkt.y + y};
    }
    NeuBerechnen();
}

// Base answer: no copy. Callers have to expect null, as UndoKopie does.
std::unique_ptr<tGrafikobjekt> tGrafikobjekt::objcopy()
{
    return nullptr;
}

void tGrafikobjekt::draw(TCanvas &blatt)
{
    if (fVisible && fmarkiert) {
        const int x1 = runden(left), y1 = runden(top), x2 = runden(left + width), y2 = runden(top + height);
        const pointarray rahmen{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
        // The frame is drawn twice on the same points: first with a default pen and no fill, then
        // dotted in white on top, so both pens show along the line.
        blatt.Pen = TCanvas::TPen{};
        blatt.Brush = TCanvas::TBrush{qvx::ColorValue::None, TCanvas::bsClear, {}};
        blatt.Polygon(rahmen);
        blatt.Pen.Style = TCanvas::psDot;
        blatt.Pen.Color = TBoebel::Weiss;
        blatt.Polygon(rahmen);
        for (auto &b : Boebel())
            b->draw(blatt);
    }
    // Cleared for an invisible or unmarked object too. Derived drawing code that ends in this
    // method, like flaecheZeichnen, thereby reports the object as drawn.
    changed = false;
}

void tGrafikobjekt::setpoint(int32_t, int32_t, int32_t)
{
}

// Maps the points from the current rectangle to the target, so left, top, width and height must
// fit the points beforehand. With left 10, width 100 and a target from 20 to 220, sx is 2 and a
// point at x = 60 goes to 20 + 50 * 2 = 120.
void tGrafikobjekt::scale(const Tfrect &target)
{
    const std::span<tpunkt> pkte = punkte();
    if (pkte.empty())
        return;
    // A flat shape, such as a level line, has no extent to divide by; factor 1 then merely shifts
    // it to the target's edge.
    const double sy = height == 0 ? 1 : (target.bottom - target.top) / height;
    const double sx = width == 0 ? 1 : (target.right - target.left) / width;
    const double l = left, t = top;
    for (tpunkt &p : pkte)
        p = {target.left + (p.x - l) * sx, target.top + (p.y - t) * sy};
    NeuBerechnen();
    changed = true;
}

// Adds the name and the visibility to what objcopy delivers. Null is passed on when the shape
// cannot be copied.
std::unique_ptr<tGrafikobjekt> tGrafikobjekt::UndoKopie()
{
    std::unique_ptr<tGrafikobjekt> kopie = objcopy();
    if (kopie) {
        kopie->Objektname = Objektname;
        kopie->fVisible = fVisible;
    }
    return kopie;
}

void tGrafikobjekt::CheckScreenBorder(int32_t &x, int32_t &y)
{
    const QSize schirm = terminal_aufloesung();
    const auto halten = [](int32_t &v, int32_t grenze, int32_t &maus) {
        // std::clamp needs a lower bound not above the upper one, hence the max for a negative
        // limit. The limit itself is allowed: at width 800, x = 815 becomes 800 and MausX follows,
        // while x = 800 leaves MausX alone.
        const int32_t neu = std::clamp(v, 0, std::max(grenze, 0));
        if (neu != v) {
            v = neu;
            maus = neu;
        }
    };
    halten(x, schirm.width(), MausX);
    halten(y, schirm.height(), MausY);
}

// The hook on which the point operations rest. The span must refer to the shape's own storage,
// because callers write through it; the empty default turns them into operations without points.
std::span<tpunkt> tGrafikobjekt::punkte()
{
    return {};
}

TBoebel &tGrafikobjekt::BoebelAnhaengen(TShapeType form)
{
    auto b = std::make_unique<TBoebel>();
    // The index is the size before the append, so it equals the handle's place in m_boebel. griff
    // and griffZiehen depend on that.
    b->SetIndex(static_cast<int32_t>(m_boebel.size()));
    b->SetShape(form);
    b->OnChangePos = [this](int32_t index, int32_t x, int32_t y) { setpoint(index, x, y); };
    m_boebel.push_back(std::move(b));
    // The reference stays valid when the vector grows, as only the unique_ptr moves and not the
    // handle.
    return *m_boebel.back();
}

void tGrafikobjekt::BoebelAnlegen(std::span<const TShapeType> formen)
{
    // Just remembers the shapes; the handles follow in griffeAnlegen. The list behind the span
    // must therefore outlive this call, and a later call no longer changes handles already made.
    m_formen = formen;
}

std::vector<std::unique_ptr<TBoebel>> &tGrafikobjekt::Boebel()
{
    griffeAnlegen();
    return m_boebel;
}

void tGrafikobjekt::griffeAnlegen()
{
    if (m_griffeAngelegt)
        return;
    // Set before any handle is made: griffeErgaenzen and griffePlatzieren may call griff, which
    // comes back here and would otherwise recurse without end.
    m_griffeAngelegt = true;
    m_boebel.reserve(m_formen.size());
    for (TShapeType form : m_formen)
        BoebelAnhaengen(form);
    griffeErgaenzen();
    // Makes up for a placing that griffeNachfuehren noted while there were no handles yet.
    if (m_platziert)
        griffePlatzieren();
}

void tGrafikobjekt::griffeErgaenzen()
{
}

void tGrafikobjekt::griffePlatzieren()
{
}

// Moves existing handles to the current geometry, or only notes that this is due. Recalculating a
// shape that is never marked thus costs no handles.
void tGrafikobjekt::griffeNachfuehren()
{
    m_platziert = true;
    if (m_griffeAngelegt)
        griffePlatzieren();
}

// Creates the handles if need be. Null for an index outside the list, so -1 can stand for a handle
// the shape does not have.
TBoebel *tGrafikobjekt::griff(int index)
{
    griffeAnlegen();
    return index >= 0 && index < static_cast<int>(m_boebel.size()) ? m_boebel[index].get() : nullptr;
}

void tGrafikobjekt::BoebelModeSetzen(TBoebelMode aBoebelMode, const Griffe &g, bool gerundet)
{
    // Setting the current mode again changes nothing; in particular it does not reset Winkel or
    // the pivot of a rotation under way.
    if (aBoebelMode == BoebelMode)
        return;
    griffeAnlegen();
    BoebelMode = aBoebelMode;
    for (auto &b : m_boebel)
        b->SetVisible(false);
    const auto zeigen = [this](int von, int bis) {
        for (int i = von; i <= bis; ++i)
            if (TBoebel *b = griff(i))
                b->SetVisible(true);
    };
    switch (aBoebelMode) {
    case qle_bmNormal:
        if (g.groesse >= 0)
            zeigen(g.groesse, g.groesse + 7);
        break;
    case qle_bmPoints:
        // A negative punkteBis means up to the last handle, which suits shapes whose number of
        // points varies.
        if (g.punkteAb >= 0)
            zeigen(g.punkteAb, g.punkteBis >= 0 ? g.punkteBis : static_cast<int>(m_boebel.size()) - 1);
        break;
    case qle_bmRotate: {
        TBoebel *mitte = griff(g.mitte), *dreh = griff(g.dreh);
        if (!mitte || !dreh)
            break;
        double cx = left + width / 2, cy = top + height / 2;
        if (gerundet) {
            cx = runden(cx);
            cy = runden(cy);
        }
        mitte->SetPos(cx, cy);
        mitte->SetVisible(true);
        // The present position of the points counts as 0 degrees. DrehZiehen first turns back by
        // Winkel, so an old value would twist the shape at the first drag.
        Winkel = 0;
        // Angle 0 lies to the right: with left 10 and width 100 the centre is at x = 60 and the
        // rotate handle at x = 110.
        dreh->SetPos(cx + runden(std::cos(0.0) * 50), cy + runden(std::sin(0.0) * 50));
        dreh->SetVisible(true);
        break;
    }
    }
}

// Sorts a drag by the handle's index. False means that the index belongs to none of the shared
// handles, for instance to a point, and that the caller has to deal with it.
bool tGrafikobjekt::griffZiehen(int32_t index, int32_t x, int32_t y, const Griffe &g)
{
    if (index == -1)
        KoerperZiehen(x, y, {g.dreh, g.mitte});
    else if (index >= 0 && index == g.dreh)
        DrehZiehen(g.mitte, g.dreh, x, y);
    else if (index >= 0 && index == g.mitte)
        MitteZiehen(g.mitte, g.dreh, x, y);
    else if (g.groesse >= 0 && index >= g.groesse && index < g.groesse + 8)
        GroesseZiehen(Rolle(index - g.groesse), x, y);
    else
        return false;
    return true;
}

void tGrafikobjekt::flaecheZeichnen(TCanvas &blatt, const Griffe &g)
{
    SetStyle(blatt, false);
    m_flaechenbild.zeichnen(blatt, FuellMuster, FuellFarbe, StiftFarbe, gerundetePunkte());
    Drehlinie(blatt, g.dreh, g.mitte);
    // The qualified call avoids coming back into the overriding draw of the shape. It comes last
    // so that frame and handles lie over the fill and the rotation line.
    tGrafikobjekt::draw(blatt);
}

void tGrafikobjekt::rahmenSetzen(std::span<const tpunkt> pkte)
{
    if (pkte.empty())
        return;
    double l = pkte[0].x, t = pkte[0].y, r = l, b = t;
    // Written so that they compile to min/max instructions, no branches.
    for (const tpunkt &p : pkte) {
        l = p.x < l ? p.x : l;
        t = p.y < t ? p.y : t;
        r = p.x > r ? p.x : r;
        b = p.y > b ? p.y : b;
    }
    left = runden(l);
    top = runden(t);
    // Rounds the right edge and then subtracts, rather than rounding the width. From 10.4 to 20.6
    // this gives left 10 and width 11, so the right edge is at 21; the rounded difference 10.2
    // would end at 20.
    width = runden(r) - left;
    height = runden(b) - top;
}

QString tGrafikobjekt::formSatz(QStringView tag, bool mitFuellung, const QString &felder) const
{
    return satzAus({tag, kopffelder(), stiftfelder(), mitFuellung ? fuellfelder() : QString(), mitFuellung, felder});
}

QString tGrafikobjekt::formZielsatz(QStringView tag, bool mitFuellung, const QString &felder) const
{
    return satzAus({tag, zielkopf(), stiftfelder(), mitFuellung ? fuellfelder() : QString(), mitFuellung, felder});
}

// Reads in the order in which satzAus writes. Without the tag no field is touched.
bool tGrafikobjekt::formKopfLesen(RecordFields &f, bool mitFuellung)
{
    if (!f.hasTag())
        return false;
    kopfLesen(f);
    stiftLesen(f);
    if (mitFuellung)
        fuellLesen(f);
    return true;
}

bool tGrafikobjekt::formLesen(const QString &zeile, QStringView tag, bool mitFuellung, std::span<tpunkt> pkte)
{
    RecordFields f(zeile, tag);
    if (!formKopfLesen(f, mitFuellung))
        return false;
    punkteLesen(f, pkte);
    NeuBerechnen();
    // The verdict comes after the object has been filled and recalculated, so on false its former
    // contents are already gone.
    return f.ok();
}

// Here the rule and the style come before the name, unlike in formLesen. What follows the points
// is handed back in st, also on false, so that a shape can read its further fields.
bool tGrafikobjekt::formNeuLaden(QString &st, std::span<tpunkt> pkte)
{
    RecordFields f = sektionsfelder(st);
    newladenschalt(f);
    newladenstyle(f);
    Objektname = f.nextString();
    punkteLesen(f, pkte);
    NeuBerechnen();
    st = f.rest();
    return f.ok();
}

bool tGrafikobjekt::formAltLaden(const tload &ldprg, std::span<tpunkt> pkte)
{
    // The order is that of the bytes in the file, and the && stops at the first part that ended
    // early. Unlike the two readers above, this one does not call NeuBerechnen.
    return loadstyle(ldprg) && punkteLesenAlt(ldprg, pkte) && loadswitch(ldprg);
}

void tGrafikobjekt::GroesseGriffeSetzen(int erster)
{
    const double x1 = left, x2 = left + width, xm = left + width / 2;
    const double y1 = top, y2 = top + height, ym = top + height / 2;
    // Row by row from top left to bottom right, leaving out the centre: three on top, two at the
    // sides, three at the bottom.
    const tpunkt orte[8] = {{x1, y1}, {xm, y1}, {x2, y1}, {x1, ym}, {x2, ym}, {x1, y2}, {xm, y2}, {x2, y2}};
    for (int i = 0; i < 8; ++i)
        if (TBoebel *b = griff(erster + i))
            b->SetPos(orte[i].x, orte[i].y);
}

void tGrafikobjekt::GroesseZiehen(Rolle rolle, int32_t x, int32_t y)
{
    double x1 = left, y1 = top, x2 = left + width, y2 = top + height;
    const bool links = rolle == TL || rolle == L || rolle == BL;
    const bool rechts = rolle == TR || rolle == R || rolle == BR;
    const bool oben = rolle == TL || rolle == T || rolle == TR;
    const bool unten = rolle == BL || rolle == B || rolle == BR;
    // The dragged edge must stay strictly on its side of the opposite one, so the box cannot flip
    // or shrink to nothing. For a box from 10 to 110 a left handle pulled to x = 110 is ignored;
    // at a corner one bad axis rejects the whole step.
    if ((links && !(x < x2)) || (rechts && !(x > x1)) || (oben && !(y < y2)) || (unten && !(y > y1)))
        return;
    if (links)
        x1 = x;
    if (rechts)
        x2 = x;
    if (oben)
        y1 = y;
    if (unten)
        y2 = y;
    scale({x1, y1, x2, y2});
}

void tGrafikobjekt::DrehZiehen(int mitte, int dreh, int32_t x, int32_t y)
{
    TBoebel *m = griff(mitte), *d = griff(dreh);
    if (!m || !d)
        return;
    tpunkt c = m->mitte();
    // Undoes the rotation so far, so that the new angle applies to the unturned shape and does not
    // add to the old one.
    objdreh(c, runden(-Winkel));
    double abstand = std::hypot(x - c.x, y - c.y);
    // Keeps the division below from running on 0 when the pointer is on the centre.
    if (abstand < 1)
        abstand = 1;
    // Only the angle to the horizontal, 0 to 90 degrees; the quadrant is settled next. With y
    // downward, angles grow clockwise: from centre (100, 100), the pointer at (100, 150) gives 90
    // and at (50, 100) gives 180.
    const double s = std::asin(std::min(1.0, std::abs(y - c.y) / abstand));
    constexpr double pi = std::numbers::pi;
    double a;
    if (x >= c.x)
        a = y >= c.y ? s : 2 * pi - s;
    else
        a = y >= c.y ? pi - s : pi + s;
    // Whole degrees, so that the turning back at the next step uses exactly the angle applied
    // here.
    Winkel = runden(a * 180 / pi);
    c = m->mitte();
    objdreh(c, runden(Winkel));
    const double w = Winkel * pi / 180;
    d->SetPos(runden(c.x + std::cos(w) * abstand), runden(c.y + std::sin(w) * abstand));
    changed = true;
}

// Moves only the pivot, not the shape's points. The rotate handle is shifted by the same step and
// so keeps its distance; both centres are read before either handle moves.
void tGrafikobjekt::MitteZiehen(int mitte, int dreh, int32_t x, int32_t y)
{
    TBoebel *m = griff(mitte), *d = griff(dreh);
    if (!m || !d)
        return;
    const tpunkt c1 = m->mitte(), c0 = d->mitte();
    d->SetPos(runden(x - c1.x + c0.x), runden(y - c1.y + c0.y));
    m->SetPos(x, y);
    changed = true;
}

void tGrafikobjekt::KoerperZiehen(int32_t x, int32_t y, std::initializer_list<int> griffe)
{
    const int32_t dx = x - MausX, dy = y - MausY;
    for (tpunkt &p : punkte()) {
        p.x += dx;
        p.y += dy;
    }
    // Entries of -1 for handles the shape lacks are skipped, since griff returns null for them.
    for (int i : griffe)
        if (TBoebel *b = griff(i)) {
            b->left += dx;
            b->top += dy;
        }
    NeuBerechnen();
    changed = true;
}

void tGrafikobjekt::Drehlinie(TCanvas &blatt, int dreh, int mitte)
{
    const auto linie = [&blatt](const TBoebel &d, const TBoebel &m) {
        if (!d.GetVisible())
            return;
        blatt.Pen = TCanvas::TPen{TBoebel::Weiss, 1, TCanvas::psDot, TCanvas::pmCopy};
        blatt.MoveTo(runden(d.mitte().x), runden(d.mitte().y));
        blatt.LineTo(runden(m.mitte().x), runden(m.mitte().y));
    };
    if (!m_griffeAngelegt) {
        // Handles not made yet are as new: never moved, placed or hidden.
        const int anzahl = static_cast<int>(m_formen.size());
        // Checks against the planned shapes instead of calling griff, so that drawing alone does
        // not create the handles.
        if (dreh >= 0 && dreh < anzahl && mitte >= 0 && mitte < anzahl) {
            static const TBoebel neu;
            linie(neu, neu);
        }
        return;
    }
    TBoebel *d = griff(dreh), *m = griff(mitte);
    if (d && m)
        linie(*d, *m);
}

pointarray tGrafikobjekt::gerundetePunkte()
{
    pointarray ergebnis;
    for (const tpunkt &p : punkte())
        ergebnis.emplace_back(runden(p.x), runden(p.y));
    return ergebnis;
}

bool tGrafikobjekt::ringGetroffen(int32_t x, int32_t y)
{
    return fVisible && ring_getroffen(punkte(), x, y, left, top, width, height);
}

void tGrafikobjekt::punkteKopieren(tGrafikobjekt &ziel)
{
    const std::span<tpunkt> von = punkte(), nach = ziel.punkte();
    // Copies only as many points as both have; the target is not resized, so a shape with a
    // variable count must match it beforehand.
    std::copy_n(von.begin(), std::min(von.size(), nach.size()), nach.begin());
}

QString tGrafikobjekt::punktfelder(std::span<const tpunkt> pkte) const
{
    QString felder;
    felder.reserve(qsizetype(pkte.size()) * 24);
    constexpr size_t Block = 64;
    double werte[2 * Block];
    // Converts in blocks of 64 points through a fixed buffer on the stack: 100 points make one
    // block of 64 and one of 36. The semicolon between blocks is added here, so the block size
    // does not show in the text.
    for (size_t erster = 0; erster < pkte.size(); erster += Block) {
        const std::span<const tpunkt> teil = pkte.subspan(erster, std::min(Block, pkte.size() - erster));
        for (size_t i = 0; i < teil.size(); ++i) {
            werte[2 * i] = teil[i].x;
            werte[2 * i + 1] = teil[i].y;
        }
        if (erster > 0)
            felder += u';';
        RecordCodec::addparas_float(felder, std::span<const double>(werte, 2 * teil.size()));
    }
    return felder;
}

QString tGrafikobjekt::zielpunktfelder(std::span<const tpunkt> pkte) const
{
    QStringList felder;
    for (const tpunkt &p : pkte)
        felder << setpara_int(runden(p.x)) << setpara_int(runden(p.y));
    return felder.join(u';');
}

// The size of the span sets how many values are read, so the shape must have its final number of
// points before the call.
void tGrafikobjekt::punkteLesen(RecordFields &f, std::span<tpunkt> pkte)
{
    constexpr size_t Block = 64;
    double werte[2 * Block];
    while (!pkte.empty()) {
        const size_t anzahl = std::min(pkte.size(), Block);
        f.nextFloats(std::span(werte, 2 * anzahl), MaxKoordinate);
        for (size_t i = 0; i < anzahl; ++i)
            pkte[i] = {werte[2 * i], werte[2 * i + 1]};
        pkte = pkte.subspan(anzahl);
    }
}

bool tGrafikobjekt::punkteLesenAlt(const tload &ldprg, std::span<tpunkt> pkte)
{
    for (tpunkt &p : pkte) {
        uint8_t b[4] = {};
        const bool ok = ldprg && ldprg(b, 4) == 4;
        if (!ok)
            return false;
        // Two bytes, low one first, read as a signed number: 0x2C 0x01 gives 300 and 0xFF 0xFF
        // gives -1. A point is set only when all four bytes arrived; those before it keep their
        // new values.
        p.x = int16_t(b[0] | b[1] << 8);
        p.y = int16_t(b[2] | b[3] << 8);
    }
    return true;
}

void tGrafikobjekt::V7SaveToClpbrd(QStringList &sl)
{
    V7SaveToProjekt([&sl](const QString &zeile) { sl << zeile; });
}

// Takes the lines it uses off the front of the list, so the next object finds its own record
// there. The first line is gone even if loading fails.
bool tGrafikobjekt::V7LoadFromClpbrd(QStringList &sl)
{
    if (sl.isEmpty())
        return false;
    const QString zeile = sl.takeFirst();
    return V7LoadFromProjekt(zeile, [&sl]() -> std::optional<QString> {
        if (sl.isEmpty())
            return std::nullopt;
        return sl.takeFirst();
    });
}

namespace {

// The crossings of one row with the ring's edges.
class Kreuzungen {
public:
    struct Eintrag {
        int32_t x;
        uint8_t richtung; // 1 the edge goes on below the row, 2 above, 3 through
    };

    // A crossing at xc of the edge a-b with row y.
    void anbieten(int32_t xc, QPoint a, QPoint b, int32_t y)
    {
        if ((xc == a.x() && y == a.y()) || (xc == b.x() && y == b.y())) {
            const QPoint anderes = y == b.y() ? a : b;
            // At a corner the row meets two edges. If they lie on different sides, the outline
            // passes through and the second entry is dropped, leaving one crossing; if on the same
            // side, it is a tip, and two entries leave the parity as it was. A level edge gets 2
            // at both ends, as though it ran on above.
            const uint8_t code = anderes.y() > y ? 1 : 2;
            for (int i = 0; i < m_anzahl; ++i)
                if (m_eintraege[i].x == xc) {
                    if (m_eintraege[i].richtung != code)
                        return;
                    break;
                }
            eintragen(xc, code);
        } else {
            eintragen(xc, 3);
        }
    }

    // Inside when an odd number of crossings lies left of x; on the outline
    // when one lies on x.
    bool innen(int32_t x)
    {
        std::sort(m_eintraege.begin(), m_eintraege.begin() + m_anzahl,
                  [](const Eintrag &l, const Eintrag &r) { return l.x < r.x; });
        // A triangle (0, 0), (10, 10), (20, 0) has crossings at 5 and 15 in row 5. For x = 10 one
        // lies to the left, so inside; for x = 17 both do, and the loop ends with false.
        bool drin = false;
        for (int i = 0; i < m_anzahl; ++i) {
            if (m_eintraege[i].x == x)
                return true;
            if (m_eintraege[i].x > x)
                return drin;
            drin = !drin;
        }
        return false;
    }

private:
    void eintragen(int32_t xc, uint8_t code)
    {
        // Crossings beyond the 255 places are not stored, which keeps the write inside the array.
        if (m_anzahl < static_cast<int>(m_eintraege.size()))
            m_eintraege[m_anzahl++] = {xc, code};
    }

    std::array<Eintrag, 255> m_eintraege{};
    int m_anzahl = 0;
};

bool zwischen(int32_t v, int32_t a, int32_t b)
{
    return v >= std::min(a, b) && v <= std::max(a, b);
}

} // namespace

// Only edges between neighbours in the list count, so the ring must repeat its first point at the
// end. The rectangle is a quick first test and must fit the points. With fewer than two points
// there is no edge and the answer is false.
bool ring_getroffen(std::span<const tpunkt> ring, int32_t x, int32_t y, double left, double top, double width,
                    double height)
{
    if (x < left || x > left + width || y < top || y > top + height)
        return false;
    Kreuzungen kreuzungen;
    for (size_t i = 1; i < ring.size(); ++i) {
        // Rounded like the points that gerundetePunkte gives for drawing, so the test follows the
        // same pixels.
        const QPoint a(runden(ring[i - 1].x), runden(ring[i - 1].y));
        const QPoint b(runden(ring[i].x), runden(ring[i].y));
        if (!zwischen(y, a.y(), b.y()))
            continue;
        if (a.y() == b.y()) {
            if (zwischen(x, a.x(), b.x()))
                return true;
            kreuzungen.anbieten(a.x(), a, b, y);
            kreuzungen.anbieten(b.x(), a, b, y);
        } else {
            // 64 bits keep the product from overflowing, and the divisor is not 0 because level
            // edges went the other way. For an edge from (0, 0) to (10, 4), row 2 gives 2 * 10 / 4
            // = 5.
            const int64_t xc = int64_t(y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()) + a.x();
            if (zwischen(int32_t(xc), a.x(), b.x()))
                kreuzungen.anbieten(int32_t(xc), a, b, y);
        }
    }
    return kreuzungen.innen(x);
}

// Null means that the variables exist. Without separate variables only lesen is checked; with them
// lesen comes first, so one message is given even when both are missing. With no current project,
// no number counts as existing.
const SprachText *tGrafikobjekt::variablenFehler(bool separat, uint16_t lesen, uint16_t schreiben)
{
    const tProjekt *projekt = aktuelles_projekt();
    const auto da = [projekt](uint16_t nummer) {
        return projekt && std::any_of(projekt->variablen.begin(), projekt->variablen.end(),
                                      [nummer](const auto &v) { return v->VariablenIndex == nummer; });
    };
    const bool lesenOk = da(lesen);
    if (!separat)
        return lesenOk ? nullptr : &SprachTexte::ValidCheck::Error02;
    if (!lesenOk)
        return &SprachTexte::ValidCheck::Error03;
    return da(schreiben) ? nullptr : &SprachTexte::ValidCheck::Error04;
}

// Returns false in all cases, so a check can report and fail in one return statement. An empty
// BackInfo only drops the message.
bool tGrafikobjekt::pruefFehler(int32_t level, const BackinfoProcedure &BackInfo, const QString &meldung)
{
    if (BackInfo)
        BackInfo(level, QStringLiteral("Objekt [") + name() + QStringLiteral("] ") + meldung);
    return false;
}
