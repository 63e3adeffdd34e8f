#pragma once

#include <QImage>

#include <functional>
#include <memory>

namespace qvx::rt {

class TScrollZustand;

// The view of a list that paints itself into an image for its paint box (the
// journal, the alarm history, the active alarms): the view's size, and the
// scrolling by the pointer and by the 20 ms fling timer on TScrollZustand.
class TListenAnsicht {
public:
    virtual ~TListenAnsicht();
    TListenAnsicht(const TListenAnsicht &) = delete;
    TListenAnsicht &operator=(const TListenAnsicht &) = delete;

    // The painted view goes here (the list's paint box); none: not shown.
    std::function<void(const QImage &)> Owner;
    // Total height, view offset, view height.
    std::function<void(int, int, int)> OnScrollPos;

    int Width() const { return m_bild.width(); }
    int Height() const { return m_bild.height(); }
    // A new size paints the list at once.
    void setWidth(int breite);
    void setHeight(int hoehe);
    int Ansichtsversatz() const;

    void MouseDown(int x, int y);
    virtual void MouseUp(int x, int y);
    void MouseMove(int x, int y);
    void MouseEnter();
    void MouseLeave();
    // One tick of the 20 ms scroll timer.
    void ScrollTimerTimer();

protected:
    // When the list paints itself again after its view moved.
    struct Malen {
        bool beimZiehen;  // while the pointer drags it
        bool beimWurf;    // at each step of a fling
    };
    // `gesamthoehe`: the height of all rows.
    TListenAnsicht(std::function<int()> gesamthoehe, Malen malen);
    // Paints the list into the view and hands it to the owner.
    virtual void neuMalen() = 0;

    QImage m_bild;
    std::unique_ptr<TScrollZustand> m_scroll;

private:
    Malen m_malen;
};

} // namespace qvx::rt
