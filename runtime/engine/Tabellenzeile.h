#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QPainter;

namespace qvx::rt {

// The rows of the history and journal tables: 25 pixels high, white, texts
// in "Calibri" 12 black at their columns, 3 pixels below the row's top.
namespace Tabellenzeile {

constexpr int Hoehe = 25;

// Sets the table's font on the painter.
void schriftSetzen(QPainter &maler);
// Paints the row at y across `breite`: each text at its column's x.
void malen(QPainter &maler, int y, int breite, std::initializer_list<std::pair<int, const QString *>> spalten);

} // namespace Tabellenzeile

} // namespace qvx::rt
