#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QIODevice;

namespace qvx::rt {

// Reads the lines of a record file written in the Windows-1252 code page.
// Lines end with CR LF, LF or a CR alone; the line end is not part of the line. A line
// longer than MaxLineLength characters is damaged: its first MaxLineLength
// characters are returned, lastLineCut() tells so, and the rest up to its
// line end is skipped, so the rest can never be taken for a line of its own.
class RecordLineReader {
public:
    static constexpr qsizetype MaxLineLength = 65536;

    explicit RecordLineReader(QIODevice *device = nullptr) : m_device(device) {}

    void setDevice(QIODevice *device);
    bool atEnd() const;
    // The next line; an empty text at the end of the device.
    QString readLine();
    // The same, as the bytes that stand in the file.
    QByteArray readLineBytes();
    // The line just read was longer than MaxLineLength and was cut.
    bool lastLineCut() const { return m_cut; }
    // Bytes consumed so far, line ends included.
    qint64 bytesRead() const { return m_bytesRead - (m_pending.size() - m_start); }

private:
    // Reads more of the device behind the bytes not yet handed out; false at its end.
    bool fill();
    // Where the line starting at m_start ends within the bytes read (its CR or
    // LF), reading more as needed; the end of the bytes read when the device
    // ends first or the line outgrows MaxLineLength.
    qsizetype findLineEnd();
    // Steps over the line end at `end` (CR LF, LF or CR), reading one more
    // byte where a CR ends the bytes read.
    void skipLineEnd(qsizetype end);
    // Drops the rest of an over-long line up to and with its line end.
    void skipRestOfLine();

    QIODevice *m_device = nullptr;
    qint64 m_bytesRead = 0;
    QByteArray m_pending;
    qsizetype m_start = 0;  // first byte of m_pending not yet handed out
    bool m_cut = false;
};

} // namespace qvx::rt
