#pragma once

#include "tZweiEckObjekt.h"

// A trend plot: on the target, the course of a value variable over time
// inside the rectangle, run by a status variable, sampled at a fixed
// interval, with an optional time scale along one edge. The editor draws a
// placeholder: the filled rectangle, the value and time arrows, a strip of
// one fifth at the value's start side and the scale with label places.
class tObjektPlotgraf : public tZweiEckObjekt {
public:
    static constexpr QStringView Tag = u"-ObjektPlotgraf(";
    static constexpr QStringView Zieltag = u"-(OPlotgraf;";
    // The bitmap font of the time scale's labels.
    static constexpr QStringView Achsenfont = u"3_______.FON";
    // What the label places show in the editor.
    static constexpr QStringView Zeitmuster = u"%%:%%";

    tObjektPlotgraf();

    real48 minwert{};
    real48 maxwert{};
    // 0: time runs to the right, the scale lies below; 1: time runs
    // downwards, the scale lies on the left.
    uint8_t laufrichtung = 0;
    // Sample interval, 1 to 9 (qvx::TrendTakt).
    uint8_t takt = 1;
    // Time scale: 1 none, 2 clock time, 3 running time.
    uint8_t zeitachse = 1;
    // Colour of the time scale.
    uint32_t zfarbe = 15;
    // VariablenIndex of the value and of the status variable, 0 for none.
    uint16_t wadr = 1;
    uint16_t sadr = 1;

    // What the drawing tool sets on a new trend plot.
    void werkzeugvorgaben();

    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;
    bool oldladen(const tload &ldprg) override;
    bool newladen(QString &st) override;
    QString getzsatz() override;
    QString name() override;
    int32_t getsize() override;
    bool VariableUsed(int32_t nr) override;
    void VariablenBesuchen(const std::function<void(uint16_t &nummer)> &besuch) override;
    void ChangeVarIdx(uint16_t aoldidx, uint16_t anewidx) override;
    std::unique_ptr<tGrafikobjekt> objcopy() override;
    void draw(TCanvas &blatt) override;

private:
    // The fields after the name; the old sectioned record has a palette
    // index in place of the scale colour.
    void felderLesen(RecordFields &f, bool farbeAlsIndex);
    void skalaZeichnen(TCanvas &blatt);
    // A label place with its top-left corner at x, y, `breite` x `hoehe`.
    void beschriftungZeichnen(TCanvas &blatt, int x, int y, int breite, int hoehe);
};
