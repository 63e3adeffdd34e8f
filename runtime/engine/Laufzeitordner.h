#pragma once

#include <QString>
#include <QStringList>

namespace qvx::rt {

// The runtime's folders below the root, made ready at start: "history" is
// created when it is missing, temporary files that a killed write left in
// "history" and "projekt" are removed, and the settings, history and journal
// files that it will neither read nor write (links out of their folder,
// FIFOs, devices) are named.
class Laufzeitordner {
public:
    // Empty when "history" is there; otherwise the folder and the system's
    // reason why it could not be created.
    struct Ergebnis {
        QString ordner;
        QString grund;
        // One message per refused file.
        QStringList abgewiesen;
        bool ok() const { return grund.isEmpty(); }
    };
    static Ergebnis vorbereiten();
};

} // namespace qvx::rt
