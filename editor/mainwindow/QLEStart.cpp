/*
 * Runs the program from the single-instance check to the end of the message loop. einzelinstanz
 * takes the lock and reports through m_melder whether the program may go on; hauptblock then
 * builds the windows, publishes three of them through global pointers and runs the loop. The lock
 * is a member, so the QLEStart object has to outlive hauptblock.
 */
#include "QLEStart.h"

#include "DownloadAnbindung.h"
#include "TCheckUpProjekt.h"
#include "TFirstQVXWin.h"
#include "THauptFenster.h"
#include "TMSGInfo.h"
#include "Vorschlagslisten.h"

#include "TDialogFarbauswahl.h" // editor/objects/dialogs
#include "TDownloadConnect.h"   // editor/transfer/dialogs

#include "MsgInfo.h" // editor/model

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTranslator>
#include <QTimer>

#include <cstdio>
#include <memory>

QLEStart::QLEStart(const QStringList &argumente, Melder melder)
    : m_argumente(argumente)
    , m_melder(std::move(melder))
    , m_sperre(QStringLiteral("QLE"))
{
    // An empty melder is replaced here, so einzelinstanz can call it unchecked. The message box
    // needs an existing QApplication.
    if (!m_melder) {
        m_melder = [](const QString &text) {
            fprintf(stderr, "QLE: %s\n", qUtf8Printable(text));
            fflush(stderr);
            QMessageBox::critical(nullptr, QStringLiteral("QLE"), text);
        };
    }
}

QString QLEStart::laeuftSchon()
{
    return QStringLiteral("QVX-Zorv-pro is running already !");
}

bool QLEStart::einzelinstanz()
{
    switch (m_sperre.acquire()) {
    case qvx::SingleInstance::Result::Acquired:
        return true;
    case qvx::SingleInstance::Result::AlreadyRunning:
        m_melder(laeuftSchon());
        return false;
    case qvx::SingleInstance::Result::Failed:
        qWarning("QLE: %s", qUtf8Printable(m_sperre.errorText()));
        return true; // without a lock folder the editor still runs
    }
    return true;
}

QTranslator *QLEStart::qtTexteLaden(QCoreApplication &app)
{
    auto *texte = new QTranslator(&app);
    if (!texte->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texte;
        return nullptr;
    }
    app.installTranslator(texte);
    return texte;
}

int QLEStart::hauptblock(QApplication &app)
{
    qtTexteLaden(app);
    // QPointer turns null once the window is destroyed, which keeps the later raise from touching
    // a dead object.
    QPointer<TFirstQVXWin> start = new TFirstQVXWin;
    start->show();
    // Paints at once, because no event loop runs yet while the main window is built.
    start->repaint();
    app.setApplicationDisplayName(QStringLiteral("QVX-Zorv-pro 7"));
    const Vorschlagslisten vorschlagslisten;
    THauptFenster hauptfenster(m_argumente);
    TDownloadConnect download(&hauptfenster);
    download.Statusanzeige = [&hauptfenster](const QString &text) { hauptfenster.statusBar()->showMessage(text, 3000); };
    DownloadConnect = &download;
    TMSGInfo meldungen(&hauptfenster);
    TDialogFarbauswahl farben(&hauptfenster);
    DialogFarbauswahl = &farben;
    TCheckUpProjekt pruefung(&hauptfenster);
    CheckUpProjekt = &pruefung;
    hauptfenster.show();
    if (start)
        start->raise();
    // Load errors of the files named on the command line, now that the dialog is there.
    QTimer::singleShot(0, &hauptfenster, [] { msginfo_nachholen(); });
    const int ergebnis = app.exec();
    // The globals point at locals of this function, so they are cleared before those are
    // destroyed. The locals go in reverse order, the main window after the windows built on it.
    CheckUpProjekt = nullptr;
    DialogFarbauswahl = nullptr;
    DownloadConnect = nullptr;
    return ergebnis;
}
