// Feeds arbitrary record lines through the field codec and checks that it
// never fails and that its checked and plain readers agree and round-trip.
#include "RecordCodec.h"
#include "RecordFields.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void checkString(const QString &field)
{
    QString value;
    RecordCodec::tryGetpara_string(field, value);
    // A quoted field reads the same both ways; an unquoted one is kept whole.
    const bool quoted = field.size() >= 2 && field.front() == u'"' && field.back() == u'"';
    require(value == RecordCodec::getpara_string(quoted ? field : QStringLiteral("\"%1\"").arg(field)));
    const QString geschrieben = RecordCodec::Setpara_string(field);
    QString back;
    require(RecordCodec::tryGetpara_string(geschrieben, back) && back == field);
    QString line = geschrieben + QStringLiteral(";)");
    require(RecordCodec::nextpara(line) == geschrieben && line == QStringLiteral(")"));
}

void checkNumbers(const QString &field)
{
    double number = 0;
    const bool floatOk = RecordCodec::tryGetpara_float(field, number);
    require(number == RecordCodec::getpara_float(field));
    if (floatOk) {
        const double back = RecordCodec::getpara_float(RecordCodec::setpara_float(number));
        require(std::fabs(back - number) <= 1e-8 + std::fabs(number) * 1e-15);
    }
    int32_t whole = 0;
    const bool intOk = RecordCodec::tryGetpara_int(field, whole);
    require(whole == RecordCodec::getpara_int(field));
    if (intOk)
        require(RecordCodec::getpara_int(RecordCodec::setpara_int(whole)) == whole);
    bool flag = false;
    RecordCodec::tryGetpara_bool(field, flag);
    require(flag == RecordCodec::getpara_bool(field));
}

void checkAddress(const QString &field)
{
    uint16_t address = 0;
    const bool ok = RecordCodec::tryGetpara_Adresse(field, address);
    require(address == RecordCodec::getpara_Adresse(field));
    if (!ok)
        return;
    for (uint16_t typ = 0; typ <= 5; ++typ) {
        uint16_t back = 0;
        require(RecordCodec::tryGetpara_Adresse(RecordCodec::setpara_AdresseProjekt(address, typ), back));
        require(back == address);
    }
}

// The record counts only whole: behind its tag, the first ")" outside quotes
// ends it and nothing but blanks follows.
bool ganzerSatz(QStringView line, QStringView tag)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == u' ')
        ++i;
    if (!line.sliced(i).startsWith(tag))
        return false;
    bool quoted = false;
    for (i += tag.size(); i < line.size(); ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (!quoted && line[i] == u')')
            break;
    }
    if (i == line.size())
        return false;
    for (++i; i < line.size(); ++i)
        if (line[i] != u' ' && line[i] != u'\t')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString line = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QString rest = line;
    while (!rest.isEmpty()) {
        const qsizetype before = rest.size();
        const QString field = RecordCodec::nextpara(rest);
        require(rest.size() < before);
        checkString(field);
        checkNumbers(field);
        checkAddress(field);
    }
    RecordFields fields(line, u"-(Variable;");
    fields.nextInt();
    fields.nextString();
    fields.nextAdresse();
    fields.nextFloat();
    fields.nextBool();
    // A record without its closing ")" (or with text behind it) is refused as
    // a whole, with or without a bad field.
    const bool ganz = ganzerSatz(line, u"-(Variable;");
    require(fields.ok() == (fields.hasTag() && fields.firstBadField() == 0 && ganz));
    require(fields.geschlossen() == ganz);
    require(!ganz || fields.closedAfter(1));
    return 0;
}
