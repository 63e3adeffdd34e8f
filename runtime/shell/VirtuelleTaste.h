#pragma once

class QKeyEvent;

namespace qvx::rt {

// The one table from Qt's keys to the virtual-key codes of the panel's key
// tables: letters and digits by their character, the keypad by its own codes,
// the function, cursor and control keys by theirs. A shifted digit of the US
// layout ("&" for Shift + 7) counts as its digit key. 0 for a key the tables
// do not know.
int virtuelleTaste(const QKeyEvent &event);

} // namespace qvx::rt
