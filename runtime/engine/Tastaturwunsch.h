#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace qvx::rt {

// What an input field asks of the on-screen keyboard it opens.
struct Tastaturwunsch {
    QString caption;
    bool numerisch = false;  // the numeric pad; otherwise the full layout
    bool passwort = false;
    double MinValue = 0;
    double MaxValue = 0;
    int Nachkomma = 0;
    QString text;  // the input line's text at the start
    // Each key of the keyboard, as a key code of the field.
    std::function<void(uint16_t &taste)> taste;
    // Whether whoever is logged on now may still enter into the field; a
    // log-off after which it may not closes the keyboard.
    std::function<bool()> freigegeben;
};

} // namespace qvx::rt
