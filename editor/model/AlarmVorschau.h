#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QRect;

// The alarm line as the panel shows it: a dark blue area with the text box,
// the date and time boxes and the alarm text in its bitmap font, broken into
// lines of as many characters as the terminal's width holds.
class AlarmVorschau {
public:
    bool mitTerminal = false;
    int aufloesungX = 640;   // the terminal's width
    QString text;
    QString font;            // file name of the bitmap font
    int glyphBreite = 8;
    int glyphHoehe = 16;

    static constexpr int X0 = 10;
    static constexpr int Y0 = 10;
    static constexpr int TextHoehe = 50;

    // Characters per line: (width - 100) / glyph width; 67 without a terminal.
    int zeichenProZeile() const;
    // The text drawn white on black, (width - 99) x 50 pixels.
    QImage textbild() const;
    // Everything, into `flaeche` of the painter.
    void zeichnen(QPainter &painter, const QRect &flaeche) const;
};
