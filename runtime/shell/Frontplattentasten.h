#pragma once

#include <cstdint>

namespace qvx::rt {

class TNewImageButton;

// The look of the emulated front panel's keys: each shows its key's name
// ("F1", "S1", "7", "Shift" …) or, for the arrows and Enter, its picture;
// the function keys and the Info key carry their lamp.
namespace Frontplattentasten {

// Name or picture by the key's object name ("BtnKeyF1" …), drawn in
// `schriftfarbe` ($00BBGGRR); the lamp switched on for the keys that have one.
void beschriften(TNewImageButton *taste, uint32_t schriftfarbe);
// The face, pressed and hot colours and the matching caption colour of a
// colour scheme of the setting EmulationKeysScheme; false for another scheme.
bool schemaAnwenden(TNewImageButton *taste, uint16_t schema);

} // namespace Frontplattentasten

} // namespace qvx::rt
