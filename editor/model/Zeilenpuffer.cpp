/*
 * Alternates between two strings, replacing one that is still shared before lending it.
 */
#include "Zeilenpuffer.h"

QString &Zeilenpuffer::naechster()
{
    m_wechsel = !m_wechsel;
    QString &text = m_texte[m_wechsel];
    if (!text.isDetached())
        text = QString();
    return text;
}
