/*
 * Plays the terminal's side of a download over a file descriptor, on a thread of its own. That
 * thread collects bytes into frames, checks them, records those meant for its station, and answers
 * each by its command byte; received files land in a folder and fetched ones are read from it. A
 * test sets up delays, drops and faults from its own thread and afterwards asks what was seen.
 * Both threads share the recorded frames, the plan and the fault under one mutex, while simple
 * flags are atomic. The descriptor must stay open until the loader has stopped.
 */
#pragma once

// A terminal loader for the tests, written from the protocol description on
// its own (it shares no code with the editor's engine): frames with CRC-16,
// the commands a download uses, and faults on request.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace testloader {

// Works bit by bit from the low end, starting at 0xFFFF and without a final inversion. Because of
// that, running it over a frame including its CRC, low byte first, gives 0, which is how run()
// checks a frame.
inline quint16 crc16(const QByteArray &bytes)
{
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0x8345) : quint16(crc >> 1);
    }
    return crc;
}

// The layout is address, payload length with the high byte first, payload, then CRC with the low
// byte first. The CRC covers the address and length too. A payload of 2 bytes makes a frame of 7:
// five bytes are always added.
inline QByteArray frame(quint8 address, const QByteArray &payload)
{
    QByteArray f;
    f.append(char(address));
    f.append(char(payload.size() >> 8));
    f.append(char(payload.size() & 0xFF));
    f.append(payload);
    const quint16 crc = crc16(f);
    f.append(char(crc & 0xFF));
    f.append(char(crc >> 8));
    return f;
}

// "01 00 1A" with "00*20" for twenty zero bytes and 'text' for characters.
inline QByteArray hex(const QString &bytesText)
{
    QByteArray bytes;
    for (const QString &token : bytesText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Tokens are split at spaces before quotes are looked at, so quoted text cannot contain a
        // space.
        if (token.startsWith(QLatin1Char('\''))) {
            bytes.append(token.mid(1, token.size() - 2).toLatin1());
            continue;
        }
        const QStringList parts = token.split(QLatin1Char('*'));
        const char value = char(parts[0].toInt(nullptr, 16));
        // The value is hexadecimal but the repeat count is decimal: "00*20" gives twenty bytes,
        // not thirty-two.
        bytes.append(QByteArray(parts.size() > 1 ? parts[1].toInt() : 1, value));
    }
    return bytes;
}

// Low byte first, unlike the length in the frame header. The caller must make sure that at + 1
// lies inside the array.
inline quint16 le16(const QByteArray &b, int at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

inline quint32 le32(const QByteArray &b, int at)
{
    return quint32(le16(b, at)) | quint32(le16(b, at + 2)) << 16;
}

inline QByteArray u16(quint16 v)
{
    return QByteArray(1, char(v & 0xFF)) + char(v >> 8);
}

inline QByteArray u32(quint32 v)
{
    return u16(quint16(v)) + u16(quint16(v >> 16));
}

// Faults the loader plays on its next answers.
enum class Fault { None, CorruptByte, LoseAnswer, WrongStation, WrongCommand, WrongBlock, ErrorResult, Split, StationZero, WrongFile };

// Does not close the descriptor it is given. start() may be called again only after stop(), since
// assigning to a thread that is still joinable ends the program.
class Loader {
public:
    Loader(int fd, quint8 station, const QString &folder)
        : m_fd(fd), m_station(station), m_folder(folder)
    {
    }
    ~Loader() { stop(); }

    void start()
    {
        m_running = true;
        m_thread = std::thread([this] { run(); });
    }
    // Waits for the thread, which notices the flag within one 5 ms poll when idle but first
    // finishes any delay or answer in progress. Calling it twice, or without start(), does no
    // harm.
    void stop()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
    }

    // The next `count` answers (or every answer for count < 0) get the
    // fault; with `command` set only answers to that command.
    void inject(Fault fault, int count, int command = -1)
    {
        QMutexLocker lock(&m_mutex);
        m_fault = fault;
        m_faultCount = count;
        m_faultCommand = command;
    }
    // Every valid request for this station (or all), whole frames in order.
    std::vector<QByteArray> frames() const
    {
        QMutexLocker lock(&m_mutex);
        return m_frames;
    }
    // Their payloads.
    std::vector<QByteArray> requests() const
    {
        std::vector<QByteArray> payloads;
        // Cuts off 3 header bytes and 2 CRC bytes, hence size - 5.
        for (const QByteArray &f : frames())
            payloads.push_back(f.mid(3, f.size() - 5));
        return payloads;
    }
    // What the loader does with the next requests of `command`, one step a
    // request: answer after `delayMs`, or drop the request unread.
    struct Step {
        int delayMs = 0;
        bool drop = false;
    };
    // With `file` set, the steps begin with the first file block request for
    // that file.
    void plan(int command, const std::vector<Step> &steps, const QString &file = QString())
    {
        QMutexLocker lock(&m_mutex);
        m_planCommand = command;
        m_plan.assign(steps.begin(), steps.end());
        m_planFile = file;
    }
    // Every planned step was taken.
    bool planPlayed() const
    {
        QMutexLocker lock(&m_mutex);
        // Steps are removed when a request takes them, so this can be true while the last delay is
        // still running. An empty plan counts as played.
        return m_plan.empty();
    }
    int faultsPlayed() const { return m_played; }
    // The result byte of every answer to a file block (0, or 103 which counts as accepted).
    void setSendResult(quint8 result) { m_sendResult = result; }
    bool quitSeen() const { return m_quit; }
    int modeSeen() const { return m_mode; }

private:
    void run()
    {
        QByteArray in;
        while (m_running) {
            pollfd p {m_fd, POLLIN, 0};
            // The short timeout lets the loop see m_running change even when no bytes arrive.
            if (::poll(&p, 1, 5) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            in.append(buffer, n);
            while (in.size() >= 3) {
                // A read may end inside a frame or hold several, so the bytes stay in the buffer
                // until the length in the header plus 5 is there.
                const int total = (quint8(in[1]) << 8 | quint8(in[2])) + 5;
                if (in.size() < total)
                    break;
                const QByteArray f = in.left(total);
                in.remove(0, total);
                if (crc16(f) != 0) {
                    in.clear(); // lost sync: start again with the next frame
                    break;
                }
                const quint8 address = quint8(f[0]);
                // Address 0 reaches every station; frames for other stations are passed over
                // without being recorded.
                if (address != m_station && address != 0)
                    continue;
                {
                    // Recorded before the plan is consulted, so frames() also holds requests that
                    // are then dropped.
                    QMutexLocker lock(&m_mutex);
                    m_frames.push_back(f);
                }
                handle(f.mid(3, total - 5));
            }
        }
    }

    // The planned step for this request, if any.
    Step nextStep(const QByteArray &request)
    {
        QMutexLocker lock(&m_mutex);
        if (m_plan.empty() || m_planCommand != quint8(request[0]))
            return Step {};
        if (!m_planFile.isEmpty()) {
            // The name field is 12 bytes from offset 11, with its length at 10, so a request
            // shorter than 23 bytes cannot name a file.
            if (request.size() < 23 || QString::fromLatin1(request.mid(11, quint8(request[10]))) != m_planFile)
                return Step {};
            // The file is only the trigger: once it is cleared, later steps go to any request of
            // the planned command, whatever its file.
            m_planFile.clear();
        }
        const Step step = m_plan.front();
        m_plan.erase(m_plan.begin());
        return step;
    }

    void handle(const QByteArray &request)
    {
        const quint8 command = quint8(request[0]);
        const Step step = nextStep(request);
        if (step.drop)
            return;
        // Sleeps on the loader's only thread, so requests that come meanwhile wait in the
        // descriptor and are handled afterwards in order.
        if (step.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(step.delayMs));
        switch (command) {
        case 10: answer(receiveBlock(request)); break;
        case 11: answer(sendBlock(request)); break;
        // This command gets no answer; quitSeen() is the only trace besides the recorded frame.
        case 13: m_quit = true; break;
        case 14:
            m_mode = quint8(request[1]);
            // One request gets two answers here, and a fault is counted per answer, so a single
            // injected fault hits only the first.
            answer(hex("0E 00"));
            answer(hex("0E 00"));
            break;
        case 15:
            answer(hex("0F 12"));
            std::this_thread::sleep_for(std::chrono::milliseconds(100)); // formatting
            answer(hex("0F 00"));
            break;
        case 0: answer(hex("00 00 02 00 00")); break;
        case 7:
            // Command 7 takes a fresh listing and falls through to send its first entry; each
            // command 8 then takes the next one.
            m_listing = QDir(m_folder).entryList(QDir::Files, QDir::Name);
            [[fallthrough]];
        case 8: answer(nextEntry(command)); break;
        case 17: answer(hex("11 00 0C '123456789012'")); break;
        default: answer(QByteArray(1, char(command)) + hex("00 00*10")); break;
        }
    }

    // Data goes in at its offset, so a repeated block overwrites itself, and block 1 starts the
    // file anew. The file is written to disk once a block reaches the announced size: with size
    // 2500, offset 2048 and count 452 do that. The result set by setSendResult() changes only the
    // answer; the data is stored either way.
    QByteArray receiveBlock(const QByteArray &r)
    {
        const QString name = QString::fromLatin1(r.mid(11, quint8(r[10])));
        const quint32 size = le32(r, 6);
        const quint16 block = le16(r, 23);
        const quint32 offset = le32(r, 25);
        const quint16 count = le16(r, 29);
        QByteArray &data = m_files[name];
        if (block == 1)
            data.clear();
        if (data.size() < qsizetype(offset + count))
            data.resize(offset + count);
        data.replace(qsizetype(offset), count, r.mid(31, count));
        if (offset + count >= size) {
            QFile out(QDir(m_folder).filePath(name));
            if (out.open(QIODevice::WriteOnly))
                out.write(data.left(size));
        }
        return QByteArray(1, char(10)) + char(m_sendResult) + u16(block);
    }

    // Every file of the folder, whatever the mask.
    QByteArray nextEntry(quint8 command)
    {
        // The end of the listing has the same 24 bytes as an entry whose name fits in 12
        // characters.
        if (m_listing.isEmpty())
            return QByteArray(1, char(command)) + hex("12 00*22");
        const QString name = m_listing.takeFirst();
        const QByteArray latin = name.toLatin1();
        return QByteArray(1, char(command)) + hex("00 20 00*4") + u32(quint32(QFileInfo(QDir(m_folder).filePath(name)).size()))
               + char(latin.size()) + latin.leftJustified(12, '\0');
    }

    // The answer repeats the request's 22-byte file entry with the real size put in, then block,
    // offset and count, 32 bytes in all. Data is padded with zeros to 1024, so the count tells how
    // much is real. An offset past the end gives count 0, and a file that cannot be opened gives
    // 32 bytes without data.
    QByteArray sendBlock(const QByteArray &r)
    {
        const QString name = QString::fromLatin1(r.mid(11, quint8(r[10])));
        QFile file(QDir(m_folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return hex("0B 02 00*30");
        const QByteArray all = file.readAll();
        const quint32 offset = le32(r, 25);
        const QByteArray data = all.mid(offset, 1024);
        QByteArray entry = r.mid(1, 22);
        entry.replace(5, 4, u32(quint32(all.size())));
        return hex("0B 00") + entry + r.mid(23, 2) + u32(offset) + u16(quint16(data.size())) + data
               + QByteArray(1024 - data.size(), '\0');
    }

    void answer(const QByteArray &payload)
    {
        QByteArray f = frame(m_station, payload);
        Fault fault = Fault::None;
        {
            // The lock covers only choosing the fault, so sending and pausing do not hold up the
            // test's thread. A negative count is never lowered and so lasts until the next
            // inject().
            QMutexLocker lock(&m_mutex);
            if (m_faultCount != 0 && (m_faultCommand < 0 || m_faultCommand == quint8(payload[0]))) {
                fault = m_fault;
                if (m_faultCount > 0)
                    --m_faultCount;
            }
        }
        if (fault != Fault::None)
            ++m_played;
        QByteArray changed = payload;
        switch (fault) {
        case Fault::LoseAnswer: return;
        // Changed after the CRC was computed, so the frame fails its check. The faults below that
        // rebuild the frame have a valid CRC and can be noticed only by their content.
        case Fault::CorruptByte: f[f.size() / 2] = char(f[f.size() / 2] ^ 0x5A); break;
        case Fault::WrongStation: f = frame(quint8(m_station + 1), payload); break;
        case Fault::StationZero: f = frame(0, payload); break;
        case Fault::WrongCommand: changed[0] = char(changed[0] + 1); f = frame(m_station, changed); break;
        // Byte 2 is the low byte of the block number in the answer to a received block.
        case Fault::WrongBlock: changed[2] = char(changed[2] + 1); f = frame(m_station, changed); break;
        case Fault::ErrorResult: changed[1] = char(101); f = frame(m_station, changed); break;
        case Fault::WrongFile: // a fetch answer for another file: the first letter of its name changed
            // The entry starts at byte 2 and the name 10 bytes into it, hence 12; 'P' becomes 'Q'.
            // The payload must be at least 13 bytes long.
            changed[12] = char(changed[12] ^ 0x01);
            f = frame(m_station, changed);
            break;
        case Fault::Split:
            // A 7-byte frame goes out as 3, 3 and 1 bytes, so the reader has to join pieces, even
            // of the header.
            for (int i = 0; i < f.size(); i += 3) {
                send(f.mid(i, 3));
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            return;
        case Fault::None: break;
        }
        send(f);
    }

    void send(const QByteArray &bytes)
    {
        if (::write(m_fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
            return;
    }

    int m_fd;
    quint8 m_station;
    QString m_folder;
    std::thread m_thread;
    std::atomic_bool m_running {false};
    // Guards the frames, the fault and the plan. m_files and m_listing need no lock because only
    // the loader's thread touches them.
    mutable QMutex m_mutex;
    std::vector<QByteArray> m_frames;
    QMap<QString, QByteArray> m_files;
    Fault m_fault = Fault::None;
    int m_faultCount = 0;
    int m_faultCommand = -1;
    int m_planCommand = -1;
    std::vector<Step> m_plan;
    QString m_planFile;
    QStringList m_listing;
    std::atomic_int m_played {0};
    std::atomic_bool m_quit {false};
    std::atomic_int m_mode {0};
    std::atomic<quint8> m_sendResult {0};
};

} // namespace testloader
