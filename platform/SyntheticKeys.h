#pragma once

#include <QString>
#include <Qt>

// Key events made by the program (the list panels' Esc, Print and Delete
// buttons, the hook's Tab): posted to the focus window, which hands them to
// its focus object as if typed, so the KeyboardHook sees them too.
// Each returns false when no window has the focus.
namespace qvx::SyntheticKeys {

bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
bool release(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Press and release.
bool click(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The text a typed key carries ("\x1b" for Esc, "\t" for Tab, "a" or "A" for
// a letter key); empty for keys without one.
QString textOf(Qt::Key key, Qt::KeyboardModifiers modifiers);

} // namespace qvx::SyntheticKeys
