#pragma once

#include <QImage>
#include <QString>

namespace qvx::rt {

// Loads a bitmap of the project folder ("PIC" n ".BMP"; the name matched
// without regard to case) as a 32-bit image. A missing or unreadable file is
// reported and gives an empty image.
QImage projektbitmap_laden(const QString &dateiname);

} // namespace qvx::rt
