#pragma once

#include "tGrundObjekt.h"

#include <vector>

class tProjekt;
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
    // Registers the bitmaps of the picture's objects, at any group depth,
    // that already have a number (`nummerierte`) or have none.
    virtual void bitmapsBelegen(tProjekt &projekt, bool nummerierte)
    {
        Q_UNUSED(projekt);
        Q_UNUSED(nummerierte);
    }
    // Brings the bitmaps of the picture's objects into the bitmap folder
    // (GrafikBezug::uebernehmen), before the project's bitmap list is made.
    virtual void bitmapsUebernehmen(class GrafikBezug &bezug) { Q_UNUSED(bezug); }
    // The same for the objects the picture's undo steps hold.
    virtual void undoBitmapsUebernehmen(class GrafikBezug &bezug) { Q_UNUSED(bezug); }
    // Why the last picture file could not be written; empty after success.
    QString Zielfehler;

    // The number must be the picture's own in the project in work: two
    // pictures with one number would write one ".pic" file. A failure is
    // reported at level + 2 and, with "Bild [name] mit Fehler", at level.
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;

    // The first picture of `projekt` other than `ausser` that has `nummer`;
    // nullptr when there is none.
    static tBildBasis *mitNummer(const tProjekt &projekt, uint16_t nummer, const tBildBasis *ausser = nullptr);
    // The same for a name, letters A to Z compared without case as the
    // picture page does (keys call pictures by name).
    static tBildBasis *mitNamen(const tProjekt &projekt, const QString &name, const tBildBasis *ausser = nullptr);
    // `name`, or when another picture than `ausser` has it (letter case
    // ignored), "name (2)", "name (3)" ... the first that none has.
    static QString freierName(const tProjekt &projekt, const QString &name, const tBildBasis *ausser = nullptr);

protected:
    // The number check alone: reports the picture sharing the number at
    // `level`; true when there is none (or no project in work).
    bool nummerPruefen(int32_t level, const BackinfoProcedure &BackInfo) const;
    // The same for the name.
    bool namePruefen(int32_t level, const BackinfoProcedure &BackInfo) const;
    // The picture's own line of a failed check.
    void fehlerMelden(int32_t level, const BackinfoProcedure &BackInfo) const;
};
