#pragma once

#include "TzObj.h"

#include <algorithm>
#include <array>

namespace qvx::rt {

// A closed polygon ("-(OPoly;") of at most 51 points, filled and outlined;
// its pen is 1 pixel wide when the record says 1 and 3 pixels otherwise.
class tpoly : public TzObj {
public:
    static constexpr uint8_t Kennung = 4;
    static constexpr int MaxPunkte = 51;

    tpoly();
    bool laden(const QString &rest) override;
    uint8_t getkennung() const override { return Kennung; }
    void Zeigen() override;
    std::span<const QPoint> Zeichenpunkte() const override
    {
        return std::span<const QPoint>(punkt).first(std::min<size_t>(anzpunkte, punkt.size()));
    }

    uint16_t anzpunkte = 0;
    std::array<QPoint, MaxPunkte> punkt{};
};

} // namespace qvx::rt
