#pragma once

#include "tGrundObjekt.h"

#include <vector>

class tTaste;

// What the project and its keys know of a process picture: its name and
// numbers and its soft keys. The picture itself (tBild, with its graphic
// objects) derives from it in the graphic objects' library; the project
// owns its pictures through this class.
class tBildBasis : public tGrundObjekt {
public:
    tBildBasis() { datatype = SatzBilder; }

    QString Bildname;
    uint16_t Bildindex = 0;
    uint16_t bildnummer = 0;

    // The picture's soft keys; none until a picture has keys.
    virtual std::vector<tTaste *> bildtasten() { return {}; }

    // The picture's line of the target project file through SaveProc and its
    // own target file in `ordner`; false, with Zielfehler set, when that file
    // could not be written. The base has no objects and writes nothing.
    virtual bool ZielSchreiben(const SaveProcedure &SaveProc, const QString &ordner)
    {
        Q_UNUSED(SaveProc);
        Q_UNUSED(ordner);
        return true;
    }
    // Why the last picture file could not be written; empty after success.
    QString Zielfehler;
};
