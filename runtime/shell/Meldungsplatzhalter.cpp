/*
 * Puts numbers into message texts. einsetzen() searches the text once per placeholder number, cuts
 * out the pattern and has formatieren() turn the value into characters.
 */
#include "Meldungsplatzhalter.h"

#include "udeclare.h"

namespace qvx::rt {

QString Meldungsplatzhalter::formatieren(QStringView muster, uint32_t wert)
{
    if (muster.isEmpty())
        return int_zu_text(wert);
    const qsizetype punkt = muster.indexOf(QLatin1Char('.'));
    const int vor = int(punkt < 0 ? muster.size() : punkt);
    const int nach = int(punkt < 0 ? 0 : muster.size() - punkt - 1);
    double zahl = wert;
    // Only the pattern's length and its first point count, not its characters: 1234 with "00.00"
    // gives vor 2, nach 2, zahl 12.34 and breite 5.
    for (int k = 0; k < nach; ++k)
        zahl /= 10;
    int breite = vor;
    if (vor > 0 && nach > 0)
        breite = vor + nach + 1;
    else if (vor == 0)
        breite = nach + 2;
    const QString text = real_zu_text(zahl, breite, nach);
    return text.size() > breite ? QString(breite, QLatin1Char('*')) : text;
}

QString Meldungsplatzhalter::einsetzen(const QString &text, const std::array<uint32_t, 3> &werte)
{
    QString ergebnis = text;
    for (int k = 0; k < 3; ++k) {
        const QString anfang = QStringLiteral("{%") + QString::number(k + 1);
        qsizetype von = 0;
        while ((von = ergebnis.indexOf(anfang, von)) >= 0) {
            const qsizetype bis = ergebnis.indexOf(QLatin1Char('}'), von + anfang.size());
            // Without a closing brace the rest of the text stays as it is for this number.
            if (bis < 0)
                break;
            const QStringView muster = QStringView(ergebnis).mid(von + anfang.size(), bis - von - anfang.size());
            const QString wert = formatieren(muster, werte[size_t(k)]);
            ergebnis.replace(von, bis + 1 - von, wert);
            // The search goes on behind the inserted value.
            von += wert.size();
        }
    }
    return ergebnis;
}

} // namespace qvx::rt
