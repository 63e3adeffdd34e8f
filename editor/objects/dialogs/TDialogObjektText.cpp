/*
 * Edits the text and font of a static text object in a modal dialog. Typing in the text field
 * refreshes a preview, which asks vorschautext() for the current entry. The object's text is
 * replaced only in uebernehmen(), once the entry has passed its length test.
 */
#include "TDialogObjektText.h"

#include "tObjektText.h" // editor/objects

#include "MsgInfo.h"       // editor/model
#include "tPaintBox.h"     // editor/model/dialogs
#include "tSprachObjekt.h" // editor/model

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

TDialogObjektText::TDialogObjektText(tObjektText &objekt, QWidget *parent)
    : tAnkerTextDialog(parent, "AdvToolBarButton1", "Buttom_Cancel", "GroupBox3", objekt)
    , m_text(objekt)
{
    setObjectName(QStringLiteral("DialogObjektText"));
    setWindowTitle(QStringLiteral("Objekt Text"));
    Edit1 = new QLineEdit(objekt.TextString, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    textLabel = new QLabel(this);
    fontLabel = new QLabel(this);
    auto *felder = new QFormLayout;
    felder->addRow(fontLabel, fontbox);
    felder->addRow(textLabel, Edit1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(felder);
    layout->addWidget(vorschauRahmen);
    // Connected after Edit1 has its start text, so building the dialog sets off no preview update
    // from here.
    connect(Edit1, &QLineEdit::textChanged, this, &TDialogObjektText::vorschauNeu);
    texteSetzen();
}

void TDialogObjektText::texteSetzen()
{
    using namespace SprachTexte;
    setToolTip(text(DialogText::Hint));
    setWindowTitle(text(DialogText::Caption));
    knopfTexte();
    textLabel->setText(text(DialogText::CText));
    Edit1->setPlaceholderText(text(DialogText::VText));
    fontLabel->setText(text(DialogText::CFont));
    vorschauRahmen->setTitle(text(DialogText::CPreview));
}

void TDialogObjektText::showEvent(QShowEvent *event)
{
    texteSetzen();
    tAnkerTextDialog::showEvent(event);
}

QString TDialogObjektText::vorschautext() const
{
    return Edit1->text();
}

bool TDialogObjektText::uebernehmen()
{
    // Tested before m_text is touched, so a refused entry leaves the object's text as it was. A
    // single blank has length 1 and passes.
    if (Edit1->text().isEmpty()) {
        meldung(MsgWarnung, SprachTexte::DialogText::EWrongTextLength, Edit1);
        return false;
    }
    m_text.TextString = Edit1->text();
    abschliessen();
    return true;
}

bool text_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern)
{
    auto *text = dynamic_cast<tObjektText *>(&objekt);
    // For an object of another type the cast gives null, and && returns false without opening a
    // dialog.
    return text && TDialogObjektText(*text, eltern).exec() == QDialog::Accepted;
}
