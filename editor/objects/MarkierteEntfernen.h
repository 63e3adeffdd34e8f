#pragma once

#include "tGrafikobjekt.h"

#include <functional>

// Removes the marked objects of `objekte`, walking from the last to the
// first. With `inGruppen` a group is first searched the same way and goes
// too when that leaves it empty (the delete command); without, only the
// marked objects of this level go (the cut command, which removes exactly
// what it copied). `vorEntfernen` sees each object before it is destroyed.
// Answers how many objects of this level and below were removed.
int markierte_entfernen(tGrafikObjektArray &objekte, bool inGruppen,
                        const std::function<void(tGrafikobjekt &)> &vorEntfernen = {});
