#pragma once

#include <QRect>

#include <ostream>

// How GoogleTest prints Qt's geometry in its failure messages.
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
