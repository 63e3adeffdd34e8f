#pragma once

#include "PlcStatus.h"

#include <QMetaType>

namespace qvx::rt {

// The communication thread's report to the main form (OnRead): "#" after a
// full read pass or a served write order, "!" at once after a failure, with
// the source and code of the error (and the failing address for its text).
struct PlcReadEvent {
    static constexpr char Daten = '#';
    static constexpr char Fehler = '!';

    char Zeichen = Daten;
    PlcStatus status;

    uint16_t source() const { return status.source(); }
    uint16_t error() const { return status.code(); }
    bool operator==(const PlcReadEvent &) const = default;
};

} // namespace qvx::rt

Q_DECLARE_METATYPE(qvx::rt::PlcReadEvent)
