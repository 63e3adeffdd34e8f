#pragma once

#include <QString>

#include <cstdint>

class tBild;
class tProjekt;

// Where a picture of the project uses a variable, text list or graphic list:
// the first picture (in project order) that does, or nullptr.
class Verwendung {
public:
    // Objects of a picture first, then its soft keys; the project's global
    // keys are not asked.
    static tBild *variable(tProjekt &projekt, uint16_t nummer);
    // Objects only.
    static tBild *textliste(tProjekt &projekt, uint16_t nummer);
    static tBild *grafikliste(tProjekt &projekt, const QString &name);
};
