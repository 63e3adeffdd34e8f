#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair standing in for serial port COM<port>: the
// environment variable QVX_COM<port> names the terminal side while the pair
// lives; the test talks through the controller side.
class PtyPair {
public:
    explicit PtyPair(int port);
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool ok() const { return m_controller >= 0; }
    int controller() const { return m_controller; }
    QString terminalPath() const { return m_path; }

    bool write(const QByteArray &bytes) const;
    // Reads until `count` bytes came or `timeoutMs` passed.
    QByteArray read(int count, int timeoutMs) const;
    // Everything that arrives until the line is quiet for `quietMs`.
    QByteArray readAll(int quietMs) const;

    // Line settings of the terminal side as the kernel holds them.
    unsigned speed() const;
    unsigned cflag() const;
    unsigned iflag() const;
    unsigned lflag() const;

private:
    int m_port;
    int m_controller = -1;
    int m_terminal = -1;
    QString m_path;
    QByteArray m_variable, m_oldValue;
    bool m_hadValue = false;
};
