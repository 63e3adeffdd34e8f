#pragma once

namespace qvx::rt {

// Base of everything that stands on a drawing sheet. Stand-in: only the
// destructor that the sheet's owner relies on.
class TFigur {
public:
    TFigur() = default;
    TFigur(const TFigur &) = delete;
    TFigur &operator=(const TFigur &) = delete;
    virtual ~TFigur();
};

} // namespace qvx::rt
