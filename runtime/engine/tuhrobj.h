#pragma once

#include "TzObj.h"

namespace qvx::rt {

class TFeldLeser;

// What the date and the time display share: a text of the panel's clock in
// a bitmap font at its top-left corner, formatted by `Update_Values` and
// drawn in the text colour without background. The separator and the other
// texts of the record are code page 437 and are drawn as they stand.
class tuhrobj : public TzObj {
public:
    tuhrobj();
    int32_t gx() const override { return fleft; }
    int32_t gy() const override { return ftop; }
    void Zeigen() override;
    // The text drawn, which the bounds do not cover.
    QRect Zeichenrahmen() const override;

    QString font = QStringLiteral("syst_008.fon");  // at most 12 characters
    uint8_t fonthoehe = 16;
    uint8_t fontbreite = 16;
    uint8_t status = 0;
    QString tz = QStringLiteral(".");  // at most 1 character
    QString old = QStringLiteral("old");  // the text last formatted, the one drawn

protected:
    // The fields up to the status: head, text and background colour, x, y, font.
    void anfang_lesen(TFeldLeser &leser, const char *wofuer);
    // Takes the text; marks the object changed when it differs.
    void text_setzen(const QString &text);
    // The number right-aligned in `breite`; with `mitNull` a leading blank becomes "0".
    static QString zahl(int wert, int breite, bool mitNull);
};

} // namespace qvx::rt
