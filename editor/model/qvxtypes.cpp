/*
 * Collects small helpers for the editor: the list of files to download, number and text
 * formatting, colours, 48-bit reals and character sets. Most of them adapt arguments and pass the
 * work to the qvx classes. Apart from the download list, which download_datei_merken() fills and
 * downloaddateien_leeren() empties, they do not depend on one another's state.
 */
#include "qvxtypes.h"

#include "CodePage.h"
#include "ColorValue.h"
#include "FloatText.h"
#include "OldProjectFile.h"

#include <QDate>
#include <QLocale>

QString ProgName;
QString ProgVersion;
QString ProgCopyright;

std::array<QString, DownloaddateienAnzahl> Downloaddateien;

namespace {
constexpr qsizetype ShortStringLength = 255;
constexpr qsizetype DownloadNameLength = 12;

// The array fills from the front, so the first empty slot marks the end of the stored names. A
// name already stored is not added again, and once all slots are taken further names are dropped.
void remember_download(const QString &name)
{
    for (QString &entry : Downloaddateien) {
        if (entry == name)
            return;
        if (entry.isEmpty()) {
            entry = name.left(DownloadNameLength);
            return;
        }
    }
}
} // namespace

void downloaddateien_leeren()
{
    Downloaddateien.fill(QString());
}

void download_datei_merken(const QString &names)
{
    // Upper case makes names that differ only in case count as one.
    QString rest = names.toUpper();
    while (!rest.isEmpty()) {
        // Cuts off one name per pass: "A.BMP;B.BMP" gives "A.BMP", then "B.BMP". An empty part, as
        // in "A.BMP;;B.BMP", stores nothing, because it equals the first empty slot.
        const qsizetype split = rest.indexOf(QLatin1Char(';'));
        remember_download(split < 0 ? rest : rest.left(split));
        rest = split < 0 ? QString() : rest.mid(split + 1);
    }
}

QString real_nach_text(double value, uint8_t width, uint8_t decimals)
{
    return qvx::FloatText::fixed(value, decimals, width);
}

QString real_nach_text2(const real48 &value, int32_t width, int32_t decimals)
{
    return qvx::FloatText::fixed(qvx::Real48::toDouble(value), decimals, width);
}

QString wort_nach_text(uint16_t value, uint16_t width)
{
    return qvx::FloatText::fixed(value, 0, width);
}

QString wort_nach_text_nullen(int32_t value, uint8_t width)
{
    QString text = qvx::FloatText::fixed(value, 0, width);
    // Turns padding blanks into zeros: 7 with width 3 becomes "007". A number longer than the
    // width has no blanks and stays as it is.
    for (qsizetype i = 0; i < width && i < text.size(); ++i) {
        if (text[i] == QLatin1Char(' '))
            text[i] = QLatin1Char('0');
    }
    return text;
}

QString prozent_durch_text(const QString &text, const QString &replacement)
{
    // Only the first percent sign is replaced: "Max % of %" with "5" gives "Max 5 of %". A text
    // without one gets the replacement put in front.
    const qsizetype p = text.indexOf(QLatin1Char('%'));
    if (p < 0)
        return replacement + text.left(ShortStringLength);
    return text.left(p) + replacement + text.mid(p + 1, ShortStringLength);
}

QString prozent_durch_zahl(const QString &text, double value, uint8_t width, uint8_t decimals)
{
    return prozent_durch_text(text, real_nach_text(value, width, decimals));
}

uint32_t rgb_farbe(uint16_t red, uint16_t green, uint16_t blue)
{
    return qvx::ColorValue::fromRgb(red, green, blue);
}

uint32_t vga_farbe(uint32_t index)
{
    static constexpr uint32_t palette[16] = {
        qvx::ColorValue::fromRgb(0, 0, 0),       qvx::ColorValue::fromRgb(0, 0, 170),
        qvx::ColorValue::fromRgb(0, 170, 0),     qvx::ColorValue::fromRgb(0, 170, 170),
        qvx::ColorValue::fromRgb(170, 0, 0),     qvx::ColorValue::fromRgb(170, 0, 170),
        qvx::ColorValue::fromRgb(170, 170, 0),   qvx::ColorValue::fromRgb(170, 170, 170),
        qvx::ColorValue::fromRgb(85, 85, 85),    qvx::ColorValue::fromRgb(0, 0, 254),
        qvx::ColorValue::fromRgb(0, 254, 0),     qvx::ColorValue::fromRgb(0, 254, 254),
        qvx::ColorValue::fromRgb(254, 0, 0),     qvx::ColorValue::fromRgb(254, 0, 254),
        qvx::ColorValue::fromRgb(254, 254, 0),   qvx::ColorValue::fromRgb(254, 254, 254)};
    // Values from 16 up are returned unchanged, so a colour value can be passed in place of an
    // index as long as it is not below 16.
    return index < 16 ? palette[index] : index;
}

real48 min_real(const real48 &a, const real48 &b)
{
    // Compared as doubles, while the original 48-bit value is returned; if both are equal, a is
    // taken.
    return qvx::Real48::toDouble(b) < qvx::Real48::toDouble(a) ? b : a;
}

real48 max_real(const real48 &a, const real48 &b)
{
    return qvx::Real48::toDouble(b) > qvx::Real48::toDouble(a) ? b : a;
}

real48 text_nach_real(const QString &text)
{
    return qvx::Real48::fromDouble(qvx::FloatText::parse(text).value);
}

QString shortstr_gross(const QString &text)
{
    QString result = text;
    for (QChar &ch : result) {
        // Only a to z are changed; umlauts and other letters outside ASCII stay as they are.
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 'a' + 'A');
    }
    return result;
}

QString ansi_nach_oem(const QString &text)
{
    return qvx::CodePage::ansiToOem(text);
}

QString oem_nach_ansi(const QString &text)
{
    return qvx::CodePage::oemToAnsi(text);
}

QString blanks_entfernen(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Removes blanks only, not tabs or line ends. In a text of blanks alone begin reaches end, the
    // second loop does not run and the result is empty.
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QString text_vervielfachen(int32_t count, const QString &text)
{
    // A count of zero or less gives an empty text.
    return count > 0 ? text.repeated(count) : QString();
}

QString datum_heute()
{
    // The C locale's short format ("18 Dec 2026") is no date of any user;
    // the German form stands in for it.
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C)
        return QDate::currentDate().toString(u"dd.MM.yyyy");
    return system.toString(QDate::currentDate(), QLocale::ShortFormat);
}

uint16_t block_lesen(void *data, uint16_t anz)
{
    return OldProjectFile::read(data, anz);
}
