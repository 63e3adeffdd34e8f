#include "Programmstart.h"

#include "Beendigungssignale.h"
#include "DesktopShell.h"
#include "Entwicklerwort.h"
#include "KeyboardHookProc.h"
#include "Meldungsfenster.h"
#include "TRTMain.h"
#include "TRTStart.h"
#include "dialogs/TEinstellungForm.h"
#include "dialogs/TMessagedialog.h"
#include "tProjekt.h"

#include <QApplication>
#include <QPointer>

#include <memory>

namespace qvx::rt {

Programmstart::Programmstart(const QStringList &argumente)
    : m_argumente(argumente)
    , m_entwickler(Entwicklerwort::gegeben(argumente, Entwicklerwort::lesen()))
    , m_sperre(QStringLiteral("QLRT"))
{
}

Programmstart::~Programmstart()
{
    m_haken.remove();
    m_sperre.release();
}

bool Programmstart::einzelinstanz()
{
    if (m_entwickler)
        return true;
    if (m_sperre.acquire() == SingleInstance::Result::AlreadyRunning)
        return false;
    DesktopShell &shell = DesktopShell::instance();
    if (shell.isRunning())
        shell.terminate();
    return true;
}

void Programmstart::tastaturhaken()
{
    if (m_haken.isInstalled())
        return;
    if (!m_haken.install([](const QKeyEvent &key) { return KeyboardHookProc(key); }))
        Meldungsfenster::instance().zeigen(Meldungsfenster::Art::Fehler, QStringLiteral("Vide Ridi"),
                                           QStringLiteral("Hook nicht installiert!"));
}

int Programmstart::hauptblock(QApplication &app)
{
    app.setApplicationDisplayName(QStringLiteral("QVX-Zorv-pro-Runtime"));
    // Only the runtime's own end (and a termination signal) leaves the loop,
    // not the window system closing whatever window was last.
    app.setQuitOnLastWindowClosed(false);
    auto start = std::make_unique<TRTStart>();
    start->show();
    start->repaint();
    QPointer<TRTMain> form = new TRTMain(m_argumente, start.get());
    if (form->abgebrochen()) {
        delete form;
        return 1;  // no project: the message was shown
    }
    if (Beendigungssignale::angefordert()) {
        form->stoppJournalisieren();
        delete form;
        return 0;  // asked to end while loading
    }
    new TMessagedialog(form, form->sprache(), form->projekt()->Benutzer.get());
    auto *menue = new TEinstellungForm(form->dialogKontext());
    Q_UNUSED(menue);
    start.reset();
    form->anzeigen();
    const int ergebnis = app.exec();
    // Only here, with every dialog's loop returned: the dialogs on their
    // callers' stacks are gone, those the form owns go with it.
    delete form;
    return ergebnis;
}

} // namespace qvx::rt
