/*
 * Converts one entry of a text list to and from its records. The project record puts the text
 * before the value; the target record puts the value first and converts the text's code page.
 * tTextliste calls these methods between its own first and last line.
 */
#include "tTextListenItem.h"

#include "RecordFields.h"
#include "qvxtypes.h"

#include <limits>

namespace {
constexpr char16_t Tag[] = u"-Text(";
}

tTextListenItem::tTextListenItem()
{
    datatype = SatzText;
}

QString tTextListenItem::projektSatz() const
{
    return QString::fromUtf16(Tag) + Setpara_string(TextString) + QLatin1Char(';') + setpara_int(vergleichswert)
        + QLatin1Char(')');
}

QString tTextListenItem::targetSatz() const
{
    return QStringLiteral("-(Text;") + setpara_int(vergleichswert) + QLatin1Char(';')
        + Setpara_string(ansi_nach_oem(TextString)) + QLatin1Char(')');
}

void tTextListenItem::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(projektSatz());
}

void tTextListenItem::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(targetSatz());
}

bool tTextListenItem::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    const QString text = f.nextString();
    const int32_t wert = f.nextInt();
    // The value is tested before it is cut to 16 bits; 65536 would otherwise be stored as 0.
    if (!f.ok() || wert < 0 || wert > std::numeric_limits<uint16_t>::max())
        return false;
    TextString = text;
    vergleichswert = static_cast<uint16_t>(wert);
    return true;
}

bool tTextListenItem::laden(const QString &)
{
    return true;
}
