#pragma once

class QKeyEvent;

namespace qvx::rt {

// The runtime's keyboard hook: sees every key before the focused control and
// returns true to swallow it (Print and Esc handling, key logging). Stand-in:
// lets every key pass.
bool KeyboardHookProc(const QKeyEvent &key);

} // namespace qvx::rt
