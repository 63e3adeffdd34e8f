/*
 * Packs a glyph set into the records of a channel file and can check the file afterwards. write()
 * and verify() both take their glyph bytes from glyphRecords(), so the check compares the stored
 * bytes with the same packing and not with the pixels themselves. Call verify() with the glyphs
 * that were written, on a writer of the same size.
 */
#include "FonFileWriter.h"

#include "CodePage.h"
#include "tDymFile.h"
#include "tDymFileSchreiber.h"

#include <array>

namespace {

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

// A length byte followed by the text in Windows-1252. The text is cut first, so the length counts
// what is really stored: "4x4" gives 03 34 78 34.
QByteArray FonFileWriter::shortString(const QString &text, int maxLength)
{
    const QByteArray bytes = qvx::CodePage::toWindows1252(text).left(maxLength);
    return char(bytes.size()) + bytes;
}

QList<QByteArray> FonFileWriter::glyphRecords(const FontBuilder::GlyphSet &glyphs) const
{
    // Rounds up to whole bytes: a width of 8 takes 1 byte per row, 12 takes 2.
    const int rowBytes = (m_width + 7) / 8;
    QList<QByteArray> records;
    for (const GlyphBitmap &glyph : glyphs) {
        QByteArray record(rowBytes * m_height, '\0');
        // The lowest bit is the leftmost pixel. At width 12, pixel x = 9 of row 1 goes to byte 1 *
        // 2 + 1 = 3 as 1 << 1 = 02.
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (glyph.pixel(x, y))
                    record[y * rowBytes + x / 8] = char(uchar(record[y * rowBytes + x / 8]) | (1 << (x % 8)));
        records.append(record);
    }
    return records;
}

bool FonFileWriter::write(const QString &path, const FontBuilder::GlyphSet &glyphs, const QString &shortName,
                          const QString &longName, const QByteArray &comment, QString *error) const
{
    const QList<QByteArray> records = glyphRecords(glyphs);
    QByteArray size;
    // Width, then height, each as 16 bits with the low byte first: 8 x 16 becomes 08 00 10 00.
    for (int value : {m_width, m_height}) {
        size.append(char(value & 0xFF));
        size.append(char((value >> 8) & 0xFF));
    }
    tDymFileSchreiber file;
    file.setzeKommentar(comment);
    // The record sizes are the longest text plus its length byte: 30 + 1 here, 8 + 1 for the short
    // name.
    file.setzeKanal(0, 31, {shortString(longName, 30)});
    file.setzeKanal(1, 9, {shortString(shortName, 8)});
    file.setzeKanal(2, 4, {size});
    file.setzeKanal(3, uint16_t(records.first().size()), records);
    return file.schreiben(path, error);
}

bool FonFileWriter::verify(const QString &path, const FontBuilder::GlyphSet &glyphs, QString *error) const
{
    tDymFile file;
    if (file.oeffnen(path) != tDymFile::Ok)
        return fail(error, QStringLiteral("cannot reopen %1 (code %2)").arg(path).arg(file.ergebnis()));
    std::array<uint8_t, 4> size{};
    file.satz_lesen(2, size);
    // Both high bytes must be 0, so a size of 256 or more does not pass.
    if (size[0] != m_width || size[2] != m_height || size[1] != 0 || size[3] != 0)
        return fail(error, QStringLiteral("glyph size read back differs"));
    const QList<QByteArray> expected = glyphRecords(glyphs);
    if (file.satzanzahl(3) != 256 || file.satzgroesse(3) != expected.first().size())
        return fail(error, QStringLiteral("glyph channel read back differs"));
    std::array<uint8_t, 1024> slot{};
    for (int code = 0; code < 256; ++code) {
        // Cleared so that the bytes of the previous glyph cannot stand in for a record that was
        // not delivered.
        slot.fill(0);
        // No record number is set: the loop counts on successive reads giving records 0 to 255 in
        // turn.
        file.satz_lesen(3, slot);
        if (QByteArray(reinterpret_cast<const char *>(slot.data()), expected[code].size()) != expected[code])
            return fail(error, QStringLiteral("glyph %1 read back differs").arg(code));
    }
    return true;
}
