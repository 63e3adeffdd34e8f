#pragma once

#include <QPoint>
#include <cstdint>
#include <vector>

// The state of the picture editor that its tools and commands share.
struct BildEditorZustand {
    // The tool: 0 selection, 1..20 a creation tool, 200 cancelled (after a
    // right-button press or a double click, until the next left release).
    int16_t work_mode = 0;
    // Clicks a multi-click tool has placed so far.
    int16_t work_step = 0;
    // The mouse in picture pixels, snapped; written by mouse moves only.
    int16_t maus_x = 0;
    int16_t maus_y = 0;
    int16_t lastmaus_x = 0;
    int16_t lastmaus_y = 0;
    // First and second click point of the creation tools.
    int16_t wx1 = 0;
    int16_t wy1 = 0;
    int16_t wx2 = 0;
    int16_t wy2 = 0;
    // Where the rubber band began, or the last click of a multi-click tool.
    int16_t start_x = 0;
    int16_t start_y = 0;
    bool rubberband_active = false;
    // The surface does not paint while set.
    bool paint_locked = false;
    // Set while a rubber band is drawn and while the object tree is rebuilt.
    bool updatestop = false;
    // The points a polygon tool has placed, for its rubber figure.
    std::vector<QPoint> polygonpunkte;

    static constexpr int16_t Auswahl = 0;
    static constexpr int16_t Abgebrochen = 200;
};
