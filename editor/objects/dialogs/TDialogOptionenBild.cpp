/*
 * Edits the properties of one picture in a modal tool window. Construction builds the controls,
 * sets their texts from the language tables and copies the picture's values in; after that the
 * picture stays untouched until OK. OK and the Return key take the same path: the number is
 * checked first, and a refusal keeps the window open with nothing written. The picture arrives
 * through static pointers rather than through the constructor, so they have to be set before a
 * dialog is created.
 */
#include "TDialogOptionenBild.h"

#include "Knopfleiste.h" // editor/model/dialogs

#include "TFarbauswahlBox.h"

#include "tBild.h" // editor/objects

#include "DialogHilfen.h"   // editor/model/dialogs
#include "MsgInfo.h"       // editor/model
#include "qvxtypes.h"      // editor/model
#include "tKopf.h"         // editor/model
#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

// Shared by all instances and not owned here. The pointer is read while the dialog is created and
// again on OK, so the picture has to live until the dialog closes. Nothing in the dialog resets
// either pointer.
tBild *TDialogOptionenBild::DlgBild = nullptr;
const tBild *TDialogOptionenBild::DlgOriginal = nullptr;

namespace T = SprachTexte::DialogBild;

namespace {

// Levels run from 0 to 25, and a level is also its index in the list Edit6.
constexpr int Benutzerebenen = 26;
// The number field takes more than the valid numbers, so that OK can refuse
// them with a message instead of the field clamping them silently.
constexpr int NummerFeldMax = 999999;

QString text(const SprachText &eintrag)
{
    return tSprachObjekt::getsprachtext(eintrag);
}

} // namespace

// The order matters: texteSetzen() and oeffnen() dereference controls that aufbauen() creates. The
// project is looked up once and may be null, which the later uses check for.
TDialogOptionenBild::TDialogOptionenBild(QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_projekt(aktuelles_projekt())
{
    setObjectName(QStringLiteral("DialogOptionenBild"));
    setModal(true);
    aufbauen();
    texteSetzen();
    oeffnen();
}

void TDialogOptionenBild::aufbauen()
{
    auto *leiste = new Knopfleiste(this);
    AdvToolBarButton1 = element<QToolButton>(this, "AdvToolBarButton1");
    AdvToolBarButton2 = element<QToolButton>(this, "AdvToolBarButton2");
    leiste->addWidget(AdvToolBarButton1);
    leiste->addWidget(AdvToolBarButton2);
    connect(AdvToolBarButton1, &QToolButton::clicked, this, &TDialogOptionenBild::uebernehmen);
    connect(AdvToolBarButton2, &QToolButton::clicked, this, &QDialog::reject);

    bildnameLabel = element<QLabel>(this, "bildnameLabel");
    bildname = element<QLineEdit>(this, "bildname");
    feldbreite(bildname, 36);
    BildnummerLabel = element<QLabel>(this, "BildnummerLabel");
    Bildnummer = element<QSpinBox>(this, "Bildnummer");
    Bildnummer->setRange(0, NummerFeldMax);
    CheckBox1 = element<QCheckBox>(this, "CheckBox1");
    CheckBox2 = element<QCheckBox>(this, "CheckBox2");
    Edit6Label = element<QLabel>(this, "Edit6Label");
    Edit6 = element<QComboBox>(this, "Edit6");
    // Keys are padded to two digits, Ebene00 to Ebene25, and added in ascending order so that the
    // list index equals the stored level.
    for (int n = 0; n < Benutzerebenen; ++n)
        Edit6->addItem(tSprachObjekt::getsprachtext(QStringLiteral("Benutzer"),
                                                    QStringLiteral("Ebene%1").arg(n, 2, 10, QLatin1Char('0'))));
    connect(CheckBox2, &QCheckBox::toggled, Edit6, &QWidget::setEnabled);
    Hintergrundfarbe = element<QLabel>(this, "Hintergrundfarbe");
    SpeedButton1 = new TFarbauswahlBox(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // The choice is only kept in m_farbe; the picture gets it on OK.
    connect(SpeedButton1, &TFarbauswahlBox::farbeGewaehlt, this, [this](uint32_t farbe) { m_farbe = farbe; });

    auto *felder = new QFormLayout;
    felder->addRow(bildnameLabel, bildname);
    felder->addRow(BildnummerLabel, Bildnummer);
    felder->addRow(CheckBox1);
    felder->addRow(CheckBox2);
    felder->addRow(Edit6Label, Edit6);
    felder->addRow(Hintergrundfarbe, SpeedButton1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(leiste);
    layout->addLayout(felder);
}

void TDialogOptionenBild::texteSetzen()
{
    setWindowTitle(text(T::Caption));
    setToolTip(text(T::Hint));
    bildnameLabel->setText(text(T::CBildname));
    bildname->setToolTip(text(T::HBildname));
    BildnummerLabel->setText(text(T::CBildNummer));
    Bildnummer->setToolTip(text(T::HBildNummer));
    CheckBox1->setText(text(T::CCheck1));
    CheckBox2->setText(text(T::CCheck2));
    Edit6Label->setText(text(T::CEbene));
    Hintergrundfarbe->setText(text(T::CHGFarbe));
    Hintergrundfarbe->setToolTip(text(T::HHGFarbe));
    SpeedButton1->setToolTip(text(T::HHGFarbe));
    SpeedButton1->setEigeneFarbeText(text(SprachTexte::TabBilEdit::CRGBColor));
    AdvToolBarButton1->setText(text(SprachTexte::Buttons::COKButton));
    AdvToolBarButton1->setToolTip(text(SprachTexte::Buttons::HOKButton));
    AdvToolBarButton2->setText(text(SprachTexte::Buttons::CCancelButton));
    AdvToolBarButton2->setToolTip(text(SprachTexte::Buttons::HCancelButton));
}

void TDialogOptionenBild::oeffnen()
{
    // toggled fires only on a change, so a box that stays unchecked would never disable the level
    // list; hence the explicit call. Checking the box further down enables the list through the
    // connection.
    CheckBox2->setChecked(false);
    Edit6->setEnabled(false);
    if (!DlgBild)
        return;
    const tBild &bild = *DlgBild;
    bildname->setText(bild.Bildname);
    Bildnummer->setValue(bild.bildnummer);
    CheckBox1->setChecked(m_projekt && m_projekt->Kopfdaten && m_projekt->Kopfdaten->startbild == bild.bildnummer);
    CheckBox2->setChecked(bild.BildUserAccess);
    // A level outside the list, such as 26, shows no selection (index -1), and uebernehmen() then
    // keeps the stored level unless the user picks one.
    Edit6->setCurrentIndex(bild.BildUserLevel < Benutzerebenen ? bild.BildUserLevel : -1);
    m_farbe = bild.hgfarbe;
    SpeedButton1->setFarbe(m_farbe);
}

// Checks the range first, because the number is narrowed to 16 bits afterwards: 65536 would turn
// into 0. The search for another holder of the number runs only with a project and while the check
// is switched on, and it leaves out the edited picture, so keeping its own number passes.
bool TDialogOptionenBild::nummerPruefen()
{
    const int nummer = Bildnummer->value();
    QString warnung;
    if (nummer < 1 || nummer > 65535) {
        warnung = text(T::ERangeNummer);
    } else if (const tBildBasis *anderes = m_projekt && m_vergebenPruefen ? tBildBasis::mitNummer(*m_projekt, uint16_t(nummer), DlgOriginal ? DlgOriginal : DlgBild) : nullptr) {
        warnung = prozent_durch_text(text(T::ENummerVergeben), anderes->Bildname);
    }
    if (warnung.isEmpty())
        return true;
    show_msginfo(MsgWarnung, KnoepfeWeiter, warnung);
    Bildnummer->setFocus();
    return false;
}

// Everything that can refuse comes before the first assignment, so the picture is never left half
// changed. Without a picture, OK ends like Cancel.
void TDialogOptionenBild::uebernehmen()
{
    if (!DlgBild)
        return reject();
    if (!nummerPruefen())
        return;
    tBild &bild = *DlgBild;
    bild.Bildname = bildname->text();
    bild.bildnummer = uint16_t(Bildnummer->value());
    bild.BildUserAccess = CheckBox2->isChecked();
    if (Edit6->currentIndex() >= 0)
        bild.BildUserLevel = uint16_t(Edit6->currentIndex());
    bild.hgfarbe = m_farbe;
    // Runs after the new number is stored, so a start picture renumbered from 5 to 8 with the box
    // checked makes startbild 8.
    if (CheckBox1->isChecked() && m_projekt && m_projekt->Kopfdaten)
        m_projekt->Kopfdaten->startbild = bild.bildnummer;
    accept();
}

// Return and Enter are handled here and not passed on, so they always mean OK, whichever button
// QDialog would treat as default. Other keys, Escape among them, keep their QDialog behaviour.
void TDialogOptionenBild::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        uebernehmen();
        return;
    }
    QDialog::keyPressEvent(event);
}
