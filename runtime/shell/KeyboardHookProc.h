#pragma once

class QKeyEvent;

namespace qvx::rt {

class TRTMain;

// The runtime's keyboard hook: sees every key before the focused control and
// returns true to swallow it. The main form's Print and Esc handling and the
// wake-up of the screen; every key passes while there is no main form.
bool KeyboardHookProc(const QKeyEvent &key);
// The main form whose keys the hook handles; nullptr: none.
void KeyboardHookZiel(TRTMain *form);

} // namespace qvx::rt
