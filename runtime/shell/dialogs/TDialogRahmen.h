#pragma once

#include "LaufzeitText.h"

#include <QDialog>

#include <cstdint>

class QLabel;
class QVBoxLayout;

namespace qvx::rt {

class Kopfzug;
class TNewImageButton;
class tSprache;
class tUserList;

// The frame of the runtime's dialogs: borderless, centred on the main form,
// dragged by its header `PanelHeader`, captions taken from the language texts
// each time it is shown (FormActivate), Esc cancels, and every key pressed and
// every touch in it restarts the logged-on user's inactivity time.
class TDialogRahmen : public QDialog {
    Q_OBJECT
public:
    // The results the runtime's dialogs close with.
    enum Ergebnis { mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };
    // The runtime's key code of the Esc key, as the panel's front keys give it.
    static constexpr int TasteEsc = 328;

    // `hauptform`: the main form the dialog is centred on (also its parent).
    // `sprache` and `benutzer` may be null (built-in texts, no log-off time).
    TDialogRahmen(QWidget *hauptform, const tSprache *sprache, tUserList *benutzer);
    ~TDialogRahmen() override;

    QLabel *PanelHeader;

    // The form's caption and the header's (a blank before the text).
    void setTitel(const QString &titel);
    // Esc and the window system cancel.
    void reject() override;
    // The dialog works under the right of the user logged on when it is
    // shown: that user's log-off closes it as cancelled, with whatever was
    // opened above it. Shown with nobody logged on it is not bound.
    void anAnmeldungBinden() { m_bindung = m_benutzer; }
    // The same for the log-ons of `benutzer` (null: not bound).
    void anAnmeldungBinden(tUserList *benutzer) { m_bindung = benutzer; }
    // False once the log-on the dialog was last shown under has ended (a
    // log-off, another user): what it does then must not be done.
    bool anmeldungGilt() const;

protected:
    // Captions from the language texts; runs each time the dialog is shown.
    virtual void FormActivate() {}
    // FormActivate, then the dialog at the size of what it shows, centred.
    void aktivieren();
    // A key pressed in the dialog or one of its controls, before the control
    // sees it; true swallows it.
    virtual bool FormKeyDown(int taste);
    // Closes the dialog as cancelled when `taste` is the runtime's Esc code.
    bool escSchliesst(int taste);
    QString GT(const LaufzeitText &text) const;
    // The area below the header.
    QVBoxLayout *inhalt() const { return m_inhalt; }
    // What the bound dialog does on that log-off: it closes as said above.
    virtual void abgemeldet();
    // A picture button of the dialogs' look.
    TNewImageButton *knopf(const QString &name, QWidget *eltern = nullptr);
    const tSprache *sprache() const { return m_sprache; }
    // The dialog at its natural size but never larger than `groesse` (the
    // display); what does not fit is cut.
    void hoechstens(const QSize &groesse);

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void zentrieren();
    void weghoeren();

    QWidget *m_hauptform;
    const tSprache *m_sprache;
    tUserList *m_benutzer;
    QVBoxLayout *m_inhalt;
    Kopfzug *m_zug;
    QSize m_hoechstens;
    tUserList *m_bindung = nullptr;  // the user list whose log-on it is bound to
    tUserList *m_gezeigt = nullptr;  // that list while shown under one of its log-ons
    int m_horcher = 0;               // its number at that list while it listens
    uint64_t m_anmeldung = 0;        // the log-on's number
};

} // namespace qvx::rt
