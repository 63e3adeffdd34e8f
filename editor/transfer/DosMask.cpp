/*
 * Tests a name against a DOS mask through an anchored, case-blind pattern; "*.*" is answered
 * beforehand, because as a wildcard it would miss names without a dot.
 */
#include "DosMask.h"

#include <QRegularExpression>

bool DosMask::matches(const QString &name, const QString &mask)
{
    if (mask == QLatin1String("*.*") || mask == QLatin1String("*"))
        return true;
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(
                                         mask, QRegularExpression::UnanchoredWildcardConversion)),
                                     QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}
