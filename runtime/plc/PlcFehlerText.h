#pragma once

#include "LaufzeitText.h"
#include "PlcStatus.h"

#include <QString>

namespace qvx::rt {

class tSprache;

// The texts of the communication thread's outcomes, from the language texts
// when `sprache` is given, else the built-in German ones. Safe to call from
// any thread.
namespace PlcFehlerText {

// The language text of a code; nullptr for a number above the highest.
const LaufzeitText *textOf(uint16_t code);
// fehler_text: the code's message with its address or length filled in.
QString fehler_text(const PlcStatus &status, const tSprache *sprache = nullptr);
// fehlerquelle_text: the source's text followed by "-> "; empty for an unknown source.
QString fehlerquelle_text(uint16_t source, const tSprache *sprache = nullptr);

} // namespace PlcFehlerText

} // namespace qvx::rt
