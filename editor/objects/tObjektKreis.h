#pragma once

#include "tGrafikobjekt.h"

#include <array>

// A filled circle or ellipse held as a closed ring of 47 points, so that it
// turns, resizes and mirrors like the other shapes. Handles: 0 rotate and 1
// centre (rotate mode), 2-9 resize (normal mode); no point handles.
class tObjektKreis : public tGrafikobjekt {
public:
    static constexpr QStringView Tag = u"-ObjektKreis(";
    static constexpr QStringView Zieltag = u"-(OKreis;";
    static constexpr int Punktzahl = 47;

    tObjektKreis();

    // The ring; the last point equals the first after every NeuBerechnen.
    std::array<tpunkt, Punktzahl> punkt{};

    // Places the circle with the first click (x1, y1) as centre and the radii
    // given by the second (x2, y2).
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
