#pragma once

#include "tGrafikobjekt.h"

#include "qvxtypes.h" // editor/model

#include <array>

struct SprachText;

// An axis-parallel rectangle given by two free corners, kept in the order
// given (corner 0 may lie right of or below corner 1). Handles 0-7 resize it
// unless groesseFest(); the handle mode has no effect. Turning moves only its
// centre.
class tZweiEckObjekt : public tGrafikobjekt {
public:
    tZweiEckObjekt();

    std::array<tpunkt, 2> punkt{};

    // Places the corners from the first click (x1, y1) and the second (x2, y2).
    void platzieren(double x1, double y1, double x2, double y2);

    // Handles or the rectangle with its edges.
    bool getroffen(int32_t x, int32_t y) override;
    void NeuBerechnen() override;
    void objdreh(tpunkt pkt, int32_t winkel) override;
    void setpoint(int32_t index, int32_t x, int32_t y) override;

protected:
    std::span<tpunkt> punkte() override { return punkt; }
    // True while the kind keeps its size: the resize handles do nothing.
    virtual bool groesseFest() const { return false; }
    // The placeholder's box: the corners' rectangle in the object's own pen
    // and fill; then NeuBerechnen.
    void kastenZeichnen(TCanvas &blatt);
    // The placeholder's direction marks in the current pen: a strip of one
    // fifth at the start side (pattern `muster` in `farbe`) and an arrow to
    // the middle of the far side; 0 right, 1 down, 2 left, 3 up, else nothing.
    void richtungZeichnen(TCanvas &blatt, int richtung, uint16_t muster, uint32_t farbe);
    // Only the arrow of a direction.
    void pfeilZeichnen(TCanvas &blatt, int richtung);
    // Whether the project in work has a variable with this VariablenIndex.
    static bool variableVorhanden(uint16_t index);
    // The check's line "Objekt [name] text" through BackInfo.
    void objektMelden(int32_t level, const BackinfoProcedure &BackInfo, const SprachText &text);
    // The rule and both corners as whole numbers, as the target record holds them.
    void ganzzahlkopfLesen(RecordFields &f);
    // Old binary numbers; false when the file ended early.
    static bool bytesLesen(const tload &ldprg, void *data, uint16_t anz);
    static bool real48Lesen(const tload &ldprg, real48 &wert);
};
