#include "LaufzeitText.h"

namespace LaufzeitTexte {

const LaufzeitText *finden(uint32_t nummer)
{
    for (const LaufzeitText &text : alle) {
        if (text.nummer == nummer)
            return &text;
    }
    return nullptr;
}

} // namespace LaufzeitTexte
