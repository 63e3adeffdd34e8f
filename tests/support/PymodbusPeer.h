#pragma once

#include <QProcess>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// A Modbus server of pymodbus (Debian's python3-pymodbus) in a process of its
// own: a peer that is not ours, holding 65536 registers, encoding and
// decoding 32-bit values as a standard device does (high word first).
class PymodbusPeer {
public:
    // On a free loopback TCP port; null when the server did not start.
    static std::unique_ptr<PymodbusPeer> tcp();
    // For every station on a serial device (a pseudo-terminal's side), 19200 8N1.
    static std::unique_ptr<PymodbusPeer> rtu(const QString &device);
    ~PymodbusPeer();
    PymodbusPeer(const PymodbusPeer &) = delete;
    PymodbusPeer &operator=(const PymodbusPeer &) = delete;

    uint16_t port() const { return m_port; }
    // `type`: "word", "int", "long" or "single".
    bool set(int address, const char *type, const QString &value);
    // The value as pymodbus decodes it (Python's text of it); empty on failure.
    QString get(int address, const char *type);
    double number(int address, const char *type) { return get(address, type).toDouble(); }
    std::vector<uint16_t> registers(int address, int count);
    // Registers the clients wrote so far.
    int writes();

private:
    PymodbusPeer() = default;
    bool start(const QStringList &arguments);
    QString ask(const QString &line);
    QString answer(int ms);

    QProcess m_process;
    uint16_t m_port = 0;
};
