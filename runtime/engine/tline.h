#pragma once

#include "TzObj.h"

#include <array>

namespace qvx::rt {

// A line ("-(OLine;") in a solid pen; its end point is not drawn.
class tline : public TzObj {
public:
    static constexpr uint8_t Kennung = 1;

    tline();
    bool laden(const QString &rest) override;
    uint8_t getkennung() const override { return Kennung; }
    void Zeigen() override;
    std::span<const QPoint> Zeichenpunkte() const override { return punkt; }

    std::array<QPoint, 2> punkt{};
};

} // namespace qvx::rt
