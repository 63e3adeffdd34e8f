/*
 * Turns the project's PLC area settings into word ranges and finds the pairs that collide. The
 * constructor fills one entry per area, ueberlappungen() compares them pairwise, and
 * ueberlappungsText() supplies the warning for a pair it returned.
 */
#include "Steuerungsbereiche.h"

#include "SprachText.h"
#include "tProjekt.h"

namespace {
Steuerungsbereiche::Bereich bereich(Steuerungsbereiche::Art art, bool aktiv, int32_t adresse, int worte)
{
    // The 64-bit sum cannot wrap: an area of 2 words at 0xFFFF ends at 65536, not at 0.
    const int64_t erstes = adresse & 0xFFFF;
    return {art, aktiv, erstes, erstes + worte - 1};
}
} // namespace

// The entries must stay in the order of Art, because ueberlappungen() takes the earlier entry as
// the first of a pair.
Steuerungsbereiche::Steuerungsbereiche(const tProjekt &p)
    : m_bereiche{
          bereich(Lesen, p.TransReadEnable, p.TransReadAdr, tProjekt::TransReadWorte),
          bereich(Schreiben, p.transWriteenable, p.TransWriteAdr, tProjekt::TransWriteWorte),
          bereich(Led, p.LEDRegEnable, p.LEDRegAdr, tProjekt::LEDWorte),
          bereich(Quittierung, p.QBitsReadEnable, p.QBitsReadAdr, tProjekt::QBitsWorte),
          bereich(Meldungen, p.MelungenAktiv, int32_t(p.MeldeRegister), tProjekt::MeldeWorte),
          bereich(Benutzer, p.BR_Aktive, p.Benutzerregister, tProjekt::BenutzerWorte),
      }
{
}

std::vector<std::pair<Steuerungsbereiche::Art, Steuerungsbereiche::Art>> Steuerungsbereiche::ueberlappungen() const
{
    std::vector<std::pair<Art, Art>> paare;
    // Starting j at i + 1 yields a pair once and never pairs an area with itself. The first area's
    // aktiv is tested here, the second's inside trifft().
    for (size_t i = 0; i < m_bereiche.size(); ++i)
        for (size_t j = i + 1; j < m_bereiche.size(); ++j)
            if (m_bereiche[i].aktiv && m_bereiche[j].trifft(m_bereiche[i].erstes, m_bereiche[i].letztes))
                paare.emplace_back(m_bereiche[i].art, m_bereiche[j].art);
    return paare;
}

const SprachText &Steuerungsbereiche::ueberlappungsText(Art erster, Art zweiter)
{
    using namespace SprachTexte::ValidCheck;
    static const SprachText *const texte[Anzahl][Anzahl] = {
        {nullptr, &EUeberlappLesenSchreiben, &EUeberlappLesenLED, &EUeberlappLesenQuittierung,
         &EUeberlappLesenMeldungen, &EUeberlappLesenBenutzer},
        {nullptr, nullptr, &EUeberlappSchreibenLED, &EUeberlappSchreibenQuittierung, &EUeberlappSchreibenMeldungen,
         &EUeberlappSchreibenBenutzer},
        {nullptr, nullptr, nullptr, &EUeberlappLEDQuittierung, &EUeberlappLEDMeldungen, &EUeberlappLEDBenutzer},
        {nullptr, nullptr, nullptr, nullptr, &EUeberlappQuittierungMeldungen, &EUeberlappQuittierungBenutzer},
        {nullptr, nullptr, nullptr, nullptr, nullptr, &EUeberlappMeldungenBenutzer},
        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    // Sorting the two indices reaches the filled upper triangle: (Led, Lesen) reads texte[0][2].
    // Two equal areas meet a null on the diagonal and get the Lesen/Schreiben text.
    const SprachText *text = texte[std::min(erster, zweiter)][std::max(erster, zweiter)];
    return text ? *text : EUeberlappLesenSchreiben;
}
