// Feeds arbitrary bytes as answers to the serial PLC drivers' parsers: the
// AS511 answer, the 3964R telegram with its RK512 reaction, the Hostlink
// answer line, the Profibus module's answer and the Interbus handshake.
// Whatever arrives gives data, a code or a wait for more, never a read or
// write beyond a buffer.
#include "AS511Antwort.h"
#include "Empfang3964R.h"
#include "HostlinkRahmen.h"
#include "InterbusTreiber.h"
#include "ProfibusTelegramm.h"
#include "RK512Treiber.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace qvx::rt;

namespace {

// Hands the same input to five answer parsers in turn. The AS511, 3964R and Hostlink receivers
// take it byte by byte until they stop asking for more, and what they gathered is then decoded;
// the Profibus and Interbus parsers get their bytes as one vector. Where an RK512, Hostlink or
// Profibus read decodes successfully, the amount of data must match the count asked for, or the
// run aborts.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

void as511(const uint8_t *data, size_t size)
{
    AS511Antwort antwort(1500);
    for (size_t i = 0; i < size; ++i)
        if (antwort.add(data[i]) != AS511Antwort::Stand::Weiter)
            break;
    const std::vector<uint8_t> daten = antwort.daten();
    check(daten.size() <= size);
    // The index runs to 29 whatever the answer's length, so short answers are also asked for words
    // beyond their end.
    for (int k = 0; k < 30; ++k)
        AS511Antwort::wort(daten, k);
}

void rk512(const uint8_t *data, size_t size)
{
    Empfang3964R empfang;
    for (size_t i = 0; i < size; ++i)
        if (empfang.add(data[i]) != Empfang3964R::Stand::Weiter)
            break;
    check(int(empfang.daten().size()) <= Empfang3964R::MaxBytes);
    const uint16_t anzahl = size > 0 ? data[0] : 0;
    // The same telegram is judged both ways, but the size counts only with holen set: anzahl 3
    // then needs 6 bytes.
    for (bool holen : {true, false}) {
        std::vector<uint8_t> worte;
        const PlcStatus s = RK512Treiber::auswerten(empfang.daten(), holen, anzahl, &worte);
        check(!s.ok() || !holen || worte.size() == 2 * size_t(anzahl));
    }
}

void hostlink(const uint8_t *data, size_t size)
{
    HostlinkRahmen rahmen;
    for (size_t i = 0; i < size; ++i)
        if (rahmen.add(char(data[i])) != HostlinkRahmen::Stand::Weiter)
            break;
    if (const auto a = HostlinkRahmen::zerlegen(rahmen.behalten())) {
        HostlinkRahmen::endcode(a->endcode);
        // Gives 0 to 39; a first byte of 45 asks for 5, and a successful decode must then hold 10
        // bytes.
        const int anzahl = size > 0 ? data[0] % 40 : 0;
        if (const auto bytes = HostlinkRahmen::bytes(a->daten, anzahl))
            check(bytes->size() == 2 * anzahl);
    }
}

void profibus(const uint8_t *data, size_t size)
{
    if (size < 2)
        return;
    // The first two bytes shape the request and the rest is the answer, so the parser meets
    // answers to varying commands and counts. A first byte of 7 selects command 1.
    const auto befehl = ProfibusTelegramm::Befehl(data[0] % 3);
    const uint8_t anzahl = data[1] % 12;
    const std::vector<uint8_t> anfrage = ProfibusTelegramm::anfrage(data[0], befehl, 0, data[1], anzahl);
    const std::vector<uint8_t> antwort(data + 2, data + size);
    std::vector<uint8_t> worte;
    const PlcStatus s = ProfibusTelegramm::auswerten(antwort, anfrage, &worte);
    check(!s.ok() || befehl != ProfibusTelegramm::Lesen || worte.size() == 2 * size_t(anzahl));
    ProfibusTelegramm::vollstaendig(antwort, ProfibusTelegramm::erwarteteLaenge(befehl, anzahl));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    as511(data, size);
    rk512(data, size);
    hostlink(data, size);
    profibus(data, size);
    // The result is ignored: any bytes, even none, only have to be taken without a crash.
    InterbusTreiber::antwortGut(std::vector<uint8_t>(data, data + size));
    return 0;
}
