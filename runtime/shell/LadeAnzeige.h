#pragma once

#include <QString>

namespace qvx::rt {

class tSprache;

// The progress display that the project and picture readers drive while the
// runtime starts (the start window). Every call shows its change at once or,
// when the display paces its paints, with the next paint.
class LadeAnzeige {
public:
    virtual ~LadeAnzeige() = default;

    // Show / hide the gauge and its text.
    virtual void fortschrittOn() = 0;
    virtual void fortschrittOff() = 0;
    virtual void setminvalue(int wert) = 0;
    virtual void setmaxvalue(int wert) = 0;
    virtual void setactvalue(int wert) = 0;
    // "Lade : " followed by the text.
    virtual void settext(const QString &text) = 0;
    // The language texts, once they exist (not owned; none: the built-in ones).
    virtual void setSprache(const tSprache *sprache) {}
};

} // namespace qvx::rt
