#include "TDialogObjektBargraf.h"

#include "tObjektBargraf.h"

#include "DialogHilfen.h"  // editor/model/dialogs
#include "MsgInfo.h"       // editor/model
#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model
#include "tVariable.h"     // editor/model

#include "Rounding.h" // platform

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <limits>

namespace {

QLineEdit *zahlfeld(QWidget *eltern, const char *name)
{
    auto *feld = element<QLineEdit>(eltern, name);
    feld->setAlignment(Qt::AlignRight);
    feld->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), feld));
    return feld;
}

QString ganz(const real48 &wert)
{
    return QString::number(qvx::Rounding::halfEven(qvx::Real48::toDouble(wert)));
}

} // namespace

TDialogObjektBargraf::TDialogObjektBargraf(tObjektBargraf &objekt, QWidget *parent,
                                           const std::vector<std::unique_ptr<tVariable>> *variablen)
    : tSatzDialog(parent, "Buttom_OK", "Buttom_Cancel")
    , LabelVariable(element<QLabel>(this, "LabelVariable"))
    , Varibox(element<QComboBox>(this, "Varibox"))
    , LabelMax(element<QLabel>(this, "LabelMax"))
    , Edit1(zahlfeld(this, "Edit1"))
    , LabelMin(element<QLabel>(this, "LabelMin"))
    , Edit2(zahlfeld(this, "Edit2"))
    , LabelRichtung(element<QLabel>(this, "LabelRichtung"))
    , Laufrichtung(element<QComboBox>(this, "Laufrichtung"))
    , m_objekt(objekt)
    , m_variablen(variablen ? variablen : projektliste(&tProjekt::variablen))
{
    setObjectName(QStringLiteral("DialogObjektBargraf"));
    Laufrichtung->addItems({QString(), QString(), QString(), QString()});
    auto *form = new QFormLayout;
    form->addRow(LabelVariable, Varibox);
    form->addRow(LabelMax, Edit1);
    form->addRow(LabelMin, Edit2);
    form->addRow(LabelRichtung, Laufrichtung);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(form);
    layout->addStretch();
    texteSetzen();
    fuellen();
}

void TDialogObjektBargraf::texteSetzen()
{
    using namespace SprachTexte::DialogBargraf;
    setToolTip(text(Hint));
    setWindowTitle(text(Caption));
    Varibox->setToolTip(text(HVariable));
    LabelVariable->setText(text(CVariable));
    Edit1->setToolTip(text(HMaxWert));
    LabelMax->setText(text(CMaxWert));
    Edit2->setToolTip(text(HMinWert));
    LabelMin->setText(text(CMinWert));
    Laufrichtung->setToolTip(text(HRichtung));
    LabelRichtung->setText(text(CRichtung));
    const SprachText *richtungen[] = {&CRichtung1, &CRichtung2, &CRichtung3, &CRichtung4};
    for (int i = 0; i < 4; ++i)
        Laufrichtung->setItemText(i, text(*richtungen[i]));
    knopfTexte();
}

void TDialogObjektBargraf::fuellen()
{
    variablenFuellen(Varibox, m_variablen, m_objekt.badresse);
    Edit1->setText(ganz(m_objekt.maxwert));
    Edit2->setText(ganz(m_objekt.minwert));
    Laufrichtung->setCurrentIndex(m_objekt.laufrichtung < 4 ? m_objekt.laufrichtung : -1);
}

bool TDialogObjektBargraf::uebernehmen()
{
    const int anzahl = m_variablen ? int(m_variablen->size()) : 0;
    if (Varibox->currentIndex() < 0 || Varibox->currentIndex() >= anzahl) {
        meldung(MsgWarnung, SprachTexte::DialogObjektBargraf::EWrongVariable, Varibox);
        return false;
    }
    constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    const std::optional<int32_t> max = zahl(Edit1->text(), lo, hi);
    const std::optional<int32_t> min = zahl(Edit2->text(), lo, hi);
    for (auto [wert, feld] : {std::pair{max, Edit1}, {min, Edit2}})
        if (!wert) {
            meldung(MsgWarnung, prozent_durch_text(text(SprachTexte::DialogEinAusObj::ERange), feld->text()), feld);
            return false;
        }
    const QString name = Varibox->currentText();
    for (const auto &v : *m_variablen)
        if (v->VariablenName == name) {
            m_objekt.badresse = v->VariablenIndex;
            break;
        }
    m_objekt.laufrichtung = uint8_t(std::max(0, Laufrichtung->currentIndex()));
    m_objekt.maxwert = qvx::Real48::fromDouble(*max);
    m_objekt.minwert = qvx::Real48::fromDouble(*min);
    m_objekt.changed = true;
    return true;
}

bool bargraf_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern)
{
    auto *bargraf = dynamic_cast<tObjektBargraf *>(&objekt);
    return bargraf && TDialogObjektBargraf(*bargraf, eltern).exec() == QDialog::Accepted;
}
