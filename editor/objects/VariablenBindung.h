#pragma once

#include "tGrafikobjekt.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>

class tProjekt;

// Keeps objects that refer to variables by number on the variables they
// meant when they come into a project from elsewhere (a paste) or from an
// earlier state (an undo). A number stays when it still names that variable
// (the same variable of the session, or one of the same name); else the
// object goes to that variable's new number or to the variable of its name;
// else it has lost its variable (number 0, which no variable has, so the
// project check reports it).
class VariablenBindung {
public:
    struct Bezug {
        QString name;
        // tVariable::Laufnummer; 0 where it is not known (a clipboard
        // text of another program run).
        uint64_t laufnummer = 0;
    };
    using Namen = QMap<uint16_t, Bezug>;

    // What the numbers used by `objekte` (group members included) name in
    // `projekt`; numbers without a variable are left out.
    static Namen namen(const tGrafikObjektArray &objekte, const tProjekt *projekt);

    // `quelle`: what the numbers named where the objects came from; `ziel`:
    // where they go.
    VariablenBindung(Namen quelle, const tProjekt *ziel);

    // The number `nummer` of the origin becomes in the target; a number the
    // origin did not name stays.
    uint16_t zielnummer(uint16_t nummer) const;
    // One line per object (group members on their own) and variable that
    // would be lost: the text `meldung` with the object's name and the
    // variable's name for its two "%".
    QStringList verluste(const tGrafikObjektArray &objekte, const QString &meldung) const;
    // Moves every object's numbers to their target numbers.
    void anwenden(tGrafikObjektArray &objekte) const;

private:
    Namen m_quelle;
    Namen m_ziel;
};
