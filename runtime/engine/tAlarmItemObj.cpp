/*
 * Splits an alarm record into its definition; the fields must be read in record order because each
 * read takes one off the rest.
 */
#include "tAlarmItemObj.h"

#include "udeclare.h"

namespace qvx::rt {

void tAlarmItemObj::SetByText(const QString &st)
{
    QString rest = st;
    Nummer = feld_zu_int(naechstes_feld(rest));
    ZSatz = feld_entquoten(naechstes_feld(rest)).left(MaxZSatz);
    // Type 5 sets Dynamisch and HistorieKomm.
    const int32_t typ = feld_zu_int(naechstes_feld(rest));
    Dynamisch = typ & TypDynamisch;
    Unterbrechend = typ & TypUnterbrechend;
    HistorieKomm = typ & TypHistorieKomm;
    HistorieGeht = typ & TypHistorieGeht;
    Text = feld_entquoten(naechstes_feld(rest)).left(MaxText);
}

} // namespace qvx::rt
