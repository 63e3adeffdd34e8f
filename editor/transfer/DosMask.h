#pragma once

#include <QString>

// File masks as the loader and the command script know them: "*" and "?"
// wildcards, matched without regard to case; "*.*" matches every name.
class DosMask {
public:
    static bool matches(const QString &name, const QString &mask);
};
