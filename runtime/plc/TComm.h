#pragma once

#include <QString>

#include <cstdint>

// A serial port on POSIX termios: non-blocking reads, blocking writes.
// Port n is opened at TCommPorts::devicePath(n). An instance belongs to one thread.
class TComm {
public:
    TComm();
    ~TComm();
    TComm(const TComm &) = delete;
    TComm &operator=(const TComm &) = delete;

    // Line properties. Changing one while the port is open closes and
    // reopens it with the new value; writing the same value does nothing.
    int Port() const { return FPort; }
    void setPort(int port);
    int Baud() const { return FBaud; }
    void setBaud(int baud);
    // 7 gives seven data bits, anything else eight.
    int Data() const { return FData; }
    void setData(int data);
    // 2 gives two stop bits, anything else one.
    int Stop() const { return FStop; }
    void setStop(int stop);
    // 'E'/'e' even, 'O'/'o' odd, anything else no parity.
    char Parity() const { return FParity; }
    void setParity(char parity);
    // Modem lines, applied at once while open.
    bool RtsOn() const { return FRtsOn; }
    void setRtsOn(bool on);
    bool DtrOn() const { return FDtrOn; }
    void setDtrOn(bool on);

    bool Active() const { return FHandle >= 0; }
    // Opens (or reopens) the port with the current properties; a freshly
    // opened port starts with an empty receive queue. When the line settings cannot be
    // applied the port is closed again and LastError() says why.
    bool Open();
    void Close();
    // Whether a failure is also logged as a warning (the default); a caller
    // that says itself what a missing port means switches it off.
    void setLogFailures(bool log) { FLogFailures = log; }

    bool WriteByte(uint8_t ch);
    // True when size is not negative and exactly size bytes were written.
    bool WriteData(const void *data, int size);
    // One waiting byte, or 32 (a blank) at once when none is waiting.
    uint8_t ReadByte();
    // Reads at most size of the waiting bytes without waiting; returns the count.
    int ReadData(void *data, int size);

    int InCount() const;
    // Waits at most ms milliseconds for a byte to read; true when one waits.
    bool WaitInput(int ms) const;
    int OutCount() const;
    // Waits until the output is written, then discards both queues.
    void Flush();
    // Waits until the output is written; the queues are kept.
    void Drain();

    // Device path used by the last Open.
    QString DevicePath() const { return FDevice; }
    // Why the last Open failed; empty after a good Open.
    QString LastError() const { return FError; }
    // Settings the device refused as "not supported" while the port stayed open
    // (a pseudo-terminal has no parity and no modem lines).
    bool ParityUnsupported() const { return FNoParity; }
    bool ModemLinesUnsupported() const { return FNoModemLines; }

private:
    bool fail(const QString &what, int error);
    bool applyLineSettings();
    bool applyModemLines();
    bool setModemLine(int line, bool on);
    template <typename T>
    void changeLine(T &field, T value);

    int FHandle = -1;
    int FPort = 1;
    int FBaud = 9600;
    int FData = 0;
    int FStop = 0;
    char FParity = 0;
    bool FRtsOn = false;
    bool FDtrOn = false;
    bool FNoParity = false;
    bool FNoModemLines = false;
    bool FLogFailures = true;
    // Bytes were written since the output last drained.
    bool FUnsent = false;
    QString FDevice;
    QString FError;
};

// Waits ms milliseconds on the steady clock, sleeping 1 ms per round;
// zero or negative values return at once.
void warte_ms(int ms);
