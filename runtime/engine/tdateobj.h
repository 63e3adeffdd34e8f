#pragma once

#include "tuhrobj.h"

#include <QDate>

namespace qvx::rt {

// The panel's current date ("-(ODatum;"): day, month and year in the order
// and form of the `status` bits, joined by the separator.
class tdateobj : public tuhrobj {
public:
    static constexpr uint8_t Kennung = 13;

    // The bits of `status`.
    enum : uint8_t {
        MonatTagJahr = 1,
        TagMonatJahr = 2,
        JahrMonatTag = 4,
        TagMitNull = 8,
        MonatMitNull = 16,
        JahrVierstellig = 32,
    };

    tdateobj();
    bool laden(const QString &rest) override;
    uint8_t getkennung() const override { return Kennung; }
    // Formats today's date of the panel's clock.
    void Update_Values() override;

    // The text for a date: the highest order bit decides the order, none
    // gives an empty text.
    static QString datumstext(uint8_t status, const QString &tz, QDate datum);

    uint16_t t = 0, m = 0, j = 0;
    uint16_t w = 0;
};

} // namespace qvx::rt
