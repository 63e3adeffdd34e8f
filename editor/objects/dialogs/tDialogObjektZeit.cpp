/*
 * Edits the hour mode, leading zero, markers, separator and font of a time field, with a live
 * preview. The constructor builds the controls, attaches the length limits, loads the values and
 * only then connects the signals. status() supplies the format bits for both the preview and
 * uebernehmen, which is where this class writes to the field. modusZeigen ties the marker controls
 * to the hour mode and refreshes the preview along with them.
 */
#include "tDialogObjektZeit.h"

#include "tObjektZeit.h" // editor/objects

#include "DialogHilfen.h"  // editor/model/dialogs
#include "tSprachObjekt.h" // editor/model

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTime>
#include <QValidator>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Typing may not make the text longer than `max` characters; a longer text
// that was set stays and may be shortened.
class Tipplaenge : public QValidator {
public:
    // The edit is also the parent and so deletes the validator. m_bisher follows the edit's length
    // through textChanged, including texts set by code.
    Tipplaenge(QLineEdit *feld, int max)
        : QValidator(feld)
        , m_max(max)
    {
        // The edit tells its text only after this validator let it pass.
        connect(feld, &QLineEdit::textChanged, this, [this](const QString &text) { m_bisher = text.size(); });
    }
    State validate(QString &eingabe, int &) const override
    {
        // With a limit of 2 and a loaded text of 4 characters, deleting one passes because 3 <= 4,
        // and m_bisher drops to 3; typing it back is refused because 4 exceeds both. Replacing
        // characters at equal length passes too. An overlong text that was loaded thus can only
        // keep its length or shrink.
        return eingabe.size() <= m_max || eingabe.size() <= m_bisher ? Acceptable : Invalid;
    }

private:
    int m_max;
    qsizetype m_bisher = 0;
};

// The validator must be attached before the edit gets its text. Otherwise it would miss the
// textChanged of a long loaded text, and m_bisher would still be 0 when the user tries to shorten
// it.
QLineEdit *kurzfeld(QWidget *eltern, const char *name, int max)
{
    auto *feld = element<QLineEdit>(eltern, name);
    feld->setValidator(new Tipplaenge(feld, max));
    return feld;
}

// Radio buttons with the same parent exclude one another by default. Without separate groups,
// choosing a leading-zero option would clear the hour mode.
void gruppe(QObject *eltern, QRadioButton *a, QRadioButton *b)
{
    auto *g = new QButtonGroup(eltern);
    g->addButton(a);
    g->addButton(b);
}

} // namespace

tDialogObjektZeit::tDialogObjektZeit(tObjektZeit &objekt, QWidget *parent, bool neu)
    : tAnkerTextDialog(parent, "Buttom_OK", "Buttom_Cancel", "AdvGroupBox2", objekt)
    , m_zeit(objekt)
{
    setObjectName(QStringLiteral("DialogObjektZeit"));
    setWindowTitle(QStringLiteral("Objekt Zeitausgabe"));
    std12 = element<QRadioButton>(this, "std12");
    std24 = element<QRadioButton>(this, "std24");
    ofn = element<QRadioButton>(this, "ofn");
    mfn = element<QRadioButton>(this, "mfn");
    gruppe(this, std12, std24);
    gruppe(this, ofn, mfn);
    AM_str = kurzfeld(this, "AM_str", 2);
    pm_str = kurzfeld(this, "pm_str", 2);
    tz_str = kurzfeld(this, "tz_str", 1);
    Label1 = element<QLabel>(this, "Label1");
    Label2 = element<QLabel>(this, "Label2");
    Label3 = element<QLabel>(this, "Label3");
    Label4 = element<QLabel>(this, "Label4");
    Label5 = element<QLabel>(this, "Label5");
    fontLabel = new QLabel(this);

    auto *raster = new QGridLayout;
    raster->addWidget(fontLabel, 0, 0);
    raster->addWidget(fontbox, 0, 1, 1, 3);
    raster->addWidget(Label5, 1, 0);
    // "Führende Null" heads the two choices it sets.
    raster->addWidget(Label4, 1, 3);
    raster->addWidget(std12, 2, 0);
    raster->addWidget(Label1, 2, 1);
    raster->addWidget(AM_str, 2, 2);
    raster->addWidget(ofn, 2, 3);
    raster->addWidget(std24, 3, 0);
    raster->addWidget(Label2, 3, 1);
    raster->addWidget(pm_str, 3, 2);
    raster->addWidget(mfn, 3, 3);
    raster->addWidget(Label3, 4, 0, 1, 2);
    raster->addWidget(tz_str, 4, 2);
    raster->setHorizontalSpacing(12);
    // Limits only the visible width; the number of characters is the validator's concern.
    for (QLineEdit *feld : {AM_str, pm_str, tz_str})
        feld->setMaximumWidth(feld->fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(raster);
    layout->addWidget(vorschauRahmen);

    // Loaded before the signals are connected, so the slots do not run for half-loaded values. The
    // direct call of modusZeigen then sets the enabled state and the preview once.
    werteZeigen(neu);
    modusZeigen();
    // One button of each pair is enough: the group switches the other one the opposite way, so
    // each change is reported once.
    connect(std12, &QRadioButton::toggled, this, &tDialogObjektZeit::modusZeigen);
    connect(mfn, &QRadioButton::toggled, this, &tDialogObjektZeit::vorschauNeu);
    for (QLineEdit *feld : {AM_str, pm_str, tz_str})
        connect(feld, &QLineEdit::textChanged, this, &tDialogObjektZeit::vorschauNeu);
    texteSetzen();
}

// Bits that are not set select std12 and ofn, so a status of 0 shows 12 hours without a leading
// zero. `neu` replaces just the two markers; mode and separator still come from the field.
void tDialogObjektZeit::werteZeigen(bool neu)
{
    (m_zeit.status & tObjektZeit::Std24 ? std24 : std12)->setChecked(true);
    (m_zeit.status & tObjektZeit::FuehrendeNull ? mfn : ofn)->setChecked(true);
    AM_str->setText(neu ? text(SprachTexte::DialogZeit::V_AM) : m_zeit.stAM);
    pm_str->setText(neu ? text(SprachTexte::DialogZeit::V_PM) : m_zeit.stPM);
    tz_str->setText(m_zeit.Tz);
}

void tDialogObjektZeit::modusZeigen()
{
    // The marker edits are only disabled, not cleared: their texts return with the 12-hour mode,
    // and uebernehmen stores them in either mode.
    const bool zwoelf = std12->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Label2, AM_str, pm_str})
        w->setEnabled(zwoelf);
    vorschauNeu();
}

void tDialogObjektZeit::texteSetzen()
{
    using namespace SprachTexte;
    setToolTip(text(DialogZeit::Hint));
    setWindowTitle(text(DialogZeit::Caption));
    fontLabel->setText(text(DialogZeit::CFont));
    Label5->setText(text(DialogZeit::CLabel1));
    Label1->setToolTip(text(DialogZeit::HVormittag));
    Label1->setText(text(DialogZeit::CVormittag));
    std12->setToolTip(text(DialogZeit::HStd12));
    std12->setText(text(DialogZeit::CStd12));
    Label2->setToolTip(text(DialogZeit::HNachmittag));
    Label2->setText(text(DialogZeit::CNachmittag));
    std24->setToolTip(text(DialogZeit::HStd24));
    std24->setText(text(DialogZeit::CStd24));
    AM_str->setToolTip(text(DialogZeit::H_AM));
    pm_str->setToolTip(text(DialogZeit::H_PM));
    Label3->setToolTip(text(DialogZeit::HTrenn));
    tz_str->setToolTip(text(DialogZeit::HTrenn));
    Label3->setText(text(DialogZeit::CTrenn));
    Label4->setToolTip(text(DialogZeit::HFNull));
    Label4->setText(text(DialogZeit::CFNull));
    ofn->setToolTip(text(DialogZeit::HOFN));
    ofn->setText(text(DialogZeit::COFN));
    mfn->setToolTip(text(DialogZeit::HMFN));
    mfn->setText(text(DialogZeit::CMFN));
    vorschauRahmen->setTitle(text(DialogZeit::CPreView));
    knopfTexte();
}

void tDialogObjektZeit::showEvent(QShowEvent *event)
{
    // Leaves the three edits alone, so showing the dialog again does not lose typed text.
    texteSetzen();
    tAnkerTextDialog::showEvent(event);
}

uint8_t tDialogObjektZeit::status() const
{
    // std24 with mfn gives both bits, std12 with ofn gives 0. The cast is needed because | yields
    // an int.
    return uint8_t((std24->isChecked() ? tObjektZeit::Std24 : 0) | (mfn->isChecked() ? tObjektZeit::FuehrendeNull : 0));
}

QString tDialogObjektZeit::vorschautext() const
{
    // Works from the controls' current texts and reads the clock at each call, without storing
    // anything in the field.
    return tObjektZeit::zeittext(status(), AM_str->text(), pm_str->text(), tz_str->text(), QTime::currentTime());
}

bool tDialogObjektZeit::uebernehmen()
{
    // All four values are in the field before abschliessen() runs, so it sees the finished format.
    m_zeit.status = status();
    m_zeit.stAM = AM_str->text();
    m_zeit.stPM = pm_str->text();
    m_zeit.Tz = tz_str->text();
    abschliessen();
    return true;
}

bool zeit_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern, bool neu)
{
    // An object that is no time field ends here with false. For a new field the language's markers
    // are only shown at first; they reach the object with OK, not on cancel.
    auto *zeit = dynamic_cast<tObjektZeit *>(&objekt);
    return zeit && tDialogObjektZeit(*zeit, eltern, neu).exec() == QDialog::Accepted;
}
