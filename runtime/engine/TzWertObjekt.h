#pragma once

#include <QString>

#include <cstdint>

namespace qvx::rt {

// What the main cycle asks of a picture object that shows or takes PLC values
// (bar graph, trend plot, text-list and graphic-list objects, input/output
// field, touch key), besides the TzObj operations. Such a class derives from
// TzObj (or TzEditObj) and from this. Variables are 0-based; -1 is none.
//
// The cycle reads the variable that get_eaadresse(false) names (the bar
// graph's eaadresse, the trend's wadr, the lists' and the field's read
// variable, the touch key's own) and hands its value to setwertvariable, or,
// for a text field (gettyp true), its text to setstringvariable.
class TzWertObjekt {
public:
    virtual ~TzWertObjekt();

    virtual void setwertvariable(double wert) {}
    virtual void setstringvariable(const QString &text) {}
    // Trend plot: the value of its status variable.
    virtual void setstatusvariable(double wert) {}
    // Touch key: the value of its LED variable.
    virtual void setLEDwertvariable(double wert) {}
    // Input/output field: true for a text field.
    virtual bool gettyp() const { return false; }

    // Trend plot: its status variable (sadr).
    virtual int32_t statusvariable() const { return -1; }
    // Touch key: its LED variable when the LED is enabled.
    virtual int32_t ledvariable() const { return -1; }
    // Touch key: its function variable when its function code is 3 to 8.
    virtual int32_t funktionsvariable() const { return -1; }
    // Touch key: released when its picture is left (ResetBotton).
    virtual void ResetBotton() {}

    // A variable field of a record (1-based) as a 0-based variable; 0 and
    // numbers beyond the Word range name none (-1), which reads as 0.
    static int32_t variable_aus_feld(int32_t feld);
};

} // namespace qvx::rt
