#include "HostlinkTreiber.h"

#include "HostlinkRahmen.h"
#include "PlcExchange.h"
#include "PlcImage.h"
#include "PlcThreadContext.h"

#include <algorithm>
#include <iterator>

namespace qvx::rt {

namespace {

struct Bereich {
    const char *lesen;
    const char *schreiben;
    int hoechste;
    PlcFehler fehler;
};

constexpr Bereich Bereiche[] = {
    {"RD", "WD", 6655, PlcFehler::HostlinkBereichDM},
    {"RR", "WR", 255, PlcFehler::HostlinkBereichIR},
    {"RJ", "WJ", 27, PlcFehler::HostlinkBereichAR},
    {"RH", "WH", 99, PlcFehler::HostlinkBereichHR},
    {"RL", "WL", 63, PlcFehler::HostlinkBereichLR},
};
constexpr int Bereichsgroesse = 10000;

const Bereich *bereich(int nummer)
{
    return nummer < int(std::size(Bereiche)) ? &Bereiche[nummer] : nullptr;
}

PlcStatus mitQuelle(PlcFehler code, PlcFehlerquelle quelle, uint16_t adresse = 0)
{
    PlcStatus s = PlcStatus::fehler(code, quelle);
    s.FehlerAdresse = adresse;
    return s;
}

// Every Hostlink call starts with the runtime as the source; a success keeps it.
PlcStatus erfolg()
{
    return PlcStatus::fehler(PlcFehler::Fehlerfrei, PlcFehlerquelle::Runtime);
}

QByteArray vierStellen(int zahl)
{
    return QByteArray::number(zahl).rightJustified(4, '0');
}

} // namespace

HostlinkTreiber::HostlinkTreiber(PlcThreadContext &context)
    : m_context(context)
{
}

PlcStatus HostlinkTreiber::Hostlink_Init()
{
    if (!m_context.SPS_Port_Einstellungen())
        return mitQuelle(PlcFehler::KeineVerbindung, PlcFehlerquelle::Treiber);
    const PlcStatus s = versuch("SC", "02", nullptr);
    return s.ok() ? erfolg() : s;
}

PlcStatus HostlinkTreiber::readBlock(const PlcBlock &block)
{
    return Hostlink_Lesen(PlcImage::indexOf(block.AdrHi, block.AdrLo), block.AdrHi, block.AdrLo, block.Anzahl);
}

PlcStatus HostlinkTreiber::writeOrder(const WriteOrder &order)
{
    return Hostlink_Schreiben(PlcImage::indexOf(order.AdrHi, order.AdrLo), order.AdrHi, order.AdrLo,
                              order.Anzahl);
}

PlcStatus HostlinkTreiber::Hostlink_Lesen(int index, uint16_t, uint16_t, uint16_t anzahl)
{
    return transfer(true, index, anzahl);
}

PlcStatus HostlinkTreiber::Hostlink_Schreiben(int index, uint16_t, uint16_t, uint16_t anzahl)
{
    return transfer(false, index, anzahl);
}

PlcStatus HostlinkTreiber::adressierbar(uint16_t adrHi, uint16_t adrLo, uint16_t anzahl) const
{
    const int index = PlcImage::indexOf(adrHi, adrLo);
    const Bereich *b = bereich(index / Bereichsgroesse);
    if (!b)
        return mitQuelle(PlcFehler::HostlinkBereichGlobal, PlcFehlerquelle::Runtime, uint16_t(index));
    const int d = index % Bereichsgroesse;
    if (d + anzahl - 1 > b->hoechste)
        return mitQuelle(b->fehler, PlcFehlerquelle::Runtime, uint16_t(d));
    return erfolg();
}

PlcStatus HostlinkTreiber::transfer(bool lesen, int index, uint16_t anzahl)
{
    if (const PlcStatus s = adressierbar(uint16_t(index / 256), uint16_t(index % 256), anzahl); !s.ok())
        return s;
    const Bereich *b = bereich(index / Bereichsgroesse);
    const int d = index % Bereichsgroesse;

    QByteArray parameter = vierStellen(d);
    if (lesen) {
        parameter += vierStellen(anzahl);
    } else {
        // The words to write lie in the read image, copied there from the write image.
        QByteArray worte(2 * anzahl, '\0');
        m_context.exchange().readReadImage(index, reinterpret_cast<uint8_t *>(worte.data()), anzahl);
        parameter += worte.toHex().toUpper();
    }
    PlcStatus status;
    for (int i = 0; i < Versuche && !m_context.terminated(); ++i) {
        QByteArray daten;
        status = versuch(lesen ? b->lesen : b->schreiben, parameter, lesen ? &daten : nullptr);
        if (!status.ok())
            continue;
        if (lesen)
            m_context.exchange().storeRead(index, reinterpret_cast<const uint8_t *>(daten.constData()), anzahl);
        return erfolg();
    }
    return status;
}

// A late answer would be taken for the next request's, whose words it does
// not hold: after a request that got none in time, the next one first waits
// for it and drops it (unless the PLC was silent then too).
PlcStatus HostlinkTreiber::versuch(const QByteArray &befehl, const QByteArray &parameter, QByteArray *daten)
{
    if (m_antwortOffen && !m_stumm)
        spaeteAntwortVerwerfen();
    const bool nochOffen = m_antwortOffen;
    m_antwortOffen = true;
    const int einheit = m_context.config().settings.SPSStationsnummer;
    const QByteArray zeile = HostlinkRahmen::anfrage(einheit, befehl, parameter);
    m_context.SPS_Port_Leeren();
    m_context.SPS_Senden(reinterpret_cast<const uint8_t *>(zeile.constData()), int(zeile.size()));

    QByteArray behalten;
    const Empfang empfang = antwortEmpfangen(behalten, zeile);
    if (empfang != Empfang::Nichts)
        m_stumm = false;
    if (empfang != Empfang::Fertig)
        return mitQuelle(PlcFehler::Wartezeit, PlcFehlerquelle::Treiber);
    const int anzahl = daten ? int(parameter.mid(4, 4).toInt()) : 0;
    const PlcStatus status = pruefen(zeile, befehl, behalten, anzahl, daten);
    // An answer that is another's leaves this one to come; a fitting one may
    // still be the late answer of the same request before.
    if (status.ok() || status.Fehlerquelle == PlcFehlerquelle::Steuerung)
        m_antwortOffen = nochOffen;
    return status;
}

PlcStatus HostlinkTreiber::pruefen(const QByteArray &zeile, const QByteArray &befehl, const QByteArray &behalten,
                                   int anzahl, QByteArray *daten) const
{
    const std::optional<HostlinkRahmen::Antwort> a = HostlinkRahmen::zerlegen(behalten);
    if (!a)
        return mitQuelle(PlcFehler::Wartezeit, PlcFehlerquelle::Treiber);
    if (!a->fcsGut)
        return mitQuelle(PlcFehler::HostlinkFcs, PlcFehlerquelle::Treiber);
    // An answer to another unit or command is not ours (a late one).
    if (a->einheit != zeile.mid(1, 2) || a->befehl != befehl)
        return mitQuelle(PlcFehler::Wartezeit, PlcFehlerquelle::Treiber);
    const PlcFehler code = HostlinkRahmen::endcode(a->endcode);
    if (code != PlcFehler::Fehlerfrei)
        return mitQuelle(code, PlcFehlerquelle::Steuerung);
    // Nor is one with other data than asked for.
    const std::optional<QByteArray> bytes = HostlinkRahmen::bytes(a->daten, anzahl);
    if (!bytes)
        return mitQuelle(PlcFehler::Datenlaenge, PlcFehlerquelle::Treiber);
    if (daten)
        *daten = *bytes;
    return {};
}

// The line's echo of the request (a two-wire line hears itself) is no
// answer; it is passed over instead of emptying the port after sending,
// which would drop an answer that follows the request at once.
HostlinkTreiber::Empfang HostlinkTreiber::antwortEmpfangen(QByteArray &behalten, const QByteArray &anfrage)
{
    const TSettings &s = m_context.config().settings;
    const QByteArray echo = anfrage.mid(1, anfrage.size() - 3);
    HostlinkRahmen rahmen;
    int warten = s.SPSProtokolltimeout;
    Empfang empfang = Empfang::Nichts;
    for (;;) {
        const std::optional<uint8_t> c = m_context.zeichen_warten(warten);
        if (!c)
            return empfang;
        empfang = Empfang::Abgebrochen;
        const HostlinkRahmen::Stand stand = rahmen.add(char(*c));
        if (stand == HostlinkRahmen::Stand::Ueberlauf)
            return empfang;
        warten = std::max<int>(s.SPSZeichentimeout, 1);
        if (stand != HostlinkRahmen::Stand::Fertig)
            continue;
        if (anfrage.isEmpty() || rahmen.behalten() != echo)
            break;
        rahmen = HostlinkRahmen{};
        warten = s.SPSProtokolltimeout;
    }
    behalten = rahmen.behalten();
    return Empfang::Fertig;
}

void HostlinkTreiber::spaeteAntwortVerwerfen()
{
    QByteArray spaet;
    m_stumm = antwortEmpfangen(spaet, {}) == Empfang::Nichts;
    m_antwortOffen = false;
}

} // namespace qvx::rt
