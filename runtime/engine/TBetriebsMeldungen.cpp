/*
 * Keeps the journal as a list in memory, mirrors it to the file and paints it as rows into an
 * image. A new entry passes through eintragen, which reads the file if that has not yet succeeded,
 * puts the entry in front, cuts the list to its limit and writes the whole file. The flag
 * m_geladen records a successful read and decides whether eintragen and the destructor may write.
 * The list, the flag and the copy's path are shared under m_mutex, which is recursive because
 * locked methods call one another and run callbacks.
 */
#include "TBetriebsMeldungen.h"

#include "LaufzeitText.h"
#include "ProtokollDatei.h"
#include "TScrollZustand.h"
#include "TSettings.h"
#include "Tabellenzeile.h"
#include "tSprache.h"
#include "udeclare.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QStringDecoder>

#include <algorithm>

namespace qvx::rt {

namespace {

constexpr QStringView Tag = u"-Message(";
constexpr int Felder = 5;
constexpr uint32_t Silber = 0xFFC0C0C0;
constexpr int Spalten[Felder] = {3, 86, 156, 246, 396};

// One line of the file as an entry; `heil` tells whether it was a whole record.
bool zeileLesen(const QByteArray &bytes, tMeldungItem &eintrag, bool &heil)
{
    // Stateless makes a sequence cut off at the line's end an error instead of carrying it over to
    // a later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString zeile = utf8(bytes);
    // trimmed() does not remove a byte order mark, so a line holding only the mark would otherwise
    // count as damaged rather than blank.
    if (zeile.startsWith(QChar(0xFEFF)))
        zeile.remove(0, 1);
    heil = !utf8.hasError();
    const qsizetype ende = ProtokollDatei::tagEnde(zeile, Tag);
    // A line without the tag gives no entry; it is sound when blank and damage otherwise.
    if (ende < 0) {
        heil = heil && zeile.trimmed().isEmpty();
        return false;
    }
    QString rest = zeile.mid(ende);
    QString *ziele[Felder] = {&eintrag.Datum, &eintrag.Zeit, &eintrag.Art, &eintrag.Besitzer, &eintrag.Meldung};
    // The order of the targets is the order of the fields in zeileSchreiben; change both together.
    // An unquoted field marks the line as damaged, but its value is still taken.
    for (QString *ziel : ziele) {
        const QString feld = naechstes_feld(rest);
        heil = heil && ProtokollDatei::gequotet(feld);
        *ziel = feld_entquoten(feld);
    }
    // Only the semicolon of the closing ");" may remain. Anything else marks damage, yet the entry
    // is still returned.
    heil = heil && rest.trimmed() == QLatin1String(";");
    return true;
}

QByteArray zeileSchreiben(const tMeldungItem &e)
{
    QString zeile = Tag.toString();
    zeile += text_quoten(e.Datum) + QLatin1Char(';') + text_quoten(e.Zeit) + QLatin1Char(';') + text_quoten(e.Art) +
             QLatin1Char(';') + text_quoten(e.Besitzer) + QLatin1Char(';') + text_quoten(e.Meldung) +
             QLatin1String(");\r\n");
    return zeile.toUtf8();
}

} // namespace

TBetriebsMeldungen::TBetriebsMeldungen()
    : TListenAnsicht([this] { return gesamthoehe(); }, {.beimZiehen = true, .beimWurf = true})
{
    // Calls eintragen directly, past the AccessHistory check in insert. No language is set at this
    // point, so text() supplies the default texts.
    eintragen(datum_text(), zeit_text(), text(LaufzeitTexte::T20002), text(LaufzeitTexte::T20003),
              text(LaufzeitTexte::T20119));
}

TBetriebsMeldungen::~TBetriebsMeldungen()
{
    // The scroll state sits in the base class and would outlive the list and the mutex, which the
    // height callback passed to the base uses, so it goes first.
    m_scroll.reset();
    std::lock_guard lock(m_mutex);
    if (m_geladen)
        speichern();
}

QString TBetriebsMeldungen::dateiname()
{
    return ProtokollDatei::datei(QStringLiteral("Meldung.log")).pfad();
}

QString TBetriebsMeldungen::text(const LaufzeitText &lt) const
{
    return m_sprache ? m_sprache->GT(lt) : lt.standardText();
}

// ---------------------------------------------------------------- entries

void TBetriebsMeldungen::insert(const QString &datum, const QString &Zeit, const QString &art,
                                const QString &Besitzer, const QString &msg)
{
    if (!Settings.AccessHistory)
        return;
    eintragen(datum, Zeit, art, Besitzer, msg);
}

void TBetriebsMeldungen::eintragen(const QString &datum, const QString &Zeit, const QString &art,
                                   const QString &Besitzer, const QString &msg)
{
    std::lock_guard lock(m_mutex);
    // A failed read is tried again with the next entry. It runs before the insertion, so the new
    // entry ends up in front of everything read.
    if (!m_geladen)
        laden();
    // The callers hand over texts as they are shown; none is in the OEM code page.
    m_eintraege.insert(m_eintraege.begin(),
                       tMeldungItem{datum, Zeit, art.left(MaxZeichen), Besitzer.left(MaxZeichen), msg.left(MaxZeichen)});
    begrenzen();
    // While the file could not be read, the list holds only entries of this run; writing it would
    // replace the older ones on disk.
    if (m_geladen)
        speichern();
}

void TBetriebsMeldungen::begrenzen()
{
    // The newest entry is in front, so the cut takes the oldest: with 2001 entries the last one
    // goes.
    if (m_eintraege.size() > size_t(MaxEintraege))
        m_eintraege.resize(MaxEintraege);
}

int TBetriebsMeldungen::Anzahl() const
{
    std::lock_guard lock(m_mutex);
    // The cast is possible because the members that laden changes are mutable. When the read
    // fails, the count covers the entries in memory.
    if (!m_geladen)
        const_cast<TBetriebsMeldungen *>(this)->laden();
    return int(m_eintraege.size());
}

bool TBetriebsMeldungen::geladen() const
{
    std::lock_guard lock(m_mutex);
    return m_geladen;
}

std::vector<tMeldungItem> TBetriebsMeldungen::eintraege() const
{
    std::lock_guard lock(m_mutex);
    return m_eintraege;
}

QString TBetriebsMeldungen::defekteKopie() const
{
    std::lock_guard lock(m_mutex);
    return m_defekteKopie;
}

// ---------------------------------------------------------------- file

bool TBetriebsMeldungen::Load()
{
    std::lock_guard lock(m_mutex);
    return laden();
}

// The caller holds m_mutex. Records are collected in a local list first, so a failed read leaves
// m_eintraege as it was; on success they go behind the entries already in memory, which are newer.
bool TBetriebsMeldungen::laden()
{
    std::vector<tMeldungItem> gelesen;
    // The return value reports damage and does not decide about the entry: a damaged line that has
    // the tag is still kept.
    auto zeile = [&gelesen](const QByteArray &bytes) {
        tMeldungItem eintrag;
        bool heil = true;
        if (zeileLesen(bytes, eintrag, heil))
            gelesen.push_back(std::move(eintrag));
        return heil;
    };
    if (!ProtokollDatei::lesen(ProtokollDatei::datei(QStringLiteral("Meldung.log")), QStringLiteral("Meldung"), zeile, m_defekteKopie))
        return false;
    m_eintraege.insert(m_eintraege.end(), std::make_move_iterator(gelesen.begin()),
                       std::make_move_iterator(gelesen.end()));
    begrenzen();
    m_geladen = true;
    return true;
}

bool TBetriebsMeldungen::Save()
{
    std::lock_guard lock(m_mutex);
    return speichern();
}

bool TBetriebsMeldungen::speichern()
{
    QByteArray bytes;
    // Only a size hint, 200,000 bytes for 2000 entries; longer lines let the array grow.
    bytes.reserve(qsizetype(m_eintraege.size()) * 100);
    for (const tMeldungItem &e : m_eintraege)
        bytes += zeileSchreiben(e);
    return ProtokollDatei::datei(QStringLiteral("Meldung.log")).schreiben(bytes);
}

void TBetriebsMeldungen::DeleteAll()
{
    // Held across both steps, so an insert from another thread cannot write the old list back
    // between removing the file and clearing the entries.
    std::lock_guard lock(m_mutex);
    const QString pfad = dateiname();
    if (QFileInfo::exists(pfad))
        QFile::remove(pfad);
    m_eintraege.clear();
}

// ---------------------------------------------------------------- view

void TBetriebsMeldungen::UpdateDisplay()
{
    std::lock_guard lock(m_mutex);
    // The mutex keeps other threads out but lets the same thread in again, so m_malen stops a
    // callback below from starting a second painting inside the first.
    if (!Panel || m_malen)
        return;
    m_malen = true;
    if (!m_geladen)
        laden();
    const int anzahl = int(m_eintraege.size());
    Panel(prozent_zahl_einsetzen(text(LaufzeitTexte::T10805), 1, 0, anzahl));
    m_scroll->nichtPositiv();
    const int versatz = m_scroll->Versatz();
    m_bild.fill(Silber);
    {
        // The inner block ends the painter before the image is handed to Owner.
        QPainter maler(&m_bild);
        Tabellenzeile::schriftSetzen(maler);
        for (int i = 0; i < anzahl; ++i) {
            const int y = versatz + Zeilenhoehe * i;
            // Paints only rows that can touch the image. With an offset of -60, row 0 at -60 and
            // row 1 at -35 are skipped, and row 2 at -10 is painted although partly cut off.
            if (y >= -Zeilenhoehe && y < Height())
                zeileMalen(maler, m_eintraege[size_t(i)], y);
        }
    }
    if (Owner)
        Owner(m_bild);
    if (OnScrollPos)
        OnScrollPos(Zeilenhoehe * anzahl, versatz, Height());
    m_scroll->starten();
    m_malen = false;
}

void TBetriebsMeldungen::zeileMalen(QPainter &maler, const tMeldungItem &e, int y)
{
    Tabellenzeile::malen(maler, y, Width(),
                         {{Spalten[0], &e.Datum}, {Spalten[1], &e.Zeit}, {Spalten[2], &e.Art},
                          {Spalten[3], &e.Besitzer}, {Spalten[4], &e.Meldung}});
}

// ---------------------------------------------------------------- keys and scrolling

int TBetriebsMeldungen::gesamthoehe() const
{
    // Taken again here because the base class calls this through the callback, with or without the
    // lock already held.
    std::lock_guard lock(m_mutex);
    return Zeilenhoehe * int(m_eintraege.size());
}

void TBetriebsMeldungen::MeldungenHandle(uint16_t &action)
{
    constexpr uint16_t Hoch = 324;
    constexpr uint16_t Runter = 327;
    if (action != Hoch && action != Runter)
        return;
    // The offset is added to each row's y, so a positive step moves the rows down and brings newer
    // entries into view.
    m_scroll->verschieben(action == Hoch ? Zeilenhoehe : -Zeilenhoehe);
    action = 0;
    UpdateDisplay();
}

} // namespace qvx::rt
