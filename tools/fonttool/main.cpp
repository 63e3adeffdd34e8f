// qvx_fonttool: writes a bitmap font of the system (".FON" channel file) or the
// built-in character set (C++ table) from freely licensed BDF or PSF fonts.
#include "BdfReader.h"
#include "CppTableWriter.h"
#include "FonFileWriter.h"
#include "FontBuilder.h"
#include "PsfReader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <deque>

namespace {

// Returns the exit status so that main() can report and leave in one statement.
int die(const QString &message)
{
    QTextStream(stderr) << "qvx_fonttool: " << message << "\n";
    return 1;
}

// `error` must point to a string, as it is written without a check; a reader's message gets the
// path put in front.
bool loadSource(const QString &path, SourceFont &font, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // BDF is recognised by its opening word; any other file goes to PsfReader, whose header check
    // rejects what it does not know.
    const bool ok = bytes.startsWith("STARTFONT") ? BdfReader::read(bytes, font, error) : PsfReader::read(bytes, font, error);
    if (!ok)
        *error = path + QStringLiteral(": ") + *error;
    return ok;
}

// "0-0x17,0x1c-0x20,0xff" -> the codes it names.
QList<int> codeRanges(const QString &text)
{
    QList<int> codes;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // A part without a dash yields one element, so first() and last() agree and it names a
        // single code. As a dash always splits, no number comes out negative; together with the
        // limit of 256 this keeps the codes within setBlank()'s range. "0xfe-0x120" gives 254 and
        // 255, a reversed range gives nothing.
        const QStringList ends = part.split(QLatin1Char('-'));
        const int from = ends.first().toInt(nullptr, 0), to = ends.last().toInt(nullptr, 0);
        for (int code = from; code <= to && code < 256; ++code)
            codes.append(code);
    }
    return codes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes bitmap fonts in the channel-file format."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("size"), QStringLiteral("Glyph cell, e.g. 8x16."), QStringLiteral("WxH")},
        {QStringLiteral("source"), QStringLiteral("BDF or PSF font; the first that has a character wins."), QStringLiteral("file")},
        {QStringLiteral("blank"), QStringLiteral("Codes left blank, e.g. 0-0x17,0xff."), QStringLiteral("ranges")},
        {QStringLiteral("glyph"), QStringLiteral("Glyph given as code:hexrows (bit 7 leftmost)."), QStringLiteral("code:hex")},
        {QStringLiteral("short"), QStringLiteral("Short name (8 characters)."), QStringLiteral("name")},
        {QStringLiteral("long"), QStringLiteral("Long name (30 characters)."), QStringLiteral("name")},
        {QStringLiteral("comment"), QStringLiteral("Comment written into the file."), QStringLiteral("text")},
        {QStringLiteral("fon"), QStringLiteral("Write a font file."), QStringLiteral("file")},
        {QStringLiteral("cpp"), QStringLiteral("Write the built-in character set as C++."), QStringLiteral("file")},
    });
    parser.process(app);

    const QStringList size = parser.value(QStringLiteral("size")).split(QLatin1Char('x'));
    // Without --size the split still yields one empty part, so first() and last() are valid and
    // the count check below refuses it. A 12x24 cell takes 24 * 2 = 48 bytes.
    const int width = size.first().toInt(), height = size.last().toInt();
    if (size.size() != 2 || width <= 0 || height <= 0 || height * ((width + 7) / 8) > 1024)
        return die(QStringLiteral("--size must be WxH with at most 1024 bytes per glyph"));

    // The builder keeps pointers to the fonts, so they must stay where they are: a deque does not
    // move its elements when it grows at the end, a vector would.
    std::deque<SourceFont> sources;
    FontBuilder builder(width, height);
    for (const QString &path : parser.values(QStringLiteral("source"))) {
        QString error;
        if (!loadSource(path, sources.emplace_back(), &error))
            return die(error);
        builder.addSource(sources.back());
    }
    for (int code : codeRanges(parser.value(QStringLiteral("blank"))))
        builder.setBlank(code);
    for (const QString &glyph : parser.values(QStringLiteral("glyph"))) {
        const QStringList parts = glyph.split(QLatin1Char(':'));
        if (parts.size() != 2 || !builder.setOverride(parts[0].toInt(nullptr, 0), parts[1].toLatin1()))
            return die(QStringLiteral("bad --glyph ") + glyph);
    }

    QStringList missing;
    // Sources, blanks and overrides must all be set by now, since build() works from what the
    // builder holds. Uncovered codes only cause a warning and the run goes on.
    const FontBuilder::GlyphSet glyphs = builder.build(&missing);
    if (!missing.isEmpty())
        QTextStream(stderr) << "qvx_fonttool: left blank, no source has: " << missing.join(QStringLiteral(", ")) << "\n";

    const QByteArray comment = parser.value(QStringLiteral("comment")).toUtf8();
    QString error;
    // Both outputs can be asked for in one run; the table comes first, so its failure keeps the
    // font file from being written.
    if (parser.isSet(QStringLiteral("cpp"))) {
        if (width != 8 || height != 16)
            return die(QStringLiteral("the built-in character set is 8x16"));
        if (!CppTableWriter::write(parser.value(QStringLiteral("cpp")), glyphs, comment, &error))
            return die(error);
    }
    if (parser.isSet(QStringLiteral("fon"))) {
        const QString path = parser.value(QStringLiteral("fon"));
        const FonFileWriter writer(width, height);
        // verify() runs only after write() succeeded, against the same glyphs; either one failing
        // gives status 1 with its message.
        if (!writer.write(path, glyphs, parser.value(QStringLiteral("short")), parser.value(QStringLiteral("long")),
                          comment, &error)
            || !writer.verify(path, glyphs, &error))
            return die(error);
    }
    return 0;
}
