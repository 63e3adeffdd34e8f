// Feeds arbitrary bytes as a target record file through the runtime's line
// reader, tag recognition, field splitting and field conversions.
#include "RecordLineReader.h"
#include "udeclare.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace qvx::rt;

namespace {

// Each tag is tried on every line in turn, so a line is not assumed to match one alone.
const char16_t *const kTags[] = {u"-(Picture;", u"(Variable;", u"-(Meldung;", u"-(Steuerung;", u"-(TextListEnd"};

void check(bool condition)
{
    // abort also stops the run in builds where assert is compiled out.
    if (!condition)
        std::abort();
}

// `rest` is taken by value and eaten up field by field, so the caller's line stays whole.
void readFields(QString rest)
{
    // Every call consumes at least one character, so this ends.
    while (!rest.isEmpty()) {
        const qsizetype before = rest.size();
        const QString field = naechstes_feld(rest);
        check(rest.size() < before);
        check(field.size() <= before);
        feld_zu_int(field);
        feld_zu_real(field);
        feld_zu_bool(field);
        feld_zu_adresse(field);
        text_zu_int_vorgabe(field, 1);
        text_trimmen(field);
        const QString text = feld_entquoten(field);
        // The round trip starts from the unquoted text, because the raw field may be quoted in
        // another form than text_quoten writes.
        check(feld_entquoten(text_quoten(text)) == text);
        prozent_text_einsetzen(field, text);
    }
    check(naechstes_feld(rest).isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    RecordLineReader reader(&buffer);
    int lines = 0;
    while (!reader.atEnd()) {
        const QString line = reader.readLine();
        check(line.size() <= RecordLineReader::MaxLineLength);
        // A line has to use up at least one byte, so 3 bytes may give at most 3 lines; more would
        // mean a reader that does not advance.
        check(++lines <= static_cast<int>(size));
        for (const char16_t *tag : kTags) {
            QString rest = line;
            if (satz_erkennen(QStringView(tag), rest))
                readFields(rest);
        }
        // The whole line is split as well, so the conversions also run on input that no tag
        // matches.
        readFields(line);
    }
    check(reader.bytesRead() == static_cast<qint64>(size));
    return 0;
}
