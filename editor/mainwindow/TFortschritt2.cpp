/*
 * Shows the progress of a load with one gauge and a percentage label. The loader calls
 * show_ladefortschritt repeatedly; texts in the current language are fetched when the window is
 * shown. Painting depends on the event loop being served from inside that call, at the pace m_takt
 * allows.
 */
#include "TFortschritt2.h"

#include "tSprachObjekt.h" // editor/model

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

TFortschritt2::TFortschritt2(QWidget *hauptfenster)
    : Ladefenster(hauptfenster)
{
    setObjectName(QStringLiteral("Fortschritt2"));
    ProjektBar = new QProgressBar(this);
    ProjektBar->setObjectName(QStringLiteral("ProjektBar"));
    ProjektBar->setRange(0, 100);
    ProjektBar->setValue(0);
    // The percentage has its own label below the gauge.
    ProjektBar->setTextVisible(false);
    ProjektBar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: navy; }"));
    projekt_prozent = new QLabel(QStringLiteral("100%"), this);
    projekt_prozent->setObjectName(QStringLiteral("projekt_prozent"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProjektBar);
    layout->addWidget(projekt_prozent);
    resize(320, 90);
}

void TFortschritt2::showEvent(QShowEvent *event)
{
    const QString titel = tSprachObjekt::getsprachtext(SprachTexte::Fortschritt2::Caption);
    setWindowTitle(titel);
    ProjektBar->setToolTip(titel);
    Label1->setToolTip(tSprachObjekt::getsprachtext(SprachTexte::Fortschritt2::HintLabel));
    projekt_prozent->setToolTip(tSprachObjekt::getsprachtext(SprachTexte::Fortschritt2::HintProzent));
    Label1->setText(tSprachObjekt::getsprachtext(SprachTexte::Fortschritt2::CaptionLabel));
    projekt_prozent->setText(QStringLiteral("100%"));
    zentrieren();
    Ladefenster::showEvent(event);
}

void TFortschritt2::show_ladefortschritt(qint64 min, qint64 max, qint64 position)
{
    // An empty or reversed range shows nothing and avoids a division by zero. With min 0, max 200
    // and position 50, p is 25.
    const qint64 spanne = max - min;
    if (spanne <= 0)
        return;
    const double p = double(position) / double(spanne) * 100.0;
    if (std::lround(p) == ProjektBar->value())
        return;
    ProjektBar->setValue(int(std::min(100.0, std::trunc(p))));
    projekt_prozent->setText(QString::number(std::lround(p)) + QStringLiteral(" %"));
    // Serving the event loop costs time, so it waits until m_takt reports it due. Handlers of
    // other events can run inside this call.
    if (m_takt.faellig())
        QApplication::processEvents();
}
