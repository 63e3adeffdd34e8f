#pragma once

#include "tAnkerText.h"

// A static text: one line in a bitmap font, placed by its top-left corner,
// as wide as its characters. Edited in TDialogObjektText.
class tObjektText : public tAnkerText {
public:
    static constexpr QStringView Tag = u"-ObjektText(";
    static constexpr QStringView Zieltag = u"-(OText;";

    tObjektText();

    QString font = Standardfont.toString();
    // Windows characters; empty until the dialog fills it.
    QString TextString;

    // What the text tool gives a new text.
    void werkzeugvorgaben();

    QString &fontdatei() override { return font; }
    QString anzeigetext(const QDateTime &jetzt) const override;

    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // The text before the font, unconverted.
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // The limit reads back rounded; an empty text becomes the language's
    // "no text" text, an empty font the standard font.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    bool oldladen(const tload &ldprg) override;
    bool newladen(QString &st) override;
    QString name() override;
    int32_t getsize() override;
    std::unique_ptr<tGrafikobjekt> objcopy() override;

protected:
    int zellen() override;

private:
    void leerenTextVorgeben();
};
