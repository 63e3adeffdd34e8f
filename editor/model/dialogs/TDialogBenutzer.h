#pragma once

#include "tBenutzer.h"
#include "tSatzDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// Edits the values of one user. The caller fills the dialog's own fields
// before showing it and reads them back after OK; they change only on OK.
// The password is entered twice into masked fields and never shown.
class TDialogBenutzer : public tSatzDialog {
    Q_OBJECT
public:
    // `benutzer` are the users of the project, the edited one among them;
    // nullptr: those of the project in work.
    explicit TDialogBenutzer(QWidget *parent = nullptr, const tBenutzerListe *benutzer = nullptr);

    QString Benutzername;
    QString Passwort;
    bool Admin = false;
    bool AutoLogout = true;
    uint16_t Ebene = 0;
    uint16_t Kennung = 1;
    uint16_t Dauer = 0;
    bool neuanlage = true;   // a new user; false: an existing one is edited
    bool LastAdmin = false;  // the administrator right must stay set

    // Fills the fields from a user, or writes them into one.
    void vonBenutzer(const tBenutzer &benutzer);
    void inBenutzer(tBenutzer &benutzer) const;
    // Sets neuanlage and LastAdmin for a new user (nullptr) or an edited one
    // of the project's users. A new user is an administrator exactly when
    // the project has none yet.
    void fuerBenutzer(const tBenutzer *benutzer);

    QLineEdit *Edit2 = nullptr;             // name
    QLineEdit *Edit1 = nullptr;             // password
    QLineEdit *Edit3 = nullptr;             // password repeated
    QLineEdit *AdvEdit1 = nullptr;          // number
    QComboBox *AdvComboBox1 = nullptr;      // level
    QCheckBox *AdvOfficeCheckBox1 = nullptr; // automatic log-off
    QLineEdit *AdvEdit3 = nullptr;          // minutes
    QCheckBox *AdvOfficeCheckBox2 = nullptr; // administrator

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;

private:
    void texteSetzen();
    // The check of a name or number against the other users; false after its message.
    bool eindeutig(uint16_t kennung);

    const tBenutzerListe *m_benutzer;
    QLabel *m_labels[6] = {};
    QLabel *m_minuten = nullptr;
};
