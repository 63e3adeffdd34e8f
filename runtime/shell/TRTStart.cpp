/*
 * Builds the start window from child widgets stacked over a painted background and shows the
 * loading progress on it. The setters change the gauge or its text and then call malen(), which
 * repaints synchronously when m_takt reports a paint as due and otherwise returns at once. The
 * position goes through m_position first, so a value whose paint was skipped is caught up by a
 * later call. A timer started in the constructor closes the window.
 */
#include "TRTStart.h"

#include "LaufzeitText.h"
#include "tSprache.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace qvx::rt {

namespace {

QPixmap produktbild()
{
    QPixmap bild(TRTStart::Breite, TRTStart::Hoehe);
    QPainter p(&bild);
    QLinearGradient verlauf(0, 0, 0, TRTStart::Hoehe);
    verlauf.setColorAt(0, QColor(0xE5, 0x72, 0x00));
    verlauf.setColorAt(1, QColor(0x5B, 0x67, 0x70));
    p.fillRect(bild.rect(), verlauf);
    p.setPen(QPen(Qt::white, 2));
    // The two-pixel pen straddles the rectangle's edge, so the frame is pulled in to stay on the
    // pixmap: 350 by 243 becomes 347 by 240, starting at 1,1.
    p.drawRect(bild.rect().adjusted(1, 1, -2, -2));
    return bild;
}

QLabel *beschriftung(QWidget *parent, const QString &name, const QRect &ort, int punkte)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(ort);
    label->setAlignment(Qt::AlignCenter);
    QFont schrift = label->font();
    schrift.setPointSize(punkte);
    label->setFont(schrift);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

} // namespace

QString TRTStart::produktname()
{
    return QStringLiteral("QVX-Zorv-pro Runtime");
}

QString TRTStart::versionstext()
{
    return QStringLiteral("1.0.67.0");
}

TRTStart::TRTStart(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen)
{
    setObjectName(QStringLiteral("RTStart"));
    setFixedSize(Breite, Hoehe);
    // Made first, because child widgets created later lie above it: the labels and the gauge would
    // otherwise be covered.
    auto *bild = new QLabel(this);
    bild->setObjectName(QStringLiteral("Bild"));
    bild->setPixmap(produktbild());
    bild->setGeometry(rect());
    Produkt = beschriftung(this, QStringLiteral("Produkt"), QRect(0, 60, Breite, 40), 16);
    Version = beschriftung(this, QStringLiteral("Version"), QRect(0, 100, Breite, 24), 10);
    Text = beschriftung(this, QStringLiteral("Text"), QRect(10, 175, Breite - 20, 20), 9);
    Fortschritt = new QProgressBar(this);
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    Fortschritt->setGeometry(20, 200, Breite - 40, 18);
    Fortschritt->setTextVisible(false);
    Produkt->setText(produktname());
    Version->setText(versionstext());
    Fortschritt->hide();
    Text->hide();
    // move() takes the top left corner, hence the window's own centre is subtracted: 1920 by 1080
    // at 0,0 gives 959 - 174 = 785 and 539 - 121 = 418. Without a screen the position stays as it
    // is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // Counts from construction, not from showing. It repeats, so a window hidden at one tick and
    // shown afterwards is closed at the next.
    m_timer = new QTimer(this);
    m_timer->setInterval(Schliesszeit);
    connect(m_timer, &QTimer::timeout, this, &TRTStart::zeitAbgelaufen);
    m_timer->start();
    hide();
}

void TRTStart::zeitAbgelaufen()
{
    if (isVisible())
        close();
}

void TRTStart::malen()
{
    if (!m_takt.faellig())
        return;
    // QProgressBar ignores a value outside its range. The two then still differ, and the next due
    // paint tries again.
    if (Fortschritt->value() != m_position) {
        // The bar would paint itself at once; the window paints it below.
        Fortschritt->setUpdatesEnabled(false);
        Fortschritt->setValue(m_position);
        Fortschritt->setUpdatesEnabled(true);
    }
    // Only the gauge and its text change while loading.
    repaint(Fortschritt->geometry().united(Text->geometry()));
}

void TRTStart::fortschrittOn()
{
    Fortschritt->show();
    Text->show();
    malen();
}

void TRTStart::fortschrittOff()
{
    Fortschritt->hide();
    Text->hide();
    malen();
}

void TRTStart::setminvalue(int wert)
{
    Fortschritt->setMinimum(wert);
    malen();
}

void TRTStart::setmaxvalue(int wert)
{
    Fortschritt->setMaximum(wert);
    malen();
}

// The gauge itself repaints at once on a new value: it takes the value only
// when the window is painted.
void TRTStart::setactvalue(int wert)
{
    m_position = wert;
    malen();
}

void TRTStart::settext(const QString &text)
{
    const QString lade = m_sprache ? m_sprache->GT(LaufzeitTexte::T20500) : LaufzeitTexte::T20500.standardText();
    Text->setText(lade + text);
    malen();
}

} // namespace qvx::rt
