/*
 * Builds request frames and takes answer frames apart. On the receiving side add collects
 * characters until the frame ends, zerlegen splits what was kept into its fields, and endcode and
 * bytes interpret two of them. Sending and receiving share fcs, so both sides form the check the
 * same way. An object collects a single frame, since nothing resets it once it has finished.
 */
#include "HostlinkRahmen.h"

namespace qvx::rt {

namespace {

struct Endcode {
    const char *code;
    PlcFehler fehler;
};

constexpr Endcode Endcodes[] = {
    {"00", PlcFehler::Fehlerfrei},
    {"01", PlcFehler::HostlinkRunModus},        {"02", PlcFehler::HostlinkMonitorModus},
    {"03", PlcFehler::HostlinkProm},            {"04", PlcFehler::HostlinkAdressueberlauf},
    {"0B", PlcFehler::HostlinkProgramModus},    {"10", PlcFehler::HostlinkParitaet},
    {"11", PlcFehler::HostlinkRahmen},          {"12", PlcFehler::HostlinkUeberlauf},
    {"13", PlcFehler::HostlinkFcs},             {"14", PlcFehler::HostlinkFormat},
    {"15", PlcFehler::HostlinkDatenbereich},    {"16", PlcFehler::HostlinkBefehl},
    {"18", PlcFehler::HostlinkRahmenlaenge},    {"19", PlcFehler::HostlinkSpeicher},
    {"20", PlcFehler::HostlinkIoTabelle},       {"21", PlcFehler::HostlinkCpu},
    {"22", PlcFehler::HostlinkSpeichereinheit}, {"23", PlcFehler::HostlinkSchreibschutz},
    {"A0", PlcFehler::HostlinkA0Paritaet},      {"A1", PlcFehler::HostlinkA1Rahmen},
    {"A2", PlcFehler::HostlinkA2Ueberlauf},     {"A3", PlcFehler::HostlinkA3Fcs},
    {"A4", PlcFehler::HostlinkA4Format},        {"A5", PlcFehler::HostlinkA5Format},
    {"A8", PlcFehler::HostlinkA8Rahmenlaenge},
};

constexpr char Start = '@';
constexpr char Stern = '*';
constexpr char CR = '\r';

int hexziffer(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Lower-case digits are rejected as well.
    return -1;
}

} // namespace

QByteArray HostlinkRahmen::anfrage(int einheit, const QByteArray &befehl, const QByteArray &parameter)
{
    // Unit 0 with command RD and parameter 00000010 gives @00RD00000010, then the check 57, the
    // star and CR.
    QByteArray text = QByteArray(1, Start) + QByteArray::number(einheit).rightJustified(2, '0') + befehl + parameter;
    return text + fcs(text) + Stern + CR;
}

QByteArray HostlinkRahmen::fcs(const QByteArray &text)
{
    uint8_t x = 0;
    for (char c : text)
        x ^= uint8_t(c);
    // Two upper-case digits are needed because zerlegen compares the check as text: 5 has to
    // become 05.
    return QByteArray::number(x, 16).toUpper().rightJustified(2, '0');
}

PlcFehler HostlinkRahmen::endcode(const QByteArray &code)
{
    for (const Endcode &e : Endcodes)
        if (code == e.code)
            return e.fehler;
    // A code that is not in the table still counts as an error.
    return PlcFehler::HostlinkUnbekannt;
}

std::optional<HostlinkRahmen::Antwort> HostlinkRahmen::zerlegen(const QByteArray &behalten)
{
    constexpr int Kopf = 6, Pruefung = 2;
    // Exactly eight characters are a valid answer with empty data: unit, command, end code and
    // check take two each.
    if (behalten.size() < Kopf + Pruefung)
        return std::nullopt;
    Antwort a;
    a.einheit = behalten.mid(0, 2);
    a.befehl = behalten.mid(2, 2);
    a.endcode = behalten.mid(4, 2);
    a.daten = behalten.mid(Kopf, behalten.size() - Kopf - Pruefung);
    // The check covers the start character, which add does not keep, so it is put back in front
    // here.
    const QByteArray geprueft = QByteArray(1, Start) + behalten.left(behalten.size() - Pruefung);
    // A wrong check is only flagged; the fields are filled in all the same, and the caller has to
    // look at fcsGut.
    a.fcsGut = fcs(geprueft) == behalten.right(Pruefung);
    return a;
}

std::optional<QByteArray> HostlinkRahmen::bytes(const QByteArray &hex, int anzahl)
{
    // A word is two bytes or four digits: one word from 12AB gives 0x12 and 0xAB. Any other number
    // of digits is refused, not cut or padded.
    const int n = 2 * anzahl;
    if (anzahl < 0 || hex.size() != 2 * n)
        return std::nullopt;
    QByteArray result(n, '\0');
    for (int i = 0; i < n; ++i) {
        const int hi = hexziffer(hex[2 * i]);
        const int lo = hexziffer(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        result[i] = char(hi << 4 | lo);
    }
    return result;
}

HostlinkRahmen::Stand HostlinkRahmen::add(char c)
{
    if (m_fertig)
        return Stand::Fertig;
    // A start character begins again even in the middle of a frame, dropping what was collected;
    // characters before the first one are ignored.
    if (c == Start) {
        m_behalten.clear();
        m_begonnen = true;
        m_stern = false;
        return Stand::Weiter;
    }
    if (!m_begonnen)
        return Stand::Weiter;
    // CR ends the frame only directly after a star; otherwise it is kept like any other character.
    if (c == CR && m_stern) {
        m_fertig = true;
        return Stand::Fertig;
    }
    m_stern = c == Stern;
    if (m_stern)
        return Stand::Weiter;
    // Checked after the star and the end, so a frame that exactly fills the limit can still
    // finish.
    if (m_behalten.size() >= MaxZeichen)
        return Stand::Ueberlauf;
    m_behalten.append(c);
    return Stand::Weiter;
}

} // namespace qvx::rt
