/*
 * Logs a user on and off, lets the one logged on change the password and opens the runtime menu
 * for an administrator. FormActivate reads CurrentUser from the shared user list and offers either
 * the log-on fields or the buttons for the user logged on; the click handlers then work on that
 * same list. A log-on or log-off goes into the journal and is followed by kennungSenden, after
 * which the dialog ends with mrOk. A wrong password is journalled too, but the dialog stays open
 * for another try.
 */
#include "TLogon.h"

#include "EigenerDialog.h"
#include "Feldtastatur.h"
#include "Laufzeitfunktionen.h"
#include "TDiaChangePassword.h"
#include "TMessagedialog.h"
#include "TNewImageButton.h"
#include "tUserList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qvx::rt {

namespace {

// Sized in pixels, not points, so that the text keeps its proportion to the 40 pixel minimum
// height of the fields whatever the screen's DPI.
QFont schrift()
{
    QFont f(QStringLiteral("Calibri"));
    f.setPixelSize(22);
    return f;
}

} // namespace

TLogon::TLogon(const DialogKontext &kontext)
    : TDialogRahmen(kontext.hauptform, kontext.sprache, &kontext.benutzer())
    , ComboBoxUser(new QComboBox(this))
    , EditPasswort(new QLineEdit(this))
    , SpeedButton8(knopf(QStringLiteral("SpeedButton8")))
    , AnmeldenButton(knopf(QStringLiteral("AnmeldenButton")))
    , AbmeldenButton(knopf(QStringLiteral("AbmeldenButton")))
    , MenueButton(knopf(QStringLiteral("MenueButton")))
    , PW_AendernButton(knopf(QStringLiteral("PW_ÄndernButton")))
    , Cancel_Button(knopf(QStringLiteral("Cancel_Button")))
    , ComboboxUserLabel(new QLabel(this))
    , EditPasswortLabel(new QLabel(this))
    , m_kontext(kontext)
    , m_tastatur(std::make_unique<Feldtastatur>(kontext.hauptform))
{
    setObjectName(QStringLiteral("Logon"));
    anAnmeldungBinden();
    ComboBoxUser->setObjectName(QStringLiteral("ComboBoxUser"));
    EditPasswort->setObjectName(QStringLiteral("EditPasswort"));
    ComboboxUserLabel->setObjectName(QStringLiteral("ComboboxUserLabel"));
    EditPasswortLabel->setObjectName(QStringLiteral("EditPasswortLabel"));
    EditPasswort->setEchoMode(QLineEdit::Password);
    Feldtastatur::einrichten(SpeedButton8);
    // The casts give the braced list one element type; the range-for could not deduce one from a
    // mix of combo box, line edit and label pointers.
    for (QWidget *w : {static_cast<QWidget *>(ComboBoxUser), static_cast<QWidget *>(EditPasswort),
                       static_cast<QWidget *>(ComboboxUserLabel), static_cast<QWidget *>(EditPasswortLabel)}) {
        w->setFont(schrift());
        w->setMinimumHeight(40);
    }
    ComboBoxUser->setMinimumWidth(260);

    auto *felder = new QGridLayout;
    felder->addWidget(ComboboxUserLabel, 0, 0);
    felder->addWidget(ComboBoxUser, 0, 1);
    felder->addWidget(EditPasswortLabel, 1, 0);
    felder->addWidget(EditPasswort, 1, 1);
    felder->addWidget(SpeedButton8, 1, 2);
    inhalt()->addLayout(felder);
    for (TNewImageButton *b : {AnmeldenButton, AbmeldenButton, MenueButton, PW_AendernButton, Cancel_Button}) {
        b->setMinimumWidth(360);
        inhalt()->addWidget(b, 0, Qt::AlignHCenter);
    }

    // Both fields are watched so that eventFilter sees Enter before the field itself handles it.
    ComboBoxUser->installEventFilter(this);
    EditPasswort->installEventFilter(this);
    SpeedButton8->OnClick = [this](TNewImageButton *) { SpeedButton8Click(); };
    AnmeldenButton->OnClick = [this](TNewImageButton *) { ButtonAnmeldenClick(); };
    AbmeldenButton->OnClick = [this](TNewImageButton *) { ButtonAbmeldenClick(); };
    MenueButton->OnClick = [this](TNewImageButton *) { ButtonEinstellungenClick(); };
    PW_AendernButton->OnClick = [this](TNewImageButton *) { ButtonPasswortAendernClick(); };
    Cancel_Button->OnClick = [this](TNewImageButton *) { ButtonAbbruchClick(); };
}

// Defined here, where Feldtastatur is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
TLogon::~TLogon() = default;

void TLogon::FormActivate()
{
    setTitel(GT(LaufzeitTexte::T10200));
    ComboboxUserLabel->setText(GT(LaufzeitTexte::T10001));
    EditPasswortLabel->setText(GT(LaufzeitTexte::T10002));
    AnmeldenButton->setCaption(GT(LaufzeitTexte::T10201));
    AbmeldenButton->setCaption(GT(LaufzeitTexte::T10202));
    MenueButton->setCaption(GT(LaufzeitTexte::T10203));
    PW_AendernButton->setCaption(GT(LaufzeitTexte::T10204));
    Cancel_Button->setCaption(GT(LaufzeitTexte::T5001));

    tUserList &liste = m_kontext.benutzer();
    // Emptied on activation, so that a password typed earlier is not still in the field when the
    // log-on is offered again.
    EditPasswort->clear();
    // Without the clear a second activation would append the names once more.
    ComboBoxUser->clear();
    ComboBoxUser->addItems(liste.NameList());
    const tUserItem *angemeldet = liste.CurrentUser;
    // With a user logged on, the list shows that user's name (no selection if the name is not in
    // the list). Otherwise the first name is preselected, or index -1 for an empty user list,
    // which ButtonAnmeldenClick checks.
    if (angemeldet)
        ComboBoxUser->setCurrentIndex(ComboBoxUser->findText(angemeldet->Benutzername));
    else
        ComboBoxUser->setCurrentIndex(ComboBoxUser->count() > 0 ? 0 : -1);
    AbmeldenButton->setVisible(angemeldet);
    PW_AendernButton->setVisible(angemeldet);
    MenueButton->setVisible(angemeldet && angemeldet->Admin);
    AnmeldenButton->setVisible(!angemeldet);
    // The fields stay visible while somebody is logged on, but locked: the name then tells who it
    // is and cannot be changed.
    for (QWidget *w : {static_cast<QWidget *>(ComboBoxUser), static_cast<QWidget *>(EditPasswort),
                       static_cast<QWidget *>(SpeedButton8)})
        w->setEnabled(!angemeldet);
    if (angemeldet)
        AbmeldenButton->setFocus(Qt::OtherFocusReason);
    else
        ComboBoxUser->setFocus(Qt::OtherFocusReason);
}

// Enter moves from the name to the password and from there starts the log-on. Returning true
// swallows the key, so that it does not also reach the field or the dialog.
bool TLogon::eventFilter(QObject *objekt, QEvent *event)
{
    if (objekt == ComboBoxUser && Feldtastatur::istEnter(event)) {
        EditPasswort->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (objekt == EditPasswort && Feldtastatur::istEnter(event)) {
        ButtonAnmeldenClick();
        return true;
    }
    return TDialogRahmen::eventFilter(objekt, event);
}

void TLogon::ButtonAnmeldenClick()
{
    const QString name = ComboBoxUser->currentText();
    // No name selected, as with an empty user list: nothing is checked and no failed attempt is
    // journalled.
    if (ComboBoxUser->currentIndex() < 0)
        return;
    tUserList &liste = m_kontext.benutzer();
    const auto &k = m_kontext;
    if (liste.CheckPasswort(name, EditPasswort->text())) {
        // The user is made the current one before the ticker, the journal entry and kennungSenden,
        // and done comes last.
        liste.Anmelden(liste.GetUser(name));
        liste.TriggerLogoutTicker();
        k.journal(LaufzeitTexte::T20006, k.GT(LaufzeitTexte::T20007), k.mitName(LaufzeitTexte::T20109, name));
        k.kennungSenden();
        done(mrOk);
        return;
    }
    // The refused attempt is journalled with the chosen name before the error box opens, so the
    // entry does not wait for somebody to confirm the box.
    k.journal(LaufzeitTexte::T20006, k.GT(LaufzeitTexte::T20007), k.mitName(LaufzeitTexte::T20110, name));
    TMessagedialog::zeigen(0, GT(LaufzeitTexte::T20005), GT(LaufzeitTexte::T20111));
}

void TLogon::abmelden(const DialogKontext &k)
{
    tUserList &liste = k.benutzer();
    // Without a user logged on there is nothing to journal or to send, so a repeated call does
    // nothing.
    if (!liste.CurrentUser)
        return;
    // Copied and journalled before Abmelden, while CurrentUser still points to the user;
    // kennungSenden follows once the list has changed.
    const QString name = liste.CurrentUser->Benutzername;
    k.journal(LaufzeitTexte::T20006, name, k.mitName(LaufzeitTexte::T20115, name));
    liste.Abmelden();
    if (k.Startbild)
        k.Startbild();
    k.kennungSenden();
}

void TLogon::ButtonAbmeldenClick()
{
    abmelden(m_kontext);
    done(mrOk);
}

// Checks the user again although FormActivate hides the button from others, because the method is
// public and can be called without the button.
void TLogon::ButtonEinstellungenClick()
{
    const tUserItem *angemeldet = m_kontext.benutzer().CurrentUser;
    if (!angemeldet)
        return;
    const auto &k = m_kontext;
    if (!angemeldet->Admin) {
        Laufzeitfunktionen::verweigern(k);
        return;
    }
    // The dialog is hidden first so that it does not cover the menu. The journal entry reads the
    // name before Menue runs, since the menu may change the user list; done ends the dialog after
    // Menue has returned.
    hide();
    k.journal(LaufzeitTexte::T20006, k.GT(LaufzeitTexte::T20007),
              k.mitName(LaufzeitTexte::T20112, angemeldet->Benutzername));
    if (k.Menue)
        k.Menue();
    done(mrCancel);
}

void TLogon::ButtonPasswortAendernClick()
{
    tUserList &liste = m_kontext.benutzer();
    if (!liste.CurrentUser)
        return;
    // A copy, because the dialog below is modal and the user can be logged off while it is open.
    // The name given to ChangePassword is thus the one shown in the dialog.
    const QString name = liste.CurrentUser->Benutzername;
    EigenerDialog<TDiaChangePassword> dialog(m_kontext.hauptform, m_kontext.sprache, &liste);
    dialog->Benutzernamen->setText(name);
    // The password of the user still logged on, not of one logged off meanwhile.
    if (dialog->exec() == mrOk && dialog->anmeldungGilt())
        liste.ChangePassword(name, dialog->PasswortEdit1->text());
}

void TLogon::ButtonAbbruchClick()
{
    reject();
}

// The label's text is taken at the click, so the keyboard gets the caption that FormActivate set
// last.
void TLogon::SpeedButton8Click()
{
    m_tastatur->zeigen(SpeedButton8, EditPasswort, EditPasswortLabel->text(), kbtAlpha, true);
}

} // namespace qvx::rt
