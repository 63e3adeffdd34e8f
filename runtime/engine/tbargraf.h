#pragma once

#include "TzObj.h"
#include "TzWertObjekt.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <optional>

namespace qvx::rt {

// A bar graph ("-(OBargraf;"): fills the part of its rectangle that the
// variable's value takes between `minwert` (empty) and `maxwert` (full),
// growing in the direction `laufrichtung`. Only the bar is drawn.
class tbargraf : public TzObj, public TzWertObjekt {
public:
    static constexpr uint8_t Kennung = 8;

    tbargraf();
    bool laden(const QString &rest) override;
    uint8_t getkennung() const override { return Kennung; }
    int32_t get_eaadresse(bool) const override { return eaadresse; }
    void setwertvariable(double wert) override;
    void Zeigen() override;

    // The bar for the last value: its two corners, from the start edge of
    // the direction; none for an unknown direction.
    std::optional<std::array<QPoint, 2>> balken() const;

    std::array<QPoint, 2> punkt{};
    double minwert = 0;
    double maxwert = 0;
    // 0 left to right, 1 top to bottom, 2 right to left, 3 bottom to top.
    uint8_t laufrichtung = 3;
    int32_t eaadresse = -1;
    double barwert = 0;
};

} // namespace qvx::rt
