#pragma once

#include <QString>

namespace qvx::rt {

// The runtime's folders below the root, made ready at start: "history" is
// created when it is missing, and temporary files that a killed write left
// in "history" and "projekt" are removed.
class Laufzeitordner {
public:
    // Empty when "history" is there; otherwise the folder and the system's
    // reason why it could not be created.
    struct Ergebnis {
        QString ordner;
        QString grund;
        bool ok() const { return grund.isEmpty(); }
    };
    static Ergebnis vorbereiten();
};

} // namespace qvx::rt
