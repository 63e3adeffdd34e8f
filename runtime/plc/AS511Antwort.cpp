/*
 * Strips the framing from a DLE-coded answer while it arrives. A DLE is stored at once and marked
 * open; the next byte decides whether it was data, half of a pair or the start of the closing ETX.
 * Only then do the readers see the finished bytes.
 */
#include "AS511Antwort.h"

#include <cstddef>

namespace qvx::rt {

namespace {
constexpr uint8_t DLE = 0x10;
constexpr uint8_t ETX = 0x03;
} // namespace

AS511Antwort::AS511Antwort(int grenze)
    : m_grenze(grenze)
{
}

AS511Antwort::Stand AS511Antwort::add(uint8_t byte)
{
    if (m_fertig)
        return Stand::Fertig;
    // Counts raw line bytes, so both halves of a doubled DLE use up the limit.
    if (++m_empfangen > m_grenze)
        return Stand::Ueberlauf;
    if (m_dleOffen && byte == ETX) {
        m_bytes.pop_back();
        m_fertig = true;
        return Stand::Fertig;
    }
    if (m_dleOffen && byte == DLE) {
        m_dleOffen = false;  // the second half of a doubled DLE
        return Stand::Weiter;
    }
    m_dleOffen = byte == DLE;
    m_bytes.push_back(byte);
    return Stand::Weiter;
}

uint8_t AS511Antwort::erstesByte() const
{
    return m_bytes.empty() ? 0xFF : m_bytes.front();
}

std::vector<uint8_t> AS511Antwort::daten() const
{
    if (m_bytes.empty())
        return {};
    return std::vector<uint8_t>(m_bytes.begin() + 1, m_bytes.end());
}

uint16_t AS511Antwort::wort(const std::vector<uint8_t> &daten, int index)
{
    const size_t at = 2 * size_t(index);
    // With five bytes, index 2 gives 0: its low byte is absent.
    if (index < 0 || at + 1 >= daten.size())
        return 0;
    return static_cast<uint16_t>(daten[at] << 8 | daten[at + 1]);
}

} // namespace qvx::rt
