/*
 * Loads the numbered texts of one language file and hands them out by number, falling back to the
 * caller's standard text. setSprache stores the name, then laden finds the file, reads it line by
 * line through eintrag_lesen and replaces the table. One lock guards name and table, so texts can
 * be fetched while another thread changes the language.
 */
#include "tSprache.h"

#include "Paths.h"

#include <QFile>

namespace qvx::rt {

namespace {

constexpr qint64 kHoechstens = 16 * 1024 * 1024; // a language file is far smaller

QStringList dateizeilen(const QString &pfad)
{
    QFile datei(pfad);
    if (pfad.isEmpty() || !Paths::isRegularFileInside(pfad) || !datei.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = datei.read(kHoechstens);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'));
}

bool nurZiffern(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

QString tSprache::GT(uint32_t nr, const QString &standard) const
{
    const QReadLocker lock(&m_lock);
    const auto it = m_erster.constFind(nr);
    return it == m_erster.cend() ? standard : m_eintraege.at(*it).Text;
}

QString tSprache::GT(const LaufzeitText &text) const
{
    return GT(text.nummer, text.standardText());
}

QString tSprache::Sprache() const
{
    const QReadLocker lock(&m_lock);
    return fSprache;
}

void tSprache::setSprache(const QString &name)
{
    {
        // The block ends the lock before laden, which takes it again itself and would otherwise
        // wait for ever.
        const QWriteLocker lock(&m_lock);
        if (name == fSprache)
            return;
        fSprache = name;
    }
    laden();
}

QList<tSprache::tProgTexte> tSprache::TextItems() const
{
    const QReadLocker lock(&m_lock);
    return m_eintraege;
}

QString tSprache::sprachdatei(const QString &name)
{
    const QString datei = name + QStringLiteral(".RLF");
    if (!qvx::Paths::isPlainFileName(datei))
        return QString();
    return qvx::Paths::findNoCase(qvx::Paths::programDir(), datei);
}

std::optional<tSprache::tProgTexte> tSprache::eintrag_lesen(QStringView zeile)
{
    if (zeile.endsWith(QLatin1Char('\r')))
        zeile.chop(1);
    if (zeile.isEmpty() || zeile.front() == QLatin1Char('N'))
        return std::nullopt;
    // The number stands right-aligned in the eight characters after the first: T, six spaces and
    // 12 give 12. A blank after the digits makes the line invalid.
    QStringView nummer = zeile.mid(1, 8);
    while (nummer.startsWith(QLatin1Char(' ')))
        nummer = nummer.mid(1);
    if (!nurZiffern(nummer))
        return std::nullopt;
    tProgTexte eintrag{nummer.toUInt(), QString()};
    const qsizetype anfang = zeile.indexOf(QLatin1Char('"'));
    const qsizetype ende = anfang < 0 ? -1 : zeile.indexOf(QLatin1Char('"'), anfang + 1);
    if (ende > anfang)
        eintrag.Text = zeile.mid(anfang + 1, ende - anfang - 1).toString();
    return eintrag;
}

void tSprache::laden()
{
    // Built in local tables without the lock, then put in place together, so a reader sees the old
    // texts or the new ones. An unreadable file gives empty tables, and GT returns its standard
    // texts.
    QList<tProgTexte> eintraege;
    QHash<uint32_t, qsizetype> erster;
    for (const QString &zeile : dateizeilen(sprachdatei(Sprache()))) {
        if (const std::optional<tProgTexte> eintrag = eintrag_lesen(zeile)) {
            // The first entry of a number is the one GT finds; later ones stay only in the list
            // from TextItems.
            if (!erster.contains(eintrag->nummer))
                erster.insert(eintrag->nummer, eintraege.size());
            eintraege.append(*eintrag);
        }
    }
    const QWriteLocker lock(&m_lock);
    m_eintraege = std::move(eintraege);
    m_erster = std::move(erster);
}

} // namespace qvx::rt
