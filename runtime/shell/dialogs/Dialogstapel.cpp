/*
 * Clears open pop-ups and then modal windows, asking Qt for the topmost one anew after each, since
 * closing one can change the rest.
 */
#include "Dialogstapel.h"

#include <QApplication>
#include <QDialog>

namespace qvx::rt::Dialogstapel {

namespace {

bool offen(const QWidget *bis)
{
    return !bis || bis->isVisible();
}

} // namespace

void schliessen(const QWidget *bis)
{
    for (QWidget *popup = QApplication::activePopupWidget(); popup && offen(bis);
         popup = QApplication::activePopupWidget()) {
        popup->close();
        // A pop-up that refuses to close would otherwise keep this loop running forever.
        if (QApplication::activePopupWidget() == popup)
            break;
    }
    for (QWidget *w = QApplication::activeModalWidget(); w && offen(bis); w = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(w))
            dialog->reject();
        // Still the active modal window after its cancel, or not a dialog at all.
        if (QApplication::activeModalWidget() == w)
            w->hide();
        if (QApplication::activeModalWidget() == w)
            break;
    }
}

} // namespace qvx::rt::Dialogstapel
