#include "Empfang3964R.h"

namespace qvx::rt {

namespace {
constexpr uint8_t DLE = 0x10;
constexpr uint8_t ETX = 0x03;
} // namespace

Empfang3964R::Stand Empfang3964R::add(uint8_t byte)
{
    if (m_ende)
        return Stand::Ende;
    m_bcc ^= byte;
    if (m_dleOffen) {
        m_dleOffen = false;
        if (byte == ETX) {
            m_daten.pop_back();  // the DLE of DLE ETX is no data
            m_ende = true;
            return Stand::Ende;
        }
        if (byte == DLE)
            return Stand::Weiter;  // the doubled DLE is already stored
    } else {
        m_dleOffen = byte == DLE;
    }
    if (int(m_daten.size()) >= MaxBytes)
        return Stand::Ueberlauf;
    m_daten.push_back(byte);
    return Stand::Weiter;
}

} // namespace qvx::rt
