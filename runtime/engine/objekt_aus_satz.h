#pragma once

#include "TzObj.h"

#include <QString>

#include <memory>

namespace qvx::rt {

// Creates the picture object whose record tag begins the line (after
// leading blanks) and lets it read its fields. Nothing for a line without
// an object tag. A damaged record still gives its object, as far as it
// could be read; it is reported with `herkunft` (file and line) in front.
// One with a coordinate out of range is reported and gives nothing.
std::unique_ptr<TzObj> objekt_aus_satz(const QString &zeile, const QString &herkunft = QString());

} // namespace qvx::rt
