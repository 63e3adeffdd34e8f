/*
 * Formats the time of the panel's clock as hours and minutes and passes the text to text_setzen,
 * which marks the object changed only when it differs.
 */
#include "ttimeobj.h"

#include "SystemClock.h"
#include "TFeldLeser.h"

#include <QDateTime>

namespace qvx::rt {

namespace {
constexpr int MaxMarke = 3;
constexpr int Zellen24 = 5, Zellen12 = 9;
constexpr int Halbsekunde = 500;
} // namespace

ttimeobj::ttimeobj()
{
    setName(QStringLiteral("TTimeObj"));
}

bool ttimeobj::laden(const QString &rest)
{
    TFeldLeser leser(rest);
    anfang_lesen(leser, "the time");
    stAM = leser.text("AM text").left(MaxMarke);
    stPM = leser.text("PM text").left(MaxMarke);
    tz = leser.text("separator").left(1);
    setWidth((status & Std24 ? Zellen24 : Zellen12) * fontbreite);
    setHeight(fonthoehe);
    return geladen(leser);
}

QString ttimeobj::zeittext(uint8_t status, const QString &stAM, const QString &stPM, const QString &tz, QTime zeit)
{
    int stunde = zeit.hour();
    // Taken before the hour is reduced, since 13 becomes 1 below and would no longer tell morning
    // from afternoon.
    const bool nachmittag = stunde > 11;
    if (!(status & Std24)) {
        // In 12-hour mode 0 and 12 both show as 12, and 13 shows as 1.
        stunde %= 12;
        if (stunde == 0)
            stunde = 12;
    }
    QString text = zahl(stunde, 2, status & StundeMitNull);
    // The separator shows for milliseconds 0 to 499 and a blank of the same place follows, so the
    // minutes do not move.
    text += (zeit.msec() < Halbsekunde ? tz : QStringLiteral(" ")) + zahl(zeit.minute(), 2, true);
    if (!(status & Std24))
        text += nachmittag ? stPM : stAM;
    return text;
}

void ttimeobj::Update_Values()
{
    text_setzen(zeittext(status, stAM, stPM, tz, SystemClock::instance().localTime().time()));
}

} // namespace qvx::rt
