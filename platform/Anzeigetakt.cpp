/*
 * Grants a repaint when the timer is unset or the interval has passed; a refused call leaves it
 * running.
 */
#include "Anzeigetakt.h"

namespace qvx {

bool Anzeigetakt::faellig()
{
    if (m_letzte.isValid() && m_letzte.elapsed() < m_abstand)
        return false;
    m_letzte.start();
    return true;
}

} // namespace qvx
