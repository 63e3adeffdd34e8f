#pragma once

#include <QColor>
#include <QImage>

namespace qvx::rt {

// The pictures of the list panels' buttons and of the front panel's keys,
// drawn in one colour on a transparent ground, `groesse` pixels square.
namespace Knopfbilder {

enum class Richtung { Hoch, Runter, Links, Rechts };

// A solid arrow head.
QImage pfeil(Richtung richtung, const QColor &farbe, int groesse = 36);
// A check mark: the selected alarm acknowledged.
QImage quittieren(const QColor &farbe, int groesse = 36);
// Two check marks: every alarm acknowledged.
QImage alleQuittieren(const QColor &farbe, int groesse = 36);
// A waste bin: the list deleted.
QImage loeschen(const QColor &farbe, int groesse = 36);
// A door with an arrow leaving it: the panel closed, back to the picture.
QImage schliessen(const QColor &farbe, int groesse = 36);
// Two list sheets and an arrow: on to the next list panel.
QImage naechsteListe(const QColor &farbe, int groesse = 36);
// The Enter key's bent arrow.
QImage eingabe(const QColor &farbe, int groesse = 36);

} // namespace Knopfbilder

} // namespace qvx::rt
