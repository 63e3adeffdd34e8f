#include "tSprachObjekt.h"

#include "Paths.h"
#include "SchluesselTabelle.h"
#include "SoftAssert.h"
#include "TextDatei.h"
#include "toptionen.h"

namespace {

const QChar Anfuehrung(u'"');

QString leerMarke()
{
    return QString::fromUtf16(TextDateiLeer);
}

// The characters between the value's first and second double quote; empty
// when there is no second quote.
QString zwischenAnfuehrungen(const QString &wert)
{
    const qsizetype erstes = wert.indexOf(Anfuehrung);
    const QString rest = erstes < 0 ? wert : wert.mid(erstes + 1);
    const qsizetype zweites = rest.indexOf(Anfuehrung);
    return zweites < 0 ? QString() : rest.left(zweites);
}

bool hatZeilenende(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// An entry that a later lookup can find again: no comma in the section, no
// "=" in the key, no double quote in the text, nothing that breaks the line.
bool wiederauffindbar(const QString &sektion, const QString &schluessel, const QString &text)
{
    return !sektion.contains(QLatin1Char(',')) && !schluessel.contains(QLatin1Char('='))
        && !text.contains(Anfuehrung) && !hatZeilenende(sektion + schluessel + text);
}

// An index value; the empty marker stands for the empty text.
QString indexwert(const QString &sektion, const QString &schluessel)
{
    const QString wert = textdatei_text_lesen(sektion, schluessel);
    return wert == leerMarke() ? QString() : wert;
}

SchluesselTabelle &sprachtabelle()
{
    static SchluesselTabelle tabelle;
    return tabelle;
}

// The language file resolved last and what it was resolved from; finding a
// name without regard to case lists folders, too slow for every lookup.
struct Aufgeloest {
    QString programpfad;
    QString name;
    QString datei;
};

Aufgeloest &letzteSprachdatei()
{
    static Aufgeloest aufgeloest;
    return aufgeloest;
}

QString imSystemordner(const QString &name)
{
    if (optionen.programpfad.isEmpty() || !qvx::Paths::isPlainFileName(name))
        return QString();
    return qvx::Paths::findNoCase(optionen.programpfad, QStringLiteral("system/") + name);
}

} // namespace

tSprachObjekt::tSprachObjekt()
{
    const QString datei = indexdatei();
    if (datei.isEmpty())
        return;
    textdatei_setzen(datei);
    if (!textdatei_pruefen())
        return;
    const QString index = QStringLiteral("Sprachenindex");
    m_anzahl = textdatei_int_lesen(index, QStringLiteral("Anzahl"));
    const QString eintrag = indexwert(index, optionen.Sprachefile);
    m_sprachname = eintrag.section(QLatin1Char(','), 0, 0);
    const QString rest = eintrag.section(QLatin1Char(','), 2).left(80);
    const QString adresscode = rest.section(QLatin1Char(';'), 0, 0).left(3);
    for (int n = 1; n <= int(m_adresse.size()); ++n)
        m_adresse[n - 1] = indexwert(QStringLiteral("Adress") + adresscode, QString::number(n)).left(50);
}

QString tSprachObjekt::getsprachtext(const QString &sektion, const QString &schluessel, const QString &standard)
{
    SchluesselTabelle &tabelle = sprachtabelle();
    QString datei = bekannteSprachdatei();
    if (datei.isEmpty() || !tabelle.aktualisieren(datei)) {
        // The file may have been renamed or made since it was resolved.
        letzteSprachdatei() = {};
        datei = bekannteSprachdatei();
        if (datei.isEmpty() || !tabelle.aktualisieren(datei))
            return standard;
    }
    const std::optional<QString> wert = tabelle.wert(sektion, schluessel);
    if (!wert) {
        // No line yet: the file learns the entry. A faulty line that stands
        // already is left alone, so it does not grow at every lookup.
        if (wiederauffindbar(sektion, schluessel, standard))
            tabelle.anhaengen(sektion, schluessel, eintragswert(standard));
        return standard;
    }
    const QString text = zwischenAnfuehrungen(*wert);
    if (text.isEmpty())
        return standard;
    return text == leerMarke() ? QString() : text;
}

QString tSprachObjekt::bekannteSprachdatei()
{
    Aufgeloest &letzte = letzteSprachdatei();
    if (letzte.datei.isEmpty() || letzte.programpfad != optionen.programpfad || letzte.name != optionen.Sprachefile)
        letzte = {optionen.programpfad, optionen.Sprachefile, sprachdatei()};
    return letzte.datei;
}

QString tSprachObjekt::getsprachtext(const SprachText &text)
{
    return getsprachtext(text.sektionText(), text.schluesselText(), text.standardText());
}

QString tSprachObjekt::getsprachtext(const QString &sektion, const QString &schluessel)
{
    const SprachText *text = SprachTexte::finden(sektion, schluessel);
    if (!QVX_ASSERT(text != nullptr))
        return schluessel;
    return getsprachtext(*text);
}

QString tSprachObjekt::sprachdatei()
{
    return imSystemordner(optionen.Sprachefile + QStringLiteral(".BLF"));
}

QString tSprachObjekt::indexdatei()
{
    return imSystemordner(QStringLiteral("qvxzorv.cfg"));
}

QString tSprachObjekt::eintragswert(const QString &text)
{
    return Anfuehrung + (text.isEmpty() ? leerMarke() : text) + Anfuehrung;
}

QString tSprachObjekt::Adresse(int nummer) const
{
    if (nummer < 1 || nummer > int(m_adresse.size()))
        return QString();
    return m_adresse[nummer - 1];
}
