/*
 * Puts itself in front of the editor's message handler while the window lives, so that a message
 * hides the window, runs through the previous handler and then brings it back.
 */
#include "Ladefenster.h"

Ladefenster::Ladefenster(QWidget *hauptfenster)
    : QDialog(hauptfenster, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Without a message dialog messages are only logged: nothing to give way to.
    m_vorher = setMsgInfoHandler({});
    if (m_vorher)
        setMsgInfoHandler([this](uint8_t art, uint8_t knoepfe, const QString &text) {
            return melden(art, knoepfe, text);
        });
}

Ladefenster::~Ladefenster()
{
    if (m_vorher)
        setMsgInfoHandler(std::move(m_vorher));
}

void Ladefenster::zentrieren()
{
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
}

backinfo Ladefenster::melden(uint8_t art, uint8_t knoepfe, const QString &text)
{
    const bool gezeigt = isVisible();
    hide();
    const backinfo antwort = m_vorher(art, knoepfe, text);
    // A window that was hidden before the message stays hidden.
    if (gezeigt)
        show();
    return antwort;
}
