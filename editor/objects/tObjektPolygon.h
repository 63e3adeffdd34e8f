#pragma once

#include "tGrafikobjekt.h"

#include <array>

// A filled closed polygon of up to 50 placed points plus the closing copy of
// the first. Handles: 0 rotate and 1 centre (rotate mode), 2-9 resize
// (normal mode), 10 + k for point k (point mode; CreateBoebel makes them).
class tObjektPolygon : public tGrafikobjekt {
public:
    static constexpr QStringView Tag = u"-ObjektPolygon(";
    static constexpr QStringView Zieltag = u"-(OPoly;";
    static constexpr int MaxPunkte = 51;
    static constexpr int MaxGesetzt = 50;

    tObjektPolygon();

    // Points in use, the closing copy included.
    uint16_t anzpunkte = 0;
    std::array<tpunkt, MaxPunkte> punkt{};

    // One handle per point in use, from index 10 on (not placed).
    void CreateBoebel();
    // One click of the polygon tool: the first sets p0; a further click
    // appends its point unless it equals p0 or the last point or 50 points
    // are placed, in which case it closes the polygon (a copy of p0 is
    // appended, the point handles are made and placed). True once closed.
    bool platzieren(double x, double y);

    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // A count above the 51 points that the polygon holds keeps the first 51
    // and answers false.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    // Keeps at most 50 points and skips the bytes of the others.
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
    void griffeErgaenzen() override;
    std::span<tpunkt> punkte() override { return std::span(punkt).first(anzpunkte); }

private:
    // Point handles to make: the points when CreateBoebel last ran.
    int m_punktgriffe = 0;
    // Reads the count and that many points (at most 51); false when it was more.
    bool punkteMitAnzahlLesen(RecordFields &f);
};
