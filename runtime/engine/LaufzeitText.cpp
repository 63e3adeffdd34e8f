/*
 * Finds a built-in text by its number, scanning the table from the start; the first match wins.
 */
#include "LaufzeitText.h"

namespace qvx::rt {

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

} // namespace qvx::rt
