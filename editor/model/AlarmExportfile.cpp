/*
 * Writes alarms as comma-separated text and reads such text back into a project. Export builds all
 * bytes in memory first, so an alarm that cannot be written stops it before the file is touched.
 * Import runs in two stages: lesen turns the bytes into checked lines and a list of errors without
 * access to the project, then zusammenfuehren adds the good lines and settles number conflicts
 * with the user. Both directions depend on the column order in Kopf and on the matching flag order
 * in TypBits.
 */
#include "AlarmExportfile.h"

#include "ExportDatei.h"
#include "MsgInfo.h"
#include "qvxtypes.h"
#include "tAlarm.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"

#include <QFile>

namespace {

// The order is that of the last four columns in Kopf; zeile writes the flags and zeileLesen reads
// them by this position.
constexpr uint8_t TypBits[] = {tAlarm::Dynamisch, tAlarm::Unterbrechend, tAlarm::HistoryKommen,
                               tAlarm::HistoryGehen};

QString sprachtext(const SprachText &text)
{
    return tSprachObjekt::getsprachtext(text);
}

QString text_mit(const SprachText &text, const QStringList &einsetzen)
{
    QString ergebnis = sprachtext(text);
    for (const QString &teil : einsetzen)
        ergebnis = prozent_durch_text(ergebnis, teil);
    return ergebnis;
}

// At most this many damaged lines are listed in one message.
constexpr int MaxGelisteteFehler = 10;

// "#" starts a new line in the message. Twelve errors give the first ten and a closing "...".
QString fehlerliste(const QStringList &fehler)
{
    QStringList liste = fehler.mid(0, MaxGelisteteFehler);
    if (fehler.size() > MaxGelisteteFehler)
        liste << QStringLiteral("...");
    return liste.join(u'#');
}

// The number is a parameter of its own because an imported alarm may get a free number instead of
// the one in its line. The mask follows the number actually given: 18 % 16 is 2, so the mask is 4.
void alarmSetzen(tAlarm &alarm, uint16_t nummer, const AlarmExportfile::Zeile &zeile)
{
    alarm.AlarmIndex = nummer;
    alarm.AlarmText = zeile.text;
    alarm.zeichensatz = zeile.zeichensatz;
    alarm.alarmtyp = zeile.typ;
    alarm.bitmaske = uint32_t(1) << (nummer % 16);
}

tAlarm *alarmMitNummer(tProjekt &projekt, uint16_t nummer)
{
    for (const auto &alarm : projekt.alarme)
        if (alarm->AlarmIndex == nummer)
            return alarm.get();
    return nullptr;
}

} // namespace

const QString AlarmExportfile::Kopf =
    QStringLiteral("Index,Alarmtext,Zeichensatz,Dynamisch,Unterbrechend,History Kommen,History Gehen");

QString AlarmExportfile::zeile(const tAlarm &alarm)
{
    QString ergebnis = QString::number(alarm.AlarmIndex) + u',' + ExportDatei::feld(alarm.AlarmText) + u','
                       + ExportDatei::feld(alarm.zeichensatz) + u',';
    // Each flag ends with a comma, set or not. An alarm with only the first and last flag ends in
    // "X,,,X,", one comma more than the header line has.
    for (uint8_t bit : TypBits)
        ergebnis += (alarm.alarmtyp & bit ? QStringLiteral("X,") : QStringLiteral(","));
    return ergebnis;
}

// All or nothing: at the first alarm with an invalid character, bytes keeps its old content and
// the error names that alarm's number. fehler may be null.
bool AlarmExportfile::erzeugen(const std::vector<const tAlarm *> &alarme, QByteArray &bytes, QString *fehler)
{
    QStringList zeilen{Kopf};
    for (const tAlarm *alarm : alarme) {
        if (ExportDatei::ungueltigesZeichen(alarm->AlarmText) >= 0
            || ExportDatei::ungueltigesZeichen(alarm->zeichensatz) >= 0) {
            if (fehler)
                *fehler = text_mit(SprachTexte::Programm::EExportZeichen, {QString::number(alarm->AlarmIndex)});
            return false;
        }
        zeilen << zeile(*alarm);
    }
    bytes = ExportDatei::bytes(zeilen);
    return true;
}

bool AlarmExportfile::exportieren(const QString &pfad, const std::vector<const tAlarm *> &alarme)
{
    QByteArray bytes;
    QString fehler;
    if (!erzeugen(alarme, bytes, &fehler)) {
        show_msginfo(MsgFehler, KnoepfeWeiter, fehler);
        return false;
    }
    return ExportDatei::schreiben(pfad, bytes, SprachTexte::Programm::MSGExportAlarmOK);
}

bool AlarmExportfile::zeileLesen(const QString &text, Zeile &zeile, QString &fehler)
{
    const QStringList felder = zeileZerlegen(text);
    bool ok = false;
    const uint nummer = felder[0].toUInt(&ok, 10);
    // toUInt tolerates surrounding blanks, so these are refused separately. 70000 is refused as
    // well, since it does not fit into the 16 bits of an alarm number.
    if (!ok || nummer > 0xFFFF || felder[0].trimmed() != felder[0]) {
        fehler = text_mit(SprachTexte::Programm::EImportNummer, {felder[0]});
        return false;
    }
    zeile.nummer = uint16_t(nummer);
    zeile.text = felder[1];
    zeile.zeichensatz = felder[2];
    zeile.typ = 0;
    for (int i = 0; i < 4; ++i) {
        const QString &kennung = felder[3 + i];
        // Any entry other than a single X or x leaves the flag unset and is not an error.
        if (kennung == u"X" || kennung == u"x")
            zeile.typ |= TypBits[i];
    }
    return true;
}

QStringList AlarmExportfile::zeileZerlegen(const QString &text)
{
    QStringList felder;
    qsizetype pos = 0;
    // The position may equal the length, so that an empty field after a final comma is still
    // counted.
    while (felder.size() < Felder && pos <= text.size()) {
        const qsizetype ende = quotedFeldEnde(text, pos);
        if (ende >= 0) {
            QStringList eines;
            ExportDatei::zerlegen(text.mid(pos, ende - pos), eines);
            felder << eines.value(0);
            pos = ende + 1;
            continue;
        }
        const qsizetype komma = text.indexOf(u',', pos);
        const qsizetype feldEnde = komma < 0 ? text.size() : komma;
        felder << text.mid(pos, feldEnde - pos);
        pos = feldEnde + 1;
    }
    while (felder.size() < Felder)
        felder << QString();
    return felder;
}

// Returns the position just after the closing quote, or -1 when the field is not cleanly quoted.
// In "a""b", the doubled quote is skipped and the result is 6, where the comma stands. In "a"b, a
// letter follows the closing quote, which gives -1.
qsizetype AlarmExportfile::quotedFeldEnde(const QString &text, qsizetype pos)
{
    if (pos >= text.size() || text[pos] != u'"')
        return -1;
    for (qsizetype i = pos + 1; i < text.size(); ++i) {
        if (text[i] != u'"')
            continue;
        if (i + 1 < text.size() && text[i + 1] == u'"') {
            ++i;
            continue;
        }
        const qsizetype ende = i + 1;
        return ende == text.size() || text[ende] == u',' ? ende : -1;
    }
    return -1;
}

AlarmExportfile::Inhalt AlarmExportfile::lesen(const QByteArray &bytes)
{
    Inhalt inhalt;
    const QStringList zeilen = ExportDatei::zeilen(bytes);
    if (zeilen.isEmpty())
        return inhalt;
    QStringList kopf;
    ExportDatei::zerlegen(zeilen[0], kopf);
    // Accepts a header that ends with a comma, as the alarm lines do; its extra empty field is
    // dropped before the comparison.
    if (kopf.size() == Felder + 1 && kopf.last().isEmpty())
        kopf.removeLast();
    QStringList erwartet = Kopf.split(u',');
    for (QString &feld : kopf)
        feld = feld.trimmed();
    inhalt.kopfGueltig = kopf.join(u',').compare(erwartet.join(u','), Qt::CaseInsensitive) == 0;
    if (!inhalt.kopfGueltig)
        return inhalt;
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        if (zeilen[i].trimmed().isEmpty())
            continue;
        Zeile zeile;
        // Counted from 1 with the header included, so the first line after the header is 2.
        zeile.zeilennummer = int(i + 1);
        QString fehler;
        if (zeileLesen(zeilen[i], zeile, fehler))
            inhalt.zeilen.push_back(zeile);
        else
            inhalt.fehler << text_mit(SprachTexte::Programm::EImportZeile, {QString::number(i + 1), fehler});
    }
    return inhalt;
}

// The project is not touched until the last statement. An unreadable file, a wrong header, no
// usable line or a refused question each return an empty result before that.
AlarmExportfile::Ergebnis AlarmExportfile::importieren(tProjekt &projekt, const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        show_msginfo(MsgFehler, KnoepfeWeiter,
                     sprachtext(SprachTexte::Programm::EExportError) + u'#' + pfad + u'#' + datei.errorString());
        return {};
    }
    const Inhalt inhalt = lesen(datei.readAll());
    if (!inhalt.kopfGueltig) {
        show_msginfo(MsgFehler, KnoepfeWeiter, text_mit(SprachTexte::Programm::EImportKopf, {pfad}) + u'#' + Kopf);
        return {};
    }
    if (!inhalt.fehler.isEmpty()) {
        const QString fehler = text_mit(SprachTexte::Programm::EImportFehler, {pfad}) + u'#' + fehlerliste(inhalt.fehler);
        if (inhalt.zeilen.empty()) {
            show_msginfo(MsgFehler, KnoepfeWeiter, fehler + u'#' + sprachtext(SprachTexte::Programm::EImportNichts));
            return {};
        }
        const QString frage =
            text_mit(SprachTexte::Programm::EQueryImportRest, {QString::number(inhalt.zeilen.size())});
        if (show_msginfo(MsgAbfrage, KnoepfeJaNein, fehler + u'#' + frage) != j_bk)
            return {};
    }
    return zusammenfuehren(projekt, inhalt.zeilen);
}

// Takes the lines one after another and searches the project afresh for each. Two lines numbered 5
// therefore meet in an empty project: the first is added, the second finds it and raises the
// question. Stopping early keeps what was already taken over and sets abgebrochen.
AlarmExportfile::Ergebnis AlarmExportfile::zusammenfuehren(tProjekt &projekt, const std::vector<Zeile> &zeilen)
{
    Ergebnis ergebnis;
    enum { Fragen, AlleUeberschreiben, AlleNeu } modus = Fragen;
    for (const Zeile &zeile : zeilen) {
        tAlarm *vorhanden = alarmMitNummer(projekt, zeile.nummer);
        bool ueberschreiben = false;
        if (vorhanden) {
            // An answer given for all lines is turned into the matching single answer; 0xFF is
            // only a placeholder until the question below is answered.
            backinfo antwort = modus == AlleUeberschreiben ? j_bk : modus == AlleNeu ? n_bk : backinfo(0xFF);
            if (modus == Fragen) {
                const QString nummer = QString::number(zeile.nummer);
                antwort = show_msginfo(MsgAbfrage, KnoepfeAlle,
                                       text_mit(SprachTexte::Programm::EQueryAlarmExists,
                                                {nummer, vorhanden->AlarmText, nummer, zeile.text}));
                if (antwort == ja_bk)
                    modus = AlleUeberschreiben;
                else if (antwort == na_bk)
                    modus = AlleNeu;
                else if (antwort != j_bk && antwort != n_bk) {
                    ergebnis.abgebrochen = true;
                    break;
                }
            }
            ueberschreiben = antwort == j_bk || antwort == ja_bk;
        }
        if (ueberschreiben) {
            alarmSetzen(*vorhanden, zeile.nummer, zeile);
            ergebnis.ueberschrieben.push_back(vorhanden);
        } else {
            // An unused number is kept, otherwise the alarm moves to a free one. The type is
            // signed and wider than the number because a negative value means that none is left.
            const int32_t frei = vorhanden ? projekt.GetFreeAlarmIndex() : zeile.nummer;
            if (frei < 0) {
                show_msginfo(MsgWarnung, KnoepfeWeiter, sprachtext(SprachTexte::Programm::CAlarmRangeErr));
                ergebnis.abgebrochen = true;
                break;
            }
            auto alarm = std::make_unique<tAlarm>(zeile.text);
            alarmSetzen(*alarm, uint16_t(frei), zeile);
            // The result only points to the alarm, which the project owns after the next line.
            ergebnis.neu.push_back(alarm.get());
            projekt.alarme.push_back(std::move(alarm));
        }
        projekt.veraendert = true;
    }
    return ergebnis;
}
