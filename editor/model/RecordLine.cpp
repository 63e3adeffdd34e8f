#include "RecordLine.h"

namespace RecordLine {

namespace {
QString verbunden(QString zeile, std::initializer_list<QString> felder)
{
    bool erstes = true;
    for (const QString &feld : felder) {
        if (!erstes)
            zeile += QLatin1Char(';');
        zeile += feld;
        erstes = false;
    }
    zeile += QLatin1Char(')');
    return zeile;
}
} // namespace

QString projekt(QStringView tag, std::initializer_list<QString> felder)
{
    return verbunden(tag.toString(), felder);
}

QString target(QStringView name, std::initializer_list<QString> felder)
{
    return verbunden(QStringLiteral("-(") + name.toString() + QLatin1Char(';'), felder);
}

} // namespace RecordLine
