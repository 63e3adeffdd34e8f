#pragma once

#include "tGrundObjekt.h"

#include <QString>
#include <cstdint>

// One physical key of a terminal front as its definition file describes it:
// its name, its rectangle on the front picture and the key code it produces on
// each of the four levels (plain, Shift, Ctrl, Alt).
class tTastenfeld : public tGrundObjekt {
public:
    tTastenfeld();

    QString TastenName;
    uint16_t TastenIndex = 0;
    int16_t x1 = 0;
    int16_t y1 = 0;
    int16_t x2 = 0;
    int16_t y2 = 0;
    QString ebene1name;
    uint16_t ebene1nummer = 0;
    QString ebene2name;
    uint16_t ebene2nummer = 0;
    QString ebene3name;
    uint16_t ebene3nummer = 0;
    QString ebene4name;
    uint16_t ebene4nummer = 0;
    bool sichtbar = false;

    // True when the key produces `tastenCode` on one of its levels.
    bool erzeugt(uint16_t tastenCode) const;
};
