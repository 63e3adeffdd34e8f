#pragma once

#include "TempDir.h"
#include "Vorladen.h"
#include "XServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>
#include <optional>
#include <thread>

// Waits until `bedingung` holds, at most `ms` milliseconds.
template <class F>
bool bisDann(F &&bedingung, int ms)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A run of QLE on the demo project on an X server of a test, worked by the
// remote-control module through `schritte` (see EditorFernsteuerung.cpp),
// with its own lock and settings folders. Ended with the object when it is
// still running.
class QleLauf {
public:
    QleLauf(const XServer &x, const QStringList &schritte)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), x.display());
        env.insert(QStringLiteral("QVX_LOCK_DIR"), m_sperren.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_einstellungen.path());
        modulVorladen(env, QStringLiteral(EDITOR_FERNSTEUERUNG));
        // The system's D-Bus library that Qt's X platform loads keeps a buffer to the end.
        const QString lsan = env.value(QStringLiteral("LSAN_OPTIONS"));
        env.insert(QStringLiteral("LSAN_OPTIONS"),
                   lsan + (lsan.isEmpty() ? "" : ":") + QStringLiteral("suppressions=")
                       + m_einstellungen.write(QStringLiteral("lsan.supp"), "leak:libdbus-1.so\n"));
        env.insert(QStringLiteral("QVX_FERNSTEUERUNG"), schritte.join(QLatin1Char('|')));
        env.insert(QStringLiteral("QVX_FERNSTEUERUNG_ORDNER"), m_ordner.path());
        m_qle.setProcessEnvironment(env);
        // Into a file: a test that waits without an event loop still reads all of it.
        m_qle.setStandardErrorFile(m_ordner.file(QStringLiteral("qle-stderr.txt")));
        m_qle.start(QStringLiteral(QLE_PROGRAMM), {QStringLiteral(QLE_DEMO)});
    }
    ~QleLauf()
    {
        if (m_qle.state() != QProcess::NotRunning) {
            m_qle.terminate();
            if (!m_qle.waitForFinished(20000))
                m_qle.kill();
            m_qle.waitForFinished();
        }
    }
    QleLauf(const QleLauf &) = delete;
    QleLauf &operator=(const QleLauf &) = delete;

    bool gestartet() { return m_qle.waitForStarted(); }
    QProcess &prozess() { return m_qle; }
    // What the program wrote to stderr so far.
    QByteArray fehler() const
    {
        QFile f(datei(QStringLiteral("qle-stderr.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file `name` that a step writes, as the steps name it.
    QString datei(const QString &name) const { return m_ordner.file(name); }

    // The content of the file `name` once a step has written it; none when
    // it did not come within `ms` milliseconds.
    std::optional<QByteArray> warten(const QString &name, int ms = 30000) const
    {
        QFile f(datei(name));
        if (!bisDann([&] { return f.exists(); }, ms) || !f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    }

    // Waits for the program's end; true when it ended normally with 0.
    bool beendet(int ms = 30000)
    {
        return m_qle.waitForFinished(ms) && m_qle.exitStatus() == QProcess::NormalExit && m_qle.exitCode() == 0;
    }

private:
    TempDir m_ordner, m_sperren, m_einstellungen;
    QProcess m_qle;
};
