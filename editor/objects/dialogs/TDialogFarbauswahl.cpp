/*
 * Mixes an RGB colour from three bars, three number fields and a preview. The bars hold the state:
 * a typed number moves its bar, and a moved bar runs SBarRedChange(), which works out FFarbe, the
 * preview, the bar gradients and the field texts. farbe_waehlen() wraps this for callers: it
 * presets the shared instance, runs it modally and hands the result back after OK.
 */
#include "TDialogFarbauswahl.h"

#include "tSprachObjekt.h" // editor/model

#include "ColorValue.h" // platform

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

TDialogFarbauswahl *DialogFarbauswahl = nullptr;

namespace {

QString farbname(uint32_t farbe)
{
    // name() gives "#rrggbb", a form that style sheets understand, while the number itself carries
    // blue in its high byte.
    return qvx::ColorValue::toQColor(farbe).name();
}

QSlider *balken(QWidget *eltern, const char *name)
{
    auto *b = new QSlider(Qt::Horizontal, eltern);
    b->setObjectName(QLatin1String(name));
    b->setRange(0, 255);
    return b;
}

QLineEdit *feld(QWidget *eltern, const char *name)
{
    auto *f = new QLineEdit(QStringLiteral("0"), eltern);
    f->setObjectName(QLatin1String(name));
    f->setAlignment(Qt::AlignRight);
    f->setMaxLength(6);
    f->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), f));
    return f;
}

QLabel *beschriftung(QWidget *eltern, const char *name, const char *text)
{
    auto *l = new QLabel(QString::fromUtf8(text), eltern);
    l->setObjectName(QLatin1String(name));
    return l;
}

// The run of colours a bar reaches, from `von` to `bis`, as its groove.
QString verlauf(uint32_t von, uint32_t bis)
{
    return QStringLiteral("QSlider::groove:horizontal { height: 10px; background: qlineargradient(x1:0, y1:0, "
                          "x2:1, y2:0, stop:0 %1, stop:1 %2); }")
        .arg(farbname(von), farbname(bis));
}

} // namespace

// The two button pointers are taken out of Knoepfe, which must therefore be declared before them
// in the class. The German label texts stand in until FormActivate() fetches the translated ones.
TDialogFarbauswahl::TDialogFarbauswahl(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), PnlMix(new QFrame(this)),
      SBarRed(balken(this, "SBarRed")), SBarGreen(balken(this, "SBarGreen")), SBarBlue(balken(this, "SBarBlue")),
      Vred(feld(this, "Vred")), Vgreen(feld(this, "Vgreen")), VBlue(feld(this, "VBlue")),
      Label1(beschriftung(this, "Label1", "Vorschau")), Label2(beschriftung(this, "Label2", "Rot")),
      Label3(beschriftung(this, "Label3", "Grün")), Label4(beschriftung(this, "Label4", "Blau")), Knoepfe(this),
      OKButtom(Knoepfe.OKButton), AbbruchButtom(Knoepfe.CancelButton)
{
    setObjectName(QStringLiteral("DialogFarbauswahl"));
    setWindowTitle(QStringLiteral("RGB-Farbe"));
    setStyleSheet(QStringLiteral("TDialogFarbauswahl { border: 1px solid palette(dark); }"));
    OKButtom->setObjectName(QStringLiteral("OKButtom"));
    AbbruchButtom->setObjectName(QStringLiteral("AbbruchButtom"));
    PnlMix->setObjectName(QStringLiteral("PnlMix"));
    PnlMix->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PnlMix->setAutoFillBackground(true);
    PnlMix->setMinimumHeight(40);

    auto *raster = new QGridLayout;
    raster->addWidget(Label1, 0, 0);
    raster->addWidget(PnlMix, 0, 1, 1, 2);
    const std::tuple<QLabel *, QSlider *, QLineEdit *> zeilen[] = {
        {Label2, SBarRed, Vred}, {Label3, SBarGreen, Vgreen}, {Label4, SBarBlue, VBlue}};
    int zeile = 1;
    for (auto [label, bar, edit] : zeilen) {
        raster->addWidget(label, zeile, 0);
        raster->addWidget(bar, zeile, 1);
        raster->addWidget(edit, zeile, 2);
        edit->setFixedWidth(48);
        edit->installEventFilter(this);
        connect(bar, &QSlider::valueChanged, this, &TDialogFarbauswahl::SBarRedChange);
        connect(edit, &QLineEdit::textEdited, this, [this, edit, bar] { feldUebernehmen(edit, bar); });
        // Leaving the field or pressing Enter writes the bar's value back, so a field left empty,
        // or with just "-" or leading zeros, ends up showing the number in use.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, bar] {
            feldUebernehmen(edit, bar);
            edit->setText(QString::number(bar->value()));
        });
        ++zeile;
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(raster);
    layout->addLayout(Knoepfe.leiste());
    connect(OKButtom, &QPushButton::clicked, this, &QDialog::accept);
    Set_Farbe(0);
}

void TDialogFarbauswahl::Set_Farbe(uint32_t c)
{
    {
        // With signals on, the first setValue() would run SBarRedChange() while the other bars
        // still hold the old colour. The colour 0x804020 is split into blue 128, green 64 and red
        // 32.
        const QSignalBlocker b(SBarBlue), g(SBarGreen), r(SBarRed);
        SBarBlue->setValue(int((c >> 16) & 255));
        SBarGreen->setValue(int((c >> 8) & 255));
        SBarRed->setValue(int(c & 255));
    }
    // Called by hand because the blocked bars reported nothing; in the constructor they already
    // stand at 0 and would not have reported a change anyway.
    SBarRedChange();
}

void TDialogFarbauswahl::SBarRedChange()
{
    const uint32_t rot = SBarRed->value(), gruen = SBarGreen->value(), blau = SBarBlue->value();
    // Each part is 0 to 255 and has its own byte, so the sums carry nothing over: 128, 64 and 32
    // give 0x804020.
    FFarbe = (blau << 16) + (gruen << 8) + rot;
    QPalette palette = PnlMix->palette();
    palette.setColor(QPalette::Window, qvx::ColorValue::toQColor(FFarbe));
    PnlMix->setPalette(palette);
    const uint32_t ohneRot = (blau << 16) + (gruen << 8);
    const uint32_t ohneGruen = (blau << 16) + rot;
    const uint32_t ohneBlau = (gruen << 8) + rot;
    // Each bar's gradient runs from its own part at 0 to its own part at 255 with the other two
    // held, so it shows the colours reachable by moving that bar. Moving one bar thus changes the
    // gradients of the others as well.
    SBarRed->setStyleSheet(verlauf(ohneRot, ohneRot + 255));
    SBarGreen->setStyleSheet(verlauf(ohneGruen, ohneGruen + 0xFF00));
    SBarBlue->setStyleSheet(verlauf(ohneBlau, ohneBlau + 0xFF0000));
    const std::pair<QLineEdit *, QSlider *> paare[] = {{Vred, SBarRed}, {Vgreen, SBarGreen}, {VBlue, SBarBlue}};
    // A text that already matches is left alone, since setText() would move the cursor while the
    // user types. setText() raises no textEdited, so this does not run back into
    // feldUebernehmen().
    for (auto [edit, bar] : paare)
        if (edit->text() != QString::number(bar->value()))
            edit->setText(QString::number(bar->value()));
}

void TDialogFarbauswahl::feldUebernehmen(QLineEdit *feld, QSlider *balken)
{
    bool ok = false;
    const qlonglong wert = feld->text().trimmed().toLongLong(&ok);
    // An empty field or a lone "-" is a number still being typed: the bar keeps its position and
    // the text stays.
    if (!ok)
        return;
    const int position = int(std::clamp<qlonglong>(wert, 0, 255));
    // Typing 300 gives position 255. If the bar stood elsewhere, setValue() leads to
    // SBarRedChange(), which corrects the text; if it was at 255 already, no signal comes and the
    // field has to be rewritten here.
    if (position != balken->value())
        balken->setValue(position);
    else if (wert != position)
        feld->setText(QString::number(position));
}

bool TDialogFarbauswahl::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::FocusIn)
        if (auto *edit = qobject_cast<QLineEdit *>(objekt))
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    return QDialog::eventFilter(objekt, ereignis);
}

void TDialogFarbauswahl::showEvent(QShowEvent *event)
{
    // The texts are fetched at each showing and not in the constructor, as one instance serves
    // many calls.
    FormActivate();
    QDialog::showEvent(event);
}

void TDialogFarbauswahl::FormActivate()
{
    using namespace SprachTexte;
    Knoepfe.texteSetzen();
    Label1->setText(tSprachObjekt::getsprachtext(RGBColor::CPreview));
    Label2->setText(tSprachObjekt::getsprachtext(RGBColor::CLabelRed));
    Label3->setText(tSprachObjekt::getsprachtext(RGBColor::CLabelGreen));
    Label4->setText(tSprachObjekt::getsprachtext(RGBColor::CLabelBlue));
    SBarRed->setToolTip(tSprachObjekt::getsprachtext(RGBColor::HBarRed));
    Vred->setToolTip(tSprachObjekt::getsprachtext(RGBColor::HEditRed));
    SBarGreen->setToolTip(tSprachObjekt::getsprachtext(RGBColor::HBarGreen));
    Vgreen->setToolTip(tSprachObjekt::getsprachtext(RGBColor::HEditGreen));
    SBarBlue->setToolTip(tSprachObjekt::getsprachtext(RGBColor::HBarBlue));
    VBlue->setToolTip(tSprachObjekt::getsprachtext(RGBColor::HEditBlue));
}

bool farbe_waehlen(QWidget *anker, uint32_t &farbe)
{
    if (!DialogFarbauswahl)
        DialogFarbauswahl = new TDialogFarbauswahl;
    // Presetting on each call also discards what an earlier, cancelled run left in the bars.
    DialogFarbauswahl->Set_Farbe(farbe);
    if (anker)
        DialogFarbauswahl->move(anker->mapToGlobal(QPoint(0, anker->height())));
    // After Cancel `farbe` keeps the caller's value.
    if (DialogFarbauswahl->exec() != QDialog::Accepted)
        return false;
    farbe = DialogFarbauswahl->Get_Farbe();
    return true;
}
