#pragma once

class GrafikBezug;
class tGrafikobjekt;
class tProjekt;

// A picture object that uses an entry of its project's bitmap list: the
// bitmap kind implements it. The editing commands register a copy's use
// and give up the use of what they delete.
class BitmapNutzer {
public:
    virtual ~BitmapNutzer() = default;
    // Registers one use of the object's bitmap at its present size
    // (tProjekt::InsertBMP) and keeps the number that answers.
    virtual void bitmapBelegen(tProjekt &projekt) = 0;
    // Gives up the use of its number (tProjekt::RemoveBMP).
    virtual void bitmapFreigeben(tProjekt &projekt) = 0;
    // Whether the object keeps a number from an earlier registration; those
    // are registered first after a load.
    virtual bool hatBitmapNummer() const { return false; }
    // Points the object at its picture's copy in the bitmap folder.
    virtual void bitmapUebernehmen(GrafikBezug &) {}

    // The same for `objekt` and, in a group, every member at any depth;
    // objects that use no bitmap are passed over.
    static void belegen(tGrafikobjekt &objekt, tProjekt &projekt);
    static void freigeben(tGrafikobjekt &objekt, tProjekt &projekt);
};
