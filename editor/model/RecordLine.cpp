#include "RecordLine.h"

namespace RecordLine {

namespace {
// `anfang`, the fields joined by ";" and ")", built in one allocation.
QString verbunden(std::initializer_list<QStringView> anfang, std::initializer_list<QString> felder)
{
    qsizetype laenge = qsizetype(felder.size()) + 1;
    for (QStringView teil : anfang)
        laenge += teil.size();
    for (const QString &feld : felder)
        laenge += feld.size();
    QString zeile;
    zeile.reserve(laenge);
    for (QStringView teil : anfang)
        zeile += teil;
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
    return verbunden({tag}, felder);
}

QString target(QStringView name, std::initializer_list<QString> felder)
{
    return verbunden({u"-(", name, u";"}, felder);
}

} // namespace RecordLine
