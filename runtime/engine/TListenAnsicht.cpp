/*
 * Couples a list's image to its scroll state: pointer events and timer ticks pass to m_scroll, and
 * neuMalen() follows where the Malen flags ask for it. Without the flag the offset still moves and
 * shows at the next painting. A size change repaints at once, but just when ansichtGroesse()
 * accepted the new size.
 */
#include "TListenAnsicht.h"

#include "TScrollZustand.h"

#include <QSize>

namespace qvx::rt {

namespace {

constexpr int Startgroesse = 100;

} // namespace

TListenAnsicht::TListenAnsicht(std::function<int()> gesamthoehe, Malen malen)
    : m_bild(Startgroesse, Startgroesse, QImage::Format_RGB32)
    , m_scroll(std::make_unique<TScrollZustand>(std::move(gesamthoehe), [this] { return Height(); }))
    , m_malen(malen)
{
    if (m_malen.beimWurf)
        m_scroll->OnTick = [this] { neuMalen(); };
}

TListenAnsicht::~TListenAnsicht() = default;

void TListenAnsicht::setWidth(int breite)
{
    if (ansichtGroesse(m_bild, QSize(breite, Height())))
        neuMalen();
}

void TListenAnsicht::setHeight(int hoehe)
{
    if (ansichtGroesse(m_bild, QSize(Width(), hoehe)))
        neuMalen();
}

int TListenAnsicht::Ansichtsversatz() const
{
    return m_scroll->Versatz();
}

void TListenAnsicht::MouseDown(int, int y)
{
    m_scroll->MouseDown(y);
}

void TListenAnsicht::MouseUp(int, int y)
{
    // Passing false turns tap detection off, so a press ends as a fling here.
    m_scroll->MouseUp(y, false);
}

void TListenAnsicht::MouseMove(int, int y)
{
    if (m_scroll->MouseMove(y) && m_malen.beimZiehen)
        neuMalen();
}

void TListenAnsicht::MouseEnter()
{
    m_scroll->MouseEnter();
}

void TListenAnsicht::MouseLeave()
{
    m_scroll->MouseLeave();
}

void TListenAnsicht::ScrollTimerTimer()
{
    if (m_scroll->Tick() && m_malen.beimWurf)
        neuMalen();
}

} // namespace qvx::rt
