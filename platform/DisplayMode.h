#pragma once

#include <QString>

namespace qvx {

// A display mode: size in pixels and colour depth.
struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;

    friend bool operator==(const DisplayMode &, const DisplayMode &) = default;
    QString toString() const
    {
        return QStringLiteral("%1 x %2, %3 bits").arg(width).arg(height).arg(bitsPerPixel);
    }
};

} // namespace qvx
