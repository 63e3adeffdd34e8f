#pragma once

#include <QString>

// The close request a window manager sends for Alt+F4 or a window's close
// button (ICCCM: a WM_PROTOCOLS client message naming WM_DELETE_WINDOW) to
// the window `fenster` on the X server `display`, sent by a client of its
// own; false when the server could not be reached.
bool schliessenErbitten(const QString &display, unsigned long fenster);
