#pragma once

namespace qvx::rt {

// The values a variable's words can hold: an entry outside them is refused
// rather than cut to the words. `ganzzahlig`: the words take whole numbers,
// the value is rounded (halves to even) before it goes in.
struct Wertebereich {
    double min = 0;
    double max = 0;
    bool ganzzahlig = true;
};

} // namespace qvx::rt
