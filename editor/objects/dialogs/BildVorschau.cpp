/*
 * Composes the preview picture once in `zeigen` and afterwards only paints it and reads colours
 * from it. The mouse handlers look up the pixel under the pointer and emit its colour, and
 * `farbfelderVerbinden` ties those signals to two swatches. Colours are therefore those of the
 * stretched picture as shown, not of the source.
 */
#include "BildVorschau.h"

#include "Bilddatei.h" // editor/model

#include "ColorValue.h" // platform

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

BildVorschau::BildVorschau(QWidget *parent, QSize groesse)
    : tPaintBox(parent, [this](QPainter &p) { p.drawImage(0, 0, m_vorschau); })
{
    setFixedSize(groesse);
    // Without tracking, move events would arrive only while a button is held.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

void BildVorschau::zeigen(const QImage &bild, std::optional<QSize> feste, bool transparent, uint32_t farbe)
{
    m_vorschau = {};
    if (!bild.isNull()) {
        m_vorschau = QImage(size(), QImage::Format_RGB32);
        m_vorschau.fill(qvx::ColorValue::toQColor(Grund));
        const QSize s = feste.value_or(size());
        // On a surface 200 wide a picture 120 wide starts at (200 - 120) / 2 = 40; a larger one
        // gets a negative start and is cut off at the edges.
        const QRect ziel((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
        QImage gestreckt = Bilddatei::strecken(bild, ziel.width(), ziel.height());
        QPainter p(&m_vorschau);
        p.drawImage(ziel.topLeft(), transparent ? Bilddatei::ohneFarbe(gestreckt, farbe) : gestreckt);
    }
    update();
}

uint32_t BildVorschau::farbeBei(QPoint p) const
{
    // Also covers the empty surface, as a null image has no valid point, and a drag with the
    // button held that leaves the widget.
    if (!m_vorschau.valid(p))
        return Grund;
    return qvx::ColorValue::fromQColor(m_vorschau.pixelColor(p));
}

void BildVorschau::farbfeld(QWidget *feld, uint32_t farbe)
{
    // The window colour of the palette shows only if the widget fills its own background.
    feld->setAutoFillBackground(true);
    QPalette palette = feld->palette();
    palette.setColor(QPalette::Window, qvx::ColorValue::toQColor(farbe));
    feld->setPalette(palette);
    // Keeps the colour as a number on the widget, so it can be read back without going through the
    // palette.
    feld->setProperty("farbe", farbe);
}

QFrame *BildVorschau::farbfeldAnlegen(QWidget *eltern, const char *name)
{
    auto *feld = new QFrame(eltern);
    feld->setObjectName(QString::fromLatin1(name));
    feld->setFrameShape(QFrame::Box);
    feld->setFixedSize(40, 20);
    return feld;
}

void BildVorschau::farbfelderVerbinden(QWidget *gewaehlt, QWidget *unterMaus, std::function<void(uint32_t)> waehlen)
{
    // Each swatch is the context of its connection, so the connection ends when the swatch is
    // deleted and the captured pointer is not used after that.
    connect(this, &BildVorschau::farbeUnterMaus, unterMaus, [unterMaus](uint32_t farbe) { farbfeld(unterMaus, farbe); });
    connect(this, &BildVorschau::farbeGewaehlt, gewaehlt, [gewaehlt, waehlen = std::move(waehlen)](uint32_t farbe) {
        farbfeld(gewaehlt, farbe);
        waehlen(farbe);
    });
}

void BildVorschau::mouseMoveEvent(QMouseEvent *event)
{
    emit farbeUnterMaus(farbeBei(event->position().toPoint()));
}

void BildVorschau::mousePressEvent(QMouseEvent *event)
{
    emit farbeGewaehlt(farbeBei(event->position().toPoint()));
}
