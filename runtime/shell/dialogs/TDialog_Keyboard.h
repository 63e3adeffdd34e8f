#pragma once

#include "TKeyboardButton.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;

namespace qvx::rt {

class Kopfzug;

enum tKeyboardType { kbtAlpha, kbtNumeric };

// The on-screen keyboard: a modal dialog on top of every window whose keys
// (built once per layout) type into its input line `Eingabefeld`; OK or Enter
// hands the text to `TargetControl` when that is a line edit. Full layout
// with latching Shift, Caps, Ctrl, Alt and AltGr, or a numeric pad; the grid
// step follows the owner's (the main form's) size.
class TDialog_Keyboard : public QDialog {
    Q_OBJECT
public:
    using TNumericClickEvent = std::function<void(QObject *Sender, uint16_t Key)>;
    // One key of a layout table.
    struct Taste;

    // `owner`: the main form; the keyboard centres itself on it.
    explicit TDialog_Keyboard(QWidget *owner = nullptr);
    ~TDialog_Keyboard() override;

    void setCaption(const QString &caption);
    tKeyboardType KeyboardType() const { return m_typ; }
    // Builds the layout (only when it changes; the latched modifiers are
    // released in any case).
    void setKeyboardType(tKeyboardType typ);
    bool Password() const { return m_passwort; }
    void setPassword(bool an);

    // Stored for the caller; the keyboard does not evaluate them.
    QWidget *TargetControl = nullptr;
    TNumericClickEvent OnNumericKeyClick;
    // Called on every click of one of its keys.
    std::function<void()> OnTaste;
    double MinValue = 0;
    double MaxValue = 0;
    int Nachkomma = 0;

    // The click handler of every key.
    void KeyClick(TKeyboardButton *sender);
    const std::vector<TKeyboardButton *> &Keys() const { return m_keys; }
    // The key whose normal-layer caption is this, or null.
    TKeyboardButton *taste(const QString &caption) const;
    int Rasterschritt() const { return m_u; }

    QLabel *Panel5;
    QWidget *Panel1;
    QLineEdit *Eingabefeld;
    TNewImageButton *BtnView;
    TNewImageButton *BtnCancel;
    TNewImageButton *BtnOK;
    QWidget *Panel2;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    void ClearKeys();
    void AddKey(const Taste &t, double u, double links, double oben);
    void bauen();
    void vollesLayout(double u);
    void zehnerblock(double u);
    void anordnen(int u, int breite, int hoehe);
    void alleMalen(tKeyType state);
    void modifikatorenLoesen();
    void zeichenTippen(uint16_t code);
    void SpeedButton1Click();
    void SpeedButton3Click();
    void BtnViewClick();
    void uebergeben(bool mitEnter);
    void anzeigeSetzen(bool klartext);

    tKeyboardType m_typ = kbtAlpha;
    std::vector<TKeyboardButton *> m_keys;
    bool m_shift = false, m_caps = false, m_ctrl = false, m_alt = false, m_altGr = false;
    bool m_passwort = false;
    bool m_zeigen = false;
    int m_u = 0;
    Kopfzug *m_zug;
};

} // namespace qvx::rt
