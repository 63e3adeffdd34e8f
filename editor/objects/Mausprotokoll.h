#pragma once

#include <QSize>
#include <functional>

// State of the mouse protocol shared by every object and handle of the editor.

// True from a press on an object or handle until the first dragging move or
// the release.
extern bool ErsteBewegung;

// On the first dragging move after a press: pushes one undo snapshot of the
// open picture (AktBild) and clears ErsteBewegung. Later moves do nothing.
void undo_bei_erster_bewegung();

// The screen of the open project's terminal type, which bounds every drag.
QSize terminal_aufloesung();
