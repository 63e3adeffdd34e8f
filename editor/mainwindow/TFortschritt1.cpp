/*
 * Shows how far an import has come, with one gauge for the whole and one for the current part. The
 * caller reports positions through show_importfortschritt, which turns each valid range into a
 * fraction and hands it to anzeigen. The value of the progress bar itself is the memory of what
 * was last shown, so no further state is kept. Texts in the current language are fetched when the
 * window is shown.
 */
#include "TFortschritt1.h"

#include "AltProjektImport.h" // editor/objects
#include "tSprachObjekt.h"    // editor/model

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <cmath>

namespace {

QProgressBar *balken(QWidget *eltern, const char *name)
{
    auto *b = new QProgressBar(eltern);
    b->setObjectName(QLatin1String(name));
    // With this range value() is the whole percentage, which anzeigen compares against.
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    b->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: navy; }"));
    return b;
}

QLabel *beschriftung(QWidget *eltern, const char *name)
{
    auto *l = new QLabel(eltern);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

TFortschritt1::TFortschritt1(QWidget *hauptfenster)
    : Ladefenster(hauptfenster)
{
    setObjectName(QStringLiteral("Fortschritt1"));
    Label1 = beschriftung(this, "Label1");
    ProjektBar = balken(this, "ProjektBar");
    projekt_prozent = beschriftung(this, "projekt_prozent");
    Label2 = beschriftung(this, "Label2");
    TeilBar = balken(this, "TeilBar");
    Teil_Prozent = beschriftung(this, "Teil_Prozent");
    auto *layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(ProjektBar, 1, 0);
    layout->addWidget(projekt_prozent, 1, 1);
    layout->addWidget(Label2, 2, 0, 1, 2);
    layout->addWidget(TeilBar, 3, 0);
    layout->addWidget(Teil_Prozent, 3, 1);
    // The gauges take the spare width and the percentages keep their natural size.
    layout->setColumnStretch(0, 1);
    resize(360, 130);
}

void TFortschritt1::showEvent(QShowEvent *event)
{
    setWindowTitle(tSprachObjekt::getsprachtext(SprachTexte::Fortschritt1::Caption));
    const QString hinweis1 = tSprachObjekt::getsprachtext(SprachTexte::Fortschritt1::HintLabel1);
    const QString hinweis2 = tSprachObjekt::getsprachtext(SprachTexte::Fortschritt1::HintLabel2);
    // The casts give the list a single element type, without which it could not be deduced.
    for (QWidget *w : {static_cast<QWidget *>(ProjektBar), static_cast<QWidget *>(projekt_prozent),
                       static_cast<QWidget *>(Label1)})
        w->setToolTip(hinweis1);
    for (QWidget *w : {static_cast<QWidget *>(Label2), static_cast<QWidget *>(Teil_Prozent),
                       static_cast<QWidget *>(TeilBar)})
        w->setToolTip(hinweis2);
    const QString projekt = tSprachObjekt::getsprachtext(SprachTexte::Fortschritt1::CaptionLabel);
    Label1->setText(projekt);
    Label2->setText(projekt);
    projekt_prozent->setText(QStringLiteral("100 %"));
    Teil_Prozent->setText(QStringLiteral("100 %"));
    zentrieren();
    Ladefenster::showEvent(event);
}

void TFortschritt1::show_importfortschritt(qint64 min, qint64 max, qint64 position, const QString &teiltext,
                                           const QString &kopftext, qint64 teilposition, qint64 teilmax,
                                           qint64 teilmin)
{
    // An empty or reversed range would divide by zero or give a negative share, so that gauge is
    // left as it is. The two gauges are judged separately. With min 0, max 200 and position 50 the
    // share is 0.25.
    if (max > min)
        anzeigen(ProjektBar, Label1, projekt_prozent, double(position) / double(max - min), kopftext);
    if (teilmax > teilmin)
        anzeigen(TeilBar, Label2, Teil_Prozent, double(teilposition) / double(teilmax - teilmin), teiltext);
}

void TFortschritt1::show_importfortschritt(const ImportFortschritt &f)
{
    // The part's maximum comes before its minimum, unlike the pair at the front. All are qint64,
    // so the compiler would not notice a swap.
    show_importfortschritt(f.min, f.max, f.position, f.teiltext, f.kopftext, f.teilposition, f.teilmax, f.teilmin);
}

void TFortschritt1::anzeigen(QProgressBar *balken, QLabel *text, QLabel *prozent, double anteil,
                             const QString &beschriftung)
{
    // Clamped first, so a position beyond the end stays at 100. A share of 0.254 becomes 25; a
    // next call with 0.251 also gives 25 and returns, and a new text then waits for the next
    // change.
    const long gerundet = std::lround(std::clamp(anteil, 0.0, 1.0) * 100.0);
    if (gerundet == balken->value())
        return;
    text->setText(beschriftung);
    balken->setValue(int(gerundet));
    prozent->setText(QString::number(gerundet) + QStringLiteral(" %"));
    // Lets the window repaint while the import keeps the thread busy. Other pending events run
    // here too, so handlers may be entered before this returns.
    QApplication::processEvents();
}
