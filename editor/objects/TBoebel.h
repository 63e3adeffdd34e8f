#pragma once

#include "tGrObjekt.h"

// A drag handle of a marked object: a small box centred on one point of its
// owner. Pressing it turns it red, dragging it blue (and calls OnChangePos
// with its index), releasing it white again.
class TBoebel : public tGrObjekt {
public:
    static constexpr uint32_t Weiss = 0xFFFFFF;
    static constexpr uint32_t Rot = 0x0000FF;
    static constexpr uint32_t Blau = 0xFF0000;

    TBoebel();

    TOnChangePos OnChangePos;
    int32_t findex = -1;
    uint32_t farbe = Weiss;
    TShapeType fShape = stCircle;

    void SetIndex(int32_t index) { findex = index; }
    // Centres the box on (ax, ay): 11 x 11 for the rotate and centre
    // handles, 7 x 7 for the others.
    void SetPos(double ax, double ay);
    void SetFarbe(uint32_t c);
    void SetShape(TShapeType aShape) { fShape = aShape; }
    // The point the box is centred on: its middle pixel.
    tpunkt mitte() const { return {left + (width - 1) / 2, top + (height - 1) / 2}; }

    void draw(TCanvas &blatt) override;
    // Visible and inside the box, edges included.
    bool getroffen(int32_t x, int32_t y) override;
    int32_t GetCursorId(int32_t x, int32_t y) override;
    bool HMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    bool HMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    bool HMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

    // The cursor slot of a shape: 20 to 25.
    static int32_t cursorNummer(TShapeType shape);
};
