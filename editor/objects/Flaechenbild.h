#pragma once

#include "TCanvas.h"

#include <QImage>
#include <QPoint>
#include <cstdint>

// The drawn fill and outline of one object's polygon, kept while nothing it
// shows changes: the repaint of an unchanged object puts the kept pixels on
// the sheet instead of filling and stroking the polygon again. The picture is
// made at the second repaint without a change, so that shapes changing at
// every repaint (a drag) are drawn straight at no extra cost. Kept only on
// an unscaled raster sheet in copy mode, for a polygon of at most
// GroessteFlaeche pixels and while all kept pictures together stay within
// Gesamtbytes; anything else is drawn straight. A copy keeps no picture.
class Flaechenbild {
public:
    static constexpr int GroessteFlaeche = 256 * 256;
    static constexpr qint64 Gesamtbytes = 16 * 1024 * 1024;

    Flaechenbild() = default;
    Flaechenbild(const Flaechenbild &) {}
    Flaechenbild &operator=(const Flaechenbild &);
    ~Flaechenbild();

    // Draws the polygon as tGrObjekt::polygon does, and leaves the canvas's
    // pen and brush as it leaves them.
    void zeichnen(TCanvas &blatt, uint16_t muster, uint32_t fuell, uint32_t stift, const pointarray &punkte);
    // How often the kept picture was made.
    int angelegt() const { return m_angelegt; }
    // The bytes of all kept pictures.
    static qint64 belegt();

private:
    struct Schluessel {
        pointarray punkte;
        TCanvas::TPen pen;
        uint32_t brushFarbe = 0;
        TCanvas::TBrushStyle brushStil = TCanvas::bsSolid;
        uint16_t muster = 0;
        uint32_t fuell = 0;
        uint32_t stift = 0;
        bool operator==(const Schluessel &) const;
    };

    static bool geeignet(TCanvas &blatt);
    bool anlegen(TCanvas &blatt);
    void freigeben();

    bool m_gueltig = false;
    int m_angelegt = 0;
    Schluessel m_schluessel;
    QImage m_bild;
    QPoint m_ort;
    TCanvas::TPen m_penNach;
    TCanvas::TBrush m_brushNach;
};
