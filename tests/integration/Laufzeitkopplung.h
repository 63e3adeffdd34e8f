#pragma once

// The runtime's side of a coupling test, compiled apart as Laufzeitleser.
#include <QString>

// Reads "PROJECT.RUN" of the runtime's folder "projekt", takes the PLC
// values as the runtime does for a project with fixed port settings, runs the
// communication thread and returns variable `nummer`'s text (1-based, as the
// project counts) once two read passes have ended; empty when none did in
// `wartenMs`.
QString laufzeitVariableLesen(int nummer, int wartenMs);
