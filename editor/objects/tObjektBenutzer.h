#pragma once

#include "tZweiEckObjekt.h"

// The panel that shows the logged-on user (and the user's level) on the
// terminal. In the editor it draws a placeholder name and the level 14. Its
// corners are kept normalised: point 0 top-left, point 1 bottom-right.
class tObjektBenutzer : public tZweiEckObjekt {
public:
    static constexpr QStringView Tag = u"-ObjektBenutzerPanel(";
    static constexpr QStringView Zieltag = u"-(OBenutzerPanel;";

    tObjektBenutzer();

    uint32_t FillColor = 0;
    uint32_t BorderColor = 0;
    uint32_t NameFillColor = 0;
    uint32_t NameBorderColor = 0;
    uint32_t NameFontColor = 0;
    QString NameFontName;
    bool ZeigeEbene = false;
    uint32_t EbeneFillColor = 0;
    uint32_t EbeneBorderColor = 0;
    uint32_t EbeneFontColor = 0;
    QString EbeneFontName;

    // The values the user-panel tool gives a new panel.
    void werkzeugWerte();

    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    void NeuBerechnen() override;
    QString name() override;
    int32_t getsize() override;
    std::unique_ptr<tGrafikobjekt> objcopy() override;
    void draw(TCanvas &blatt) override;

private:
    // The 19 fields after the tag, closed by ")".
    QString felder() const;
};
