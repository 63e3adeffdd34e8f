#pragma once

#include <functional>

class QImage;
class QSize;
class QTimer;

namespace qvx::rt {

// The scrolling state of a list that paints itself into a paint box: the view
// offset (0 or negative: the y of the first row relative to the view's top),
// dragging with the pointer, a tap, and the fling that a 20 ms timer lets run
// out. The list tells its total and its view height; it paints on its own.
class TScrollZustand {
public:
    static constexpr int Takt = 20;

    TScrollZustand(std::function<int()> gesamthoehe, std::function<int()> sichthoehe);
    ~TScrollZustand();
    TScrollZustand(const TScrollZustand &) = delete;
    TScrollZustand &operator=(const TScrollZustand &) = delete;

    int Versatz() const { return m_versatz; }
    // Moves the offset by `delta` and clamps it.
    void verschieben(int delta);
    // Keeps the offset between "last row at the bottom" and 0.
    void klemmen();
    // Lowers a positive offset to 0 (the lists do so before painting).
    void nichtPositiv();

    void MouseDown(int y);
    // Moves the view with the pointer while the button is down; true then.
    bool MouseMove(int y);
    // Ends a press. With `tippErkennen` a press that ended less than 3 pixels
    // from its start and is still a tap is reported as one and does not fling;
    // every other press flings by start y minus end y.
    enum class Ende { Keins, Tipp, Wurf };
    Ende MouseUp(int y, bool tippErkennen);
    void MouseEnter() { m_innen = true; }
    void MouseLeave() { m_innen = false; }
    bool Innen() const { return m_innen; }
    bool Gedrueckt() const { return m_gedrueckt; }
    bool Tippen() const { return m_tippen; }
    int Tempo() const { return m_tempo; }

    // One step of the fling; true when it was still running.
    bool Tick();
    // Called after a timer step that moved the view; none: the list paints later.
    std::function<void()> OnTick;
    // Starts the 20 ms timer (when not running).
    void starten();
    bool laeuft() const;

private:
    std::function<int()> m_gesamthoehe;
    std::function<int()> m_sichthoehe;
    QTimer *m_timer;
    int m_versatz = 0;
    bool m_gedrueckt = false;
    bool m_tippen = false;
    bool m_innen = false;
    int m_startY = 0, m_letzteY = 0, m_aktuelleY = 0;
    int m_tempo = 0;
};

// Gives a list's view the new size when it is valid and differs; true then.
bool ansichtGroesse(QImage &bild, const QSize &groesse);

} // namespace qvx::rt
