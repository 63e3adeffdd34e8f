#pragma once

// The controller's side of AS511 requests for a SerialScriptPeer, byte by
// byte as the programming-device interface plays them.
#include "SerialScriptPeer.h"

#include <QByteArray>

#include <initializer_list>
#include <vector>

namespace as511 {

constexpr int STX = 0x02, ETX = 0x03, EOT = 0x04, ACK = 0x06, DLE = 0x10, SYN = 0x16;

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Data words, high byte first.
inline QByteArray worte(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v >> 8)).append(char(v));
    return b;
}

inline QByteArray dleDoppelt(const QByteArray &data)
{
    QByteArray out;
    for (char c : data) {
        out.append(c);
        if (uint8_t(c) == DLE)
            out.append(c);
    }
    return out;
}

// One request with code `code`, parameters `params` (as they go out, DLE
// doubled) and the answer `answer` (first byte and data). Returns what the
// controller expects to receive, one entry per step.
inline std::vector<QByteArray> anfrage(SerialScriptPeer &peer, int code, const QByteArray &params,
                                       const QByteArray &answer)
{
    peer.step(1, bytes({DLE, ACK}))                                 // STX
        .step(1, bytes({STX}))                                      // request code
        .step(2, bytes({SYN, DLE, ACK}))                            // DLE ACK
        .step(2, QByteArray())                                      // DLE ACK
        .step(int(params.size()) + 2, bytes({DLE, ACK, STX}))       // parameters, DLE EOT
        .step(2, dleDoppelt(answer) + bytes({DLE, ETX}))            // DLE ACK
        .step(2, bytes({DLE}))                                      // DLE ACK
        .step(2, bytes({DLE, ACK, STX}))                            // DLE ACK
        .step(2, QByteArray());                                     // DLE ACK
    std::vector<QByteArray> expected{bytes({STX}), bytes({code}), bytes({DLE, ACK}), bytes({DLE, ACK}),
                                     params + bytes({DLE, EOT})};
    for (int i = 0; i < 4; ++i)
        expected.push_back(bytes({DLE, ACK}));
    return expected;
}

// The system parameters of a controller of `type`.
inline QByteArray systemparameter(int type)
{
    QByteArray a(1, '\0');
    for (int i = 0; i < 22; ++i)
        a += worte({i == 0 ? 0x1010 : i == 19 ? 0xA0 | type : i});
    return a;
}

// A connect without data blocks: system parameters and an empty block list.
inline void verbinden(SerialScriptPeer &peer)
{
    anfrage(peer, 0x18, QByteArray(), systemparameter(4));
    anfrage(peer, 0x1B, bytes({1}), QByteArray(1, '\0') + worte({0, 0, 0, 0, 0}));
}

} // namespace as511
