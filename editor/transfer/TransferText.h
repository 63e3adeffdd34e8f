#pragma once

#include "qvxtypes.h"
#include "tSprachObjekt.h"

// A language text of the transfer with its "%" replaced by `argument`.
inline QString transferText(const SprachText &text, const QString &argument)
{
    return prozent_durch_text(tSprachObjekt::getsprachtext(text), argument);
}
