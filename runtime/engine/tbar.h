#pragma once

#include "TzObj.h"

#include <array>

namespace qvx::rt {

// A rectangle ("-(OBar;"): four corners in drawing order, filled and
// outlined. The picture's background is one of these, first on its sheet.
class tbar : public TzObj {
public:
    static constexpr uint8_t Kennung = 2;

    tbar();
    bool laden(const QString &rest) override;
    uint8_t getkennung() const override { return Kennung; }
    void Zeigen() override;
    std::span<const QPoint> Zeichenpunkte() const override { return punkt; }

    // The four corners and a closing copy of the first.
    std::array<QPoint, 5> punkt{};
};

} // namespace qvx::rt
