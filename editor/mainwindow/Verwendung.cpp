/*
 * Searches the pictures of a project for the first one that uses a given variable, text list or
 * graphic list. The three public searches share erstesBild, which walks the pictures, and
 * einObjekt, which walks the objects of one picture; they differ only in the question they pass
 * in.
 */
#include "Verwendung.h"

#include "tBild.h"       // editor/objects
#include "tProjekt.h"    // editor/model
#include "tTaste.h"      // editor/model

namespace {

// Entries of Bilder that are not a tBild are skipped, as the cast yields nullptr for them. The
// walk stops at the first hit.
template <typename Frage>
tBild *erstesBild(tProjekt &projekt, Frage frage)
{
    for (const auto &basis : projekt.Bilder) {
        auto *bild = dynamic_cast<tBild *>(basis.get());
        if (bild && frage(*bild))
            return bild;
    }
    return nullptr;
}

template <typename Frage>
bool einObjekt(tBild &bild, Frage frage)
{
    for (const auto &objekt : bild.bildobjekte)
        if (objekt && frage(*objekt))
            return true;
    return false;
}

} // namespace

// The keys are asked only when no object of the picture uses the variable; empty key entries are
// passed over.
tBild *Verwendung::variable(tProjekt &projekt, uint16_t nummer)
{
    return erstesBild(projekt, [&](tBild &bild) {
        if (einObjekt(bild, [&](tGrafikobjekt &o) { return o.VariableUsed(nummer); }))
            return true;
        for (tTaste *taste : bild.bildtasten())
            if (taste && taste->VariableUsed(nummer, projekt))
                return true;
        return false;
    });
}

tBild *Verwendung::textliste(tProjekt &projekt, uint16_t nummer)
{
    return erstesBild(projekt,
                      [&](tBild &bild) { return einObjekt(bild, [&](tGrafikobjekt &o) { return o.TextListUsed(nummer); }); });
}

tBild *Verwendung::grafikliste(tProjekt &projekt, const QString &name)
{
    return erstesBild(projekt, [&](tBild &bild) {
        return einObjekt(bild, [&](tGrafikobjekt &o) { return o.GrafikListUsed(name); });
    });
}
