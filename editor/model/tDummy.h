#pragma once

#include "tGrundObjekt.h"

// A header node of the project tree; the main window gives it one of the
// "...Kopf" kinds.
class tDummy : public tGrundObjekt {
public:
    tDummy() = default;
    explicit tDummy(satztyp art) { datatype = art; }
};
