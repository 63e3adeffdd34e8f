#pragma once

// Frames of the serial I/O and LED panel: "Leds" and the bytes that follow.

#include <QByteArray>

#include <initializer_list>

namespace testhilfe {

inline QByteArray panelRahmen(std::initializer_list<int> bytes)
{
    QByteArray r("Leds");
    for (int b : bytes)
        r += char(b);
    return r;
}

} // namespace testhilfe
