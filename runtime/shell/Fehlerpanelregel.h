#pragma once

#include <cstdint>

namespace qvx::rt {

// When the main form's error panel appears and goes: a steady error is shown
// once the reports repeating the previous code have been counted three
// times; a different error is then shown at once; the first good report
// after it hides the panel and resets the count.
class Fehlerpanelregel {
public:
    enum class Aktion { Nichts, Zeigen, Verbergen };

    // One report of the communication thread (0: good).
    Aktion melden(uint16_t code);

    uint16_t LetzterFehlerCode = 0xFFFF;  // the code last shown or cleared
    int ErrorLastNum = 0;                 // the code of the previous report
    int ErrorSeriCout = 0;                // reports that repeated their predecessor
};

} // namespace qvx::rt
