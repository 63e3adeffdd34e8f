/*
 * Takes one record line apart from left to right. The constructor strips the tag and leaves m_rest
 * at the first field; the reading methods then cut fields off its front and count them in
 * m_fields. Fields spelled the usual way are read in place, other spellings go through
 * RecordCodec. Two findings stick on the way: the number of the first malformed field in
 * m_firstBad and the first ")" in m_schluss, from which endeBestimmen() works out on demand where
 * the record ends. Callers must read the fields in the order they were written.
 */
#include "RecordFields.h"

#include "BitmapOrdner.h"
#include "GrafikBezug.h"
#include "RecordCodec.h"

#include "FloatText.h" // platform
#include "Paths.h"     // platform
#include "WholeNumber.h" // platform

#include <algorithm>
#include <cmath>

namespace {
QStringView withoutLeadingBlanks(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == QLatin1Char(' '))
        ++i;
    return line.mid(i);
}

// Demands a separator at `laenge`, since ueberspringen() steps over it. A field that ends with the
// line fails here and takes the codec path.
bool feldende(QStringView rest, qsizetype laenge)
{
    return laenge < rest.size() && (rest[laenge] == u';' || rest[laenge] == u')');
}

// A plain integer field where it stands, the way the writer puts it: an
// optional "-" and one to nine digits up to the separator. Its length
// without the separator, or 0 (the field is then read the long way).
qsizetype schlichteGanzzahl(QStringView rest, int32_t &value)
{
    const char16_t *const anfang = rest.utf16();
    const char16_t *const ende = anfang + rest.size();
    const bool negativ = anfang != ende && *anfang == u'-';
    const char16_t *const ziffern = anfang + negativ;
    const char16_t *p = ziffern;
    int32_t zahl = 0;
    // Nine digits at most keep `zahl` within 32 bits. With a tenth digit the loop stops in front
    // of it, feldende() fails, and the codec reads the field.
    for (; p != ende && p - ziffern < 9; ++p) {
        const unsigned d = unsigned(*p) - u'0';
        if (d > 9)
            break;
        zahl = zahl * 10 + int32_t(d);
    }
    if (p == ziffern || !feldende(rest, p - anfang))
        return 0;
    value = negativ ? -zahl : zahl;
    return p - anfang;
}
} // namespace

RecordFields::RecordFields(const QString &line, QStringView tag)
    : m_line(line)
{
    // Cut from m_line, not from the parameter: m_rest, m_fieldsStart and m_schluss point into this
    // text, which must live as long as they do.
    const QStringView body = withoutLeadingBlanks(m_line);
    m_hasTag = !tag.isEmpty() && body.startsWith(tag);
    if (m_hasTag)
        m_rest = body.mid(tag.size());
    m_fieldsStart = m_rest;
}

void RecordFields::endeBestimmen() const
{
    m_endeBestimmt = true;
    m_endeFeld = 0;
    m_nurBlanksDahinter = false;
    if (!m_hasTag)
        return;
    const char16_t *const zeilenende = m_fieldsStart.utf16() + m_fieldsStart.size();
    const auto blanksBis = [zeilenende](const char16_t *p) {
        return std::all_of(p, zeilenende, [](char16_t c) { return c == u' ' || c == u'\t'; });
    };
    // The readers split the fields and noted the first ")" behind one; past
    // the fields read, the rest is split the same way.
    if (m_schluss && m_felderOhneKlammer == 0) {
        m_endeFeld = m_schlussFeld;
        m_nurBlanksDahinter = blanksBis(m_schluss + 1);
        return;
    }
    // A record announced by endetOhneKlammer() is split again from its first field, because its
    // last field may already lie behind m_rest.
    const bool vonVorn = m_felderOhneKlammer > 0;
    QStringView rest = vonVorn ? m_fieldsStart : m_rest;
    for (int i = vonVorn ? 1 : m_fields + 1;; ++i) {
        const char16_t *const ende = rest.utf16() + rest.size();
        const QStringView field = RecordCodec::nextpara(rest);
        const char16_t *const trenner = field.utf16() + field.size();
        if (trenner == ende)
            return;  // the line ended inside this field
        // After endetOhneKlammer(2), "1;2;" ends at the second ";", though a ")" met earlier still
        // ends it sooner.
        if (*trenner == u')' || i == m_felderOhneKlammer) {
            m_endeFeld = i;
            m_nurBlanksDahinter = blanksBis(trenner + 1);
            return;
        }
    }
}

void RecordFields::endetOhneKlammer(int felder)
{
    m_felderOhneKlammer = felder;
    // The end may have been worked out under the old rule, so it has to be found anew.
    m_endeBestimmt = false;
}

bool RecordFields::closedAfter(int count) const
{
    if (!m_endeBestimmt)
        endeBestimmen();
    return m_endeFeld >= count && m_endeFeld > 0;
}

bool RecordFields::geschlossen() const
{
    if (!m_endeBestimmt)
        endeBestimmen();
    return m_endeFeld > 0 && m_nurBlanksDahinter;
}

bool RecordFields::isRecord(QStringView line, QStringView tag)
{
    if (tag.isEmpty())
        return false;
    const QStringView body = withoutLeadingBlanks(line);
    // Tags end with "(" or ";" at different places: the last character turns most others away.
    return body.size() >= tag.size() && body[tag.size() - 1] == tag.back() && body.startsWith(tag);
}

QStringView RecordFields::feldNehmen()
{
    // Counted before the split because trennerGelesen() stores m_fields as the number of the field
    // in front of a ")".
    ++m_fields;
    const char16_t *const ende = m_rest.utf16() + m_rest.size();
    const QStringView field = RecordCodec::nextpara(m_rest);
    const char16_t *const trenner = field.utf16() + field.size();
    if (trenner != ende)
        trennerGelesen(trenner);
    return field;
}

void RecordFields::trennerGelesen(const char16_t *trenner)
{
    // Later brackets are ignored: reading on into text behind the record must not move its end.
    if (*trenner == u')' && !m_schluss) {
        m_schluss = trenner;
        m_schlussFeld = m_fields;
    }
}

QString RecordFields::next()
{
    return feldNehmen().toString();
}

// Keeps the number of the first field the reader refuses, and still hands back the value the
// reader left, so that reading can go on with the next field.
template <typename T, typename Reader>
T RecordFields::take(Reader reader)
{
    const QStringView field = feldNehmen();
    T value{};
    if (!reader(field, value) && m_firstBad == 0)
        m_firstBad = m_fields;
    return value;
}

double RecordFields::nextFloat()
{
    // The usual field is a number right up to its separator: read where it stands.
    double value = 0.0;
    const qsizetype laenge = qvx::FloatText::plain(m_rest, value);
    if (laenge > 0 && feldende(m_rest, laenge)) {
        ueberspringen(laenge);
        return value;
    }
    return take<double>([](QStringView f, double &v) { return RecordCodec::tryGetpara_float(f, v); });
}

void RecordFields::nextFloats(std::span<double> values)
{
    // The usual fields in one pass, what is left (other notations, missing fields) one by one.
    const qvx::FloatText::Fields gelesen = qvx::FloatText::plainFields(m_rest, values);
    m_fields += int(gelesen.count);
    if (gelesen.length > 0)
        trennerGelesen(m_rest.utf16() + gelesen.length - 1);
    m_rest = m_rest.sliced(gelesen.length);
    for (double &value : values.subspan(size_t(gelesen.count)))
        value = nextFloat();
}

void RecordFields::nextFloats(std::span<double> values, double grenze)
{
    const int erstes = m_fields + 1;
    nextFloats(values);
    // The test is negated so that NaN, for which <= is false, counts as out of range. With four
    // fields read before, erstes is 5 and values[2] is reported as field 7; the values themselves
    // are not clamped.
    for (size_t i = 0; i < values.size() && m_firstBad == 0; ++i)
        if (!(std::abs(values[i]) <= grenze))
            m_firstBad = erstes + int(i);
}

void RecordFields::ueberspringen(qsizetype laenge)
{
    ++m_fields;
    trennerGelesen(m_rest.utf16() + laenge);
    m_rest = m_rest.sliced(laenge + 1);
}

int32_t RecordFields::nextInt()
{
    int32_t value = 0;
    if (const qsizetype laenge = schlichteGanzzahl(m_rest, value)) {
        ueberspringen(laenge);
        return value;
    }
    return take<int32_t>([](QStringView f, int32_t &v) { return RecordCodec::tryGetpara_int(f, v); });
}

int32_t RecordFields::nextInt(int32_t min, int32_t max)
{
    // A missing field reads as 0, so it counts as malformed when 0 lies outside min..max. The
    // number is returned unclamped.
    const int32_t value = nextInt();
    if ((value < min || value > max) && m_firstBad == 0)
        m_firstBad = m_fields;
    return value;
}

int32_t RecordFields::nextGanzeZahl(int32_t min, int32_t max)
{
    return take<int32_t>([min, max](QStringView f, int32_t &v) {
        const std::optional<int32_t> zahl = qvx::WholeNumber::parse(f, min, max);
        v = zahl.value_or(0);
        return zahl.has_value();
    });
}

bool RecordFields::nextBool()
{
    for (const bool wert : {false, true}) {
        const QStringView wort = wert ? u"True" : u"False";
        if (m_rest.startsWith(wort) && feldende(m_rest, wort.size())) {
            ueberspringen(wort.size());
            return wert;
        }
    }
    return take<bool>([](QStringView f, bool &v) { return RecordCodec::tryGetpara_bool(f, v); });
}

QString RecordFields::nextString()
{
    // The shortcut is for the plain empty text; in """x" a quote follows the first two and the
    // decoder takes over.
    if (m_rest.startsWith(u"\"\"") && feldende(m_rest, 2)) {
        const QString leer = m_rest.sliced(1, 0).toString();  // as the decoder gives it
        ueberspringen(2);
        return leer;
    }
    return take<QString>([](QStringView f, QString &v) { return RecordCodec::tryGetpara_string(f, v); });
}

QString RecordFields::nextPfad()
{
    QString pfad = nextString();
    if (!qvx::Paths::isInsideRecordPath(pfad) || (!pfad.isEmpty() && grafik_bezug().ordner.fuehrtHinaus(pfad)))
        BitmapOrdner::sperren(pfad);
    return pfad;
}

uint16_t RecordFields::nextAdresse()
{
    return take<uint16_t>([](QStringView f, uint16_t &v) { return RecordCodec::tryGetpara_Adresse(f, v); });
}

uint16_t RecordFields::nextAdresseAlt()
{
    return take<uint16_t>([](QStringView f, uint16_t &v) { return RecordCodec::tryGetpara_AdresseAlt(f, v); });
}

uint32_t RecordFields::nextLowBits(int bits)
{
    int32_t value = 0;
    const qsizetype laenge = schlichteGanzzahl(m_rest, value);
    // Both ways must advance m_rest once: feldNehmen() does so itself, the short way needs
    // ueberspringen() after the view is taken.
    const QStringView field = laenge > 0 ? m_rest.first(laenge) : feldNehmen();
    if (laenge > 0)
        ueberspringen(laenge);
    if (laenge == 0 && !RecordCodec::tryGetpara_int(field, value)) {
        if (m_firstBad == 0)
            m_firstBad = m_fields;
        return 0;
    }
    // Shifting a 32-bit value by 32 is undefined, so the full width has its own mask. With 16 bits
    // 70000 becomes 4464 and -1 becomes 65535, and both are noted.
    const uint32_t maske = bits >= 32 ? ~0u : (1u << bits) - 1;
    const uint32_t kept = static_cast<uint32_t>(value) & maske;
    if (value < 0 || static_cast<uint32_t>(value) != kept)
        m_kuerzungen.push_back({m_fields, field.trimmed().toString(), kept});
    return kept;
}

uint16_t RecordFields::nextAdresseLowBits()
{
    // A copy is split to look ahead without using up the field: with a comma it is a byte pair
    // ("012,042" gives 3114), otherwise one number.
    QStringView vorschau = m_rest;
    if (RecordCodec::nextpara(vorschau).contains(QLatin1Char(',')))
        return nextAdresse();
    return static_cast<uint16_t>(nextLowBits(16));
}
