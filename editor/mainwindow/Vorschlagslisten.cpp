/*
 * Watches show and hide events of the whole application to close suggestion lists that have lost
 * their file dialog. A hidden dialog takes its open lists with it, and a list that appears later
 * is traced back to its dialog through the completers.
 */
#include "Vorschlagslisten.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QEvent>
#include <QFileDialog>
#include <QTimer>

namespace {

// The file dialog whose completer shows `liste`; none for other lists.
const QFileDialog *dialogVon(const QWidget *liste)
{
    for (QWidget *fenster : QApplication::topLevelWidgets()) {
        const auto *dialog = qobject_cast<const QFileDialog *>(fenster);
        if (!dialog)
            continue;
        for (const QCompleter *c : dialog->findChildren<QCompleter *>())
            if (c->popup() == liste)
                return dialog;
    }
    return nullptr;
}

} // namespace

// The application object must exist here and still exist in the destructor.
Vorschlagslisten::Vorschlagslisten()
{
    qApp->installEventFilter(this);
}

Vorschlagslisten::~Vorschlagslisten()
{
    qApp->removeEventFilter(this);
}

bool Vorschlagslisten::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::Hide) {
        if (const auto *dialog = qobject_cast<const QFileDialog *>(objekt))
            schliessen(*dialog);
    } else if (ereignis->type() == QEvent::Show) {
        auto *liste = qobject_cast<QAbstractItemView *>(objekt);
        // Only views that are windows of their own are looked up; item views embedded in a window
        // are left alone.
        if (liste && liste->isWindow())
            spaeteListe(liste);
    }
    // The event is only observed, and the base class lets it continue to its receiver.
    return QObject::eventFilter(objekt, ereignis);
}

void Vorschlagslisten::schliessen(const QFileDialog &dialog)
{
    for (const QCompleter *c : dialog.findChildren<QCompleter *>())
        if (c->popup() && c->popup()->isVisible())
            c->popup()->hide();
}

void Vorschlagslisten::spaeteListe(QWidget *liste)
{
    const QFileDialog *dialog = dialogVon(liste);
    if (!dialog || dialog->isVisible())
        return;
    // Closed once its own showing has ended.
    QTimer::singleShot(0, liste, &QWidget::hide);
}
