#pragma once

#include "TempDir.h"

#include <QByteArray>

// A definition record of type T read from a file holding `inhalt`, and what
// its laden() said.
template <class T>
struct GeladeneDefinition {
    T satz;
    bool ergebnis = false;
};

// Writes `inhalt` to `pfad` in a temporary folder and reads it into a new T.
template <class T>
GeladeneDefinition<T> definitionLaden(const char *pfad, const QByteArray &inhalt)
{
    TempDir dir;
    GeladeneDefinition<T> g;
    g.ergebnis = g.satz.laden(dir.write(pfad, inhalt));
    return g;
}
