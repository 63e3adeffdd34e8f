// Loaded into a running QLE (LD_PRELOAD) by the tests that start the
// editor: works the user's steps of QVX_FERNSTEUERUNG one after the other,
// each once its window or control is there and on the screen. Files named by
// the steps lie in the folder QVX_FERNSTEUERUNG_ORDNER.
//
// Steps, separated by "|":
//   aktion NAME      the command NAME of the main window (a menu or tool bar
//                    action, or a button), with no dialog open, given from
//                    the event loop, so that a dialog it opens runs its own
//                    loop there and the steps go on inside it
//   lage NAME DATEI  once the open dialog is the one named NAME and shown:
//                    "x y w h r g b" (its place on the screen and the colour
//                    of its background) into DATEI
//   warte DATEI      until the file DATEI exists
//   ohne NAME        until no window named NAME is shown (the start window,
//                    which stays on top of every other)
//   fenster NAME DATEI  once the open dialog is the one named NAME, shown and
//                    still: "id x y w h" (its X window and its place on the
//                    screen) and on a second line its texts into DATEI
//   knopf NAME KNOPF DATEI  likewise with the place on the screen of its
//                    shown button named KNOPF
//   baumtext NAME DATEI  the text of the first entry of the main window's
//                    tree named NAME into DATEI
//   melde DATEI      writes DATEI, empty: the steps before it are done
//   schliessen NAME  cancels the open dialog named NAME
//   antwort TEXT     clicks the button captioned TEXT of the open dialog (a
//                    question box), given from the event loop
//   beenden          closes the main window
//
// A step that cannot be done within 20 s is named on stderr and the rest is
// left, so the test that waits for the program's end fails.
#include "Schrittfolge.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

constexpr int Takt = 5;

QString datei(const QString &name)
{
    return QDir(QString::fromLocal8Bit(qgetenv("QVX_FERNSTEUERUNG_ORDNER"))).filePath(name);
}

bool sichtbar(QWidget *w)
{
    return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

QWidget *hauptfenster()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HauptFenster") && sichtbar(w))
            return w;
    return nullptr;
}

QDialog *offenerDialog(const QString &name)
{
    auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    return d && d->objectName() == name && sichtbar(d) ? d : nullptr;
}

bool aktion(const QString &name)
{
    QWidget *fenster = hauptfenster();
    if (!fenster || QApplication::activeModalWidget())
        return false;
    if (auto *a = fenster->findChild<QAction *>(name); a && a->isEnabled()) {
        QMetaObject::invokeMethod(a, [ziel = QPointer<QAction>(a)] { if (ziel) ziel->trigger(); }, Qt::QueuedConnection);
        return true;
    }
    if (auto *k = fenster->findChild<QAbstractButton *>(name); k && k->isEnabled()) {
        QMetaObject::invokeMethod(k, [ziel = QPointer<QAbstractButton>(k)] { if (ziel) ziel->click(); },
                                  Qt::QueuedConnection);
        return true;
    }
    return false;
}

// The dialog's place once it has stood still for a moment: a window manager
// may still move a window that has just been shown.
bool ruhigeLage(QDialog *d, QRect &lage)
{
    static QPointer<QDialog> zuletzt;
    static QRect vorher;
    static QElapsedTimer seit;
    const QRect jetzt = d->frameGeometry();
    if (zuletzt != d || jetzt != vorher) {
        zuletzt = d;
        vorher = jetzt;
        seit.start();
        return false;
    }
    lage = jetzt;
    return seit.elapsed() >= 60;
}

// Writes `text` into the file `ziel` as a whole: the reader never sees a part.
bool schreiben(const QString &ziel, const QString &text)
{
    return testhilfe::ganzSchreiben(datei(ziel), text.toUtf8());
}

QString rechteck(const QRect &r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool lageSchreiben(const QString &name, const QString &ziel)
{
    QDialog *d = offenerDialog(name);
    QRect r;
    if (!d || !ruhigeLage(d, r))
        return false;
    const QColor grund = d->palette().color(QPalette::Window);
    return schreiben(ziel, rechteck(r) + QStringLiteral(" %1 %2 %3").arg(grund.red()).arg(grund.green()).arg(grund.blue()));
}

// The X window of the open dialog NAME and the place of `knopf` in it (of
// the dialog itself for an empty name); on a second line the texts of its
// shown labels.
bool fensterSchreiben(const QString &name, const QString &knopf, const QString &ziel)
{
    QDialog *d = offenerDialog(name);
    QRect r;
    if (!d || !ruhigeLage(d, r))
        return false;
    if (!knopf.isEmpty()) {
        auto *k = d->findChild<QAbstractButton *>(knopf);
        if (!k || !k->isVisible())
            return false;
        r = QRect(k->mapToGlobal(QPoint(0, 0)), k->size());
    }
    QStringList texte;
    for (const QLabel *l : d->findChildren<QLabel *>())
        if (l->isVisible())
            texte << l->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
    return schreiben(ziel, QString::number(d->winId()) + QLatin1Char(' ') + rechteck(r) + QLatin1Char('\n')
                               + texte.join(QStringLiteral(" / ")));
}

bool baumtextSchreiben(const QString &name, const QString &ziel)
{
    QWidget *fenster = hauptfenster();
    auto *baum = fenster ? fenster->findChild<QTreeWidget *>(name) : nullptr;
    if (!baum || !baum->topLevelItem(0))
        return false;
    return schreiben(ziel, baum->topLevelItem(0)->text(0));
}

// One step; false while its window or control is not there yet.
bool schritt(const QStringList &teile)
{
    const QString &art = teile.value(0);
    if (art == QLatin1String("aktion"))
        return aktion(teile.value(1));
    if (art == QLatin1String("lage"))
        return lageSchreiben(teile.value(1), teile.value(2));
    if (art == QLatin1String("fenster"))
        return fensterSchreiben(teile.value(1), QString(), teile.value(2));
    if (art == QLatin1String("knopf"))
        return fensterSchreiben(teile.value(1), teile.value(2), teile.value(3));
    if (art == QLatin1String("baumtext"))
        return baumtextSchreiben(teile.value(1), teile.value(2));
    if (art == QLatin1String("melde"))
        return schreiben(teile.value(1), QString());
    if (art == QLatin1String("warte"))
        return QFile::exists(datei(teile.value(1)));
    if (art == QLatin1String("ohne")) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == teile.value(1) && w->isVisible())
                return false;
        return true;
    }
    if (art == QLatin1String("schliessen")) {
        QDialog *d = offenerDialog(teile.value(1));
        if (d)
            d->reject();
        return d != nullptr;
    }
    if (art == QLatin1String("antwort")) {
        QWidget *dialog = QApplication::activeModalWidget();
        const QString text = teile.mid(1).join(QLatin1Char(' '));
        for (QAbstractButton *k : dialog && sichtbar(dialog) ? dialog->findChildren<QAbstractButton *>() : QList<QAbstractButton *>()) {
            if (k->text() == text && k->isVisible() && k->isEnabled()) {
                QMetaObject::invokeMethod(k, [ziel = QPointer<QAbstractButton>(k)] { if (ziel) ziel->click(); },
                                          Qt::QueuedConnection);
                return true;
            }
        }
        return false;
    }
    if (art == QLatin1String("beenden")) {
        QWidget *fenster = hauptfenster();
        if (!fenster || QApplication::activeModalWidget())
            return false;
        QMetaObject::invokeMethod(fenster, &QWidget::close, Qt::QueuedConnection);
        return true;
    }
    return false;
}

void starten()
{
    testhilfe::schritteStarten("EditorFernsteuerung", Takt, schritt);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(starten)
