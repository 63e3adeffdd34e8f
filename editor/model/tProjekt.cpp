/*
 * Loads, saves and checks a whole project and numbers the bitmaps its objects use. Loading picks a
 * handler for a line by its record tag from a table and carries on after a bad line, so that one
 * run gathers the faults for a single report; saving writes the record groups in a fixed order.
 * While one of these runs, a ProjektBezug makes the project the current one, which
 * aktuelles_projekt prefers to the open project. The bitmap list is derived data: check_for_bmps
 * empties it and lets the pictures and graphic lists claim their entries again, so it has to run
 * after bitmap paths change.
 */
#include "tProjekt.h"

#include "BitmapOrdner.h"
#include "GrafikBezug.h"
#include "ListenLeser.h"
#include "MsgInfo.h"
#include "ProjektDatei.h"
#include "ProjektLeser.h"
#include "ProjektTextDatei.h"
#include "RecordFields.h"
#include "Steuerungsbereiche.h"
#include "ZielSchreiber.h"
#include "qvxtypes.h"
#include "tAlarm.h"
#include "tBMPListe.h"
#include "tBenutzer.h"
#include "tBildBasis.h"
#include "tGrafikliste.h"
#include "tKopf.h"
#include "tMeldung.h"
#include "tOberflaeche.h"
#include "tSprachObjekt.h"
#include "tSteuerung.h"
#include "tTaste.h"
#include "tTerminal.h"
#include "tTextliste.h"
#include "tVariable.h"
#include "toptionen.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>

namespace {

tProjekt *&projektInArbeit()
{
    // Handed out by reference so that ProjektBezug can set and restore it. There is one pointer
    // for the whole process, not one per thread, so two threads must not work on projects at the
    // same time.
    static tProjekt *projekt = nullptr;
    return projekt;
}

tProjekt *offenesProjekt()
{
    return Oberflaeche ? Oberflaeche->OpenProjekt.get() : nullptr;
}

constexpr char16_t SettingsTag[] = u"-ProjektSettings(";
// The settings record ends with the ";" of its last field.
constexpr int SettingsFelder = 18;

QString regel()
{
    // 71 characters: the semicolon, which makes the line a comment for the reader, and 70 dashes.
    return QLatin1Char(';') + QString(70, QLatin1Char('-'));
}

// The comment text has to bring its own leading ";", otherwise ohneDaten would not skip the line
// on loading.
void gruppenkopf(const SaveProcedure &SaveProc, const QString &kommentar)
{
    SaveProc(regel());
    SaveProc(kommentar);
    SaveProc(regel());
}

template <typename T>
void gruppe(const SaveProcedure &SaveProc, const QString &kommentar, const std::vector<std::unique_ptr<T>> &saetze)
{
    // The heading is written for an empty group too.
    gruppenkopf(SaveProc, kommentar);
    for (const auto &satz : saetze)
        satz->V7SaveToProjekt(SaveProc);
}

template <typename T>
bool pruefen(int32_t level, const BackinfoProcedure &BackInfo, const QString &titel,
             const std::vector<std::unique_ptr<T>> &saetze)
{
    if (BackInfo)
        BackInfo(level, titel);
    // Stops at the first record that fails; the records after it are not checked. Their messages
    // are passed two levels below the title.
    for (const auto &satz : saetze)
        if (!satz->ValidCheck(level + 2, BackInfo))
            return false;
    return true;
}

// ---- Reading: one handler per record tag ----

struct Satzart {
    // With leading dash and opening parenthesis: the parenthesis keeps "-Alarm(" apart from
    // "-AlarmSettings(".
    QString tag;
    // Returns false for a damaged record, which the load loop then reports in general words. A
    // handler that has reported the line itself returns true, otherwise the line would be reported
    // twice.
    tProjekt::Satzleser lesen;
};

// Kinds without a specialization below are built by their default constructor.
template <typename T>
std::unique_ptr<T> neuerSatz()
{
    return std::make_unique<T>();
}

// The name or text is read from the record; no language lookup for each record.
template <>
std::unique_ptr<tVariable> neuerSatz<tVariable>()
{
    return std::make_unique<tVariable>(QString());
}

template <>
std::unique_ptr<tAlarm> neuerSatz<tAlarm>()
{
    return std::make_unique<tAlarm>(QString());
}

template <>
std::unique_ptr<tMeldung> neuerSatz<tMeldung>()
{
    return std::make_unique<tMeldung>(QString());
}

template <>
std::unique_ptr<tBenutzer> neuerSatz<tBenutzer>()
{
    return std::make_unique<tBenutzer>(QString());
}

// Appends a record of kind T to the list that holds it.
template <typename T, std::vector<std::unique_ptr<T>> tProjekt::*Liste>
bool anhaengen(tProjekt &projekt, const QString &zeile, ProjektLeser &leser)
{
    // The record is filled before it joins the list, so a damaged one leaves the list unchanged.
    std::unique_ptr<T> satz = neuerSatz<T>();
    if (!satz->V7LoadFromProjekt(zeile, leser.ladeProc()))
        return false;
    (projekt.*Liste).push_back(std::move(satz));
    return true;
}

// Appends a user; a second user of a name already read is reported with its
// line and not taken (names are unique, and the runtime keeps only one).
bool benutzerAnhaengen(tProjekt &projekt, const QString &zeile, ProjektLeser &leser)
{
    std::unique_ptr<tBenutzer> satz = neuerSatz<tBenutzer>();
    if (!satz->V7LoadFromProjekt(zeile, leser.ladeProc()))
        return false;
    for (const auto &benutzer : projekt.Benutzer) {
        // Exact comparison: names that differ in case count as two users.
        if (benutzer->Benutzername == satz->Benutzername) {
            leser.fehler(leser.zeile(), ProjektLeser::zeilenText(SprachTexte::Programm::EZeileBenutzerDoppelt,
                                                                 QLatin1Char('"') + satz->Benutzername + QLatin1Char('"')));
            // True although nothing was added, since the line has its own message already.
            return true;
        }
    }
    projekt.Benutzer.push_back(std::move(satz));
    return true;
}

// Appends a list (text list, graphic list) that pulls its further lines. A
// damaged line of the list is reported and skipped; a record that follows
// a list without its end line goes back to the project reader.
template <typename T, std::vector<std::unique_ptr<T>> tProjekt::*Liste>
bool listeAnhaengen(tProjekt &projekt, const QString &zeile, ProjektLeser &leser)
{
    // Asks for the line number at the moment of the fault, so the message points at the line
    // inside the list and not at its first line.
    const auto melder = [&leser](ListenLeser::Fehler art) {
        const SprachText &grund = art == ListenLeser::Beschaedigt ? SprachTexte::Programm::EZeileFehlerhaft
            : art == ListenLeser::OhneEnde                       ? SprachTexte::Programm::EZeileOhneEnde
                                                                 : SprachTexte::Programm::EZeileUnbekannt;
        leser.fehler(leser.zeile(), tSprachObjekt::getsprachtext(grund));
    };
    const auto zurueck = [&leser](const QString &z) { leser.zurueckgeben(z); };
    ListenLeser listenLeser(leser.ladeProc(), T::endeZeilen(), melder, zurueck);
    auto liste = std::make_unique<T>();
    // The list joins the project after its lines are read; if listeLesen fails, it is discarded
    // whole.
    if (!liste->listeLesen(zeile, listenLeser))
        return false;
    (projekt.*Liste).push_back(std::move(liste));
    return true;
}

// The report of a field kept in its low bits: the line number is put in by
// the reader, old and kept value here.
QString kuerzungText(const RecordFields::Kuerzung &k)
{
    const QString text = tSprachObjekt::getsprachtext(SprachTexte::Programm::EZeileGekuerzt);
    // Splits the text behind its first "%", the place of the line number. If that stands at index
    // 6, the first 7 characters stay untouched and the two values go into the rest. Without this
    // split the old value would land in the place of the line number. A text without "%" gives 0,
    // and the whole text takes the values.
    const qsizetype nachZeile = text.indexOf(QLatin1Char('%')) + 1;
    return text.left(nachZeile)
        + prozent_durch_text(prozent_durch_text(text.mid(nachZeile), k.alt), QString::number(k.neu));
}

// A variable keeps fields that are too large in their low bits; each such
// field is reported so that the user can correct it.
bool variable(tProjekt &projekt, const QString &zeile, ProjektLeser &leser)
{
    std::unique_ptr<tVariable> satz = neuerSatz<tVariable>();
    std::vector<RecordFields::Kuerzung> kuerzungen;
    // Calls lesen instead of V7LoadFromProjekt because it also hands back the shortened fields.
    // These do not make the record damaged: the variable is kept with its reduced values.
    if (!satz->lesen(zeile, &kuerzungen))
        return false;
    for (const RecordFields::Kuerzung &k : kuerzungen)
        leser.fehler(leser.zeile(), kuerzungText(k));
    projekt.variablen.push_back(std::move(satz));
    return true;
}

bool kopf(tProjekt &projekt, const QString &zeile, ProjektLeser &)
{
    // Reads into a copy of the present head data, so a damaged record changes nothing in the
    // project.
    tKopf gelesen = projekt.Kopfdaten ? *projekt.Kopfdaten : tKopf();
    if (!gelesen.V7LoadFromProjekt(zeile, {}))
        return false;
    if (!projekt.Kopfdaten)
        projekt.Kopfdaten = std::make_unique<tKopf>();
    *projekt.Kopfdaten = gelesen;
    return true;
}

bool settings(tProjekt &projekt, const QString &zeile, ProjektLeser &)
{
    constexpr int32_t Int16Min = std::numeric_limits<int16_t>::min();
    constexpr int32_t Int16Max = std::numeric_limits<int16_t>::max();
    // The fields are read in the order in which settingsSatz writes them; a change to one needs
    // the same change in the other. They go into local variables first, so that the project takes
    // over the whole record or nothing of it.
    RecordFields f(zeile, SettingsTag);
    const bool transRead = f.nextBool();
    const bool transWrite = f.nextBool();
    const bool qBits = f.nextBool();
    const bool led = f.nextBool();
    const bool meldungen = f.nextBool();
    const bool brAktive = f.nextBool();
    const bool blAktive = f.nextBool();
    const uint16_t transReadAdr = f.nextAdresse();
    const uint16_t transWriteAdr = f.nextAdresse();
    const uint16_t qBitsAdr = f.nextAdresse();
    const uint16_t ledAdr = f.nextAdresse();
    const uint16_t meldeRegister = f.nextAdresse();
    const uint16_t benutzerRegister = f.nextAdresse();
    const QString blAblage = f.nextString();
    const int32_t blGroesse = f.nextInt();
    // Limited to the range of int16_t, -32768 to 32767, because the value is cast to that type
    // below.
    const int32_t alarmBitSort = f.nextInt(Int16Min, Int16Max);
    const bool numTasten = f.nextBool();
    const bool fixiert = f.nextBool();
    // The count is 7 switches, 6 addresses, the storage text, 2 numbers and 2 more switches, 18
    // together. A new field has to raise SettingsFelder as well.
    f.endetOhneKlammer(SettingsFelder);
    // Asked once, after the last read, for the record as a whole.
    if (!f.ok())
        return false;
    projekt.TransReadEnable = transRead;
    projekt.transWriteenable = transWrite;
    projekt.QBitsReadEnable = qBits;
    projekt.LEDRegEnable = led;
    projekt.MelungenAktiv = meldungen;
    projekt.BR_Aktive = brAktive;
    projekt.BL_Aktive = blAktive;
    projekt.TransReadAdr = transReadAdr;
    projekt.TransWriteAdr = transWriteAdr;
    projekt.QBitsReadAdr = qBitsAdr;
    projekt.LEDRegAdr = ledAdr;
    projekt.MeldeRegister = meldeRegister;
    projekt.Benutzerregister = benutzerRegister;
    projekt.BL_Ablage = blAblage;
    projekt.BL_Groesse = blGroesse;
    projekt.AlarmBitSort = static_cast<int16_t>(alarmBitSort);
    projekt.tranfernumtasten = numTasten;
    projekt.Portsettingsfixed = fixiert;
    return true;
}

bool alarmSettings(tProjekt &projekt, const QString &zeile, ProjektLeser &)
{
    RecordFields f(zeile, u"-AlarmSettings(");
    const int32_t sortierung = f.nextInt(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    if (!f.ok())
        return false;
    // The same member that the settings record fills; if a file has both records, the later line
    // wins.
    projekt.AlarmBitSort = static_cast<int16_t>(sortierung);
    return true;
}

// The first installed terminal type of the identification read; without one,
// and while the project has none, the one that stands in (the workspace
// tells the user).
bool terminal(tProjekt &projekt, const QString &zeile, ProjektLeser &)
{
    // Serves to read the identification; the project itself points to the terminal type held by
    // the workspace.
    tTerminal gelesen;
    if (!gelesen.V7LoadFromProjekt(zeile, {}))
        return false;
    // Without a workspace there is nothing to search. The record counts as read and Plattform
    // stays as it is.
    if (!Oberflaeche)
        return true;
    if (tTerminal *typ = Oberflaeche->TerminalSuchen(gelesen.Kennung))
        projekt.Plattform = typ;
    else if (!projekt.Plattform)
        projekt.Plattform = Oberflaeche->TerminalFuerProjekt(gelesen.Kennung);
    return true;
}

// Likewise the coupling; a coupling found takes the connection values read.
bool steuerung(tProjekt &projekt, const QString &zeile, ProjektLeser &)
{
    tSteuerung gelesen;
    if (!gelesen.V7LoadFromProjekt(zeile, {}))
        return false;
    if (!Oberflaeche)
        return true;
    if (tSteuerung *kopplung = Oberflaeche->SteuerungSuchen(gelesen.SPSKennung)) {
        projekt.Steuerung = kopplung;
        // The values go into the coupling object of the workspace, not into a copy, so whatever
        // else points to this coupling sees them too.
        kopplung->VerbindungswerteUebernehmen(gelesen);
    } else if (!projekt.Steuerung) {
        projekt.Steuerung = Oberflaeche->SteuerungFuerProjekt(gelesen.SPSKennung);
    }
    return true;
}

// Written but rebuilt from the bitmap objects after loading.
bool ueberspringen(tProjekt &, const QString &, ProjektLeser &)
{
    // True keeps the line from being reported as damaged.
    return true;
}

// The record kinds of the project text; those of other libraries join at
// start (tProjekt::satzartAnmelden).
std::vector<Satzart> &satzarten()
{
    // Built at the first call, so satzartAnmelden can be used during static initialization, in
    // whatever order the libraries start.
    static std::vector<Satzart> arten = {
        {QString::fromUtf16(u"-Kopf("), kopf},
        {QString::fromUtf16(SettingsTag), settings},
        {QString::fromUtf16(u"-Terminal("), terminal},
        {QString::fromUtf16(u"-Steuerung("), steuerung},
        {QString::fromUtf16(u"-BMPDatei("), ueberspringen},
        {QString::fromUtf16(u"-Variable("), variable},
        {QString::fromUtf16(u"-AlarmSettings("), alarmSettings},
        {QString::fromUtf16(u"-Alarm("), anhaengen<tAlarm, &tProjekt::alarme>},
        {QString::fromUtf16(u"-TextList("), listeAnhaengen<tTextliste, &tProjekt::TextListen>},
        {QString::fromUtf16(u"-GrafikItemList("), listeAnhaengen<tGrafikliste, &tProjekt::Grafiklisten>},
        {QString::fromUtf16(u"-Benutzer("), benutzerAnhaengen},
        {QString::fromUtf16(u"-Meldung("), anhaengen<tMeldung, &tProjekt::meldungen>},
        {QString::fromUtf16(u"-KeyNew("), anhaengen<tTaste, &tProjekt::tasten>},
    };
    return arten;
}

const Satzart *satzart(const QString &zeile)
{
    // The pointer returned leads into the table. Adding a record kind can move the table, so kinds
    // have to be registered before a load, not from within a handler.
    for (const Satzart &art : satzarten())
        if (RecordFields::isRecord(zeile, art.tag))
            return &art;
    return nullptr;
}

// Blank lines and comments carry no data.
bool ohneDaten(const QString &zeile)
{
    // The first character that is not a space decides: "  ; x" has no data, "  -Kopf(" has. A line
    // that runs out before such a character is blank.
    for (const QChar zeichen : zeile) {
        if (zeichen == QLatin1Char(';'))
            return true;
        if (!zeichen.isSpace())
            return false;
    }
    return true;
}

} // namespace

void tProjekt::satzartAnmelden(const QString &tag, Satzleser leser)
{
    // A known tag gets the new handler in place of the old one, so registering twice leaves one
    // entry, and a built-in handler can be replaced.
    for (Satzart &art : satzarten()) {
        if (art.tag == tag) {
            art.lesen = std::move(leser);
            return;
        }
    }
    satzarten().push_back({tag, std::move(leser)});
}

namespace {
uint64_t neueKennung()
{
    // Counts from 1, so 0 is not given out at first. The atomic increment keeps the numbers
    // distinct even if projects are created in several threads.
    static std::atomic<uint64_t> naechste{1};
    return naechste++;
}
} // namespace

tProjekt::tProjekt()
    : Kennung(neueKennung())
{
    datatype = SatzProjekt;
}

tProjekt::~tProjekt()
{
    // Otherwise aktuelles_projekt would go on returning the destroyed project.
    if (projektInArbeit() == this)
        projektInArbeit() = nullptr;
}

uint16_t tProjekt::steuerungstyp() const
{
    // 0 stands for a project without a coupling.
    return Steuerung ? Steuerung->steuerungstyp : 0;
}

QString tProjekt::settingsSatz() const
{
    const uint16_t typ = steuerungstyp();
    // The order is that of the reads in settings. The addresses depend on the coupling type, so
    // Steuerung must be set before the record is written.
    const QString felder[] = {
        setpara_bool(TransReadEnable), setpara_bool(transWriteenable), setpara_bool(QBitsReadEnable),
        setpara_bool(LEDRegEnable), setpara_bool(MelungenAktiv), setpara_bool(BR_Aktive), setpara_bool(BL_Aktive),
        setpara_AdresseProjekt(TransReadAdr, typ), setpara_AdresseProjekt(TransWriteAdr, typ),
        setpara_AdresseProjekt(QBitsReadAdr, typ), setpara_AdresseProjekt(LEDRegAdr, typ),
        setpara_AdresseProjekt(int32_t(MeldeRegister), typ), setpara_AdresseProjekt(Benutzerregister, typ),
        Setpara_string(BL_Ablage), setpara_int(BL_Groesse), setpara_int(AlarmBitSort),
        setpara_bool(tranfernumtasten), setpara_bool(Portsettingsfixed),
    };
    QString satz = QString::fromUtf16(SettingsTag);
    // The last field gets its ";" too and no parenthesis follows; the reader expects exactly this
    // ending.
    for (const QString &feld : felder)
        satz += feld + QLatin1Char(';');
    return satz;
}

void tProjekt::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    // Makes this project the current one for the records written below, even if another project is
    // open in the editor.
    ProjektBezug bezug(this);
    // The bitmap list is written first: it names the copies in the bitmap
    // folder, one use per user, as a load makes it again.
    bitmapsSammeln();
    // Has to follow bitmapsSammeln: that pass can change the paths, and the list built here must
    // carry the new ones.
    check_for_bmps();
    SaveProc(QStringLiteral("{V7}"));
    // Two characters and 69 dashes, so the line is 71 wide like regel().
    SaveProc(QStringLiteral("; ") + QString(69, QLatin1Char('-')));
    SaveProc(QStringLiteral(";   ") + ProgName + QStringLiteral(" Projectfile ") + ProgVersion);
    gruppenkopf(SaveProc, QStringLiteral("; Kopfdaten"));
    // Head data, terminal and coupling are left out of the text when the project has none.
    if (Kopfdaten)
        Kopfdaten->V7SaveToProjekt(SaveProc);
    SaveProc(settingsSatz());
    if (Plattform)
        Plattform->V7SaveToProjekt(SaveProc);
    if (Steuerung)
        Steuerung->V7SaveToProjekt(SaveProc);
    // Padded to 71 characters, the width of the rules around it.
    gruppe(SaveProc, QStringLiteral("; Bitmaps").leftJustified(71), BMPListe);
    gruppe(SaveProc, QStringLiteral("; Variablen"), variablen);
    gruppe(SaveProc, QStringLiteral("; Alarmmeldungen"), alarme);
    gruppe(SaveProc, QStringLiteral("; Betriebsmeldungen"), meldungen);
    gruppe(SaveProc, QStringLiteral("; Textelisten"), TextListen);
    grafiklistenSpeichern(SaveProc);
    gruppe(SaveProc, QStringLiteral("; Globale Tastenbelegung"), tasten);
    gruppe(SaveProc, QStringLiteral("; Benutzer"), Benutzer);
    gruppe(SaveProc, QStringLiteral("; Bilder"), Bilder);
    // Reset at the end, after the last record has been handed to SaveProc.
    veraendert = false;
}

void tProjekt::grafiklistenSpeichern(const SaveProcedure &SaveProc)
{
    gruppenkopf(SaveProc, QStringLiteral("; Grafiklisten"));
    // Registered already; the lists write their numbers as they stand.
    GrafikBezug bezug(grafik_bezug().ordner, {});
    for (const auto &liste : Grafiklisten)
        liste->speichern(SaveProc, bezug);
    // Called once after the loop, so failures of several lists are reported together.
    bezug.fehlerMelden();
}

// StIn is the name of the project file here, not a record line; the lines come from LadeProc. The
// lists are not emptied first, so records are added to what the project already holds: load into a
// new project.
bool tProjekt::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc)
{
    ProjektBezug bezug(this);
    ProjektLeser leser(LadeProc, 1);
    BitmapOrdner::neuGesperrt();
    // Picture paths are checked against the folder being read.
    filename = StIn;
    veraendert = false;
    while (const std::optional<QString> zeile = leser.naechsteZeile()) {
        if (ohneDaten(*zeile))
            continue;
        const int nummer = leser.zeile();
        const Satzart *art = satzart(*zeile);
        if (!art)
            leser.fehler(nummer, tSprachObjekt::getsprachtext(SprachTexte::Programm::EZeileUnbekannt));
        else if (!art->lesen(*this, *zeile, leser))
            leser.fehler(nummer, tSprachObjekt::getsprachtext(SprachTexte::Programm::EZeileFehlerhaft));
        leser.gesperrteMelden(nummer);
    }
    // Set back once more, in case a handler marked the project as changed while filling it.
    veraendert = false;
    leser.ansiZeilenNennen(projekt_textdatei().ansiZeilen());
    // Possible after the loop at the earliest, when the pictures and graphic lists that name the
    // bitmaps are complete.
    leser.fehlendeBilderNennen(fehlendeBilder());
    leser.berichten(StIn);
    // False means that faults were counted, not that the project is empty: the records read
    // without fault stay in it.
    return leser.fehlerAnzahl() == 0;
}

bool tProjekt::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    if (!tGrundObjekt::ValidCheck(level, BackInfo))
        return false;
    // Record checks look at the project in work; a message, for example, compares its number with
    // the other messages there.
    ProjektBezug bezug(this);
    // Overlaps are passed on as information and do not make the check fail.
    bereichePruefen(level, BackInfo);
    // The chain ends at the first group that fails, so later groups are neither announced nor
    // checked.
    return pruefen(level, BackInfo, QStringLiteral("Prüfe Variablen..."), variablen)
        && pruefen(level, BackInfo, QStringLiteral("Prüfe Alarme..."), alarme)
        && pruefen(level, BackInfo, QStringLiteral("Prüfe Grafiklisten..."), Grafiklisten)
        && pruefen(level, BackInfo, QStringLiteral("Prüfe Textlisten..."), TextListen)
        && pruefen(level, BackInfo, QStringLiteral("Prüfe Meldungen..."), meldungen)
        && pruefen(level, BackInfo, QStringLiteral("Prüfe Benutzer..."), Benutzer)
        && pruefen(level, BackInfo, QStringLiteral("Prüfe Bilder..."), Bilder) && tastenPruefen(level, BackInfo);
}

void tProjekt::bereichePruefen(int32_t level, const BackinfoProcedure &BackInfo) const
{
    // The overlaps have no effect but their messages, so without a receiver the work is skipped.
    if (!BackInfo)
        return;
    BackInfo(level, QStringLiteral("Prüfe Steuerungsbereiche..."));
    for (const auto &[erster, zweiter] : Steuerungsbereiche(*this).ueberlappungen())
        BackInfo(level + 2, tSprachObjekt::getsprachtext(Steuerungsbereiche::ueberlappungsText(erster, zweiter)));
}

bool tProjekt::tastenPruefen(int32_t level, const BackinfoProcedure &BackInfo) const
{
    // Without keys the title is not announced either, unlike the groups that go through pruefen.
    if (tasten.empty())
        return true;
    if (BackInfo)
        BackInfo(level, QStringLiteral("Prüfe Tasten..."));
    // A separate loop because the check of a key also needs the project as an argument.
    for (const auto &taste : tasten)
        if (!taste->ValidCheck(*this, level + 2, BackInfo))
            return false;
    return true;
}

void tProjekt::V7SaveToTarget(const SaveProcedure &)
{
    // The procedure passed in is not used: ZielSchreiber writes into its own target folder. Since
    // the method returns nothing, callers learn the outcome from Zielfehler, which stays empty
    // after success.
    ZielSchreiber schreiber(*this, ZielSchreiber::zielordner());
    Zielfehler.clear();
    if (!schreiber.schreiben())
        Zielfehler = schreiber.fehler();
}

int32_t tProjekt::InsertBMP(const QString &BmpName, int32_t dX, int32_t dY, int32_t HCDNummer)
{
    std::optional<int32_t> nummer;
    QSet<int32_t> vergeben;
    for (const auto &eintrag : BMPListe) {
        // The numbers of the whole list are needed below, so the loop does not stop at a match.
        vergeben.insert(eintrag->HCD_Nummer);
        // Name and both dimensions must agree; the same file in two sizes gets two entries with
        // different numbers.
        if (!nummer && eintrag->BMP_File == BmpName && eintrag->GroesseX == dX && eintrag->GroesseY == dY) {
            ++eintrag->AnzVerwendet;
            nummer = eintrag->HCD_Nummer;
        }
    }
    const auto neu = [&](int32_t n) {
        auto eintrag = std::make_unique<tBMPListe>();
        eintrag->BMP_File = BmpName;
        eintrag->HCD_Nummer = n;
        eintrag->AnzVerwendet = 1;
        eintrag->GroesseX = dX;
        eintrag->GroesseY = dY;
        BMPListe.push_back(std::move(eintrag));
        return n;
    };
    // A requested number is granted if no entry has it. Otherwise the call goes on to the matching
    // entry or to a free number, so callers must keep the number returned and not the one they
    // asked for.
    if (HCDNummer != 0 && !vergeben.contains(HCDNummer))
        return neu(HCDNummer);
    if (nummer)
        return *nummer;
    // Takes the smallest gap: with 1, 2 and 4 in use the new entry gets 3.
    for (int32_t n = 1; n <= MaxBMPNummer; ++n)
        if (!vergeben.contains(n))
            return neu(n);
    // No number up to MaxBMPNummer is free; nothing was added.
    return 0;
}

void tProjekt::RemoveBMP(int32_t HCDNummer)
{
    for (auto it = BMPListe.begin(); it != BMPListe.end(); ++it) {
        if ((*it)->HCD_Nummer != HCDNummer)
            continue;
        // With three uses the count drops to 2 and the entry stays; the last use removes it.
        if ((*it)->AnzVerwendet > 1)
            --(*it)->AnzVerwendet;
        else
            BMPListe.erase(it);
        // Leaving here is required after erase, which invalidates the iterator. A number that is
        // not listed changes nothing.
        return;
    }
}

void tProjekt::check_for_bmps()
{
    // Numbers and use counts go with the entries, so the users have to claim them again from the
    // start.
    BMPListe.clear();
    // Numbered users first, so that they keep their numbers.
    for (const bool nummerierte : {true, false}) {
        for (const auto &bild : Bilder)
            bild->bitmapsBelegen(*this, nummerierte);
        for (const auto &liste : Grafiklisten)
            liste->bitmapsBelegen(*this, nummerierte);
    }
    // By number, so that the list does not depend on which users had one.
    std::stable_sort(BMPListe.begin(), BMPListe.end(),
                     [](const auto &a, const auto &b) { return a->HCD_Nummer < b->HCD_Nummer; });
}

void tProjekt::bitmapsSammeln()
{
    // A failed copy is reported when its record is written.
    GrafikBezug bezug = grafik_bezug();
    bitmapsDurchlaufen(bezug);
}

void tProjekt::bitmapsVerankern()
{
    GrafikBezug bezug = GrafikBezug::verankernd(BitmapOrdner(projektordner(), BMPVerzeichnis));
    // Changes the paths inside the pictures and graphic lists; those kept for undo follow
    // separately.
    bitmapsDurchlaufen(bezug);
    // An undo step gives back objects of before: their pictures, too, are
    // found from the new place (and taken along by the next save).
    for (const auto &bild : Bilder)
        bild->undoBitmapsUebernehmen(bezug);
    // The list still names the former paths until it is rebuilt.
    check_for_bmps();
}

// The paths come in the order of bitmapsDurchlaufen, including empty and repeated ones.
// bitmapPfadeSetzen relies on this order, so the result must not be sorted or filtered before it
// is given back.
QStringList tProjekt::bitmapPfade()
{
    QStringList pfade;
    GrafikBezug bezug = GrafikBezug::besuchend([&pfade](QString &pfad) { pfade << pfad; });
    bitmapsDurchlaufen(bezug);
    return pfade;
}

QStringList tProjekt::fehlendeBilder()
{
    const BitmapOrdner ordner(projektordner(), BMPVerzeichnis);
    QStringList fehlend;
    // Empty paths, locked ones and those leading out of the folder are not counted as missing. A
    // path used by several objects is named once.
    for (const QString &pfad : bitmapPfade())
        if (!pfad.isEmpty() && !BitmapOrdner::gesperrt(pfad) && !ordner.fuehrtHinaus(pfad)
            && ordner.datei(pfad).isEmpty() && !fehlend.contains(pfad))
            fehlend << pfad;
    return fehlend;
}

void tProjekt::bitmapPfadeSetzen(const QStringList &pfade)
{
    qsizetype naechster = 0;
    GrafikBezug bezug = GrafikBezug::besuchend([&](QString &pfad) {
        // Paths are matched to their users by position alone, so the objects must be the same and
        // in the same order as when bitmapPfade was called. With 3 paths for 5 places, the last 2
        // places keep what they have.
        if (naechster < pfade.size())
            pfad = pfade[naechster++];
    });
    bitmapsDurchlaufen(bezug);
    check_for_bmps();
}

void tProjekt::bitmapsDurchlaufen(GrafikBezug &bezug)
{
    // Pictures first, then graphic lists. Reading and setting the paths both pass through here,
    // which is what makes their positions agree.
    for (const auto &bild : Bilder)
        bild->bitmapsUebernehmen(bezug);
    for (const auto &liste : Grafiklisten)
        liste->bitmapsUebernehmen(bezug);
}

// Turns picture numbers into picture names. It needs the complete picture list, since a key can
// refer to a picture that comes after its own.
void tProjekt::bildtasten_aufloesen()
{
    const QString platzhalter = QString::fromUtf16(tTaste::Platzhalter);
    for (const auto &bild : Bilder) {
        for (tTaste *taste : bild->bildtasten()) {
            // Keys with another function, or with a name already in place of the placeholder, are
            // left alone.
            if (taste->FunkCode != tTaste::FunkBildaufruf || taste->FunkValue != platzhalter)
                continue;
            // The old numbers count from 1: number 3 means Bilder[2]. With 0, a negative number or
            // one beyond the last picture, the placeholder stays.
            if (taste->OldBildNum >= 1 && size_t(taste->OldBildNum) <= Bilder.size())
                taste->FunkValue = Bilder[size_t(taste->OldBildNum) - 1]->Bildname;
        }
    }
}

uint16_t tProjekt::GetFreeVariablenIndex() const
{
    QSet<int> vergeben;
    for (const auto &variable : variablen)
        vergeben.insert(variable->VariablenIndex);
    // Finds the smallest gap: indexes 1, 2 and 4 give 3, an empty list gives 1. If 1 to 65535 are
    // all taken, the search ends at 65536, which the cast turns into 0.
    int nummer = 1;
    while (vergeben.contains(nummer))
        ++nummer;
    return static_cast<uint16_t>(nummer);
}

int32_t tProjekt::GetFreeAlarmIndex() const
{
    // The leading "::" is needed: without it the name would mean this method, which hides the free
    // function. The same holds for the three methods below.
    return ::GetFreeAlarmIndex(alarme);
}

uint16_t tProjekt::GetFreeMeldeNummer() const
{
    return ::GetFreeMeldeNummer(meldungen);
}

uint16_t tProjekt::GetFreeBenutzerKennung() const
{
    return ::GetFreeBenutzerKennung(Benutzer);
}

uint16_t tProjekt::GetFreeListenIndex() const
{
    return ::GetFreeListenIndex(TextListen);
}

QString tProjekt::projektordner() const
{
    // A project that has no file name yet uses the project path from the options.
    return filename.isEmpty() ? optionen.projektpfad : QFileInfo(filename).absolutePath();
}

tProjekt *aktuelles_projekt()
{
    tProjekt *projekt = projektInArbeit();
    // The project in work goes first, so records of a project being loaded do not refer to the one
    // open in the editor. Null when there is neither.
    return projekt ? projekt : offenesProjekt();
}

uint16_t projekt_steuerungstyp()
{
    const tProjekt *projekt = aktuelles_projekt();
    // 0 without a project, the same value as for a project without a coupling.
    return projekt ? projekt->steuerungstyp() : 0;
}

// Remembers the former project before replacing it, so that references can be nested: a check
// started during a load returns to the loading project. They must end in reverse order of their
// creation, as local variables do.
ProjektBezug::ProjektBezug(tProjekt *projekt)
    : m_vorher(projektInArbeit())
{
    projektInArbeit() = projekt;
}

ProjektBezug::~ProjektBezug()
{
    // Runs on early returns and exceptions as well, so the callers above need no cleanup of their
    // own.
    projektInArbeit() = m_vorher;
}
