/*
 * Delays the drawing of an icon until its pixels are needed. Size questions are answered from
 * m_groesse alone, while paint and pixmap go through icon(), which draws once for this engine and
 * its clones.
 */
#include "VorschauSymbol.h"

#include <QPixmap>

VorschauSymbol::VorschauSymbol(QSize groesse, Zeichnen zeichnen)
    : m_groesse(groesse), m_bild(std::make_shared<Bild>(Bild{std::move(zeichnen), {}, false}))
{
}

QIcon &VorschauSymbol::icon()
{
    // The flag is set before drawing, so even an empty result is not drawn again. Dropping the
    // function afterwards releases whatever it captured.
    if (!m_bild->gezeichnet) {
        m_bild->gezeichnet = true;
        m_bild->icon = QIcon(QPixmap::fromImage(m_bild->zeichnen()));
        m_bild->zeichnen = nullptr;
    }
    return m_bild->icon;
}

void VorschauSymbol::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize VorschauSymbol::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    // Shrinks but never enlarges: 64x48 asked to fit 32x32 gives 32x24.
    QSize groesse = m_groesse;
    if (groesse.width() > size.width() || groesse.height() > size.height())
        groesse.scale(size, Qt::KeepAspectRatio);
    return groesse;
}

QPixmap VorschauSymbol::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return icon().pixmap(size, mode, state);
}

QList<QSize> VorschauSymbol::availableSizes(QIcon::Mode, QIcon::State)
{
    return {m_groesse};
}

QString VorschauSymbol::key() const
{
    return QStringLiteral("VorschauSymbol");
}

QIconEngine *VorschauSymbol::clone() const
{
    return new VorschauSymbol(*this);
}

bool VorschauSymbol::isNull()
{
    return m_groesse.isEmpty();
}
