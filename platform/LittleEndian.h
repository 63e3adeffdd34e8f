#pragma once

#include <QByteArray>
#include <QtEndian>

// Whole numbers appended to a byte array low byte first, as the headers of
// Windows files hold them.
namespace qvx::LittleEndian {

inline void append16(QByteArray &ziel, quint16 wert)
{
    char bytes[2];
    qToLittleEndian(wert, bytes);
    ziel.append(bytes, 2);
}

inline void append32(QByteArray &ziel, quint32 wert)
{
    char bytes[4];
    qToLittleEndian(wert, bytes);
    ziel.append(bytes, 4);
}

} // namespace qvx::LittleEndian
