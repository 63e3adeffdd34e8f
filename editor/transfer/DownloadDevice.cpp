/*
 * Plays the terminal's end of the link: serve pumps the link until a complete frame passes its
 * check, then answerRequest picks a handler by the command byte. Handlers read the request from
 * the link's answer buffer and write their data into its request buffer from byte 2 on; reply then
 * sets command and result in front and sends. Drive, current folder, search list and the file
 * being received outlive a request, so order matters: req_nextdir walks the list req_firstdir
 * built, and later blocks need the file that block 1 opened.
 */
#include "DownloadDevice.h"

#include "DosMask.h"
#include "DownloadProgress.h"
#include "DownloadProtocol.h"
#include "IoResult.h"
#include "LittleEndian.h"
#include "Paths.h"
#include "ShortString.h"
#include "TComm.h"

#include <QDir>
#include <QSaveFile>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <thread>

#include <sys/statvfs.h>

using LittleEndian::get16;
using LittleEndian::get32;
using LittleEndian::put16;
using LittleEndian::put32;

namespace {
// Command and result byte, then one directory entry.
constexpr int EntryAnswer = 2 + srrec::Size;
// The 32 bytes hold command, result, entry, block number (at 24), offset (at 26) and count (at
// 30); the data follow.
constexpr int FetchAnswer = 32 + DownloadProtocol::BlockSize;
// Silence after which a started frame counts as broken off.
constexpr int QuietMs = 200;
const char kennung[] = "123456789012";

// The size fields are signed 32-bit numbers, so a disk of 4 GB is reported as 2147483647 instead
// of wrapping to a negative or tiny value.
int32_t clamp32(qint64 value)
{
    return int32_t(std::clamp<qint64>(value, 0, std::numeric_limits<int32_t>::max()));
}
} // namespace

// The root is kept in canonical form because inside() compares canonical paths with it. For a
// folder that does not exist it is empty, and resolve() then refuses every path.
DownloadDevice::DownloadDevice(DownloadProtocol &link, const QString &folder)
    : m_link(link)
    , m_root(QFileInfo(folder).canonicalFilePath())
{
}

// Defined here, where QSaveFile is a complete type; the header only declares it, which is not
// enough to destroy m_file.
DownloadDevice::~DownloadDevice() = default;

bool DownloadDevice::serve(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    auto lastByte = std::chrono::steady_clock::now();
    int lastCount = 0;
    while (std::chrono::steady_clock::now() < end) {
        m_link.Timer1Timer();
        const auto now = std::chrono::steady_clock::now();
        // Each change of the count restarts the silence measurement, so a slow but steady frame is
        // not dropped.
        if (m_link.receivedCount() != lastCount) {
            lastCount = m_link.receivedCount();
            lastByte = now;
        }
        if (m_link.receivedCount() > 0 && m_link.frameComplete()) {
            // e_blk moves the frame's content to the answer buffer but leaves the receive count
            // standing, hence the reset before anything is answered. A frame that fails the check
            // gets no reply, and waiting goes on until the time is up.
            const bool valid = m_link.e_blk();
            m_link.resetReceive();
            if (valid) {
                answerRequest();
                return true;
            }
            lastCount = 0;
        } else if (m_link.receivedCount() > 0 && now - lastByte > std::chrono::milliseconds(QuietMs)) {
            m_link.resetReceive(); // an unfinished frame: drop it
            lastCount = 0;
        }
        if (m_link.progress() != nullptr)
            m_link.progress()->idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void DownloadDevice::answerRequest()
{
    switch (m_link.answer()[0]) {
    case 0: req_version(); break;
    case 1: req_getlw(); break;
    case 2: req_setlw(); break;
    case 3: req_getdir(); break;
    case 4: req_setdir(); break;
    case 5: req_makedir(); break;
    case 6: req_deldir(); break;
    case 7: req_firstdir(); break;
    case 8: req_nextdir(); break;
    case 9: req_erase(); break;
    case 10: req_send(); break;
    case 11: req_receive(); break;
    case 13: req_quit(); break;
    case 14: req_mode(); break;
    case 16: req_disksize(); break;
    case 17: req_kennung(); break;
    default: break; // no answer: the master's exchange runs out
    }
}

QString DownloadDevice::currentFolder() const
{
    return m_cwd.isEmpty() ? m_root : m_root + QLatin1Char('/') + m_cwd.join(QLatin1Char('/'));
}

// A path of the request ("C:\A\B", "\A", "B\C" relative to the current
// folder) as a local path inside the device's folder.
uint8_t DownloadDevice::resolve(const QString &path, QString &local) const
{
    if (m_root.isEmpty())
        return IoResult::PathNotFound;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The drive letter is dropped: all drives show the same folder.
    if (p.size() >= 2 && p[1] == u':' && p[0].isLetter())
        p = p.mid(2);
    // With current folder A, "B\C" becomes A/B/C and "\B" becomes B.
    QStringList parts = p.startsWith(QLatin1Char('/')) ? QStringList() : m_cwd;
    for (const QString &part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return IoResult::AccessDenied;
        if (part != QLatin1String("."))
            parts << part;
    }
    local = parts.isEmpty() ? m_root : qvx::Paths::findNoCase(m_root, parts.join(QLatin1Char('/')));
    return inside(local) ? IoResult::Ok : IoResult::AccessDenied;
}

// The deepest existing part of the path must lie inside the folder, so a
// link cannot lead out of it.
bool DownloadDevice::inside(const QString &local) const
{
    // Climbs to the nearest existing ancestor, so a file yet to be created can be judged by its
    // folder. A dangling link also stops the climb; its canonical path is empty, so it is refused.
    QFileInfo info(local);
    while (!info.exists() && !info.isSymLink()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return false;
        info = QFileInfo(parent);
    }
    const QString real = info.canonicalFilePath();
    // The added slash keeps a neighbour such as /data2 from passing as part of /data.
    return !real.isEmpty() && (real == m_root || real.startsWith(m_root + QLatin1Char('/')));
}

uint8_t DownloadDevice::resolveRequestPath(QString &local) const
{
    return resolve(ShortString::text(m_link.answer() + 1, ShortString::PathStr), local);
}

uint8_t DownloadDevice::resolveEntry(QString &local) const
{
    // An empty name must stop here, since resolve() would turn it into the current folder.
    const QString name = srrec::read(m_link.answer() + 1).name;
    if (name.isEmpty())
        return IoResult::FileNotFound;
    return resolve(name, local);
}

// Data beyond the first two bytes must already stand in the request buffer; `size` counts the
// whole answer including those two.
void DownloadDevice::reply(uint8_t result, int size)
{
    uint8_t *out = m_link.request();
    out[0] = m_link.answer()[0];
    out[1] = result;
    m_link.s_blk(size);
}

void DownloadDevice::req_version()
{
    uint8_t *out = m_link.request();
    out[2] = 2;
    out[3] = 0;
    out[4] = 0;
    reply(IoResult::Ok, 5);
}

void DownloadDevice::req_getlw()
{
    ShortString::put(m_link.request() + 2, 1, QString(m_drive));
    reply(IoResult::Ok, 4);
}

void DownloadDevice::req_setlw()
{
    // The letter arrives as a 16-bit character. It is merely remembered for req_getlw and
    // req_getdir; the current folder stays as it is.
    const QChar letter(get16(m_link.answer() + 1));
    if (letter.toUpper() >= u'A' && letter.toUpper() <= u'Z') {
        m_drive = letter.toUpper();
        reply(IoResult::Ok);
    } else {
        reply(IoResult::InvalidDrive);
    }
}

void DownloadDevice::req_getdir()
{
    // The root reads "C:\", the folder A/B reads "C:\A\B".
    const QString dir = QString(m_drive) + QStringLiteral(":\\") + m_cwd.join(QLatin1Char('\\'));
    ShortString::put(m_link.request() + 2, ShortString::PathStr, dir);
    reply(IoResult::Ok, 2 + ShortString::PathStr + 1);
}

void DownloadDevice::req_setdir()
{
    QString local;
    uint8_t result = resolveRequestPath(local);
    if (result == IoResult::Ok && !QFileInfo(local).isDir())
        result = IoResult::PathNotFound;
    if (result == IoResult::Ok) {
        // Taken from the canonical path, so m_cwd holds the real folder names even if the request
        // went through a link. The root comes back as "." and is stored as an empty list.
        const QString relative = QDir(m_root).relativeFilePath(QFileInfo(local).canonicalFilePath());
        m_cwd = relative == QLatin1String(".") ? QStringList() : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    }
    reply(result);
}

void DownloadDevice::req_makedir()
{
    QString local;
    uint8_t result = resolveRequestPath(local);
    if (result == IoResult::Ok) {
        // Creates one level only: the parent must already exist.
        const QFileInfo info(local);
        if (info.exists())
            result = IoResult::AccessDenied;
        else if (!QFileInfo(info.absolutePath()).isDir())
            result = IoResult::PathNotFound;
        else if (!QDir().mkdir(local))
            result = IoResult::AccessDenied;
    }
    reply(result);
}

void DownloadDevice::req_deldir()
{
    QString local;
    uint8_t result = resolveRequestPath(local);
    if (result == IoResult::Ok) {
        // Besides the root and the current folder, a folder that still has content is refused,
        // because rmdir removes empty ones only.
        if (!QFileInfo(local).isDir())
            result = IoResult::PathNotFound;
        else if (QFileInfo(local).canonicalFilePath() == m_root || local == currentFolder() || !QDir().rmdir(local))
            result = IoResult::AccessDenied;
    }
    reply(result);
}

// Success requires m_next to lie within m_found, which both callers ensure. A failure sends a
// zeroed entry, so the answer's length stays the same.
void DownloadDevice::replyEntry(uint8_t result)
{
    uint8_t *out = m_link.request();
    std::memset(out + 2, 0, srrec::Size);
    if (result == IoResult::Ok)
        srrec::convertsr(m_found[m_next++]).write(out + 2);
    reply(result, EntryAnswer);
}

void DownloadDevice::req_firstdir()
{
    // Cleared before anything can fail, so req_nextdir after a failed search finds no leftovers of
    // an earlier one.
    m_found.clear();
    m_next = 0;
    QString mask = ShortString::text(m_link.answer() + 1, ShortString::Str12);
    mask.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int cut = mask.lastIndexOf(QLatin1Char('/'));
    QString folder;
    // The slash stays with the folder part: "\*.TXT" gives "/" and searches the root, whereas
    // "*.TXT" gives an empty path and searches the current folder.
    uint8_t result = resolve(cut < 0 ? QString() : mask.left(cut + 1), folder);
    if (result == IoResult::Ok && !QFileInfo(folder).isDir())
        result = IoResult::PathNotFound;
    if (result == IoResult::Ok) {
        const QString pattern = mask.mid(cut + 1);
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo &entry : entries) {
            // Links that lead out of the folder are left out of the listing too.
            if (DosMask::matches(entry.fileName(), pattern) && inside(entry.absoluteFilePath()))
                m_found << entry;
        }
        if (m_found.isEmpty())
            result = IoResult::NoMoreFiles;
    }
    replyEntry(result);
}

void DownloadDevice::req_nextdir()
{
    replyEntry(m_next < m_found.size() ? IoResult::Ok : IoResult::NoMoreFiles);
}

void DownloadDevice::req_erase()
{
    QString local;
    uint8_t result = resolveEntry(local);
    if (result == IoResult::Ok) {
        // A folder is answered as a missing file; req_deldir is the command for those.
        if (!QFileInfo(local).isFile())
            result = IoResult::FileNotFound;
        else if (!QFile::remove(local))
            result = IoResult::AccessDenied;
    }
    reply(result);
}

// Block 1 starts a new file; the file takes its name only once its last
// byte has arrived, so a broken transfer leaves no half-written file.
uint8_t DownloadDevice::receiveBlock()
{
    const uint8_t *in = m_link.answer();
    const srrec entry = srrec::read(in + 1);
    const uint16_t block = get16(in + 23);
    const uint32_t offset = get32(in + 25);
    const int count = get16(in + 29);
    // Checked before any data are touched: the count must fit a block and the bytes it promises
    // must have arrived behind the 31-byte header.
    if (count > DownloadProtocol::BlockSize || 31 + count > m_link.answerLength())
        return IoResult::DiskWrite;
    if (block == 1) {
        // Dropping an uncommitted QSaveFile discards what it had written, so a repeated block 1
        // simply starts over.
        m_file.reset();
        QString local;
        const uint8_t result = resolveEntry(local);
        if (result != IoResult::Ok)
            return result;
        m_file = std::make_unique<QSaveFile>(local);
        // The size announced with block 1 governs the whole transfer; later blocks' entries are
        // not consulted for it.
        m_fileSize = entry.size;
        if (!m_file->open(QIODevice::WriteOnly)) {
            m_file.reset();
            return IoResult::AccessDenied;
        }
    }
    if (!m_file)
        return IoResult::FileNotOpen;
    // Added in 64 bits, as an offset near the 32-bit limit would otherwise wrap and pass. Seeking
    // to the offset lets a repeated block overwrite itself instead of being appended.
    if (uint64_t(offset) + uint64_t(count) > m_fileSize || !m_file->seek(offset)
        || m_file->write(reinterpret_cast<const char *>(in + 31), count) != count) {
        m_file.reset();
        return IoResult::DiskWrite;
    }
    // For 2500 bytes the blocks start at 0, 1024 and 2048; the third brings 452 bytes, reaches
    // 2500 and commits.
    if (offset + uint32_t(count) >= m_fileSize) {
        const bool whole = m_file->commit();
        m_file.reset();
        return whole ? IoResult::Ok : IoResult::DiskWrite;
    }
    return IoResult::Ok;
}

void DownloadDevice::req_send()
{
    const uint16_t block = get16(m_link.answer() + 23);
    const uint8_t result = receiveBlock();
    // The block number is echoed on failure too; the master compares it before it accepts a block.
    put16(m_link.request() + 2, block);
    reply(result, 4);
}

void DownloadDevice::req_receive()
{
    const uint8_t *in = m_link.answer();
    uint8_t *out = m_link.request();
    std::memset(out + 2, 0, FetchAnswer - 2);
    const srrec asked = srrec::read(in + 1);
    const uint32_t offset = get32(in + 25);
    QString local;
    uint8_t result = resolveEntry(local);
    // Opened anew for every block, so fetching keeps no state between requests.
    QFile file(local);
    if (result == IoResult::Ok && !(QFileInfo(local).isFile() && file.open(QIODevice::ReadOnly)))
        result = IoResult::FileNotFound;
    int count = 0;
    if (result == IoResult::Ok) {
        srrec entry = srrec::convertsr(QFileInfo(local));
        // The entry comes fresh from the disk, but the name goes back as asked, because the master
        // compares it with its request.
        entry.name = asked.name;
        entry.write(out + 2);
        // At offset 2048 a 2500-byte file yields 452 bytes; an offset at or past the end yields 0.
        count = int(std::clamp<qint64>(file.size() - qint64(offset), 0, DownloadProtocol::BlockSize));
        if (!file.seek(offset) || file.read(reinterpret_cast<char *>(out) + 32, count) != count)
            result = IoResult::DiskRead;
    }
    put16(out + 24, get16(in + 23));
    put32(out + 26, offset);
    put16(out + 30, result == IoResult::Ok ? uint16_t(count) : 0);
    reply(result, FetchAnswer);
}

void DownloadDevice::req_quit()
{
    // No reply: the master sends this command as a broadcast and does not wait for one.
    m_link.setQuit(true);
}

void DownloadDevice::req_mode()
{
    // Numbers outside 1 to 12 give 0: the request is still answered, but the speed stays.
    const int speed = DownloadProtocol::speedOf(m_link.answer()[1]);
    reply(IoResult::Ok);
    reply(IoResult::Ok);
    if (speed > 0 && m_link.port() != nullptr) {
        // The answers belong to the old speed, so the output is drained before the port changes
        // over.
        m_link.port()->Drain();
        m_link.port()->setBaud(speed);
    }
}

void DownloadDevice::req_disksize()
{
    // The file system of the folder itself: no mount table is needed, so a
    // folder in a container or chroot answers too.
    struct statvfs fs {};
    const bool ok = ::statvfs(QFile::encodeName(m_root).constData(), &fs) == 0;
    // If the query fails, the unit of 0 makes both sizes 0.
    const qint64 unit = ok ? qint64(fs.f_frsize) : 0;
    put32(m_link.request() + 2, uint32_t(clamp32(unit * qint64(fs.f_blocks))));
    put32(m_link.request() + 6, uint32_t(clamp32(unit * qint64(fs.f_bavail))));
    reply(ok ? IoResult::Ok : IoResult::DiskRead, 10);
}

void DownloadDevice::req_kennung()
{
    ShortString::put(m_link.request() + 2, 12, QByteArray(kennung));
    // Two leading bytes, a length byte and 12 characters make 15.
    reply(IoResult::Ok, 15);
}
