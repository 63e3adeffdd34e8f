/*
 * Builds the display name of a font entry and supplies a preview width that is not 0.
 */
#include "tZeichensatz.h"

tZeichensatz::tZeichensatz()
{
    datatype = SatzFonts;
}

QString tZeichensatz::anzeigename(const QString &kurzname, const QString &langname)
{
    // "ABCDEFGH" fills the 11 characters as "ABCDEFGH - ", which leaves 30 for the long name.
    return ((kurzname + QStringLiteral(" - ")).left(11) + langname).left(41);
}

uint16_t tZeichensatz::vorschauBreite() const
{
    return sizex == 0 ? 8 : sizex;
}
