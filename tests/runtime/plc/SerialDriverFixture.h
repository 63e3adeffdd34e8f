#pragma once

// A driver of the PLC port made inside a context as the communication
// thread makes it, with a scripted peer on the other side of a
// pseudo-terminal.
#include "ModbusCrc.h"
#include "PlcExchange.h"
#include "PlcThreadContext.h"
#include "PtyPair.h"
#include "SerialScriptPeer.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

class SerialDriverFixture : public ::testing::Test {
protected:
    static constexpr int kPort = 7;

    SerialDriverFixture()
    {
        config.loaded = true;
        config.settings.SPSComPort = kPort;
    }
    void SetUp() override { ASSERT_TRUE(pty.ok()); }

    // The port as the thread opens it for a serial driver before connecting.
    void openPort() { context.createPlcPort(kPort); }
    std::vector<uint8_t> readImage(int index, int count) const
    {
        std::vector<uint8_t> bytes(2 * size_t(count));
        exchange.readReadImage(index, bytes.data(), count);
        return bytes;
    }
    void writeImage(int index, const std::vector<uint8_t> &bytes)
    {
        exchange.writeBoth(index, bytes.data(), int(bytes.size() / 2));
    }
    // A fresh line for one row of a table: its own pseudo-terminal, a
    // context with the PLC port open on it, and a peer.
    struct Leitung {
        explicit Leitung(SerialDriverFixture &f)
            : context(f.exchange, f.config, f.terminated, {})
        {
            context.createPlcPort(kPort);
        }
        PtyPair line{kPort};
        qvx::rt::PlcThreadContext context;
        SerialScriptPeer peer{line};
    };

    // Nothing reached the peer.
    bool lineQuiet() const { return pty.readAll(100).isEmpty(); }

    PtyPair pty{kPort};
    mutable qvx::rt::PlcExchange exchange;
    qvx::rt::PlcLinkConfig config;
    std::atomic<bool> terminated{false};
    QStringList traces;
    qvx::rt::PlcThreadContext context{exchange, config, terminated, [this](const QString &t) { traces << t; }};
    SerialScriptPeer peer{pty};
};

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// The bytes with their Modbus CRC, low byte first.
inline QByteArray withCrc(QByteArray t)
{
    const uint16_t crc = qvx::rt::ModbusCrc::crc16(reinterpret_cast<const uint8_t *>(t.constData()), int(t.size()));
    return t.append(char(crc & 0xFF)).append(char(crc >> 8));
}
