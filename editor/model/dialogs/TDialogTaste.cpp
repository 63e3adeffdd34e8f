/*
 * Edits what a key does: its function, the picture, variable or special function that goes with
 * it, the counting limits and the password level. The constructor builds the controls, sets the
 * texts, loads the key from AktTaste and then adjusts the view, so AktTaste must be set before the
 * dialog is constructed. FunkCode holds the chosen function; the check boxes only mirror it, and
 * UpdateDialogView derives from it which controls are enabled. The key itself stays untouched
 * until uebernehmen has checked the input and copies the controls back.
 */
#include "TDialogTaste.h"

#include "Knopfleiste.h"

#include "DialogHilfen.h"
#include "MsgInfo.h"
#include "qvxtypes.h"
#include "tBildBasis.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"
#include "tTaste.h"
#include "tVariable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

tTaste *TDialogTaste::AktTaste = nullptr;

namespace T = SprachTexte::TastenDialog;

namespace {

// Number of password levels offered; valid indices run from 0 to 25.
constexpr int Benutzerebenen = 26;

QString text(const SprachText &eintrag)
{
    return tSprachObjekt::getsprachtext(eintrag);
}

QSpinBox *zahlFeld(QWidget *eltern, const char *name, int minimum, int maximum)
{
    auto *feld = element<QSpinBox>(eltern, name);
    feld->setRange(minimum, maximum);
    return feld;
}

} // namespace

// The order matters: the texts and the loading need the widgets from aufbauen, and
// UpdateDialogView needs the FunkCode and check states that oeffnen takes from the key.
TDialogTaste::TDialogTaste(QWidget *parent)
    : QDialog(parent)
    , m_projekt(aktuelles_projekt())
{
    setObjectName(QStringLiteral("TastenDialog"));
    aufbauen();
    texteSetzen();
    oeffnen();
    UpdateDialogView();
}

void TDialogTaste::aufbauen()
{
    auto *leiste = new Knopfleiste(this);
    Button_OK = element<QToolButton>(this, "Button_OK");
    Button_Cancel = element<QToolButton>(this, "Button_Cancel");
    leiste->addWidget(Button_OK);
    leiste->addWidget(Button_Cancel);
    connect(Button_OK, &QToolButton::clicked, this, &TDialogTaste::uebernehmen);
    connect(Button_Cancel, &QToolButton::clicked, this, &QDialog::reject);

    Seiten = element<QTabWidget>(this, "PageControl");
    Page4 = element<QWidget>(Seiten, "Page4");
    // The tab gets its title in oeffnen, because it contains the key's name.
    Seiten->addTab(Page4, QString());

    FuncOhne = element<QCheckBox>(Page4, "FuncOhne");
    FuncCallPicture = element<QCheckBox>(Page4, "FuncCallPicture");
    FuncBitSet = element<QCheckBox>(Page4, "FuncBitSet");
    FuncBitRes = element<QCheckBox>(Page4, "FuncBitRes");
    FuncBitChange = element<QCheckBox>(Page4, "FuncBitChange");
    FuncStepup = element<QCheckBox>(Page4, "FuncStepup");
    FuncStepDown = element<QCheckBox>(Page4, "FuncStepDown");
    FuncStatus = element<QCheckBox>(Page4, "FuncStatus");
    FuncSonder = element<QCheckBox>(Page4, "FuncSonder");
    // Ties each check box to its function code. The click handlers, the grid's first column and
    // UpdateDialogView all run over this table, so a new function needs its box entered here.
    m_codes = {{{FuncOhne, tTaste::FunkOhne},
                {FuncCallPicture, tTaste::FunkBildaufruf},
                {FuncBitSet, tTaste::FunkBitSetzen},
                {FuncBitRes, tTaste::FunkBitRuecksetzen},
                {FuncBitChange, tTaste::FunkBitUmschalten},
                {FuncStepup, tTaste::FunkWertErhoehen},
                {FuncStepDown, tTaste::FunkWertVerringern},
                {FuncStatus, tTaste::FunkStatus},
                {FuncSonder, tTaste::FunkSonder}}};
    for (const Code &c : m_codes) {
        // The boxes behave like radio buttons. Clicking the one already checked clears it at
        // first, but FunkCode stays the same and UpdateDialogView checks it again. The signal is
        // clicked, not toggled, because setChecked does not emit clicked; the update therefore
        // cannot trigger itself. The code is captured by value since the loop variable is gone
        // when the handler runs.
        connect(c.box, &QCheckBox::clicked, this, [this, code = c.code] {
            FunkCode = code;
            UpdateDialogView();
        });
    }

    PicLabel = element<QLabel>(Page4, "PicLabel");
    PicBox = element<QComboBox>(Page4, "PicBox");
    VarLabel = element<QLabel>(Page4, "VarLabel");
    VarBox = element<QComboBox>(Page4, "VarBox");
    FunktionLabel = element<QLabel>(Page4, "FunktionLabel");
    FunktionBox = element<QComboBox>(Page4, "FunktionBox");
    CountStepLabel = element<QLabel>(Page4, "CountStepLabel");
    // The spin box clamps to its range, so a stored step of 0 appears as 1 and is written back as
    // 1 on OK.
    CountStep = zahlFeld(Page4, "CountStep", 1, 65535);
    MinMaxCheck = element<QCheckBox>(Page4, "MinMaxCheck");
    MinwertLabel = element<QLabel>(Page4, "MinwertLabel");
    // A QSpinBox covers 0 to 99 by default; the full int range keeps stored limits from being
    // clamped when they are loaded.
    CountMin = zahlFeld(Page4, "CountMin", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    MaxwertLabel = element<QLabel>(Page4, "MaxwertLabel");
    CountMax = zahlFeld(Page4, "CountMax", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    CountStop = element<QCheckBox>(Page4, "CountStop");
    Einrastfunktion = element<QCheckBox>(Page4, "Einrastfunktion");
    PWEnabled = element<QCheckBox>(Page4, "PWEnabled");
    Label31 = element<QLabel>(Page4, "Label31");
    PWLevel = element<QComboBox>(Page4, "PWLevel");
    connect(MinMaxCheck, &QCheckBox::clicked, this, &TDialogTaste::UpdateDialogView);
    connect(PWEnabled, &QCheckBox::clicked, this, &TDialogTaste::UpdateDialogView);

    auto *raster = new QGridLayout(Page4);
    int zeile = 0;
    for (const Code &c : m_codes)
        raster->addWidget(c.box, zeile++, 0);
    // Label and input go to columns 1 and 2; a nullptr marks a check box that carries its own text
    // and leaves column 2 empty.
    const std::pair<QWidget *, QWidget *> paare[] = {
        {PicLabel, PicBox},           {VarLabel, VarBox},         {FunktionLabel, FunktionBox},
        {CountStepLabel, CountStep},  {MinMaxCheck, nullptr},     {MinwertLabel, CountMin},
        {MaxwertLabel, CountMax},     {CountStop, nullptr},       {Einrastfunktion, nullptr},
        {PWEnabled, nullptr},         {Label31, PWLevel},
    };
    // Counting restarts so that the pairs stand beside the function boxes instead of below them.
    zeile = 0;
    for (const auto &[links, rechts] : paare) {
        raster->addWidget(links, zeile, 1);
        if (rechts)
            raster->addWidget(rechts, zeile, 2);
        ++zeile;
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(leiste);
    layout->addWidget(Seiten);
}

void TDialogTaste::texteSetzen()
{
    setToolTip(text(T::Hint));
    setWindowTitle(text(T::Caption));
    PWEnabled->setText(text(T::Page1PWEnabled));
    Label31->setText(text(T::Page1PWLabel1));
    FuncOhne->setText(text(T::Page4FuncNone));
    FuncCallPicture->setText(text(T::Page4FuncCallPicture));
    FuncSonder->setText(text(T::Page4FuncSpecial));
    FuncBitSet->setText(text(T::Page4FuncSetBit));
    FuncBitRes->setText(text(T::Page4FuncResBit));
    FuncBitChange->setText(text(T::Page4FuncChangeBit));
    FuncStatus->setText(text(T::Page4FuncState));
    FuncStepup->setText(text(T::Page4FuncInc));
    FuncStepDown->setText(text(T::Page4FuncDec));
    PicLabel->setText(text(T::Page4Picture));
    FunktionLabel->setText(text(T::Page4Function));
    VarLabel->setText(text(T::Page4Variable));
    Einrastfunktion->setText(text(T::Page4Einrasten));
    CountStepLabel->setText(text(T::Page4StepSize));
    MinMaxCheck->setText(text(T::Page4MinMaxCheck));
    MaxwertLabel->setText(text(T::Page4Max));
    MinwertLabel->setText(text(T::Page4Min));
    CountStop->setText(text(T::Page4CountStop));
    Button_OK->setText(text(SprachTexte::Buttons::COKButton));
    Button_OK->setToolTip(text(SprachTexte::Buttons::HOKButton));
    Button_Cancel->setText(text(SprachTexte::Buttons::CCancelButton));
    Button_Cancel->setToolTip(text(SprachTexte::Buttons::HCancelButton));
}

// Fills the selection boxes, then loads the key. Variables and pictures are added in project
// order, so a PicBox index is also the picture's position in Bilder; the fallback by OldBildNum
// and the check in uebernehmen depend on that.
void TDialogTaste::oeffnen()
{
    if (m_projekt) {
        for (const auto &variable : m_projekt->variablen)
            VarBox->addItem(variable->VariablenName);
        for (const auto &bild : m_projekt->Bilder)
            PicBox->addItem(bild->Bildname);
    }
    // The number is padded to two digits to form the text key: 3 gives Function03. The levels
    // below work alike, from Ebene00 to Ebene25.
    for (int n = 0; n < tTaste::Sonderfunktionen; ++n)
        FunktionBox->addItem(tSprachObjekt::getsprachtext(QStringLiteral("TastenDialog"), QStringLiteral("Function%1").arg(n, 2, 10, QLatin1Char('0'))));
    for (int n = 0; n < Benutzerebenen; ++n)
        PWLevel->addItem(tSprachObjekt::getsprachtext(QStringLiteral("Benutzer"), QStringLiteral("Ebene%1").arg(n, 2, 10, QLatin1Char('0'))));
    // A combo box selects its first entry when it is filled. Clearing the selection keeps a key
    // without a picture, variable or special function from seeming to have one.
    PicBox->setCurrentIndex(-1);
    VarBox->setCurrentIndex(-1);
    FunktionBox->setCurrentIndex(-1);
    if (!AktTaste)
        return;
    const tTaste &t = *AktTaste;
    Seiten->setTabText(0, text(T::Page4) + QStringLiteral(" [") + t.TastenName + QLatin1Char(']'));
    PWEnabled->setChecked(t.PWEbeneEnabled);
    // A level outside 0 to 25 leaves the box without a selection, and uebernehmen then keeps the
    // stored level: a key with level 30 still has 30 after OK unless the user picks another.
    PWLevel->setCurrentIndex(t.PasswortEbene >= 0 && t.PasswortEbene < Benutzerebenen ? t.PasswortEbene : -1);
    FunkCode = t.FunkCode;
    if (FunkCode == tTaste::FunkBildaufruf) {
        // findText gives -1 for an unknown name, which leaves the box empty. The position is used
        // only if no picture bears the name after blanks_entfernen on both sides; it counts from
        // 1, so an OldBildNum of 3 selects index 2.
        PicBox->setCurrentIndex(PicBox->findText(t.FunkValue, Qt::MatchExactly | Qt::MatchCaseSensitive));
        // A picture call of an older record names its picture by position.
        if (!bildVorhanden(blanks_entfernen(t.FunkValue)) && t.OldBildNum >= 1 && t.OldBildNum <= PicBox->count())
            PicBox->setCurrentIndex(t.OldBildNum - 1);
    } else if (tTaste::mitVariable(FunkCode)) {
        VarBox->setCurrentIndex(VarBox->findText(t.FunkValue, Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else if (FunkCode == tTaste::FunkSonder) {
        bool zahl = false;
        const int nummer = t.FunkValue.trimmed().toInt(&zahl);
        // Text that is no number, or a number outside the list, falls back to entry 0.
        FunktionBox->setCurrentIndex(zahl && nummer >= 0 && nummer < FunktionBox->count() ? nummer : 0);
    }
    // The counting values are loaded whatever the function is, so they are already in place when
    // the user switches to counting up or down.
    MinMaxCheck->setChecked(t.FunkMinMaxEnabled);
    CountMin->setValue(t.FunkCountMin);
    CountMax->setValue(t.FunkCountMax);
    CountStop->setChecked(t.FunkCountStop);
    CountStep->setValue(t.FunkCountStep);
    Einrastfunktion->setChecked(t.FunkEinrast);
}

// Brings all controls in line with FunkCode and the two option boxes. It changes only check and
// enabled states, so entries in disabled controls survive a change of function and return with it.
void TDialogTaste::UpdateDialogView()
{
    for (const Code &c : m_codes)
        c.box->setChecked(c.code == FunkCode);
    const bool bild = FunkCode == tTaste::FunkBildaufruf;
    const bool variable = tTaste::mitVariable(FunkCode);
    const bool sonder = FunkCode == tTaste::FunkSonder;
    const bool zaehlen = FunkCode == tTaste::FunkWertErhoehen || FunkCode == tTaste::FunkWertVerringern;
    PicLabel->setEnabled(bild);
    PicBox->setEnabled(bild);
    VarLabel->setEnabled(variable);
    VarBox->setEnabled(variable);
    FunktionLabel->setEnabled(sonder);
    FunktionBox->setEnabled(sonder);
    Einrastfunktion->setEnabled(FunkCode == tTaste::FunkStatus);
    CountStepLabel->setEnabled(zaehlen);
    CountStep->setEnabled(zaehlen);
    MinMaxCheck->setEnabled(zaehlen);
    // Relies on the enabled state set just before. MinMaxCheck keeps its tick under other
    // functions, so the tick alone must not open the limits.
    const bool grenzen = MinMaxCheck->isEnabled() && MinMaxCheck->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{MinwertLabel, CountMin, MaxwertLabel, CountMax, CountStop})
        w->setEnabled(grenzen);
    PWLevel->setEnabled(PWEnabled->isChecked());
    Label31->setEnabled(PWEnabled->isChecked());
}

// Expects a name already passed through blanks_entfernen, since only the project's names are
// treated here. Without a project the answer is false.
bool TDialogTaste::bildVorhanden(const QString &name) const
{
    if (m_projekt)
        for (const auto &bild : m_projekt->Bilder)
            if (blanks_entfernen(bild->Bildname) == name)
                return true;
    return false;
}

// Compares the names exactly, with no treatment of blanks, unlike bildVorhanden.
bool TDialogTaste::variableVorhanden(const QString &name) const
{
    if (m_projekt)
        for (const auto &variable : m_projekt->variablen)
            if (variable->VariablenName == name)
                return true;
    return false;
}

// All checks come before the first write to the key, so a refused entry leaves it unchanged. Each
// failure shows a message, moves the focus to the box concerned and keeps the dialog open.
void TDialogTaste::uebernehmen()
{
    if (!AktTaste)
        return reject();
    // The index must lie within the project's picture list as well as being set; without a project
    // a picture call is always refused.
    const bool bildFehlt = FunkCode == tTaste::FunkBildaufruf
        && !(PicBox->currentIndex() >= 0 && m_projekt && size_t(PicBox->currentIndex()) < m_projekt->Bilder.size());
    if (bildFehlt) {
        show_msginfo(MsgFehler, KnoepfeWeiter, text(T::Error00));
        Seiten->setCurrentWidget(Page4);
        PicBox->setFocus();
        return;
    }
    // With nothing selected the current text is empty, so the missing selection and the unknown
    // name go through the same check.
    if (tTaste::mitVariable(FunkCode) && !variableVorhanden(VarBox->currentText())) {
        show_msginfo(MsgFehler, KnoepfeWeiter, text(T::Error01));
        Seiten->setCurrentWidget(Page4);
        VarBox->setFocus();
        return;
    }
    tTaste &t = *AktTaste;
    t.PWEbeneEnabled = PWEnabled->isChecked();
    if (PWLevel->currentIndex() >= 0)
        t.PasswortEbene = PWLevel->currentIndex();
    t.FunkCode = FunkCode;
    // Functions with none of these three kinds of operand leave FunkValue as it was: changing a
    // key from a bit function to none keeps the variable name in the record.
    if (FunkCode == tTaste::FunkBildaufruf)
        t.FunkValue = PicBox->currentText();
    else if (tTaste::mitVariable(FunkCode))
        t.FunkValue = VarBox->currentText();
    else if (FunkCode == tTaste::FunkSonder)
        t.FunkValue = QString::number(FunktionBox->currentIndex());
    // Limits, step and latch are stored for every function, even when their controls are disabled.
    t.FunkMinMaxEnabled = MinMaxCheck->isChecked();
    t.FunkCountStep = CountStep->value();
    t.FunkCountMin = CountMin->value();
    t.FunkCountMax = CountMax->value();
    t.FunkCountStop = CountStop->isChecked();
    t.FunkEinrast = Einrastfunktion->isChecked();
    accept();
}

void TDialogTaste::keyPressEvent(QKeyEvent *event)
{
    // The OK button is a QToolButton, which QDialog's default-button handling for Enter does not
    // cover, so the key is handled here. Other keys go to QDialog, which closes on Escape without
    // storing anything.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        uebernehmen();
        return;
    }
    QDialog::keyPressEvent(event);
}
