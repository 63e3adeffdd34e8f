/*
 * Draws a drag handle and turns mouse events on it into position changes for its owner. A press
 * inside the box sets MausL, each move then passes the index and the pointer position to
 * OnChangePos, and the release clears MausL. The handle does not move itself; its box changes only
 * through SetPos. SetShape has to come before SetPos, which takes the box size from the shape.
 */
#include "TBoebel.h"

#include "Mausprotokoll.h"

TBoebel::TBoebel() = default;

void TBoebel::SetPos(double ax, double ay)
{
    // The box has halb pixels on either side of a middle one: a plain handle at ax = 100 starts at
    // 97 and is 7 wide, and mitte() gives 97 + 6 / 2 = 100 back.
    const double halb = (fShape == stRotate || fShape == stMitte) ? 5 : 3;
    left = ax - halb;
    top = ay - halb;
    width = height = 2 * halb + 1;
}

void TBoebel::SetFarbe(uint32_t c)
{
    setzen(farbe, c);
}

int32_t TBoebel::cursorNummer(TShapeType shape)
{
    switch (shape) {
    case stHoriz: return 23;
    case stVert: return 21;
    case stSlash: return 22;
    case stBackslash: return 20;
    case stRotate: return 25;
    default: return 24;
    }
}

void TBoebel::draw(TCanvas &blatt)
{
    if (!fVisible)
        return;
    blatt.Pen = TCanvas::TPen{};
    blatt.Brush = TCanvas::TBrush{farbe, TCanvas::bsSolid, {}};
    const int x1 = int(left), y1 = int(top), x2 = int(left + width), y2 = int(top + height);
    switch (fShape) {
    case stCircle:
    case stRotate: blatt.Ellipse(x1, y1, x2, y2); break;
    case stMitte: {
        blatt.Ellipse(x1, y1, x2, y2);
        // Cleared before the larger ring, which would otherwise paint over the disc just drawn.
        blatt.Brush.Style = TCanvas::bsClear;
        blatt.Ellipse(x1 - 5, y1 - 5, x2 + 5, y2 + 5);
        const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
        blatt.MoveTo(x1 - 10, my);
        blatt.LineTo(x2 + 10, my);
        blatt.MoveTo(mx, y1 - 10);
        blatt.LineTo(mx, y2 + 10);
        break;
    }
    default: blatt.Rectangle(x1, y1, x2, y2); break;
    }
}

bool TBoebel::getroffen(int32_t x, int32_t y)
{
    return fVisible && tGrObjekt::getroffen(x, y);
}

int32_t TBoebel::GetCursorId(int32_t x, int32_t y)
{
    return getroffen(x, y) ? cursorNummer(fShape) : -1;
}

bool TBoebel::HMouseDown(TMouseButton, TShiftState, int32_t X, int32_t Y)
{
    ErsteBewegung = true;
    if (!getroffen(X, Y))
        return false;
    MausX = X;
    MausY = Y;
    MausL = true;
    SetFarbe(Rot);
    return true;
}

bool TBoebel::HMouseMove(TShiftState, int32_t X, int32_t Y)
{
    if (!fVisible || !MausL)
        return false;
    // The snapshot has to come before OnChangePos, or undo would store the state after the first
    // step of the drag.
    undo_bei_erster_bewegung();
    if (OnChangePos)
        OnChangePos(findex, X, Y);
    SetFarbe(Blau);
    return true;
}

bool TBoebel::HMouseUp(TMouseButton, TShiftState, int32_t, int32_t)
{
    // There is no hit test here, so a release outside the box ends the drag too.
    ErsteBewegung = false;
    MausL = false;
    SetFarbe(Weiss);
    return true;
}
