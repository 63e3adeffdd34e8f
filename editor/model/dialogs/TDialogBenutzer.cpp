/*
 * Edits a copy of one user's values, held in the dialog's own fields. The caller fills them with
 * vonBenutzer and then calls fuerBenutzer, which may set Admin and so has to come second;
 * showEvent copies the fields into the controls. uebernehmen checks the input and only then writes
 * the fields, from where inBenutzer carries them into a record. The user list m_benutzer is only
 * read, to count administrators and to find duplicates.
 */
#include "TDialogBenutzer.h"

#include "DialogHilfen.h"
#include "MsgInfo.h"
#include "tSprachObjekt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QLineEdit *passwortFeld(QWidget *parent, const char *name)
{
    auto *feld = new QLineEdit(parent);
    feld->setObjectName(QString::fromLatin1(name));
    feld->setEchoMode(QLineEdit::Password);
    return feld;
}
} // namespace

TDialogBenutzer::TDialogBenutzer(QWidget *parent, const tBenutzerListe *benutzer)
    : tSatzDialog(parent, "AdvToolBarButton1", "AdvToolBarButton2")
    , m_benutzer(benutzer ? benutzer : projektliste(&tProjekt::Benutzer))
{
    setObjectName(QStringLiteral("DialogBenutzer"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit1 = passwortFeld(this, "Edit1");
    Edit3 = passwortFeld(this, "Edit3");
    AdvEdit1 = new QLineEdit(this);
    AdvEdit1->setObjectName(QStringLiteral("AdvEdit1"));
    nurZiffern(AdvEdit1, 5);
    AdvComboBox1 = new QComboBox(this);
    AdvComboBox1->setObjectName(QStringLiteral("AdvComboBox1"));
    AdvOfficeCheckBox1 = new QCheckBox(this);
    AdvOfficeCheckBox1->setObjectName(QStringLiteral("AdvOfficeCheckBox1"));
    AdvEdit3 = new QLineEdit(this);
    AdvEdit3->setObjectName(QStringLiteral("AdvEdit3"));
    nurZiffern(AdvEdit3, 5);
    AdvOfficeCheckBox2 = new QCheckBox(this);
    AdvOfficeCheckBox2->setObjectName(QStringLiteral("AdvOfficeCheckBox2"));
    connect(AdvOfficeCheckBox1, &QCheckBox::toggled, AdvEdit3, &QWidget::setEnabled);
    for (QLineEdit *feld : {Edit2, Edit1, Edit3})
        feldbreite(feld, 24);
    for (QLineEdit *feld : {AdvEdit1, AdvEdit3})
        feldbreite(feld, 6);

    for (QLabel *&label : m_labels)
        label = new QLabel(this);
    m_minuten = new QLabel(this);
    auto *felder = new QGridLayout;
    // Same order as the first five labels in texteSetzen; the sixth label belongs to the minutes
    // in row 5.
    QWidget *const zeilen[] = {Edit2, Edit1, Edit3, AdvEdit1, AdvComboBox1};
    for (int i = 0; i < 5; ++i) {
        felder->addWidget(m_labels[i], i, 0);
        felder->addWidget(zeilen[i], i, 1, 1, 2);
    }
    felder->addWidget(AdvOfficeCheckBox1, 5, 0);
    felder->addWidget(m_labels[5], 5, 1);
    felder->addWidget(AdvEdit3, 5, 2);
    felder->addWidget(m_minuten, 5, 3);
    felder->addWidget(AdvOfficeCheckBox2, 6, 0, 1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(felder);
}

// Leaves neuanlage and LastAdmin alone; they depend on the other users and come from fuerBenutzer.
void TDialogBenutzer::vonBenutzer(const tBenutzer &b)
{
    Benutzername = b.Benutzername;
    Passwort = b.Passwort;
    Admin = b.Admin;
    AutoLogout = b.AutoLogout;
    Ebene = b.Ebene;
    Kennung = b.Kennung;
    Dauer = b.Dauer;
}

void TDialogBenutzer::inBenutzer(tBenutzer &b) const
{
    b.Benutzername = Benutzername;
    b.Passwort = Passwort;
    b.Admin = Admin;
    b.AutoLogout = AutoLogout;
    b.Ebene = Ebene;
    b.Kennung = Kennung;
    b.Dauer = Dauer;
}

void TDialogBenutzer::fuerBenutzer(const tBenutzer *benutzer)
{
    neuanlage = benutzer == nullptr;
    const int admins = m_benutzer ? anzahl_administratoren(*m_benutzer) : 0;
    // True for a new user when there is no administrator yet, and for an existing one who is the
    // only administrator. Editing one of two administrators gives 2 < 2, so the right may be
    // removed.
    LastAdmin = neuanlage ? admins == 0 : benutzer->Admin && admins < 2;
    // For an edited user Admin keeps the value that vonBenutzer copied.
    if (neuanlage)
        Admin = LastAdmin;
}

void TDialogBenutzer::texteSetzen()
{
    using namespace SprachTexte;
    setWindowTitle(text(BenutzerDialog::Caption));
    setToolTip(text(BenutzerDialog::Hint));
    const SprachText *const labels[] = {&BenutzerDialog::CEdit1, &BenutzerDialog::CEdit2, &BenutzerDialog::CEdit3,
                                        &BenutzerDialog::CEdit4, &BenutzerDialog::CCombo1, &BenutzerDialog::CEdit5};
    for (int i = 0; i < 6; ++i)
        m_labels[i]->setText(text(*labels[i]));
    Edit2->setToolTip(text(BenutzerDialog::HEdit1));
    Edit2->setPlaceholderText(text(BenutzerDialog::PEdit1));
    Edit1->setToolTip(text(BenutzerDialog::HEdit2));
    Edit1->setPlaceholderText(text(BenutzerDialog::PEdit2));
    Edit3->setToolTip(text(BenutzerDialog::HEdit3));
    Edit3->setPlaceholderText(text(BenutzerDialog::PEdit3));
    AdvEdit1->setToolTip(text(BenutzerDialog::HEdit4));
    AdvComboBox1->setToolTip(text(BenutzerDialog::HCombo1));
    AdvOfficeCheckBox1->setText(text(BenutzerDialog::CCheck1));
    AdvOfficeCheckBox1->setToolTip(text(BenutzerDialog::HCheck1));
    m_minuten->setText(text(BenutzerDialog::SEdit5));
    AdvEdit3->setToolTip(text(BenutzerDialog::HEdit5));
    AdvOfficeCheckBox2->setText(text(BenutzerDialog::CCheck2));
    AdvOfficeCheckBox2->setToolTip(text(BenutzerDialog::HCheck2));
    knopfTexte();
    benutzerebenenFuellen(AdvComboBox1);
}

void TDialogBenutzer::showEvent(QShowEvent *event)
{
    // Has to come before the level is selected, because it clears and refills AdvComboBox1.
    texteSetzen();
    Edit2->setText(Benutzername);
    Edit1->setText(Passwort);
    // The repetition is filled as well, so an unchanged password passes the comparison in
    // uebernehmen.
    Edit3->setText(Passwort);
    AdvEdit1->setText(QString::number(Kennung));
    // A level above the last entry is shown as the highest one, and accepting the dialog then
    // stores that.
    AdvComboBox1->setCurrentIndex(std::min<int>(Ebene, tBenutzer::MaxEbene));
    AdvOfficeCheckBox1->setChecked(AutoLogout);
    AdvEdit3->setText(QString::number(Dauer));
    // toggled is sent only when the check mark changes, so the enabled state is also set directly
    // here.
    AdvEdit3->setEnabled(AutoLogout);
    AdvOfficeCheckBox2->setChecked(Admin || LastAdmin);
    // The last administrator's box is ticked and locked.
    AdvOfficeCheckBox2->setEnabled(!LastAdmin);
    tSatzDialog::showEvent(event);
}

bool TDialogBenutzer::eindeutig(uint16_t kennung)
{
    if (!m_benutzer)
        return true;
    for (const auto &b : *m_benutzer) {
        // Benutzername and Kennung still hold the values from before the edit. When an existing
        // user is edited, entries with that old name or number are passed over, so keeping either
        // is no conflict, while changing it to another user's is. For a new user each entry
        // counts.
        if ((neuanlage || b->Benutzername != Benutzername) && b->Benutzername == Edit2->text()) {
            meldung(MsgFehler, SprachTexte::BenutzerDialog::EBenutzer, Edit2);
            return false;
        }
        if ((neuanlage || b->Kennung != Kennung) && b->Kennung == kennung) {
            meldung(MsgFehler, SprachTexte::BenutzerDialog::EKennung, AdvEdit1);
            return false;
        }
    }
    return true;
}

bool TDialogBenutzer::uebernehmen()
{
    using namespace SprachTexte;
    if (Edit1->text() != Edit3->text()) {
        meldung(MsgFehler, BenutzerDialog::EPasswort, Edit1);
        return false;
    }
    // The limit is that of the uint16_t field, so the casts below lose nothing.
    const std::optional<int32_t> kennung = zahl(AdvEdit1->text(), 0, 65535);
    if (!kennung) {
        meldung(MsgFehler, BenutzerDialog::EKennungBereich, AdvEdit1);
        return false;
    }
    // Must run before the fields are assigned, since it recognises the edited user by the old
    // values.
    if (!eindeutig(static_cast<uint16_t>(*kennung)))
        return false;
    // A missing or too large time matters only with automatic log-off on; in that case zero is
    // refused too, with its own message.
    const std::optional<int32_t> dauer = zahl(AdvEdit3->text(), 0, 65535);
    if (AdvOfficeCheckBox1->isChecked() && !dauer) {
        meldung(MsgFehler, BenutzerDialog::EZeitBereich, AdvEdit3);
        return false;
    }
    if (AdvOfficeCheckBox1->isChecked() && *dauer == 0) {
        meldung(MsgFehler, BenutzerDialog::EZeit, AdvEdit3);
        return false;
    }
    Benutzername = Edit2->text();
    Passwort = Edit1->text();
    Kennung = static_cast<uint16_t>(*kennung);
    // Without a selection the index is -1, which is stored as level 0.
    Ebene = static_cast<uint16_t>(std::max(0, AdvComboBox1->currentIndex()));
    AutoLogout = AdvOfficeCheckBox1->isChecked();
    // With log-off switched off, unusable input leaves the previous time in place.
    if (dauer)
        Dauer = static_cast<uint16_t>(*dauer);
    // LastAdmin keeps the right set whatever the box says.
    Admin = AdvOfficeCheckBox2->isChecked() || LastAdmin;
    return true;
}
