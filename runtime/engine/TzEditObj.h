#pragma once

#include "PlcSchreibart.h"
#include "TzObj.h"

#include <QString>

class QObject;

namespace qvx::rt {

// Base of the objects that take input: the focus with its blinking frame,
// the edit cursor and buffer, the user-level release and the key entry
// point `edit`.
class TzEditObj : public TzObj {
public:
    TzEditObj();
    // An object that holds the focus gives it up when it goes.
    ~TzEditObj() override;

    // Nothing to draw; the frame and cursor come in the edit layer.
    void Zeigen() override {}
    // Focus frame (touch keys only when the settings ask for it), then the
    // cursor while editing.
    void EditfeldZeigen() override;
    // Focus, its blink phase, the cursor and the edit buffer.
    size_t Zeichenstand() override;
    bool bin_eingabeobj() const override { return true; }

    virtual void drawcursor();
    // While editing the cursor blinks; otherwise it is off.
    virtual void flipCursor();
    // Takes one key code; true when the input was completed.
    virtual bool edit(uint16_t &taste) { return false; }
    virtual bool bin_active() const { return editing; }
    virtual void setfocus(bool an);
    virtual void DrawFocus();
    // The value to write to the PLC as text.
    virtual QString getvardata() const { return QStringLiteral("0"); }
    virtual uint16_t getvartyp() const { return 100; }
    // True when the logged-on user (or, without users, the PLC) may use it.
    virtual bool BenutzerEingabeFreigabe() const;
    // After a log-off: what the object holds open for an entry (a drop-down
    // list, a choice not yet written) closes when it is no longer free.
    virtual void abgemeldet() {}

    // A key of the on-screen keyboard.
    bool TouchEdit(QObject *sender, uint16_t &taste) { return edit(taste); }
    void flipFocus() { focuschange = focuschange == 0 ? 1 : 0; }

    bool focus = false;
    int16_t cy1 = 0, cy2 = 0, cx1 = 0, cx2 = 0;  // cursor relative to the top-left corner
    bool cursor_on = false;
    QString edstring;  // at most 255 characters of the Windows-1252 code page
    int16_t stlength = 0;
    int16_t stpos = 1;
    bool editing = false;
    uint16_t focuschange = 0;
    bool PWEbeneEnabled = false;
    uint16_t PasswortEbene = 0;  // a smaller number is a higher level

protected:
    // Takes the focus from its holder (a press on the object).
    void fokusNehmen();
    // A press on the object that it refuses (output only, level not given):
    // an entry under way ends unwritten and no object keeps or gets the
    // focus (FokusGesperrt), so keys typed next reach none until the
    // operator picks one.
    static void fokusEntziehen();
    // A press on the object while its level is not released: the focus is
    // withdrawn as above, then the log-on is offered when nobody is logged
    // on, else the refusal shown; true when the object is released now.
    bool freigabeErbitten();
    // `getvardata` to the variable through the address master; false when
    // nothing could be sent (no address master, no such variable) or when the
    // PLC link is down (then the message is shown and journalled, unless
    // `melden` is off: the end of something whose start was refused already).
    // `art`: InFolge behind a write of the variable still pending (a key's
    // pulse); Zustand as well, and kept for the link's return (a momentary key).
    bool wertSchreiben(int32_t variable, bool melden = true, PlcSchreibart art = PlcSchreibart::Sofort) const;
    // The journal entry of an input: "[" wert "] -> " and the variable's
    // address as the coupling writes addresses; none without the variable.
    void eingabeJournalisieren(const QString &wert, int32_t variable) const;
    // The value fits what the variable's words hold (so does every value of
    // a variable whose range is unknown); otherwise the limit is told in a box.
    bool passtInVariable(int32_t variable, double wert) const;
    // The box of an entry refused as too small or too large, naming the
    // limit with `nachkomma` decimals.
    static void grenzeZeigen(bool zuKlein, double grenze, int nachkomma);
};

// The input object that holds the focus, or none. Whoever moves the focus
// calls setfocus(false) on the old holder first and setfocus(true) on the new.
extern TzEditObj *FokusObjekt;
// A refused press withdrew the focus and the operator picked no object
// since: the main cycle gives none the focus by itself.
extern bool FokusGesperrt;
// The open on-screen keyboard of an input field, or none.
extern QObject *TastaturDialog;

} // namespace qvx::rt
