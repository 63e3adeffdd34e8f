#pragma once

#include "TzObj.h"

#include <array>

namespace qvx::rt {

// A circle or ellipse ("-(OKreis;"): 46 points on the curve and a closing
// copy of the first, filled and outlined.
class tcircle : public TzObj {
public:
    static constexpr uint8_t Kennung = 3;
    static constexpr int Punktanzahl = 47;

    tcircle();
    bool laden(const QString &rest) override;
    uint8_t getkennung() const override { return Kennung; }
    void Zeigen() override;
    std::span<const QPoint> Zeichenpunkte() const override { return punkt; }

    std::array<QPoint, Punktanzahl> punkt{};
};

} // namespace qvx::rt
