#pragma once

#include "tGrafikobjekt.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>

class tProjekt;

// Keeps pasted objects on the lists they showed where they were copied:
// a text-list object refers to its text list by number and goes to the
// target's list of the same name (or to none, number 0, which the check
// reports); a graphic-list object names its list and is reported when the
// target has no list of that name.
class ListenBindung {
public:
    // Text list number -> name.
    using Namen = QMap<int32_t, QString>;

    // What the text list numbers used by `objekte` (group members
    // included) name in `projekt`; numbers without a list are left out.
    static Namen textlisten(const tGrafikObjektArray &objekte, const tProjekt &projekt);

    // Moves every text-list object of `objekte` whose number `quelle` names
    // to the list of that name in `ziel`. One line per object that is
    // without its list in `ziel` afterwards.
    static QStringList anwenden(tGrafikObjektArray &objekte, const Namen &quelle, const tProjekt &ziel);
};
