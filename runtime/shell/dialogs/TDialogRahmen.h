#pragma once

#include "LaufzeitText.h"

#include <QDialog>

class QLabel;
class QVBoxLayout;

namespace qvx::rt {

class Kopfzug;
class TNewImageButton;
class tSprache;
class tUserList;

// The frame of the runtime's dialogs: borderless, centred on the main form,
// dragged by its header `PanelHeader`, captions taken from the language texts
// each time it is shown (FormActivate), Esc cancels, and every key pressed in
// it restarts the logged-on user's inactivity time.
class TDialogRahmen : public QDialog {
    Q_OBJECT
public:
    // The results the runtime's dialogs close with.
    enum Ergebnis { mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

    // `hauptform`: the main form the dialog is centred on (also its parent).
    // `sprache` and `benutzer` may be null (built-in texts, no log-off time).
    TDialogRahmen(QWidget *hauptform, const tSprache *sprache, tUserList *benutzer);
    ~TDialogRahmen() override;

    QLabel *PanelHeader;

    // The form's caption and the header's (a blank before the text).
    void setTitel(const QString &titel);
    // Esc and the window system cancel.
    void reject() override;

protected:
    // Captions from the language texts; runs each time the dialog is shown.
    virtual void FormActivate() {}
    QString GT(const LaufzeitText &text) const;
    // The area below the header.
    QVBoxLayout *inhalt() const { return m_inhalt; }
    // A picture button of the dialogs' look.
    TNewImageButton *knopf(const QString &name, QWidget *eltern = nullptr);
    const tSprache *sprache() const { return m_sprache; }

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void zentrieren();

    QWidget *m_hauptform;
    const tSprache *m_sprache;
    tUserList *m_benutzer;
    QVBoxLayout *m_inhalt;
    Kopfzug *m_zug;
};

} // namespace qvx::rt
