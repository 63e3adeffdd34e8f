/*
 * Answers lookups in a section,key=value file from a hash in memory. aktualisieren() compares
 * path, time and size with those kept by merken() and reloads on a difference, so it has to run
 * before wert() and anhaengen(). anhaengen() writes through the textdatei functions and enters the
 * line in the hash as well.
 */
#include "SchluesselTabelle.h"

#include "TextDatei.h"

#include <QFile>
#include <QFileInfo>

QString SchluesselTabelle::schluessel(QStringView sektion, QStringView schluessel)
{
    // A line break never stands in a section, so it cannot make two pairs meet.
    QString eintrag;
    eintrag.reserve(sektion.size() + 1 + schluessel.size());
    eintrag.append(sektion).append(QLatin1Char('\n')).append(schluessel);
    return eintrag;
}

void SchluesselTabelle::merken(const QString &datei)
{
    const QFileInfo info(datei);
    m_datei = datei;
    m_zeit = info.lastModified();
    m_groesse = info.size();
}

bool SchluesselTabelle::aktualisieren(const QString &datei)
{
    const QFileInfo info(datei);
    if (!info.isFile()) {
        // Without a remembered path the next call reloads and anhaengen() refuses to write.
        m_datei.clear();
        return false;
    }
    if (datei == m_datei && info.lastModified() == m_zeit && info.size() == m_groesse)
        return true;
    QFile file(datei);
    if (!file.open(QIODevice::ReadOnly)) {
        m_datei.clear();
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    m_werte.clear();
    // A changed file gives appends tried before another chance.
    m_versucht.clear();
    for (QStringView zeile : QStringView(text).split(QLatin1Char('\n'))) {
        if (zeile.endsWith(QLatin1Char('\r')))
            zeile.chop(1);
        const TextDateiZeile teile = textdatei_zerlegen(zeile);
        const QString eintrag = schluessel(teile.sektion, teile.schluessel);
        if (!m_werte.contains(eintrag))  // the first line wins
            m_werte.insert(eintrag, teile.wert.toString());
    }
    merken(datei);
    return true;
}

std::optional<QString> SchluesselTabelle::wert(const QString &sektion, const QString &schluessel) const
{
    const auto eintrag = m_werte.constFind(SchluesselTabelle::schluessel(sektion, schluessel));
    if (eintrag == m_werte.cend())
        return std::nullopt;
    return eintrag->isEmpty() ? QString::fromUtf16(TextDateiLeer) : *eintrag;
}

bool SchluesselTabelle::anhaengen(const QString &sektion, const QString &schluessel, const QString &wert)
{
    const QString eintrag = SchluesselTabelle::schluessel(sektion, schluessel);
    if (m_datei.isEmpty() || m_versucht.contains(eintrag))
        return false;
    // Noted before writing, so a failed append is not repeated until the file is read again.
    m_versucht.insert(eintrag);
    // The textdatei functions work on one current file; the earlier one is put back before the
    // result is looked at, so also after a failure.
    const QString vorher = textdatei_name();
    textdatei_setzen(m_datei);
    const bool geschrieben = textdatei_anhaengen(sektion, schluessel, wert);
    textdatei_setzen(vorher);
    if (!geschrieben)
        return false;
    m_werte.insert(eintrag, wert);
    // Takes the new time and size, or the table's own append would trigger a reload.
    merken(m_datei);
    return true;
}
