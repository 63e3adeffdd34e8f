#pragma once

#include <QImage>

#include <cstdint>

// Resizes `bitmap` in place to width x height at 24 bits per pixel by
// bilinear interpolation in 32-bit floating point, each channel rounded half
// to even. A source one pixel wide or high uses its single column or row.
// The main window shrinks the picture list's pictures with it.
void bitmap_skalieren(QImage &bitmap, int32_t width, int32_t height);
