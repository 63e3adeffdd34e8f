/*
 * Gives every graphic object its common ground: pen, fill, switching condition, bounding box,
 * marking and mouse state, with default answers that the kinds override where they differ. The
 * readers for the two old formats and for the current records fill the same members, and the field
 * writers produce the current and the target form. SetStyle brings the members onto a canvas
 * before a kind draws; polygon and Rectangle then set the brush for pattern fills. Field order in
 * the readers and writers is the file format and must not change on one side only.
 */
#include "tGrObjekt.h"

#include "Fuellmuster.h"
#include "RecordAppend.h"  // editor/model
#include "RecordFields.h"  // editor/model
#include "qvxtypes.h"      // editor/model
#include "tSprachObjekt.h" // editor/model

#include "ColorValue.h" // platform
#include "Real48.h"     // platform
#include "Rounding.h"   // platform

#include <algorithm>
#include <cmath>
#include <numbers>

using qvx::ColorValue::None;

// One rounding for colour steps and target limits, so that all callers treat halves alike.
int32_t runden(double v)
{
    return qvx::Rounding::halfEven32(v);
}

namespace {

constexpr uint32_t Grau = 0x808080;

// The stored pattern number is the index into the table. A number past its end, 7 or more, falls
// back to a solid pen, so the table is never read out of range.
TCanvas::TPenStyle stiftstil(uint16_t muster)
{
    static constexpr TCanvas::TPenStyle stile[] = {TCanvas::psSolid,      TCanvas::psDot,   TCanvas::psDashDot,
                                                   TCanvas::psDash,       TCanvas::psDashDotDot, TCanvas::psClear,
                                                   TCanvas::psInsideFrame};
    return muster < std::size(stile) ? stile[muster] : TCanvas::psSolid;
}

// Works like stiftstil with ten entries, and 10 or more gives a solid brush. Patterns 3 and 4
// share one style, as do 5 and 6, so the pattern number cannot be won back from the brush style.
TCanvas::TBrushStyle pinselstil(uint16_t muster)
{
    static constexpr TCanvas::TBrushStyle stile[] = {
        TCanvas::bsClear,       TCanvas::bsSolid,       TCanvas::bsHorizontal, TCanvas::bsFDiagonal,
        TCanvas::bsFDiagonal,   TCanvas::bsBDiagonal,   TCanvas::bsBDiagonal,  TCanvas::bsCross,
        TCanvas::bsDiagCross,   TCanvas::bsVertical};
    return muster < std::size(stile) ? stile[muster] : TCanvas::bsSolid;
}

// Reads exactly `anz` bytes; a short read leaves the buffer zeroed beyond
// what came, and says so.
bool bloeckeLesen(const tload &ldprg, void *data, uint16_t anz)
{
    // Zeroing first lets the callers put their values together even after a short read; the
    // missing bytes then count as 0.
    std::fill_n(static_cast<uint8_t *>(data), anz, uint8_t(0));
    return ldprg && ldprg(data, anz) == anz;
}

// The lookup's 255 becomes None here, the value that SetStyle, polygon and Rectangle test for.
uint32_t paletteFarbe(int32_t index)
{
    const uint32_t farbe = vga_farbe(static_cast<uint32_t>(index));
    return farbe == 255 ? None : farbe;
}

} // namespace

tGrObjekt::tGrObjekt() = default;
tGrObjekt::~tGrObjekt() = default;

// True means nothing went wrong: a kind without data of its own in this format needs no override.
bool tGrObjekt::oldladen(const tload &)
{
    return true;
}

bool tGrObjekt::newladen(QString &)
{
    return true;
}

void tGrObjekt::draw(TCanvas &)
{
}

uint8_t tGrObjekt::getkennung()
{
    return kennung;
}

// With `wie` the object is drawn as a grey preview in NotXor mode, where drawing the same shape
// again cancels the first one. Otherwise the object's own colours and patterns apply in copy mode.
void tGrObjekt::SetStyle(TCanvas &blatt, bool wie)
{
    // polygon and Rectangle may have left a pattern bitmap in the brush, which would show up in
    // the next fill.
    blatt.Brush.Bitmap = QImage();
    blatt.Pen.Width = Stiftbreite;
    if (wie) {
        blatt.Pen.Mode = TCanvas::pmNotXor;
        blatt.Pen.Style = stiftstil(StiftMuster);
        blatt.Pen.Color = Grau;
        blatt.Font.Color = Grau;
        blatt.Brush.Color = Grau;
        blatt.Brush.Style = TCanvas::bsSolid;
        return;
    }
    blatt.Pen.Mode = TCanvas::pmCopy;
    blatt.Pen.Style = stiftstil(StiftFarbe == None ? 0 : StiftMuster);
    // Without a fill colour entry 0 is taken, which is bsClear, so the inside stays open whatever
    // pattern is stored. For the pen above, entry 0 is psSolid, so there None goes to the canvas
    // only as the colour.
    blatt.Brush.Style = pinselstil(FuellFarbe == None ? 0 : FuellMuster);
    blatt.Brush.Color = FuellFarbe;
    blatt.Pen.Color = StiftFarbe;
    blatt.Font.Color = StiftFarbe;
}

QString tGrObjekt::getzsatz()
{
    return {};
}

// Both edges belong to the box: with left 10 and width 5, x from 10 to 15 is a hit. A negative
// width or height would never be hit.
bool tGrObjekt::getroffen(int32_t x, int32_t y)
{
    return x >= left && x <= left + width && y >= top && y <= top + height;
}

void tGrObjekt::NeuBerechnen()
{
}

void tGrObjekt::moveobjekt(int16_t, int16_t)
{
}

// True only when the whole box lies strictly inside the rectangle; overlapping or touching its
// edge is not enough. With left 10 and width 5 the corners must lie below 10 and above 15. The
// corners may come in any order, as a drag can run in any direction.
bool tGrObjekt::intersect(tpunkt minp, tpunkt maxp)
{
    if (maxp.x < minp.x)
        std::swap(minp.x, maxp.x);
    if (maxp.y < minp.y)
        std::swap(minp.y, maxp.y);
    return minp.x < left && minp.y < top && left + width < maxp.x && top + height < maxp.y;
}

QString tGrObjekt::name()
{
    return tSprachObjekt::getsprachtext(SprachTexte::GrafikObj::NoName);
}

void tGrObjekt::get_bounds(tpunkt &pkt1, tpunkt &pkt2)
{
    pkt1 = {left, top};
    pkt2 = {left + width, top + height};
}

bool tGrObjekt::ifgruppenobject()
{
    return false;
}

// An object without a name of its own answers with the name of its kind, through the virtual
// name().
QString tGrObjekt::ObjName()
{
    return Objektname.isEmpty() ? name() : Objektname;
}

int32_t tGrObjekt::getsize()
{
    return 0;
}

int32_t tGrObjekt::getanz()
{
    return 1;
}

int16_t tGrObjekt::getsymbolindex()
{
    return symbolindex;
}

void tGrObjekt::getswitchdata(uint16_t &SWArt, double &SWGrenzwert, uint16_t &SWVarIdx)
{
    SWArt = SW_Art;
    SWGrenzwert = SW_Grenzwert;
    SWVarIdx = SW_VarIdx;
}

void tGrObjekt::setswitchdata(uint16_t SWArt, double SWGrenzwert, uint16_t SWVarIdx)
{
    SW_Art = SWArt;
    SW_Grenzwert = SWGrenzwert;
    SW_VarIdx = SWVarIdx;
}

void tGrObjekt::setsf(uint32_t sf)
{
    setzen(StiftFarbe, sf);
}

void tGrObjekt::setsm(uint8_t sm)
{
    setzen(StiftMuster, uint16_t(sm));
}

void tGrObjekt::setsb(uint8_t sb)
{
    setzen(Stiftbreite, uint16_t(sb));
}

void tGrObjekt::setff(uint32_t ff)
{
    setzen(FuellFarbe, ff);
}

void tGrObjekt::setfm(uint8_t fm)
{
    setzen(FuellMuster, uint16_t(fm));
}

// Uses the virtual getroffen, so a kind that overrides the hit test changes the cursor along with
// it; -1 stands for a miss.
int32_t tGrObjekt::GetCursorId(int32_t x, int32_t y)
{
    return getroffen(x, y) ? 24 : -1;
}

int16_t tGrObjekt::getanzobj()
{
    return 1;
}

bool tGrObjekt::hat_schalteigenschaft()
{
    return SW_Art != 0;
}

void tGrObjekt::mirror(bool, bool, tpunkt)
{
}

bool tGrObjekt::loadswitch(const tload &ldprg)
{
    uint8_t wort[2];
    if (!bloeckeLesen(ldprg, wort, 2))
        return false;
    // Words are stored low byte first: the bytes 2 and 1 give 2 + 256 = 258.
    SW_Art = uint16_t(wort[0] | wort[1] << 8);
    // A type of 0 ends the block in the file. Reading on would swallow the bytes of whatever
    // follows.
    if (SW_Art == 0)
        return true;
    qvx::Real48::Bytes wert{};
    // When the limit comes up short, the && skips the second read. The cleared bytes then give
    // variable 0 instead of the type left over in the buffer.
    wort[0] = wort[1] = 0;
    const bool ok = bloeckeLesen(ldprg, wert.data(), 6) && bloeckeLesen(ldprg, wort, 2);
    SW_Grenzwert = qvx::Real48::toDouble(wert);
    SW_VarIdx = uint16_t(wort[0] | wort[1] << 8);
    return ok;
}

// The five bytes are pen colour, pen width, pen pattern, fill colour and fill pattern, the colours
// as palette indices. The members are set even after a short read, so the caller must heed the
// answer.
bool tGrObjekt::loadstyle(const tload &ldprg)
{
    uint8_t b[5];
    const bool ok = bloeckeLesen(ldprg, b, 5);
    StiftFarbe = paletteFarbe(b[0]);
    Stiftbreite = b[1];
    StiftMuster = b[2];
    FuellFarbe = paletteFarbe(b[3]);
    FuellMuster = b[4];
    return ok;
}

// The variable number counts only while a switching type is set; with type 0 an old number may
// still stand in the field.
bool tGrObjekt::VariableUsed(int32_t nr)
{
    return SW_Art != 0 && SW_VarIdx == nr;
}

// The number is passed by reference, so a visitor can also replace it, not just read it.
void tGrObjekt::VariablenBesuchen(const std::function<void(uint16_t &nummer)> &besuch)
{
    if (SW_Art != 0)
        besuch(SW_VarIdx);
}

bool tGrObjekt::TextListUsed(int32_t)
{
    return false;
}

bool tGrObjekt::GrafikListUsed(const QString &)
{
    return false;
}

// tBild asks every object for its font when it writes the target. Here that is the answer of
// getzsatz, so a kind that overrides getzsatz answers both.
QString tGrObjekt::getfont()
{
    return getzsatz();
}

QString tGrObjekt::getbmpfile()
{
    return {};
}

void tGrObjekt::objdreh(tpunkt, int32_t)
{
}

// Changes the number without looking at SW_Art, so one that is not in use at the moment follows
// along.
void tGrObjekt::ChangeVarIdx(uint16_t aoldidx, uint16_t anewidx)
{
    if (SW_VarIdx == aoldidx)
        SW_VarIdx = anewidx;
}

void tGrObjekt::ChangeTxtIdx(uint16_t, uint16_t)
{
}

void tGrObjekt::setBoebelMode(TBoebelMode)
{
}

// A miss leaves the mouse state untouched and answers false. A hit keeps the position and sets
// MausL until HMouseUp clears it.
bool tGrObjekt::HMouseDown(TMouseButton, TShiftState, int32_t X, int32_t Y)
{
    if (!getroffen(X, Y))
        return false;
    MausX = X;
    MausY = Y;
    MausL = true;
    return true;
}

bool tGrObjekt::HMouseMove(TShiftState, int32_t, int32_t)
{
    return false;
}

// No hit test here: after a drag the button may be released outside the object, and MausL must be
// cleared all the same.
bool tGrObjekt::HMouseUp(TMouseButton, TShiftState, int32_t X, int32_t Y)
{
    MausX = X;
    MausY = Y;
    MausL = false;
    return true;
}

// Returning early when nothing changes keeps the current handle mode and does not set `changed`.
void tGrObjekt::setmarkiert(bool amarkiert)
{
    if (fmarkiert == amarkiert)
        return;
    fmarkiert = amarkiert;
    setBoebelMode(qle_bmNormal);
    changed = true;
}

bool tGrObjekt::getmarkiert()
{
    return fmarkiert;
}

// Works both ways: an object that does not use the variable loses its mark.
void tGrObjekt::SetMarkiertIfVariableUsed(int32_t nr)
{
    setmarkiert(VariableUsed(nr));
}

void tGrObjekt::SetVisible(bool avisible)
{
    setzen(fVisible, avisible);
}

// The text "5;7;100" becomes "(5;7;100", and the fields can then be read one after the other as
// from a normal record.
RecordFields tGrObjekt::sektionsfelder(const QString &st)
{
    // The record's tag is gone; an opening parenthesis stands in for it.
    // The loader has checked the line's end.
    RecordFields f(QLatin1Char('(') + st, u"(");
    f.endeNichtPruefen();
    return f;
}

// The limit is a whole number here and comes after the variable; in the binary form read by
// loadswitch it comes before it.
void tGrObjekt::newladenschalt(RecordFields &st)
{
    SW_Art = uint16_t(st.nextInt());
    SW_VarIdx = uint16_t(st.nextInt());
    SW_Grenzwert = st.nextInt();
}

// Colours are palette indices in this format, unlike in stiftLesen and fuellLesen, which take the
// colour value itself.
void tGrObjekt::newladenstyle(RecordFields &st)
{
    StiftFarbe = paletteFarbe(st.nextInt());
    Stiftbreite = uint16_t(st.nextInt());
    StiftMuster = uint16_t(st.nextInt());
    FuellFarbe = paletteFarbe(st.nextInt());
    FuellMuster = uint16_t(st.nextInt());
}

// Sets up the brush only. The pen is used as the canvas holds it, usually from SetStyle, and
// `pcol` merely decides whether a filled shape goes without an outline. With no fill colour, or a
// pattern outside the table, the shape is drawn unfilled.
void tGrObjekt::polygon(TCanvas &blatt, uint16_t vstyle, uint32_t bcol, uint32_t pcol, const pointarray &pkt)
{
    const uint16_t style = bcol == None ? 0 : vstyle;
    if (style >= 1 && style < Fuellmuster::Anzahl) {
        // The solid pattern fills as a plain brush does, only faster.
        blatt.Brush.Bitmap = style >= 2 ? Fuellmuster::flaeche(style, bcol) : QImage();
        // The brush is solid for patterns too, since from 2 on the pattern itself comes from the
        // bitmap.
        blatt.Brush.Style = TCanvas::bsSolid;
        blatt.Brush.Color = bcol;
        if (pcol == None)
            blatt.Pen.Style = TCanvas::psClear;
    } else {
        blatt.Brush.Bitmap = QImage();
        blatt.Brush.Style = TCanvas::bsClear;
    }
    blatt.Polygon(pkt);
}

// Unlike polygon, a pattern number outside the table draws nothing at all, not even the outline.
// Style 0, also taken when there is no fill colour, draws the outline alone.
void tGrObjekt::Rectangle(TCanvas &blatt, uint16_t vstyle, uint32_t bcol, uint32_t, int16_t x1, int16_t y1,
                          int16_t x2, int16_t y2)
{
    const uint16_t style = bcol == None ? 0 : vstyle;
    if (style >= Fuellmuster::Anzahl)
        return;
    blatt.Brush.Bitmap = style >= 2 ? Fuellmuster::flaeche(style, bcol) : QImage();
    blatt.Brush.Style = style == 0 ? TCanvas::bsClear : TCanvas::bsSolid;
    blatt.Brush.Color = bcol;
    blatt.Rectangle(x1, y1, x2, y2);
}

uint32_t tGrObjekt::RGBtoColor(int32_t rot, int32_t gruen, int32_t blau)
{
    return qvx::ColorValue::fromRgb(rot, gruen, blau);
}

// Draws `w` nested rings that run from c1 (top and left) and c3 (bottom and right) towards c2.
// With w = 4 a channel going from 200 to 100 changes by -25 per ring and takes 200, 175, 150 and
// 125; c2 itself would only be reached by the ring after the last.
void tGrObjekt::ColorFrame(TCanvas &c, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, uint32_t c1,
                           uint32_t c2, uint32_t c3)
{
    // Also keeps the step calculation below from dividing by zero.
    if (w <= 0)
        return;
    using namespace qvx::ColorValue;
    // The channels are kept as doubles and rounded only for drawing, so rounding errors do not add
    // up from ring to ring.
    double hell[3] = {double(red(c1)), double(green(c1)), double(blue(c1))};
    double dunkel[3] = {double(red(c3)), double(green(c3)), double(blue(c3))};
    const double ziel[3] = {double(red(c2)), double(green(c2)), double(blue(c2))};
    double schrittHell[3], schrittDunkel[3];
    for (int k = 0; k < 3; ++k) {
        schrittHell[k] = (ziel[k] - hell[k]) / w;
        schrittDunkel[k] = (ziel[k] - dunkel[k]) / w;
    }
    // Drops the width, style and mode that an earlier drawing left in the pen; the rings then set
    // only its colour.
    c.Pen = TCanvas::TPen{};
    for (int ring = 0; ring < w; ++ring) {
        const uint32_t licht = RGBtoColor(runden(hell[0]), runden(hell[1]), runden(hell[2]));
        c.Pen.Color = licht;
        c.MoveTo(x1, y1);
        c.LineTo(x2, y1);
        // The path runs on from the top right corner, since LineTo starts where the last line
        // ended. Only the colour changes, for the right and bottom edges, and then changes back
        // for the left one.
        c.Pen.Color = RGBtoColor(runden(dunkel[0]), runden(dunkel[1]), runden(dunkel[2]));
        c.LineTo(x2, y2);
        c.LineTo(x1, y2);
        c.Pen.Color = licht;
        c.LineTo(x1, y1);
        for (int k = 0; k < 3; ++k) {
            hell[k] += schrittHell[k];
            dunkel[k] += schrittDunkel[k];
        }
        ++x1;
        ++y1;
        --x2;
        --y2;
    }
}

// Turns the point about the origin by `dw` degrees, so a caller subtracts the centre first and
// adds it again afterwards. 90 degrees takes (1, 0) to (0, 1), apart from rounding. Both results
// are worked out before x is overwritten, because yn needs the old x.
void tGrObjekt::drehe(double &x, double &y, double dw)
{
    const double a = dw * std::numbers::pi / 180;
    const double xn = std::cos(a) * x - std::sin(a) * y;
    const double yn = std::sin(a) * x + std::cos(a) * y;
    x = xn;
    y = yn;
}

// The counterpart of kopfLesen: name, switching type, variable and limit. No semicolon follows the
// last field, so the caller puts one before whatever comes next.
QString tGrObjekt::kopffelder() const
{
    QString felder;
    felder.reserve(2 * Objektname.size() + 48);
    RecordCodec::addpara_string(felder, Objektname);
    felder += u';';
    RecordCodec::addpara_int(felder, SW_Art);
    felder += u';';
    RecordCodec::addpara_int(felder, SW_VarIdx);
    felder += u';';
    RecordCodec::addpara_float(felder, SW_Grenzwert);
    return felder;
}

// The colour is written as a signed number and stiftLesen casts it back, so a value with the top
// bit set survives as a negative number.
QString tGrObjekt::stiftfelder() const
{
    QString felder;
    felder.reserve(36);
    RecordCodec::addpara_int(felder, int32_t(StiftFarbe));
    felder += u';';
    RecordCodec::addpara_int(felder, Stiftbreite);
    felder += u';';
    RecordCodec::addpara_int(felder, StiftMuster);
    return felder;
}

QString tGrObjekt::fuellfelder() const
{
    QString felder;
    felder.reserve(24);
    RecordCodec::addpara_int(felder, int32_t(FuellFarbe));
    felder += u';';
    RecordCodec::addpara_int(felder, FuellMuster);
    return felder;
}

// The target form has no name, and its limit is a whole number: 12.7 is written as 13.
QString tGrObjekt::zielkopf() const
{
    return setpara_int(SW_Art) + u';' + setpara_int(SW_VarIdx) + u';' + setpara_int(runden(SW_Grenzwert));
}

// Nothing is reported here: an unreadable field shows only in the state of `f`, which the caller
// has to check after its last field.
void tGrObjekt::kopfLesen(RecordFields &f)
{
    Objektname = f.nextString();
    SW_Art = uint16_t(f.nextInt());
    SW_VarIdx = uint16_t(f.nextInt());
    SW_Grenzwert = f.nextFloat();
}

void tGrObjekt::stiftLesen(RecordFields &f)
{
    StiftFarbe = uint32_t(f.nextInt());
    Stiftbreite = uint16_t(f.nextInt());
    StiftMuster = uint16_t(f.nextInt());
}

void tGrObjekt::fuellLesen(RecordFields &f)
{
    FuellFarbe = uint32_t(f.nextInt());
    FuellMuster = uint16_t(f.nextInt());
}

// Copies style, switching condition and box. The object's name and its marking are not copied, so
// a caller that wants them must set them itself.
void tGrObjekt::gemeinsamKopieren(tGrObjekt &ziel) const
{
    ziel.StiftFarbe = StiftFarbe;
    ziel.Stiftbreite = Stiftbreite;
    ziel.StiftMuster = StiftMuster;
    ziel.FuellFarbe = FuellFarbe;
    ziel.FuellMuster = FuellMuster;
    ziel.SW_Art = SW_Art;
    ziel.SW_Grenzwert = SW_Grenzwert;
    ziel.SW_VarIdx = SW_VarIdx;
    ziel.left = left;
    ziel.top = top;
    ziel.width = width;
    ziel.height = height;
}
