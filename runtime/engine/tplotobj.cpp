/*
 * Samples a value at a fixed period into a table ordered newest first and draws that table as a
 * curve with an optional time axis. laden sets the corners, limits and period that the sampling
 * relies on, so it has to run first. On a tick that is due, Update_Values_timer converts the last
 * plotwert to pixels and stores it in wtab[0], or stores a gap when the status does not record.
 * Zeigen later reads the first anzwerte entries of the same table, one pixel per sample along the
 * time axis.
 */
#include "tplotobj.h"

#include "ColorValue.h"
#include "Rounding.h"
#include "SystemClock.h"
#include "TBildUmgebung.h"
#include "TFeldLeser.h"
#include "Zeichenstift.h"
#include "uvideo.h"

#include <QDateTime>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qvx::rt {

namespace {

constexpr int Perioden[] = {1, 2, 5, 10, 30, 60, 300, 600, 1800};
constexpr int LetzteSekundenPeriode = 10;
constexpr int RandLinks = 60, RandOben = 10, RandRechts = 20, RandUnten = 20;
constexpr int Lueckenbreite = 3;
const QString Achsenfont = QStringLiteral("3_______.fon");
constexpr int MaxLabel = 8;

} // namespace

tplotobj::tplotobj()
{
    setName(QStringLiteral("TPlotObj"));
}

int tplotobj::taktSekunden(int t)
{
    // The period code counts from 1: 4 gives Perioden[3], 10 seconds, while 0 or 10 gives 0.
    return t >= 1 && t <= int(std::size(Perioden)) ? Perioden[t - 1] : 0;
}

tplotobj::Beschriftung tplotobj::beschriftung(int t)
{
    const int sekunden = taktSekunden(t);
    if (sekunden == 0)
        return Beschriftung::Keine;
    return sekunden <= LetzteSekundenPeriode ? Beschriftung::Sekunden : Beschriftung::Minuten;
}

bool tplotobj::laden(const QString &rest)
{
    TFeldLeser leser(rest);
    kopf_lesen(leser);
    stift_lesen(leser, true);
    fuellung_lesen(leser);
    punkte_lesen(leser, punkt);
    richtung = leser.ganzzahl("direction") == 1;
    minwert = leser.ganzzahl("minimum");
    maxwert = leser.ganzzahl("maximum");
    takt = uint8_t(leser.ganzzahl("period"));
    zeitachse = uint8_t(leser.ganzzahl("time axis"));
    zfarbe = uint32_t(leser.ganzzahl("axis colour"));
    wadr = variable_aus_feld(leser.ganzzahl("value variable"));
    sadr = variable_aus_feld(leser.ganzzahl("status variable"));
    inbildnum = uint16_t(TBildUmgebung::aktuell().aktuelleBildnummer());
    const int sekunden = taktSekunden(takt);
    // The tick that finds the counter at 0 takes the sample, hence one less than the period: 5 s
    // are 10 ticks, so the start is 9. An unknown period gives 0, which samples on every tick.
    timerstart = uint16_t(sekunden > 0 ? sekunden * TicksProSekunde - 1 : 0);
    timerrun = timerstart;
    rahmen_setzen(punkt);
    // The bounds grow beyond the curve's rectangle to make room for the axis and its labels.
    // Zeigen takes the same margins off again, so both places must use the same constants.
    setLeft(fleft - RandLinks);
    setTop(ftop - RandOben);
    setWidth(fwidth + RandLinks + RandRechts);
    setHeight(fheight + RandOben + RandUnten);
    return geladen(leser);
}

void tplotobj::setstatusvariable(double wert)
{
    const int64_t neu = Rounding::halfEven(wert);
    // Compares with the previous status, so this must run before statusinhalt is replaced. Going
    // from 1 to 3 empties the table, staying at 3 does not. Only the count is reset; the old
    // entries stay in wtab but are no longer drawn.
    if (!(statusinhalt & 2) && (neu & 2)) {
        anzwerte = 0;
        setChanged(true);
    }
    statusinhalt = uint16_t(Rounding::halfEven(std::fabs(wert)));
}

void tplotobj::nachruecken(int zeitachsenlaenge)
{
    // Copies from the back because source and target overlap. The oldest entry drops out, and
    // wtab[0] keeps its old content until the caller overwrites it.
    std::move_backward(wtab.begin(), wtab.end() - 1, wtab.end());
    // The count may end one above the axis length: an axis of 100 pixels holds 101 samples at
    // offsets 0 to 100.
    if (anzwerte <= zeitachsenlaenge && anzwerte < Tabellengroesse)
        ++anzwerte;
}

int32_t tplotobj::pixelwert(int wertachsenlaenge) const
{
    double v = plotwert, lo = minwert, hi = maxwert;
    // A minimum above the maximum turns the axis round. Negating all three values keeps the
    // proportion: limits 100 to 0 and value 75 become -100 to 0 and -75, a share of 0.25.
    if (hi < lo) {
        v = -v;
        lo = -lo;
        hi = -hi;
    }
    // Equal limits would divide by zero; the value is then shown at full length.
    const double anteil = hi == lo ? 1.0 : (v - lo) / (hi - lo);
    double p = wertachsenlaenge * anteil;
    // Clamping before the rounding keeps NaN and infinite values away from the integer conversion;
    // NaN ends at 0.
    if (std::isnan(p) || p < 0)
        p = 0;
    if (p > wertachsenlaenge)
        p = wertachsenlaenge;
    return Rounding::halfEven32(p);
}

void tplotobj::Update_Values_timer()
{
    if (timerrun > 0) {
        --timerrun;
        return;
    }
    timerrun = timerstart;
    auto &[a, b] = punkt;
    // Sorts the corners by coordinate so that both axis lengths below cannot be negative,
    // whichever way the rectangle was recorded.
    if (b.x() < a.x()) {
        const int x = a.x();
        a.setX(b.x());
        b.setX(x);
    }
    if (b.y() < a.y()) {
        const int y = a.y();
        a.setY(b.y());
        b.setY(y);
    }
    const int wertlaenge = richtung ? b.x() - a.x() : b.y() - a.y();
    const int zeitlaenge = richtung ? b.y() - a.y() : b.x() - a.x();
    if (statusinhalt & 1) {
        nachruecken(zeitlaenge);
        const QTime jetzt = SystemClock::instance().localTime().time();
        wtab[0] = {pixelwert(wertlaenge), uint8_t(jetzt.hour()), uint8_t(jetzt.minute()), uint8_t(jetzt.second()),
                   false};
        // A pause in recording takes a single gap entry, however long it lasts, because nothing is
        // added while the newest entry is a gap. The table starts out filled with gaps, so none is
        // added before the first sample.
        setChanged(true);
    } else if (!wtab[0].luecke) {
        nachruecken(zeitlaenge);
        wtab[0] = Probe{};
        setChanged(true);
    }
}

QString tplotobj::zeitlabel(int n) const
{
    const Probe &p = wtab[size_t(n)];
    const Probe &neueste = wtab[0];
    auto zwei = [](int z) { return QStringLiteral("%1").arg(z, 2, 10, QLatin1Char('0')); };
    QString text;
    switch (beschriftung(takt)) {
    case Beschriftung::Sekunden:
        if (zeitachse == 2)
            text = zwei(p.stunde) + u':' + zwei(p.minute) + u':' + zwei(p.sekunde);
        else if (zeitachse == 3) {
            // The difference of the times of day, negative for an older sample: 09:59:50 against a
            // newest of 10:00:00 gives "  -10s".
            auto sekunden = [](const Probe &q) { return q.stunde * 3600 + q.minute * 60 + q.sekunde; };
            text = QStringLiteral("%1s").arg(sekunden(p) - sekunden(neueste), 5);
        }
        break;
    case Beschriftung::Minuten:
        if (zeitachse == 2)
            text = zwei(p.stunde) + u':' + zwei(p.minute);
        else if (zeitachse == 3) {
            auto minuten = [](const Probe &q) { return q.stunde * 60 + q.minute; };
            text = QStringLiteral("%1min").arg(minuten(p) - minuten(neueste), 5);
        }
        break;
    case Beschriftung::Keine:
        break;
    }
    return text.left(MaxLabel);
}

void tplotobj::Zeigen()
{
    if (!fvisible || !Canvas)
        return;
    const QPoint p0(fleft + RandLinks, ftop + RandOben);
    const QPoint p1(fleft + fwidth - RandRechts, ftop + fheight - RandUnten);
    if (fuellmuster != 0 && fuellfarbe != clNone)
        Canvas->fillRect(QRect(p0, QSize(p1.x() - p0.x(), p1.y() - p0.y())), ColorValue::toQColor(fuellfarbe));
    kurveZeigen(p0, p1);
    if (zeitachse == 2 || zeitachse == 3)
        zeitachseZeigen(p0, p1);
}

// The thin yellow line goes over the middle of the wide red one, so the order of the two calls
// matters.
void tplotobj::lueckeZeigen(QPoint von, QPoint bis)
{
    Canvas->setPen(Zeichenstift::voll(clRed, Lueckenbreite));
    Canvas->drawLine(von, bis);
    Canvas->setPen(Zeichenstift::voll(clYellow, 1));
    Canvas->drawLine(von, bis);
}

void tplotobj::kurveZeigen(QPoint p0, QPoint p1)
{
    const QPen stift = Zeichenstift::voll(stiftfarbe, 1);
    const int h = p1.y() - p0.y();
    auto wert = [this](int n) { return wtab[size_t(n)].wert; };
    // Each step joins sample n to its newer neighbour n - 1, so a single sample draws nothing. A
    // gap at n draws its marker instead of a segment. Running from old to new paints that marker
    // over the segment that leads to the gap's zero value. The last segment starts at pixel 1
    // instead of 0.
    for (int n = anzwerte - 1; n >= 1; --n) {
        const bool erste = n == 1;
        if (wtab[size_t(n)].luecke) {
            if (richtung)
                lueckeZeigen({p0.x(), p0.y() + n}, {p1.x(), p0.y() + n});
            else
                lueckeZeigen({p0.x() + n, p0.y()}, {p0.x() + n, p0.y() + h});
            continue;
        }
        if (stiftfarbe == clNone)
            continue;
        Canvas->setPen(stift);
        if (richtung)
            Canvas->drawLine(p0.x() + wert(n - 1), p0.y() + (erste ? 1 : n - 1), p0.x() + wert(n), p0.y() + n);
        else
            Canvas->drawLine(p0.x() + (erste ? 1 : n - 1), p0.y() + h - wert(n - 1), p0.x() + n, p0.y() + h - wert(n));
    }
}

void tplotobj::zeitachseZeigen(QPoint p0, QPoint p1)
{
    Canvas->setPen(Zeichenstift::voll(zfarbe, 1));
    // Downwards: ticks every 10, labels every 20 samples; to the right every 10 and 60.
    const int labelabstand = richtung ? 20 : 60;
    if (richtung) {
        setzeausrichtung(2, 1);
        Canvas->drawLine(p0.x() - 1, p0.y(), p0.x() - 1, p1.y());
    } else {
        setzeausrichtung(1, 2);
        Canvas->drawLine(p0.x(), p1.y() + 1, p1.x(), p1.y() + 1);
    }
    for (int n = anzwerte - 1; n >= 0; --n) {
        if (n % 10 != 0)
            continue;
        // Long ticks carry a label: with the axis to the right, n = 60 is long and n = 50 short;
        // downwards, n = 40 is long and n = 50 short.
        const bool lang = n % labelabstand == 0;
        Canvas->setPen(Zeichenstift::voll(zfarbe, 1));
        if (richtung)
            Canvas->drawLine(p0.x() - 1, p0.y() + n, p0.x() - (lang ? 7 : 4), p0.y() + n);
        else
            Canvas->drawLine(p0.x() + n, p1.y() + 1, p0.x() + n, p1.y() + (lang ? 7 : 4));
        // A gap has no clock time, so it gets its tick but no label.
        if (!lang || wtab[size_t(n)].luecke)
            continue;
        const QPoint ort = richtung ? QPoint(p0.x() - 6, p0.y() + n) : QPoint(p0.x() + n, p1.y() + 10);
        zeigetext(*Canvas, ort.x(), ort.y(), clNone, zfarbe, Achsenfont, zeitlabel(n));
    }
    // Puts the alignment back to left and top, the pair that ttext passes as Links and Oben.
    setzeausrichtung(0, 2);
}

} // namespace qvx::rt
