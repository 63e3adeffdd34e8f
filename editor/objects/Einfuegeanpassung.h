#pragma once

#include "Zwischenablageherkunft.h"
#include "tGrafikobjekt.h"

#include <QStringList>

#include <optional>

class tProjekt;

// Fits pasted objects into the project they are pasted into. Objects keep
// their variables (VariablenBindung); those of another project also their
// text lists (ListenBindung) and their picture files, which are copied from
// the origin's folder into the target's bitmap folder. Without an origin (a
// text of another program) the numbers stay, and the picture paths are only
// looked up in the target.
class Einfuegeanpassung {
public:
    // The lines that name what could not be carried: each object that lost
    // its variable, each picture file that was not found or not copied.
    static QStringList anpassen(tGrafikObjektArray &objekte, const std::optional<Zwischenablageherkunft> &herkunft,
                                tProjekt *ziel);

private:
    static void bilderHolen(tGrafikObjektArray &objekte, const Zwischenablageherkunft *herkunft, tProjekt &ziel,
                            QStringList &zeilen);
};
