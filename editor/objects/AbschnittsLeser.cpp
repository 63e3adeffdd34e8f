/*
 * Imports a project from a sectioned text file into a tProjekt. Lines beginning with "[" choose
 * the section, and lines beginning with "-" are records that satz passes to the reader for that
 * section. The current section, the current picture and the line number are shared state, so the
 * order of lines matters: keys and objects belong to the picture read last. A group reads on from
 * the same line source and hands back the line that does not belong to it. Damaged and unknown
 * lines are collected in a report while reading continues; without a terminal or a control at the
 * end, the load fails.
 */
#include "AbschnittsLeser.h"

#include "ObjektTabelle.h"
#include "tBild.h"
#include "tObjektGrafikGruppe.h"

#include "BitmapOrdner.h"    // editor/model
#include "MsgInfo.h"         // editor/model
#include "RecordFields.h"    // editor/model
#include "qvxtypes.h"        // editor/model
#include "tAlarm.h"          // editor/model
#include "tKopf.h"           // editor/model
#include "tMeldung.h"        // editor/model
#include "tOberflaeche.h"    // editor/model
#include "tProjekt.h"        // editor/model
#include "tSprachObjekt.h"   // editor/model
#include "tSteuerung.h"      // editor/model
#include "tTaste.h"          // editor/model
#include "tTerminal.h"       // editor/model
#include "tTextListenItem.h" // editor/model
#include "tTextliste.h"      // editor/model
#include "tVariable.h"       // editor/model

#include "CodePage.h" // platform

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

// Characters 2 to 5001 of a line are its content.
constexpr qsizetype Inhaltslaenge = 5000;

enum Abschnitt { Keiner = 0, Kopf = 1, Terminal = 2, SPS = 3, Variablen = 4, Alarme = 5, Textlisten = 6, Bilder = 7,
                 Meldungen = 11 };

struct AbschnittName {
    QStringView name;
    Abschnitt abschnitt;
    // Text for the progress display; null shows the section name as it stands in the file.
    const SprachText *anzeige;
};

const AbschnittName abschnitte[] = {
    {u"Head", Kopf, nullptr},
    {u"Terminal", Terminal, nullptr},
    {u"PLC", SPS, nullptr},
    {u"Variables", Variablen, &SprachTexte::Programm::CLoadVariable},
    {u"Alarms", Alarme, &SprachTexte::Programm::CLoadAlarm},
    {u"TextList", Textlisten, &SprachTexte::Programm::CLoadTextList},
    {u"Pictures", Bilder, nullptr},
    {u"Meldungen", Meldungen, &SprachTexte::Programm::CLoadMeldung},
};

QString text(const SprachText &t)
{
    return tSprachObjekt::getsprachtext(t);
}

// A decimal key value; `vorgabe` when it is none.
int32_t zahl(const QString &wert, int32_t vorgabe)
{
    bool ok = false;
    // Text that is no number, such as "12a", and values beyond 32 bits both end in the default.
    const int32_t n = wert.trimmed().toInt(&ok);
    return ok ? n : vorgabe;
}

// The first entry of the workspace whose old file name occurs in `wert`
// (compared without case, as file names are); the first entry with a warning
// naming what it stands in for when none does.
template <typename T>
T *nachDosVersion(const std::vector<std::unique_ptr<T>> &liste, const QString &wert, const SprachText &warnung,
                  const SprachText &ersetzt, QString T::*name)
{
    // The value only has to contain the file name, so "C:\DATA\P10.TRM" finds an entry "p10.trm".
    // Entries without a file name are skipped, since an empty text is contained in every string
    // and would match at once.
    for (const auto &eintrag : liste)
        if (!eintrag->DOSVersion.isEmpty() && wert.contains(eintrag->DOSVersion, Qt::CaseInsensitive))
            return eintrag.get();
    QString meldung = text(warnung);
    // An empty list gives null, and lesen then refuses the project at its closing check.
    T *ersatz = liste.empty() ? nullptr : liste.front().get();
    // The inner call receives the value looked for, the outer one the name of the entry that
    // replaces it. `name` selects the member that holds this name, as terminals and controls use
    // different ones.
    if (ersatz)
        meldung += QLatin1Char('#') + prozent_durch_text(prozent_durch_text(text(ersetzt), wert), (*ersatz).*name);
    show_msginfo(MsgWarnung, KnoepfeWeiter, meldung);
    return ersatz;
}

bool beginntMit(const QString &inhalt, QStringView name)
{
    return inhalt.startsWith(name);
}

} // namespace

bool AbschnittsLeser::laden(const QString &pfad, tProjekt &projekt, const Anzeige &anzeige)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        show_msginfo(MsgFehler, KnoepfeWeiter, text(SprachTexte::Programm::EProjektLoadError));
        return false;
    }
    const QByteArray inhalt = datei.readAll();
    // readAll returns whatever it got even after an error, so only error() tells a broken read
    // from a complete one.
    if (datei.error() != QFileDevice::NoError) {
        show_msginfo(MsgFehler, KnoepfeWeiter, text(SprachTexte::Programm::EProjektLoadError));
        return false;
    }
    return AbschnittsLeser(inhalt, projekt, anzeige).lesen(pfad);
}

AbschnittsLeser::AbschnittsLeser(const QByteArray &text, tProjekt &projekt, Anzeige anzeige)
    : m_text(text)
    , m_projekt(projekt)
    , m_anzeige(std::move(anzeige))
    , m_bericht(LadeProcedure(), 0)
{
}

// `zeile` is both input and result: from Name="Plant 1" it keeps Plant 1. When the key does not
// match, it stays unchanged, so callers can try one key after another. A matching line without two
// quotation marks gives an empty value and still counts as found. Only the beginning is compared,
// so a key that begins another one would have to be tried after it.
bool AbschnittsLeser::get_headvalue(QString &zeile, QStringView key)
{
    if (!zeile.startsWith(key))
        return false;
    const qsizetype erstes = zeile.indexOf(QLatin1Char('"'));
    const qsizetype zweites = erstes < 0 ? -1 : zeile.indexOf(QLatin1Char('"'), erstes + 1);
    zeile = zweites < 0 ? QString() : zeile.mid(erstes + 1, zweites - erstes - 1);
    return true;
}

bool AbschnittsLeser::lesen(const QString &pfad)
{
    // The first line is read with its first character, as the mark may begin there. An empty file
    // yields an empty Zeile and fails the same test.
    if (!naechsteZeile(false).value_or(Zeile()).inhalt.contains(QLatin1String("; ---"))) {
        show_msginfo(MsgFehler, KnoepfeWeiter, text(SprachTexte::Programm::EProjektfehler0));
        return false;
    }
    BitmapOrdner::neuGesperrt();
    while (const std::optional<Zeile> zeile = naechsteZeile()) {
        // The bracket is already cut off, so "[Head]" arrives as "Head]" and becomes "Head". Lines
        // that begin with neither character are passed over without a report.
        if (zeile->erstes == u'[')
            abschnittBeginnen(zeile->inhalt.left(zeile->inhalt.indexOf(QLatin1Char(']'))));
        else if (zeile->erstes == u'-')
            satz(zeile->inhalt);
    }
    // Has to wait for the last line, because a key may refer to a picture that comes later in the
    // file; tasteSatz has only noted the number.
    m_projekt.bildtasten_aufloesen();
    // A file without a "Head" section still gets header data.
    if (!m_projekt.Kopfdaten)
        m_projekt.Kopfdaten = std::make_unique<tKopf>();
    // Comes before the check below, so the collected lines are reported even when the project is
    // refused.
    m_bericht.berichten(pfad);
    if (!m_projekt.Plattform || !m_projekt.Steuerung) {
        show_msginfo(MsgFehler, KnoepfeWeiter, text(SprachTexte::Programm::EProjektfehler0));
        return false;
    }
    m_projekt.filename = pfad;
    // An imported project counts as changed from the start, before anything has been edited.
    m_projekt.veraendert = true;
    return true;
}

std::optional<AbschnittsLeser::Zeile> AbschnittsLeser::naechsteZeile(bool abschneiden)
{
    if (m_zurueck) {
        std::optional<Zeile> zeile;
        // swap leaves m_zurueck empty, so the line is delivered once. Moving out of the optional
        // would leave it holding an emptied line.
        zeile.swap(m_zurueck);
        m_zeile = zeile->nummer;
        return zeile;
    }
    const qsizetype groesse = m_text.size();
    while (m_position < groesse) {
        const char *anfang = m_text.constData() + m_position;
        // The search is bounded by the bytes that remain; a last line without a line break gives
        // null and runs to the end of the text.
        const auto *ende = static_cast<const char *>(std::memchr(anfang, '\n', size_t(groesse - m_position)));
        qsizetype laenge = ende ? ende - anfang : groesse - m_position;
        // The position moves on before the line is looked at, so empty lines cannot stall the
        // loop, and they still count in the line number.
        m_position += ende ? laenge + 1 : laenge;
        ++m_zeile;
        // Accepts both LF and CRLF line ends.
        while (laenge > 0 && anfang[laenge - 1] == '\r')
            --laenge;
        if (m_anzeige.fortschritt)
            m_anzeige.fortschritt(groesse, m_position);
        if (laenge == 0)
            continue;
        Zeile zeile;
        zeile.nummer = m_zeile;
        zeile.erstes = qvx::CodePage::windows1252ToUnicode(uchar(anfang[0])).unicode();
        // Characters 2 to 5001 are the content of a record line.
        const qsizetype von = abschneiden ? 1 : 0;
        // A line of 6000 bytes gives 5000 characters, the rest is dropped; a line of one byte
        // gives an empty content. The length is at least 1 here, because empty lines were skipped
        // above.
        const qsizetype anzahl = abschneiden ? std::min(laenge - 1, Inhaltslaenge) : laenge;
        QString &puffer = m_puffer.naechster();
        puffer.resize(anzahl);
        QChar *ziel = puffer.data();
        for (qsizetype i = 0; i < anzahl; ++i) {
            const uchar b = uchar(anfang[von + i]);
            // Below 0x80 Windows-1252 and Unicode agree, so the table is needed only for the upper
            // half.
            ziel[i] = b < 0x80 ? QChar(b) : qvx::CodePage::windows1252ToUnicode(b);
        }
        zeile.inhalt = puffer;
        return zeile;
    }
    return std::nullopt;
}

// There is room for one line only, so it must be read again before another is given back.
void AbschnittsLeser::zurueckgeben(Zeile zeile)
{
    m_zurueck = std::move(zeile);
    m_zeile = m_zurueck->nummer - 1;
}

void AbschnittsLeser::abschnittBeginnen(const QString &name)
{
    const auto it = std::find_if(std::begin(abschnitte), std::end(abschnitte),
                                 [&](const AbschnittName &a) { return a.name == name; });
    // An unknown section name changes nothing: the current section stays in force for the records
    // that follow.
    if (it == std::end(abschnitte))
        return;
    m_abschnitt = it->abschnitt;
    if (m_anzeige.abschnitt)
        m_anzeige.abschnitt(it->anzeige ? text(*it->anzeige) : name);
    // A section replaces what the project already held for it, so when a section appears twice the
    // second one counts. The terminal and PLC sections have no list to empty.
    switch (it->abschnitt) {
    case Kopf:
        m_projekt.Kopfdaten = std::make_unique<tKopf>();
        break;
    case Variablen:
        m_projekt.variablen.clear();
        break;
    case Alarme:
        m_projekt.alarme.clear();
        break;
    case Textlisten:
        m_projekt.TextListen.clear();
        break;
    case Bilder:
        m_projekt.Bilder.clear();
        // m_bild points into the list just cleared and would otherwise dangle until the next
        // picture.
        m_bild = nullptr;
        break;
    case Meldungen:
        m_projekt.meldungen.clear();
        break;
    default:
        break;
    }
}

// The head, terminal and PLC readers report their own errors and return at once. The others return
// false for a damaged record, which is then reported at the end of this method.
void AbschnittsLeser::satz(QString inhalt)
{
    bool gelesen = true;
    switch (m_abschnitt) {
    // A record before the first section: the message box comes once per load, but each such line
    // enters the report.
    case Keiner:
        melden(MsgFehler, SprachTexte::Programm::EProjektfehler);
        fehlerhaft();
        return;
    case Kopf:
        kopfSatz(std::move(inhalt));
        return;
    case Terminal:
        terminalSatz(std::move(inhalt));
        return;
    case SPS:
        steuerungSatz(std::move(inhalt));
        return;
    case Variablen:
        gelesen = variableSatz(inhalt);
        break;
    case Alarme:
        gelesen = alarmSatz(inhalt);
        break;
    case Textlisten:
        gelesen = textlistenSatz(inhalt);
        break;
    case Bilder:
        // These report for themselves, because reading a group moves the line number past the line
        // where it began.
        if (beginntMit(inhalt, u"Object(") || beginntMit(inhalt, u"Group("))
            return objektSatz(inhalt);
        // load_oldgroup consumes the ends of its own groups, so one that arrives here has no
        // beginning.
        if (beginntMit(inhalt, u"GroupEnd")) {
            melden(MsgFehler, SprachTexte::Programm::EGruppenfehler);
            return fehlerhaft();
        }
        gelesen = beginntMit(inhalt, u"Key(") ? tasteSatz(inhalt) : bildSatz(inhalt);
        break;
    case Meldungen:
        gelesen = meldungsSatz(inhalt);
        break;
    }
    if (!gelesen)
        fehlerhaft();
}

void AbschnittsLeser::kopfSatz(QString inhalt)
{
    // Kopfdaten exists here, because abschnittBeginnen creates it when it enters this section.
    tKopf &kopf = *m_projekt.Kopfdaten;
    const std::pair<QStringView, QString *> texte[] = {
        {u"Name", &kopf.ProjektName}, {u"Author", &kopf.Autor}, {u"created", &kopf.Erstellt},
        {u"changed", &kopf.Geaendert}, {u"Info1", &kopf.info1}, {u"Info2", &kopf.info2}, {u"Info3", &kopf.info3},
    };
    for (const auto &[key, feld] : texte)
        if (get_headvalue(inhalt, key)) {
            *feld = inhalt;
            return;
        }
    if (get_headvalue(inhalt, u"Startpicture")) {
        const int32_t nummer = zahl(inhalt, 1);
        // A number outside 0 to 65535 becomes 1 instead of being cut to 16 bits, which would turn
        // 65538 into 2.
        kopf.startbild = uint16_t(nummer >= 0 && nummer <= 0xFFFF ? nummer : 1);
        return;
    }
    unbekannt();
}

void AbschnittsLeser::terminalSatz(QString inhalt)
{
    if (!get_headvalue(inhalt, u"DOSVersion"))
        return unbekannt();
    // A missing value is replaced by a fixed name, so the search and its warning have something to
    // show.
    const QString wert = inhalt.isEmpty() ? QStringLiteral("xxx.TRM") : inhalt;
    if (Oberflaeche)
        m_projekt.Plattform = nachDosVersion(Oberflaeche->Terminals, wert, SprachTexte::Programm::EWrongPanel,
                                             SprachTexte::Oberflaeche::ETerminalErsetzt, &tTerminal::PanelName);
}

void AbschnittsLeser::steuerungSatz(QString inhalt)
{
    if (beginntMit(inhalt, u"Steuerung(")) {
        // The record can be read only by a control that has already been chosen, so one that
        // stands before the DOSVersion line is passed over.
        if (!m_projekt.Steuerung)
            return;
        tSteuerungProjektwerte werte;
        // The values are collected in `werte` first; a damaged record leaves the project's
        // settings as they were.
        if (!m_projekt.Steuerung->LadenVonProjekt(inhalt, werte))
            return fehlerhaft();
        m_projekt.TransReadAdr = werte.TransReadAdr;
        m_projekt.TransWriteAdr = werte.TransWriteAdr;
        m_projekt.AlarmBitSort = int16_t(werte.AlarmBitSort);
        m_projekt.tranfernumtasten = werte.tranfernumtasten;
        m_projekt.LEDRegAdr = werte.LEDRegAdr;
        return;
    }
    // The chain works because a key that does not match leaves `inhalt` unchanged for the next
    // test.
    if (get_headvalue(inhalt, u"DOSVersion")) {
        if (Oberflaeche)
            m_projekt.Steuerung = nachDosVersion(Oberflaeche->Steuerungen, inhalt, SprachTexte::Programm::EWrongDriver,
                                                 SprachTexte::Oberflaeche::ESteuerungErsetzt, &tSteuerung::SteuerungName);
    } else if (get_headvalue(inhalt, u"TBReadAdr")) {
        m_projekt.TransReadAdr = zahl(inhalt, 0);
    } else if (get_headvalue(inhalt, u"TBWriteAdr")) {
        m_projekt.TransWriteAdr = zahl(inhalt, 30);
    } else if (get_headvalue(inhalt, u"Alarmsort")) {
        const int32_t sortierung = zahl(inhalt, 0);
        // Only 0, 1 and 2 are accepted; anything else becomes 0.
        m_projekt.AlarmBitSort = int16_t(sortierung >= 0 && sortierung <= 2 ? sortierung : 0);
    } else {
        unbekannt();
    }
}

bool AbschnittsLeser::variableSatz(const QString &inhalt)
{
    if (!beginntMit(inhalt, u"Variable("))
        return uebergehen();
    RecordFields f(inhalt, u"Variable(");
    const int32_t index = f.nextInt(0, 0xFFFF);
    const uint16_t adresse = f.nextAdresseAlt();
    // The type stands here as a number, while tVariable's project record holds its name. The limit
    // is the last table position, 12, because vartypName throws for an index outside the table.
    const int32_t typ = f.nextInt(0, int32_t(VartypTabelle.size()) - 1);
    const int32_t laenge = f.nextInt(0, 0xFFFF);
    const int32_t bindung = f.nextInt(0, 0xFF);
    const QString name = f.nextString();
    if (!f.ok())
        return false;
    // Created only after all fields have been checked, so a damaged record adds nothing to the
    // project.
    auto variable = std::make_unique<tVariable>(name);
    variable->VariablenIndex = uint16_t(index);
    variable->adresse = adresse;
    variable->vartype = vartypName(typ);
    variable->laenge = uint16_t(laenge);
    variable->bindung = uint8_t(bindung);
    m_projekt.variablen.push_back(std::move(variable));
    return true;
}

bool AbschnittsLeser::alarmSatz(const QString &inhalt)
{
    if (!beginntMit(inhalt, u"Alarm("))
        return uebergehen();
    RecordFields f(inhalt, u"Alarm(");
    const int32_t index = f.nextInt(0, 0xFFFF);
    const QString zeichensatz = f.nextString();
    // Read as a bit pattern, since a mask with its top bit set would not fit a signed 32-bit
    // number.
    const uint32_t maske = f.nextLowBits(32);
    const int32_t typ = f.nextInt(0, 0xFF);
    const QString alarmtext = f.nextString();
    if (!f.ok())
        return false;
    auto alarm = std::make_unique<tAlarm>(alarmtext);
    alarm->AlarmIndex = uint16_t(index);
    alarm->zeichensatz = zeichensatz;
    alarm->bitmaske = maske;
    alarm->alarmtyp = uint8_t(typ);
    m_projekt.alarme.push_back(std::move(alarm));
    return true;
}

bool AbschnittsLeser::textlistenSatz(const QString &inhalt)
{
    if (beginntMit(inhalt, u"TextList(")) {
        RecordFields f(inhalt, u"TextList(");
        const QString name = f.nextString();
        const int32_t index = f.nextInt(0, 0xFFFF);
        if (!f.ok())
            return false;
        auto liste = std::make_unique<tTextliste>();
        liste->ListenName = name;
        liste->ListenIndex = uint16_t(index);
        // "Wert" anywhere after the index switches this on; without it the list keeps false.
        liste->vergleichsart = f.rest().contains(QLatin1String("Wert"));
        m_projekt.TextListen.push_back(std::move(liste));
        return true;
    }
    if (!beginntMit(inhalt, u"Text("))
        return uebergehen();
    RecordFields f(inhalt, u"Text(");
    const QString eintrag = f.nextString();
    const int32_t wert = f.nextInt(0, 0xFFFF);
    // An entry belongs to the list read last; with no list yet, the line counts as damaged.
    if (!f.ok() || m_projekt.TextListen.empty())
        return false;
    auto item = std::make_unique<tTextListenItem>();
    item->TextString = eintrag;
    item->vergleichswert = uint16_t(wert);
    m_projekt.TextListen.back()->TextItems.push_back(std::move(item));
    return true;
}

bool AbschnittsLeser::bildSatz(const QString &inhalt)
{
    if (!beginntMit(inhalt, u"Picture("))
        return uebergehen();
    RecordFields f(inhalt, u"Picture(");
    const int32_t index = f.nextInt(0, 0xFFFF);
    const int32_t nummer = f.nextInt(0, 0xFFFF);
    const QString name = f.nextString();
    const uint32_t farbe = f.nextLowBits(32);
    if (!f.ok())
        return false;
    auto bild = std::make_unique<tBild>();
    bild->Bildindex = uint16_t(index);
    bild->bildnummer = uint16_t(nummer);
    bild->Bildname = name;
    bild->hgfarbe = vga_farbe(farbe);
    bild->zoomfaktor = 1.0;
    // Taken before the move, which empties `bild`. The pointer stays valid as the vector grows,
    // because only the unique_ptr moves and not the picture.
    m_bild = bild.get();
    m_projekt.Bilder.push_back(std::move(bild));
    return true;
}

bool AbschnittsLeser::tasteSatz(const QString &inhalt)
{
    RecordFields f(inhalt, u"Key(");
    const int32_t code = f.nextInt();
    const int32_t ziel = f.nextInt();
    // Steps over a text whose value is not used here.
    f.nextString();
    // A key before the first picture has nothing to belong to and is reported as damaged, as is a
    // code for which the picture has no key.
    tTaste *taste = m_bild && f.ok() ? m_bild->taste(code) : nullptr;
    if (!taste)
        return false;
    taste->OldBildNum = ziel;
    // A target of 0 leaves the key's function alone. Any other number makes it a picture call with
    // a placeholder, since the target picture may not have been read yet.
    if (ziel != 0) {
        taste->FunkCode = tTaste::FunkBildaufruf;
        taste->FunkValue = QString::fromUtf16(tTaste::Platzhalter);
    }
    return true;
}

bool AbschnittsLeser::meldungsSatz(const QString &inhalt)
{
    if (beginntMit(inhalt, u"Melderegister(")) {
        RecordFields f(inhalt, u"Melderegister(");
        const bool aktiv = f.nextBool();
        const uint16_t register_ = f.nextAdresseAlt();
        if (!f.ok())
            return false;
        m_projekt.MelungenAktiv = aktiv;
        m_projekt.MeldeRegister = register_;
        return true;
    }
    if (!beginntMit(inhalt, u"Meldung("))
        return uebergehen();
    auto meldung = std::make_unique<tMeldung>(QString());
    // Cuts off the 8 characters of "Meldung(", so load_satz is given only the fields.
    QString felder = inhalt.mid(qsizetype(std::char_traits<char16_t>::length(u"Meldung(")));
    if (!meldung->load_satz(felder))
        return false;
    m_projekt.meldungen.push_back(std::move(meldung));
    return true;
}

void AbschnittsLeser::objektSatz(const QString &inhalt)
{
    // Kept because a group reads on to its end, and the report has to name the line where it
    // began.
    const int zeile = m_zeile;
    std::unique_ptr<tGrafikobjekt> objekt;
    const bool gruppe = beginntMit(inhalt, u"Group(");
    if (gruppe)
        objekt = load_oldgroup(inhalt.mid(6), 1);
    else
        objekt = objektLesen(inhalt);
    // objektLesen has already reported the reason, so nothing is added here.
    if (!objekt)
        return;
    // Tested only after reading, so a group without a picture is consumed whole and gives one
    // report for its place instead of one for each of its lines.
    if (!m_bild)
        return fehlerhaft(zeile);
    if (!gruppe) {
        ++m_bild->anz_objekte;
        m_bild->mem_belegt += objekt->getsize();
    }
    m_bild->bildobjekte.push_back(std::move(objekt));
}

std::unique_ptr<tGrafikobjekt> AbschnittsLeser::objektLesen(const QString &inhalt)
{
    RecordFields f(inhalt, u"Object(");
    const int32_t art = f.nextInt();
    if (!f.ok()) {
        fehlerhaft();
        return nullptr;
    }
    // The range is checked before the cast to 8 bits; otherwise kind 257 would be taken for kind
    // 1.
    std::unique_ptr<tGrafikobjekt> objekt = art >= 1 && art <= 0xFF ? objekt_fuer_altkennung(uint8_t(art)) : nullptr;
    if (!objekt) {
        // The message box appears once per load, while unbekannt enters each such line in the
        // report.
        melden(MsgWarnung, SprachTexte::Programm::EWrongObjekt);
        unbekannt();
        return nullptr;
    }
    // What follows the kind number is left to the object's own loader.
    QString rest = f.rest();
    if (!objekt->newladen(rest)) {
        fehlerhaft();
        return nullptr;
    }
    objekt->NeuBerechnen();
    m_bericht.gesperrteMelden(m_zeile);
    return objekt;
}

std::unique_ptr<tObjektGrafikGruppe> AbschnittsLeser::load_oldgroup(const QString &felder, int tiefe)
{
    const int kopfzeile = m_zeile;
    auto gruppe = std::make_unique<tObjektGrafikGruppe>();
    QString kopf = felder;
    // The caller has cut off "Group(", so the bracket is put back for the test that the head is
    // closed. A damaged head is only reported; the group is still read, which keeps its objects.
    if (!gruppe->newladen(kopf) || !RecordFields(QLatin1Char('(') + felder, u"(").geschlossen())
        fehlerhaft(kopfzeile);
    int ueberzaehlig = 0; // heads nested too deep, whose ends are still to come
    bool beendet = false;
    while (!beendet) {
        std::optional<Zeile> zeile = naechsteZeile();
        if (!zeile)
            break;
        const QString &inhalt = zeile->inhalt;
        const bool eingeschlossen = zeile->erstes == u'-' && !beginntMit(inhalt, u"Picture(") && !beginntMit(inhalt, u"Key(");
        // Each enclosing group gets the returned line in turn and ends as well, until lesen
        // handles it.
        if (!eingeschlossen) {
            // A line of the enclosing picture or section: the group ends here.
            zurueckgeben(std::move(*zeile));
            break;
        }
        if (beginntMit(inhalt, u"Object(")) {
            if (std::unique_ptr<tGrafikobjekt> objekt = objektLesen(inhalt))
                gruppe->Items.push_back(std::move(objekt));
        } else if (beginntMit(inhalt, u"Group(")) {
            if (tiefe < tObjektGrafikGruppe::MaxTiefe) {
                gruppe->Items.push_back(load_oldgroup(inhalt.mid(6), tiefe + 1));
            } else {
                // The head too deep opens no group of its own: its objects land in the current
                // group, and its end is counted off below.
                ++ueberzaehlig;
                m_bericht.fehler(m_zeile, text(SprachTexte::Programm::EZeileZuTief));
            }
        } else if (beginntMit(inhalt, u"GroupEnd")) {
            // With one surplus head the first end compares 1 with 0, goes on and lowers the count
            // to 0; the second end then closes this group.
            beendet = ueberzaehlig-- == 0;
        } else {
            unbekannt();
        }
    }
    // Reached without an end when the file stops or a foreign line comes; the objects read so far
    // are kept.
    if (!beendet)
        melden(MsgFehler, SprachTexte::Programm::EGruppenfehler);
    // Comes last, when the group has all its items.
    gruppe->NeuBerechnen();
    return gruppe;
}

void AbschnittsLeser::melden(uint8_t art, const SprachText &meldung)
{
    // The address of the text serves as the key, so each message is shown once per load, however
    // many lines cause it.
    if (m_gemeldet.contains(&meldung))
        return;
    m_gemeldet.insert(&meldung);
    show_msginfo(art, KnoepfeWeiter, text(meldung));
}

void AbschnittsLeser::fehlerhaft(std::optional<int> zeile)
{
    // Without an argument the current line is reported; callers that have read on pass the line
    // they remembered.
    m_bericht.fehler(zeile.value_or(m_zeile), text(SprachTexte::Programm::EZeileFehlerhaft));
}

// Returns true so that satz does not report the same line a second time as damaged.
bool AbschnittsLeser::uebergehen()
{
    unbekannt();
    return true;
}

void AbschnittsLeser::unbekannt()
{
    m_bericht.fehler(m_zeile, text(SprachTexte::Programm::EZeileUnbekannt));
}
