#pragma once

#include "TDialogRahmen.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace qvx::rt {

class Feldtastatur;

// A new password entered twice. The caller sets `Benutzernamen` and on OK
// takes the password from `PasswortEdit1`.
class TDiaChangePassword : public TDialogRahmen {
    Q_OBJECT
public:
    TDiaChangePassword(QWidget *hauptform, const tSprache *sprache, tUserList *benutzer);
    ~TDiaChangePassword() override;

    QLabel *Panel1;
    QLabel *Benutzernamen;
    QLabel *PasswortEdit1Label;
    QLabel *PasswortEdit2Label;
    QLineEdit *PasswortEdit1;
    QLineEdit *PasswortEdit2;
    TNewImageButton *SpeedButton8;
    TNewImageButton *SpeedButton1;
    TNewImageButton *OK_Button;
    TNewImageButton *Cancel_Button;

    void OK_ButtonClick();

protected:
    void FormActivate() override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    std::unique_ptr<Feldtastatur> m_tastatur;
};

} // namespace qvx::rt
