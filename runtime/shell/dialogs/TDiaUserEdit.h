#pragma once

#include "TDialogRahmen.h"

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace qvx::rt {

class Feldtastatur;

// The values of one user. The caller writes the properties, shows the dialog
// and reads them after OK. A name that is empty or refused by `NameVergeben`
// keeps the dialog open with an error box.
class TDiaUserEdit : public TDialogRahmen {
    Q_OBJECT
public:
    TDiaUserEdit(QWidget *hauptform, const tSprache *sprache, tUserList *benutzer);
    ~TDiaUserEdit() override;

    QString Benutzername() const;
    void setBenutzername(const QString &name);
    QString Passwort() const;
    // Fills both password fields.
    void setPasswort(const QString &passwort);
    int32_t Ebene() const;
    void setEbene(int32_t ebene);
    // 0 for a text that is no number.
    int32_t Kennung() const;
    void setKennung(int32_t kennung);
    bool AutoLogout() const;
    void setAutoLogout(bool an);
    int32_t Dauer() const;
    void setDauer(int32_t minuten);
    bool Admin() const;
    void setAdmin(bool an);
    // True: the administrator box is checked and cannot be cleared.
    void setMustAdmin(bool muss);

    // Whether another user has this name already.
    std::function<bool(const QString &)> NameVergeben;

    QLabel *Panel3;
    QLabel *Panel4;
    QLabel *Panel5;
    QLabel *Panel6;
    QLabel *Panel8;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QComboBox *ComboBox1;
    QCheckBox *CheckBox1;
    QLineEdit *Edit5;
    QLabel *Label4;
    QCheckBox *CheckBox2;
    TNewImageButton *SpeedButton8;
    TNewImageButton *SpeedButton1;
    TNewImageButton *SpeedButton2;
    TNewImageButton *SpeedButton3;
    TNewImageButton *speedbutton4;
    TNewImageButton *OK_Button;
    TNewImageButton *Cancel_Button;

    void OK_ButtonClick();

protected:
    void FormActivate() override;

private:
    void dauerFreigeben();
    void fehler(const LaufzeitText &text);

    bool m_mustAdmin = false;
    std::unique_ptr<Feldtastatur> m_tastatur;
};

} // namespace qvx::rt
