#include "TBetriebsMeldungen.h"

#include "LaufzeitText.h"
#include "Paths.h"
#include "SafeFile.h"
#include "TSettings.h"
#include "tSprache.h"
#include "udeclare.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>

namespace qvx::rt {

namespace {

constexpr QStringView Tag = u"-Message(";
constexpr int Felder = 5;
constexpr int ScrollTakt = 20;
constexpr int Startgroesse = 100;
constexpr uint32_t Silber = 0xFFC0C0C0;
constexpr int Spalten[Felder] = {3, 86, 156, 246, 396};
constexpr int TextY = 3;

// The view offset kept between "last row at the bottom" and 0.
int geklemmt(int versatz, int sichthoehe, int gesamt)
{
    return std::min(std::max(versatz, std::min(0, sichthoehe - gesamt)), 0);
}

// Position just behind the first record tag of the line that stands outside
// a quoted text; -1 when there is none.
qsizetype tagEnde(QStringView zeile)
{
    bool inQuotes = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        if (zeile[i] == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (!inQuotes && zeile.mid(i).startsWith(Tag))
            return i + Tag.size();
    }
    return -1;
}

bool gequotet(const QString &feld)
{
    return feld.size() >= 2 && feld.front() == QLatin1Char('"') && feld.back() == QLatin1Char('"');
}

// One line of the file as an entry; `heil` tells whether it was a whole record.
bool zeileLesen(const QByteArray &bytes, tMeldungItem &eintrag, bool &heil)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString zeile = utf8(bytes);
    if (zeile.startsWith(QChar(0xFEFF)))
        zeile.remove(0, 1);
    heil = !utf8.hasError();
    const qsizetype ende = tagEnde(zeile);
    if (ende < 0) {
        heil = heil && zeile.trimmed().isEmpty();
        return false;
    }
    QString rest = zeile.mid(ende);
    QString *ziele[Felder] = {&eintrag.Datum, &eintrag.Zeit, &eintrag.Art, &eintrag.Besitzer, &eintrag.Meldung};
    for (QString *ziel : ziele) {
        const QString feld = naechstes_feld(rest);
        heil = heil && gequotet(feld);
        *ziel = feld_entquoten(feld);
    }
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
    : m_bild(Startgroesse, Startgroesse, QImage::Format_RGB32)
{
    ScrollTimer = new QTimer;
    ScrollTimer->setInterval(ScrollTakt);
    QObject::connect(ScrollTimer, &QTimer::timeout, [this] { ScrollTimerTimer(); });
    eintragen(datum_text(), zeit_text(), text(LaufzeitTexte::T20002), text(LaufzeitTexte::T20003),
              text(LaufzeitTexte::T20119));
}

TBetriebsMeldungen::~TBetriebsMeldungen()
{
    delete ScrollTimer;
    std::lock_guard lock(m_mutex);
    if (m_geladen)
        speichern();
}

QString TBetriebsMeldungen::dateiname()
{
    return Paths::findNoCase(Paths::runtimeFolder(QStringLiteral("history")), QStringLiteral("Meldung.log"));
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
    if (!m_geladen)
        laden();
    // The callers hand over texts as they are shown; none is in the OEM code page.
    m_eintraege.insert(m_eintraege.begin(),
                       tMeldungItem{datum, Zeit, art.left(MaxZeichen), Besitzer.left(MaxZeichen), msg.left(MaxZeichen)});
    begrenzen();
    if (m_geladen)
        speichern();
}

void TBetriebsMeldungen::begrenzen()
{
    if (m_eintraege.size() > size_t(MaxEintraege))
        m_eintraege.resize(MaxEintraege);
}

int TBetriebsMeldungen::Anzahl() const
{
    std::lock_guard lock(m_mutex);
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

bool TBetriebsMeldungen::laden()
{
    const QString pfad = dateiname();
    if (!QFileInfo::exists(pfad) && !SafeFile::write(pfad, QByteArray()))
        return false;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inhalt = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        return false;
    std::vector<tMeldungItem> gelesen;
    bool beschaedigt = false;
    for (QByteArray zeile : inhalt.split('\n')) {
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        tMeldungItem eintrag;
        bool heil = true;
        if (zeileLesen(zeile, eintrag, heil))
            gelesen.push_back(std::move(eintrag));
        beschaedigt = beschaedigt || !heil;
    }
    if (beschaedigt) {
        // Kept as it was before the first rewrite; without that copy the file stays untouched.
        const QString kopie = QFileInfo(pfad).dir().filePath(
            QStringLiteral("Meldung-defekt-%1.log").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmsszzz"))));
        if (!SafeFile::write(kopie, inhalt))
            return false;
        m_defekteKopie = kopie;
    }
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
    bytes.reserve(qsizetype(m_eintraege.size()) * 100);
    for (const tMeldungItem &e : m_eintraege)
        bytes += zeileSchreiben(e);
    return SafeFile::write(dateiname(), bytes);
}

void TBetriebsMeldungen::DeleteAll()
{
    std::lock_guard lock(m_mutex);
    const QString pfad = dateiname();
    if (QFileInfo::exists(pfad))
        QFile::remove(pfad);
    m_eintraege.clear();
}

// ---------------------------------------------------------------- view

void TBetriebsMeldungen::setWidth(int breite)
{
    if (breite == Width() || breite <= 0)
        return;
    m_bild = QImage(breite, Height(), QImage::Format_RGB32);
    UpdateDisplay();
}

void TBetriebsMeldungen::setHeight(int hoehe)
{
    if (hoehe == Height() || hoehe <= 0)
        return;
    m_bild = QImage(Width(), hoehe, QImage::Format_RGB32);
    UpdateDisplay();
}

void TBetriebsMeldungen::UpdateDisplay()
{
    std::lock_guard lock(m_mutex);
    if (!Panel || m_malen)
        return;
    m_malen = true;
    if (!m_geladen)
        laden();
    const int anzahl = int(m_eintraege.size());
    Panel(prozent_zahl_einsetzen(text(LaufzeitTexte::T10805), 1, 0, anzahl));
    m_versatz = std::min(m_versatz, 0);
    m_bild.fill(Silber);
    {
        QPainter maler(&m_bild);
        QFont schrift(QStringLiteral("Calibri"));
        schrift.setPointSize(12);
        maler.setFont(schrift);
        for (int i = 0; i < anzahl; ++i) {
            const int y = m_versatz + Zeilenhoehe * i;
            if (y >= -Zeilenhoehe && y < Height())
                zeileMalen(maler, m_eintraege[size_t(i)], y);
        }
    }
    if (Owner)
        Owner(m_bild);
    if (OnScrollPos)
        OnScrollPos(Zeilenhoehe * anzahl, m_versatz, Height());
    if (!ScrollTimer->isActive())
        ScrollTimer->start();
    m_malen = false;
}

void TBetriebsMeldungen::zeileMalen(QPainter &maler, const tMeldungItem &e, int y)
{
    maler.fillRect(0, y, Width(), Zeilenhoehe, Qt::white);
    maler.setPen(Qt::black);
    const QString *texte[Felder] = {&e.Datum, &e.Zeit, &e.Art, &e.Besitzer, &e.Meldung};
    for (int k = 0; k < Felder; ++k)
        maler.drawText(QRect(Spalten[k], y + TextY, Width(), Zeilenhoehe - TextY), Qt::AlignLeft | Qt::AlignTop,
                       *texte[k]);
}

// ---------------------------------------------------------------- keys and scrolling

void TBetriebsMeldungen::MeldungenHandle(uint16_t &action)
{
    constexpr uint16_t Hoch = 324;
    constexpr uint16_t Runter = 327;
    if (action != Hoch && action != Runter)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_versatz = geklemmt(m_versatz + (action == Hoch ? Zeilenhoehe : -Zeilenhoehe), Height(),
                             Zeilenhoehe * int(m_eintraege.size()));
    }
    action = 0;
    UpdateDisplay();
}

void TBetriebsMeldungen::MouseDown(int, int y)
{
    m_startY = m_aktuelleY = m_letzteY = y;
    m_gedrueckt = true;
    m_tippen = true;
    m_tempo = 0;
}

void TBetriebsMeldungen::MouseMove(int, int y)
{
    m_letzteY = m_aktuelleY;
    m_aktuelleY = y;
    if (!m_gedrueckt)
        return;
    if (std::abs(y - m_startY) > 5)
        m_tippen = false;
    {
        std::lock_guard lock(m_mutex);
        m_versatz = geklemmt(m_versatz + (m_aktuelleY - m_letzteY), Height(),
                             Zeilenhoehe * int(m_eintraege.size()));
    }
    UpdateDisplay();
}

void TBetriebsMeldungen::MouseUp(int, int y)
{
    if (!m_gedrueckt)
        return;
    m_gedrueckt = false;
    m_tempo = m_startY - y;
}

void TBetriebsMeldungen::MouseEnter()
{
    m_innen = true;
}

void TBetriebsMeldungen::MouseLeave()
{
    m_innen = false;
}

void TBetriebsMeldungen::ScrollTimerTimer()
{
    if (m_tempo == 0)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_versatz = geklemmt(m_versatz - m_tempo, Height(), Zeilenhoehe * int(m_eintraege.size()));
    }
    m_tempo += m_tempo > 0 ? -1 : 1;
    if (m_tempo == 0)
        m_startY = m_aktuelleY;
    if (std::abs(m_tempo) > 5)
        m_tippen = false;
    UpdateDisplay();
}

} // namespace qvx::rt
