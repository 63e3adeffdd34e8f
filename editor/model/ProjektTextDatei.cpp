#include "ProjektTextDatei.h"

#include <unistd.h>

namespace {
const QByteArray Bom("\xEF\xBB\xBF");
}

bool ProjektTextDatei::oeffnenLesen(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        m_fehler = datei.errorString();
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
    m_lesen.close();
    m_inhalt = inhalt;
    m_lesen.setBuffer(&m_inhalt);
    m_lesen.open(QIODevice::ReadOnly);
    m_ersteZeile = true;
}

bool ProjektTextDatei::amEnde() const
{
    return !m_lesen.isOpen() || m_lesen.atEnd();
}

std::optional<QString> ProjektTextDatei::leseZeile()
{
    if (amEnde())
        return std::nullopt;
    QByteArray zeile = m_lesen.readLine();
    if (zeile.endsWith('\n'))
        zeile.chop(1);
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    if (m_ersteZeile && zeile.startsWith(Bom))
        zeile.remove(0, Bom.size());
    m_ersteZeile = false;
    return QString::fromUtf8(zeile);
}

bool ProjektTextDatei::oeffnenSchreiben(const QString &pfad)
{
    m_schreiben.close();
    m_schreiben.setFileName(pfad);
    m_schreibfehler = !m_schreiben.open(QIODevice::WriteOnly | QIODevice::Truncate);
    m_fehler = m_schreibfehler ? m_schreiben.errorString() : QString();
    return !m_schreibfehler;
}

void ProjektTextDatei::schreibeZeile(const QString &zeile)
{
    if (m_schreibfehler || !m_schreiben.isOpen())
        return;
    QByteArray bytes = zeile.toUtf8();
    bytes.append("\r\n", 2);
    if (m_schreiben.write(bytes) != bytes.size()) {
        m_schreibfehler = true;
        m_fehler = m_schreiben.errorString();
    }
}

bool ProjektTextDatei::schliessen()
{
    if (!m_schreiben.isOpen())
        return !m_schreibfehler;
    // On the disk, not only handed to the system, before the file takes its name.
    if ((!m_schreiben.flush() || ::fsync(m_schreiben.handle()) != 0) && !m_schreibfehler) {
        m_schreibfehler = true;
        m_fehler = m_schreiben.errorString();
    }
    m_schreiben.close();
    if (m_schreiben.error() != QFileDevice::NoError && !m_schreibfehler) {
        m_schreibfehler = true;
        m_fehler = m_schreiben.errorString();
    }
    return !m_schreibfehler;
}
