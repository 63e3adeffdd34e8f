#pragma once

#include "tGrundObjekt.h"
#include "tTaste.h"

#include <memory>
#include <vector>

// A process picture. Stand-in until pictures are built: it holds what the
// project and its keys refer to, and writes and reads nothing yet.
class tBild : public tGrundObjekt {
public:
    tBild();

    QString Bildname;
    uint16_t Bildindex = 0;
    uint16_t bildnummer = 0;
    // The picture's soft keys.
    std::vector<std::unique_ptr<tTaste>> tasten;

    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
};
