#pragma once

#include "GrafikBezug.h"
#include "ListenLeser.h"
#include "tGrafikItem.h"
#include "tGrundObjekt.h"

#include <memory>
#include <vector>

class tProjekt;

// A named set of pictures ("Symbole"), each tied to a compare value; a
// graphic-list object shows the picture of its variable's value. Every
// picture is shown at the list's size.
class tGrafikliste : public tGrundObjekt {
public:
    tGrafikliste();
    ~tGrafikliste() override;
    // A copy owns copies of the entries.
    tGrafikliste(const tGrafikliste &other);
    tGrafikliste &operator=(const tGrafikliste &other);

    QString Name;
    int32_t Index = 0;    // kept and copied, not written
    int32_t breite = 0;
    int32_t hoehe = 0;
    std::vector<std::unique_ptr<tGrafikItem>> Items;

    // "-GrafikItemList(" width; height; name ")", the entries, "-GrafikItemListEnd".
    // Each entry's picture is brought into the bitmap folder and registered in
    // the bitmap list at the list's size first; failed copies are shown once.
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // "-(GrafikItemList;" width; height; name ")", for each entry its
    // registration in the bitmap list and its line, "-(GrafikItemListEnd)".
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // The list line and its further lines up to "-GrafikItemListEnd" or
    // "EOF". False when the list line is damaged (nothing is taken) or a line
    // of the list was skipped (the rest is taken).
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    // The same, telling `leser`'s caller about each skipped line.
    bool lesen(const QString &StIn, ListenLeser &leser);
    // As lesen(), but false only when the list line is damaged (nothing is
    // taken); skipped lines go to `leser`'s caller alone.
    bool listeLesen(const QString &StIn, ListenLeser &leser);
    // A list without entries, or one whose picture file is missing, is refused.
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;

    // The same with a given project.
    void speichern(const SaveProcedure &SaveProc, GrafikBezug &bezug);
    void zielSchreiben(const SaveProcedure &SaveProc, const GrafikBezug &bezug);
    bool pruefen(int32_t level, const BackinfoProcedure &BackInfo, const BitmapOrdner &ordner) const;

    // Registers the pictures of the entries that have a number
    // (`nummerierte`) or have none in `projekt`'s bitmap list at the list's
    // size and keeps the numbers that answer.
    void bitmapsBelegen(tProjekt &projekt, bool nummerierte);
    // Points the entries at their pictures' copies in the bitmap folder.
    void bitmapsUebernehmen(GrafikBezug &bezug);

    // The smallest compare value from 0 that no entry uses; 0 when all are used.
    uint16_t freier_grafikwert() const;

    static QStringList endeZeilen();
};

using tGrafiklisten = std::vector<std::unique_ptr<tGrafikliste>>;
