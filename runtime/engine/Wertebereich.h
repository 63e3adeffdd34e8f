#pragma once

#include "Rounding.h"

namespace qvx::rt {

// The values a variable's words can hold: an entry outside them is refused
// rather than cut to the words. `ganzzahlig`: the words take whole numbers,
// the value is rounded (halves to even) before it goes in.
struct Wertebereich {
    enum class Lage { Darunter, Innen, Darueber };

    double min = 0;
    double max = 0;
    bool ganzzahlig = true;

    // The value as the words take it: whole numbers rounded.
    double wortwert(double w) const { return ganzzahlig ? double(qvx::Rounding::halfEven(w)) : w; }
    // Where the value lies once the words take it.
    Lage lage(double w) const
    {
        const double x = wortwert(w);
        if (x < min)
            return Lage::Darunter;
        // Not within (NaN included) counts as too large.
        return x <= max ? Lage::Innen : Lage::Darueber;
    }
};

} // namespace qvx::rt
