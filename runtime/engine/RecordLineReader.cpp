/*
 * Splits a device into lines through a buffer that is filled in chunks. m_start marks the first
 * byte not yet handed out; findLineEnd() looks ahead without moving it, then skipLineEnd() or
 * skipRestOfLine() moves it past the line. fill() may shift the buffer and reset m_start, so
 * positions taken before a call to it are stale afterwards.
 */
#include "RecordLineReader.h"

#include "CodePage.h"

#include <QIODevice>

#include <algorithm>

namespace qvx::rt {

namespace {

constexpr qsizetype ChunkSize = 64 * 1024;

// The first CR or LF of `bytes` from `from` on; its size when there is none.
qsizetype nextLineEnd(const QByteArray &bytes, qsizetype from)
{
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    const char *p = std::find_if(begin + from, end, [](char c) { return c == '\r' || c == '\n'; });
    return p - begin;
}

} // namespace

void RecordLineReader::setDevice(QIODevice *device)
{
    m_device = device;
    m_bytesRead = 0;
    m_pending.clear();
    m_start = 0;
    m_cut = false;
}

bool RecordLineReader::atEnd() const
{
    // Buffered bytes count first: the device can be at its end while lines are still waiting in
    // m_pending.
    return m_start >= m_pending.size() &&
           (m_device == nullptr || !m_device->isReadable() || m_device->atEnd());
}

QString RecordLineReader::readLine()
{
    return qvx::CodePage::fromWindows1252(readLineBytes());
}

QByteArray RecordLineReader::readLineBytes()
{
    m_cut = false;
    if (atEnd())
        return QByteArray();
    const qsizetype end = findLineEnd();
    const qsizetype length = end - m_start;
    m_cut = length > MaxLineLength;
    QByteArray line = m_pending.mid(m_start, qMin(length, MaxLineLength));
    m_start = end;
    if (m_cut)
        skipRestOfLine();
    else
        skipLineEnd(end);
    return line;
}

bool RecordLineReader::fill()
{
    if (m_device == nullptr || !m_device->isReadable() || m_device->atEnd())
        return false;
    // Keep only what is not yet handed out.
    if (m_start > 0) {
        m_pending.remove(0, m_start);
        m_start = 0;
    }
    const qsizetype before = m_pending.size();
    m_pending.resize(before + ChunkSize);
    const qint64 got = m_device->read(m_pending.data() + before, ChunkSize);
    // The buffer was enlarged by a full chunk; this cuts it back to what arrived, and to the old
    // size when read() reports an error with -1.
    m_pending.resize(before + qMax<qint64>(got, 0));
    if (got <= 0)
        return false;
    m_bytesRead += got;
    return true;
}

qsizetype RecordLineReader::findLineEnd()
{
    qsizetype scan = m_start;
    for (;;) {
        scan = nextLineEnd(m_pending, scan);
        // The length limit also bounds the buffer: a file without line ends stops here instead of
        // being loaded whole. A line of exactly MaxLineLength still reads on, to find its end.
        if (scan < m_pending.size() || scan - m_start > MaxLineLength)
            return scan;
        // Kept relative to m_start because fill() moves the bytes. With m_start 10 and scan 100
        // the offset is 90; after the shift m_start is 0 and the search goes on at 90, the first
        // new byte.
        const qsizetype offset = scan - m_start;
        if (!fill())
            return m_pending.size();
        scan = m_start + offset;
    }
}

void RecordLineReader::skipLineEnd(qsizetype end)
{
    if (end >= m_pending.size())
        return;
    const bool cr = m_pending.at(end) == '\r';
    m_start = end + 1;
    // The LF of a CR LF pair may be the first byte of the next chunk. Without this read it would
    // be taken for an empty line of its own.
    if (cr && m_start >= m_pending.size())
        fill();
    if (cr && m_start < m_pending.size() && m_pending.at(m_start) == '\n')
        ++m_start;
}

void RecordLineReader::skipRestOfLine()
{
    for (;;) {
        m_start = nextLineEnd(m_pending, m_start);
        if (m_start < m_pending.size())
            return skipLineEnd(m_start);
        if (!fill())
            return;
    }
}

} // namespace qvx::rt
