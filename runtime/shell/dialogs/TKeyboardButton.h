#pragma once

#include "TNewImageButton.h"

#include <array>
#include <cstdint>

namespace qvx::rt {

// The layers of a key, and the kind of a key (a character key or a modifier).
enum tKeyType { ktNormal, ktShift, ktCtrl, ktAlt, ktAltGr, ktCaps };

// A key of the on-screen keyboard: a code and a caption for each layer, and
// the layer it is painted in.
class TKeyboardButton : public TNewImageButton {
    Q_OBJECT
public:
    explicit TKeyboardButton(QWidget *parent = nullptr);

    // Indexed by tKeyType.
    std::array<uint16_t, 6> Codes{};
    std::array<QString, 6> Captions;
    tKeyType KeyType = ktNormal;

    // Shows the key in one layer: its flag set, the others cleared, the
    // layer's caption (an empty caption shows an empty key).
    void SetStateForPaint(tKeyType state);
    tKeyType paintState() const { return m_state; }
    // The code of the painted layer.
    uint16_t KeyCode() const { return Codes[m_state]; }

private:
    tKeyType m_state = ktNormal;
};

} // namespace qvx::rt
