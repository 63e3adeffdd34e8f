#include "RecordLineReader.h"

#include "CodePage.h"

#include <QIODevice>

namespace qvx::rt {

void RecordLineReader::setDevice(QIODevice *device)
{
    m_device = device;
    m_bytesRead = 0;
}

bool RecordLineReader::atEnd() const
{
    return m_device == nullptr || !m_device->isReadable() || m_device->atEnd();
}

QString RecordLineReader::readLine()
{
    if (atEnd())
        return QString();
    // Room for the longest line and its CR LF; a line that does not end in
    // that room is too long.
    qsizetype length = readChunk();
    const bool complete = length > 0 && m_buffer[length - 1] == '\n';
    if (complete)
        --length;
    if (length > 0 && m_buffer[length - 1] == '\r')
        --length;
    const QString line = qvx::CodePage::fromWindows1252(QByteArray::fromRawData(m_buffer.constData(), qMin(length, MaxLineLength)));
    if (!complete && !m_device->atEnd())
        skipRestOfLine();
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

void RecordLineReader::skipRestOfLine()
{
    while (!m_device->atEnd()) {
        const qsizetype length = readChunk();
        if (length == 0 || m_buffer[length - 1] == '\n')
            return;
    }
}

} // namespace qvx::rt
