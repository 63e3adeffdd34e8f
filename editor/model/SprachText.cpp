/*
 * Looks up a language text by walking the built-in table in order and comparing section and key
 * exactly.
 */
#include "SprachText.h"

namespace SprachTexte {

const SprachText *finden(const QString &sektion, const QString &schluessel)
{
    for (const SprachText &text : alle) {
        if (text.sektionText() == sektion && text.schluesselText() == schluessel)
            return &text;
    }
    return nullptr;
}

} // namespace SprachTexte
