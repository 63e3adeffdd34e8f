#pragma once

#include "tAnkerText.h"

#include <array>

// The own values of an input/output field, apart from font and place: what
// its dialog edits as working values.
struct EinAusgabeWerte {
    bool art = false; // text field
    uint16_t InVarIdx = 0;
    uint16_t OutVarIdx = 0;
    uint8_t vk = 0;
    uint8_t nk = 0;
    double faktor = 0;
    bool RCEnabled = false;
    double ObereGrenze = 65535;
    double UnterGrenze = 0;
    bool PasswortFeld = false;
    bool PWEbeneEnabled = false;
    uint16_t PasswortEbene = 0;
    bool OutVarEnable = false;
    bool ausgabefeld = false;
    bool skalliert = false;
    double faktor_m = 0;
    double Offset_b = 0;
    bool BarcodeEnabled = false;
    bool BarcodeOnly = false;
};

// An input/output field: a variable's value as a number with fixed digits
// before and after the point, or as a text of fixed length, in a bitmap
// font. Its flags choose the variant: output only, scaled, barcode entry.
// The editor draws its mask ("####.##", "$$$$$", asterisks for a password
// field). Edited in TDialogObjektEinAusgabe.
class tObjektEinAusgabe : public tAnkerText, public EinAusgabeWerte {
public:
    static constexpr QStringView Tag = u"-ObjektEinAusgabe(";
    static constexpr QStringView Zieltag = u"-(OEinAusgabe;";
    // Tags of older files, read only inside a group; same fields.
    static constexpr std::array<QStringView, 5> AlteTags = {
        u"-ObjektEingabe(", u"-ObjektAusgabe(", u"-ObjektBarcode(", u"-ObjektScalEingabe(", u"-ObjektScalAusgabe("};

    // The variants, each with its creation tool (work_mode).
    enum class Variante { Ausgabe = 10, Eingabe = 11, SkalAusgabe = 12, SkalEingabe = 13, Barcode = 14 };

    tObjektEinAusgabe();

    Variante variante() const;
    // What the creation tool of `v` gives a new field.
    void werkzeugvorgaben(Variante v);

    // The mask: "$" x vk for a text field; else "#" x vk, then "." and
    // "#" x nk when nk > 0.
    static QString maske(bool art, uint8_t vk, uint8_t nk);
    QString maske() const { return maske(art, vk, nk); }
    // Decodes a mask into art, vk and nk; `mitText` lets a leading "$"
    // make a text field.
    void maskeLesen(const QString &text, bool mitText);

    QString &fontdatei() override { return fontname; }
    // The mask, every "$" and "#" an asterisk for a password field.
    QString anzeigetext(const QDateTime &jetzt) const override;

    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // The current tag or one of the older ones.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;
    // The layout of the old kind code in `kennung` (6, 7, 10, 11, 12).
    bool oldladen(const tload &ldprg) override;
    bool newladen(QString &st) override;
    // The variant's text; sets symbolindex.
    QString name() override;
    int32_t getsize() override;
    // The variant's icon, whatever changed the flags last.
    int16_t getsymbolindex() override;
    bool VariableUsed(int32_t nr) override;
    void VariablenBesuchen(const std::function<void(uint16_t &nummer)> &besuch) override;
    void ChangeVarIdx(uint16_t aoldidx, uint16_t anewidx) override;
    std::unique_ptr<tGrafikobjekt> objcopy() override;

protected:
    int zellen() override;

private:
    // The fields after the font, the same in project and target records.
    QString restfelder() const;
    bool restLesen(RecordFields &f);
    // The flags of an old kind code.
    void flagsAusKennung();
    bool altArtLesen(const tload &ldprg);
};
