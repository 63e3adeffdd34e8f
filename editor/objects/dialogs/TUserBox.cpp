/*
 * Paints a user panel from left to right as a symbol, a name box and, when switched on, a level
 * box. zeichnen lays these out from the width and height alone, and noetigeBreite adds up the same
 * offsets to find the width the name needs. A change to the geometry in one must be made in the
 * other. At height 31 the name text starts at 34, the fonts get height 23 and the corner value is
 * 3.
 */
#include "TUserBox.h"

#include "BenutzerZeichnung.h" // editor/objects

#include "ColorValue.h" // platform

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

TUserBox::TUserBox(QWidget *parent) : QWidget(parent) {}

void TUserBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    zeichnen(p, width(), height());
}

QString TUserBox::anzeigename() const
{
    return m_benutzername.isEmpty() ? QStringLiteral("Max Mustermann") : m_benutzername;
}

int TUserBox::noetigeBreite(int h) const
{
    namespace bz = BenutzerZeichnung;
    // The name starts at h + 3 and keeps 3 pixels to its box's right edge.
    const int name = h + 3 + QFontMetrics(bz::schrift(m_nameFontName, h - 8)).horizontalAdvance(anzeigename()) + 3;
    if (!m_zeigeEbene)
        return name + 2;
    const int d = bz::ebenenBreite(m_ebeneFontName, h - 8, int(QString::number(m_benutzerebene).size()));
    // The name box ends at w - d - 4 in zeichnen, so the level box and its margins add d + 4.
    return name + d + 4;
}

void TUserBox::setKleinsteBreite(int breite)
{
    m_kleinsteBreite = breite;
    updateGeometry();
}

QSize TUserBox::sizeHint() const
{
    const int h = height() > 0 ? height() : minimumHeight();
    return QSize(std::max(m_kleinsteBreite, noetigeBreite(h)), h);
}

// Unlike the sheet, the preview writes its texts unclipped at the height
// H - 8 and leaves out the name box when the name has no colour.
void TUserBox::zeichnen(QPainter &p, int w, int h) const
{
    namespace bz = BenutzerZeichnung;
    const QString name = anzeigename();
    const int ecke = h / 8;
    bz::rundKasten(p, 0, 0, w, h, m_fillColor, m_borderColor, ecke);
    bz::symbolZeichnen(p, 2, 5, h - 2, h - 2);
    const QFont namenschrift = bz::schrift(m_nameFontName, h - 8);
    if (!m_zeigeEbene) {
        bz::rundKasten(p, h, 2, w - 2, h - 2, m_nameFillColor, m_nameBorderColor, ecke);
        bz::text(p, name, namenschrift, m_nameFontColor, h + 3, 3);
        return;
    }
    const QString ebene = m_benutzerebene == -1 ? QStringLiteral("--") : QString::number(m_benutzerebene);
    // Measuring by the number works for -1 too, since "-1" and "--" both have two characters.
    const int d = bz::ebenenBreite(m_ebeneFontName, h - 8, int(QString::number(m_benutzerebene).size()));
    if (m_nameFontColor != qvx::ColorValue::None) {
        bz::rundKasten(p, h, 2, w - d - 4, h - 2, m_nameFillColor, m_nameBorderColor, ecke);
        bz::text(p, name, namenschrift, m_nameFontColor, h + 3, 3);
    }
    // The box starts one pixel after the name box's right edge. With w = 241 and d = 30 the name
    // box ends at 207, this one runs from 208 to 239 and its text starts at 210.
    bz::rundKasten(p, w - d - 3, 2, w - 2, h - 2, m_ebeneFillColor, m_ebeneBorderColor, ecke);
    bz::text(p, ebene, bz::schrift(m_ebeneFontName, h - 8), m_ebeneFontColor, w - d - 1, 3);
}
