/*
 * Carries a visibility rule from an object through a dialog and back by way of three globals.
 * sichtbarkeit_bearbeiten loads them from the object, FormShow copies them into members when the
 * dialog is first shown, and uebernehmen writes them back for the object's setter. One number
 * codes the kind of rule: 0 for none, 1 to 6 for a value comparison, 7 and 8 for a bit test.
 * FormShow also takes a snapshot of the controls, and uebernehmen compares with it to leave
 * untouched parts of the rule alone, so filling has to come before OK.
 */
#include "TDialogSchalteigenschaften.h"

#include "tBild.h"
#include "tGrafikobjekt.h"

#include "DialogHilfen.h"  // editor/model/dialogs
#include "MsgInfo.h"       // editor/model
#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model
#include "tVariable.h"     // editor/model

#include "Rounding.h" // platform

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>

// Shared by every instance of the dialog, so two dialogs working at the same time would overwrite
// each other's rule.
uint16_t SchaltArt = 0;
double SchaltGrenzwert = 0;
uint16_t SchaltVarIdx = 0;

namespace {

QComboBox *liste(QWidget *eltern, const char *name, const QStringList &zeilen)
{
    auto *box = new QComboBox(eltern);
    box->setObjectName(QLatin1String(name));
    box->addItems(zeilen);
    return box;
}

QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(QLatin1String(name));
    return l;
}

// The position in the list equals the bit number; FormShow and uebernehmen use it directly as a
// shift count.
QStringList bitnummern()
{
    QStringList zeilen;
    for (int i = 0; i < 16; ++i)
        zeilen << QString::number(i);
    return zeilen;
}

// Nearest whole number, halves to the even neighbour, as text.
QString ganz(double wert)
{
    return QString::number(qvx::Rounding::halfEven(wert));
}

} // namespace

// The order of the entries in Aktion must match the enum Art, because positions are cast to it.
// Most captions here are placeholders that FormShow replaces with language texts; the digits and
// comparison signs stay as they are.
TDialogSchalteigenschaften::TDialogSchalteigenschaften(QWidget *parent,
                                                       const std::vector<std::unique_ptr<tVariable>> *variablen)
    : tSatzDialog(parent, "AdvToolBarButton1", "AdvToolBarButton2"),
      LabelAktion(beschriftung(this, "LabelAktion", QStringLiteral("Aktion"))),
      Aktion(liste(this, "Aktion", {QStringLiteral("Keine"), QStringLiteral("Bitorientiert"),
                                    QStringLiteral("Wertorientiert")})),
      LabelVar(beschriftung(this, "LabelVar", QStringLiteral("Variable"))), Varibox(liste(this, "Varibox", {})),
      Label1(beschriftung(this, "Label1", QStringLiteral("Objekt sichtbar wenn "))),
      LabelBit(beschriftung(this, "LabelBit", QStringLiteral("BIT"))), Bitmaske(liste(this, "Bitmaske", bitnummern())),
      LabelGleich(beschriftung(this, "LabelGleich", QStringLiteral("= "))),
      BPruefung(liste(this, "BPruefung", {QStringLiteral("0"), QStringLiteral("1")})),
      LabelWert(beschriftung(this, "LabelWert", QStringLiteral("Wert"))),
      WPruefung(liste(this, "WPruefung", {QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="),
                                          QStringLiteral("=>"), QStringLiteral(">")})),
      Edit1(new QLineEdit(QStringLiteral("0"), this)),
      m_variablen(variablen ? variablen : projektliste(&tProjekt::variablen))
{
    setObjectName(QStringLiteral("DialogSchalteigenschaften"));
    setWindowTitle(QStringLiteral("Sichtbarkeit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAlignment(Qt::AlignRight);
    Bitmaske->setMaxVisibleItems(16);
    auto *raster = new QGridLayout;
    raster->addWidget(LabelAktion, 0, 0);
    raster->addWidget(Aktion, 0, 1, 1, 3);
    raster->addWidget(LabelVar, 1, 0);
    raster->addWidget(Varibox, 1, 1, 1, 3);
    raster->addWidget(Label1, 2, 0, 1, 4);
    raster->addWidget(LabelBit, 3, 0);
    raster->addWidget(Bitmaske, 3, 1);
    raster->addWidget(LabelGleich, 3, 2);
    raster->addWidget(BPruefung, 3, 3);
    raster->addWidget(LabelWert, 4, 0);
    raster->addWidget(WPruefung, 4, 1);
    raster->addWidget(Edit1, 4, 2, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(raster);
    layout->addStretch();
    connect(Aktion, &QComboBox::currentIndexChanged, this, &TDialogSchalteigenschaften::AktionClick);
}

void TDialogSchalteigenschaften::showEvent(QShowEvent *event)
{
    tSatzDialog::showEvent(event);
    // Filling once keeps the user's input when the dialog is hidden and shown again.
    if (!m_gefuellt)
        FormShow();
}

void TDialogSchalteigenschaften::FormShow()
{
    using namespace SprachTexte;
    m_gefuellt = true;
    setToolTip(text(DialogSwitch::Hint));
    setWindowTitle(text(DialogSwitch::Caption));
    Aktion->setToolTip(text(DialogSwitch::HAktion));
    LabelAktion->setText(text(DialogSwitch::CAktion));
    Aktion->setItemText(0, text(DialogSwitch::CAktion1));
    Aktion->setItemText(1, text(DialogSwitch::CAktion2));
    Aktion->setItemText(2, text(DialogSwitch::CAktion3));
    Varibox->setToolTip(text(DialogSwitch::HVar));
    LabelVar->setText(text(DialogSwitch::CVar));
    Label1->setText(text(DialogSwitch::CLabel));
    LabelBit->setText(text(DialogSwitch::CBit));
    LabelWert->setText(text(DialogSwitch::CCheckWert));
    Edit1->setToolTip(text(DialogSwitch::HWert));
    knopfTexte();

    m_art = SchaltArt;
    m_grenzwert = SchaltGrenzwert;
    // Kept apart from m_grenzwert, which may be adjusted for display below; this copy goes back
    // unchanged when the rule was not edited.
    m_grenzwertEin = SchaltGrenzwert;
    m_varIdx = SchaltVarIdx;

    // Without the blocker, setting the index of Aktion would run AktionClick in the middle of
    // filling. The function calls zeigen itself at the end instead.
    const QSignalBlocker sperre(Aktion);
    Varibox->clear();
    int treffer = -1;
    if (m_variablen)
        for (const auto &v : *m_variablen) {
            // The count before addItem is the position the coming entry will get. The first
            // variable with the index wins.
            if (treffer < 0 && v->VariablenIndex == m_varIdx)
                treffer = Varibox->count();
            Varibox->addItem(v->VariablenName);
        }
    // With no match nothing is selected, and m_varIdx survives until the user picks a variable.
    Varibox->setCurrentIndex(treffer);
    // Codes 1 to 5 are the list positions plus one, so 4 selects position 3, "=>". Code 6 has no
    // entry of its own and shows "=", as do the codes that are not value comparisons.
    WPruefung->setCurrentIndex(m_art >= 1 && m_art <= 5 ? m_art - 1 : 2);
    BPruefung->setCurrentIndex(m_art == 7 || m_art == 8 ? m_art - 7 : 1);
    // Codes above 8 show as no rule, yet they are given back unchanged if the user leaves the rule
    // alone.
    const Art art = m_art == 0 ? Keine : (m_art <= 6 ? Wert : (m_art <= 8 ? Bit : Keine));
    Aktion->setCurrentIndex(art);
    if (art == Bit) {
        // An empty mask has no bit to show, so it is displayed as bit 0.
        if (m_grenzwert == 0)
            m_grenzwert = 1;
        // The list can show a single bit, so the highest one set within the lower 16 wins: a mask
        // of 5 has bits 0 and 2 and selects 2.
        const int64_t maske = qvx::Rounding::halfEven(m_grenzwert);
        int bit = 0;
        for (int i = 0; i < 16; ++i)
            if (maske & (int64_t(1) << i))
                bit = i;
        Bitmaske->setCurrentIndex(bit);
    }
    if (art == Wert)
        Edit1->setText(ganz(m_grenzwert));
    zeigen(art);
    // Must come after the last change to a control, or the filling itself would count as an edit.
    m_start = stand();
}

// Choosing the value comparison puts the loaded limit into the field again, replacing what was
// typed there before. A bit rule with mask 8 therefore offers 8 as its value.
void TDialogSchalteigenschaften::AktionClick()
{
    const Art art = Art(std::max(0, Aktion->currentIndex()));
    if (art == Wert)
        Edit1->setText(ganz(m_grenzwert));
    zeigen(art);
}

void TDialogSchalteigenschaften::zeigen(Art art)
{
    const bool regel = art != Keine;
    for (QWidget *w : {static_cast<QWidget *>(LabelVar), static_cast<QWidget *>(Varibox), static_cast<QWidget *>(Label1)})
        w->setVisible(regel);
    for (QWidget *w : {static_cast<QWidget *>(LabelBit), static_cast<QWidget *>(Bitmaske),
                       static_cast<QWidget *>(LabelGleich), static_cast<QWidget *>(BPruefung)})
        w->setVisible(art == Bit);
    for (QWidget *w : {static_cast<QWidget *>(LabelWert), static_cast<QWidget *>(WPruefung),
                       static_cast<QWidget *>(Edit1)})
        w->setVisible(art == Wert);
}

TDialogSchalteigenschaften::Stand TDialogSchalteigenschaften::stand() const
{
    return {Aktion->currentIndex(), Varibox->currentIndex(), Bitmaske->currentIndex(),
            BPruefung->currentIndex(), WPruefung->currentIndex(), Edit1->text()};
}

// The variable is levelled out because uebernehmen handles it separately. Changing only the
// variable thus keeps the exact limit: 2.5 is displayed as "2" but stays 2.5.
bool TDialogSchalteigenschaften::regelGeaendert() const
{
    Stand jetzt = stand();
    jetzt.var = m_start.var;
    return !(jetzt == m_start);
}

bool TDialogSchalteigenschaften::uebernehmen()
{
    // Work on local copies of the loaded rule, so a rejected input leaves the globals untouched.
    uint16_t art = m_art, varIdx = m_varIdx;
    double grenzwert = m_grenzwertEin;
    if (regelGeaendert()) {
        switch (Art(std::max(0, Aktion->currentIndex()))) {
        case Keine:
            art = 0;
            grenzwert = 0;
            break;
        case Bit:
            art = uint16_t(7 + std::max(0, BPruefung->currentIndex()));
            if (Bitmaske->currentIndex() >= 0)
                grenzwert = double(1 << Bitmaske->currentIndex());
            break;
        case Wert: {
            bool ok = false;
            const qlonglong wert = Edit1->text().trimmed().toLongLong(&ok);
            // Parsing in 64 bits lets a number such as 3000000000 be read and then refused by the
            // range check. Empty text and fractions fail in the conversion itself.
            if (!ok || wert < INT32_MIN || wert > INT32_MAX) {
                meldung(MsgFehler, text(SprachTexte::DialogSwitch::EWert).replace(u'%', Edit1->text()), Edit1);
                return false;
            }
            art = uint16_t(1 + std::max(0, WPruefung->currentIndex()));
            grenzwert = double(wert);
            break;
        }
        }
    }
    // The index changes only when another entry is selected, so a variable that was not in the
    // list at filling keeps its index through OK.
    if (Varibox->currentIndex() != m_start.var && Varibox->currentIndex() >= 0 && m_variablen) {
        const QString name = Varibox->currentText();
        for (const auto &v : *m_variablen)
            if (v->VariablenName == name) {
                varIdx = v->VariablenIndex;
                break;
            }
    }
    SchaltArt = art;
    SchaltGrenzwert = grenzwert;
    SchaltVarIdx = varIdx;
    return true;
}

bool sichtbarkeit_bearbeiten(QWidget *parent, tGrafikobjekt &objekt, tBild *bild)
{
    // The globals must hold the object's rule before the dialog is shown, because FormShow reads
    // them at that point.
    objekt.getswitchdata(SchaltArt, SchaltGrenzwert, SchaltVarIdx);
    TDialogSchalteigenschaften dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The snapshot has to be taken before setswitchdata, so that it holds the old rule.
    if (bild)
        bild->UnDoPush();
    objekt.setswitchdata(SchaltArt, SchaltGrenzwert, SchaltVarIdx);
    return true;
}
