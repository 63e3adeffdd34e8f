/*
 * Serves input fields that have a keyboard button beside them: it sets up and draws the button,
 * recognises Enter, and runs the on-screen keyboard for a field.
 */
#include "Feldtastatur.h"

#include "TNewImageButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace qvx::rt {

Feldtastatur::Feldtastatur(QWidget *hauptform) : m_tastatur(hauptform) {}

Feldtastatur::~Feldtastatur() = default;

void Feldtastatur::zeigen(TNewImageButton *knopf, QLineEdit *feld, const QString &caption, tKeyboardType typ,
                          bool passwort)
{
    // exec returns only when the keyboard is closed, so the button looks pressed for as long as it
    // is open.
    knopf->setDown(true);
    m_tastatur->TargetControl = feld;
    m_tastatur->setCaption(caption);
    m_tastatur->setKeyboardType(typ);
    m_tastatur->setPassword(passwort);
    m_tastatur->exec();
    knopf->setDown(false);
}

QImage Feldtastatur::bild()
{
    QImage bild(32, 22, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(QPen(Qt::white, 1.5));
    maler.setBrush(Qt::NoBrush);
    maler.drawRoundedRect(QRectF(1, 1, 30, 20), 3, 3);
    maler.setPen(Qt::NoPen);
    maler.setBrush(Qt::white);
    // Two rows of six keys: the last starts at x 25 and ends at 27.6, inside the frame, and the
    // second row ends at y 11.3, above the long bar at 14.
    for (int reihe = 0; reihe < 2; ++reihe)
        for (int spalte = 0; spalte < 6; ++spalte)
            maler.drawRect(QRectF(4 + spalte * 4.2, 4 + reihe * 4.5, 2.6, 2.8));
    maler.drawRect(QRectF(8, 14, 16, 3));
    return bild;
}

bool Feldtastatur::istEnter(QEvent *event)
{
    // The cast below is valid only for key events.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int taste = static_cast<QKeyEvent *>(event)->key();
    return taste == Qt::Key_Return || taste == Qt::Key_Enter;
}

void Feldtastatur::einrichten(TNewImageButton *knopf)
{
    knopf->setMinimumSize(50, 40);
    knopf->resize(50, 40);
    knopf->setColor(0x938D84);
    knopf->setColorHot(0xB7B3AD);
    knopf->setColorDown(0x4096EB);
    knopf->setPicture(bild());
    // A click on the button leaves the focus where it is.
    knopf->setFocusPolicy(Qt::NoFocus);
}

} // namespace qvx::rt
