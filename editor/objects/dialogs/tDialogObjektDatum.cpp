/*
 * Edits the order, number format, separator and font of a date field in a modal dialog that
 * datum_bearbeiten opens. The constructor builds the controls, loads them from the field and has
 * each later change redraw the preview. status() turns the controls into format bits for both the
 * preview and the stored value, so what the user sees is what OK writes. This class changes the
 * field's status and Tz only in uebernehmen; until then the controls alone hold the edits.
 */
#include "tDialogObjektDatum.h"

#include "tObjektDatum.h" // editor/objects

#include "DialogHilfen.h"  // editor/model/dialogs
#include "tSprachObjekt.h" // editor/model

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

tDialogObjektDatum::tDialogObjektDatum(tObjektDatum &objekt, QWidget *parent)
    : tAnkerTextDialog(parent, "AdvToolBarButton1", "AdvToolBarButton2", "AdvGroupBox2", objekt)
    , m_datum(objekt)
{
    setObjectName(QStringLiteral("DialogObjektDatum"));
    setWindowTitle(QStringLiteral("Objekt Datumausgabe"));
    MTJ = element<QRadioButton>(this, "MTJ");
    TMJ = element<QRadioButton>(this, "TMJ");
    JMT = element<QRadioButton>(this, "JMT");
    // The group keeps at most one order checked. status() relies on this, as its three order tests
    // overwrite one another instead of combining.
    auto *reihenfolge = new QButtonGroup(this);
    for (QRadioButton *knopf : {MTJ, TMJ, JMT})
        reihenfolge->addButton(knopf);
    TMN = element<QCheckBox>(this, "TMN");
    MMN = element<QCheckBox>(this, "MMN");
    JHA = element<QCheckBox>(this, "JHA");
    TZ_Str = element<QLineEdit>(this, "TZ_Str");
    Label1 = element<QLabel>(this, "Label1");
    Label2 = element<QLabel>(this, "Label2");
    Label3 = element<QLabel>(this, "Label3");
    fontLabel = new QLabel(this);

    auto *raster = new QGridLayout;
    raster->addWidget(fontLabel, 0, 0);
    raster->addWidget(fontbox, 0, 1, 1, 2);
    raster->addWidget(Label1, 1, 0);
    raster->addWidget(Label3, 1, 1);
    QRadioButton *const ordnungen[] = {MTJ, TMJ, JMT};
    QCheckBox *const formate[] = {TMN, MMN, JHA};
    // Rows 2 to 4 place an order button beside a format box. The pairing is only visual: status()
    // reads the two columns independently.
    for (int i = 0; i < 3; ++i) {
        raster->addWidget(ordnungen[i], 2 + i, 0);
        raster->addWidget(formate[i], 2 + i, 1, 1, 2);
    }
    raster->addWidget(Label2, 5, 0);
    raster->addWidget(TZ_Str, 5, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(raster);
    layout->addWidget(vorschauRahmen);

    // The list type is spelled out because radio buttons and check boxes have no common type to
    // deduce.
    for (QAbstractButton *knopf : std::initializer_list<QAbstractButton *>{MTJ, TMJ, JMT, TMN, MMN, JHA})
        connect(knopf, &QAbstractButton::toggled, this, &tDialogObjektDatum::vorschauNeu);
    connect(TZ_Str, &QLineEdit::textChanged, this, &tDialogObjektDatum::vorschauNeu);
    // The signals are already connected, so each control that changes while loading also runs
    // vorschauNeu.
    werteZeigen();
    texteSetzen();
}

void tDialogObjektDatum::werteZeigen()
{
    // Checked first as the default. A status of 0 matches nothing below and leaves TMJ on; with
    // JMT and TMN set, checking JMT switches TMJ off through the group. If several orders match,
    // the last in the table stays.
    TMJ->setChecked(true);
    const std::pair<QAbstractButton *, uint8_t> bits[] = {
        {MTJ, tObjektDatum::MTJ}, {TMJ, tObjektDatum::TMJ}, {JMT, tObjektDatum::JMT},
        {TMN, tObjektDatum::TMN}, {MMN, tObjektDatum::MMN}, {JHA, tObjektDatum::JHA}};
    for (const auto &[knopf, bit] : bits)
        if (m_datum.status & bit)
            knopf->setChecked(true);
    TZ_Str->setText(m_datum.Tz);
}

void tDialogObjektDatum::texteSetzen()
{
    using namespace SprachTexte;
    setToolTip(text(DialogDatumObj::Hint));
    setWindowTitle(text(DialogDatumObj::Caption));
    fontbox->setToolTip(text(DialogDatumObj::HFont));
    fontLabel->setText(text(DialogDatumObj::CFont));
    Label1->setText(text(DialogDatumObj::CLabel1));
    MTJ->setText(text(DialogDatumObj::CMTJ));
    TMJ->setText(text(DialogDatumObj::CTMJ));
    JMT->setText(text(DialogDatumObj::CJMT));
    Label2->setText(text(DialogDatumObj::CLabel2));
    TZ_Str->setToolTip(text(DialogDatumObj::HLabel2));
    Label3->setText(text(DialogDatumObj::CLabel3));
    TMN->setText(text(DialogDatumObj::CTMN));
    MMN->setText(text(DialogDatumObj::CMMN));
    JHA->setText(text(DialogDatumObj::CJHA));
    vorschauRahmen->setTitle(text(DialogDatumObj::CLabel4));
    knopfTexte();
}

void tDialogObjektDatum::showEvent(QShowEvent *event)
{
    // Looked up again at each show, not just at construction; only captions and tooltips change,
    // so the user's input stays.
    texteSetzen();
    tAnkerTextDialog::showEvent(event);
}

uint8_t tDialogObjektDatum::status() const
{
    // Built from zero, so the result holds nothing but what these six controls stand for.
    uint8_t wert = 0;
    if (MTJ->isChecked())
        wert = tObjektDatum::MTJ;
    if (TMJ->isChecked())
        wert = tObjektDatum::TMJ;
    if (JMT->isChecked())
        wert = tObjektDatum::JMT;
    if (TMN->isChecked())
        wert |= tObjektDatum::TMN;
    if (MMN->isChecked())
        wert |= tObjektDatum::MMN;
    if (JHA->isChecked())
        wert |= tObjektDatum::JHA;
    return wert;
}

QString tDialogObjektDatum::vorschautext() const
{
    // Formats the unsaved control values with the date object's own static function, so m_datum
    // need not be touched for a preview.
    return tObjektDatum::datumstext(status(), TZ_Str->text(), QDate::currentDate());
}

bool tDialogObjektDatum::uebernehmen()
{
    // Both values are stored before abschliessen() so that it works with the new format. No input
    // can be refused here, hence the fixed true.
    m_datum.status = status();
    m_datum.Tz = TZ_Str->text();
    abschliessen();
    return true;
}

bool datum_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern)
{
    // An object of another type gives null, and the function returns false without opening a
    // dialog.
    auto *datum = dynamic_cast<tObjektDatum *>(&objekt);
    return datum && tDialogObjektDatum(*datum, eltern).exec() == QDialog::Accepted;
}
