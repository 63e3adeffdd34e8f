/*
 * Paints single table rows with whatever font the painter holds, so schriftSetzen has to run
 * before malen.
 */
#include "Tabellenzeile.h"

#include <QPainter>

namespace qvx::rt::Tabellenzeile {

namespace {
constexpr int TextY = 3;
}

void schriftSetzen(QPainter &maler)
{
    QFont schrift(QStringLiteral("Calibri"));
    schrift.setPointSize(12);
    maler.setFont(schrift);
}

void malen(QPainter &maler, int y, int breite, std::initializer_list<std::pair<int, const QString *>> spalten)
{
    maler.fillRect(0, y, breite, Hoehe, Qt::white);
    maler.setPen(Qt::black);
    // Each text rectangle keeps the full row width, so long texts are not cut at the next column.
    for (const auto &[x, text] : spalten)
        maler.drawText(QRect(x, y + TextY, breite, Hoehe - TextY), Qt::AlignLeft | Qt::AlignTop, *text);
}

} // namespace qvx::rt::Tabellenzeile
