#include "CppTableWriter.h"

#include "SafeFile.h"

#include "CodePage.h"


QByteArray CppTableWriter::source(const FontBuilder::GlyphSet &glyphs, const QByteArray &comment)
{
    QByteArray out;
    out += "// " + comment + "\n";
    out += "// Regenerate with tools/fonttool/make_fonts.sh; do not edit by hand.\n";
    out += "#include \"Standardschrift.h\"\n\nnamespace qvx {\n\n";
    out += "const std::array<uint8_t, 4096> Standardschrift = {\n";
    for (int code = 0; code < 256; ++code) {
        const GlyphBitmap &glyph = glyphs[size_t(code)];
        out += "   ";
        for (int y = 0; y < 16; ++y) {
            int row = 0;
            for (int x = 0; x < 8; ++x)
                row |= glyph.pixel(x, y) ? 0x80 >> x : 0;
            out += QByteArray(" 0x") + QByteArray::number(row, 16).rightJustified(2, '0') + ",";
        }
        const QChar c = qvx::CodePage::glyphCharacter(uchar(code));
        out += QByteArray(" // ") + QByteArray::number(code, 16).rightJustified(2, '0').toUpper();
        if (c.unicode() > 0x20 && c.unicode() != 0xA0 && c != QLatin1Char('\\'))
            out += " " + QString(c).toUtf8();
        out += "\n";
    }
    out += "};\n\n} // namespace qvx\n";
    return out;
}

bool CppTableWriter::write(const QString &path, const FontBuilder::GlyphSet &glyphs, const QByteArray &comment,
                           QString *error)
{
    return qvx::SafeFile::write(path, source(glyphs, comment), error);
}
