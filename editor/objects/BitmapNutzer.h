#pragma once

class GrafikBezug;
class tGrafikobjekt;
class tProjekt;

// A picture object that names picture files of the project: the bitmap
// kind, which uses an entry of its project's bitmap list, and the touch
// area. The editing commands register a copy's use and give up the use of
// what they delete.
class BitmapNutzer {
public:
    virtual ~BitmapNutzer() = default;
    // Registers one use of the object's bitmap at its present size
    // (tProjekt::InsertBMP) and keeps the number that answers; nothing for
    // an object without an entry of the bitmap list.
    virtual void bitmapBelegen(tProjekt &) {}
    // Gives up the use of its number (tProjekt::RemoveBMP).
    virtual void bitmapFreigeben(tProjekt &) {}
    // Whether the object keeps a number from an earlier registration; those
    // are registered first after a load.
    virtual bool hatBitmapNummer() const { return false; }
    // Hands each of its picture paths to bezug.uebernehmen (the copy in the
    // bitmap folder, or the anchored path).
    virtual void bitmapUebernehmen(GrafikBezug &) {}

    // The same for `objekt` and, in a group, every member at any depth;
    // objects that use no bitmap are passed over.
    static void belegen(tGrafikobjekt &objekt, tProjekt &projekt);
    static void freigeben(tGrafikobjekt &objekt, tProjekt &projekt);
};
