#pragma once

#include "TzEditObj.h"
#include "TzWertObjekt.h"
#include "Wertebereich.h"

#include <QPoint>
#include <QString>

#include <optional>

namespace qvx::rt {

// The input/output field ("-(OEinAusgabe;"): a PLC variable shown as a
// number or a text in a bitmap font, one character per position of the
// format string ("#" digit, "." decimal point, "$" text). A number may be
// scaled for display, checked against a range on entry and masked as a
// password. Entries come by key code (`edit`), by the on-screen keyboard
// (a touch) or by the barcode scanner; an accepted one is written through
// the address master and journalled. Every way in is refused for an
// output-only field and without the user-level release.
class teinausobj : public TzEditObj, public TzWertObjekt {
public:
    static constexpr uint8_t Kennung = 18;
    // Key codes of the panel.
    static constexpr uint16_t TasteEntf = 305;
    static constexpr uint16_t TastePunkt = 320;
    static constexpr uint16_t TasteMinus = 322, TasteMinus2 = 323;
    static constexpr uint16_t TasteLinks = 325, TasteRechts = 326;
    static constexpr uint16_t TasteEsc = 328, TasteEnter = 329;
    static constexpr uint16_t TasteRueck = 360;

    teinausobj();
    bool laden(const QString &rest) override;
    uint8_t getkennung() const override { return Kennung; }
    void Zeigen() override;
    bool bin_eingabeobj() const override;
    bool bin_eingabefeld() const override { return !ausgabefeld; }
    bool bin_barcodeobj() const override { return BarcodeEnabled; }
    int32_t get_eaadresse(bool schreiben) const override;
    int32_t gx() const override { return punkt.x(); }
    int32_t gy() const override { return punkt.y(); }
    bool edit(uint16_t &taste) override;
    QString getvardata() const override;
    uint16_t getvartyp() const override { return art ? 6 : 100; }
    bool HMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y) override;
    bool HMouseMove(Qt::KeyboardModifiers, int32_t, int32_t) override { return false; }
    bool HMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) override { return false; }

    bool gettyp() const override { return art; }
    void setwertvariable(double x) override;
    void setstringvariable(const QString &s) override;
    // Scanner data for the field; with `Finish` it is written like a keyed
    // entry (range checked, not journalled).
    void BarcodeEingabe(const QString &data, bool Finish);

    // The text as Zeigen draws it: the password mask, "*" over the whole
    // width for a value too wide; when not editing the buffer takes it over.
    QString anzeigetext();
    // Decimals of the field (after the format's first ".").
    int nachkomma() const;

    bool art = false;
    QPoint punkt;
    QString font = QStringLiteral("SYST_008.FON");
    uint8_t fonthoehe = 8;
    uint8_t fontbreite = 8;
    int32_t InVarIdx = 0;
    int32_t OutVarIdx = 0;
    QString formatstr = QStringLiteral("####.##");
    double faktor = 1.0;
    bool RCEnabled = false;
    double ObereGrenze = 0;
    double UnterGrenze = 0;
    bool PasswortFeld = false;
    bool OutVarEnable = false;
    bool ausgabefeld = false;
    bool skalliert = false;
    double faktor_m = 1.0;
    double Offset_b = 0;
    bool BarcodeEnabled = false;
    bool BarcodeOnly = false;
    QString txtstring;

private:
    QChar formatzeichen(int pos) const;
    bool formatHatPunkt() const { return formatstr.contains(QLatin1Char('.')); }
    // Position (from 1) of the format's first "."; 0 without one.
    int formatpunkt() const { return int(formatstr.indexOf(QLatin1Char('.'))) + 1; }
    bool pufferHatPunkt(int pos) const;
    // The buffer at least as long as the field.
    void auffuellen();
    void setzen(int pos, QChar zeichen);
    void entfernen(int pos);
    // Clears the buffer when no entry is under way.
    void beginnen();
    void vorruecken();
    // After a character in a "#" position: over the format's point.
    void punktUeberspringen();
    bool tasteVerarbeiten(uint16_t taste);
    bool zeichenNehmen(QChar zeichen);
    void dezimalpunkt();
    void cursorNachfuehren();
    void tastaturSchliessen();
    void tastaturOeffnen();
    // Completes the entry; false (key 0) when it was refused.
    bool abschliessen(uint16_t &taste, bool journal);
    // The buffer back to the PLC value, the entry ended.
    void verwerfen(uint16_t &taste);
    // Number field: the display factor usable, the entry a number, as typed
    // within the range check, and what the variable's words hold.
    bool zahlAnnehmen();
    // Text field: on a number variable the entry is a number its words hold
    // ("," taken as the point).
    bool textAnnehmen();
    // The buffer holds one number and nothing else; otherwise told in a box.
    bool istZahl();
    bool imBereich(double v);
    // What the variable written holds; none for a text variable.
    std::optional<Wertebereich> typbereich() const;
    // The value the PLC gets fits the variable's type; the message names the
    // type's limit (for a number field in the field's units).
    bool imTypbereich(const Wertebereich &bereich);
    void grenzeMelden(bool zuKlein, double grenze);
    // A PLC value in the field's units.
    double anzeigewert(double x) const;
    // Divisor that undoes the display scaling.
    double teiler() const { return skalliert ? faktor_m : faktor; }
    bool schreiben();
    void journalisieren() const;
    // The value the variable's words hold now, as the field writes it: a text
    // cut where its words end, a number in the field's units and decimals,
    // a number through a text field whole.
    QString geschriebenerWert() const;
};

} // namespace qvx::rt
