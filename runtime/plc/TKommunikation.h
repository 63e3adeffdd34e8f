#pragma once

#include "LaufzeitText.h"
#include "PlcDriverRegistry.h"
#include "PlcLinkConfig.h"
#include "PlcReadEvent.h"
#include "PlcStatus.h"
#include "WriteRing.h"

#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <variant>

namespace qvx::rt {

class PlcDriver;
class PlcExchange;
class PlcThreadContext;
class TBetriebsMeldungen;
class tSprache;

// The communication thread. It owns the driver of the project's driver id,
// connects it, and works in poll steps: a step serves one pending order of
// the write ring or reads the next block of the live block table into the
// read image. It meets the main thread only through the PlcExchange and its
// reports, which it queues: OnRead and OnDebug are emitted in the thread that
// owns this object (the main thread) and the worker never waits for them.
//
// Created suspended: Resume starts the worker. Terminate asks it to stop (a
// driver wait ends at once), WaitFor joins it; the destructor does both.
class TKommunikation : public QObject {
    Q_OBJECT
public:
    // A write order that failed this many times is given up.
    static constexpr int MaxOrderAttempts = 10;
    // This many failed steps in a row and the driver is connected anew.
    static constexpr int FailuresBeforeReconnect = 10;
    // Pause after a failed connection before it is reported.
    static constexpr int ReconnectPauseMs = 500;
    // The step counter starts again at 1 after this value.
    static constexpr int32_t MaxSchrittzaehler = 2147483637;
    // A block the PLC refused is read again only after this pause; the other
    // blocks keep their turns meanwhile.
    static constexpr int RefusedBlockPauseMs = 2000;

    // `journal` and `sprache` may be null; when given they must be safe to
    // use from the worker and outlive this object.
    TKommunikation(PlcExchange &exchange, const PlcLinkConfig &config, TBetriebsMeldungen *journal = nullptr,
                   const tSprache *sprache = nullptr,
                   PlcDriverRegistry drivers = PlcDriverRegistry::standard(), QObject *parent = nullptr);
    ~TKommunikation() override;

    void Resume();
    void Terminate();
    void WaitFor();
    bool Terminated() const { return m_terminated.load(); }
    // ThreadLaeuft: the worker's body is running.
    bool ThreadLaeuft() const { return m_threadLaeuft.load(); }

    // The settings changed: connect anew with these values in the next step.
    void reconnect(const PlcLinkConfig &config);

    // Whether the driver's byte traces are wanted (the debug panel collects
    // them); on until told otherwise.
    void setTraceCollected(bool on) { m_traceCollected = on; }

    // treiber_name of the configured driver id.
    QString treiber_name() const;

signals:
    // The read event: "#" new data or order done, "!" error with source and code.
    void OnRead(const qvx::rt::PlcReadEvent &event);
    // A trace line of the driver.
    void OnDebug(const QString &text);

private:
    using Meldung = std::variant<PlcReadEvent, QString>;

    // ---- worker ----
    void Execute();
    void Poll();
    void stepBody();
    void takeReconnect();
    void countFailures();
    void connectDriver();
    void createDriver();
    void dropDriver();
    void serveOrder(const WriteRing::Next &next);
    void dropOrder(const WriteRing::Next &next, int attempts, bool melden = true);
    // An error entry: `lt` with the words' address and `number`, then the status.
    // After an entry the driver refused to address: its words are not shown as read.
    void eingabeZuruecknehmen(const WriteOrder &order);
    void journalWords(const LaufzeitText &lt, uint16_t adrHi, uint16_t adrLo, int number);
    void journalWords(const LaufzeitText &lt, uint16_t adrHi, uint16_t adrLo, int number, const PlcStatus &status);
    void auftraegeVerwerfen();
    void journalOrder(const LaufzeitText &lt, const WriteOrder &order);
    QString orderKey(const WriteOrder &order) const;
    void readNextBlock();
    // The words of `block` to read: up to the first the driver cannot address.
    uint16_t lesbareWorte(const PlcBlock &block);
    // Tells the main thread which of these words the driver cannot address.
    void unerreichbarMelden(uint16_t adrHi, uint16_t adrLo, int anzahl);
    bool blockWaits(int position) const;
    void blockRead(int position, const PlcBlock &block, bool ok);
    void passEnded();
    bool Transfer(const WriteOrder &order, bool report);
    void setStatus(const PlcStatus &status);
    void journalKeineDaten();
    void SyncRead();
    void onException(const QString &what);
    void linkDown();
    void linkUp();
    bool linkSteht() const;
    void reportRingFull();
    void stretchStep(uint64_t start);
    void logFlow(const WriteOrder &order);
    void journal(const LaufzeitText &kind, const QString &message);
    QString text(const LaufzeitText &lt) const;
    QString addressText(uint16_t adrHi, uint16_t adrLo) const;
    QString statusText(const PlcStatus &status) const;

    // ---- reports ----
    void post(Meldung meldung);
    bool makeRoom(bool forTrace);
    void deliver();

    PlcExchange &m_exchange;
    TBetriebsMeldungen *m_journal;
    const tSprache *m_sprache;
    const PlcDriverRegistry m_drivers;

    std::atomic<bool> m_terminated{false};
    std::atomic<bool> m_threadLaeuft{false};
    std::atomic<bool> m_reconnect{true};  // set at start so that the first step connects
    std::atomic<bool> m_traceCollected{true};
    std::thread m_thread;

    mutable std::mutex m_configMutex;
    PlcLinkConfig m_pendingConfig;  // guarded by m_configMutex

    std::mutex m_meldungMutex;
    std::deque<Meldung> m_meldungen;  // guarded by m_meldungMutex

    // Owned by the worker while it runs.
    PlcLinkConfig m_config;
    std::unique_ptr<PlcThreadContext> m_context;
    std::unique_ptr<PlcDriver> m_driver;
    PlcStatus m_status;
    bool m_verbunden = false;
    bool m_transferred = false;  // the current step called the driver for a block or order
    int32_t m_schrittzaehler = 0;
    int32_t m_fehlerInFolge = 0;
    int32_t m_fehlerGesamt = 0;
    PlcBlockTable m_live{};
    int m_currentBlock = 0;
    uint64_t m_passStart = 0;
    // Pass ends until which every block read is reported (a new picture's
    // fields show as their blocks arrive).
    int m_blockweiseMelden = 0;
    // The tick before which a block the PLC refused is not read again, by
    // table position; 0 for a block read as usual.
    std::array<uint64_t, BlockTableEntries> m_refusedUntil{};
    std::set<int> m_refusalsJournalled;  // first words of the refused blocks journalled
    std::set<QString> m_undeliveredJournalled;  // orders dropped undelivered since the last transfer went through
    std::set<QString> m_sendRefusalsJournalled;  // addresses of the sends the driver refused, journalled
    bool m_refused = false;  // the last transfer was refused by the PLC, which answered
    // The driver refused the last transfer itself, before a byte went out: it
    // says nothing about the link, and the words can never be reached.
    bool m_abgewiesen = false;
    std::array<int, WriteRing::Entries> m_orderAttempts{};
    std::array<WriteOrder, WriteRing::Entries> m_attemptedOrders{};
    int32_t m_ringVollSeen = 0;
    bool m_linkLost = false;
    bool m_exceptionJournalled = false;
    bool m_noDriverJournalled = false;
    bool m_keineDatenJournalled = false;  // the no-data text, once per connection
};

} // namespace qvx::rt
