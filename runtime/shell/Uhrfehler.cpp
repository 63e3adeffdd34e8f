/*
 * Turns a clock error into one message: three kinds have a fixed text, while a system failure
 * leaves the switch and has its reason put into the text.
 */
#include "Uhrfehler.h"

#include "udeclare.h"

namespace qvx::rt {

QString uhrfehler_text(const ClockError &fehler, const std::function<QString(const LaufzeitText &)> &GT)
{
    switch (fehler.kind) {
    case ClockError::NotValid:
        return GT(LaufzeitTexte::T20164);
    case ClockError::BeforeEpoch:
        return GT(LaufzeitTexte::T20165);
    case ClockError::NotPermitted:
        return GT(LaufzeitTexte::T20163);
    case ClockError::SystemFailure:
        break;
    }
    return prozent_text_einsetzen(GT(LaufzeitTexte::T20166), fehler.reason);
}

} // namespace qvx::rt
