#pragma once

#include <QPen>

#include <cstdint>

// Pens as the picture objects draw with them. Colours are the system's
// values; $1FFFFFFF gives no pen.
namespace qvx::rt::Zeichenstift {

// A solid pen. Width 0 and 1 draw one pixel and leave out the end point of
// a line; wider pens have round ends and joins.
QPen voll(uint32_t farbe, int breite);
// A pen by pen pattern: 0 and 4 and above solid; 1 dash 1, gap 1;
// 2 dash 1, gap 1, dash 2, gap 1; 3 dash 2, gap 1 (lengths in pixels).
QPen gemustert(uint32_t farbe, int breite, int muster);

} // namespace qvx::rt::Zeichenstift
