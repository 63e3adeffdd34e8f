/*
 * Reads fixed-size records from a channel file by way of its header. oeffnen opens the file and
 * calls kopf_lesen, which must accept the signature before records can be read; satz_lesen then
 * combines the start and record size of a channel's descriptor with that channel's own counter.
 * The counters are independent, so reads of different channels can be mixed. A failed opening or
 * header read leaves a header image that holds nothing but the signature.
 */
#include "tDymFile.h"

#include "Paths.h" // platform

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <sys/types.h>

const std::array<char, tDymFile::SignaturLaenge> tDymFile::Signatur = {'Z', 'R', 'V', 'T', '0', '1', '0', '1'};

namespace {

// The system's error number of a failed call, never 0.
uint16_t systemFehler(uint16_t ersatz)
{
    // Values outside 1..9999 give way to the substitute, so a system error can be mistaken neither
    // for Ok nor for the codes from 10001 on.
    const int fehler = errno;
    return fehler > 0 && fehler < 10000 ? static_cast<uint16_t>(fehler) : ersatz;
}

} // namespace

tDymFile::tDymFile()
{
    init();
}

tDymFile::~tDymFile()
{
    schliessen();
}

void tDymFile::init()
{
    // Works from the constructor too, because m_datei starts as nullptr.
    schliessen();
    kopfZuruecksetzen();
    m_kopfGueltig = false;
    m_ergebnis = Ok;
    m_dateiname.clear();
}

void tDymFile::kopfZuruecksetzen()
{
    m_kopf.fill(0);
    std::copy(Signatur.begin(), Signatur.end(), m_kopf.begin());
    m_zaehler.fill(0);
}

uint16_t tDymFile::oeffnen(const QString &dateiname)
{
    // The earlier file is given up first, so a failed opening leaves no file open rather than the
    // old one.
    schliessen();
    m_kopfGueltig = false;
    m_dateiname = dateiname.left(MaxNamensLaenge);
    errno = 0;
    // A FIFO or device would block or never end; a link may lead anywhere.
    if (!qvx::Paths::isRegularFileInside(m_dateiname)) {
        kopfZuruecksetzen();
        m_ergebnis = DateiFehlt;
        return m_ergebnis;
    }
    m_datei = std::fopen(QFile::encodeName(m_dateiname).constData(), "rb");
    if (!m_datei) {
        kopfZuruecksetzen();
        m_ergebnis = systemFehler(DateiFehlt);
        return m_ergebnis;
    }
    m_offen = true;
    return kopf_lesen();
}

uint16_t tDymFile::kopf_lesen()
{
    m_kopfGueltig = false;
    if (!m_offen) {
        kopfZuruecksetzen();
        return m_ergebnis = NichtOffen;
    }
    // Read into a local image, so a short or foreign header never reaches m_kopf.
    std::array<uint8_t, KopfGroesse> kopf{};
    errno = 0;
    uint16_t code = Ok;
    if (std::fseek(m_datei, 0, SEEK_SET) != 0)
        code = systemFehler(LesefehlerEnde);
    else if (std::fread(kopf.data(), 1, kopf.size(), m_datei) != kopf.size())
        code = std::ferror(m_datei) ? systemFehler(LesefehlerEnde) : LesefehlerEnde;
    else if (!std::equal(Signatur.begin(), Signatur.end(), kopf.begin()))
        code = FalscheSignatur;
    // The end-of-file and error marks stay on the stream until cleared and would otherwise be
    // taken for a failure of a later read.
    std::clearerr(m_datei);
    if (code == Ok) {
        m_kopf = kopf;
        // Reading the header again sends every channel back to its first record.
        m_zaehler.fill(0);
        m_kopfGueltig = true;
    } else {
        kopfZuruecksetzen();
    }
    return m_ergebnis = code;
}

uint16_t tDymFile::satznr_setzen(int kanal, int32_t satznr)
{
    if (!kanalOk(kanal))
        return m_ergebnis = KanalUngueltig;
    if (!lesbar())
        return m_ergebnis = NichtOffen;
    // The number is not compared with the record count; one outside the file shows its effect only
    // in satz_lesen. The result of the previous call stays and is returned.
    m_zaehler[kanal] = satznr;
    return m_ergebnis;
}

uint16_t tDymFile::satz_lesen(int kanal, std::span<uint8_t> puffer)
{
    if (!kanalOk(kanal))
        return m_ergebnis = KanalUngueltig;
    if (!lesbar())
        return m_ergebnis = NichtOffen;
    const int64_t groesse = satzgroesse(kanal);
    // Channel starts count from the end of the header: start 0, record size 16 and counter 3 give
    // 168 + 0 + 48 = 216. The sum is made in 64 bits because size times counter can exceed 32.
    const int64_t position = KopfGroesse + int64_t(kanalStart(kanal)) + groesse * m_zaehler[kanal];
    // The counter moves on whatever the read gives; it wraps instead of overflowing.
    m_zaehler[kanal] = static_cast<int32_t>(static_cast<uint32_t>(m_zaehler[kanal]) + 1u);
    if (position < 0)
        return m_ergebnis = NegativePosition;
    // A record cut off by the end of the file delivers the bytes it has.
    struct stat info {};
    errno = 0;
    if (fstat(fileno(m_datei), &info) != 0)
        return m_ergebnis = systemFehler(LesefehlerEnde);
    // A position at or beyond the end gives 0, and the call then returns Ok with the buffer
    // untouched, so the code alone does not reveal a missing record. With 10 bytes left of a
    // 16-byte record, at most 10 are read.
    const int64_t vorhanden = std::max<int64_t>(0, int64_t(info.st_size) - position);
    const auto anzahl = static_cast<size_t>(std::min({groesse, int64_t(puffer.size()), vorhanden}));
    if (anzahl == 0)
        return m_ergebnis = Ok;
    uint16_t code = Ok;
    if (fseeko(m_datei, static_cast<off_t>(position), SEEK_SET) != 0) {
        code = systemFehler(LesefehlerEnde);
    } else {
        std::fread(puffer.data(), 1, anzahl, m_datei);
        if (std::ferror(m_datei))
            code = systemFehler(LesefehlerEnde);
    }
    std::clearerr(m_datei);
    return m_ergebnis = code;
}

int32_t tDymFile::satzanzahl(int kanal)
{
    if (!kanalOk(kanal)) {
        m_ergebnis = KanalUngueltig;
        return 0;
    }
    if (!lesbar()) {
        m_ergebnis = NichtOffen;
        return 0;
    }
    m_ergebnis = Ok;
    // A descriptor's ten bytes hold the start at offset 0 (four bytes), the record size at 4 (two)
    // and the record count at 6 (four).
    return deskriptorLang(kanal, 6);
}

uint16_t tDymFile::satzgroesse(int kanal) const
{
    return kanalOk(kanal) && lesbar() ? deskriptorWort(kanal, 4) : 0;
}

uint16_t tDymFile::satzgroesse_setzen(int kanal, uint16_t groesse)
{
    // Only a size of 0 is filled in; one that came from the file stays. The change lives in the
    // header image alone and is gone once the header is read again or reset.
    if (kanalOk(kanal) && lesbar() && deskriptorWort(kanal, 4) == 0) {
        // For channel 2 this is 8 + 20 + 4 = 32: the low byte goes to 32, the high byte to 33.
        const int stelle = SignaturLaenge + kanal * DeskriptorGroesse + 4;
        m_kopf[stelle] = static_cast<uint8_t>(groesse & 0xFF);
        m_kopf[stelle + 1] = static_cast<uint8_t>(groesse >> 8);
    }
    return 0;
}

void tDymFile::schliessen()
{
    if (m_datei)
        std::fclose(m_datei);
    // Cleared so that a second call, or the destructor after it, does not close the same stream
    // twice.
    m_datei = nullptr;
    m_offen = false;
}

int32_t tDymFile::satznr(int kanal) const
{
    return kanalOk(kanal) ? m_zaehler[kanal] : 0;
}

int32_t tDymFile::kanalStart(int kanal) const
{
    return kanalOk(kanal) && lesbar() ? deskriptorLang(kanal, 0) : 0;
}

uint16_t tDymFile::deskriptorWort(int kanal, int offset) const
{
    const int stelle = SignaturLaenge + kanal * DeskriptorGroesse + offset;
    // The low byte comes first whatever the machine's byte order: 0x34, 0x12 gives 0x1234.
    return static_cast<uint16_t>(m_kopf[stelle] | m_kopf[stelle + 1] << 8);
}

int32_t tDymFile::deskriptorLang(int kanal, int offset) const
{
    const int stelle = SignaturLaenge + kanal * DeskriptorGroesse + offset;
    uint32_t wert = 0;
    // Runs from the last byte down so that the first ends up lowest: 1, 2, 0, 0 gives 513.
    // Shifting unsigned avoids overflow when the top bit is set.
    for (int i = 3; i >= 0; --i)
        wert = wert << 8 | m_kopf[stelle + i];
    return static_cast<int32_t>(wert);
}
