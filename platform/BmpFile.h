#pragma once

#include <QByteArrayView>
#include <QString>

// Windows bitmap files whose pixel data is shorter than their header says
// (an interrupted copy): the platform's decoder fills the missing rows in
// without a word, so such a file is told apart before it is decoded.
namespace qvx::BmpFile {

// True when `bytes` start as a Windows bitmap ("BM") whose pixels end
// before the end the headers give (rows of an uncompressed picture, the
// end mark or last row of a run-length coded one, or the stated image size
// of another compressed one).
bool isCut(QByteArrayView bytes);
// isCut() of the file `path`; false when it cannot be read.
bool isCutFile(const QString &path);

} // namespace qvx::BmpFile
