#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// A real FTP server on loopback for the tests: Debian's pyftpdlib under
// /usr/bin/python3, serving `root` to one account on a free port. Without
// options it is pyftpdlib's own command-line server; options start the test
// peer script with its faults ("--no-rename", "--no-replace", "--no-chmod", "--rate N",
// "--fail-rename N", "--refuse-stor N", "--cut-stor N", "--quota-file F", "--intruder F",
// "--size-answer 550|wrong", "--refuse-dele SUFFIX"; see
// ftp_peer.py).
class FtpPeer {
public:
    FtpPeer(const QString &root, const QString &user, const QString &password, const QStringList &faults = {})
    {
        QStringList arguments;
        if (faults.isEmpty())
            arguments << "-m" << "pyftpdlib" << "-i" << "127.0.0.1" << "-p" << "0" << "-w" << "-d" << root << "-u" << user
                      << "-P" << password;
        else
            arguments << QStringLiteral(QVX_FTP_PEER) << "--root" << root << "--user" << user << "--password" << password
                      << faults;
        m_process.setReadChannel(QProcess::StandardError);
        m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
        static const QRegularExpression started(QStringLiteral("starting FTP server on 127\\.0\\.0\\.1:(\\d+)"));
        QElapsedTimer clock;
        clock.start();
        while (m_port == 0 && clock.elapsed() < 15000 && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(100);
            m_log += QString::fromUtf8(m_process.readAllStandardError());
            const QRegularExpressionMatch match = started.match(m_log);
            if (match.hasMatch())
                m_port = match.captured(1).toInt();
        }
    }
    ~FtpPeer() { stop(); }

    bool running() const { return m_port != 0 && m_process.state() == QProcess::Running; }
    int port() const { return m_port; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // The server's log so far (pyftpdlib logs every command that moves data).
    QString log()
    {
        while (m_process.waitForReadyRead(300))
            m_log += QString::fromUtf8(m_process.readAllStandardError());
        m_log += QString::fromUtf8(m_process.readAllStandardError());
        return m_log;
    }
    // The server disappears at once.
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    QProcess m_process;
    QString m_log;
    int m_port = 0;
};
