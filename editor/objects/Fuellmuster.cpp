/*
 * Builds 8 x 8 pattern tiles from bit masks and two colours, and keeps the finished images for
 * reuse. kachel and flaeche both ask one shared store, which tells their entries apart by side
 * length and calls bauen on a miss. The store is locked during each request, so it can be used
 * from several threads. bauen itself bypasses the store.
 */
#include "Fuellmuster.h"

#include "ColorValue.h" // platform

#include <algorithm>
#include <mutex>
#include <vector>

namespace Fuellmuster {

namespace {
constexpr std::array<uint8_t, 8> masken[Anzahl] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00}, {0x80, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40},
    {0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83, 0x07, 0x0E}, {0x07, 0x83, 0xC1, 0xE0, 0x70, 0x38, 0x1C, 0x0E},
    {0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B, 0xA5}, {0x88, 0x88, 0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88},
    {0x12, 0x21, 0xC0, 0xC0, 0x21, 0x12, 0x0C, 0x0C}, {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},
    {0x00, 0x10, 0x00, 0x01, 0x00, 0x10, 0x00, 0x01}, {0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00, 0x88},
};

struct Eintrag {
    int muster;
    uint32_t farbe;
    uint32_t grund;
    int seite;
    QImage bild;
};

// The tile repeated to `seite` pixels a side (a multiple of 8).
QImage wiederholt(int muster, uint32_t farbe, uint32_t grund, int seite)
{
    const QImage kachel = Fuellmuster::bauen(muster, farbe, grund);
    if (seite == 8)
        return kachel;
    QImage bild(seite, seite, QImage::Format_RGB32);
    for (int y = 0; y < seite; ++y) {
        // Rows and columns wrap every 8 pixels: row 13 of the large image copies row 5 of the
        // tile.
        const auto *quelle = reinterpret_cast<const QRgb *>(kachel.constScanLine(y % 8));
        auto *zeile = reinterpret_cast<QRgb *>(bild.scanLine(y));
        for (int x = 0; x < seite; ++x)
            zeile[x] = quelle[x % 8];
    }
    return bild;
}

// The kept tiles, the one used last at the end.
class Kachelvorrat {
public:
    QImage holen(int muster, uint32_t farbe, uint32_t grund, int seite)
    {
        // The lock also covers building a missing tile, so two threads asking for the same one do
        // not both build it.
        const std::lock_guard<std::mutex> sperre(m_sperre);
        const auto gleich = [&](const Eintrag &e) {
            return e.muster == muster && e.farbe == farbe && e.grund == grund && e.seite == seite;
        };
        // Searched from the back, where the entries used last are found soonest.
        auto it = std::find_if(m_eintraege.rbegin(), m_eintraege.rend(), gleich);
        if (it != m_eintraege.rend()) {
            // base() of a reverse iterator points one past the element found, hence the prev. The
            // rotation moves that entry to the end and keeps the order of the others: a hit on A
            // in A B C gives B C A.
            std::rotate(std::prev(it.base()), it.base(), m_eintraege.end());
            return m_eintraege.back().bild;
        }
        // The front entry is the one unused for longest. Images already handed out stay valid,
        // since QImage shares its pixel data by reference count.
        if (m_eintraege.size() >= size_t(Vorrat))
            m_eintraege.erase(m_eintraege.begin());
        m_eintraege.push_back({muster, farbe, grund, seite, wiederholt(muster, farbe, grund, seite)});
        return m_eintraege.back().bild;
    }

private:
    std::mutex m_sperre;
    std::vector<Eintrag> m_eintraege;
};

Kachelvorrat &vorrat()
{
    static Kachelvorrat v;
    return v;
}
} // namespace

const std::array<uint8_t, 8> &maske(int muster)
{
    // The fallback keeps the index inside the table whatever number comes in.
    return masken[muster >= 0 && muster < Anzahl ? muster : 0];
}

QImage bauen(int muster, uint32_t farbe, uint32_t grund)
{
    const std::array<uint8_t, 8> &zeilen = maske(muster);
    const QRgb gesetzt = qvx::ColorValue::toQColor(farbe).rgb();
    const QRgb frei = qvx::ColorValue::toQColor(grund).rgb();
    QImage bild(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        auto *zeile = reinterpret_cast<QRgb *>(bild.scanLine(y));
        // The highest bit belongs to x = 0: a row byte of 0x81 would set pixels 0 and 7.
        for (int x = 0; x < 8; ++x)
            zeile[x] = (zeilen[y] & (0x80 >> x)) ? gesetzt : frei;
    }
    return bild;
}

QImage kachel(int muster, uint32_t farbe, uint32_t grund)
{
    return vorrat().holen(muster, farbe, grund, 8);
}

QImage flaeche(int muster, uint32_t farbe, uint32_t grund)
{
    return vorrat().holen(muster, farbe, grund, Flaechenseite);
}

} // namespace Fuellmuster
