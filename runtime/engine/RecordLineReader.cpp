#include "RecordLineReader.h"

#include "CodePage.h"

#include <QIODevice>

namespace qvx::rt {

void RecordLineReader::setDevice(QIODevice *device)
{
    m_device = device;
    m_bytesRead = 0;
    m_pending.clear();
}

bool RecordLineReader::atEnd() const
{
    return m_pending.isEmpty() && (m_device == nullptr || !m_device->isReadable() || m_device->atEnd());
}

QString RecordLineReader::readLine()
{
    if (m_pending.isEmpty()) {
        if (atEnd())
            return QString();
        // Room for the longest line and its CR LF; a line that does not end in
        // that room is too long.
        qsizetype length = readChunk();
        const bool zuLang = (length == 0 || m_buffer[length - 1] != '\n') && !m_device->atEnd()
            && !endsAfterLastCr(length);
        m_pending = QByteArray(m_buffer.constData(), length);
        if (zuLang)
            skipRestOfLine();
    }
    return takeLine();
}

QString RecordLineReader::takeLine()
{
    // CR LF, LF and a CR alone each end a line.
    qsizetype end = 0;
    while (end < m_pending.size() && m_pending[end] != '\r' && m_pending[end] != '\n')
        ++end;
    qsizetype next = end < m_pending.size() ? end + 1 : end;
    if (end < m_pending.size() && m_pending[end] == '\r' && next < m_pending.size() && m_pending[next] == '\n')
        ++next;
    const QString line = qvx::CodePage::fromWindows1252(QByteArray::fromRawData(m_pending.constData(), qMin(end, MaxLineLength)));
    m_pending.remove(0, next);
    return line;
}

qsizetype RecordLineReader::readChunk()
{
    if (m_buffer.size() < MaxLineLength + 3)
        m_buffer.resize(MaxLineLength + 3);
    const qint64 length = m_device->readLine(m_buffer.data(), m_buffer.size());
    if (length <= 0)
        return 0;
    m_bytesRead += length;
    return static_cast<qsizetype>(length);
}

bool RecordLineReader::endsAfterLastCr(qsizetype &length)
{
    // A chunk that stops inside a line of CR line ends: the part after its
    // last CR is read again as the start of the next chunk.
    const qsizetype cr = QByteArrayView(m_buffer.constData(), length).lastIndexOf('\r');
    if (cr < 0 || m_device->isSequential())
        return false;
    qsizetype ende = cr + 1;
    char folgt = 0;
    if (ende == length && m_device->peek(&folgt, 1) == 1 && folgt == '\n' && m_device->getChar(&folgt))
        m_buffer[length++] = folgt, ende = length;  // CR LF split by the chunk
    if (ende < length && !m_device->seek(m_device->pos() - (length - ende)))
        return false;
    m_bytesRead -= length - ende;
    length = ende;
    return true;
}

void RecordLineReader::skipRestOfLine()
{
    while (!m_device->atEnd()) {
        const qsizetype length = readChunk();
        if (length == 0 || m_buffer[length - 1] == '\n')
            return;
    }
}

} // namespace qvx::rt
