#include "TFigur.h"

namespace qvx::rt {

TFigur::~TFigur() = default;

} // namespace qvx::rt
