/*
 * Asks for a new password in two hidden fields and closes with mrOk when both hold the same text.
 * The constructor builds the controls once; the captions are filled in by FormActivate, which the
 * base class runs at every show, so they follow the current language. The OK button and Enter in
 * the second field both end in OK_ButtonClick. One Feldtastatur serves both fields and is told at
 * each click which field to type for.
 */
#include "TDiaChangePassword.h"

#include "Feldtastatur.h"
#include "TMessagedialog.h"
#include "TNewImageButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace qvx::rt {

TDiaChangePassword::TDiaChangePassword(QWidget *hauptform, const tSprache *sprache, tUserList *benutzer)
    : TDialogRahmen(hauptform, sprache, benutzer)
    , Panel1(new QLabel(this))
    , Benutzernamen(new QLabel(this))
    , PasswortEdit1Label(new QLabel(this))
    , PasswortEdit2Label(new QLabel(this))
    , PasswortEdit1(new QLineEdit(this))
    , PasswortEdit2(new QLineEdit(this))
    , SpeedButton8(knopf(QStringLiteral("SpeedButton8")))
    , SpeedButton1(knopf(QStringLiteral("SpeedButton1")))
    , OK_Button(knopf(QStringLiteral("OK_Button")))
    , Cancel_Button(knopf(QStringLiteral("Cancel_Button")))
    , m_tastatur(std::make_unique<Feldtastatur>(hauptform))
{
    setObjectName(QStringLiteral("DiaChangePassword"));
    anAnmeldungBinden();
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Benutzernamen->setObjectName(QStringLiteral("Benutzernamen"));
    PasswortEdit1Label->setObjectName(QStringLiteral("PasswortEdit1Label"));
    PasswortEdit2Label->setObjectName(QStringLiteral("PasswortEdit2Label"));
    PasswortEdit1->setObjectName(QStringLiteral("PasswortEdit1"));
    PasswortEdit2->setObjectName(QStringLiteral("PasswortEdit2"));
    QFont schrift(QStringLiteral("Calibri"));
    schrift.setPixelSize(22);
    auto *felder = new QGridLayout;
    // The third column holds the keyboard buttons. The empty cell is skipped below, and only the
    // first two columns get the font and height, since the buttons are set up by
    // Feldtastatur::einrichten.
    QWidget *zeilen[3][3] = {{Panel1, Benutzernamen, nullptr},
                             {PasswortEdit1Label, PasswortEdit1, SpeedButton8},
                             {PasswortEdit2Label, PasswortEdit2, SpeedButton1}};
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 3; ++s)
            if (QWidget *w = zeilen[r][s]) {
                if (s < 2) {
                    w->setFont(schrift);
                    w->setMinimumHeight(40);
                }
                felder->addWidget(w, r, s);
            }
    PasswortEdit1->setEchoMode(QLineEdit::Password);
    PasswortEdit2->setEchoMode(QLineEdit::Password);
    PasswortEdit1->setMinimumWidth(260);
    Feldtastatur::einrichten(SpeedButton8);
    Feldtastatur::einrichten(SpeedButton1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Cancel_Button);
    knoepfe->addWidget(OK_Button);
    inhalt()->addLayout(felder);
    inhalt()->addLayout(knoepfe);
    PasswortEdit1->installEventFilter(this);
    PasswortEdit2->installEventFilter(this);

    // The caption is read at the click, not here, because the labels have no text until
    // FormActivate has run.
    SpeedButton8->OnClick = [this](TNewImageButton *) {
        m_tastatur->zeigen(SpeedButton8, PasswortEdit1, PasswortEdit1Label->text(), kbtAlpha, true);
    };
    SpeedButton1->OnClick = [this](TNewImageButton *) {
        m_tastatur->zeigen(SpeedButton1, PasswortEdit2, PasswortEdit2Label->text(), kbtAlpha, true);
    };
    OK_Button->OnClick = [this](TNewImageButton *) { OK_ButtonClick(); };
    Cancel_Button->OnClick = [this](TNewImageButton *) { reject(); };
}

TDiaChangePassword::~TDiaChangePassword() = default;

void TDiaChangePassword::FormActivate()
{
    setTitel(GT(LaufzeitTexte::T10000));
    Panel1->setText(GT(LaufzeitTexte::T10001));
    PasswortEdit1Label->setText(GT(LaufzeitTexte::T10002));
    PasswortEdit2Label->setText(GT(LaufzeitTexte::T10004));
    OK_Button->setCaption(GT(LaufzeitTexte::T5000));
    Cancel_Button->setCaption(GT(LaufzeitTexte::T5001));
    PasswortEdit1->setFocus(Qt::OtherFocusReason);
}

bool TDiaChangePassword::eventFilter(QObject *objekt, QEvent *event)
{
    // Once shown, the dialog filters the application as well as both fields, so an unhandled key
    // comes through here twice. Returning true ends the event at the first call; otherwise Enter
    // in the second field would run the check again.
    if (objekt == PasswortEdit1 && Feldtastatur::istEnter(event)) {
        PasswortEdit2->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (objekt == PasswortEdit2 && Feldtastatur::istEnter(event)) {
        OK_ButtonClick();
        return true;
    }
    return TDialogRahmen::eventFilter(objekt, event);
}

void TDiaChangePassword::OK_ButtonClick()
{
    // The comparison is exact, case included: "abc" and "abC" do not match.
    if (PasswortEdit1->text() == PasswortEdit2->text()) {
        done(mrOk);
        return;
    }
    TMessagedialog::zeigen(0, GT(LaufzeitTexte::T20005), GT(LaufzeitTexte::T20107));
    // After a mismatch the dialog stays open with both texts kept, and the user starts again at
    // the first field.
    PasswortEdit1->setFocus(Qt::OtherFocusReason);
}

} // namespace qvx::rt
