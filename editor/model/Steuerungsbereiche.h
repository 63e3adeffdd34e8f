#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class tProjekt;
struct SprachText;

// The fixed PLC areas of a project that the runtime reads or writes: the
// transfer block from the PLC ("Lesen"), the one to the PLC ("Schreiben"),
// the LED register, the read-back of the acknowledgement bits, the
// operating-message register and the user-number register. Words are the
// low 16 bits of an address, counted on from there.
class Steuerungsbereiche {
public:
    enum Art { Lesen, Schreiben, Led, Quittierung, Meldungen, Benutzer };
    static constexpr int Anzahl = 6;

    struct Bereich {
        Art art;
        bool aktiv;
        int64_t erstes;  // first word
        int64_t letztes; // last word
        // True when the bereich is in use and holds a word of erstes..letztes.
        bool trifft(int64_t von, int64_t bis) const { return aktiv && von <= letztes && erstes <= bis; }
    };

    explicit Steuerungsbereiche(const tProjekt &projekt);

    // The areas in the order of Art.
    const std::array<Bereich, Anzahl> &alle() const { return m_bereiche; }
    // Each pair of areas in use that share a word, the earlier area first.
    std::vector<std::pair<Art, Art>> ueberlappungen() const;
    // The check's warning that area `erster` overlaps the later area `zweiter`.
    static const SprachText &ueberlappungsText(Art erster, Art zweiter);

private:
    std::array<Bereich, Anzahl> m_bereiche;
};
