#pragma once

#include "tGrafikobjekt.h"

#include <array>

// A filled four-cornered shape: starts axis-parallel, but its corners are
// free points, so it can be rotated, sheared, resized and mirrored.
// Handles: 0-3 corners (point mode), 4-11 resize (normal mode), 12 rotate
// and 13 centre (rotate mode).
class tObjektRechteck : public tGrafikobjekt {
public:
    static constexpr QStringView Tag = u"-ObjektRechteck(";
    static constexpr QStringView Zieltag = u"-(OBar;";

    tObjektRechteck();

    // The corners p0 to p3 in drawing order and p4, a copy of p0 closing the ring.
    std::array<tpunkt, 5> punkt{};
    // Declared beside punkt; unused.
    std::array<tpunkt, 5> spunkt{};

    // Places the rectangle from the first click (x1, y1) to the second (x2, y2).
    void platzieren(double x1, double y1, double x2, double y2);

    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    bool oldladen(const tload &ldprg) override;
    bool newladen(QString &st) override;
    bool getroffen(int32_t x, int32_t y) override;
    void NeuBerechnen() override;
    QString name() override;
    int32_t getsize() override;
    void setBoebelMode(TBoebelMode aBoebelMode) override;
    std::unique_ptr<tGrafikobjekt> objcopy() override;
    void draw(TCanvas &blatt) override;
    void setpoint(int32_t index, int32_t x, int32_t y) override;

protected:
    void griffePlatzieren() override;
    std::span<tpunkt> punkte() override { return punkt; }
};
