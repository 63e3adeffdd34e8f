/*
 * Turns the clock's local date into the text of a panel field. Loading fixes the format bits, the
 * separator and the size; an update then reads the clock, keeps the parts of the date and passes
 * the formatted text on.
 */
#include "tdateobj.h"

#include "SystemClock.h"
#include "TFeldLeser.h"

#include <QDateTime>

namespace qvx::rt {

namespace {

constexpr int ZellenMitJahrhundert = 10, ZellenOhne = 8;

} // namespace

tdateobj::tdateobj()
{
    setName(QStringLiteral("TDateObj"));
}

bool tdateobj::laden(const QString &rest)
{
    TFeldLeser leser(rest);
    anfang_lesen(leser, "the date");
    tz = leser.text("separator").left(1);
    // With a one-character separator a long year takes 2+1+2+1+4 cells, a short one 2+1+2+1+2.
    setWidth((status & JahrVierstellig ? ZellenMitJahrhundert : ZellenOhne) * fontbreite);
    setHeight(fonthoehe);
    return geladen(leser);
}

QString tdateobj::datumstext(uint8_t status, const QString &tz, QDate datum)
{
    const QString tag = zahl(datum.day(), 2, status & TagMitNull);
    const QString monat = zahl(datum.month(), 2, status & MonatMitNull);
    QString jahr = zahl(datum.year(), 4, false);
    if (!(status & JahrVierstellig))
        jahr = jahr.mid(2, 2);
    // The tests run in rising bit order without an else, so a later match replaces the text.
    QString text;
    if (status & MonatTagJahr)
        text = monat + tz + tag + tz + jahr;
    if (status & TagMonatJahr)
        text = tag + tz + monat + tz + jahr;
    if (status & JahrMonatTag)
        text = jahr + tz + monat + tz + tag;
    return text;
}

void tdateobj::Update_Values()
{
    const QDate heute = SystemClock::instance().localTime().date();
    t = uint16_t(heute.day());
    m = uint16_t(heute.month());
    j = uint16_t(heute.year());
    text_setzen(datumstext(status, tz, heute));
}

} // namespace qvx::rt
