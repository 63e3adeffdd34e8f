/*
 * Turns the stream of reports into panel actions, with the counting state held in the object's
 * fields between calls.
 */
#include "Fehlerpanelregel.h"

namespace qvx::rt {

Fehlerpanelregel::Aktion Fehlerpanelregel::melden(uint16_t code)
{
    if (code == LetzterFehlerCode)
        return Aktion::Nichts;
    if (code == ErrorLastNum)
        ++ErrorSeriCout;
    ErrorLastNum = code;
    // From a fresh object, code 5 four times counts 0, 1, 2, 3: only the fourth report shows the
    // panel.
    if (ErrorSeriCout <= 2 && code != 0)
        return Aktion::Nichts;
    LetzterFehlerCode = code;
    if (code == 0) {
        ErrorSeriCout = 0;
        return Aktion::Verbergen;
    }
    return Aktion::Zeigen;
}

} // namespace qvx::rt
