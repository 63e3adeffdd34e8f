/*
 * Talks to the serial panel in strict request and answer pairs. Each public command first asks
 * bereit, then austausch clears old input, sends the request and waits for an answer of a known
 * length. IOOpen tells whether a panel answered the greeting, and IORunning is set from the
 * sending until the wait has ended. Without a panel the commands return without effect.
 */
#include "Seitenports.h"

#include "GTCUnit.h"

#include <iterator>

namespace qvx::rt {

namespace {

const QByteArray Kopf = QByteArrayLiteral("Leds");
constexpr int Baud = 38400;
constexpr int Runde = 2;  // ms between looks at the answer
constexpr int StatusByte = 4, BefehlByte = 5, DatenByte = 6;

// The panel's commands.
enum Befehl : uint8_t {
    Gruss = 0,
    LedsSetzen = 1,
    LedsLesen = 2,
    AusgaengeSetzen = 3,
    AusgaengeLesen = 4,
    EingaengeLesen = 5,
};

// The answer says "done" for command `befehl`.
bool erledigt(const QByteArray &antwort, uint8_t befehl)
{
    // The length is tested first because the bytes at 4 and 5 are indexed afterwards. A good
    // answer to LedsLesen begins with "Leds", 0, 2, and its data follow from byte 6.
    return antwort.size() > BefehlByte && antwort.startsWith(Kopf) && uint8_t(antwort[StatusByte]) == 0 &&
           uint8_t(antwort[BefehlByte]) == befehl;
}

} // namespace

Seitenports::~Seitenports() = default;

// ---------------------------------------------------------------- I/O and LED panel

bool Seitenports::IOPortOpen(int port)
{
    IOComPort.setBaud(Baud);
    IOComPort.setData(8);
    IOComPort.setStop(1);
    IOComPort.setParity('N');
    IOComPort.setPort(port);
    // The panel is optional: its absence is said once, as what it means.
    IOComPort.setLogFailures(false);
    if (!IOComPort.Open()) {
        qInfo("QLRT: no I/O and LED panel on COM%d (%s); its keys and LEDs stay unused", port,
              qPrintable(IOComPort.LastError()));
        return false;
    }
    QByteArray antwort;
    IORunning = false;
    // Calls austausch directly, since bereit would refuse while IOOpen is still false.
    IOOpen = austausch(Gruss, {}, 12, &antwort) && erledigt(antwort, Gruss);
    if (!IOOpen) {
        qInfo("QLRT: no I/O and LED panel answers on COM%d (%s); its keys and LEDs stay unused", port,
              qPrintable(IOComPort.DevicePath()));
        IOComPort.Close();
    }
    return IOOpen;
}

void Seitenports::IOSendLedVar(uint32_t LEDOutVar)
{
    if (!bereit())
        return;
    QByteArray daten(4, '\0');
    // Highest byte first: 0x00010002 goes out as 00 01 00 02.
    for (int i = 0; i < 4; ++i)
        daten[i] = char(LEDOutVar >> (8 * (3 - i)));
    austausch(LedsSetzen, daten, 6);
}

void Seitenports::IOSendOutVar(uint32_t &OutOutVar, uint8_t KeyTableState)
{
    if (!bereit())
        return;
    // Bits 4 and 3 by the key table state 0 to 3; other states leave them.
    constexpr uint32_t Tastenbits[] = {0x00, 0x10, 0x08, 0x18};
    // The caller's word itself is changed. With state 1, 0x0D becomes 0x15: bits 3 and 4 are
    // cleared, then 0x10 is put in.
    if (KeyTableState < std::size(Tastenbits))
        OutOutVar = (OutOutVar & ~0x18u) | Tastenbits[KeyTableState];
    austausch(AusgaengeSetzen, QByteArray(1, char(OutOutVar & 0xFF)), 6);
}

void Seitenports::IOReadLEDVar()
{
    zuruecklesen(LedsLesen, 10, LEDInVar);
}

void Seitenports::IOReadOutVar()
{
    zuruecklesen(AusgaengeLesen, 7, OutInVar);
}

void Seitenports::IOReadInVar()
{
    zuruecklesen(EingaengeLesen, 7, InInVar);
}

bool Seitenports::zuruecklesen(uint8_t befehl, int antwortLaenge, uint32_t &wert)
{
    QByteArray antwort;
    if (!bereit() || !austausch(befehl, {}, antwortLaenge, &antwort) || !erledigt(antwort, befehl))
        return false;
    uint32_t neu = 0;
    // Joins the data bytes with the highest first. An answer of 10 bytes carries four of them (6
    // to 9), one of 7 bytes a single one.
    for (int i = DatenByte; i < antwortLaenge; ++i)
        neu = (neu << 8) | uint8_t(antwort[i]);
    // Written only after a complete and matching answer, so a failed read keeps the last good
    // value.
    wert = neu;
    return true;
}

void Seitenports::IOPortClose()
{
    if (!IOOpen)
        return;
    IOOpen = false;
    IOComPort.Flush();
    IOComPort.Close();
}

bool Seitenports::bereit() const
{
    return IOOpen && !IORunning;
}

bool Seitenports::austausch(uint8_t befehl, const QByteArray &daten, int antwortLaenge, QByteArray *antwort)
{
    // What is left of a late answer would spoil this one.
    eingangVerwerfen();
    IOSend(Kopf + char(befehl) + daten);
    QByteArray empfangen;
    const bool gut = IOReceive(empfangen, antwortLaenge);
    if (antwort)
        *antwort = empfangen;
    return gut;
}

void Seitenports::eingangVerwerfen()
{
    char rest[256];
    while (IOComPort.InCount() > 0 && IOComPort.ReadData(rest, sizeof rest) > 0) {
    }
}

void Seitenports::IOSend(const QByteArray &buffer)
{
    // Blocks further commands through bereit; IOReceive must follow, as it clears the flag again.
    IORunning = true;
    IOComPort.WriteData(buffer.constData(), int(buffer.size()));
}

bool Seitenports::IOReceive(QByteArray &buffer, int count)
{
    const uint64_t ende = GetTick64() + AntwortMs;
    while (IOComPort.InCount() < count && GetTick64() < ende)
        warte_ms(Runde);
    // Counted once more after the loop, so an answer completed at the very end of the wait still
    // counts. Surplus bytes make the exchange fail and are left in the port for eingangVerwerfen
    // to drop before the next request.
    const bool gut = IOComPort.InCount() == count;
    // The buffer has the expected length even after a failure, filled with zeros.
    buffer = QByteArray(count, '\0');
    if (gut)
        IOComPort.ReadData(buffer.data(), count);
    IORunning = false;
    return gut;
}

} // namespace qvx::rt
