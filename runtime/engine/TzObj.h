#pragma once

#include "TFigur.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace qvx::rt {

class TFeldLeser;

// The twelve 8 x 8 black-and-white fill patterns; entries 2 to 11 are the
// fill patterns 2 to 11 of the objects.
const std::array<QImage, 12> &MusterBitmaps();

// Base of every picture object: pen and fill of its record, visibility
// switched by a PLC variable, and the operations through which the picture
// file reader builds it (`laden`), the main cycle feeds it and the sheet
// draws it.
class TzObj : public TFigur {
public:
    // The bounds and the points a shape draws through, with room for its pen.
    QRect Zeichenrahmen() const override;
    // The points a shape draws through; none in the base.
    virtual std::span<const QPoint> Zeichenpunkte() const { return {}; }
    static constexpr uint32_t clNone = 0x1FFFFFFF;
    static constexpr uint8_t KennungBasis = 254;

    TzObj();

    // Reads the fields behind the record tag. False when the record is
    // damaged (a field missing or not of its kind); the object then holds
    // what could be read and `Ladefehler` says what was wrong.
    virtual bool laden(const QString &rest);
    virtual uint8_t getkennung() const { return KennungBasis; }
    virtual bool bin_eingabeobj() const { return false; }
    // An input object by its kind, whoever is logged on: the picture reader
    // numbers these, so that a number the PLC uses names one field always.
    virtual bool bin_eingabefeld() const { return bin_eingabeobj(); }
    virtual bool bin_barcodeobj() const { return false; }
    // 0-based variable to read (false) or write (true); -1 none.
    virtual int32_t get_eaadresse(bool schreiben) const { return -1; }
    virtual int32_t gx() const { return 0; }
    virtual int32_t gy() const { return 0; }
    // Takes over values that do not come from the PLC (clock, user).
    virtual void Update_Values() {}
    virtual void Userchanged() {}
    virtual bool BinTouchInput() const { return false; }

    // Visibility switching by the value of the switch variable.
    void setschaltvariable(double wert);
    // Fills the first `anzahl` points with a fill pattern (0 hollow, 1 solid,
    // 2 to 11 the pattern bitmaps) and outlines them solid, in `stift` for
    // patterns 0 and 1 and in `Farbe` for the others, unless `stift` is
    // clNone. True when it outlined in `stift`.
    bool FillPoly(int anzahl, std::span<const QPoint> punkte, uint16_t muster, uint32_t fuellfarbe, uint32_t stift);
    // The canvas pen from `stiftfarbe`, `stiftbreite` and `stiftmuster`.
    void set_PenStyle();

    const QString &Ladefehler() const { return m_ladefehler; }
    // The record placed it out of any sane range: it is not drawn at all.
    bool Ausserhalb() const { return m_ausserhalb; }

    bool merk_flag = false;
    uint32_t stiftfarbe = 0;
    uint16_t stiftmuster = 0;
    uint16_t stiftbreite = 0;
    uint32_t fuellfarbe = 0;
    uint16_t fuellmuster = 0;
    uint16_t schaltart = 0;
    double grenzwert = 0;
    int32_t sadresse = -1;   // 0-based switch variable; -1 none
    double schaltwert = -1.0;
    bool oldschalt = false;
    double merkwert = -1239910.1286;
    int32_t EingabeFeldNummer = 0;

protected:
    // The head common to the records: switching kind, switch variable, limit.
    void kopf_lesen(TFeldLeser &leser);
    // The pen; `einsOderDrei`: a width other than 1 counts as 3.
    void stift_lesen(TFeldLeser &leser, bool einsOderDrei = false);
    void fuellung_lesen(TFeldLeser &leser);
    // Reads x, y pairs into the points.
    static void punkte_lesen(TFeldLeser &leser, std::span<QPoint> punkte);
    // Left, Top: the smallest x and y; Width, Height: largest - smallest + 1.
    void rahmen_setzen(std::span<const QPoint> punkte);
    // A shape: filled by the filler when it has a fill colour, then outlined
    // with the pen styler (closing back to the first point when `schliessen`).
    // Where the filler's solid outline in the same pen already covers it, the
    // styled outline would change no pixel and is left out.
    void flaeche_zeigen(std::span<const QPoint> punkte, bool schliessen);
    // Notes the reader's verdict; the result of `laden`.
    bool geladen(const TFeldLeser &leser);

private:
    bool m_schaltwertGueltig = false;
    QString m_ladefehler;
    bool m_ausserhalb = false;
};

} // namespace qvx::rt
