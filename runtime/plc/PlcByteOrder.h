#pragma once

namespace qvx::rt {

// The order switches of the PLC words, as the settings give them.
struct PlcByteOrder {
    bool SPSChangeByteInWord = false;  // image words hold their bytes in value order
    bool SPSChangeWordInLong = false;  // first word of a 32-bit value is the low half
    bool SPSChangeCharInWord = false;  // low byte first in ASCII variables
    bool SPSSingleWordAlign = false;   // inverts the word order of single-precision values
};

} // namespace qvx::rt
