#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QIODevice;

namespace qvx::rt {

// Reads the lines of a record file written in the Windows-1252 code page.
// Lines end with CR LF, LF or a CR alone; the line end is not part of the line. A line
// longer than MaxLineLength characters is damaged: its first MaxLineLength
// characters are returned and the rest up to its line end is skipped, so the
// rest can never be taken for a line of its own.
class RecordLineReader {
public:
    static constexpr qsizetype MaxLineLength = 65536;

    explicit RecordLineReader(QIODevice *device = nullptr) : m_device(device) {}

    void setDevice(QIODevice *device);
    bool atEnd() const;
    // The next line; an empty text at the end of the device.
    QString readLine();
    // Bytes consumed so far, line ends included.
    qint64 bytesRead() const { return m_bytesRead; }

private:
    qsizetype readChunk();
    // The next line of the bytes read and not yet handed out.
    QString takeLine();
    // Cuts a chunk that ends inside a line back to its last CR line end
    // (the rest is read again); false where it holds none.
    bool endsAfterLastCr(qsizetype &length);
    void skipRestOfLine();

    QIODevice *m_device = nullptr;
    qint64 m_bytesRead = 0;
    QByteArray m_buffer;
    QByteArray m_pending;
};

} // namespace qvx::rt
