#pragma once

#include "tuhrobj.h"

#include <QTime>

namespace qvx::rt {

// The panel's current time of day ("-(OZeit;"): hours and minutes with a
// separator that blinks with the second, in 24-hour mode or in 12-hour mode
// with the morning or afternoon text.
class ttimeobj : public tuhrobj {
public:
    static constexpr uint8_t Kennung = 14;

    // The bits of `status`.
    enum : uint8_t {
        Std24 = 1,
        StundeMitNull = 2,
    };

    ttimeobj();
    bool laden(const QString &rest) override;
    uint8_t getkennung() const override { return Kennung; }
    // Formats the time of the panel's clock.
    void Update_Values() override;

    // The text for a time: the separator from the second half of the second on is a blank.
    static QString zeittext(uint8_t status, const QString &stAM, const QString &stPM, const QString &tz, QTime zeit);

    QString stAM;  // at most 3 characters each
    QString stPM;
    uint16_t h = 0, m = 0, s = 0, ms = 0;
};

} // namespace qvx::rt
