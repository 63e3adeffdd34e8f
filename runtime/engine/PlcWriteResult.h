#pragma once

namespace qvx::rt {

// What became of a write to the PLC.
enum class PlcWriteResult {
    Queued,   // the order is in the write ring
    Deferred, // the ring was full: the value is in the images and its order is
              // kept and goes into the ring as soon as an entry is free
    Nothing,  // nothing to send (no variable, no words, area switched off)
    NichtVerbunden, // refused: the communication thread runs but is not
                    // connected; nothing was written into the images or queued
};

} // namespace qvx::rt
