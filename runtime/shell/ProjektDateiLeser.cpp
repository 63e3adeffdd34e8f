/*
 * Turns the lines of a project file into entries of the project and the address master. lesen()
 * passes the lines to satz(), which tries the list records first and then a table from record tag
 * to reading method. The methods take their fields through a TFeldLeser, whose errors pruefen()
 * reports together for a record. A list record pulls its item lines from the same m_datei until
 * the list ends, so the main loop goes on behind it. The order of the lines has an effect:
 * create_varadr() runs at the first picture record, with what was inserted up to there.
 */
#include "ProjektDateiLeser.h"

#include "Beendigungssignale.h"
#include "Ladebericht.h"
#include "TBetriebsMeldungen.h"
#include "TFeldLeser.h"
#include "TargetRecords.h"
#include "listen_anlegen.h"
#include "tProjekt.h"
#include "tadrmaster.h"
#include "udeclare.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>

namespace qvx::rt {

namespace TR = TargetRecords;

namespace {

constexpr int MaxMeldungslaenge = 200;
constexpr int MaxTerminaltyp = 255;
// The longest text length is kept in eight bits, so it is capped before the cast; 300 would
// otherwise become 44.
constexpr int MaxTextlen = 255;
// A screen side a terminal can have; an image of such pictures fits memory.
constexpr int32_t MaxAnzeige = 8192;
// The size pictures are drawn for when the record gives none of these.
constexpr int32_t ErsatzBreite = 800;
constexpr int32_t ErsatzHoehe = 600;

// Gives no value for text that is no number and for numbers outside 1 to MaxAnzeige, so the caller
// can tell a bad side from a usable one.
std::optional<int32_t> anzeigeSeite(const QString &feld)
{
    const std::optional<int32_t> wert = text_als_int(feld);
    if (!wert || *wert < 1 || *wert > MaxAnzeige)
        return std::nullopt;
    return wert;
}

// A PLC address field: a decimal word number or high part "," low part.
bool istAdresse(const QString &feld)
{
    static const QRegularExpression muster(QStringLiteral("^\\s*\\d{1,5}\\s*(,\\s*\\d{1,5}\\s*)?$"));
    return muster.match(feld).hasMatch();
}

// A field that is no address is noted in f but still converted, so the caller goes on with the
// fields behind it. The report quotes at most 40 characters of it.
SpsAdresse adresse(TFeldLeser &f, const char *name)
{
    const QString feld = f.roh(name);
    if (!istAdresse(feld))
        f.vermerken(name, QStringLiteral("is no PLC address: \"%1\"").arg(feld.left(40)));
    return feld_zu_adresse(feld);
}

// Keeps the low 16 bits: 65537 becomes 1 and -1 becomes 65535.
uint16_t wort(int32_t wert)
{
    return static_cast<uint16_t>(wert);
}

// The PLC port: the whole number behind "COM"; 1 when there is none.
uint16_t comPort(const QString &text)
{
    // The first three characters are skipped without a look at them: "COM12" gives 12, and "COM"
    // alone gives 1.
    return wort(text_zu_int_vorgabe(text.mid(3), 1));
}

QChar paritaet(const QString &feld, QChar bisher)
{
    if (feld == QLatin1String("0"))
        return QLatin1Char('N');
    if (feld == QLatin1String("1"))
        return QLatin1Char('O');
    if (feld == QLatin1String("2"))
        return QLatin1Char('E');
    // Any other field, also one with blanks around the digit, keeps the setting the project had.
    return bisher;
}

// A line that starts a record of its own (and so ends an open list).
bool istSatz(const QString &zeile)
{
    // Tested on the trimmed line, so an indented record also ends a list.
    const QString t = zeile.trimmed();
    return t.startsWith(QLatin1String("-(")) || t.startsWith(QLatin1String("("));
}

} // namespace

ProjektDateiLeser::ProjektDateiLeser(tProjekt &projekt, tadrmaster &adrmaster, Ladebericht &bericht,
                                     LadeAnzeige *anzeige)
    : m_projekt(projekt)
    , m_adrmaster(adrmaster)
    , m_bericht(bericht)
    , m_datei(anzeige, &bericht)
{
}

void ProjektDateiLeser::MeldungInsertVonProjekt(tProjekt &projekt, uint16_t nummer, const QString &text)
{
    projekt.MeldeTexte.push_back({nummer, text.left(MaxMeldungslaenge)});
}

bool ProjektDateiLeser::lesen(const QString &pfad)
{
    m_saetze = 0;
    const QString name = TR::ProjectFile.toString();
    if (!m_datei.oeffnen(pfad, name)) {
        m_bericht.melden(prozent_text_einsetzen(m_bericht.sprachtext(LaufzeitTexte::T20608), name));
        return false;
    }
    // The loop also gets the line that listeLesen() gave back, which is how the record that cut a
    // list short is still read.
    while (const std::optional<QString> zeile = m_datei.naechsteZeile())
        satz(*zeile);
    m_datei.schliessen();
    // A read cut short by a request to end is no empty file.
    if (m_saetze == 0 && !Beendigungssignale::angefordert())
        m_bericht.melden(m_bericht.sprachtext(LaufzeitTexte::T20609));
    return true;
}

void ProjektDateiLeser::melden(const QString &was)
{
    // The line number is that of the file's current position, so a report has to be made before
    // further lines are read.
    m_bericht.zeile(m_datei.name(), m_datei.zeilennummer(), was);
}

void ProjektDateiLeser::pruefen(const TFeldLeser &f, QStringView tag)
{
    if (!f.fehlerfrei())
        melden(prozent_text_einsetzen(m_bericht.sprachtext(LaufzeitTexte::T20603), tag.toString() + QLatin1Char(' ') + f.fehler()));
}

void ProjektDateiLeser::satz(QString zeile)
{
    if (zeile.trimmed().isEmpty())
        return;
    // listensatz() works on a copy of the line, so einfacherSatz() gets it as it was read.
    if (listensatz(zeile) || einfacherSatz(zeile))
        return;
    melden(m_bericht.sprachtext(LaufzeitTexte::T20602));
}

bool ProjektDateiLeser::einfacherSatz(QString &zeile)
{
    using Leser = void (ProjektDateiLeser::*)(TFeldLeser &);
    struct Eintrag {
        QStringView tag;
        Leser lesen;  // nullptr: the record is known and not read
    };
    // Records that begin with one of these tags count in m_saetze, also those with nullptr, which
    // are accepted without a look at their fields. A new record type needs its tag here and a
    // reading method.
    static const Eintrag tabelle[] = {
        {TR::Startbild, &ProjektDateiLeser::startbild},
        {TR::Terminal, &ProjektDateiLeser::terminal},
        {TR::ProjektSettings, &ProjektDateiLeser::projektSettings},
        {TR::Steuerung, &ProjektDateiLeser::steuerung},
        {TR::Variable, &ProjektDateiLeser::variable},
        {TR::MeldeSettings, &ProjektDateiLeser::meldeSettings},
        {TR::Meldung, &ProjektDateiLeser::meldung},
        {TR::AlarmSettings, &ProjektDateiLeser::alarmSettings},
        {TR::BenutzerSettings, &ProjektDateiLeser::benutzerSettings},
        {TR::Picture, &ProjektDateiLeser::picture},
        {TR::Version, nullptr},
        {TR::Key, nullptr},
    };
    for (const Eintrag &e : tabelle) {
        if (!satz_erkennen(e.tag, zeile))
            continue;
        ++m_saetze;
        if (e.lesen) {
            TFeldLeser f(zeile);
            (this->*e.lesen)(f);
            // Runs after the method has stored its values, so a record with a bad field is
            // reported but may have changed the project already. A method that must not store such
            // values checks fehlerfrei() itself, as variable() does.
            pruefen(f, e.tag);
        }
        return true;
    }
    // Alarms stand outside the table because their line goes to AlarmTexte as a whole, without
    // being split into fields here.
    if (satz_erkennen(TR::Alarm, zeile)) {
        ++m_saetze;
        m_projekt.AlarmTexte->Add(zeile);
        return true;
    }
    return false;
}

bool ProjektDateiLeser::listensatz(QString zeile)
{
    if (satz_erkennen(TR::TextList, zeile)) {
        ++m_saetze;
        TFeldLeser f(zeile);
        textliste(f);
        return true;
    }
    if (satz_erkennen(TR::GrafikItemList, zeile)) {
        ++m_saetze;
        TFeldLeser f(zeile);
        grafikliste(f);
        return true;
    }
    return false;
}

template <class Item>
void ProjektDateiLeser::listeLesen(QStringView itemTag, QStringView endTag, Item &&item)
{
    // The tests go from the narrowest to the widest: item, end line, then any other record.
    // istSatz() would also match an item or end line that starts with a bracket, so it has to come
    // after both.
    while (const std::optional<QString> zeile = m_datei.naechsteZeile()) {
        // The tag test gets a copy, because the untouched line may have to be given back to
        // m_datei.
        QString rest = *zeile;
        if (satz_erkennen(itemTag, rest)) {
            item(rest);
            continue;
        }
        if (satz_erkennen(endTag, rest))
            return;
        if (istSatz(*zeile)) {
            melden(m_bericht.sprachtext(LaufzeitTexte::T20607));
            m_datei.zurueckgeben(*zeile);
            return;
        }
        // A line that is no record is reported and leaves the list open; a blank one is passed
        // over silently.
        if (!zeile->trimmed().isEmpty())
            melden(m_bericht.sprachtext(LaufzeitTexte::T20602));
    }
    // The lines ran out before the end line. The items read so far stay in the list.
    melden(m_bericht.sprachtext(LaufzeitTexte::T20607));
}

void ProjektDateiLeser::startbild(TFeldLeser &f)
{
    m_projekt.startbild = f.ganzzahl("start picture");
}

void ProjektDateiLeser::terminal(TFeldLeser &f)
{
    m_projekt.terminaltyp = f.text("terminal type").left(MaxTerminaltyp);
    const QString breite = f.roh("width");
    const QString hoehe = f.roh("height");
    const std::optional<int32_t> x = anzeigeSeite(breite), y = anzeigeSeite(hoehe);
    // Both sides are replaced when one is bad, so the size is never a mix of record and default:
    // 1024 x 0 becomes 800 x 600.
    m_projekt.displaydimx = x && y ? *x : ErsatzBreite;
    m_projekt.displaydimy = x && y ? *y : ErsatzHoehe;
    if (!x || !y)
        f.vermerken(QStringLiteral("fields 2 and 3 (width, height) give no screen size a terminal has (1 to %1 "
                                   "pixels a side): \"%2\" x \"%3\"; the pictures are drawn for %4 x %5")
                        .arg(MaxAnzeige)
                        .arg(breite.left(20), hoehe.left(20))
                        .arg(ErsatzBreite)
                        .arg(ErsatzHoehe));
}

// The order of the calls is the order of the fields in the record. The names only label a field in
// reports, as "its address" standing for four different fields shows, so a call must not be moved
// or left out.
void ProjektDateiLeser::projektSettings(TFeldLeser &f)
{
    tProjekt &p = m_projekt;
    p.TransReadEnable = f.wahrheit("transfer block from the PLC");
    const SpsAdresse transRead = adresse(f, "its address");
    p.TransReadAdrHi = transRead.hi;
    p.TransReadAdrLo = transRead.lo;
    p.AlarmBitSort = alarmSortFromInt(f.ganzzahl("alarm order"));
    p.TransWriteEnable = f.wahrheit("transfer block to the PLC");
    const SpsAdresse transWrite = adresse(f, "its address");
    p.TransWriteAdrHi = transWrite.hi;
    p.TransWriteAdrLo = transWrite.lo;
    p.tranfernumtasten = f.wahrheit("numeric keys");
    p.QBitsReadEnable = f.wahrheit("acknowledgement register");
    const SpsAdresse qbits = adresse(f, "its address");
    p.QBitsReadAdrHi = qbits.hi;
    p.QBitsReadAdrLo = qbits.lo;
    p.LEDRegEnable = f.wahrheit("LED register");
    const SpsAdresse led = adresse(f, "its address");
    p.LEDRegAdrHi = led.hi;
    p.LEDRegAdrLo = led.lo;
    p.Portsettingsfixed = f.wahrheit("fixed port settings");
    // The addresses are stored in any case, but only an enabled block is entered in the address
    // master as an area.
    if (p.TransReadEnable)
        m_adrmaster.insert_area(p.TransReadAdrHi, p.TransReadAdrLo, TR::TransReadWords, true);
    if (p.QBitsReadEnable)
        m_adrmaster.insert_area(p.QBitsReadAdrHi, p.QBitsReadAdrLo, TR::QBitsWords, true);
    if (p.LEDRegEnable)
        m_adrmaster.insert_area(p.LEDRegAdrHi, p.LEDRegAdrLo, TR::LedRegWords, true);
}

void ProjektDateiLeser::steuerung(TFeldLeser &f)
{
    tProjekt &p = m_projekt;
    p.SPSTreiberKennung = text_zu_int(f.text("driver id"));
    p.SPSSteuerungsTyp = f.ganzzahl("controller type");
    p.SPSComPort = comPort(f.text("port"));
    // The defaults 9600, 8 and 1 stand in for baud rate, data bits and stop bits whose text gives
    // no number.
    p.SPSBaud = text_zu_int_vorgabe(f.text("baud rate"), 9600);
    p.SPSDatenbits = wort(text_zu_int_vorgabe(f.text("data bits"), 8));
    p.SPSStoppbits = static_cast<uint8_t>(text_zu_int_vorgabe(f.text("stop bits"), 1));
    p.SPSParity = paritaet(f.roh("parity"), p.SPSParity);
    p.SPSProtokolltimeout = wort(f.ganzzahl("protocol time-out"));
    p.SPSZeichentimeout = wort(f.ganzzahl("character time-out"));
    p.SPSStationsnummer = wort(f.ganzzahl("station"));
    p.SPSChangeByteInWord = f.wahrheit("bytes in word");
    p.SPSChangeWordInLong = f.wahrheit("words in long");
    p.SPSIPAdresse = f.text("IP address");
    p.SPSIPPort = f.text("IP port");
}

void ProjektDateiLeser::variable(TFeldLeser &f)
{
    const int nummer = f.ganzzahl("number");
    // 1-based, and a reference to it fits a word field (65535 there means none).
    if (nummer < 1 || nummer > 65535)
        f.vermerken("number", QStringLiteral("is out of range: %1").arg(nummer));
    const SpsAdresse adr = adresse(f, "address");
    const auto typ = static_cast<uint8_t>(f.ganzzahl("type"));
    const int laenge = f.ganzzahl("length");
    const auto bindung = static_cast<uint8_t>(f.ganzzahl("binding"));
    const bool maske = f.wahrheit("mask enabled");
    const uint16_t bits = wort(f.ganzzahl("bit mask"));
    const bool normieren = f.wahrheit("normalise");
    // All fields are read first, so that one report can cover the record. With any error noted,
    // the variable is left out completely rather than entered with a wrong address or type.
    if (f.fehlerfrei())
        m_adrmaster.insert_var(nummer, adr.hi, adr.lo, typ, laenge, bindung, maske, bits, normieren);
}

void ProjektDateiLeser::meldeSettings(TFeldLeser &f)
{
    m_projekt.MeldungenAktiv = f.wahrheit("message register");
    const SpsAdresse adr = adresse(f, "its address");
    m_projekt.MeldeRegHi = adr.hi;
    m_projekt.MeldeRegLo = adr.lo;
    // With the register switched off, its address is kept in the project but no area is entered.
    if (m_projekt.MeldungenAktiv)
        m_adrmaster.insert_area(adr.hi, adr.lo, TR::MeldeRegWords, true);
}

void ProjektDateiLeser::meldung(TFeldLeser &f)
{
    const uint16_t nummer = wort(f.ganzzahl("number"));
    MeldungInsertVonProjekt(m_projekt, nummer, f.text("text"));
}

void ProjektDateiLeser::alarmSettings(TFeldLeser &f)
{
    m_projekt.ActiveAlarme->Sortierung = alarmSortFromInt(f.ganzzahl("order"));
}

void ProjektDateiLeser::benutzerSettings(TFeldLeser &f)
{
    tProjekt &p = m_projekt;
    p.BenutzerRueckAktiv = f.wahrheit("user register");
    const SpsAdresse adr = adresse(f, "its address");
    p.BenutzerRueckAdrHi = adr.hi;
    p.BenutzerRueckAdrLo = adr.lo;
    p.BenutzerLogAktive = f.wahrheit("user log");
    p.BenutzerLogDatei = f.text("log file");
    p.BenutzerLogSize = f.ganzzahl("log size");
}

void ProjektDateiLeser::picture(TFeldLeser &f)
{
    const std::optional<uint16_t> nummer = f.wortzahl("picture number");
    // Done once, at the first picture record and before its number is looked at, so a bad number
    // there does not hold it back.
    if (!m_sortiert) {
        m_sortiert = true;
        m_adrmaster.create_varadr();
    }
    // A number no picture file can have is reported with the line, not looked for.
    if (nummer)
        m_projekt.BilderIdx.push_back({*nummer, -1});
}

void ProjektDateiLeser::textliste(TFeldLeser &f)
{
    const uint16_t nummer = wort(f.ganzzahl("list number"));
    const bool nachWert = f.wahrheit("by value");
    // Reported before the items are read, because afterwards the file's line number would no
    // longer be that of the list's head line. The list is created even when its head has errors,
    // so its items still have a place to go.
    pruefen(f, TR::TextList);
    const int liste = textliste_anlegen(m_projekt, nachWert ? 2 : 1, nummer);
    listeLesen(TR::Text, TR::TextListEnd, [&](const QString &rest) {
        TFeldLeser item(rest);
        const uint16_t refwert = wort(item.ganzzahl("value"));
        const QString text = item.text("text");
        pruefen(item, TR::Text);
        tTxList &l = m_projekt.Textlisten[size_t(liste)];
        // Keeps the longest length seen, counted before the text is appended: texts of 12, 300 and
        // 40 characters take textlen from 0 to 12, then 255, where it stays.
        l.textlen = static_cast<uint8_t>(std::max<qsizetype>(l.textlen, std::min<qsizetype>(text.size(), MaxTextlen)));
        textliste_text_anfuegen(m_projekt, liste, refwert, text);
    });
}

void ProjektDateiLeser::grafikliste(TFeldLeser &f)
{
    const int32_t breite = f.koordinate("width");
    const int32_t hoehe = f.koordinate("height");
    const QString name = f.text("name");
    // As with text lists, the head line is reported while it is still the current one, and the
    // list is created regardless.
    pruefen(f, TR::GrafikItemList);
    const int liste = grafikliste_anlegen(m_projekt, breite, hoehe, name);
    listeLesen(TR::GrafikItem, TR::GrafikItemListEnd, [&](const QString &rest) {
        TFeldLeser item(rest);
        const uint16_t refwert = wort(item.ganzzahl("value"));
        const std::optional<uint16_t> bitmap = item.wortzahl("bitmap number");
        pruefen(item, TR::GrafikItem);
        // Only a missing bitmap number drops the item. An error in the value is reported, and the
        // item is still added with what was read.
        if (bitmap)
            grafikliste_item_anfuegen(m_projekt, liste, refwert, *bitmap);  // reports a missing bitmap itself
    });
}

} // namespace qvx::rt
