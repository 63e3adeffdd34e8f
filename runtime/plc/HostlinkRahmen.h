#pragma once

#include "PlcStatus.h"

#include <QByteArray>

#include <optional>

namespace qvx::rt {

// The text frames of Hostlink: a request line "@", unit, command,
// parameters, FCS, "*", CR; an answer from "@" to a CR after "*".
class HostlinkRahmen {
public:
    // The parts of an answer without "@" and "*".
    struct Antwort {
        QByteArray einheit, befehl, endcode, daten;
        bool fcsGut = false;
    };

    enum class Stand { Weiter, Fertig, Ueberlauf };
    static constexpr int MaxZeichen = 4200;

    // The whole request line.
    static QByteArray anfrage(int einheit, const QByteArray &befehl, const QByteArray &parameter);
    // The frame check of a text: XOR of its characters as two upper-case hex digits.
    static QByteArray fcs(const QByteArray &text);
    // The code of an end code; 0 for "00".
    static PlcFehler endcode(const QByteArray &code);
    // The parts of a kept answer; nothing when it is too short for them.
    static std::optional<Antwort> zerlegen(const QByteArray &behalten);
    // `anzahl` words from hexadecimal digit pairs; nothing when the digits
    // are not exactly those of `anzahl` words or not hexadecimal.
    static std::optional<QByteArray> bytes(const QByteArray &hex, int anzahl);

    // Collecting an answer character by character: "@" starts it anew.
    Stand add(char c);
    const QByteArray &behalten() const { return m_behalten; }

private:
    QByteArray m_behalten;
    bool m_begonnen = false;
    bool m_stern = false;
    bool m_fertig = false;
};

} // namespace qvx::rt
