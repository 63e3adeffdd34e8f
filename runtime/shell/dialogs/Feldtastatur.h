#pragma once

#include "EigenerDialog.h"
#include "TDialog_Keyboard.h"

#include <QImage>

class QEvent;
class QLineEdit;

namespace qvx::rt {

class TNewImageButton;

// The on-screen keyboard of a dialog with edit fields: made with the dialog
// (owned by the main form's window system, centred on it), freed with it, and
// shown for one field at a time from the keyboard button beside the field.
class Feldtastatur {
public:
    explicit Feldtastatur(QWidget *hauptform);
    ~Feldtastatur();

    // The button shown pressed; the keyboard types for `feld` under
    // `caption`, modally; the button released.
    void zeigen(TNewImageButton *knopf, QLineEdit *feld, const QString &caption, tKeyboardType typ, bool passwort);
    TDialog_Keyboard &tastatur() { return *m_tastatur; }

    // The picture of the keyboard buttons beside the fields.
    static QImage bild();
    // An Enter or Return key pressed (moves on or confirms in the fields).
    static bool istEnter(QEvent *event);
    // A keyboard button of the dialogs' look.
    static void einrichten(TNewImageButton *knopf);

private:
    EigenerDialog<TDialog_Keyboard> m_tastatur;
};

} // namespace qvx::rt
