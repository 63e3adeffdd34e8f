// Loaded into a running QLRT (LD_PRELOAD) by the tests that start the
// program: works the operator's steps of QVX_FERNSTEUERUNG one after the
// other, each once its window or control is there, as an operator would.
//
// Steps, separated by "|":
//   funktion N       runtime function N of the main form, with no dialog open
//   taste NAME       the key NAME ("Pause", "F1") pressed and released on the
//                    main form's window, with no dialog open, from the event loop
//   text NAME WERT   the text of the control NAME of the open dialog
//   klick NAME       a click on the control NAME of the open dialog, given
//                    from the event loop, so that a dialog it opens runs
//                    its own loop there and the steps go on inside it
//   lage NAME DATEI  once the open dialog is the one named NAME: its place on
//                    the screen, "x y w h", into DATEI; written anew when the
//                    dialog moves later (a busy window manager), while it is open
//   warte DATEI      until the file DATEI exists
//   bereit DATEI     once the main form is shown with no dialog open: writes DATEI
//   dialog DATEI     once a dialog is open: its name into DATEI
//   bestaetigen      OK on the open message box (the load report)
//
// A step that cannot be done within 20 s is named on stderr and the rest is
// left, so the test that waits for the program's end fails.
#include "Schrittfolge.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeySequence>
#include <QPointer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

constexpr int Takt = 50;

QWidget *hauptform()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("qvx::rt::TRTMain") && w->isVisible())
            return w;
    return nullptr;
}

QWidget *control(const QString &name)
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog)
        return nullptr;
    auto *w = dialog->findChild<QWidget *>(name);
    return w && w->isVisible() && w->isEnabled() ? w : nullptr;
}

// The dialog whose place was written last, to follow it when it moves.
struct Beobachtet {
    QPointer<QWidget> dialog;
    QString datei;
    QRect lage;
};
Beobachtet beobachtet;

bool lageDatei(const QString &datei, QRect r)
{
    return testhilfe::ganzSchreiben(
        datei, QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toLatin1());
}

void lageNachfuehren()
{
    QWidget *dialog = beobachtet.dialog;
    if (!dialog || !dialog->isVisible())
        return;
    const QRect r = dialog->geometry();
    if (r != beobachtet.lage && r.width() > 1 && r.height() > 1 && lageDatei(beobachtet.datei, r))
        beobachtet.lage = r;
}

bool lageSchreiben(const QString &name, const QString &datei)
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible() || dialog->objectName() != name || !dialog->windowHandle()
        || !dialog->windowHandle()->isExposed())
        return false;
    // A window manager may still move the window after it is shown: the
    // place counts once it stayed the same for one step. The dialogs have no
    // frame of their own; Qt's frame geometry of a window that a window
    // manager took in can stay 1 x 1, so the client geometry is used.
    static QRect zuletzt;
    const QRect r = dialog->geometry();
    const bool ruhig = r == zuletzt && r.width() > 1 && r.height() > 1;
    zuletzt = r;
    if (!ruhig)
        return false;
    zuletzt = QRect();
    if (!lageDatei(datei, r))
        return false;
    beobachtet = {dialog, datei, r};
    return true;
}

bool dialogSchreiben(const QString &datei)
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible())
        return false;
    return testhilfe::ganzSchreiben(datei, dialog->objectName().toUtf8());
}

// An operator taps a dialog's control some time after it came, never at
// once where a dialog just closed (the runtime takes such a touch as meant
// for the closed one).
bool bedacht()
{
    constexpr int Bedenkzeit = 400;
    static QPointer<QWidget> gesehen;
    static QElapsedTimer seit;
    QWidget *dialog = QApplication::activeModalWidget();
    if (dialog != gesehen || !seit.isValid()) {
        gesehen = dialog;
        seit.start();
    }
    return seit.elapsed() >= Bedenkzeit;
}

// One step; false while its window or control is not there yet.
bool schritt(const QStringList &teile)
{
    lageNachfuehren();
    const QString &art = teile.value(0);
    if (art == QLatin1String("lage"))
        return lageSchreiben(teile.value(1), teile.value(2));
    if (art == QLatin1String("warte"))
        return QFile::exists(teile.value(1));
    if (art == QLatin1String("bereit")) {
        return hauptform() && !QApplication::activeModalWidget() && testhilfe::ganzSchreiben(teile.value(1), {});
    }
    if (art == QLatin1String("dialog"))
        return dialogSchreiben(teile.value(1));
    if (art == QLatin1String("funktion")) {
        QWidget *form = hauptform();
        if (!form || QApplication::activeModalWidget())
            return false;
        QMetaObject::invokeMethod(form, "Laufzeitfunktion", Qt::QueuedConnection, Q_ARG(int, teile.value(1).toInt()));
        return true;
    }
    if (art == QLatin1String("taste")) {
        QWidget *form = hauptform();
        const QKeySequence folge(teile.value(1));
        if (!form || !form->windowHandle() || QApplication::activeModalWidget() || folge.isEmpty())
            return false;
        QMetaObject::invokeMethod(
            form,
            [fenster = QPointer<QWindow>(form->windowHandle()), taste = folge[0].key()] {
                if (fenster)
                    QTest::keyClick(fenster.data(), taste);
            },
            Qt::QueuedConnection);
        return true;
    }
    if (art == QLatin1String("bestaetigen")) {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->button(QMessageBox::Ok))
            return false;
        box->button(QMessageBox::Ok)->click();
        return true;
    }
    QWidget *w = control(teile.value(1));
    if (!w)
        return false;
    if (art == QLatin1String("klick")) {
        if (!bedacht())
            return false;
        QMetaObject::invokeMethod(
            w, [ziel = QPointer<QWidget>(w)] { if (ziel) QTest::mouseClick(ziel, Qt::LeftButton); },
            Qt::QueuedConnection);
    } else if (auto *liste = qobject_cast<QComboBox *>(w)) {
        liste->setCurrentText(teile.value(2));
    } else if (auto *feld = qobject_cast<QLineEdit *>(w)) {
        feld->setText(teile.value(2));
    } else {
        return false;
    }
    return true;
}

void starten()
{
    testhilfe::schritteStarten("Fernsteuerung", Takt, schritt);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(starten)
