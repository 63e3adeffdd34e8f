#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>

class QPainter;

// Drawing steps of the user panel that the editor (sheet and preview) and
// the runtime share.
namespace BenutzerZeichnung {

// The user icon: a bust on a transparent ground.
const QImage &symbol();
// The icon stretched into (x1, y1)-(x2, y2), right and bottom edge outside.
void symbolZeichnen(QPainter &p, int x1, int y1, int x2, int y2);
// A rounded box (x1, y1)-(x2, y2), right and bottom edge outside, corner size
// `ecke`; a colour of none leaves out the fill or the outline.
void rundKasten(QPainter &p, int x1, int y1, int x2, int y2, uint32_t fuellung, uint32_t rand, int ecke);
// A plain font of the given cell height, not anti-aliased.
QFont schrift(const QString &name, int hoehe);
// schrift(name, hoehe), made smaller where `text` would be wider than
// `breite`, so that it stands whole (down to a smallest legible size).
QFont passendeSchrift(const QString &name, int hoehe, const QString &text, int breite);
// How far below the top of a cell `hoehe` high a line of `schrift` starts
// to stand in its middle (0 where it fills the cell).
int mittig(const QFont &schrift, int hoehe);
// The width of the level box's text: 2 + digits x the width of "0".
int ebenenBreite(const QString &schriftname, int hoehe, int stellen);
// A text at (x, y) in `farbe` (none: nothing), clipped to w x h when w > 0.
void text(QPainter &p, const QString &text, const QFont &schrift, uint32_t farbe, int x, int y, int w = 0, int h = 0);

} // namespace BenutzerZeichnung
