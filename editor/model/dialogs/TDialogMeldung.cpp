/*
 * Edits number and text of the message that the global AktMeldung points to. Showing the dialog
 * copies both into the edit fields, and uebernehmen writes them back once the number is in range
 * and unique in m_meldungen. The list is only read here, but it has to outlive the dialog because
 * just its pointer is kept.
 */
#include "TDialogMeldung.h"

#include "DialogHilfen.h"
#include "MsgInfo.h"
#include "tSprachObjekt.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

tMeldung *AktMeldung = nullptr;

TDialogMeldung::TDialogMeldung(QWidget *parent, const tMeldungen *meldungen)
    : tSatzDialog(parent, "ToolButton6", "ToolButton7")
    , m_meldungen(meldungen ? meldungen : projektliste(&tProjekt::meldungen))
{
    setObjectName(QStringLiteral("DialogMeldung"));
    setWindowTitle(QStringLiteral("Prozessmeldung"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    nurZiffern(Edit2, 5);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    LabelNummer = new QLabel(this);
    LabelText = new QLabel(this);
    auto *felder = new QFormLayout;
    felder->addRow(LabelNummer, Edit2);
    felder->addRow(LabelText, Edit1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(felder);
    feldbreite(Edit1, 60);
}

void TDialogMeldung::showEvent(QShowEvent *event)
{
    setWindowTitle(text(SprachTexte::DialogMeldung::Caption));
    setToolTip(text(SprachTexte::DialogMeldung::Hint));
    LabelNummer->setText(text(SprachTexte::DialogMeldung::CNummer));
    Edit2->setToolTip(text(SprachTexte::DialogMeldung::HNummer));
    LabelText->setText(text(SprachTexte::TabMeldung::CListItem1));
    Edit1->setToolTip(text(SprachTexte::DialogMeldung::HText));
    knopfTexte();
    // Without a message the fields keep their content, and uebernehmen then succeeds without
    // storing anything.
    if (AktMeldung) {
        Edit2->setText(QString::number(AktMeldung->MeldeNummer));
        Edit1->setText(AktMeldung->MeldeText);
    }
    tSatzDialog::showEvent(event);
}

bool TDialogMeldung::uebernehmen()
{
    if (!AktMeldung)
        return true;
    const std::optional<int32_t> nummer = zahl(Edit2->text(), tMeldung::MinNummer, tMeldung::MaxNummer);
    if (!nummer) {
        meldung(MsgWarnung, SprachTexte::DialogMeldung::ENummer, Edit2);
        return false;
    }
    // Without a list the number is checked for its range only.
    if (m_meldungen) {
        for (const auto &andere : *m_meldungen) {
            // The edited message is skipped by address, so keeping its own number is allowed. With
            // the numbers 1, 2 and 7 in the list and message 2 being edited, 2 passes and 7 is
            // refused.
            if (andere.get() != AktMeldung && andere->MeldeNummer == *nummer) {
                meldung(MsgWarnung, SprachTexte::DialogMeldung::EDoppelt, Edit2);
                return false;
            }
        }
    }
    // Reached only after all checks, so number and text change together or not at all. The range
    // check keeps the cast lossless.
    AktMeldung->MeldeNummer = static_cast<uint16_t>(*nummer);
    AktMeldung->MeldeText = Edit1->text();
    return true;
}
