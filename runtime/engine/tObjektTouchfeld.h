#pragma once

#include "TzEditObj.h"
#include "TzWertObjekt.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace qvx::rt {

enum tQVXHorzPosTyp { HPLeft, HPCenter, HPRight };
enum tQVXVertPosTyp { VPTop, VPCenter, VPBottom };

// The touch key ("-(OTouchfeld;"): a normal and a pressed picture of the
// project folder with an optional LED. A press calls a picture, emulates a
// terminal key, sets, resets or toggles a PLC bit, counts a variable, drives
// a momentary or latching status or starts a runtime function. Protected by
// a user level it is hidden or shown hatched and then refuses presses.
class tObjektTouchfeld : public TzEditObj, public TzWertObjekt {
public:
    static constexpr uint8_t Kennung = 23;
    static constexpr uint16_t TasteEsc = 328, TasteEnter = 329;
    // Function codes.
    enum : int32_t {
        Keine = 0, Bildaufruf = 1, Tastatur = 2, BitSetzen = 3, BitRuecksetzen = 4, BitWechseln = 5,
        Aufwaerts = 6, Abwaerts = 7, Status = 8, Laufzeitfunktion = 9,
    };
    static constexpr int EmulierteTasten = 28;
    static constexpr int Laufzeitfunktionen = 12;
    static constexpr uint32_t AlleBits = 0x7FFFFFFF;

    tObjektTouchfeld();
    bool laden(const QString &rest) override;
    uint8_t getkennung() const override { return Kennung; }
    void Zeigen() override;
    void EditfeldZeigen() override;
    // Also whether the user (or the PLC's level) lets it be seen.
    size_t Zeichenstand() override;
    bool bin_eingabeobj() const override { return FunkCode != Keine; }
    bool BinTouchInput() const override { return true; }
    int32_t get_eaadresse(bool) const override { return funktionsvariable(); }
    int32_t gx() const override { return fleft; }
    int32_t gy() const override { return ftop; }
    QString getvardata() const override;
    uint16_t getvartyp() const override { return 100; }
    void Userchanged() override;
    bool edit(uint16_t &taste) override;
    bool HMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y) override;
    bool HMouseMove(Qt::KeyboardModifiers shift, int32_t x, int32_t y) override;
    bool HMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y) override;

    void setwertvariable(double wert) override;
    void setLEDwertvariable(double wert) override;
    int32_t ledvariable() const override { return LEDEnable ? LEDVariable : -1; }
    int32_t funktionsvariable() const override;
    void ResetBotton() override;

    // The virtual key of an emulated key index 0..27: F1..F12, M, N, O, P, A..L.
    static Qt::Key emulierteTaste(int index);

    QImage NormalBitmap, PressedBitmap;
    QString BMPFileNormal;
    int32_t BMPHCDNumNormal = -1;
    QString BMPFilePressed;
    int32_t BMPHCDNumPressed = -1;
    uint32_t BMPTransparentColor = clNone;
    bool LEDEnable = false;
    uint32_t LEDColorOn = 0x00FFFF;   // yellow
    uint32_t LEDColorOff = 0x808080;  // grey
    tQVXHorzPosTyp LEDHorzPos = HPRight;
    tQVXVertPosTyp LEDVertPos = VPTop;
    int32_t LEDSize = 16;
    int32_t LEDVariable = 0;
    bool PWViewEnabled = true;
    bool Uservisible = true;
    int32_t FunkCode = Keine;
    int32_t FunkValue = -1;
    bool FunkMinMaxEnabled = false;
    int32_t FunkCountStep = 1;
    int32_t FunkCountMin = 0;
    int32_t FunkCountMax = 65535;
    bool FunkCountStop = false;
    bool FunkEinrast = false;
    bool Pressed = false;
    bool Down = false;
    bool WrongFlag = false;
    uint32_t VarWert = 0;
    bool LEDWert = false;
    bool State = false;

private:
    QImage bitmapLaden(TFeldLeser &leser, const char *feld, QString &datei);
    void ledZeichnen();
    // Uservisible from the user-level release when the key hides without it.
    void sichtbarkeitPruefen();
    bool innen(int32_t x, int32_t y) const;
    bool mitVariable() const;
    // VarWert to the key's variable (a status behind its own pending write); then Pressed.
    // Without `melden` a refusal for a missing PLC link is not shown (a status going off).
    void schreiben(bool melden = true);
    void druecken();
    uint32_t hochgezaehlt() const;
    uint32_t runtergezaehlt() const;
    void loslassen(bool innen);
    // A momentary status key goes off: State false and 0 written.
    void statusAus();
};

} // namespace qvx::rt
