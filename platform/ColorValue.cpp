/*
 * Converts colour values to and from QColor, dropping alpha; None becomes white by its low bytes.
 */
#include "ColorValue.h"

namespace qvx::ColorValue {

QColor toQColor(uint32_t value)
{
    return QColor(red(value), green(value), blue(value));
}

uint32_t fromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return fromRgb(rgb.red(), rgb.green(), rgb.blue());
}

} // namespace qvx::ColorValue
