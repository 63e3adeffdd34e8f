#pragma once

#include "tAnkerText.h"

class tTextliste;

// One text of a project text list, chosen on the panel by a variable's
// value, in a bitmap font; unless output only, the operator picks a text and
// its value is written. In the editor a box as wide as the list's longest
// text, showing the first. Edited in tDialogObjektTextListe.
class tObjektTextliste : public tAnkerText {
public:
    static constexpr QStringView Tag = u"-ObjektTextListe(";
    static constexpr QStringView Zieltag = u"-(OTextListe;";
    // Older tags, read inside groups only.
    static constexpr QStringView AusgabeTag = u"-ObjektTextListeAusgabe(";
    static constexpr QStringView EingabeTag = u"-ObjektTextListeEingabe(";
    static constexpr QStringView LeereListe = u"--- selected Textlist is empty !!! ---";

    tObjektTextliste();

    bool ausgabefeld = false;
    bool PWEbeneEnabled = false;
    uint16_t PasswortEbene = 0;
    bool OutVarEnable = false;
    uint16_t InVarIdx = 0;
    uint16_t OutVarIdx = 0;
    uint8_t TextLen = 0;
    QString font = Standardfont.toString();
    int32_t ListeIndex = -1;

    // What the text-list tools give a new object; `ausgabe` for output only.
    void werkzeugvorgaben(bool ausgabe);
    // The text list of the project in work with ListeIndex; nullptr when none.
    tTextliste *liste() const;

    QString &fontdatei() override { return font; }
    // The first text padded or cut to TextLen; the empty-list notice; empty
    // without a list.
    QString anzeigetext(const QDateTime &jetzt) const override;

    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;
    // The old binary record: its texts become a new text list of the project
    // in work, whatever their count.
    bool oldladen(const tload &ldprg) override;
    bool newladen(QString &st) override;
    // TextLen from the list, then the box.
    void NeuBerechnen() override;
    void draw(TCanvas &blatt) override;
    QString name() override;
    int32_t getsize() override;
    bool VariableUsed(int32_t nr) override;
    void VariablenBesuchen(const std::function<void(uint16_t &nummer)> &besuch) override;
    bool TextListUsed(int32_t nr) override;
    void ChangeVarIdx(uint16_t aoldidx, uint16_t anewidx) override;
    void ChangeTxtIdx(uint16_t aoldidx, uint16_t anewidx) override;
    std::unique_ptr<tGrafikobjekt> objcopy() override;

protected:
    int zellen() override { return TextLen; }

private:
    void textLenNachfuehren();
    // The old binary record's texts into a new list; false when the file ended.
    bool altListeLesen(const tload &ldprg, uint8_t vergleichsart, uint16_t anzahl);
};
