#pragma once

// The runtime's side of a coupling test, compiled apart as Laufzeitleser.
#include <QString>

#include <functional>

// Reads "PROJECT.RUN" of the runtime's folder "projekt", takes the PLC
// values as the runtime does for a project with fixed port settings, runs the
// communication thread and returns variable `nummer`'s text (1-based, as the
// project counts) once two read passes have ended; empty when none did in
// `wartenMs`.
QString laufzeitVariableLesen(int nummer, int wartenMs);

// As above, but once a read pass has ended writes `wert` to variable
// `nummer` as an entry does and runs on until `angekommen` (asked of the
// peer) holds; false when it did not in `wartenMs`.
bool laufzeitVariableSchreiben(int nummer, const QString &wert, const std::function<bool()> &angekommen,
                               int wartenMs);
