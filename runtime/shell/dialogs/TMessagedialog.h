#pragma once

#include "TDialogRahmen.h"

#include <cstdint>

class QFrame;
class QLabel;

namespace qvx::rt {

// The runtime's message box: kind 0 an error box with "Weiter" (result 1),
// kind 1 a question with "Nein" (7) and "Ja" (6); Esc gives 2. One instance,
// made with the main form at start, serves every caller (instance()).
class TMessagedialog : public TDialogRahmen {
    Q_OBJECT
public:
    TMessagedialog(QWidget *hauptform = nullptr, const tSprache *sprache = nullptr, tUserList *benutzer = nullptr);
    ~TMessagedialog() override;

    // The box of the run; null before the main block made it.
    static TMessagedialog *instance();
    // SetMessage and show modally through the box of the run (a box of its
    // own when there is none yet); the result. `anmeldung`: a question asked
    // under the right of the user logged on there, which that user's log-off
    // closes as cancelled.
    static int zeigen(uint8_t iart, const QString &Kopftest, const QString &Messagetext, tUserList *anmeldung = nullptr);

    // Prepares the box; the caller then shows it modally.
    void SetMessage(uint8_t iart, const QString &Kopftest, const QString &Messagetext);
    uint8_t art() const { return m_art; }

    QLabel *Textfeld;
    QFrame *Panel2;
    QLabel *ImageError;
    QLabel *ImageInfo;
    TNewImageButton *Button1;
    TNewImageButton *Button2;

protected:
    void FormActivate() override;
    void hideEvent(QHideEvent *event) override;

private:
    int fragen(uint8_t iart, const QString &Kopftest, const QString &Messagetext, tUserList *anmeldung);
    void Button1Click();
    void Button2Click();

    uint8_t m_art = 0;
};

} // namespace qvx::rt
