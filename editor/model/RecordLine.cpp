/*
 * Writes record lines, either from a finished list of fields or piece by piece. projekt() and
 * target() differ in the opening they hand to verbunden(); Satz instead appends to one text, with
 * trenner() called before a field is added. ende() must be the last call, as it moves the text out
 * of the object.
 */
#include "RecordLine.h"

#include "RecordAppend.h"

namespace RecordLine {

namespace {
// `anfang`, the fields joined by ";" and ")", built in one allocation.
QString verbunden(std::initializer_list<QStringView> anfang, std::initializer_list<QString> felder)
{
    // For n fields there are n - 1 separators and a ")"; the + 1 covers the bracket of an empty
    // list.
    qsizetype laenge = qsizetype(felder.size()) + 1;
    for (QStringView teil : anfang)
        laenge += teil.size();
    for (const QString &feld : felder)
        laenge += feld.size();
    QString zeile;
    zeile.reserve(laenge);
    for (QStringView teil : anfang)
        zeile += teil;
    bool erstes = true;
    for (const QString &feld : felder) {
        if (!erstes)
            zeile += QLatin1Char(';');
        zeile += feld;
        erstes = false;
    }
    zeile += QLatin1Char(')');
    return zeile;
}
} // namespace

QString projekt(QStringView tag, std::initializer_list<QString> felder)
{
    return verbunden({tag}, felder);
}

QString target(QStringView name, std::initializer_list<QString> felder)
{
    return verbunden({u"-(", name, u";"}, felder);
}

Satz::Satz(QStringView tag)
{
    // Room for the usual record, so that adding fields seldom grows the text.
    m_zeile.reserve(tag.size() + 256);
    m_zeile += tag;
}

void Satz::trenner()
{
    // The text already holds the tag, so a flag rather than emptiness tells the first field.
    if (!m_erstes)
        m_zeile += u';';
    m_erstes = false;
}

Satz &Satz::zahl(int32_t i)
{
    trenner();
    RecordCodec::addpara_int(m_zeile, i);
    return *this;
}

Satz &Satz::text(const QString &st)
{
    trenner();
    RecordCodec::addpara_string(m_zeile, st);
    return *this;
}

Satz &Satz::wahr(bool b)
{
    return feld(b ? u"True" : u"False");
}

Satz &Satz::feld(QStringView kodiert)
{
    trenner();
    m_zeile += kodiert;
    return *this;
}

QString Satz::ende()
{
    m_zeile += u')';
    return std::move(m_zeile);
}

} // namespace RecordLine
