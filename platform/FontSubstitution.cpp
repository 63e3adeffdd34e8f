/*
 * Fills Qt's application-wide font substitution list from a fixed table, so that text asking for a
 * family that is not installed is drawn with its free counterpart.
 */
#include "FontSubstitution.h"

#include <QFont>

namespace qvx::FontSubstitution {

QList<Row> table()
{
    return {
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("Calibri"), QStringLiteral("Carlito")},
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono")},
    };
}

// Qt skips a replacement already listed for a family, so a second call adds nothing.
void install()
{
    for (const Row &row : table())
        QFont::insertSubstitution(row.family, row.replacement);
}

} // namespace qvx::FontSubstitution
