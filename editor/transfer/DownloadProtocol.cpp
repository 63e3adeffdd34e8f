#include "DownloadProtocol.h"

#include "DownloadProgress.h"
#include "DownloaderFrame.h"
#include "IoResult.h"
#include "LittleEndian.h"
#include "Paths.h"
#include "ShortString.h"
#include "TComm.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <chrono>
#include <cstring>
#include <thread>

using LittleEndian::get16;
using LittleEndian::get32;
using LittleEndian::put16;
using LittleEndian::put32;

namespace {
constexpr int SendHeader = 31;    // command, entry, block, offset, count
constexpr int FetchRequest = 29;  // command, entry, block, offset
constexpr int FetchHeader = 32;   // command, result, entry, block, offset, count
constexpr int SendAttempts = 6;
constexpr int FetchAttempts = 10;

uint8_t openError(const QFile &file)
{
    return file.exists() ? IoResult::AccessDenied : IoResult::FileNotFound;
}
} // namespace

DownloadProtocol::DownloadProtocol()
    : m_localDir(QDir::currentPath())
{
}

void DownloadProtocol::init()
{
    m_request.fill(0);
    m_answer.fill(0);
    m_receive.fill(0);
    m_answerLength = 0;
    resetReceive();
    m_timers.clear();
}

QString DownloadProtocol::answerText(int offset, int capacity) const
{
    if (offset >= m_answerLength)
        return QString();
    const int room = m_answerLength - offset - 1;
    return ShortString::text(m_answer.data() + offset, qMax(0, qMin(capacity, room)));
}

void DownloadProtocol::resetReceive()
{
    m_receivedCount = 0;
    m_expected = Awaiting;
}

void DownloadProtocol::s_blk(int anz)
{
    m_receivedCount = 0;
    if (!m_master && m_address == 0)
        return;
    if (m_abort || anz < 0 || anz > BufferSize || m_port == nullptr)
        return;
    const QByteArray frame = DownloaderFrame::build(m_address, m_request.data(), anz);
    if (!m_port->Active())
        m_port->Open();
    m_received = 0;
    m_gesendet = false;
    m_port->WriteData(frame.constData(), int(frame.size()));
}

bool DownloadProtocol::e_blk()
{
    std::array<uint8_t, ReceiveSize> frame = m_receive;
    m_receive.fill(0);
    if (m_address != 0 && frame[0] != m_address && frame[0] != 0)
        return false;
    const int announced = DownloaderFrame::announcedLength(frame.data());
    const int copied = qMin(announced + 2, CheckLimit);
    uint16_t crc = DownloaderFrame::crc(frame.data(), DownloaderFrame::HeaderSize);
    m_answer.fill(0);
    for (int i = 0; i < copied; ++i) {
        if (m_abort)
            return false;
        const uint8_t byte = frame[size_t(DownloaderFrame::HeaderSize + i)];
        m_answer[size_t(i)] = byte;
        crc = DownloaderFrame::crc_byte(crc, byte);
    }
    m_answerLength = qMax(0, copied - 2);
    return crc == 0;
}

// Attempts whose answer did not come in time may still be answered later; such
// an answer is waited for and dropped before the next request goes out, so it
// is never taken for another request's answer (a send answer names only its
// block, which is 1 for every file's first block).
uint8_t DownloadProtocol::send_bef(int size, int tout)
{
    if (!dropOwedAnswers())
        return NoAnswer;
    int unanswered = 0;
    for (int attempt = 0; attempt < 3 && !m_abort; ++attempt) {
        if (m_port != nullptr) {
            m_port->Close();
            m_port->Open();
        }
        resetReceive();
        s_blk(size);
        if (m_master && m_address == 0)
            return 0;
        const int timer = GetTimerHandle();
        SetTimerValue(timer, tout + 100);
        while (m_receivedCount < m_expected && !TimerZeroFlag(timer)) {
        }
        FreeTimerHandle(timer);
        if (!frameComplete())
            ++unanswered;
        if (e_blk()) {
            resetReceive();
            oweAnswers(unanswered, tout + 100);
            return m_answer[0] == m_request[0] ? m_answer[1] : WrongCommand;
        }
    }
    oweAnswers(unanswered, tout + 100);
    return NoAnswer;
}

void DownloadProtocol::oweAnswers(int count, int waitMs)
{
    m_owed = count;
    m_owedWait = waitMs;
}

// Waits until the owed answers came or the wait of their exchange ran out;
// whatever arrives meanwhile is dropped. An answer that outlasts the wait may
// still come at any time, so then the line is settled first. False while it
// could not be settled: the answers stay owed, and no request may go out.
bool DownloadProtocol::dropOwedAnswers()
{
    if (m_owed <= 0 || m_port == nullptr || !m_port->Active()) {
        m_owed = 0;
        return true;
    }
    resetReceive();
    const bool settled = awaitOwed(m_owedWait) || settleLine();
    if (settled)
        m_owed = 0;
    m_receive.fill(0);
    resetReceive();
    return settled;
}

bool DownloadProtocol::awaitOwed(int ms)
{
    const int timer = GetTimerHandle();
    SetTimerValue(timer, ms);
    while (m_owed > 0 && !m_abort && !TimerZeroFlag(timer)) {
        while (m_owed > 0 && frameComplete()) {
            dropFrame();
            --m_owed;
        }
    }
    FreeTimerHandle(timer);
    return m_owed <= 0;
}

// The terminal answers its requests in turn: once a version request is
// answered, every answer owed from before it has come and was dropped. Its
// own retries' answers are owed in turn; unanswered, they are owed besides
// the earlier ones.
bool DownloadProtocol::settleLine()
{
    const std::array<uint8_t, BufferSize> request = m_request;
    const int owed = m_owed;
    const int wait = qMax(SettleWait, m_owedWait);  // a terminal slow to answer is slow to this too
    m_request[0] = 0;
    int sent = 0;
    bool settled = false;
    while (!settled && sent < 3 && !m_abort) {
        resetReceive();
        s_blk(1);
        ++sent;
        settled = awaitAnswerTo(0, wait);
    }
    m_request = request;
    if (!settled) {
        m_owed = owed + sent;
        return false;
    }
    m_owed = sent - 1;
    awaitOwed(wait);
    return true;
}

// Drops complete frames until a sound answer to `command` was among them.
bool DownloadProtocol::awaitAnswerTo(uint8_t command, int ms)
{
    const int timer = GetTimerHandle();
    SetTimerValue(timer, ms);
    bool found = false;
    while (!found && !m_abort && !TimerZeroFlag(timer)) {
        while (!found && frameComplete()) {
            found = frontAnswers(command);
            dropFrame();
        }
    }
    FreeTimerHandle(timer);
    return found;
}

bool DownloadProtocol::frontAnswers(uint8_t command) const
{
    const uint8_t station = m_receive[0];
    return m_expected <= ReceiveSize && m_expected > DownloaderFrame::Overhead
           && (m_address == 0 || station == m_address || station == 0)
           && m_receive[DownloaderFrame::HeaderSize] == command && DownloaderFrame::crc(m_receive.data(), m_expected) == 0;
}

// Removes the complete frame at the front of the receive buffer; bytes of a
// following frame move to the front.
void DownloadProtocol::dropFrame()
{
    const int rest = qMax(0, int(m_receivedCount) - int(m_expected));
    std::memmove(m_receive.data(), m_receive.data() + m_expected, size_t(rest));
    std::fill(m_receive.begin() + rest, m_receive.end(), uint8_t(0));
    resetReceive();
    m_receivedCount = uint16_t(rest);
    if (m_receivedCount >= DownloaderFrame::HeaderSize)
        m_expected = uint16_t(DownloaderFrame::announcedLength(m_receive.data()) + DownloaderFrame::Overhead);
}

void DownloadProtocol::Timer1Timer()
{
    if (m_port != nullptr && m_port->Active())
        Com_altRxChar();
}

// Takes in what is waiting, as far as the receive buffer holds it; the rest
// is dropped (the frame then fails its check and is asked for again).
void DownloadProtocol::Com_altRxChar()
{
    if (m_port == nullptr)
        return;
    int waiting = m_port->InCount();
    if (waiting <= 0)
        return;
    int taken = 0;
    uint8_t chunk[ReceiveSize];
    while (waiting > 0) {
        const int n = m_port->ReadData(chunk, qMin<int>(waiting, sizeof chunk));
        if (n <= 0)
            break;
        taken += takeIn(chunk, n);
        waiting -= n;
    }
    m_received = taken;
}

int DownloadProtocol::takeIn(const uint8_t *bytes, int count)
{
    const int taken = qBound(0, count, ReceiveSize - m_receivedCount);
    std::memcpy(m_receive.data() + m_receivedCount, bytes, size_t(taken));
    m_receivedCount = uint16_t(m_receivedCount + taken);
    if (m_receivedCount >= DownloaderFrame::HeaderSize)
        m_expected = uint16_t(DownloaderFrame::announcedLength(m_receive.data()) + DownloaderFrame::Overhead);
    return taken;
}

void DownloadProtocol::pump()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Timer1Timer();
    m_timers.advance();
    if (m_progress != nullptr)
        m_progress->idle();
}

bool DownloadProtocol::TimerZeroFlag(int nr)
{
    pump();
    return m_timers.zeroFlag(nr);
}

void DownloadProtocol::waitTimer(int ms)
{
    const int timer = GetTimerHandle();
    SetTimerValue(timer, ms);
    while (!TimerZeroFlag(timer)) {
    }
    FreeTimerHandle(timer);
}

int DownloadProtocol::speedOf(int nr)
{
    static constexpr int speeds[] = {115200, 57600, 38400, 28800, 19200, 14400, 9600, 4800, 2400, 1200, 600, 300};
    return nr >= 1 && nr <= 12 ? speeds[nr - 1] : 0;
}

uint8_t DownloadProtocol::simple(uint8_t command, int tout)
{
    m_request[0] = command;
    return send_bef(1, tout);
}

uint8_t DownloadProtocol::withPath(uint8_t command, const QString &pfad)
{
    m_request[0] = command;
    ShortString::put(m_request.data() + 1, ShortString::PathStr, pfad);
    return send_bef(2 + ShortString::PathStr, 500);
}

uint8_t DownloadProtocol::broadcast(int size)
{
    const uint8_t own = m_address;
    m_address = 0;
    send_bef(size, 0);
    m_address = own;
    return 0;
}

uint8_t DownloadProtocol::bef_version()
{
    return simple(0, 500);
}

uint8_t DownloadProtocol::bef_getlw()
{
    return simple(1, 500);
}

uint8_t DownloadProtocol::bef_setlw(QChar lw)
{
    m_request[0] = 2;
    put16(m_request.data() + 1, (lw >= u'a' && lw <= u'z') ? lw.toUpper().unicode() : lw.unicode());
    return send_bef(3, 500);
}

uint8_t DownloadProtocol::bef_getdir()
{
    return simple(3, 500);
}

uint8_t DownloadProtocol::bef_setdir(const QString &pfad)
{
    return withPath(4, pfad);
}

uint8_t DownloadProtocol::bef_makedir(const QString &pfad)
{
    return withPath(5, pfad);
}

uint8_t DownloadProtocol::bef_deldir(const QString &pfad)
{
    return withPath(6, pfad);
}

uint8_t DownloadProtocol::bef_firstdir(const QString &name, srrec &sr)
{
    m_request[0] = 7;
    ShortString::put(m_request.data() + 1, ShortString::Str12, name);
    const uint8_t result = send_bef(2 + ShortString::Str12, 500);
    if (result == 0)
        sr = srrec::read(m_answer.data() + 2);
    return result;
}

uint8_t DownloadProtocol::bef_nextdir(srrec &sr)
{
    const uint8_t result = simple(8, 500);
    if (result == 0)
        sr = srrec::read(m_answer.data() + 2);
    return result;
}

uint8_t DownloadProtocol::bef_erase(const srrec &sr)
{
    m_request[0] = 9;
    sr.write(m_request.data() + 1);
    return send_bef(1 + srrec::Size, 500);
}

uint8_t DownloadProtocol::bef_send(const srrec &sr)
{
    if (!sr.isFile())
        return 0;
    QFile file(QDir(m_localDir).filePath(sr.name));
    if (!file.open(QIODevice::ReadOnly))
        return openError(file);
    if (sr.size == 0)
        return 0;
    return sendBlocks(sr, file);
}

// Blocks of at most 1024 bytes; a failed block is sent again, the sixth
// failure in a row ends the file with that failure's code.
uint8_t DownloadProtocol::sendBlocks(const srrec &sr, QFile &file)
{
    uint32_t offset = 0;
    uint16_t block = 1;
    int failures = 0;
    while (offset < sr.size) {
        if (m_abort)
            return NoAnswer;
        const int count = int(qMin<uint32_t>(BlockSize, sr.size - offset));
        m_request[0] = 10;
        sr.write(m_request.data() + 1);
        put16(m_request.data() + 23, block);
        put32(m_request.data() + 25, offset);
        put16(m_request.data() + 29, uint16_t(count));
        if (!file.seek(offset) || file.read(reinterpret_cast<char *>(m_request.data()) + SendHeader, count) != count)
            return IoResult::DiskRead;
        const uint8_t result = send_bef(SendHeader + count, 1000);
        if (result == 0 || result == SendAccepted) {
            if (get16(m_answer.data() + 2) != block)
                return WrongBlock;
            gesamtsumme += count;
            offset += uint32_t(count);
            ++block;
            failures = 0;
        } else if (++failures >= SendAttempts) {
            return result;
        }
        if (m_progress != nullptr) {
            m_progress->fileProgress(offset, sr.size);
            m_progress->totalProgress(gesamtsumme);
            m_progress->setprogresstext(false, sr.name);
        }
    }
    return 0;
}

// A fetch answer names its file, block and offset: all must be the request's.
bool DownloadProtocol::fetchAnswerFits(const QString &name, uint16_t block, uint32_t offset, uint32_t size) const
{
    const uint32_t count = get16(m_answer.data() + 30);
    return srrec::read(m_answer.data() + 2).name.compare(name, Qt::CaseInsensitive) == 0
           && get16(m_answer.data() + 24) == block && get32(m_answer.data() + 26) == offset && count > 0
           && count <= uint32_t(BlockSize) && count <= size - offset && int(FetchHeader + count) <= m_answerLength;
}

// Fetches a file of the terminal into the local folder; the file takes its
// name only when it arrived whole.
uint8_t DownloadProtocol::bef_receive(srrec &sr)
{
    if (!sr.isFile() || sr.size == 0 || !qvx::Paths::isPlainFileName(sr.name))
        return NoAnswer;
    QSaveFile file(QDir(m_localDir).filePath(sr.name));
    if (!file.open(QIODevice::WriteOnly))
        return IoResult::AccessDenied;
    uint32_t offset = 0;
    uint16_t block = 1;
    int failures = 0;
    while (offset < sr.size) {
        m_request[0] = 11;
        sr.write(m_request.data() + 1);
        put16(m_request.data() + 23, block);
        put32(m_request.data() + 25, offset);
        const uint8_t result = send_bef(FetchRequest, 2000);
        if (result != 0 || !fetchAnswerFits(sr.name, block, offset, sr.size)) {
            if (m_abort || ++failures >= FetchAttempts)
                return result != 0 ? result : WrongBlock;
            continue;
        }
        const QString name = sr.name;
        sr = srrec::read(m_answer.data() + 2);
        sr.name = name;
        const int count = get16(m_answer.data() + 30);
        if (!file.seek(offset) || file.write(reinterpret_cast<const char *>(m_answer.data()) + FetchHeader, count) != count)
            return IoResult::DiskWrite;
        offset += uint32_t(count);
        ++block;
        failures = 0;
        if (m_progress != nullptr)
            m_progress->fileProgress(offset, sr.size);
    }
    return file.commit() ? 0 : IoResult::DiskWrite;
}

uint8_t DownloadProtocol::bef_speed(uint16_t &time)
{
    const uint8_t result = simple(12, 5000);
    time = get16(m_answer.data() + 2);
    return result;
}

uint8_t DownloadProtocol::bef_quit()
{
    m_request[0] = 13;
    return broadcast(1);
}

uint8_t DownloadProtocol::bef_mode(uint8_t nr)
{
    m_request[0] = 14;
    m_request[1] = nr;
    const uint8_t own = m_address;
    m_address = 0;
    send_bef(2, 0);
    waitTimer(500);
    waitTimer(2);
    const uint8_t result = e_blk() ? 0 : NoAnswer;
    m_address = own;
    resetReceive();
    return result;
}

// Formatting answers twice: first the result (18 counts as done), then a
// second frame when the work is over.
uint8_t DownloadProtocol::bef_format()
{
    const int timer = GetTimerHandle();
    SetTimerValue(timer, 18000);
    m_request[0] = 15;
    uint8_t result = send_bef(1, 18000);
    if (result == IoResult::NoMoreFiles)
        result = 0;
    if (result == 0) {
        resetReceive();
        m_received = 0;
        while (!frameComplete() && !TimerZeroFlag(timer)) {
        }
        result = e_blk() ? 0 : NoAnswer;
        resetReceive();
    } else {
        result = NoAnswer;
    }
    FreeTimerHandle(timer);
    return result;
}

uint8_t DownloadProtocol::bef_disksize(int32_t &size, int32_t &free)
{
    const uint8_t result = simple(16, 100);
    size = int32_t(get32(m_answer.data() + 2));
    free = int32_t(get32(m_answer.data() + 6));
    return result;
}

uint8_t DownloadProtocol::bef_kennung()
{
    return simple(17, 500);
}
