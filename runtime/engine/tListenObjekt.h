#pragma once

#include "TzEditObj.h"
#include "TzWertObjekt.h"

#include <QString>

#include <cstdint>

namespace qvx::rt {

// What the text-list and the graphic-list object share: a PLC value shown
// as the entry of a project list whose reference value it equals, the
// choice of another entry by keys (previous, next, Esc, Enter) or by the
// touch drop-down list of up to five rows with its scroll strip, and the
// write of the chosen reference value. Rows are drawn, hit and tracked at
// one pitch (`zeilenhoehe`). An object without its list, or with an empty
// one, shows nothing and takes no input.
class tListenObjekt : public TzEditObj, public TzWertObjekt {
public:
    static constexpr uint16_t TasteVorher = 325, TasteNachher = 326;
    static constexpr uint16_t TasteEsc = 328, TasteEnter = 329;
    static constexpr int SichtbareZeilen = 5;
    static constexpr int Streifenbreite = 40;  // the scroll strip

    bool bin_eingabeobj() const override;
    bool bin_eingabefeld() const override { return !nurAusgabe() && hatEintraege(); }
    bool edit(uint16_t &taste) override;
    void abgemeldet() override;
    // "0" without a chosen entry, else its reference value right-aligned in 5.
    QString getvardata() const override;
    uint16_t getvartyp() const override { return 100; }
    void EditfeldZeigen() override;
    bool HMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y) override;
    bool HMouseMove(Qt::KeyboardModifiers shift, int32_t x, int32_t y) override;
    bool HMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y) override;

    // Number of entries of the list; 0 without one.
    virtual int anzahl() const = 0;
    // The entry being chosen or last shown (edtext, GLEdit); -1 none.
    virtual int auswahl() const = 0;
    // The entry of the PLC value (texte, GLItems); -1 none.
    virtual int plcEintrag() const = 0;
    virtual uint16_t refwert(int eintrag) const = 0;
    // The row pitch of the drop-down list.
    virtual int zeilenhoehe() const = 0;

    int32_t ItemIndex = 0;  // declared, not used
    int32_t ItemStart = 0;
    int32_t dropleft = 0, droptop = 0, dropwidth = 0, dropheight = 0;

protected:
    virtual void setAuswahl(int eintrag) = 0;
    virtual bool nurAusgabe() const = 0;
    // The previous / next key from no entry starts at the PLC's entry.
    virtual bool vonPlcEintragAus() const = 0;
    // The wanted width of the drop-down list.
    virtual int dropBreite() const = 0;
    // The brush of the drop-down list.
    virtual uint32_t dropFuellung() const = 0;
    // Draws one entry into the row whose top is `oben`.
    virtual void zeileZeichnen(int eintrag, int oben) = 0;

    bool hatEintraege() const { return anzahl() > 0; }
    // The reference value of an entry right-aligned in 5; "0" for none.
    QString wertText(int eintrag) const;
    void dropSchliessen();

private:
    void schritt(int richtung);
    bool abschliessen();
    bool imDropStreifen(int32_t x) const;
    bool imDrop(int32_t x, int32_t y) const;
    bool dropDruck(int32_t x, int32_t y);
    void dropOeffnen();
    void pfeileZeichnen(int rechts, int unten);
};

} // namespace qvx::rt
