#pragma once

#include "RecordingDesktopShell.h"
#include "RecordingDisplayModes.h"
#include "RecordingDisplayPower.h"
#include "ScopedService.h"

namespace qvx {

// What a main form uses of the desktop (its shell, display modes and display
// power) as recording stand-ins, installed while the object lives.
struct RecordingDesktop {
    RecordingDesktopShell shell;
    ScopedService<DesktopShell> shellDienst{shell};
    RecordingDisplayModes anzeige;
    ScopedService<DisplayModes> anzeigeDienst{anzeige};
    RecordingDisplayPower bildschirm;
    ScopedService<DisplayPower> bildschirmDienst{bildschirm};
};

} // namespace qvx
