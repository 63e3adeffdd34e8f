#pragma once

#include "SingleInstance.h" // platform

#include <QStringList>

#include <functional>

class QApplication;
class QCoreApplication;
class QTranslator;

// What QLE does around its main window: one instance per user (a second
// start is refused with a message and ends), then the main block: start
// window, application title, the main window and the shared windows in
// their order, and the message loop.
class QLEStart {
public:
    // How the refusal is told; by default a message box.
    using Melder = std::function<void(const QString &text)>;

    // `argumente`: the command line without the program name.
    explicit QLEStart(const QStringList &argumente, Melder melder = {});

    // False when another QLE runs: the message has been shown, the program ends.
    bool einzelinstanz();
    // The main block; the program's exit code.
    int hauptblock(QApplication &app);

    static QString laeuftSchon();
    // Installs Qt's own German texts (file, colour and standard dialogs and
    // buttons) from the system's Qt translations; the translator belongs to
    // `app`. nullptr when they are not installed.
    static QTranslator *qtTexteLaden(QCoreApplication &app);
    const qvx::SingleInstance &sperre() const { return m_sperre; }

private:
    QStringList m_argumente;
    Melder m_melder;
    qvx::SingleInstance m_sperre;
};
