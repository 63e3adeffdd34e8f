#pragma once

#include <QColor>
#include <cstdint>

// The system's 32-bit colour values: $00BBGGRR, red in the low byte.
namespace qvx::ColorValue {

// The value the system stores for "no colour".
constexpr uint32_t None = 0x1FFFFFFF;

constexpr uint32_t fromRgb(int red, int green, int blue)
{
    return static_cast<uint32_t>(red & 255) | static_cast<uint32_t>(green & 255) << 8
         | static_cast<uint32_t>(blue & 255) << 16;
}
constexpr int red(uint32_t value) { return value & 255; }
constexpr int green(uint32_t value) { return (value >> 8) & 255; }
constexpr int blue(uint32_t value) { return (value >> 16) & 255; }

QColor toQColor(uint32_t value);
uint32_t fromQColor(const QColor &color);

} // namespace qvx::ColorValue
