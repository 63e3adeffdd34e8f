/*
 * Gives a dialog its start and cancel buttons and lets Enter and Escape do the same work. A click
 * and a key end in the same stored action or in the dialog's reject, so both ways behave alike.
 * The key filter has to be installed after the dialog's controls exist.
 */
#include "DownloadDialogKnoepfe.h"

#include "tSprachObjekt.h"

#include <QDialog>
#include <QKeyEvent>
#include <QToolButton>

namespace {

QToolButton *knopf(QDialog *dialog, const char *name)
{
    auto *button = new QToolButton(dialog);
    button->setObjectName(QLatin1String(name));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

DownloadDialogKnoepfe::DownloadDialogKnoepfe(QDialog *dialog, const char *startName, const char *cancelName,
                                             std::function<void()> start)
    : QObject(dialog), m_dialog(dialog), m_start(knopf(dialog, startName)), m_cancel(knopf(dialog, cancelName)),
      m_action(std::move(start))
{
    connect(m_start, &QToolButton::clicked, this, [this] { m_action(); });
    connect(m_cancel, &QToolButton::clicked, dialog, &QDialog::reject);
}

void DownloadDialogKnoepfe::texteSetzen(const SprachText &caption, const SprachText &hint) const
{
    using namespace SprachTexte;
    m_start->setText(tSprachObjekt::getsprachtext(caption));
    m_start->setToolTip(tSprachObjekt::getsprachtext(hint));
    m_cancel->setText(tSprachObjekt::getsprachtext(Buttons::CCancelButton));
    m_cancel->setToolTip(tSprachObjekt::getsprachtext(Buttons::HCancelButton));
}

void DownloadDialogKnoepfe::tastenVorschau()
{
    // The child search is recursive, so it also reaches inner widgets such as the line edit of an
    // editable combo box. Controls added later are not filtered.
    m_dialog->installEventFilter(this);
    for (QWidget *child : m_dialog->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool DownloadDialogKnoepfe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Escape)
        return QObject::eventFilter(watched, event);
    // One key stroke can arrive first as ShortcutOverride and then as KeyPress. Both are
    // swallowed, but only KeyPress acts, so the action runs once.
    if (event->type() == QEvent::KeyPress) {
        if (enter)
            m_action();
        else
            m_dialog->reject();
    }
    event->accept();
    return true;
}
