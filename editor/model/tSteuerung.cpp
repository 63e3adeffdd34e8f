/*
 * Fills a coupling object from a definition file, from a "-Steuerung(" project line or from an old
 * "Steuerung(" line, and writes it out as a project or target record. laden passes the file's
 * lines to zeileLesen, which tries two record forms and then the key table; the reader found there
 * changes its member at once, so a later line overrides an earlier one. The record loaders instead
 * collect their fields in a local Verbindung and touch the object only after every field has been
 * read and range-checked. A record carries just the number inside Treiberkennung, so the
 * definition has to be loaded before the record.
 */
#include "tSteuerung.h"

#include "Definitionsdatei.h"
#include "FloatText.h"
#include "RecordFields.h"
#include "Rounding.h"
#include "qvxtypes.h"

#include <array>
#include <optional>

namespace {

using Definitionsdatei::passt;

// Values taken from a definition line are cut to this length.
constexpr qsizetype WertLaenge = 255;

// The twelve connection values and the two flags without a visibility bit, in
// the order of the parameter list of a definition file.
constexpr std::array<bool tSteuerung::*, 14> Parameterflags = {
    &tSteuerung::vComPort,          &tSteuerung::vBaud,           &tSteuerung::vDatenbits,
    &tSteuerung::vStoppbits,        &tSteuerung::vParity,         &tSteuerung::vProtokolltimeout,
    &tSteuerung::vZeichentimeout,   &tSteuerung::vStationsnummer, &tSteuerung::vChangeByteInWord,
    &tSteuerung::vChangeWordInLong, &tSteuerung::vtranfernumtasten, &tSteuerung::vLEDAdresse,
    &tSteuerung::vIPAdresse,        &tSteuerung::vIPPort,
};

// The flags of the twelve visibility bits, bit 0 first.
constexpr std::array<bool tSteuerung::*, 12> Sichtbarkeitsflags = {
    &tSteuerung::vComPort,        &tSteuerung::vBaud,           &tSteuerung::vDatenbits,
    &tSteuerung::vStoppbits,      &tSteuerung::vParity,         &tSteuerung::vProtokolltimeout,
    &tSteuerung::vZeichentimeout, &tSteuerung::vStationsnummer, &tSteuerung::vChangeByteInWord,
    &tSteuerung::vChangeWordInLong, &tSteuerung::vIPAdresse,    &tSteuerung::vIPPort,
};

// The text between the first two double quotes of `text`.
std::optional<QString> inAnfuehrungszeichen(const QString &text)
{
    const qsizetype auf = text.indexOf(QLatin1Char('"'));
    const qsizetype zu = auf < 0 ? -1 : text.indexOf(QLatin1Char('"'), auf + 1);
    // One test covers both cases, since a missing first quote already makes zu -1. An empty pair
    // of quotes is a valid empty text, not a failure.
    if (zu < 0)
        return std::nullopt;
    // In NAME="AB" the quotes stand at 5 and 8, so two characters are taken from position 6.
    return text.mid(auf + 1, zu - auf - 1).left(WertLaenge);
}

// What follows the first "=" of the line.
std::optional<QString> nachGleich(const QString &zeile)
{
    const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
    if (gleich < 0)
        return std::nullopt;
    // The cut counts blanks and quotes after the "=" as well, not just the value inside them.
    return zeile.mid(gleich + 1).left(WertLaenge);
}

template <typename T>
std::optional<T> zahlNachGleich(const QString &zeile)
{
    const std::optional<QString> rest = nachGleich(zeile);
    if (!rest)
        return std::nullopt;
    const qvx::FloatText::Parsed zahl = qvx::FloatText::parse(*rest);
    if (!zahl.any || !zahl.whole)
        return std::nullopt;
    // Rounding comes before the range test, so a fraction is judged by the whole number it
    // becomes. The test in turn comes before the cast, which would otherwise wrap: 65536 would
    // turn into 0 for uint16_t.
    const int64_t gerundet = qvx::Rounding::halfEven(zahl.value);
    if (!passt<T>(gerundet))
        return std::nullopt;
    return T(gerundet);
}

// The field is a template argument, so each instance is a plain function that fits
// Schluessel::lesen. The quotes are searched in the whole line and no "=" is required. Without a
// quoted text the field keeps its value and the line counts as damaged.
template <QString tSteuerung::*feld>
bool textLesen(tSteuerung &s, const QString &zeile)
{
    const std::optional<QString> wert = inAnfuehrungszeichen(zeile);
    if (wert)
        s.*feld = *wert;
    return wert.has_value();
}

// Both the type and the member are template arguments, so the range accepted is that of the field
// itself. A refused number leaves the field as it was.
template <typename T, T tSteuerung::*feld>
bool zahlLesen(tSteuerung &s, const QString &zeile)
{
    const std::optional<T> wert = zahlNachGleich<T>(zeile);
    if (wert)
        s.*feld = *wert;
    return wert.has_value();
}

// A single key sets the read and the write limit together; neither changes when the number does
// not fit 16 bits.
bool blockLesen(tSteuerung &s, const QString &zeile)
{
    const std::optional<uint16_t> wert = zahlNachGleich<uint16_t>(zeile);
    if (wert) {
        s.MaxRBlkWorte = *wert;
        s.MaxWBlkWorte = *wert;
    }
    return wert.has_value();
}

// 0 when the value names `wort0`, 1 when it names `wort1` (the later one wins).
bool auswahlLesen(const QString &zeile, const char *wort0, const char *wort1, uint8_t &ziel)
{
    const std::optional<QString> rest = nachGleich(zeile);
    if (!rest)
        return false;
    // The words are looked for anywhere in the upper-cased value, so quotes or extra text around
    // them do no harm, but the words passed in must be upper case. With neither word present, ziel
    // keeps its value.
    const QString wert = shortstr_gross(*rest);
    const bool null = wert.contains(QLatin1String(wort0));
    const bool eins = wert.contains(QLatin1String(wort1));
    if (eins)
        ziel = 1;
    else if (null)
        ziel = 0;
    return null || eins;
}

bool adresstypLesen(tSteuerung &s, const QString &zeile)
{
    return auswahlLesen(zeile, "WORD", "BYTE", s.addresstyp);
}

// The value set here is only the definition's; uebertragen replaces it with the controller type of
// a project record.
bool formatLesen(tSteuerung &s, const QString &zeile)
{
    return auswahlLesen(zeile, "INTEL", "SIEMENS", s.steuerungstyp);
}

// Quotes are looked for only in the part already cut to 255 characters. A path whose closing quote
// lies beyond the cut is therefore refused rather than shortened.
bool pfadLesen(tSteuerung &s, const QString &zeile)
{
    const std::optional<QString> rest = nachGleich(zeile);
    const std::optional<QString> wert = rest ? inAnfuehrungszeichen(*rest) : std::nullopt;
    if (wert)
        s.Treiberpfad = *wert;
    return wert.has_value();
}

// The text is decoded into a local first, so a damaged or empty value leaves the present
// Treiberkennung alone. Characters 1 to 3 of it, counted from 0, are the driver number that
// Treibernummer returns.
bool kennungLesen(tSteuerung &s, const QString &zeile)
{
    const std::optional<QString> rest = nachGleich(zeile);
    QString wert;
    if (!rest || rest->trimmed().isEmpty() || !RecordCodec::tryGetpara_string(rest->trimmed(), wert))
        return false;
    s.Treiberkennung = wert;
    return true;
}

bool parameterLesen(tSteuerung &s, const QString &zeile)
{
    const std::optional<QString> rest = nachGleich(zeile);
    const qsizetype auf = rest ? rest->indexOf(QLatin1Char('"')) : -1;
    if (auf < 0)
        return false;
    const QString liste = rest->mid(auf + 1);
    // Flags are only switched on: any character but "1" leaves its flag unchanged, which also
    // makes the closing quote harmless. A list beginning "101" sets vComPort and vDatenbits.
    // Positions missing from a short list stay as they are, and those past the fourteenth are
    // ignored.
    for (qsizetype i = 0; i < qsizetype(Parameterflags.size()) && i < liste.size(); ++i) {
        if (liste[i] == QLatin1Char('1'))
            s.*Parameterflags[size_t(i)] = true;
    }
    return true;
}

// The byte order the driver's peers use: "LOW-HIGH" (low byte first, as the
// values lie in the panel: ChangeByteInWord on) or "HIGH-LOW".
bool byteFolgeLesen(tSteuerung &s, const QString &zeile)
{
    const std::optional<QString> rest = nachGleich(zeile);
    if (!rest)
        return false;
    const QString wert = shortstr_gross(rest->trimmed());
    if (wert == QLatin1String("LOW-HIGH"))
        s.StandardByteInWord = true;
    else if (wert == QLatin1String("HIGH-LOW"))
        s.StandardByteInWord = false;
    else
        return false;
    // The driver's order becomes the working setting too, until a project record or
    // VerbindungswerteUebernehmen overwrites it. StandardByteInWord keeps the definition's value.
    s.ChangeByteInWord = s.StandardByteInWord;
    return true;
}

// Ties a key, written in upper case because it is compared with the upper-cased line, to the
// function that reads its line. That function returns false when the line is unusable.
struct Schluessel {
    const char *name;
    bool (*lesen)(tSteuerung &, const QString &);
};

// The keys of a coupling definition file, in the order they are tested.
constexpr Schluessel Schluesselliste[] = {
    {"NAME", textLesen<&tSteuerung::SPSName>},
    {"INFO1", textLesen<&tSteuerung::info1>},
    {"INFO2", textLesen<&tSteuerung::info2>},
    {"INFO3", textLesen<&tSteuerung::info3>},
    {"INFO4", textLesen<&tSteuerung::info4>},
    {"INFO5", textLesen<&tSteuerung::info5>},
    {"BITMAP", textLesen<&tSteuerung::Bitmap>},
    {"DOSVERSION", textLesen<&tSteuerung::DOSVersion>},
    {"ADRESSTYPE", adresstypLesen},
    {"MINADRESS", zahlLesen<uint32_t, &tSteuerung::rangemin>},
    {"MAXADRESS", zahlLesen<uint32_t, &tSteuerung::rangemax>},
    {"FORMAT", formatLesen},
    {"MAXBLOCKWORTE", blockLesen},
    {"TIMEOUTMSEKPROT", zahlLesen<uint16_t, &tSteuerung::Protokolltimeout>},
    {"TIMEOUTMSEKCHAR", zahlLesen<uint16_t, &tSteuerung::Zeichentimeout>},
    {"PFAD", pfadLesen},
    {"KENNUNG", kennungLesen},
    {"PARAMETERLISTE", parameterLesen},
    {"BYTEFOLGE", byteFolgeLesen},
};

// True when the upper-cased line begins with the key as a whole word.
bool beginntMit(const QString &gross, const char *name)
{
    const QLatin1String schluessel(name);
    if (!gross.startsWith(schluessel))
        return false;
    // A bare key without a value still matches, so its reader gets to refuse the line instead of
    // it passing as unknown.
    if (gross.size() == schluessel.size())
        return true;
    // Keeps a longer word from being taken for a key: "INFO10" is not INFO1 and "NAME_2" is not
    // NAME, while "NAME=" and "NAME =" match.
    const QChar danach = gross[schluessel.size()];
    return !danach.isLetterOrNumber() && danach != QLatin1Char('_');
}

// The record `tag` of a definition line with one quoted text.
std::optional<QString> textSatz(const QString &zeile, QStringView tag, bool &gut)
{
    // A line of another kind leaves gut untouched; only a damaged record of this tag makes it
    // false. The caller tells the two empty results apart by that.
    if (!RecordFields::isRecord(zeile, tag))
        return std::nullopt;
    RecordFields f(zeile, tag);
    const QString text = f.nextString();
    gut = f.ok();
    return gut ? std::optional<QString>(text) : std::nullopt;
}

// The connection values of a "-Steuerung(" line or an old "Steuerung(" line.
struct Verbindung {
    QString ComPort, Baud, Datenbits, Stoppbits;
    // Held wider than the 16-bit members they end up in, so that passend can still see a value
    // that does not fit.
    int32_t Parity = 0, Protokolltimeout = 0, Zeichentimeout = 0, Stationsnummer = 0;
    bool ChangeByteInWord = false, ChangeWordInLong = false;

    // Takes the next four fields in record order. It has to run before protokollLesen, because f
    // moves on with each read.
    void portLesen(RecordFields &f)
    {
        ComPort = f.nextString();
        Baud = f.nextString();
        Datenbits = f.nextString();
        Stoppbits = f.nextString();
    }
    void protokollLesen(RecordFields &f)
    {
        Parity = f.nextInt();
        Protokolltimeout = f.nextInt();
        Zeichentimeout = f.nextInt();
        Stationsnummer = f.nextInt();
        ChangeByteInWord = f.nextBool();
        ChangeWordInLong = f.nextBool();
    }
    // Must hold before uebertragen is called, whose casts would silently wrap. The controller type
    // has to fit 8 bits, the four numbers 16.
    bool passend(int32_t steuerungstyp) const
    {
        return passt<uint8_t>(steuerungstyp) && passt<uint16_t>(Parity) && passt<uint16_t>(Protokolltimeout) && passt<uint16_t>(Zeichentimeout)
            && passt<uint16_t>(Stationsnummer);
    }
    // Driver number and controller type, then the connection values.
    void uebertragen(tSteuerung &s, const QString &treibernummer, int32_t steuerungstyp) const
    {
        // Replaces characters 1 to 3 and keeps the rest: "X012Y" with number "034" becomes
        // "X034Y". Treibernummer gives the number back only if it has three characters and
        // Treiberkennung already held its first one.
        s.Treiberkennung = s.Treiberkennung.left(1) + treibernummer + s.Treiberkennung.mid(4);
        s.steuerungstyp = uint8_t(steuerungstyp);
        s.ComPort = ComPort;
        s.Baud = Baud;
        s.Datenbits = Datenbits;
        s.Stoppbits = Stoppbits;
        s.Parity = uint16_t(Parity);
        s.Protokolltimeout = uint16_t(Protokolltimeout);
        s.Zeichentimeout = uint16_t(Zeichentimeout);
        s.Stationsnummer = uint16_t(Stationsnummer);
        s.ChangeByteInWord = ChangeByteInWord;
        s.ChangeWordInLong = ChangeWordInLong;
    }
};

} // namespace

tSteuerung::tSteuerung()
{
    datatype = SatzSteuerung;
}

// Returns false only for a line that is recognised but damaged. Blank lines and unknown keys count
// as good.
bool tSteuerung::zeileLesen(const QString &zeile)
{
    bool gut = true;
    if (const std::optional<QString> kennung = textSatz(zeile, u"-SPSKennung(", gut)) {
        SPSKennung = *kennung;
        return true;
    }
    if (const std::optional<QString> typen = textSatz(zeile, u"-Vartypes(", gut)) {
        Definitionsdatei::anhaengen(AvailVartypen, *typen);
        return true;
    }
    // Reached with gut false when either record above was damaged. Such a line begins with "-" and
    // matches no key, so without this test it would be accepted as unknown.
    if (!gut)
        return false;
    // The upper-cased copy serves only to find the key. The reader gets the original line, so
    // texts and paths keep their case.
    const QString gross = shortstr_gross(zeile.trimmed()).left(WertLaenge);
    for (const Schluessel &schluessel : Schluesselliste) {
        if (beginntMit(gross, schluessel.name))
            return schluessel.lesen(*this, zeile);
    }
    return true;
}

bool tSteuerung::laden(const QString &filename)
{
    const bool gelesen =
        Definitionsdatei::lesen(filename, [this](const QString &zeile) { return zeileLesen(zeile); }, Ladefehler);
    // Set after the reading, so the NAME line may stand anywhere in the file; it is also set when
    // the reading reports a failure.
    SteuerungName = SPSName;
    return gelesen;
}

QString tSteuerung::Treibernummer() const
{
    return Treiberkennung.mid(1, 3);
}

// Packs the flags in the order of Sichtbarkeitsflags, which differs from the parameter list from
// position 10 on. With only vComPort and vIPAdresse set, bits 0 and 10 give 1025.
uint16_t tSteuerung::VisibleStates() const
{
    uint16_t bits = 0;
    for (size_t bit = 0; bit < Sichtbarkeitsflags.size(); ++bit) {
        if (this->*Sichtbarkeitsflags[bit])
            bits |= uint16_t(1u << bit);
    }
    return bits;
}

// Copies the connection settings only. The controller type, Treiberkennung and SPSKennung stay
// those of this object.
void tSteuerung::VerbindungswerteUebernehmen(const tSteuerung &quelle)
{
    ComPort = quelle.ComPort;
    Baud = quelle.Baud;
    Datenbits = quelle.Datenbits;
    Stoppbits = quelle.Stoppbits;
    Parity = quelle.Parity;
    Protokolltimeout = quelle.Protokolltimeout;
    Zeichentimeout = quelle.Zeichentimeout;
    Stationsnummer = quelle.Stationsnummer;
    ChangeByteInWord = quelle.ChangeByteInWord;
    ChangeWordInLong = quelle.ChangeWordInLong;
    IPAdresse = quelle.IPAdresse;
    IPPort = quelle.IPPort;
}

namespace {

// Fields 1 to 12 of the project and the target record.
QStringList gemeinsameFelder(const tSteuerung &s)
{
    // Both writers start with these fields and V7LoadFromProjekt reads them by position, so a
    // change of order here has to be made there as well.
    return {s.Setpara_string(s.Treibernummer()), s.setpara_int(s.steuerungstyp),
            s.Setpara_string(s.ComPort),         s.Setpara_string(s.Baud),
            s.Setpara_string(s.Datenbits),       s.Setpara_string(s.Stoppbits),
            s.setpara_int(s.Parity),             s.setpara_int(s.Protokolltimeout),
            s.setpara_int(s.Zeichentimeout),     s.setpara_int(s.Stationsnummer),
            s.setpara_bool(s.ChangeByteInWord),  s.setpara_bool(s.ChangeWordInLong)};
}

} // namespace

void tSteuerung::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    const QStringList felder = gemeinsameFelder(*this)
        << Setpara_string(SPSKennung) << Setpara_string(IPAdresse) << Setpara_string(IPPort);
    SaveProc(QStringLiteral("-Steuerung(") + felder.join(QLatin1Char(';')) + QLatin1Char(')'));
}

// Differs from the project record in its opening and in leaving out SPSKennung, so it has 14
// fields instead of 15.
void tSteuerung::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    const QStringList felder = gemeinsameFelder(*this) << Setpara_string(IPAdresse) << Setpara_string(IPPort);
    SaveProc(QStringLiteral("-(Steuerung;") + felder.join(QLatin1Char(';')) + QLatin1Char(')'));
}

bool tSteuerung::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, u"-Steuerung(");
    const QString nummer = f.nextString();
    const int32_t typ = f.nextInt();
    Verbindung v;
    v.portLesen(f);
    v.protokollLesen(f);
    const QString kennung = f.nextString();
    const QString adresse = f.nextString();
    const QString port = f.nextString();
    // One check after all reads is enough, because nothing has been written to the object yet; a
    // refused line leaves it unchanged.
    if (!f.ok() || !v.passend(typ))
        return false;
    v.uebertragen(*this, nummer, typ);
    SPSKennung = kennung;
    IPAdresse = adresse;
    IPPort = port;
    return true;
}

// In the old layout the two transfer addresses and AlarmBitSort stand between controller type and
// port, and the key flag and LED address come last. Those five belong to the project and go out
// through projektwerte, which is written only on success. The record has no SPSKennung, IPAdresse
// or IPPort, so these members keep their values.
bool tSteuerung::LadenVonProjekt(const QString &st, tSteuerungProjektwerte &projektwerte)
{
    RecordFields f(st, u"Steuerung(");
    const QString nummer = f.nextString();
    const int32_t typ = f.nextInt();
    tSteuerungProjektwerte werte;
    werte.TransReadAdr = f.nextAdresse();
    werte.TransWriteAdr = f.nextAdresse();
    werte.AlarmBitSort = f.nextInt();
    Verbindung v;
    v.portLesen(f);
    v.protokollLesen(f);
    werte.tranfernumtasten = f.nextBool();
    werte.LEDRegAdr = f.nextAdresse();
    if (!f.ok() || !v.passend(typ))
        return false;
    v.uebertragen(*this, nummer, typ);
    projektwerte = werte;
    return true;
}
