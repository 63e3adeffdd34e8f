#pragma once

namespace qvx::rt {

// How a write to the PLC takes its place among the sends of its words.
enum class PlcSchreibart {
    Sofort,   // at once; a pending send of the same words carries the new value
    InFolge,  // behind every pending send of its words, so that a short pulse stays two writes
    Zustand,  // as InFolge, for what a key is now (its key word, a momentary status): while
              // the link is down it is refused but kept, and it goes out when the link returns
};

} // namespace qvx::rt
