/*
 * Feeds the lines of a project text to the record readers under a running count and gathers what
 * went wrong for one warning. Both ways of pulling a line pass through the same counter, so a
 * message can name the right line. Notes and damaged lines are kept in separate lists, which the
 * report joins when it is asked for.
 */
#include "ProjektLeser.h"

#include "BitmapOrdner.h"
#include "MsgInfo.h"
#include "qvxtypes.h"
#include "tSprachObjekt.h"

#include <algorithm>

namespace {
// More lines than this are counted, not listed.
constexpr int GelisteteFehler = 20;
} // namespace

ProjektLeser::ProjektLeser(LadeProcedure quelle, int zeilenVorher)
    : m_quelle(std::move(quelle))
    , m_zeile(zeilenVorher)
{
    // The function that ladeProc() gives out holds this object's address, so it must not be called
    // once the reader is gone.
    m_gezaehlt = [this] { return naechsteZeile(); };
}

std::optional<QString> ProjektLeser::naechsteZeile()
{
    std::optional<QString> zeile;
    // A line handed back comes before the source; the swap empties its place, so it is given out
    // once.
    if (m_zurueck)
        zeile.swap(m_zurueck);
    else if (m_quelle)
        zeile = m_quelle();
    if (zeile)
        ++m_zeile;
    return zeile;
}

void ProjektLeser::zurueckgeben(const QString &zeile)
{
    // There is room for one line: two calls in a row would lose the first line yet lower the count
    // twice.
    m_zurueck = zeile;
    --m_zeile;
}

void ProjektLeser::fehler(int zeile, const QString &grund)
{
    if (++m_fehlerAnzahl <= GelisteteFehler)
        m_fehler << prozent_durch_text(grund, QString::number(zeile));
}

void ProjektLeser::gesperrteMelden(int zeile)
{
    for (const QString &pfad : BitmapOrdner::neuGesperrt())
        fehler(zeile, gesperrtText(pfad));
}

QString ProjektLeser::gesperrtText(const QString &pfad)
{
    return zeilenText(SprachTexte::Programm::EZeileFremderPfad, QLatin1Char('"') + pfad + QLatin1Char('"'));
}

QString ProjektLeser::zeilenText(const SprachText &sprachtext, const QString &einsatz)
{
    const QString text = tSprachObjekt::getsprachtext(sprachtext);
    // The part up to the first "%" is set aside so that fehler() can still fill in the line.
    // Without a "%" this is 0 and the whole text goes through the replacement.
    const qsizetype nachZeile = text.indexOf(QLatin1Char('%')) + 1;
    return text.left(nachZeile) + prozent_durch_text(text.mid(nachZeile), einsatz);
}

void ProjektLeser::hinweis(const QString &text)
{
    m_hinweise << text;
}

void ProjektLeser::ansiZeilenNennen(const QList<int> &zeilen)
{
    for (const int nummer : zeilen.first(std::min<qsizetype>(zeilen.size(), GelisteteFehler)))
        hinweis(prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Programm::EZeileAnsi),
                                   QString::number(nummer)));
    if (zeilen.size() > GelisteteFehler)
        hinweis(prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Programm::EWeitereAnsi),
                                   QString::number(zeilen.size() - GelisteteFehler)));
}

void ProjektLeser::fehlendeBilderNennen(const QStringList &pfade)
{
    if (pfade.isEmpty())
        return;
    QStringList namen;
    for (const QString &pfad : pfade.first(std::min<qsizetype>(pfade.size(), GelisteteFehler)))
        namen << QLatin1Char('"') + pfad + QLatin1Char('"');
    if (pfade.size() > GelisteteFehler)
        namen << prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Programm::EWeitereBilder),
                                    QString::number(pfade.size() - GelisteteFehler));
    // The whole list makes one note and leaves the count of damaged lines alone.
    hinweis(tSprachObjekt::getsprachtext(SprachTexte::Programm::EBilderFehlen) + QLatin1Char('#')
            + namen.join(QLatin1Char('#')));
}

QStringList ProjektLeser::bericht() const
{
    QStringList zeilen = m_hinweise;
    zeilen << m_fehler;
    if (m_fehlerAnzahl > GelisteteFehler)
        zeilen << prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Programm::EWeitereZeilen),
                                     QString::number(m_fehlerAnzahl - GelisteteFehler));
    return zeilen;
}

void ProjektLeser::berichten(const QString &datei) const
{
    const QStringList zeilen = bericht();
    if (zeilen.isEmpty())
        return;
    const QString kopf = prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Programm::ELadeBericht), datei);
    show_msginfo(MsgWarnung, KnoepfeWeiter, kopf + QLatin1Char('#') + zeilen.join(QLatin1Char('#')));
}
