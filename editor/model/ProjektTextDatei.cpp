/*
 * Cuts a text held in memory into lines, and writes lines through a buffer into a newly created
 * file. Reading moves one position forward through the bytes and decodes each line as it is cut
 * out. Writing remembers its first failure: later lines are then dropped without a message, and
 * the closing call tells whether everything arrived. A writer therefore has to call schliessen()
 * and look at its result before the file is used.
 */
#include "ProjektTextDatei.h"

#include "CodePage.h" // platform
#include "SafeFile.h" // platform

#include <QFile>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QByteArray Bom("\xEF\xBB\xBF");
constexpr qsizetype PufferGroesse = 1 << 16;

// True when no byte has its top bit set; eight bytes at a time.
bool nurAscii(QByteArrayView bytes)
{
    // All bytes are gathered by OR and tested once at the end. The memcpy allows a start address
    // that is not a multiple of eight; the last bytes land in the lowest byte, which the mask
    // covers too.
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    uint64_t alle = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t acht = 0;
        std::memcpy(&acht, p + i, 8);
        alle |= acht;
    }
    for (; i < n; ++i)
        alle |= static_cast<unsigned char>(p[i]);
    return (alle & 0x8080808080808080ull) == 0;
}
}

bool ProjektTextDatei::oeffnenLesen(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        m_fehler = datei.errorString();
        // Drops the text of a file read earlier, so that leseZeile() gives nothing after a failed
        // open.
        oeffnenLesen(QByteArray());
        return false;
    }
    const QByteArray inhalt = datei.readAll();
    if (datei.error() != QFileDevice::NoError) {
        m_fehler = datei.errorString();
        oeffnenLesen(QByteArray());
        return false;
    }
    oeffnenLesen(inhalt);
    return true;
}

void ProjektTextDatei::oeffnenLesen(const QByteArray &inhalt)
{
    m_inhalt = inhalt;
    m_lf = -1;
    m_zeile = 0;
    m_ansiZeilen.clear();
    m_position = m_inhalt.startsWith(Bom) ? Bom.size() : 0;
}

bool ProjektTextDatei::amEnde() const
{
    return m_position >= m_inhalt.size();
}

std::optional<QString> ProjektTextDatei::leseZeile()
{
    if (amEnde())
        return std::nullopt;
    const char *const anfang = m_inhalt.constData() + m_position;
    const char *const ende = m_inhalt.constData() + m_inhalt.size();
    // CR LF, LF and a CR alone each end a line.
    // A file of CR line ends is searched for its next LF once, not once per line.
    if (m_lf < m_position) {
        const void *gefunden = std::memchr(anfang, '\n', size_t(ende - anfang));
        m_lf = gefunden ? static_cast<const char *>(gefunden) - m_inhalt.constData() : m_inhalt.size();
    }
    const char *const lf = m_lf < m_inhalt.size() ? m_inhalt.constData() + m_lf : nullptr;
    const char *zeilenende = lf ? lf : ende;
    // In "a", CR, "b", LF the CR ends the first line and reading goes on at "b", with m_lf still
    // valid. In "a", CR, LF the CR stands right before the LF, so both are passed over together.
    const auto *cr = static_cast<const char *>(std::memchr(anfang, '\r', size_t(zeilenende - anfang)));
    const char *naechste = lf ? lf + 1 : ende;
    if (cr) {
        if (cr + 1 != zeilenende)
            naechste = cr + 1;
        zeilenende = cr;
    }
    m_position = naechste - m_inhalt.constData();
    // Counted before decoding, because zeileAus() notes this number for a line that was no UTF-8.
    ++m_zeile;
    return zeileAus(QByteArrayView(anfang, zeilenende - anfang));
}

QString ProjektTextDatei::zeileAus(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (!nurAscii(bytes)) {
        // A byte a Windows tool wrote is kept as the letter it meant, never U+FFFD.
        bool ansi = false;
        QString text = qvx::CodePage::fromUtf8OrWindows1252(bytes, &ansi);
        if (ansi)
            m_ansiZeilen << m_zeile;
        return text;
    }
    QString &zeile = m_zeilen.naechster();
    zeile.resize(0);
    zeile.append(QLatin1StringView(bytes.data(), bytes.size()));
    return zeile;
}

ProjektTextDatei::~ProjektTextDatei()
{
    // Only closes: lines still in the buffer are not written.
    if (m_schreiben >= 0)
        ::close(m_schreiben);
}

bool ProjektTextDatei::oeffnenSchreiben(const QString &pfad, const QString &ersetzt)
{
    if (m_schreiben >= 0)
        ::close(m_schreiben);
    m_puffer.clear();
    // Twice the flushing size, so that a line crossing the limit seldom makes the buffer grow.
    m_puffer.reserve(PufferGroesse * 2);
    m_schreibfehler = false;
    m_fehler.clear();
    QString grund;
    m_schreiben = qvx::SafeFile::createTemp(pfad, ersetzt, &grund);
    if (m_schreiben < 0)
        schreibfehler();
    return !m_schreibfehler;
}

void ProjektTextDatei::schreibfehler()
{
    if (m_schreibfehler)
        return;
    // The error code is taken before any other call can change it.
    const int code = errno;
    m_schreibfehler = true;
    m_fehler = QString::fromLocal8Bit(std::strerror(code));
}

void ProjektTextDatei::schreibeZeile(const QString &zeile)
{
    if (m_schreibfehler || m_schreiben < 0)
        return;
    // Qt's conversion takes plain ASCII many characters at a time.
    m_puffer += zeile.toUtf8();
    m_puffer.append("\r\n", 2);
    if (m_puffer.size() >= PufferGroesse)
        leeren();
}

bool ProjektTextDatei::leeren()
{
    if (!m_puffer.isEmpty() && !m_schreibfehler
        && !qvx::SafeFile::writeAll(m_schreiben, m_puffer.constData(), m_puffer.size()))
        schreibfehler();
    // Emptied after a failure too, so the buffer cannot grow without end; resize(0) keeps its
    // memory for the next lines.
    m_puffer.resize(0);
    return !m_schreibfehler;
}

bool ProjektTextDatei::schliessen()
{
    // With no file open the earlier result stands, so a second call gives the same answer.
    if (m_schreiben < 0)
        return !m_schreibfehler;
    leeren();
    // On the disk, not only handed to the system, before the file takes its name.
    if (!m_schreibfehler && ::fsync(m_schreiben) != 0)
        schreibfehler();
    // Closed even after a failure, and a failing close counts as lost data. The -1 afterwards
    // keeps the destructor from closing a number the system may have given out again.
    if (::close(m_schreiben) != 0)
        schreibfehler();
    m_schreiben = -1;
    return !m_schreibfehler;
}
