/*
 * Holds the alarm list in memory, mirrors it to its record file and paints it as scrollable rows.
 * Insert() loads the file if needed, puts the entry in front, tells m_takt, which decides when to
 * write, and repaints. m_geladen links reading and writing: the delayed save and the one at
 * destruction happen only after a successful read, so a file that could not be read is not
 * overwritten by them. Painting goes through UpdateDisplay(), which draws into m_bild and hands it
 * to the owner's callbacks.
 */
#include "TAlarmHistory.h"

#include "CodePage.h"
#include "LaufzeitText.h"
#include "ProtokollDatei.h"
#include "TScrollZustand.h"
#include "TSettings.h"
#include "Tabellenzeile.h"
#include "tSprache.h"
#include "udeclare.h"
#include "uvideo.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace qvx::rt {

namespace {

constexpr QStringView Tag = u"-History(";
constexpr uint32_t Silber = 0xFFC0C0C0;
constexpr int Zeile = Tabellenzeile::Hoehe;
constexpr int SpalteDatum = 3, SpalteZeit = 86, SpalteArt = 156, SpalteText = 192;

bool wahrheitswert(const QString &feld)
{
    // Case and outer blanks do not matter. Any other word marks the line as damaged, though its
    // entry is still taken.
    const QString t = feld.trimmed().toUpper();
    return t == QLatin1String("TRUE") || t == QLatin1String("FALSE");
}

// One line of the file as an entry; false when it is not a sound record or blank.
bool zeileLesen(const QByteArray &bytes, std::vector<tHistoryRecord> &gelesen)
{
    QString zeile = CodePage::fromWindows1252(bytes);
    // A line without the tag yields no entry; it passes as sound only when it is blank.
    if (!satz_erkennen(Tag, zeile))
        return zeile.trimmed().isEmpty();
    tHistoryRecord e;
    const QString datum = naechstes_feld(zeile);
    const QString zeit = naechstes_feld(zeile);
    const QString art = naechstes_feld(zeile);
    const QString text = naechstes_feld(zeile);
    e.Datum = feld_entquoten(datum);
    e.Zeit = feld_entquoten(zeit);
    e.Art = feld_zu_bool(art);
    e.AlarmText = feld_entquoten(text);
    // Taken before the checks below, so a damaged record still appears with what could be read.
    // The false result then makes the reader keep the original file.
    gelesen.push_back(std::move(e));
    return ProtokollDatei::gequotet(datum) && ProtokollDatei::gequotet(zeit) && wahrheitswert(art) &&
           ProtokollDatei::gequotet(text) && zeile.trimmed() == QLatin1String(";");
}

QByteArray zeileSchreiben(const tHistoryRecord &e)
{
    // Fields and their order must match what zeileLesen() takes, including the closing semicolon
    // it checks for; otherwise each start would find the file damaged.
    const QString zeile = Tag.toString() + text_quoten(e.Datum) + QLatin1Char(';') + text_quoten(e.Zeit) +
                          QLatin1Char(';') + bool_zu_text(e.Art) + QLatin1Char(';') + text_quoten(e.AlarmText) +
                          QLatin1String(");\r\n");
    return CodePage::toWindows1252(zeile);
}

} // namespace

TAlarmHistory::TAlarmHistory()
    : TListenAnsicht([this] { return gesamthoehe(); }, {.beimZiehen = false, .beimWurf = true})
{
    m_bild.fill(Silber);
}

TAlarmHistory::~TAlarmHistory()
{
    // m_scroll belongs to the base and would otherwise outlive m_eintraege, which the height
    // callback reads.
    m_scroll.reset();
    if (m_geladen)
        speichern();
}

QString TAlarmHistory::dateiname()
{
    return ProtokollDatei::datei(QStringLiteral("History.log")).pfad();
}

QString TAlarmHistory::text(const LaufzeitText &lt) const
{
    return m_sprache ? m_sprache->GT(lt) : lt.standardText();
}

// ---------------------------------------------------------------- entries

void TAlarmHistory::Insert(bool Art, const QString &AlarmText)
{
    if (!Settings.AccessHistory)
        return;
    // Tried again at each insert as long as reading fails; until then entries gather in memory
    // only.
    if (!m_geladen)
        laden();
    const QDateTime moment = Uhr();
    // The text is cut to MaxZeichen before it is converted.
    m_eintraege.insert(m_eintraege.begin(), tHistoryRecord{datum_text(moment.date()), zeit_text(moment.time()), Art,
                                                           oem_zu_ansi(AlarmText.left(MaxZeichen))});
    // Newest entries are in front, so cutting at the back drops the oldest.
    if (m_eintraege.size() > size_t(MaxEintraege))
        m_eintraege.resize(MaxEintraege);
    m_takt.geaendert();
    UpdateDisplay();
}

int TAlarmHistory::Count() const
{
    // Loads on demand from a const method. It calls laden() and not Load(), so asking for the
    // count does not repaint.
    if (!m_geladen)
        const_cast<TAlarmHistory *>(this)->laden();
    return int(m_eintraege.size());
}

// ---------------------------------------------------------------- file

bool TAlarmHistory::Load()
{
    const bool gelesen = laden();
    UpdateDisplay();
    return gelesen;
}

bool TAlarmHistory::laden()
{
    // Collected apart from m_eintraege, so a read that fails halfway, or a copy that cannot be
    // written, leaves the list as it was.
    std::vector<tHistoryRecord> gelesen;
    auto zeile = [&gelesen](const QByteArray &bytes) { return zeileLesen(bytes, gelesen); };
    if (!ProtokollDatei::lesen(ProtokollDatei::datei(QStringLiteral("History.log")), QStringLiteral("History"), zeile, m_defekteKopie))
        return false;
    // The file's entries go behind those already in memory, which are newer because they came in
    // while the file could not be read. With 5 in memory and 2000 in the file, the 5 oldest are
    // dropped.
    m_eintraege.insert(m_eintraege.end(), std::make_move_iterator(gelesen.begin()),
                       std::make_move_iterator(gelesen.end()));
    if (m_eintraege.size() > size_t(MaxEintraege))
        m_eintraege.resize(MaxEintraege);
    m_geladen = true;
    return true;
}

bool TAlarmHistory::Save()
{
    return speichern();
}

bool TAlarmHistory::speichern()
{
    QByteArray bytes;
    // Only a reservation to spare reallocations; longer records still fit.
    bytes.reserve(qsizetype(m_eintraege.size()) * 80);
    for (const tHistoryRecord &e : m_eintraege)
        bytes += zeileSchreiben(e);
    return ProtokollDatei::datei(QStringLiteral("History.log")).schreiben(bytes);
}

void TAlarmHistory::DeleteAll()
{
    const QString pfad = dateiname();
    if (QFileInfo::exists(pfad))
        QFile::remove(pfad);
    m_eintraege.clear();
    // A save still pending would otherwise write the file again, now empty, shortly after it was
    // erased.
    m_takt.verwerfen();
    UpdateDisplay();
}

// ---------------------------------------------------------------- view

int TAlarmHistory::gesamthoehe() const
{
    return Zeile * int(m_eintraege.size());
}

void TAlarmHistory::UpdateDisplay()
{
    if (!Panel || m_malen)
        return;
    // Stays set during the callbacks and the start of scrolling below, so a repaint asked for from
    // there returns at once instead of recursing.
    m_malen = true;
    const int anzahl = int(m_eintraege.size());
    Panel(prozent_zahl_einsetzen(text(LaufzeitTexte::T10800), 1, 0, anzahl));
    m_scroll->nichtPositiv();
    const int versatz = m_scroll->Versatz();
    m_bild.fill(Silber);
    {
        // The block ends the painter before Owner gets the image, so it is not handed over while
        // still being painted on.
        QPainter maler(&m_bild);
        Tabellenzeile::schriftSetzen(maler);
        const QString kam = QStringLiteral("+++");
        const QString ging = QStringLiteral("---");
        for (int i = 0; i < anzahl; ++i) {
            // Skips rows outside the image. With versatz at -3 rows, entries 0 and 1 are skipped,
            // entry 2 lies just above the edge and entry 3 is drawn at y = 0.
            const int y = versatz + Zeile * i;
            if (y < -Zeile || y >= Height())
                continue;
            const tHistoryRecord &e = m_eintraege[size_t(i)];
            Tabellenzeile::malen(maler, y, Width(),
                                 {{SpalteDatum, &e.Datum}, {SpalteZeit, &e.Zeit}, {SpalteArt, e.Art ? &kam : &ging},
                                  {SpalteText, &e.AlarmText}});
        }
    }
    if (Owner)
        Owner(m_bild);
    if (OnScrollPos)
        OnScrollPos(Zeile * anzahl, versatz, Height());
    m_scroll->starten();
    m_malen = false;
}

// ---------------------------------------------------------------- keys and scrolling

void TAlarmHistory::AlarmHandle(uint16_t &action)
{
    constexpr uint16_t Hoch = 324;
    constexpr uint16_t Runter = 327;
    // Other codes keep their value, so the caller can still handle them.
    if (action != Hoch && action != Runter)
        return;
    // A row's y is versatz plus its place in the list, so a growing offset moves the rows down;
    // that is why up takes the positive step.
    m_scroll->verschieben(action == Hoch ? Zeile : -Zeile);
    UpdateDisplay();
    action = 0;
}

} // namespace qvx::rt
