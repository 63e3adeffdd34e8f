/*
 * Loads and saves the settings as numbered text lines. Loading sets defaults first, then lets a
 * Zeilenleser overwrite the fields line by line and note the numbers of unreadable lines in the
 * report. A loaded project decides where the port values come from: its own fixed ones or the
 * file. When the file cannot be read, the current values are written to it instead. Reader, field
 * names and writer share one line order, which must be kept in step.
 */
#include "TSettings.h"

#include "Laufzeitdatei.h"
#include "udeclare.h"

#include <algorithm>
#include <limits>

namespace qvx::rt {

TSettings Settings;

namespace {

constexpr qint64 kHoechstens = 64 * 1024; // far more than 33 values need

// Starts from a fresh TSettings and carries the four kept fields over, so a field added to the
// struct later is reset as well without a change here.
void standardwerte_bis_auf_vier(TSettings &s)
{
    const TSettings standard;
    TSettings neu = standard;
    neu.KeyboardEmulation = s.KeyboardEmulation;
    neu.EmulationKeysScheme = s.EmulationKeysScheme;
    neu.OnScreenKeyboard = s.OnScreenKeyboard;
    neu.StretchDraw = s.StretchDraw;
    s = neu;
}

QStringList dateizeilen(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringList zeilen = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString &zeile : zeilen) {
        if (zeile.endsWith(QLatin1Char('\r')))
            zeile.chop(1);
    }
    // The writer ends the last line with a line break too, so "a\r\nb\r\n" splits into "a", "b"
    // and an empty rest. Dropping that rest leaves the two real lines; further empty lines before
    // it stay.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

// The lines of the file with the readers of the four kinds of value. A
// value that cannot be read leaves the field as it is and is noted.
class Zeilenleser {
public:
    Zeilenleser(QStringList zeilen, SettingsBericht &bericht) : m_zeilen(std::move(zeilen)), m_bericht(bericht) {}

    template <class T>
    void zahl(int nr, T &feld)
    {
        const std::optional<int32_t> wert = vorhanden(nr) ? text_als_int(zeile(nr)) : std::nullopt;
        // The range is tested before the cast, because the cast would wrap: 300 for a uint8_t
        // field would become 44. Here it is noted as invalid and the field keeps its value.
        if (wert && *wert >= std::numeric_limits<T>::min() && *wert <= std::numeric_limits<T>::max())
            feld = static_cast<T>(*wert);
        else
            ungueltig(nr);
    }

    // "True" or "False" in any case, or a number (0 false, any other true).
    void schalter(int nr, bool &feld)
    {
        const QString text = vorhanden(nr) ? text_gross(text_trimmen(zeile(nr))) : QString();
        if (text == QLatin1String("TRUE") || text == QLatin1String("FALSE"))
            feld = text == QLatin1String("TRUE");
        else if (const std::optional<int32_t> wert = text_als_int(text))
            feld = *wert != 0;
        else
            ungueltig(nr);
    }

    void zeichen(int nr, QChar &feld)
    {
        // A missing line is noted, while an empty one keeps the field without a note. Of a longer
        // line the first character counts.
        if (!vorhanden(nr))
            ungueltig(nr);
        else if (!zeile(nr).isEmpty())
            feld = zeile(nr).at(0);
    }

    // A text of control characters or bytes that are no UTF-8 is damage.
    void text(int nr, QString &feld)
    {
        if (vorhanden(nr) && lesbar(zeile(nr)))
            feld = zeile(nr);
        else
            ungueltig(nr);
    }

    // Lines 27 to 33 came later: an empty or missing line keeps the value.
    template <class Leser, class T>
    void wennNichtLeer(int nr, T &feld, Leser leser)
    {
        // `leser` is one of the readers above, called through a member pointer. A line that has
        // content but cannot be read is therefore still noted by that reader.
        if (vorhanden(nr) && !zeile(nr).isEmpty())
            (this->*leser)(nr, feld);
    }

private:
    static bool lesbar(const QString &text)
    {
        // A line of up to 255 characters passes. A tab counts as a control character, and the
        // replacement character is what fromUtf8() leaves where the bytes were no UTF-8.
        constexpr qsizetype Laengstens = 255;
        return text.size() <= Laengstens && std::none_of(text.begin(), text.end(), [](QChar c) {
                   return c.unicode() < 0x20 || c == QChar::ReplacementCharacter;
               });
    }
    // Line numbers start at 1 and just the upper end is tested here. zeile() needs this check
    // first, as QStringList::at() must not be given an index outside the list.
    bool vorhanden(int nr) const { return nr <= m_zeilen.size(); }
    const QString &zeile(int nr) const { return m_zeilen.at(nr - 1); }
    void ungueltig(int nr) { m_bericht.ungueltig.append(nr); }

    QStringList m_zeilen;
    SettingsBericht &m_bericht;
};

void portwerte_lesen(Zeilenleser &z, TSettings &s)
{
    z.zahl(1, s.SPSComPort);
    z.zahl(2, s.SPSBaud);
    z.zahl(3, s.SPSDatenbits);
    z.zahl(4, s.SPSStoppbits);
    z.zeichen(5, s.SPSParity);
    z.zahl(6, s.SPSProtokolltimeout);
    z.zahl(7, s.SPSZeichentimeout);
    z.zahl(8, s.SPSStationsnummer);
    z.schalter(9, s.SPSChangeByteInWord);
    z.schalter(10, s.SPSChangeWordInLong);
    z.text(11, s.SPSIPAdresse);
    z.text(12, s.SPSIPPort);
}

void portwerte_vom_projekt(Zeilenleser &z, TSettings &s, const ProjektPortwerte &p)
{
    z.zahl(1, s.SPSComPort);
    static_cast<SpsVerbindung &>(s) = p;
}

void uebrige_werte_lesen(Zeilenleser &z, TSettings &s)
{
    z.zahl(13, s.HB_Owner);
    z.zahl(14, s.HB_Timer);
    z.schalter(15, s.DebugMode);
    z.schalter(16, s.AlarmActive);
    z.schalter(17, s.AccessHistory);
    z.schalter(18, s.DriverFlowLogging);
    z.schalter(19, s.KeyPressLogging);
    z.schalter(20, s.DriverErrorLogging);
    z.text(21, s.Landessprache);
    z.zahl(22, s.ScannerPortNr);
    z.zahl(23, s.ScannerBaud);
    z.zahl(24, s.ScannerDataBits);
    z.zahl(25, s.ScannerStopBits);
    z.zeichen(26, s.ScannerParity);
    z.wennNichtLeer(27, s.SPSChangeCharInWord, &Zeilenleser::schalter);
    z.wennNichtLeer(28, s.SPSSingleWordAlign, &Zeilenleser::schalter);
    z.wennNichtLeer(29, s.FokusRahmen, &Zeilenleser::schalter);
    z.wennNichtLeer(30, s.KeyboardEmulation, &Zeilenleser::schalter);
    z.wennNichtLeer(31, s.OnScreenKeyboard, &Zeilenleser::schalter);
    z.wennNichtLeer(32, s.StretchDraw, &Zeilenleser::schalter);
    z.wennNichtLeer(33, s.EmulationKeysScheme, &Zeilenleser::zahl<uint16_t>);
}

// The fields of the lines, in their order.
constexpr const char *Feldnamen[] = {
    "SPSComPort", "SPSBaud", "SPSDatenbits", "SPSStoppbits", "SPSParity", "SPSProtokolltimeout",
    "SPSZeichentimeout", "SPSStationsnummer", "SPSChangeByteInWord", "SPSChangeWordInLong", "SPSIPAdresse",
    "SPSIPPort", "HB_Owner", "HB_Timer", "DebugMode", "AlarmActive", "AccessHistory", "DriverFlowLogging",
    "KeyPressLogging", "DriverErrorLogging", "Landessprache", "ScannerPortNr", "ScannerBaud", "ScannerDataBits",
    "ScannerStopBits", "ScannerParity", "SPSChangeCharInWord", "SPSSingleWordAlign", "FokusRahmen",
    "KeyboardEmulation", "OnScreenKeyboard", "StretchDraw", "EmulationKeysScheme"};

// The position in this list is the line number, and it must agree with Feldnamen and with the
// numbers in the reading functions. HB_Owner, for example, is the 13th entry here, the 13th name
// there and is read by z.zahl(13, ...). A new value belongs at the end, so that existing files
// keep their meaning.
QStringList zeilen_von(const TSettings &s)
{
    return {int_zu_text(s.SPSComPort), int_zu_text(s.SPSBaud), int_zu_text(s.SPSDatenbits),
            int_zu_text(s.SPSStoppbits), QString(s.SPSParity), int_zu_text(s.SPSProtokolltimeout),
            int_zu_text(s.SPSZeichentimeout), int_zu_text(s.SPSStationsnummer), bool_zu_text(s.SPSChangeByteInWord),
            bool_zu_text(s.SPSChangeWordInLong), s.SPSIPAdresse, s.SPSIPPort,
            int_zu_text(s.HB_Owner), int_zu_text(s.HB_Timer), bool_zu_text(s.DebugMode),
            bool_zu_text(s.AlarmActive), bool_zu_text(s.AccessHistory), bool_zu_text(s.DriverFlowLogging),
            bool_zu_text(s.KeyPressLogging), bool_zu_text(s.DriverErrorLogging), s.Landessprache,
            int_zu_text(s.ScannerPortNr), int_zu_text(s.ScannerBaud), int_zu_text(s.ScannerDataBits),
            int_zu_text(s.ScannerStopBits), QString(s.ScannerParity), bool_zu_text(s.SPSChangeCharInWord),
            bool_zu_text(s.SPSSingleWordAlign), bool_zu_text(s.FokusRahmen), bool_zu_text(s.KeyboardEmulation),
            bool_zu_text(s.OnScreenKeyboard), bool_zu_text(s.StretchDraw), int_zu_text(s.EmulationKeysScheme)};
}

// A text field must not break the one-value-per-line layout.
QString einzeilig(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

void TSettings::standardwerte_setzen()
{
    standardwerte_bis_auf_vier(*this);
}

namespace {

Laufzeitdatei datei()
{
    return Laufzeitdatei(QStringLiteral("history"), QStringLiteral("Settings.cfg"));
}

} // namespace

QString settings_datei()
{
    return datei().pfad();
}

SettingsBericht settings_laden(TSettings &settings, const ProjektPortwerte *projekt)
{
    SettingsBericht bericht;
    // This must come before reading, because a reader leaves the field alone when its line is bad.
    // The four kept fields hold their earlier values then, not the defaults.
    settings.standardwerte_setzen();
    QByteArray bytes;
    if (datei().lesen(bytes, nullptr, kHoechstens) != SafeFile::ReadResult::Read) {
        // The project's fixed port values hold without a file too.
        if (projekt && projekt->loaded && projekt->Portsettingsfixed)
            static_cast<SpsVerbindung &>(settings) = *projekt;
        // The project's values were put in just before, so they are part of what is written. If
        // writing fails, geschrieben stays false and the reason lands in the same report.
        bericht.geschrieben = settings_speichern(settings, &bericht.fehler);
        return bericht;
    }
    bericht.gelesen = true;
    Zeilenleser zeilen(dateizeilen(std::move(bytes)), bericht);
    if (projekt && projekt->loaded && projekt->Portsettingsfixed) {
        portwerte_vom_projekt(zeilen, settings, *projekt);
    } else if (projekt && projekt->loaded) {
        portwerte_lesen(zeilen, settings);
    } else {
        // Checked already, so that the first reading reports every line.
        TSettings probe;
        // The values go into `probe` and are dropped, but the notes go into `bericht`, which the
        // reader refers to.
        portwerte_lesen(zeilen, probe);
    }
    uebrige_werte_lesen(zeilen, settings);
    return bericht;
}

QString settings_feldname(int zeile)
{
    return zeile >= 1 && zeile <= int(std::size(Feldnamen)) ? QLatin1String(Feldnamen[zeile - 1]) : QString();
}

bool settings_speichern(const TSettings &settings, QString *fehler)
{
    QByteArray inhalt;
    // The whole content is put together first and handed over in one call. The line break after
    // each value, the last one included, is what dateizeilen() expects.
    for (const QString &zeile : zeilen_von(settings))
        inhalt += einzeilig(zeile).toUtf8() + "\r\n";
    return datei().schreiben(inhalt, fehler);
}

} // namespace qvx::rt
