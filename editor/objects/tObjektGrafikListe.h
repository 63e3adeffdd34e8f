#pragma once

#include "tZweiEckObjekt.h"

class tGrafikliste;

// One picture of a project graphic list, chosen on the panel by a
// variable's value; unless output only, the operator picks a picture and its
// value is written. In the editor the list's first picture stretched into
// the rectangle, or the list's size with `fixedsize`. Edited in
// TDialogObjektGrafikListe.
class tObjektGrafikListe : public tZweiEckObjekt {
public:
    static constexpr QStringView Tag = u"-ObjektGrafikListe(";
    static constexpr QStringView Zieltag = u"-(OGrafikList;";

    tObjektGrafikListe();

    QString NameGrafikliste;
    uint16_t AdrRead = 0;
    bool NurAusgabefeld = false;
    bool SepWriteAdr = false;
    uint16_t AdrWrite = 0;
    bool Transparent = false;
    uint32_t TFarbe = 0;
    bool PWEbeneEnabled = false;
    uint16_t PasswortEbene = 0;
    // The rectangle has the list's size; the resize handles do nothing.
    bool fixedsize = false;

    // The graphic list of the project in work named NameGrafikliste.
    tGrafikliste *liste() const;
    // The file of the list's first picture; empty when there is none.
    QString ersteBilddatei() const;

    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // The name is read only when the text after the tag begins with a quote.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;
    // The rectangle; with fixedsize the list's size at the top-left corner.
    void NeuBerechnen() override;
    void draw(TCanvas &blatt) override;
    QString name() override;
    int32_t getsize() override;
    bool VariableUsed(int32_t nr) override;
    void VariablenBesuchen(const std::function<void(uint16_t &nummer)> &besuch) override;
    bool GrafikListUsed(const QString &aname) override;
    void ChangeVarIdx(uint16_t aoldidx, uint16_t anewidx) override;
    std::unique_ptr<tGrafikobjekt> objcopy() override;

protected:
    bool groesseFest() const override { return fixedsize; }
};
