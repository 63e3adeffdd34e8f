#pragma once

#include <array>
#include <cstdint>

namespace qvx::rt {

// The PLC transfer blocks and registers as the main cycle calls them: the
// block from the PLC (alarm bits, LEDs, picture request, user level,
// commands), the block to the PLC, the acknowledgement register, the
// operating-message register and the user register. Stand-in: every
// operation does nothing, no alarm is present and every word reads 0.
class Transferbloecke {
public:
    Transferbloecke() = default;
    Transferbloecke(const Transferbloecke &) = delete;
    Transferbloecke &operator=(const Transferbloecke &) = delete;
    virtual ~Transferbloecke();

    // Evaluates the block from the PLC and the LED register (sets the
    // cycle's PLCBildSoll and PLCEbene).
    virtual void Transferblock_bearbeiten() {}
    // Sends the block to the PLC when due.
    virtual void transferblock() {}
    // Collective acknowledgement from the PLC.
    virtual void AlarmSammelQuittierung(const std::array<uint16_t, 15> &SammelQuitierbits) {}
    // One step of the operating-message register.
    virtual void meldungsregister_schritt() {}
    virtual void Benutzerkennung_senden() {}
    virtual bool AlarmVorhanden() const { return false; }
    // Word `wort` (from 0) of the block from the PLC as last evaluated.
    virtual uint16_t TransferblockLesen(int wort) const { return 0; }
};

} // namespace qvx::rt
