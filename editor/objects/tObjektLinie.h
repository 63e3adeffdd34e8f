#pragma once

#include "tGrafikobjekt.h"

#include <array>

// A straight line between two points, drawn with the object's pen. Its two
// handles (start and end point) show whenever it is marked.
class tObjektLinie : public tGrafikobjekt {
public:
    static constexpr QStringView Tag = u"-ObjektLine(";
    static constexpr QStringView Zieltag = u"-(OLine;";

    tObjektLinie();

    // Start and end point.
    std::array<tpunkt, 2> punkt{};

    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    bool oldladen(const tload &ldprg) override;
    bool newladen(QString &st) override;
    // Inside the line's box and within about 2 pixels of it.
    bool getroffen(int32_t x, int32_t y) override;
    void NeuBerechnen() override;
    QString name() override;
    int32_t getsize() override;
    std::unique_ptr<tGrafikobjekt> objcopy() override;
    void draw(TCanvas &blatt) override;
    void setpoint(int32_t index, int32_t x, int32_t y) override;

protected:
    void griffePlatzieren() override;
    std::span<tpunkt> punkte() override { return punkt; }
};
