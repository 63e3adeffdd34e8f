/*
 * Keeps one alarm entry's card as an image and repaints it on demand. The setters, setWidth and
 * PutToInaktiveList only mark the card stale; Update, which AlarmView calls first, paints it
 * through DrawAlarm and clears the mark. The image also holds the card's width and height, so a
 * size change replaces it and needs a repaint. DrawAlarm fills the ground, then draws symbols,
 * date and time, the wrapped alarm text, the earlier comings and last the separator.
 */
#include "tActiveAlarmObj.h"

#include "ColorValue.h"
#include "tAlarmItemObj.h"
#include "tfonts.h"
#include "uvideo.h"

#include <QFontMetrics>
#include <QPainter>

namespace qvx::rt {

namespace {

constexpr int Startbreite = 320;
// Blue is in the high byte and red in the low one: 0xF0CAA6 is red A6, green CA, blue F0.
constexpr uint32_t Himmelblau = 0xF0CAA6;
constexpr uint32_t Weiss = 0xFFFFFF;
constexpr uint32_t VergangenAusgewaehlt = 0xF7EAE6;
constexpr uint32_t VergangenGrau = 0xE0E0E0;
constexpr uint32_t Trennlinie = 0x80D6FF;
constexpr uint32_t Schwarz = 0x000000;
constexpr uint32_t KeinGrund = 0x1FFFFFFF;
constexpr int TextRand = 52;

constexpr int Datumspalte = 50;  // date and time from W - 50 to the right edge

// "Consolas" 8, made smaller where the font standing in for it draws a date
// wider than its column, so that the last digit is not cut at the edge.
QFont kleineSchrift()
{
    static const QFont passend = [] {
        QFont schrift(QStringLiteral("Consolas"));
        schrift.setPointSizeF(8);
        schrift.setStyleStrategy(QFont::NoAntialias);
        const QImage mass(1, 1, QImage::Format_RGB32);
        // Goes down from 8 in steps of 0.25 until the sample fits 48 pixels or 5 points are
        // reached. Measured against an image because the card is painted on one, whose resolution
        // may differ from the screen's.
        while (schrift.pointSizeF() > 5
               && QFontMetrics(schrift, &mass).horizontalAdvance(QStringLiteral("00.00.00")) > Datumspalte - 2)
            schrift.setPointSizeF(schrift.pointSizeF() - 0.25);
        return schrift;
    }();
    return passend;
}

const QImage &symbol(const char *name)
{
    static const QImage check(QStringLiteral(":/alarm/CHECK.png"));
    static const QImage empty(QStringLiteral(":/alarm/EMPTY.png"));
    static const QImage flash(QStringLiteral(":/alarm/FLASH.png"));
    return qstrcmp(name, "CHECK") == 0 ? check : qstrcmp(name, "FLASH") == 0 ? flash : empty;
}

// Glyph width and height of the bitmap font; the built-in 8 x 16 when it is not loaded.
QSize glyphe(const QString &zsatz)
{
    return glyphengroesse(zsatz);
}

} // namespace

tActiveAlarmObj::tActiveAlarmObj()
    : m_view(Startbreite, Grundhoehe, QImage::Format_RGB32)
{
    QImage mass(1, 1, QImage::Format_RGB32);
    m_zeilenhoehe = QFontMetrics(kleineSchrift(), &mass).height();
}

void tActiveAlarmObj::setWidth(int breite)
{
    if (breite == Width() || breite <= 0)
        return;
    m_view = QImage(breite, Height(), QImage::Format_RGB32);
    m_ungueltig = true;
}

const QImage &tActiveAlarmObj::AlarmView()
{
    Update();
    return m_view;
}

void tActiveAlarmObj::Update()
{
    if (!m_ungueltig)
        return;
    DrawAlarm();
    m_ungueltig = false;
}

void tActiveAlarmObj::PutToInaktiveList()
{
    // The oldest goes before the new one is added, so the list never exceeds ten and the card
    // stops growing. Three entries with a line height of 12 give 3 * 12 + 53 = 89.
    if (m_vergangene.size() >= size_t(MaxVergangene))
        m_vergangene.erase(m_vergangene.begin());
    m_vergangene.push_back({m_datum, m_zeit});
    const int hoehe = int(m_vergangene.size()) * m_zeilenhoehe + Vergangenheit;
    if (hoehe != Height())
        m_view = QImage(Width(), hoehe, QImage::Format_RGB32);
    m_ungueltig = true;
}

QString tActiveAlarmObj::VergangeneZeile(int k) const
{
    if (k < 1 || k > int(m_vergangene.size()))
        return QString();
    const TPastAlarmObj &p = m_vergangene[size_t(k - 1)];
    return QStringLiteral("%1. -> %2 - %3").arg(k, 4).arg(p.Datum, p.UhrZeit);
}

void tActiveAlarmObj::DrawAlarm()
{
    const int w = Width();
    const int h = Height();
    QPainter maler(&m_view);
    const QColor grund = ColorValue::toQColor(m_selected ? Himmelblau : Weiss);
    maler.setPen(grund);
    maler.setBrush(grund);
    maler.drawRect(0, 0, w + 1, h + 1);
    maler.drawImage(w - 27, 25, symbol(m_quittiert ? "CHECK" : "EMPTY"));
    maler.drawImage(w - 51, 25, symbol(m_aktiv ? "FLASH" : "EMPTY"));
    maler.setFont(kleineSchrift());
    maler.setPen(ColorValue::toQColor(Schwarz));
    const int zeile = m_zeilenhoehe;
    maler.drawText(QRect(w - Datumspalte, 3, w, zeile), Qt::AlignLeft | Qt::AlignTop, m_datum);
    maler.drawText(QRect(w - Datumspalte, 15, w, zeile), Qt::AlignLeft | Qt::AlignTop, m_zeit);
    textZeichnen(maler);
    vergangeneZeichnen(maler);
    QPen linie(ColorValue::toQColor(Trennlinie));
    linie.setWidth(3);
    maler.setPen(linie);
    maler.drawLine(0, h - 1, w, h - 1);
}

void tActiveAlarmObj::textZeichnen(QPainter &maler)
{
    const QString zsatz = m_link ? m_link->ZSatz : QString();
    const QString text = m_link ? m_link->Text : QString();
    const QSize glyph = glyphe(zsatz);
    // At width 320 with 8-pixel glyphs, (320 - 52) / 8 = 33 characters fit a line. The minimum of
    // 1 keeps the loop below advancing on a card narrower than the margin.
    const int proZeile = std::max(1, (Width() - TextRand) / glyph.width());
    // The alignment is shared beyond this method, so it is saved here and put back at the end.
    const int16_t horz = HorzAusrichtung;
    const int16_t vert = VertAusrichtung;
    setzeausrichtung(0, 2);
    int y = 2;
    qsizetype start = 0;
    do {
        zeigetext(maler, 5, y, KeinGrund, Schwarz, zsatz, text.mid(start, proZeile), Textkodierung::Oem);
        start += proZeile;
        y += glyph.height();
    } while (start < text.size());
    setzeausrichtung(horz, vert);
}

void tActiveAlarmObj::vergangeneZeichnen(QPainter &maler)
{
    const int w = Width();
    const int h = Height();
    maler.setBrush(ColorValue::toQColor(m_selected ? VergangenAusgewaehlt : VergangenGrau));
    maler.setPen(ColorValue::toQColor(m_selected ? Himmelblau : Weiss));
    // Painted after the alarm text, so text lines reaching below 50 are covered. Without earlier
    // comings the card is 50 high and this lies outside it.
    maler.drawRect(0, Grundhoehe, w + 1, h + 1 - Grundhoehe);
    maler.setPen(ColorValue::toQColor(Schwarz));
    const int anzahl = int(m_vergangene.size());
    // Newest first: with three entries, number 3 stands at y 51 and number 1 two lines lower.
    for (int k = anzahl; k >= 1; --k) {
        maler.drawText(QRect(10, 51 + (anzahl - k) * m_zeilenhoehe, w, m_zeilenhoehe), Qt::AlignLeft | Qt::AlignTop,
                       VergangeneZeile(k));
    }
}

} // namespace qvx::rt
