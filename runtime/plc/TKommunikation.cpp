#include "TKommunikation.h"

#include "GTCUnit.h"
#include "PlcDriver.h"
#include "PlcExchange.h"
#include "PlcFehlerText.h"
#include "PlcThreadContext.h"
#include "TBetriebsMeldungen.h"
#include "Treibertabelle.h"
#include "tSprache.h"
#include "udeclare.h"

#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <exception>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace qvx::rt {

namespace {

// Reports waiting for the main thread beyond this many are dropped, oldest first.
constexpr size_t MaxMeldungen = 64;
constexpr int StepMinimumWithoutDriver = 50;
constexpr uint64_t StopSeenMs = 50;
// A block the driver cannot address waits for this tick: until the blocks are made anew.
constexpr uint64_t NieWieder = UINT64_MAX;

// The worker runs below the main thread, as the panel's lowest-priority thread.
void lowerPriority()
{
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

bool isDaten(const std::variant<PlcReadEvent, QString> &m)
{
    const auto *event = std::get_if<PlcReadEvent>(&m);
    return event && event->Zeichen == PlcReadEvent::Daten;
}

} // namespace

TKommunikation::TKommunikation(PlcExchange &exchange, const PlcLinkConfig &config, TBetriebsMeldungen *journal,
                               const tSprache *sprache, PlcDriverRegistry drivers, QObject *parent)
    : QObject(parent)
    , m_exchange(exchange)
    , m_journal(journal)
    , m_sprache(sprache)
    , m_drivers(std::move(drivers))
    , m_pendingConfig(config)
    , m_config(config)
{
    qRegisterMetaType<PlcReadEvent>();
}

TKommunikation::~TKommunikation()
{
    Terminate();
    WaitFor();
}

void TKommunikation::Resume()
{
    if (m_thread.joinable() || Terminated())
        return;
    m_thread = std::thread([this] { Execute(); });
}

void TKommunikation::Terminate()
{
    m_terminated = true;
}

void TKommunikation::WaitFor()
{
    if (m_thread.joinable())
        m_thread.join();
}

void TKommunikation::reconnect(const PlcLinkConfig &config)
{
    {
        std::lock_guard lock(m_configMutex);
        m_pendingConfig = config;
    }
    m_reconnect = true;
}

QString TKommunikation::treiber_name() const
{
    std::lock_guard lock(m_configMutex);
    return Treibertabelle::treiber_name(m_pendingConfig.SPSTreiberKennung);
}

// ---------------------------------------------------------------- worker

void TKommunikation::Execute()
{
    lowerPriority();
    m_threadLaeuft = true;
    m_exchange.updateHealth([](PlcLinkHealth &h) { h.ThreadLaeuft = true; });
    m_context = std::make_unique<PlcThreadContext>(m_exchange, m_config, m_terminated,
                                                   [this](const QString &text) { post(text); });
    m_context->setJournal(m_journal, m_sprache);
    m_context->setTraceSwitch(&m_traceCollected);
    m_passStart = GetTick64();
    m_status = PlcStatus{};
    m_live = m_exchange.stagedBlocks();  // the table as it stands, new or already taken
    while (!Terminated())
        Poll();
    dropDriver();
    m_context.reset();
    m_exchange.updateHealth([](PlcLinkHealth &h) {
        h.ThreadLaeuft = false;
        h.Verbunden = false;
    });
    m_threadLaeuft = false;
}

void TKommunikation::Poll()
{
    const uint64_t start = GetTick64();
    m_transferred = false;
    m_schrittzaehler = m_schrittzaehler >= MaxSchrittzaehler ? 1 : m_schrittzaehler + 1;
    m_exchange.updateHealth([this](PlcLinkHealth &h) { h.Schrittzaehler = m_schrittzaehler; });
    try {
        takeReconnect();
        if (m_config.loaded)
            stepBody();
    } catch (const std::exception &e) {
        onException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        onException(QStringLiteral("?"));
    }
    reportRingFull();
    stretchStep(start);
}

void TKommunikation::takeReconnect()
{
    if (!m_reconnect.exchange(false))
        return;
    PlcLinkConfig config;
    {
        std::lock_guard lock(m_configMutex);
        config = m_pendingConfig;
    }
    if (config.SPSTreiberKennung != m_config.SPSTreiberKennung)
        dropDriver();
    m_config = config;
    m_verbunden = false;
    m_refusedUntil.fill(0);  // another driver or setting may reach them
    m_exchange.clearUnreachable();
    m_sendRefusalsJournalled.clear();
    m_exchange.updateHealth([](PlcLinkHealth &h) { h.Verbunden = false; });
}

void TKommunikation::stepBody()
{
    countFailures();
    if (m_exchange.takeNewBlocks(m_live)) {
        m_blockweiseMelden = 2;  // the rest of this pass and the next whole one
        m_refusedUntil.fill(0);
    }
    if (!m_verbunden) {
        connectDriver();
        return;
    }
    if (const std::optional<WriteRing::Next> next = m_exchange.nextOrder())
        serveOrder(*next);
    else
        readNextBlock();
    if (m_driver && !Terminated())
        m_driver->idleStep();
}

void TKommunikation::countFailures()
{
    // A coupling without data exchange fails every transfer on purpose;
    // that is no reason to connect it again.
    // A PLC that refused a block answered: the link is fine.
    // Nor does a transfer the driver refused without a byte on the line.
    if (m_status.ok() || m_refused) {
        m_fehlerInFolge = 0;
    } else if (m_status.Treiberfehler != PlcFehler::KeineDaten && !m_abgewiesen) {
        ++m_fehlerInFolge;
        ++m_fehlerGesamt;
        if (m_fehlerInFolge >= FailuresBeforeReconnect && m_verbunden) {
            m_verbunden = false;
            linkDown();
            auftraegeVerwerfen();
        }
    }
    m_exchange.updateHealth([this](PlcLinkHealth &h) {
        h.FehlerInFolge = m_fehlerInFolge;
        h.FehlerGesamt = m_fehlerGesamt;
        h.Verbunden = linkSteht();
    });
}

void TKommunikation::connectDriver()
{
    if (!m_driver)
        createDriver();
    PlcStatus status;
    if (m_driver) {
        status = m_driver->open();
    } else {
        status = PlcStatus::fehler(PlcFehler::Initialisierung, PlcFehlerquelle::Runtime);
        if (!m_noDriverJournalled) {
            m_noDriverJournalled = true;
            journal(LaufzeitTexte::T20005, prozent_zahl_einsetzen(text(LaufzeitTexte::T20137), 0, 0,
                                                                   m_config.SPSTreiberKennung));
        }
    }
    if (Terminated())
        return;
    setStatus(status);
    if (status.ok()) {
        m_verbunden = true;
        m_keineDatenJournalled = false;
        m_exchange.setVerbunden(linkSteht());
        return;
    }
    linkDown();
    auftraegeVerwerfen();
    m_context->warte_thread_ms(ReconnectPauseMs);
    SyncRead();
}

void TKommunikation::createDriver()
{
    m_driver = m_drivers.create(m_config.SPSTreiberKennung, *m_context);
    if (m_driver && m_driver->usesPlcPort())
        m_context->createPlcPort(m_config.settings.SPSComPort);
}

void TKommunikation::dropDriver()
{
    m_verbunden = false;
    if (m_driver) {
        try {
            m_driver->close();
        } catch (...) {
            // It is dropped anyway; the exception that led here is journalled.
        }
        m_driver.reset();
    }
    if (m_context)
        m_context->closePlcPort();
}

void TKommunikation::serveOrder(const WriteRing::Next &next)
{
    const int position = next.position;
    if (!(m_attemptedOrders[position] == next.order)) {
        m_attemptedOrders[position] = next.order;
        m_orderAttempts[position] = 0;
    }
    int &attempts = m_orderAttempts[position];
    if (attempts >= MaxOrderAttempts) {
        // It failed (or threw) as often as an order may.
        dropOrder(next, attempts);
    } else {
        ++attempts;
        if (Transfer(next.order, next.report)) {
            m_exchange.orderServed(position);
            attempts = 0;
            // Taken now: a refusal there later is journalled again.
            if (next.order.Art == WriteOrder::Send)
                m_sendRefusalsJournalled.erase(addressText(next.order.AdrHi, next.order.AdrLo));
        } else if (m_abgewiesen && !Terminated()) {
            // It can never be written; journalled once for its words, as a
            // transfer block there would go out every 1.4 s. Keyed by the
            // address as journalled: other addresses share a place in the image.
            const QString adresse = addressText(next.order.AdrHi, next.order.AdrLo);
            dropOrder(next, attempts, m_sendRefusalsJournalled.insert(adresse).second);
            eingabeZuruecknehmen(next.order);
        } else if (m_status.Treiberfehler == PlcFehler::KeineDaten && !Terminated()) {
            // It can never be written; the text is journalled once per connection.
            m_exchange.orderFailed(position, false);
            attempts = 0;
        } else if (m_status.Fehlerquelle == PlcFehlerquelle::Steuerung && !Terminated()) {
            // The PLC answered and refused it: the link stands. Given up
            // after its tries; a transfer block there goes out every 1.4 s,
            // so journalled once for its words.
            m_refused = true;
            if (attempts >= MaxOrderAttempts || !m_driver->ordersRetried()) {
                const QString adresse = addressText(next.order.AdrHi, next.order.AdrLo);
                dropOrder(next, attempts, m_sendRefusalsJournalled.insert(adresse).second);
            }
        } else if (!m_driver->ordersRetried() && !Terminated()) {
            // Its transfer had all its tries: written later, it would
            // overwrite what the PLC holds by then.
            m_exchange.orderFailed(position);
            attempts = 0;
            if (next.order.Art == WriteOrder::Send && m_undeliveredJournalled.insert(orderKey(next.order)).second)
                journalOrder(LaufzeitTexte::T20138, next.order);
        } else if (attempts >= MaxOrderAttempts && !Terminated()) {
            dropOrder(next, attempts);
        }
    }
    m_exchange.markOrderDone();
}

// An order's address and words: a transfer block that goes out again and
// again with the same words is journalled once while the line is dead.
QString TKommunikation::orderKey(const WriteOrder &order) const
{
    std::vector<uint8_t> bytes(2 * size_t(order.Anzahl));
    m_exchange.readWriteImage(PlcImage::indexOf(order.AdrHi, order.AdrLo), bytes.data(), order.Anzahl);
    return addressText(order.AdrHi, order.AdrLo) +
           QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())).toHex());
}

// The entry showed its value at once; words the driver cannot address are
// never read, so the main thread is told not to show what their place in the
// image holds.
void TKommunikation::eingabeZuruecknehmen(const WriteOrder &order)
{
    if (order.Art == WriteOrder::Send)
        unerreichbarMelden(order.AdrHi, order.AdrLo, order.Anzahl);
}

void TKommunikation::dropOrder(const WriteRing::Next &next, int attempts, bool melden)
{
    m_exchange.orderFailed(next.position);
    m_orderAttempts[next.position] = 0;
    if (melden)
        journalWords(LaufzeitTexte::T20133, next.order.AdrHi, next.order.AdrLo, attempts);
}

void TKommunikation::journalWords(const LaufzeitText &lt, uint16_t adrHi, uint16_t adrLo, int number)
{
    journalWords(lt, adrHi, adrLo, number, m_status);
}

void TKommunikation::journalWords(const LaufzeitText &lt, uint16_t adrHi, uint16_t adrLo, int number,
                                  const PlcStatus &status)
{
    QString message = prozent_text_einsetzen(text(lt), addressText(adrHi, adrLo));
    message = prozent_zahl_einsetzen(message, 0, 0, number);
    journal(LaufzeitTexte::T20005, prozent_text_einsetzen(message, statusText(status)));
}

// Without a link no order waits: a value or key word written half a minute
// later would overwrite what the PLC holds by then. Sends are journalled as
// not written.
void TKommunikation::auftraegeVerwerfen()
{
    const std::vector<WriteOrder> dropped = m_exchange.linkLost();
    m_orderAttempts.fill(0);
    m_attemptedOrders.fill(WriteOrder{});
    if (dropped.empty())
        return;
    m_exchange.markOrderDone();
    // A transfer block queued again and again while the line was dead fills
    // the ring with sends of one address: each address is journalled once.
    std::set<QString> journalled;
    for (const WriteOrder &order : dropped)
        if (order.Art == WriteOrder::Send && journalled.insert(addressText(order.AdrHi, order.AdrLo)).second)
            journalOrder(LaufzeitTexte::T20138, order);
}

// `lt` with the order's address, then the status.
void TKommunikation::journalOrder(const LaufzeitText &lt, const WriteOrder &order)
{
    const QString message = prozent_text_einsetzen(text(lt), addressText(order.AdrHi, order.AdrLo));
    journal(LaufzeitTexte::T20005, prozent_text_einsetzen(message, statusText(m_status)));
}

void TKommunikation::readNextBlock()
{
    for (int step = 1; step <= BlockTableEntries; ++step) {
        const int position = (m_currentBlock + step) % BlockTableEntries;
        if (position == 0)
            passEnded();
        const PlcBlock &block = m_live[position];
        if (!block.aktiv || blockWaits(position))
            continue;
        WriteOrder fetch;
        fetch.Art = WriteOrder::Fetch;
        fetch.AdrHi = block.AdrHi;
        fetch.AdrLo = block.AdrLo;
        fetch.Anzahl = lesbareWorte(block);
        blockRead(position, block, Transfer(fetch, false));
        return;
    }
}

// A block that runs past the words the driver can address is read up to
// there; the rest is left out (journalled once). A block whose first word
// is out of reach keeps its length: its transfer is refused as a whole.
uint16_t TKommunikation::lesbareWorte(const PlcBlock &block)
{
    uint16_t anzahl = block.Anzahl;
    while (anzahl > 1 && !m_driver->adressierbar(block.AdrHi, block.AdrLo, anzahl).ok())
        --anzahl;
    if (anzahl == block.Anzahl || !m_driver->adressierbar(block.AdrHi, block.AdrLo, anzahl).ok())
        return block.Anzahl;
    // The rest keeps the block's AdrHi, as the words of the address table do.
    const auto restLo = uint16_t(block.AdrLo + anzahl), restWorte = uint16_t(block.Anzahl - anzahl);
    unerreichbarMelden(block.AdrHi, restLo, restWorte);
    if (m_refusalsJournalled.insert(PlcImage::indexOf(block.AdrHi, restLo)).second)
        journalWords(LaufzeitTexte::T20141, block.AdrHi, restLo, restWorte,
                     m_driver->adressierbar(block.AdrHi, restLo, restWorte));
    return anzahl;
}

// Each of the words the driver cannot address by itself: the others of a
// refused transfer may well be read in another.
void TKommunikation::unerreichbarMelden(uint16_t adrHi, uint16_t adrLo, int anzahl)
{
    for (int k = 0; k < anzahl; ++k) {
        const auto lo = uint16_t(adrLo + k);
        if (!m_driver->adressierbar(adrHi, lo, 1).ok())
            m_exchange.markUnreachable(adrHi, lo, 1);
    }
}

bool TKommunikation::blockWaits(int position) const
{
    return m_refusedUntil[position] != 0 && GetTick64() < m_refusedUntil[position];
}

// A block read goes on to the next one; so does one the PLC refused, which
// waits (journalled once) while the others keep their turns, and one the
// driver cannot address, which is left out (journalled once). Any other
// failure reads the same block again.
void TKommunikation::blockRead(int position, const PlcBlock &block, bool ok)
{
    const int wort = PlcImage::indexOf(block.AdrHi, block.AdrLo);
    const bool abgewiesen = !ok && m_abgewiesen && !Terminated();
    m_refused = !ok && !abgewiesen && m_status.Fehlerquelle == PlcFehlerquelle::Steuerung && !Terminated();
    if (ok) {
        m_refusedUntil[position] = 0;
        m_refusalsJournalled.erase(wort);
    } else if (abgewiesen || m_refused) {
        m_refusedUntil[position] = abgewiesen ? NieWieder : GetTick64() + RefusedBlockPauseMs;
        if (abgewiesen)
            unerreichbarMelden(block.AdrHi, block.AdrLo, block.Anzahl);
        if (m_refusalsJournalled.insert(wort).second)
            journalWords(abgewiesen ? LaufzeitTexte::T20141 : LaufzeitTexte::T20140, block.AdrHi, block.AdrLo,
                         block.Anzahl);
    }
    if (ok || m_refused || abgewiesen)
        m_currentBlock = position;
}

void TKommunikation::passEnded()
{
    const uint64_t now = GetTick64();
    const auto zykluszeit = static_cast<int32_t>(now - m_passStart);
    m_passStart = now;
    if (m_blockweiseMelden > 0)
        --m_blockweiseMelden;
    m_exchange.updateHealth([zykluszeit](PlcLinkHealth &h) {
        h.Zykluszeit = zykluszeit;
        ++h.Durchlaeufe;
    });
    if (m_driver && m_driver->reportsPassEnd())
        m_context->newData();
}

bool TKommunikation::Transfer(const WriteOrder &order, bool report)
{
    m_transferred = true;
    m_refused = false;
    const bool send = order.Art == WriteOrder::Send;
    PlcStatus status = m_driver->adressierbar(order.AdrHi, order.AdrLo, order.Anzahl);
    m_abgewiesen = !status.ok();
    if (m_abgewiesen) {
        // Not a byte goes out for it.
    } else if (send) {
        m_exchange.copyWriteToRead(PlcImage::indexOf(order.AdrHi, order.AdrLo), order.Anzahl);
        logFlow(order);
        status = m_driver->writeOrder(order);
    } else {
        logFlow(order);
        const PlcBlock block{1, 0, order.AdrLo, order.AdrHi, order.Anzahl};
        status = m_driver->readBlock(block);
    }
    setStatus(status);
    if (Terminated())
        return status.ok();
    if (!status.ok()) {
        // A coupling without data exchange answers as it can: its link stands.
        if (status.Treiberfehler == PlcFehler::KeineDaten)
            linkUp();
        journalKeineDaten();
        SyncRead();
        return false;
    }
    linkUp();
    m_undeliveredJournalled.clear();
    // A new picture request is not kept waiting for the end of the pass, nor
    // are the first values of a new picture.
    if (!send && (m_exchange.watchedWordChanged() || m_blockweiseMelden > 0))
        SyncRead();
    if (m_context->zyklusFertig()) {
        SyncRead();
        m_context->clearZyklusFertig();
        m_driver->afterReadPass();
    }
    if (send || report)
        SyncRead();
    return true;
}

void TKommunikation::journalKeineDaten()
{
    if (m_status.Treiberfehler != PlcFehler::KeineDaten || m_keineDatenJournalled)
        return;
    m_keineDatenJournalled = true;
    journal(LaufzeitTexte::T20005, statusText(m_status));
    post(statusText(m_status));  // and a line in the debug panel's trace
}

void TKommunikation::setStatus(const PlcStatus &status)
{
    m_status = status;
    m_exchange.updateHealth([&status](PlcLinkHealth &h) {
        h.Treiberfehler = status.code();
        h.Fehlerquelle = status.source();
        h.FehlerDB = status.FehlerDB;
        h.FehlerAdresse = status.FehlerAdresse;
        h.FehlerLaenge = status.FehlerLaenge;
    });
}

void TKommunikation::SyncRead()
{
    PlcReadEvent event;
    event.Zeichen = m_status.ok() ? PlcReadEvent::Daten : PlcReadEvent::Fehler;
    event.status = m_status;
    post(event);
}

void TKommunikation::onException(const QString &what)
{
    setStatus(PlcStatus::fehler(PlcFehler::Unbekannt, PlcFehlerquelle::Runtime));
    m_exchange.updateHealth([](PlcLinkHealth &h) {
        ++h.Ausnahmen;
        h.Verbunden = false;
    });
    if (!m_exceptionJournalled) {
        m_exceptionJournalled = true;
        journal(LaufzeitTexte::T20005, prozent_text_einsetzen(text(LaufzeitTexte::T20134), what));
    }
    // The driver is made anew in the next step; its orders wait for that
    // connection and are dropped only when it fails.
    dropDriver();
    if (!Terminated())
        SyncRead();
}

void TKommunikation::linkDown()
{
    if (m_linkLost)
        return;
    m_linkLost = true;
    journal(LaufzeitTexte::T20005, prozent_text_einsetzen(text(LaufzeitTexte::T20135), statusText(m_status)));
}

void TKommunikation::linkUp()
{
    m_exceptionJournalled = false;
    if (!m_linkLost)
        return;
    // Journalled before orders are taken: whoever sees the link up finds it told.
    journal(LaufzeitTexte::T20002, text(LaufzeitTexte::T20136));
    m_linkLost = false;
    m_exchange.setVerbunden(linkSteht());
}

// A port that opens says nothing about the PLC behind it (a serial line
// opens without a peer): once the link was lost, orders are taken again
// only after a transfer went through.
bool TKommunikation::linkSteht() const
{
    return m_verbunden && !m_linkLost;
}

void TKommunikation::reportRingFull()
{
    const int32_t ringVoll = m_exchange.health().RingVoll;
    if (ringVoll <= m_ringVollSeen)
        return;
    m_ringVollSeen = ringVoll;
    if (Terminated())
        return;
    PlcReadEvent event;
    event.Zeichen = PlcReadEvent::Fehler;
    event.status = PlcStatus::fehler(PlcFehler::PufferUeberlauf, PlcFehlerquelle::Runtime);
    post(event);
}

void TKommunikation::stretchStep(uint64_t start)
{
    int minimum = m_driver ? m_driver->minimumStepMs() : StepMinimumWithoutDriver;
    // A driver that waits inside its transfers gets no pause, but a step
    // without a transfer must not spin.
    if (minimum <= 0 && !m_transferred)
        minimum = 1;
    // The rest of the step in a few sleeps, not one wake-up per millisecond;
    // a stop is still seen within StopSeenMs.
    for (uint64_t vergangen = GetTick64() - start; !Terminated() && vergangen < static_cast<uint64_t>(minimum);
         vergangen = GetTick64() - start)
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::min<uint64_t>(static_cast<uint64_t>(minimum) - vergangen, StopSeenMs)));
    const auto schrittzeit = static_cast<int32_t>(GetTick64() - start);
    m_exchange.updateHealth([schrittzeit](PlcLinkHealth &h) { h.Schrittzeit = schrittzeit; });
}

void TKommunikation::logFlow(const WriteOrder &order)
{
    if (!m_config.settings.DriverFlowLogging)
        return;
    const bool send = order.Art == WriteOrder::Send;
    QString message;
    if (m_config.SPSSteuerungsTyp == 1) {
        message = text(send ? LaufzeitTexte::T20100 : LaufzeitTexte::T20102);
        message = prozent_zahl_einsetzen(message, 3, 0, order.AdrHi);
        message = prozent_zahl_einsetzen(message, 3, 0, order.AdrLo);
    } else {
        message = text(send ? LaufzeitTexte::T20101 : LaufzeitTexte::T20103);
        message = prozent_zahl_einsetzen(message, 5, 0, order.AdrLo);
    }
    journal(LaufzeitTexte::T20001, prozent_zahl_einsetzen(message, 2, 0, order.Anzahl));
}

void TKommunikation::journal(const LaufzeitText &kind, const QString &message)
{
    if (m_journal)
        m_journal->insert(datum_text(), zeit_text(), text(kind),
                          Treibertabelle::treiber_name(m_config.SPSTreiberKennung), message);
}

QString TKommunikation::text(const LaufzeitText &lt) const
{
    return m_sprache ? m_sprache->GT(lt) : lt.standardText();
}

QString TKommunikation::addressText(uint16_t adrHi, uint16_t adrLo) const
{
    if (m_config.SPSSteuerungsTyp == 1)
        return QStringLiteral("DB%1,DW%2").arg(adrHi).arg(adrLo);
    return QStringLiteral("[%1]").arg(PlcImage::indexOf(adrHi, adrLo));
}

QString TKommunikation::statusText(const PlcStatus &status) const
{
    return PlcFehlerText::fehlerquelle_text(status.source(), m_sprache) +
           PlcFehlerText::fehler_text(status, m_sprache);
}

// ---------------------------------------------------------------- reports

void TKommunikation::post(Meldung meldung)
{
    if (Terminated())
        return;
    bool wake = false;
    {
        std::lock_guard lock(m_meldungMutex);
        // A "#" right behind another one tells the main thread nothing new.
        if (isDaten(meldung) && !m_meldungen.empty() && isDaten(m_meldungen.back()))
            return;
        if (m_meldungen.size() >= MaxMeldungen && !makeRoom(std::holds_alternative<QString>(meldung)))
            return;
        wake = m_meldungen.empty();
        m_meldungen.push_back(std::move(meldung));
    }
    if (wake)
        QMetaObject::invokeMethod(this, &TKommunikation::deliver, Qt::QueuedConnection);
}

// A full queue drops driver traces before reports: the oldest trace gives
// way; when only reports wait, a new trace is dropped, or else the oldest
// report. Called under the queue's lock.
bool TKommunikation::makeRoom(bool forTrace)
{
    const auto trace = std::find_if(m_meldungen.begin(), m_meldungen.end(),
                                    [](const Meldung &m) { return std::holds_alternative<QString>(m); });
    if (trace != m_meldungen.end())
        m_meldungen.erase(trace);
    else if (forTrace)
        return false;
    else
        m_meldungen.pop_front();
    return true;
}

void TKommunikation::deliver()
{
    std::deque<Meldung> meldungen;
    {
        std::lock_guard lock(m_meldungMutex);
        meldungen.swap(m_meldungen);
    }
    for (const Meldung &meldung : meldungen) {
        if (Terminated())
            return;
        if (const auto *event = std::get_if<PlcReadEvent>(&meldung))
            emit OnRead(*event);
        else
            emit OnDebug(std::get<QString>(meldung));
    }
}

} // namespace qvx::rt
