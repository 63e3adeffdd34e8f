#pragma once

#include "TFigur.h"

#include <memory>
#include <vector>

namespace qvx::rt {

// The drawing sheet of one picture: it owns its drawables in list order.
// Stand-in: holds and frees the objects; drawing and input come later.
class TZeichenblatt : public TFigur {
public:
    TZeichenblatt() = default;
    // Frees the objects from the last to the first.
    ~TZeichenblatt() override;

    void add(std::unique_ptr<TFigur> object);
    int count() const { return static_cast<int>(m_objekte.size()); }
    TFigur *objekt(int i) const;

private:
    std::vector<std::unique_ptr<TFigur>> m_objekte;
};

} // namespace qvx::rt
