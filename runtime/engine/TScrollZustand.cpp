/*
 * Turns pointer positions into a clamped view offset. A press sets the reference points, moves
 * shift the offset by the step since the last move, and the release sets a speed that Tick() uses
 * up, one pixel less per step. The timer calls Tick() by itself once starten() was called.
 */
#include "TScrollZustand.h"

#include <QImage>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace qvx::rt {

namespace {

constexpr int TippWeg = 5;
constexpr int TippEnde = 3;

} // namespace

TScrollZustand::TScrollZustand(std::function<int()> gesamthoehe, std::function<int()> sichthoehe)
    : m_gesamthoehe(std::move(gesamthoehe))
    , m_sichthoehe(std::move(sichthoehe))
    , m_timer(new QTimer)
{
    m_timer->setInterval(Takt);
    QObject::connect(m_timer, &QTimer::timeout, [this] {
        if (Tick() && OnTick)
            OnTick();
    });
}

TScrollZustand::~TScrollZustand()
{
    delete m_timer;
}

void TScrollZustand::starten()
{
    if (!m_timer->isActive())
        m_timer->start();
}

bool TScrollZustand::laeuft() const
{
    return m_timer->isActive();
}

void TScrollZustand::klemmen()
{
    // With 500 pixels of rows and a view of 200 the lower bound is -300, so -350 becomes -300.
    // With 100 pixels of rows the bound would be +100; the inner min makes it 0 and the list stays
    // at the top.
    m_versatz = std::min(std::max(m_versatz, std::min(0, m_sichthoehe() - m_gesamthoehe())), 0);
}

void TScrollZustand::nichtPositiv()
{
    m_versatz = std::min(m_versatz, 0);
}

void TScrollZustand::verschieben(int delta)
{
    m_versatz += delta;
    klemmen();
}

void TScrollZustand::MouseDown(int y)
{
    m_startY = m_aktuelleY = m_letzteY = y;
    m_gedrueckt = true;
    m_tippen = true;
    m_tempo = 0;
}

bool TScrollZustand::MouseMove(int y)
{
    m_letzteY = m_aktuelleY;
    m_aktuelleY = y;
    if (!m_gedrueckt)
        return false;
    if (std::abs(y - m_startY) > TippWeg)
        m_tippen = false;
    verschieben(m_aktuelleY - m_letzteY);
    return true;
}

TScrollZustand::Ende TScrollZustand::MouseUp(int y, bool tippErkennen)
{
    if (!m_gedrueckt)
        return Ende::Keins;
    m_gedrueckt = false;
    if (tippErkennen && m_tippen && std::abs(y - m_startY) < TippEnde)
        return Ende::Tipp;
    m_tempo = m_startY - y;
    return Ende::Wurf;
}

bool TScrollZustand::Tick()
{
    if (m_tempo == 0)
        return false;
    // A drag from y 100 to 90 gives speed 10, so the steps move the view up by 10, 9, ... 1, which
    // is 55 pixels in sum before clamping.
    verschieben(-m_tempo);
    m_tempo += m_tempo > 0 ? -1 : 1;
    if (m_tempo == 0)
        m_startY = m_aktuelleY;
    if (std::abs(m_tempo) > TippWeg)
        m_tippen = false;
    return true;
}

bool ansichtGroesse(QImage &bild, const QSize &groesse)
{
    if (groesse == bild.size() || groesse.width() <= 0 || groesse.height() <= 0)
        return false;
    bild = QImage(groesse, QImage::Format_RGB32);
    return true;
}

} // namespace qvx::rt
