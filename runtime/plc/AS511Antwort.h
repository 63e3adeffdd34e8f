#pragma once

#include <cstdint>
#include <vector>

namespace qvx::rt {

// The answer of an AS511 request as it arrives byte by byte: it ends with an
// ETX that follows a DLE which is not the second half of a doubled DLE.
class AS511Antwort {
public:
    enum class Stand { Weiter, Fertig, Ueberlauf };

    // `grenze`: the most bytes an answer may have on the line.
    explicit AS511Antwort(int grenze);

    Stand add(uint8_t byte);
    bool leer() const { return m_bytes.empty(); }
    // The first byte (0 for a good answer); 0xFF while there is none.
    uint8_t erstesByte() const;
    // The bytes after the first one, every doubled DLE taken once, without
    // the closing DLE ETX.
    std::vector<uint8_t> daten() const;

    // A data word, high byte first, counted from 0; 0 beyond the data.
    static uint16_t wort(const std::vector<uint8_t> &daten, int index);

private:
    const int m_grenze;
    int m_empfangen = 0;
    bool m_dleOffen = false;
    bool m_fertig = false;
    std::vector<uint8_t> m_bytes;  // DLE pairs already taken once
};

} // namespace qvx::rt
