/*
 * Sorts a window's key events into presses, repeats and releases and hands each one to m_ziel.
 * m_gehalten holds the keys that are down, m_zurueck the one release still in doubt, and m_uhr
 * sends that release out when its time is up. A press or release first lets another key's waiting
 * release go, so that the callback gets the earlier release before the new stroke.
 */
#include "Tastenwiederholung.h"

#include "VirtuelleTaste.h"
#include "X11Keyboard.h"

#include <QKeyEvent>

#include <vector>

namespace qvx::rt {

Tastenwiederholung::Tastatur Tastenwiederholung::systemTastatur()
{
    if (!X11Keyboard::available())
        return {};
    return {!X11Keyboard::repeatsWithoutRelease(), &X11Keyboard::isDown};
}

Tastenwiederholung::Tastenwiederholung(Tastatur tastatur, Ziel ziel)
    : m_tastatur(std::move(tastatur))
    , m_ziel(std::move(ziel))
{
    m_uhr.setSingleShot(true);
    connect(&m_uhr, &QTimer::timeout, this, [this] { zurueckgehalteneFreigeben(); });
}

// Bit 32 marks a key known by its virtual key alone, so virtual key 65 becomes 0x100000041 and
// cannot equal a 32-bit key code.
Tastenwiederholung::Schluessel Tastenwiederholung::schluessel(const Taste &t)
{
    // The key code tells two keys of one virtual key apart; without it the
    // virtual key is all there is.
    return t.code != 0 ? Schluessel(t.code) : (Schluessel(1) << 32) | quint32(t.vk);
}

void Tastenwiederholung::taste(const QKeyEvent &event)
{
    const Taste t{virtuelleTaste(event), event.nativeScanCode(), event.modifiers(), event.text(), event.timestamp()};
    if (event.type() == QEvent::KeyPress)
        druecken(t);
    else
        loslassen(t, event.isAutoRepeat());
}

// Only a clear answer that the key is down makes the release doubtful; an unknown state counts as
// released.
bool Tastenwiederholung::echtLosgelassen(const QKeyEvent &event) const
{
    if (event.type() != QEvent::KeyRelease || event.isAutoRepeat())
        return false;
    return !m_tastatur.zurueckhalten || !m_tastatur.unten || m_tastatur.unten(event.nativeScanCode()) != true;
}

void Tastenwiederholung::druecken(const Taste &t)
{
    const Schluessel s = schluessel(t);
    zurueckgehalteneFreigeben(s);
    if (m_zurueck && m_zurueck->first == s) {
        // A repeat gives its release and its press one time stamp.
        if (t.zeit != 0 && t.zeit == m_zurueck->second.zeit) {
            m_zurueck.reset();
            m_uhr.stop();
            m_ziel(Art::Wiederholung, t);
            return;
        }
        // A copy, because freigeben empties m_zurueck before it passes the release on.
        const Taste los = m_zurueck->second;
        freigeben(s, los);
    }
    if (m_gehalten.count(s)) {
        m_ziel(Art::Wiederholung, t);
        return;
    }
    m_gehalten[s] = t;
    m_ziel(Art::Druck, t);
}

void Tastenwiederholung::loslassen(const Taste &t, bool wiederholung)
{
    const Schluessel s = schluessel(t);
    zurueckgehalteneFreigeben(s);
    // Qt saw the press that follows.
    if (wiederholung)
        return;
    // If a release of this key is already waiting, a second one ends the wait and goes out at
    // once.
    if (!m_tastatur.zurueckhalten || !m_gehalten.count(s) || m_zurueck) {
        freigeben(s, t);
        return;
    }
    const std::optional<bool> unten = m_tastatur.unten ? m_tastatur.unten(t.code) : std::nullopt;
    m_zurueck.emplace(s, t);
    m_uhr.start(unten == true ? LangeFrist : Frist);
}

void Tastenwiederholung::freigeben(Schluessel s, const Taste &t)
{
    if (m_zurueck && m_zurueck->first == s) {
        m_zurueck.reset();
        m_uhr.stop();
    }
    m_gehalten.erase(s);
    m_ziel(Art::Loslassen, t);
}

void Tastenwiederholung::zurueckgehalteneFreigeben(std::optional<Schluessel> ausser)
{
    if (!m_zurueck || m_zurueck->first == ausser)
        return;
    const auto [s, t] = *m_zurueck;
    freigeben(s, t);
}

void Tastenwiederholung::andereEingabe()
{
    zurueckgehalteneFreigeben();
}

void Tastenwiederholung::abgleichen()
{
    // Collected first, since freigeben erases from m_gehalten and would invalidate a loop still
    // running over it.
    std::vector<std::pair<Schluessel, Taste>> los;
    for (const auto &[s, t] : m_gehalten) {
        if (m_zurueck && m_zurueck->first == s)
            continue;
        if (!m_tastatur.unten || m_tastatur.unten(t.code) != true)
            los.emplace_back(s, t);
    }
    for (auto &[s, t] : los) {
        // A release before may have let it go already.
        if (!m_gehalten.count(s))
            continue;
        // The record dates from the first press, whose characters do not belong to a release.
        t.text.clear();
        freigeben(s, t);
    }
}

} // namespace qvx::rt
