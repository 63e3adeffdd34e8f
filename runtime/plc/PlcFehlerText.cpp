/*
 * Turns a status or an error source into a message for the user. The code picks a text from one
 * fixed table and the source from another; lookup() then takes the wording from the given language
 * object or the built-in text. For codes whose message has a placeholder, platzhalter() chooses
 * the status field that fills it. Numbers outside the tables give an empty string.
 */
#include "PlcFehlerText.h"

#include "tSprache.h"
#include "udeclare.h"

#include <array>

namespace qvx::rt::PlcFehlerText {

namespace {

namespace LT = LaufzeitTexte;

// Indexed by code. Codes 1 and 2 have their texts the other way round, 28
// takes 516, 29 takes 478, and the Hostlink end codes A0 to A8 repeat
// earlier texts.
constexpr std::array<const LaufzeitText *, PlcFehlerHoechster + 1> Texte{
    &LT::T450, &LT::T452, &LT::T451, &LT::T453, &LT::T454, &LT::T455, &LT::T456, &LT::T457, &LT::T458, &LT::T459,
    &LT::T460, &LT::T461, &LT::T462, &LT::T463, &LT::T464, &LT::T465, &LT::T466, &LT::T467, &LT::T468, &LT::T469,
    &LT::T470, &LT::T471, &LT::T472, &LT::T473, &LT::T474, &LT::T475, &LT::T476, &LT::T477, &LT::T516, &LT::T478,
    &LT::T480, &LT::T481, &LT::T482, &LT::T483, &LT::T484, &LT::T485, &LT::T486, &LT::T487, &LT::T488, &LT::T489,
    &LT::T490, &LT::T491, &LT::T492, &LT::T493, &LT::T494, &LT::T495, &LT::T496, &LT::T497, &LT::T498, &LT::T499,
    &LT::T500, &LT::T501, &LT::T502, &LT::T503, &LT::T504, &LT::T505, &LT::T506, &LT::T507, &LT::T495, &LT::T496,
    &LT::T497, &LT::T498, &LT::T499, &LT::T499, &LT::T502, &LT::T508, &LT::T509, &LT::T510, &LT::T511, &LT::T512,
    &LT::T513, &LT::T514, &LT::T515,
};

// Indexed by source, 0 to 4; fehlerquelle_text() checks the range against this size.
constexpr std::array<const LaufzeitText *, 5> Quellen{&LT::T430, &LT::T431, &LT::T432, &LT::T433, &LT::T434};

QString lookup(const LaufzeitText &text, const tSprache *sprache)
{
    return sprache ? sprache->GT(text) : text.standardText();
}

// The value and width that fill a code's "%", when it has one.
struct Platzhalter {
    bool da = false;
    uint16_t wert = 0;
    int breite = 0;
};

// Chooses the number by error: an address, a length or a data block. DBZuGross with FehlerDB 12
// gives {true, 12, 3}, so 12 is inserted with width 3. A new code whose text has a "%" needs a
// case here, or its message is returned unfilled.
Platzhalter platzhalter(const PlcStatus &s)
{
    using F = PlcFehler;
    switch (s.Treiberfehler) {
    case F::AdresseZuGross: case F::AdresseZuKlein: case F::AdresseFalsch:
    case F::HostlinkBereichDM: case F::HostlinkBereichIR: case F::HostlinkBereichAR:
    case F::HostlinkBereichHR: case F::HostlinkBereichLR: case F::HostlinkBereichGlobal:
        return {true, s.FehlerAdresse, 5};
    case F::Blocklaenge:
        return {true, s.FehlerLaenge, 5};
    case F::DBZuGross:
        return {true, s.FehlerDB, 3};
    case F::DWZuGross:
        return {true, s.FehlerAdresse, 3};
    default:
        return {};
    }
}

} // namespace

const LaufzeitText *textOf(uint16_t code)
{
    // The table has PlcFehlerHoechster + 1 entries, so the highest code is still a valid index.
    return code < Texte.size() ? Texte[code] : nullptr;
}

QString fehler_text(const PlcStatus &status, const tSprache *sprache)
{
    const LaufzeitText *text = textOf(status.code());
    if (!text)
        return QString();
    const QString message = lookup(*text, sprache);
    // The text comes from status.code() but the number from Treiberfehler, so the two fit together
    // only while both name the same error.
    const Platzhalter p = platzhalter(status);
    return p.da ? prozent_zahl_einsetzen(message, p.breite, 0, p.wert) : message;
}

QString fehlerquelle_text(uint16_t source, const tSprache *sprache)
{
    if (source >= Quellen.size())
        return QString();
    return lookup(*Quellen[source], sprache) + QStringLiteral("-> ");
}

} // namespace qvx::rt::PlcFehlerText
