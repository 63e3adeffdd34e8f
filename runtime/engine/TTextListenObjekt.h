#pragma once

#include "tListenObjekt.h"

#include <QString>

#include <cstdint>

namespace qvx::rt {

struct tTxList;

// The text-list object ("-(OTextListe;"): the text of a project text list
// whose reference value equals the PLC value, in a bitmap font; unless
// output only, the operator chooses another text and its value is written.
class TTextListenObjekt : public tListenObjekt {
public:
    static constexpr uint8_t Kennung = 16;
    static constexpr int Zeilenhoehe = 24;
    static constexpr int Listenglyphe = 16;  // glyph width of the drop-down font

    TTextListenObjekt();
    bool laden(const QString &rest) override;
    uint8_t getkennung() const override { return Kennung; }
    void Zeigen() override;
    void EditfeldZeigen() override;
    int32_t get_eaadresse(bool schreiben) const override;
    int32_t gx() const override { return x; }
    int32_t gy() const override { return y; }
    void setwertvariable(double wert) override;

    int anzahl() const override;
    int auswahl() const override { return edtext; }
    int plcEintrag() const override { return texte; }
    uint16_t refwert(int eintrag) const override;
    int zeilenhoehe() const override { return Zeilenhoehe; }

    int32_t x = 0, y = 0;
    QString zfont;  // declared, not used
    uint8_t fonthoehe = 16, fontbreite = 16;
    bool ausgabefeld = true;
    bool OutVarEnable = false;
    int32_t InVarIdx = 0, OutVarIdx = 0;
    QString font = QStringLiteral("syst_008.fon");
    int32_t textliste = -1;
    int32_t texte = -1;
    int32_t edtext = -1;

protected:
    void setAuswahl(int eintrag) override { edtext = eintrag; }
    bool nurAusgabe() const override { return ausgabefeld; }
    bool vonPlcEintragAus() const override { return false; }
    int dropBreite() const override;
    uint32_t dropFuellung() const override { return fuellfarbe; }
    void zeileZeichnen(int eintrag, int oben) override;

private:
    const tTxList *liste() const;
};

} // namespace qvx::rt
