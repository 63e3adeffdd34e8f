#pragma once

#include "tZweiEckObjekt.h"

// A bar that shows one variable's value between a lower and an upper bound,
// growing in one of four directions. The editor draws a placeholder: the
// filled rectangle, a strip of one fifth at the start side and an arrow.
class tObjektBargraf : public tZweiEckObjekt {
public:
    static constexpr QStringView Tag = u"-ObjektBargraf(";
    static constexpr QStringView Zieltag = u"-(OBargraf;";

    tObjektBargraf();

    real48 minwert{};
    real48 maxwert{};
    // 0 left to right, 1 top to bottom, 2 right to left, 3 bottom to top.
    uint8_t laufrichtung = 3;
    // VariablenIndex of the shown variable, 0 for none.
    uint16_t badresse = 0;

    // What the drawing tool sets on a new bar graph: bounds 0 to 100, growing upwards.
    void werkzeugvorgaben();

    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;
    bool oldladen(const tload &ldprg) override;
    bool newladen(QString &st) override;
    QString name() override;
    int32_t getsize() override;
    bool VariableUsed(int32_t nr) override;
    void VariablenBesuchen(const std::function<void(uint16_t &nummer)> &besuch) override;
    void ChangeVarIdx(uint16_t aoldidx, uint16_t anewidx) override;
    std::unique_ptr<tGrafikobjekt> objcopy() override;
    void draw(TCanvas &blatt) override;

private:
    // The fields after the head: corners, direction, bounds, variable.
    void felderLesen(RecordFields &f);
};
