/*
 * Edits the values of one user and checks them before it closes with mrOk. The controls themselves
 * hold the values: the setters write into them before the dialog is shown, and the getters read
 * them back afterwards, so there is no separate copy to keep in step. FormActivate sets the
 * captions and enabled states at every show and leaves the values alone. OK_ButtonClick runs its
 * checks in a fixed order; the first that fails shows an error box and leaves the dialog open with
 * everything typed.
 */
#include "TDiaUserEdit.h"

#include "Feldtastatur.h"
#include "TMessagedialog.h"
#include "TNewImageButton.h"
#include "tUserItem.h"
#include "udeclare.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace qvx::rt {

namespace {

// The position in this table is the level: Ebene and setEbene use the index of the combo box, and
// the number in the text is only for display. The 26 entries must therefore stay in order from 0
// to 25 without gaps.
const char *const Ebenen[] = {"0 - Administrator", "1 ", "2", "3", "4", "5 - Systemtechniker", "6", "7", "8", "9",
                              "10 - Meister", "11", "12", "13", "14", "15 - Facharbeiter ", "16", "17", "18", "19",
                              "20  - Arbeiter ", "21", "22", "23", "24", "25"};

int32_t zahl(const QLineEdit *feld)
{
    // Blanks around the number are ignored, so " 42 " gives 42. An empty text, "12a" or a number
    // too large for an int gives 0.
    bool ok = false;
    const int32_t wert = feld->text().trimmed().toInt(&ok);
    return ok ? wert : 0;
}

} // namespace

TDiaUserEdit::TDiaUserEdit(QWidget *hauptform, const tSprache *sprache, tUserList *benutzer)
    : TDialogRahmen(hauptform, sprache, benutzer)
    , Panel3(new QLabel(this))
    , Panel4(new QLabel(this))
    , Panel5(new QLabel(this))
    , Panel6(new QLabel(this))
    , Panel8(new QLabel(this))
    , Edit1(new QLineEdit(this))
    , Edit2(new QLineEdit(this))
    , Edit3(new QLineEdit(this))
    , Edit4(new QLineEdit(this))
    , ComboBox1(new QComboBox(this))
    , CheckBox1(new QCheckBox(this))
    , Edit5(new QLineEdit(this))
    , Label4(new QLabel(this))
    , CheckBox2(new QCheckBox(this))
    , SpeedButton8(knopf(QStringLiteral("SpeedButton8")))
    , SpeedButton1(knopf(QStringLiteral("SpeedButton1")))
    , SpeedButton2(knopf(QStringLiteral("SpeedButton2")))
    , SpeedButton3(knopf(QStringLiteral("SpeedButton3")))
    , speedbutton4(knopf(QStringLiteral("speedbutton4")))
    , OK_Button(knopf(QStringLiteral("OK_Button")))
    , Cancel_Button(knopf(QStringLiteral("Cancel_Button")))
    , m_tastatur(std::make_unique<Feldtastatur>(hauptform))
{
    setObjectName(QStringLiteral("DiaUserEdit"));
    anAnmeldungBinden();
    const std::pair<QWidget *, const char *> namen[] = {
        {Panel3, "Panel3"}, {Panel4, "Panel4"},       {Panel5, "Panel5"},       {Panel6, "Panel6"},
        {Panel8, "Panel8"}, {Edit1, "Edit1"},         {Edit2, "Edit2"},         {Edit3, "Edit3"},
        {Edit4, "Edit4"},   {ComboBox1, "ComboBox1"}, {CheckBox1, "CheckBox1"}, {Edit5, "Edit5"},
        {Label4, "Label4"}, {CheckBox2, "CheckBox2"}};
    QFont schrift(QStringLiteral("Calibri"));
    schrift.setPixelSize(20);
    for (const auto &[w, name] : namen) {
        w->setObjectName(QLatin1String(name));
        w->setFont(schrift);
        w->setMinimumHeight(36);
    }
    Edit2->setEchoMode(QLineEdit::Password);
    Edit3->setEchoMode(QLineEdit::Password);
    for (const char *ebene : Ebenen)
        ComboBox1->addItem(QString::fromUtf8(ebene));
    for (TNewImageButton *b : {SpeedButton8, SpeedButton1, SpeedButton2, SpeedButton3, speedbutton4})
        Feldtastatur::einrichten(b);

    auto *felder = new QGridLayout;
    QWidget *zeilen[][3] = {{Panel3, Edit1, SpeedButton8}, {Panel4, Edit2, SpeedButton1},
                            {Panel5, Edit3, SpeedButton2}, {Panel6, Edit4, SpeedButton3},
                            {Panel8, ComboBox1, nullptr}};
    int r = 0;
    for (auto &zeile : zeilen) {
        for (int s = 0; s < 3; ++s)
            if (zeile[s])
                felder->addWidget(zeile[s], r, s);
        ++r;
    }
    // The loop leaves r at 5, the row below the five field rows. The automatic log-off takes row 5
    // with its box, minutes and keyboard button; r++ then puts the administrator box in row 6
    // across all three columns.
    felder->addWidget(CheckBox1, r, 0);
    auto *minuten = new QHBoxLayout;
    minuten->addWidget(Label4);
    minuten->addWidget(Edit5, 1);
    felder->addLayout(minuten, r, 1);
    felder->addWidget(speedbutton4, r++, 2);
    felder->addWidget(CheckBox2, r, 0, 1, 3);
    Edit1->setMinimumWidth(280);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Cancel_Button);
    knoepfe->addWidget(OK_Button);
    inhalt()->addLayout(felder);
    inhalt()->addLayout(knoepfe);

    auto tastatur = [this](TNewImageButton *b, QLineEdit *feld, QWidget *beschriftung, tKeyboardType typ,
                           bool passwort) {
        // The parameters are captured by value because the click comes long after the constructor
        // has returned. The caption is read through the "text" property, which labels and check
        // boxes both have, as the minutes field takes its caption from CheckBox1.
        b->OnClick = [=, this](TNewImageButton *) {
            const QString text = beschriftung->property("text").toString();
            m_tastatur->zeigen(b, feld, text, typ, passwort);
        };
    };
    tastatur(SpeedButton8, Edit1, Panel3, kbtAlpha, false);
    tastatur(SpeedButton1, Edit2, Panel4, kbtAlpha, true);
    tastatur(SpeedButton2, Edit3, Panel5, kbtAlpha, true);
    tastatur(SpeedButton3, Edit4, Panel6, kbtNumeric, false);
    tastatur(speedbutton4, Edit5, CheckBox1, kbtNumeric, false);
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { dauerFreigeben(); });
    OK_Button->OnClick = [this](TNewImageButton *) { OK_ButtonClick(); };
    Cancel_Button->OnClick = [this](TNewImageButton *) { reject(); };
}

TDiaUserEdit::~TDiaUserEdit() = default;

QString TDiaUserEdit::Benutzername() const { return Edit1->text(); }
void TDiaUserEdit::setBenutzername(const QString &name) { Edit1->setText(name); }
QString TDiaUserEdit::Passwort() const { return Edit2->text(); }
// Both fields are filled so that a password the user does not touch passes the comparison in
// OK_ButtonClick.
void TDiaUserEdit::setPasswort(const QString &passwort)
{
    Edit2->setText(passwort);
    Edit3->setText(passwort);
}
// The result is -1 when no entry is selected.
int32_t TDiaUserEdit::Ebene() const { return ComboBox1->currentIndex(); }
void TDiaUserEdit::setEbene(int32_t ebene) { ComboBox1->setCurrentIndex(ebene); }
int32_t TDiaUserEdit::Kennung() const { return zahl(Edit4); }
void TDiaUserEdit::setKennung(int32_t kennung) { Edit4->setText(QString::number(kennung)); }
bool TDiaUserEdit::AutoLogout() const { return CheckBox1->isChecked(); }
void TDiaUserEdit::setAutoLogout(bool an) { CheckBox1->setChecked(an); }
int32_t TDiaUserEdit::Dauer() const { return zahl(Edit5); }
void TDiaUserEdit::setDauer(int32_t minuten) { Edit5->setText(QString::number(minuten)); }
bool TDiaUserEdit::Admin() const { return CheckBox2->isChecked(); }
void TDiaUserEdit::setAdmin(bool an) { CheckBox2->setChecked(an); }

// False only unlocks the box and keeps its check mark. Disabling stops the user but not the
// program: setAdmin(false) called after setMustAdmin(true) would clear the mark, so setAdmin
// belongs first.
void TDiaUserEdit::setMustAdmin(bool muss)
{
    m_mustAdmin = muss;
    CheckBox2->setEnabled(!muss);
    CheckBox2->setChecked(CheckBox2->isChecked() || muss);
}

void TDiaUserEdit::FormActivate()
{
    setTitel(GT(LaufzeitTexte::T10100));
    Panel3->setText(GT(LaufzeitTexte::T10102));
    Panel4->setText(GT(LaufzeitTexte::T10002));
    Panel5->setText(GT(LaufzeitTexte::T10004));
    Panel6->setText(GT(LaufzeitTexte::T10103));
    Panel8->setText(GT(LaufzeitTexte::T10104));
    CheckBox1->setText(GT(LaufzeitTexte::T10105));
    Label4->setText(GT(LaufzeitTexte::T10106) + QString(11, QLatin1Char(' ')) + GT(LaufzeitTexte::T10107));
    CheckBox2->setText(GT(LaufzeitTexte::T10108));
    Cancel_Button->setCaption(GT(LaufzeitTexte::T5001));
    CheckBox2->setEnabled(!m_mustAdmin);
    // The toggled signal comes only when the state changes. A box that was never switched on sends
    // none, so the minutes controls need this call to start out disabled.
    dauerFreigeben();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TDiaUserEdit::dauerFreigeben()
{
    const bool an = CheckBox1->isChecked();
    Label4->setEnabled(an);
    Edit5->setEnabled(an);
    speedbutton4->setEnabled(an);
}

void TDiaUserEdit::fehler(const LaufzeitText &text)
{
    TMessagedialog::zeigen(0, GT(LaufzeitTexte::T20005), GT(text));
}

void TDiaUserEdit::OK_ButtonClick()
{
    // This comes first so that the later checks only see input whose two passwords agree.
    if (Edit2->text() != Edit3->text())
        return fehler(LaufzeitTexte::T20107);
    // NameVergeben may be left unset, and calling an empty std::function would throw, hence the
    // test before the call. An empty name is refused without asking it.
    if (Benutzername().isEmpty() || (NameVergeben && NameVergeben(Benutzername())))
        return fehler(LaufzeitTexte::T20714);
    // The user files would hold another name than the one typed.
    if (const QString zeichen = tUserItem::FremdesZeichen(Benutzername()); !zeichen.isEmpty()) {
        TMessagedialog::zeigen(0, GT(LaufzeitTexte::T20005), prozent_text_einsetzen(GT(LaufzeitTexte::T20740), zeichen));
        return;
    }
    // Dauer gives 0 for an empty or unreadable text, so those are refused together with 0 and
    // negative numbers. With the box cleared the minutes are not checked.
    if (Dauer() <= 0 && CheckBox1->isChecked())
        return fehler(LaufzeitTexte::T20108);
    done(mrOk);
}

} // namespace qvx::rt
