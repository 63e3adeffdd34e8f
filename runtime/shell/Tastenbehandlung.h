#pragma once

#include "Bedienerjournal.h"
#include "Listenloeschung.h"
#include "Softkeyfunktionen.h"
#include "Tastentabellen.h"

#include <QChar>
#include <Qt>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

class QKeyEvent;

namespace qvx::rt {

class TNewImageButton;
class TRTMain;
struct t_wblock;

// The keys of the main form, by virtual-key code: the key bits to the PLC,
// the soft-key functions of the shown picture, the key codes for the focused
// input object and the alarm list, the focus moves, the list panels' Delete
// and Setup keys, the key journal; the on-screen front-panel buttons; and the
// keyboard hook's Print, Esc and wake-up handling.
class Tastenbehandlung {
public:
    explicit Tastenbehandlung(TRTMain &form);

    void FormKeyDown(uint16_t &Key, Qt::KeyboardModifiers Shift);
    void FormKeyUp(uint16_t &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QChar &Key);
    // The window system repeats a held key: its key code goes on to the
    // focused input object or the alarm list as on its press; nothing else
    // (no soft-key function, key bit, journal entry or special action) acts
    // again before its release.
    void tasteWiederholt(uint16_t &Key);
    // A modal dialog opens and takes the keys and the mouse: every held key
    // counts as released now (its real release later does nothing), and so
    // does every touch key of the shown picture.
    void dialogOeffnet();
    bool SoftkeyFreigabe(const Ttaste &taste) const { return m_funktionen.SoftkeyFreigabe(taste); }

    // A front-panel button pressed / released.
    void BtnKeyPress(TNewImageButton *Sender);
    void BtnKeyRelaise(TNewImageButton *Sender);
    // The shift state of the Shift, Ctrl and Alt buttons.
    Qt::KeyboardModifiers GetShiftState() const;
    // The virtual key of a front-panel button; 0 for none.
    int buttonTaste(const TNewImageButton *button) const;

    // The keyboard hook; true swallows the event.
    bool haken(const QKeyEvent &event);

    Listenloeschung &loeschung() { return m_loeschung; }

private:
    // What a key down set, so its release clears the same.
    struct Gedrueckt {
        std::vector<Tastentabellen::Tastenbit> bits;
        int softkey = 0;
        uint16_t code = 0;  // the key code its repeats hand on
    };

    void ebenenSetzen(Qt::KeyboardModifiers Shift);
    Tastentabellen::Ebene ebene() const;
    void bitSetzen(const Tastentabellen::Tastenbit &bit, bool an);
    std::array<uint16_t, 4> worte() const;
    // Sends the key words that changed since m_gemerkt and remembers them.
    void worteSenden();
    // Key up of `vk` with the layers as they are; `echt`: its own release,
    // not one a dialog made.
    void loslassen(int vk, bool echt);
    // The steps of a key down; each may change the key code and name.
    bool sondertaste(int vk, QString &name, uint16_t &code, Gedrueckt &gedrueckt);
    void setupTaste();
    void zifferntaste(int vk, QString &name, uint16_t &code, Gedrueckt &gedrueckt);
    int funktionstaste(uint16_t &code, QString &name, Gedrueckt &gedrueckt);
    void setzen(const Tastentabellen::Tastenbit &bit, Gedrueckt &gedrueckt);
    void listenpanelEntf(uint16_t &code);
    void listenpanelTaste(uint16_t code);
    bool historieOderMeldungen() const;
    bool geheimeTaste(int vk) const;
    void softkeyDruck(int softkey);
    void fokusTaste(uint16_t code);
    // The key code to the list panel shown, else to the focused object.
    void codeWeitergeben(uint16_t code);
    const Ttaste *softkeyTaste(int softkey) const;
    void panelWeiter();

    TRTMain &m_form;
    Softkeyfunktionen m_funktionen;
    Listenloeschung m_loeschung;
    Bedienerjournal m_journal;
    bool m_shift = false, m_ctrl = false, m_alt = false;
    std::map<int, Gedrueckt> m_gedrueckt;  // by virtual key
    std::set<int> m_weckTasten;  // keys that woke the screen: their release is swallowed too
    std::set<int> m_vomDialogGeloest;  // keys a dialog released: their own release is swallowed
    std::array<uint16_t, 4> m_gemerkt{};  // the key words as last remembered or sent
};

} // namespace qvx::rt
