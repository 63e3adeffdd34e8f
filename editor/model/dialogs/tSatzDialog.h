#pragma once

#include "Knopfleiste.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QToolButton;
class QWidget;
struct SprachText;

// Base of the record dialogs: a modal tool window with a button row holding the
// accept and cancel buttons. Enter accepts and Escape cancels wherever the
// focus is. Accepting asks uebernehmen(), which checks the controls and
// writes them into the record; while it refuses, the dialog stays open.
class tSatzDialog : public QDialog {
    Q_OBJECT
public:
    // `okName` and `abbruchName` are the buttons' object names.
    tSatzDialog(QWidget *parent, const char *okName, const char *abbruchName);

    Knopfleiste *werkzeugleiste() const { return m_leiste; }
    QToolButton *okKnopf() const { return m_ok; }
    QToolButton *abbruchKnopf() const { return m_abbruch; }

    // Appends a text button to the button row.
    QToolButton *leistenKnopf(const char *name);

    // What the accept button and Enter do.
    void ok();

    // A whole number from `min` to `max` in the text; nothing otherwise.
    static std::optional<int32_t> zahl(const QString &text, int32_t min, int32_t max);

protected:
    // Checks the controls and writes them into the record; false keeps the
    // dialog open (after meldung()).
    virtual bool uebernehmen() = 0;
    // Sets the captions and hints of the buttons (section "Buttons").
    void knopfTexte();
    // Enter that no control took accepts, as the shortcut does.
    void keyPressEvent(QKeyEvent *event) override;
    // Widens the text fields for the hints the dialog's texts set.
    void showEvent(QShowEvent *event) override;
    // Shows a warning or error with the single button "Weiter" and puts the
    // focus on `feld`.
    void meldung(uint8_t art, const QString &text, QWidget *feld);
    void meldung(uint8_t art, const SprachText &text, QWidget *feld);
    // A label and hint from the language texts.
    static QString text(const SprachText &text);
    // A line edit that takes at most `stellen` digits.
    static void nurZiffern(QLineEdit *feld, int stellen);

private:
    Knopfleiste *m_leiste = nullptr;
    QToolButton *m_ok = nullptr;
    QToolButton *m_abbruch = nullptr;
};
