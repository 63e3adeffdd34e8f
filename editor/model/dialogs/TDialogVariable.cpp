/*
 * Edits the variable that EditSatz points to: name, type, length, address and an optional 16-bit
 * mask. aktivieren loads the fields from the record, and uebernehmen checks the entries, writes
 * them back and then closes the dialog. In between, m_typ holds the last accepted type and
 * maskwert the mask, which the bit boxes only display. Messages go through melden, which loads the
 * fields again, so the order of writing and reporting matters.
 */
#include "TDialogVariable.h"

#include "DialogHilfen.h"

#include "Knopfleiste.h"

#include "MsgInfo.h"
#include "Steuerungsbereiche.h"
#include "qvxtypes.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"
#include "tSteuerung.h"
#include "tTerminal.h"
#include "tVariable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <bit>

// Set this before creating the dialog, since the constructor already reads it. While it is null,
// only the type list is filled, and OK acts like Cancel.
tVariable *TDialogVariable::EditSatz = nullptr;

namespace T = SprachTexte::DialogVariable;

namespace {

constexpr int AdresseMaximal = 65534;

QString text(const SprachText &eintrag)
{
    return tSprachObjekt::getsprachtext(eintrag);
}

// Data block and data word fields instead of one address.
bool mitBaustein(const tSteuerung *steuerung)
{
    return steuerung && (steuerung->steuerungstyp == 1 || steuerung->steuerungstyp == 2);
}

QSpinBox *zahlFeld(QWidget *eltern, const char *name, int maximum)
{
    auto *feld = new QSpinBox(eltern);
    feld->setObjectName(QString::fromLatin1(name));
    feld->setRange(0, maximum);
    feld->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return feld;
}

void faerben(QLabel *label, Qt::GlobalColor farbe)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, farbe);
    label->setPalette(p);
}

} // namespace

// The widgets must exist before texteSetzen and aktivieren use them.
TDialogVariable::TDialogVariable(QWidget *parent)
    : QDialog(parent)
    , m_projekt(aktuelles_projekt())
{
    setObjectName(QStringLiteral("DialogVariable"));
    aufbauen();
    texteSetzen();
    aktivieren();
}

void TDialogVariable::aufbauen()
{
    auto *leiste = new Knopfleiste(this);
    ToolButton6 = new QToolButton(this);
    ToolButton6->setObjectName(QStringLiteral("ToolButton6"));
    ToolButton7 = new QToolButton(this);
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    leiste->addWidget(ToolButton6);
    leiste->addWidget(ToolButton7);
    connect(ToolButton6, &QToolButton::clicked, this, &TDialogVariable::uebernehmen);
    connect(ToolButton7, &QToolButton::clicked, this, &QDialog::reject);

    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    feldbreite(NameEdit, 36);
    Typbox = new QComboBox(this);
    Typbox->setObjectName(QStringLiteral("Typbox"));
    // activated comes only from a choice by the user, so setting the index in code does not run
    // the type check.
    connect(Typbox, &QComboBox::activated, this, &TDialogVariable::typGewaehlt);
    laengeEdit = zahlFeld(this, "laengeEdit", 65535);
    laengeEdit->setSuffix(QStringLiteral(" bytes"));
    adresseEdit = zahlFeld(this, "adresseEdit", AdresseMaximal);
    dbEdit = zahlFeld(this, "dbEdit", 255);
    dwEdit = zahlFeld(this, "dwEdit", 255);

    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    connect(CheckBox1, &QCheckBox::clicked, this, &TDialogVariable::maskeAnzeigen);
    VariMask = new QGroupBox(this);
    VariMask->setObjectName(QStringLiteral("VariMask"));
    auto *bits = new QHBoxLayout(VariMask);
    LabelBit15 = new QLabel(QStringLiteral("Bit 15"), VariMask);
    bits->addWidget(LabelBit15);
    for (int k = 15; k >= 0; --k) {
        auto *box = new QCheckBox(VariMask);
        box->setObjectName(QStringLiteral("bit%1").arg(k));
        connect(box, &QCheckBox::clicked, this, [this, k](bool an) {
            // maskwert is changed first and the boxes are redrawn from it: with 0x000F, switching
            // bit 3 off gives 0x0007. Redrawing uses setChecked, which does not emit clicked, so
            // this handler is not entered again.
            maskwert = an ? uint16_t(maskwert | (1u << k)) : uint16_t(maskwert & ~(1u << k));
            maskeAnzeigen();
        });
        bit[size_t(k)] = box;
        bits->addWidget(box);
        if (k % 4 == 0 && k > 0)
            bits->addSpacing(8);
    }
    LabelBit0 = new QLabel(QStringLiteral("Bit 0"), VariMask);
    bits->addWidget(LabelBit0);
    NormalCheck = new QCheckBox(this);
    NormalCheck->setObjectName(QStringLiteral("NormalCheck"));
    connect(NormalCheck, &QCheckBox::clicked, this, &TDialogVariable::maskeAnzeigen);
    LabelRange = new QLabel(this);
    LabelRange->setObjectName(QStringLiteral("LabelRange"));

    auto *felder = new QGridLayout;
    // Returns the label so that the two address rows can be hidden together with their captions.
    const auto zeile = [&](int r, QWidget *feld, const SprachText *beschriftung) {
        auto *label = new QLabel(text(*beschriftung), this);
        felder->addWidget(label, r, 0);
        felder->addWidget(feld, r, 1);
        return label;
    };
    zeile(0, NameEdit, &T::CName);
    zeile(1, Typbox, &T::CTyp);
    zeile(2, laengeEdit, &T::CLength);
    m_adresseLabel = zeile(3, adresseEdit, &T::CAdresse);
    m_baustein = new QWidget(this);
    auto *bausteinLayout = new QHBoxLayout(m_baustein);
    bausteinLayout->setContentsMargins(0, 0, 0, 0);
    bausteinLayout->addWidget(dbEdit);
    bausteinLayout->addWidget(dwEdit);
    m_bausteinLabel = zeile(4, m_baustein, &T::CDB);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(leiste);
    layout->addLayout(felder);
    layout->addWidget(CheckBox1);
    layout->addWidget(VariMask);
    layout->addWidget(NormalCheck);
    layout->addWidget(LabelRange);
}

void TDialogVariable::texteSetzen()
{
    setToolTip(text(T::Hint));
    setWindowTitle(text(T::Caption));
    NameEdit->setToolTip(text(T::HName));
    NameEdit->setPlaceholderText(text(T::EName));
    adresseEdit->setToolTip(text(T::HAdresse));
    dbEdit->setToolTip(text(T::HDB));
    dwEdit->setToolTip(text(T::HDW));
    Typbox->setToolTip(text(T::HTyp));
    laengeEdit->setToolTip(text(T::HLength));
    CheckBox1->setText(text(T::CMask));
    VariMask->setTitle(text(T::CMaskFrame));
    NormalCheck->setText(text(T::CNormal));
    ToolButton6->setText(text(SprachTexte::Buttons::COKButton));
    ToolButton6->setToolTip(text(SprachTexte::Buttons::HOKButton));
    ToolButton7->setText(text(SprachTexte::Buttons::CCancelButton));
    ToolButton7->setToolTip(text(SprachTexte::Buttons::HCancelButton));
}

void TDialogVariable::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    aktivieren();
}

// Replaces what the fields show with the values of EditSatz, so entries not yet written to the
// record are dropped.
void TDialogVariable::aktivieren()
{
    const QSignalBlocker sperre(Typbox);
    Typbox->clear();
    for (const tVartype &typ : VartypTabelle)
        Typbox->addItem(QString::fromLatin1(typ.text));
    if (!EditSatz)
        return;
    const tVariable &v = *EditSatz;
    const tSteuerung *steuerung = m_projekt ? m_projekt->Steuerung : nullptr;
    const bool baustein = mitBaustein(steuerung);
    // One address row: the block and word fields or the address field, each with its label.
    m_baustein->setVisible(baustein);
    dbEdit->setVisible(baustein);
    dwEdit->setVisible(baustein);
    m_bausteinLabel->setVisible(baustein);
    adresseEdit->setVisible(!baustein);
    m_adresseLabel->setVisible(!baustein);
    // The address is taken for coupling types 0, 1 and 2 only; otherwise it is shown as it is.
    adresseEdit->setEnabled(steuerung && steuerung->steuerungstyp == 0);
    // The low 16 bits are split into two bytes: 2580 shows as block 10 and word 20, and
    // uebernehmen joins them again as 10 * 256 + 20.
    dbEdit->setValue(int((v.adresse >> 8) & 0xFF));
    dwEdit->setValue(int(v.adresse & 0xFF));
    // A stored address above the field's limit is shown, not cut.
    const int adresse = int(std::min<uint32_t>(v.adresse, 0x7FFFFFFF));
    // The limit is raised before the value is set, because a spin box clamps to its range: a
    // stored 70000 lifts it to 70000, while 100 leaves it at 65534.
    adresseEdit->setMaximum(std::max(AdresseMaximal, adresse));
    adresseEdit->setValue(adresse);
    NameEdit->setText(v.VariablenName);
    // A negative index leaves the type box without a selection and the length locked.
    m_typ = vartyp_index(v.vartype);
    Typbox->setCurrentIndex(m_typ);
    laengeEdit->setEnabled(m_typ >= 0 && VartypTabelle[size_t(m_typ)].changeable);
    laengeEdit->setValue(v.laenge);
    CheckBox1->setChecked(v.MaskEnabled);
    maskwert = v.BitMaske;
    NormalCheck->setChecked(v.Normalisieren);
    // Comes last, as it reads the type, the check boxes and maskwert set above.
    maskeAnzeigen();
}

// Reloads the fields once the message is shown. Whatever has to outlast a message must therefore
// be in EditSatz before this is called.
void TDialogVariable::melden(uint8_t art, const QString &meldung)
{
    show_msginfo(art, KnoepfeWeiter, meldung);
    aktivieren();
}

// An empty result means the type is allowed. The controller is asked first, then the terminal if
// there is one; with no controller there is nothing to check against, and the result is empty too.
QString TDialogVariable::typFehler(const QString &typ) const
{
    const tSteuerung *steuerung = m_projekt ? m_projekt->Steuerung : nullptr;
    if (!steuerung)
        return QString();
    if (!steuerung->AvailVartypen.contains(typ))
        return prozent_durch_text(prozent_durch_text(text(T::EWrongPLC), typ), steuerung->SPSName);
    const tTerminal *terminal = m_projekt->Plattform;
    if (terminal && !terminal->AvailVartypen.contains(typ))
        return prozent_durch_text(prozent_durch_text(text(T::EWrongPanel), typ), terminal->Terminalname);
    return QString();
}

void TDialogVariable::typGewaehlt(int index)
{
    if (!m_projekt || !m_projekt->Steuerung) {
        melden(MsgInformation, text(T::ENoDriverSelect));
    } else if (const QString fehler = typFehler(Typbox->itemText(index)); !fehler.isEmpty()) {
        melden(MsgWarnung, fehler);
        // Puts the box back to m_typ, which melden has just reloaded from the record, so a refused
        // type does not stay selected.
        const QSignalBlocker sperre(Typbox);
        Typbox->setCurrentIndex(m_typ);
        laengeEdit->setEnabled(m_typ >= 0 && VartypTabelle[size_t(m_typ)].changeable);
    } else if (index >= 0) {
        m_typ = index;
        // An accepted type brings its own length from the table, replacing the one entered; the
        // field opens only for types whose length may vary.
        laengeEdit->setValue(VartypTabelle[size_t(index)].laenge);
        laengeEdit->setEnabled(VartypTabelle[size_t(index)].changeable);
    }
    maskeAnzeigen();
}

// Redraws the mask controls from m_typ, maskwert and the check boxes. The mask counts only if the
// type allows one and CheckBox1 is on; otherwise the full range is shown, but maskwert is kept.
void TDialogVariable::maskeAnzeigen()
{
    const bool maskierbar = m_typ >= 0 && QString::fromLatin1(VartypenMitMaske).contains(QLatin1String(VartypTabelle[size_t(m_typ)].text));
    CheckBox1->setEnabled(maskierbar);
    const bool aktiv = maskierbar && CheckBox1->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{VariMask, NormalCheck, LabelRange, LabelBit15, LabelBit0})
        w->setEnabled(aktiv);
    for (int k = 0; k < 16; ++k) {
        bit[size_t(k)]->setEnabled(aktiv);
        bit[size_t(k)]->setChecked(maskwert & (1u << k));
    }
    if (!aktiv) {
        LabelRange->setText(text(T::IFullRange));
        faerben(LabelRange, Qt::black);
        return;
    }
    // Only the number of set bits matters, not their place: 0x00F0 and 0x0F00 both have 4, giving
    // 2^4 - 1 = 15 as the highest normalised value. An empty mask gives 0 and is reported as no
    // range.
    const int m = std::popcount(maskwert);
    const double r = double((uint32_t(1) << m) - 1);
    if (r <= 0) {
        LabelRange->setText(text(T::INoRange));
        faerben(LabelRange, Qt::red);
    } else if (NormalCheck->isChecked()) {
        LabelRange->setText(prozent_durch_zahl(text(T::INewRange), r, 3, 0));
        faerben(LabelRange, Qt::black);
    } else {
        LabelRange->setText(text(T::ISpezRange));
        faerben(LabelRange, Qt::red);
    }
}

// Looks for another variable with the entered name. Those bearing the record's present name are
// skipped, so leaving the name unchanged passes even if EditSatz is a copy of a variable in the
// project. It must run before uebernehmen stores the new name, and EditSatz must not be null.
bool TDialogVariable::nameVergeben() const
{
    if (!m_projekt)
        return false;
    for (const auto &andere : m_projekt->variablen) {
        if (andere.get() == EditSatz || andere->VariablenName == EditSatz->VariablenName)
            continue;
        if (andere->VariablenName == NameEdit->text())
            return true;
    }
    return false;
}

std::vector<const SprachText *> TDialogVariable::ueberlappungen(const tProjekt &projekt, uint32_t adresse, uint16_t laenge)
{
    // Indexed by the area's art, so the order here has to match that numbering.
    const SprachText *const meldungen[Steuerungsbereiche::Anzahl] = {
        &T::EOverlabRead, &T::EOverlabWrite, &T::EOverlabLED, &T::EOverlabQBits, &T::EOverlabMeldungen, &T::EOverlabBenutzer};
    // The length in bytes is rounded up to 2-byte words, with at least one word: address 100 with
    // 5 bytes covers 100 to 102, and with 0 bytes just 100. The 64-bit type lets the end pass
    // 65535 without wrapping.
    const int64_t erstes = adresse & 0xFFFF;
    const int64_t letztes = erstes + std::max(1, (laenge + 1) / 2) - 1;
    std::vector<const SprachText *> treffer;
    const Steuerungsbereiche bereiche(projekt);
    for (const Steuerungsbereiche::Bereich &b : bereiche.alle())
        if (b.trifft(erstes, letztes))
            treffer.push_back(meldungen[b.art]);
    return treffer;
}

// Name and type are checked before the first write, so a refusal leaves the record unchanged.
void TDialogVariable::uebernehmen()
{
    if (!EditSatz)
        return reject();
    if (nameVergeben()) {
        melden(MsgInformation, text(T::EWrongName));
        NameEdit->setFocus();
        return;
    }
    tSteuerung *steuerung = m_projekt ? m_projekt->Steuerung : nullptr;
    const int typ = Typbox->currentIndex();
    if (steuerung && typ >= 0) {
        if (const QString fehler = typFehler(Typbox->currentText()); !fehler.isEmpty()) {
            melden(MsgWarnung, fehler);
            Typbox->setFocus();
            return;
        }
    }
    tVariable &v = *EditSatz;
    // Without a controller, address and type keep their stored values; the other fields are
    // written all the same.
    if (steuerung) {
        if (mitBaustein(steuerung))
            v.adresse = uint32_t(dbEdit->value() * 256 + dwEdit->value());
        else if (steuerung->steuerungstyp == 0)
            v.adresse = uint32_t(adresseEdit->value());
        if (typ >= 0)
            v.vartype = Typbox->currentText();
    }
    v.VariablenName = NameEdit->text();
    v.laenge = uint16_t(laengeEdit->value());
    v.MaskEnabled = CheckBox1->isChecked();
    v.BitMaske = maskwert;
    v.Normalisieren = NormalCheck->isChecked();
    // From here on messages only inform and no longer stop the OK. They come after the writes
    // because melden reloads the fields from the record.
    if (!steuerung)
        melden(MsgInformation, text(T::ENoDriverAccept));
    if (m_projekt)
        for (const SprachText *warnung : ueberlappungen(*m_projekt, v.adresse, v.laenge))
            melden(MsgInformation, text(*warnung));
    accept();
}

void TDialogVariable::keyPressEvent(QKeyEvent *event)
{
    // Both Enter keys act like OK and are not passed on, as QDialog would look for a default
    // button to press. Other keys keep their usual effect, such as Escape closing the dialog
    // without storing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        uebernehmen();
        return;
    }
    QDialog::keyPressEvent(event);
}
