#pragma once

#include "tGrafikobjekt.h"

#include <QSize>

// Moving the marked objects of a picture with the arrow keys. A step of
// (dx, dy) is allowed for an object when it keeps the object's left or top
// edge above 0 (moving left or up) or its right or bottom edge below the
// screen's width or height (moving right or down).
bool tastenschritt_erlaubt(const tGrObjekt &objekt, int dx, int dy, QSize bildschirm);

// True when at least one marked object of `objekte` may take the step.
bool tastenschritt_moeglich(tGrafikObjektArray &objekte, int dx, int dy, QSize bildschirm);

// Moves each marked object that may take the step and has every marked
// object recompute its geometry; answers how many moved.
int markierte_schieben(tGrafikObjektArray &objekte, int dx, int dy, QSize bildschirm);
