/*
 * Looks up and appends section,key=value lines in the file named by aktuelleDatei, so
 * textdatei_setzen() has to come first. Both readers go through suchen(), which decodes each line
 * with the decoder the reader passes in and splits it with textdatei_zerlegen(). Appending
 * rebuilds the whole content in memory and hands it to SafeFile.
 */
#include "TextDatei.h"

#include "SafeFile.h"

#include "CodePage.h"
#include "Paths.h"
#include "Rounding.h"
#include "qvxtypes.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

QString aktuelleDatei;

// The part of a line after the section's comma that counts, and the longest value.
constexpr int RestLaenge = 2000;

using Dekodierer = QString (*)(const QByteArray &);

QString ausUtf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

QByteArray ohneZeilenende(QByteArray zeile)
{
    if (zeile.endsWith('\n'))
        zeile.chop(1);
    // Tested after the LF is gone, so both CR LF and a bare LF are stripped.
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    return zeile;
}

// The value of the first line with this section and key; none when no line
// matches or the file cannot be read.
std::optional<QString> suchen(const QString &sektion, const QString &schluessel, Dekodierer dekodieren)
{
    QFile datei(aktuelleDatei);
    // The path must pass isRegularFileInside() before it is opened. A refusal looks to the caller
    // like a missing line.
    if (!qvx::Paths::isRegularFileInside(aktuelleDatei) || !datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    while (!datei.atEnd()) {
        const QString zeile = dekodieren(ohneZeilenende(datei.readLine()));
        const TextDateiZeile teile = textdatei_zerlegen(zeile);
        if (teile.sektion == sektion && teile.schluessel == schluessel)
            return teile.wert.toString();
    }
    return std::nullopt;
}

} // namespace

TextDateiZeile textdatei_zerlegen(QStringView zeile)
{
    // Without a comma indexOf() gives -1, so mid(0) takes the whole line as the rest. "A,b=c=d"
    // splits into A, b and c=d, because only the first "=" separates.
    const qsizetype komma = zeile.indexOf(QLatin1Char(','));
    const QStringView rest = zeile.mid(komma + 1).left(RestLaenge);
    const qsizetype gleich = rest.indexOf(QLatin1Char('='));
    return {zeile.left(komma < 0 ? 0 : komma), rest.left(gleich < 0 ? 0 : gleich),
            (gleich < 0 ? rest : rest.mid(gleich + 1)).left(RestLaenge)};
}

void textdatei_setzen(const QString &dateiname)
{
    aktuelleDatei = dateiname;
}

QString textdatei_name()
{
    return aktuelleDatei;
}

bool textdatei_pruefen()
{
    QFile datei(aktuelleDatei);
    return qvx::Paths::isRegularFileInside(aktuelleDatei) && datei.open(QIODevice::ReadOnly);
}

int textdatei_int_lesen(const QString &sektion, const QString &schluessel)
{
    const std::optional<QString> wert = suchen(sektion, schluessel, &qvx::CodePage::fromWindows1252);
    if (!wert)
        return 0;
    // The number passes through Real48 before it is rounded; 2.5 yields 2 and 3.5 yields 4.
    return qvx::Rounding::halfEven32(qvx::Real48::toDouble(text_nach_real(*wert)));
}

QString textdatei_text_lesen(const QString &sektion, const QString &schluessel)
{
    const std::optional<QString> wert = suchen(sektion, schluessel, &ausUtf8);
    if (!wert)
        return QString();
    return wert->isEmpty() ? QString::fromUtf16(TextDateiLeer) : *wert;
}

bool textdatei_anhaengen(const QString &sektion, const QString &schluessel, const QString &wert)
{
    QByteArray inhalt;
    // A missing file is no failure: the content starts empty and the write creates it. An existing
    // file that cannot be read to its end must stop here, or the rewrite would drop its old lines.
    if (QFileInfo::exists(aktuelleDatei)) {
        QFile alt(aktuelleDatei);
        if (!qvx::Paths::isRegularFileInside(aktuelleDatei) || !alt.open(QIODevice::ReadOnly))
            return false;
        inhalt = alt.readAll();
        if (alt.error() != QFileDevice::NoError)
            return false;
    }
    // A last line without its line end would otherwise run into the new one.
    if (!inhalt.isEmpty() && !inhalt.endsWith('\n'))
        inhalt += "\r\n";
    inhalt += (sektion + QLatin1Char(',') + schluessel + QLatin1Char('=') + wert).toUtf8() + "\r\n";

    return qvx::SafeFile::write(aktuelleDatei, inhalt);
}
