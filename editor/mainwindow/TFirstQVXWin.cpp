/*
 * Shows a borderless window with a drawn picture and three labels for a few seconds. The
 * constructor builds the widgets, while texts, timer and position are set in showEvent, so they
 * are fresh at each showing. Timer, click, key and modal dialog all end in schliessen(), which
 * closes and thereby deletes the window. The product texts live in globals that the main window
 * uses too.
 */
#include "TFirstQVXWin.h"

#include "qvxtypes.h"      // editor/model
#include "tSprachObjekt.h" // editor/model

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

QPixmap startbild()
{
    QPixmap bild(500, 268);
    QPainter maler(&bild);
    QLinearGradient verlauf(0, 0, 500, 268);
    verlauf.setColorAt(0, QColor(10, 20, 40));
    verlauf.setColorAt(1, QColor(40, 70, 110));
    maler.fillRect(bild.rect(), verlauf);
    maler.setPen(QPen(QColor(255, 140, 0), 3));
    // Five parallel lines, 12 dots apart and rising 60 dots to the right: the first runs from y
    // 200 to 140, the last from 248 to 188.
    for (int i = 0; i < 5; ++i)
        maler.drawLine(0, 200 + i * 12, 500, 140 + i * 12);
    return bild;
}

QLabel *beschriftung(QWidget *eltern, const char *name, int groesse, const QColor &farbe)
{
    auto *label = new QLabel(eltern);
    label->setObjectName(QString::fromLatin1(name));
    label->setAttribute(Qt::WA_TranslucentBackground);
    QFont schrift(QStringLiteral("Arial Narrow"));
    schrift.setPixelSize(groesse);
    label->setFont(schrift);
    QPalette farben = label->palette();
    farben.setColor(QPalette::WindowText, farbe);
    label->setPalette(farben);
    return label;
}

} // namespace

TFirstQVXWin::TFirstQVXWin(QWidget *hauptfenster)
    : QWidget(hauptfenster, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FirstQVXWin"));
    // The window frees itself when closed, so it must be created with new and not be used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(500, 268);
    setStyleSheet(QStringLiteral("background: black;"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->setScaledContents(true);
    Image1->setPixmap(startbild());
    Image1->installEventFilter(this);
    // The labels are made after Image1 and so lie above it; in the opposite order the picture
    // would cover them.
    Label1 = beschriftung(this, "Label1", 14, Qt::white);
    Label1->setGeometry(12, 238, 230, 20);
    Label2 = beschriftung(this, "Label2", 14, Qt::white);
    Label2->setGeometry(258, 238, 230, 20);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3 = beschriftung(this, "Label3", 53, QColor(255, 140, 0));
    Label3->setGeometry(12, 30, 476, 70);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &TFirstQVXWin::schliessen);
}

// Static, so that the main window can fill the globals before a start window exists.
void TFirstQVXWin::versionsinfo_setzen()
{
    ProgName = QStringLiteral("QVX-Zorv-pro ");
    ProgVersion = QStringLiteral("7.0.0");
    ProgCopyright = QStringLiteral("© VENNIK");
}

void TFirstQVXWin::FormActivate()
{
    versionsinfo_setzen();
    Timer2->start(4000);
    Image1->setToolTip(tSprachObjekt::getsprachtext(SprachTexte::FirstScreen::Hint));
    Label1->setText(QStringLiteral("Version ") + ProgVersion);
    Label2->setText(ProgCopyright);
    Label3->setText(ProgName.trimmed());
}

bool TFirstQVXWin::event(QEvent *ereignis)
{
    // WindowBlocked arrives while the modal dialog is still opening. Closing is put off to the
    // next pass of the event loop, and with this as context the call lapses if the window is gone
    // by then.
    if (ereignis->type() == QEvent::WindowBlocked)
        QTimer::singleShot(0, this, &TFirstQVXWin::schliessen);
    return QWidget::event(ereignis);
}

void TFirstQVXWin::showEvent(QShowEvent *event)
{
    FormActivate();
    const QWidget *bezug = parentWidget();
    const QRect rahmen = bezug && bezug->isVisible() ? bezug->geometry()
                         : screen()                   ? screen()->geometry()
                                                      : QRect(0, 0, 500, 268);
    // Centres on the chosen frame: a parent of 1257 x 895 at the origin has its centre at (628,
    // 447), minus the own centre (249, 133) gives (379, 314).
    move(rahmen.center() - rect().center());
    QWidget::showEvent(event);
}

void TFirstQVXWin::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        schliessen();
    event->accept(); // every typed character is swallowed
}

bool TFirstQVXWin::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // The event is only observed and still reaches the picture.
    if (objekt == Image1 && ereignis->type() == QEvent::MouseButtonRelease)
        schliessen();
    return QWidget::eventFilter(objekt, ereignis);
}

void TFirstQVXWin::schliessen()
{
    Timer2->stop();
    close();
}
