#include "TZeichenblatt.h"

namespace qvx::rt {

TZeichenblatt::~TZeichenblatt()
{
    while (!m_objekte.empty())
        m_objekte.pop_back();
}

void TZeichenblatt::add(std::unique_ptr<TFigur> object)
{
    if (object)
        m_objekte.push_back(std::move(object));
}

TFigur *TZeichenblatt::objekt(int i) const
{
    return i >= 0 && i < count() ? m_objekte[static_cast<size_t>(i)].get() : nullptr;
}

} // namespace qvx::rt
