#include "RecordFields.h"

#include "RecordCodec.h"

namespace {
QStringView withoutLeadingBlanks(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == QLatin1Char(' '))
        ++i;
    return line.mid(i);
}
} // namespace

RecordFields::RecordFields(const QString &line, QStringView tag)
{
    const QStringView body = withoutLeadingBlanks(line);
    m_hasTag = !tag.isEmpty() && body.startsWith(tag);
    if (m_hasTag)
        m_rest = body.mid(tag.size()).toString();
}

bool RecordFields::isRecord(QStringView line, QStringView tag)
{
    return !tag.isEmpty() && withoutLeadingBlanks(line).startsWith(tag);
}

QString RecordFields::next()
{
    ++m_fields;
    return RecordCodec::nextpara(m_rest);
}

template <typename T, typename Reader>
T RecordFields::take(Reader reader)
{
    const QString field = next();
    T value{};
    if (!reader(field, value) && m_firstBad == 0)
        m_firstBad = m_fields;
    return value;
}

double RecordFields::nextFloat()
{
    return take<double>(RecordCodec::tryGetpara_float);
}

int32_t RecordFields::nextInt()
{
    return take<int32_t>(RecordCodec::tryGetpara_int);
}

int32_t RecordFields::nextInt(int32_t min, int32_t max)
{
    const int32_t value = nextInt();
    if ((value < min || value > max) && m_firstBad == 0)
        m_firstBad = m_fields;
    return value;
}

bool RecordFields::nextBool()
{
    return take<bool>(RecordCodec::tryGetpara_bool);
}

QString RecordFields::nextString()
{
    return take<QString>(RecordCodec::tryGetpara_string);
}

uint16_t RecordFields::nextAdresse()
{
    return take<uint16_t>(RecordCodec::tryGetpara_Adresse);
}
