#pragma once

#include "DialogKontext.h"
#include "TDialogRahmen.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;

namespace qvx::rt {

class Feldtastatur;

// Log on and off, change one's own password, open the runtime menu (an
// administrator only). OK after a log-on or log-off, cancel otherwise.
class TLogon : public TDialogRahmen {
    Q_OBJECT
public:
    explicit TLogon(const DialogKontext &kontext);
    ~TLogon() override;

    QComboBox *ComboBoxUser;
    QLineEdit *EditPasswort;
    TNewImageButton *SpeedButton8;
    TNewImageButton *AnmeldenButton;
    TNewImageButton *AbmeldenButton;
    TNewImageButton *MenueButton;
    TNewImageButton *PW_AendernButton; // objectName "PW_ÄndernButton"
    TNewImageButton *Cancel_Button;
    QLabel *ComboboxUserLabel;
    QLabel *EditPasswortLabel;

    void ButtonAnmeldenClick();
    void ButtonAbmeldenClick();
    void ButtonEinstellungenClick();
    void ButtonPasswortAendernClick();
    void ButtonAbbruchClick();
    void SpeedButton8Click();

    // The log-off without the dialog (runtime function 1).
    static void abmelden(const DialogKontext &kontext);

protected:
    void FormActivate() override;
    // Nobody is logged on any more: the dialog offers the log-on.
    void abgemeldet() override { aktivieren(); }
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    DialogKontext m_kontext;
    std::unique_ptr<Feldtastatur> m_tastatur;
};

} // namespace qvx::rt
