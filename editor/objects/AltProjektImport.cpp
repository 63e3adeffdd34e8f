/*
 * Builds a project from the predecessor's project file, whose head, alarms, variables and pictures
 * are records in separate channels, plus one binary file per picture in the same folder. Control
 * runs from lesen() through opening, head, alarms, variables and pictures, and this order matters:
 * the head supplies the record counts and the transfer addresses from which alarm addresses are
 * computed. Records are fetched by satz() and decoded at fixed offsets. Missing data does not stop
 * the import after opening; it sets m_abgeschnitten, which leads to a single warning at the end.
 */
#include "AltProjektImport.h"

#include "AltBildDatei.h"
#include "BildNummern.h"
#include "tBild.h"

#include "MsgInfo.h" // editor/model
#include "qvxtypes.h"
#include "tAlarm.h"
#include "tKopf.h"
#include "tOberflaeche.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"
#include "tSteuerung.h"
#include "tTerminal.h"
#include "tVariable.h"

#include "CodePage.h" // platform
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cerrno>

namespace {

// Head record offsets.
constexpr int KopfName = 0, KopfAutor = 31, KopfErstellt = 67, KopfGeaendert = 78, KopfInfo1 = 89, KopfInfo2 = 125,
              KopfInfo3 = 161, KopfStartbild = 197, KopfTerminal = 201, KopfLesen = 254, KopfSchreiben = 256,
              KopfAlarmSort = 259, KopfSteuerung = 261;
// The last field is a length byte and up to 255 characters, so the head needs 261 + 256 = 517
// bytes.
constexpr int KopfGroesse = KopfSteuerung + 256;
// Each size reaches just past the last field read: 18 + 256 for the alarm text, 34 + 2 for the
// variable length, 44 + 1 for the picture colour.
constexpr int AlarmGroesse = 274, VariablenGroesse = 36, BildGroesse = 45;

// A length-prefixed text of at most `hoechstens` characters, its bytes as they are.
QString kurztext(const QByteArray &satz, int offset, int hoechstens)
{
    // The stored length is limited by the field and by the end of the record: a length byte of 200
    // in a field of 12 gives 12 characters, so a damaged byte cannot run into the next field.
    const int laenge = std::min({int(uchar(satz[offset])), hoechstens, int(satz.size()) - offset - 1});
    return qvx::CodePage::fromWindows1252(satz.mid(offset + 1, laenge));
}

// The same from code page 437, without blanks at both ends.
QString textFeld(const QByteArray &satz, int offset, int hoechstens)
{
    return blanks_entfernen(oem_nach_ansi(kurztext(satz, offset, hoechstens)));
}

uint16_t wort(const QByteArray &satz, int offset)
{
    return qFromLittleEndian<quint16>(satz.constData() + offset);
}

QString sprachtext(const SprachText &eintrag)
{
    return tSprachObjekt::getsprachtext(eintrag);
}

void warnen(const QString &text)
{
    show_msginfo(MsgWarnung, KnoepfeWeiter, text);
}

// The picture number in a file name: its characters from the fourth up to
// the first "."; 0 when they are no number from 1 to 65535.
uint16_t nummerAusDateiname(const QString &datei)
{
    const qsizetype punkt = datei.indexOf(QLatin1Char('.'));
    const QString ziffern = datei.mid(3, punkt < 0 ? -1 : punkt - 3);
    // Digits are checked first because toUInt alone would also accept blanks or a plus sign. With
    // "ABC12.XYZ" the part tested is "12".
    if (ziffern.isEmpty() || !std::all_of(ziffern.begin(), ziffern.end(), [](QChar z) { return z >= u'0' && z <= u'9'; }))
        return 0;
    bool ok = false;
    const uint nummer = ziffern.toUInt(&ok);
    return ok && nummer <= 65535 ? uint16_t(nummer) : 0;
}

// The first entry whose DOSVersion occurs in `name`; else, after `meldung`,
// the first entry.
template <typename T>
T *nachDOSVersion(const std::vector<std::unique_ptr<T>> &liste, const QString &name, const SprachText &meldung)
{
    // List order decides between several matches. Entries with an empty DOSVersion are passed
    // over, since an empty text occurs in every name and would match at once. The pointer returned
    // refers to an entry the list still owns.
    for (const auto &eintrag : liste)
        if (!eintrag->DOSVersion.isEmpty() && name.contains(eintrag->DOSVersion, Qt::CaseInsensitive))
            return eintrag.get();
    warnen(sprachtext(meldung));
    return liste.empty() ? nullptr : liste.front().get();
}

} // namespace

AltProjektImport::AltProjektImport(const QString &pfad, tProjekt &projekt, const Fortschritt &fortschritt)
    : m_pfad(pfad)
    , m_ordner(QFileInfo(pfad).absolutePath())
    , m_fortschritt(fortschritt)
    , m_projekt(projekt)
{
}

AltProjektImport::~AltProjektImport() = default;

bool AltProjektImport::lesen(const QString &pfad, tProjekt &projekt, const Fortschritt &fortschritt)
{
    AltProjektImport import(pfad, projekt, fortschritt);
    const ProjektBezug bezug(&projekt);
    if (!import.oeffnen())
        return false;
    import.kopfLesen();
    import.alarmeLesen();
    import.variablenLesen();
    import.bilderLesen();
    // Key targets are old picture numbers and may name a picture later in the file, so they are
    // resolved only when all pictures are loaded and numbered.
    projekt.bildtasten_aufloesen();
    import.m_datei.schliessen();
    if (import.m_abgeschnitten)
        warnen(prozent_durch_text(sprachtext(SprachTexte::Programm::EImportAbgeschnitten),
                                  QDir::toNativeSeparators(pfad)));
    // The old file does not become the project's own file: the imported project has no name yet
    // and counts as changed.
    projekt.filename.clear();
    projekt.veraendert = true;
    return true;
}

// Turns an errno value into a number that oeffnen() uses, counted from 1, to pick its message; 0
// means there is no specific one. A missing file gives 2 when its folder exists and 3 when the
// folder is missing too.
int AltProjektImport::oeffnungsfehler(uint16_t code, const QString &pfad)
{
    switch (code) {
    case ENOENT:
        return QFileInfo(QFileInfo(pfad).absolutePath()).isDir() ? 2 : 3;
    case ENOTDIR:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
        return 5;
    case EBADF:
        return 6;
    default:
        return 0;
    }
}

bool AltProjektImport::oeffnen()
{
    static constexpr const SprachText *osFehler[] = {
        &SprachTexte::Programm::EOSError0, &SprachTexte::Programm::EOSError1, &SprachTexte::Programm::EOSError2,
        &SprachTexte::Programm::EOSError3, &SprachTexte::Programm::EOSError4, &SprachTexte::Programm::EOSError5,
        &SprachTexte::Programm::EOSError6, &SprachTexte::Programm::EOSError7};
    const uint16_t code = m_datei.oeffnen(m_pfad);
    // saetze() measures against this size, so it must be set before the head is counted in the
    // next condition.
    m_dateigroesse = QFileInfo(m_pfad).size();
    if (code == tDymFile::Ok && saetze(KanalKopf) > 0)
        return true;
    // A file that opens but holds no whole head record gets 0 and thus the general load message
    // with the path.
    const int fehler = code == tDymFile::Ok ? 0 : oeffnungsfehler(code, m_pfad);
    if (fehler > 0)
        show_msginfo(MsgFehler, KnoepfeWeiter, sprachtext(*osFehler[fehler - 1]));
    else
        show_msginfo(MsgFehler, KnoepfeWeiter,
                     sprachtext(SprachTexte::Programm::EProjektLoadError) + QLatin1Char('#')
                         + QDir::toNativeSeparators(m_pfad));
    m_datei.schliessen();
    return false;
}

// Gives the number of records that can really be read: the declared count, or fewer when the file
// is too short. With 10 declared, 45 bytes each and 200 bytes left, it returns 4 and marks the
// import as cut off.
int32_t AltProjektImport::saetze(int kanal)
{
    const int32_t angegeben = m_datei.satzanzahl(kanal);
    if (angegeben <= 0)
        return 0;
    const qint64 groesse = m_datei.satzgroesse(kanal);
    const qint64 start = m_datei.kanalStart(kanal);
    // A channel that starts inside the header has no records of its own.
    const qint64 vorhanden = start < 0 ? 0 : m_dateigroesse - tDymFile::KopfGroesse - start;
    const qint64 ganze = groesse > 0 && vorhanden > 0 ? vorhanden / groesse : 0;
    if (ganze >= angegeben)
        return angegeben;
    m_abgeschnitten = true;
    return int32_t(ganze);
}

QByteArray AltProjektImport::satz(int kanal, int32_t nummer, int mindestens)
{
    // The buffer is zero-filled and at least `mindestens` long, so callers can read their fixed
    // offsets even when the file's records are shorter; absent fields then come out as 0 or empty.
    // A failed read only sets the flag, and the caller still gets a full-length buffer.
    QByteArray puffer(std::max<int>(mindestens, m_datei.satzgroesse(kanal)), '\0');
    m_datei.satznr_setzen(kanal, nummer);
    if (m_datei.satz_lesen(kanal, std::span(reinterpret_cast<uint8_t *>(puffer.data()), size_t(puffer.size())))
        != tDymFile::Ok)
        m_abgeschnitten = true;
    return puffer;
}

void AltProjektImport::melden(qint64 position, const QString &teiltext, qint64 teil, qint64 teilmax)
{
    if (!m_fortschritt)
        return;
    ImportFortschritt f;
    f.max = m_gesamt;
    f.position = position;
    f.teiltext = teiltext;
    // The project name is empty until kopfLesen() has stored the head.
    f.kopftext = m_projekt.Kopfdaten ? m_projekt.Kopfdaten->ProjektName : QString();
    f.teilposition = teil;
    f.teilmax = teilmax;
    m_fortschritt(f);
}

void AltProjektImport::kopfLesen()
{
    m_bilder = saetze(KanalBilder);
    m_alarme = saetze(KanalAlarme);
    m_variablen = saetze(KanalVariablen);
    // The head counts as 5 steps, and the later readers add their record number to the sum of what
    // came before. With 2 alarms, 3 variables and 4 pictures the total is 14, which the last
    // picture reaches as 5 + 2 + 3 + 4.
    m_gesamt = qint64(m_bilder) + m_alarme + m_variablen + 5;
    melden(0, sprachtext(SprachTexte::Programm::CLoadHead), 0, 1);
    const QByteArray s = satz(KanalKopf, 0, KopfGroesse);
    auto kopf = std::make_unique<tKopf>();
    kopf->ProjektName = textFeld(s, KopfName, 30);
    kopf->Autor = textFeld(s, KopfAutor, 35);
    kopf->Erstellt = kurztext(s, KopfErstellt, 10);
    kopf->Geaendert = kurztext(s, KopfGeaendert, 10);
    kopf->info1 = oem_nach_ansi(kurztext(s, KopfInfo1, 35));
    kopf->info2 = oem_nach_ansi(kurztext(s, KopfInfo2, 35));
    kopf->info3 = oem_nach_ansi(kurztext(s, KopfInfo3, 35));
    kopf->startbild = wort(s, KopfStartbild);
    m_projekt.Kopfdaten = std::move(kopf);
    zielgeraeteWaehlen(s);
    tProjekt &p = m_projekt;
    // Both transfer addresses must be in place before alarmeLesen(), which derives every alarm
    // address from them.
    p.TransReadAdr = wort(s, KopfLesen);
    p.TransReadEnable = true;
    p.TransWriteAdr = wort(s, KopfSchreiben);
    p.transWriteenable = true;
    p.AlarmBitSort = int16_t(wort(s, KopfAlarmSort));
    // No head field is read for these settings, so they are switched off explicitly.
    p.QBitsReadEnable = false;
    p.QBitsReadAdr = 0;
    p.LEDRegEnable = false;
    p.LEDRegAdr = 0;
}

void AltProjektImport::zielgeraeteWaehlen(const QByteArray &kopf)
{
    // Without the surface's lists there is nothing to choose from, and both pointers stay as they
    // were.
    if (!Oberflaeche)
        return;
    // The terminal name may fill everything up to the read address: 254 - 201 - 1 = 52 characters
    // after its length byte.
    m_projekt.Plattform = nachDOSVersion(Oberflaeche->Terminals, kurztext(kopf, KopfTerminal, KopfLesen - KopfTerminal - 1),
                                          SprachTexte::Programm::ELoadWrongPanel);
    m_projekt.Steuerung = nachDOSVersion(Oberflaeche->Steuerungen, kurztext(kopf, KopfSteuerung, 255),
                                          SprachTexte::Programm::ELoadWrongDriver);
}

void AltProjektImport::alarmeLesen()
{
    const QString teiltext = sprachtext(SprachTexte::Programm::CLoadAlarm);
    for (int32_t k = 1; k <= m_alarme; ++k) {
        melden(5 + k, teiltext, k, m_alarme);
        const QByteArray s = satz(KanalAlarme, k - 1, AlarmGroesse);
        const uint8_t nummer = uint8_t(s[0]);
        auto a = std::make_unique<tAlarm>();
        // The alarm number comes from the record, not from its place in the channel, and it alone
        // fixes word and bit below.
        a->AlarmIndex = nummer;
        a->zeichensatz = kurztext(s, 1, 12);
        a->alarmtyp = uint8_t((s[14] ? tAlarm::Dynamisch : 0) | (s[15] ? tAlarm::Unterbrechend : 0)
                              | (s[16] ? tAlarm::HistoryKommen : 0) | (s[17] ? tAlarm::HistoryGehen : 0));
        a->AlarmText = textFeld(s, 18, 255);
        // Sixteen alarms share a word. Alarm 37 with both transfer addresses at 100 lies in word
        // 37 / 16 = 2, giving 105 for reading and 108 for writing, and has bit 37 % 16 = 5, mask
        // 32.
        a->adresse_in = uint32_t(nummer / 16 + m_projekt.TransReadAdr + 3);
        a->adresse_out = uint32_t(nummer / 16 + m_projekt.TransWriteAdr + 6);
        a->bitmaske = 1u << (nummer % 16);
        m_projekt.alarme.push_back(std::move(a));
    }
}

void AltProjektImport::variablenLesen()
{
    const QString teiltext = sprachtext(SprachTexte::Programm::CLoadVariable);
    for (int32_t k = 1; k <= m_variablen; ++k) {
        melden(5 + m_alarme + k, teiltext, k, m_variablen);
        const QByteArray s = satz(KanalVariablen, k - 1, VariablenGroesse);
        auto v = std::make_unique<tVariable>();
        v->VariablenName = textFeld(s, 0, 30);
        v->adresse = wort(s, 31);
        const uint8_t typ = uint8_t(s[33]);
        // A type byte beyond the table leaves vartype at its initial value; the variable is still
        // added, so the later ones keep their index.
        if (typ < VartypTabelle.size())
            v->vartype = QString::fromLatin1(VartypTabelle[typ].text);
        v->laenge = wort(s, 34);
        v->VariablenIndex = uint16_t(k);
        v->bindung = 1;
        v->BitMaske = 0xFFFF;
        m_projekt.variablen.push_back(std::move(v));
    }
}

void AltProjektImport::bilderLesen()
{
    for (int32_t k = 1; k <= m_bilder; ++k) {
        const QByteArray s = satz(KanalBilder, k - 1, BildGroesse);
        auto bild = std::make_unique<tBild>();
        bild->Bildindex = uint16_t(k);
        // The reference stays valid after the move, because the list takes over the pointer while
        // the picture itself stays in place. Being listed first, the picture remains in the
        // project even if its file cannot be read.
        tBild &b = *bild;
        m_projekt.Bilder.push_back(std::move(bild));
        melden(5 + m_alarme + m_variablen + k, sprachtext(SprachTexte::TabBildList::CListe), 0, 1);
        bildLesen(b, s);
    }
    // Runs after the loop so that a free number is sought only when the numbers from all file
    // names are known.
    bildnummernVergeben();
}

void AltProjektImport::bildLesen(tBild &bild, const QByteArray &satz)
{
    bild.Bildname = textFeld(satz, 0, 30);
    const QString datei = kurztext(satz, 31, 12);
    bild.bildnummer = nummerAusDateiname(datei);
    // This colour from the record is provisional: the picture file's own block replaces it once
    // that block has been read whole.
    bild.hgfarbe = vga_farbe(uchar(satz[44]));
    bild.zoomfaktor = 1.0;
    bild.PosX = 0;
    bild.PosY = 0;
    bilddateiLesen(bild, datei);
}

void AltProjektImport::bilddateiLesen(tBild &bild, const QString &datei)
{
    // The name comes from the record, so it must be a plain file name and lead to a regular file
    // inside the project's folder. Otherwise the user is warned and the picture stays without
    // objects.
    const QString pfad = qvx::Paths::isPlainFileName(datei) ? qvx::Paths::findNoCase(m_ordner, datei) : QString();
    QFile file(pfad);
    const QString name = QDir::toNativeSeparators(QDir(m_ordner).filePath(datei));
    if (pfad.isEmpty() || !qvx::Paths::isRegularFileInside(m_ordner, pfad) || !file.open(QIODevice::ReadOnly)) {
        warnen(prozent_durch_text(sprachtext(SprachTexte::Programm::EImportBilddatei), name));
        return;
    }
    // The overall position stands still while one picture loads; only the partial position moves,
    // with the bytes of its file.
    const qint64 position = 5 + m_alarme + m_variablen + bild.Bildindex;
    const QString teiltext = prozent_durch_text(sprachtext(SprachTexte::Programm::CLoadBild), bild.Bildname);
    const auto ergebnis = AltBildDatei::lesen(file, bild, [&](qint64 teil, qint64 groesse) {
        melden(position, teiltext, teil, groesse);
    });
    // None of these results discards the picture: what was read before the failure stays, and the
    // import goes on with the next one.
    switch (ergebnis) {
    case AltBildDatei::Ergebnis::Gelesen:
        break;
    case AltBildDatei::Ergebnis::OhneSignatur:
        warnen(prozent_durch_text(sprachtext(SprachTexte::Programm::EImportBilddatei), name));
        break;
    case AltBildDatei::Ergebnis::UnbekannteArt:
        warnen(sprachtext(SprachTexte::Programm::EWrongObjekt));
        break;
    case AltBildDatei::Ergebnis::Abgeschnitten:
        warnen(prozent_durch_text(sprachtext(SprachTexte::Programm::EImportAbgeschnitten), name));
        break;
    }
}

void AltProjektImport::bildnummernVergeben()
{
    for (const auto &bild : m_projekt.Bilder)
        if (bild->bildnummer == 0) {
            // The number is stored at once, so the search for the next unnumbered picture already
            // finds it in the project.
            bild->bildnummer = GetFreeBildnummer(m_projekt);
            warnen(prozent_durch_text(sprachtext(SprachTexte::Programm::EImportBildnummer), bild->Bildname));
        }
}
