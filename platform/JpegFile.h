#pragma once

#include <QByteArrayView>

// JPEG files that end before their end mark (an interrupted copy): the
// platform's decoder paints the missing part grey without a word, so such
// a file is told apart before it is decoded.
namespace qvx::JpegFile {

// True when `bytes` start as a JPEG whose segments and coded data end
// before the end-of-image mark.
bool isCut(QByteArrayView bytes);

} // namespace qvx::JpegFile
