// The communication thread running for real against the address master and
// the exchange: the demo driver, and a scripted driver that records what it
// is asked for and fails in the ways a PLC link fails.
#include "DemoDriver.h"
#include "Ereigniswarten.h"
#include "KeineDatenTreiber.h"
#include "PlcExchange.h"
#include "PlcThreadContext.h"
#include "PtyPair.h"
#include "TComm.h"
#include "TKommunikation.h"
#include "Treibertabelle.h"
#include "tVarTyp.h"
#include "tadrmaster.h"

#include <QCoreApplication>

#include <modbus.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace qvx::rt;
using namespace std::chrono_literals;

namespace {

// A journal that the communication thread may write while the test reads it.
class SharedJournal : public TBetriebsMeldungen {
public:
    // Only three of the five texts given to insert() are kept; the first two are dropped.
    struct Entry {
        QString art, besitzer, msg;
    };
    void insert(const QString &, const QString &, const QString &art, const QString &besitzer,
                const QString &msg) override
    {
        // push_back may move the whole vector, so a reader without the lock could walk freed
        // memory.
        std::lock_guard lock(m_mutex);
        m_entries.push_back({art, besitzer, msg});
    }
    // Hands out a copy made under the lock, which the caller can walk without holding it.
    std::vector<Entry> entries() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    int count(const QString &fragment) const
    {
        int n = 0;
        // Must not lock here: entries() takes the same mutex, and std::mutex cannot be locked
        // twice by one thread. Matching is by fragment, so a short text also counts longer
        // messages that contain it.
        for (const Entry &e : entries())
            n += e.msg.contains(fragment) ? 1 : 0;
        return n;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

// How the scripted driver behaves, and what it was asked; shared between the
// test and the communication thread.
struct Script {
    // Fail answers "busy" at once, Throw raises a runtime_error, Silent times out after about 30
    // ms, and Hold blocks until the mode changes or the thread is told to end.
    enum Mode { Ok, Fail, Throw, Silent, Hold };
    // One mode for each driver call, so a test can break reading while writing still works. They
    // are atomic because tests switch them while the thread runs.
    std::atomic<Mode> open{Ok}, read{Ok}, write{Ok};
    // Counted apart to tell a new driver object from the same one connecting again.
    std::atomic<int> created{0}, opens{0};
    std::atomic<int> comPortAtOpen{0};
    // True only while a call sits in Hold; tests wait for it to be sure that the thread is blocked
    // inside the driver.
    std::atomic<bool> holding{false};

    std::vector<PlcBlock> reads() const { return locked(m_reads); }
    std::vector<WriteOrder> writes() const { return locked(m_writes); }
    void clearReads()
    {
        std::lock_guard lock(m_mutex);
        m_reads.clear();
    }
    void recordRead(const PlcBlock &b)
    {
        std::lock_guard lock(m_mutex);
        m_reads.push_back(b);
    }
    void recordWrite(const WriteOrder &o)
    {
        std::lock_guard lock(m_mutex);
        m_writes.push_back(o);
    }

private:
    // The copy to be returned is made before the guard lets go, so no caller sees a vector that is
    // being changed.
    template <class T>
    std::vector<T> locked(const std::vector<T> &v) const
    {
        std::lock_guard lock(m_mutex);
        return v;
    }
    mutable std::mutex m_mutex;
    std::vector<PlcBlock> m_reads;
    std::vector<WriteOrder> m_writes;
};

// The demo driver (start values, simulation) with scripted faults.
class ScriptedDriver : public DemoDriver {
public:
    ScriptedDriver(PlcThreadContext &context, Script &script)
        : DemoDriver(context)
        , m_script(script)
    {
        ++m_script.created;
    }

    PlcStatus open() override
    {
        // Counted before the outcome is known, so failed and throwing attempts count as well.
        ++m_script.opens;
        m_context.Debug(QStringLiteral("open %1").arg(m_script.opens.load()));
        // Taken from the context at each connect, which shows whether a reconnect brought new
        // settings.
        m_script.comPortAtOpen = m_context.config().settings.SPSComPort;
        const PlcStatus s = act(m_script.open);
        // The demo's own open() runs only when the script lets the call succeed.
        return s.ok() ? DemoDriver::open() : s;
    }
    PlcStatus readBlock(const PlcBlock &block) override
    {
        // Recorded before acting, so a block whose read fails or throws is in the list too.
        m_script.recordRead(block);
        // Stores nothing in the read image, so values seen there in these tests do not come from
        // this call.
        return act(m_script.read);
    }
    PlcStatus writeOrder(const WriteOrder &order) override
    {
        // Recorded before acting: an order refused ten times appears ten times in writes().
        m_script.recordWrite(order);
        return act(m_script.write);
    }

private:
    // Takes the atomic itself and not its value, because Hold has to notice when the test changes
    // the mode.
    PlcStatus act(const std::atomic<Script::Mode> &mode)
    {
        switch (mode.load()) {
        case Script::Ok:
            return {};
        case Script::Fail:
            return PlcStatus::fehler(PlcFehler::SpsBeschaeftigt, PlcFehlerquelle::Steuerung);
        case Script::Throw:
            throw std::runtime_error("Treiber kaputt");
        case Script::Silent:
            // Waits through the context and not with a plain sleep, so that the end of the thread
            // can cut the wait short.
            m_context.warte_thread_ms(30);
            return PlcStatus::fehler(PlcFehler::Wartezeit, PlcFehlerquelle::Treiber);
        case Script::Hold: {
            // Waits, as a driver waits for an answer, until told otherwise (at most a minute).
            m_script.holding = true;
            const auto end = std::chrono::steady_clock::now() + 60s;
            // Leaves when the mode changes, when the minute is over, or when warte_thread_ms()
            // returns false.
            while (mode.load() == Script::Hold && std::chrono::steady_clock::now() < end &&
                   m_context.warte_thread_ms(1)) {
            }
            m_script.holding = false;
            // At the end of the thread the call gives a timeout. Otherwise the new mode is carried
            // out at once: Hold switched to Ok makes the held call succeed.
            return m_context.terminated() ? PlcStatus::fehler(PlcFehler::Wartezeit, PlcFehlerquelle::Treiber)
                                          : act(mode);
        }
        }
        return {};
    }

    // Belongs to the fixture, which ends the thread before the script is destroyed.
    Script &m_script;
};

// A serial driver: asks the PLC with "R" and the block's low address byte
// and takes two answer bytes into the read image.
class PortDriver : public PlcDriver {
public:
    explicit PortDriver(PlcThreadContext &context)
        : m_context(context)
    {
    }
    // Makes the thread set up the serial port before open(), which then finds it through
    // plcPort().
    bool usesPlcPort() const override { return true; }
    // The thread has made the port; the protocol sets its own line values.
    PlcStatus open() override
    {
        TComm *port = m_context.plcPort();
        if (port && port->Active())
            baudAsMade = port->Baud();
        const PlcLinkConfig &c = m_context.config();
        const bool open = m_context.SPS_Port_Oeffnen(c.settings.SPSComPort, c.settings.SPSBaud, 8, 'N', 1);
        return open ? PlcStatus{} : PlcStatus::fehler(PlcFehler::KeineVerbindung, PlcFehlerquelle::Treiber);
    }
    PlcStatus readBlock(const PlcBlock &block) override
    {
        // Drops bytes left from an earlier request; a late answer would otherwise pass for the
        // answer to this one.
        m_context.SPS_Port_Leeren();
        // Word 111 is asked for as 'R' 0x6F. The cast keeps only the low eight bits, so addresses
        // from 256 on would be ambiguous.
        const uint8_t request[] = {'R', static_cast<uint8_t>(block.AdrLo)};
        m_context.plcPort()->WriteData(request, 2);
        uint8_t answer[2];
        // Each byte has its own 200 ms, so a block can take up to about 400 ms. If either byte is
        // missing, nothing is stored, as storing comes after the loop.
        for (uint8_t &b : answer) {
            const std::optional<uint8_t> c = m_context.zeichen_warten(200);
            if (!c)
                return PlcStatus::fehler(PlcFehler::Wartezeit, PlcFehlerquelle::Treiber);
            b = *c;
        }
        // Stores exactly one word whatever the block's length, so this driver suits only pictures
        // with one-word blocks.
        m_context.exchange().storeRead(PlcImage::indexOf(block.AdrHi, block.AdrLo), answer, 1);
        return {};
    }
    PlcStatus writeOrder(const WriteOrder &) override { return {}; }

    // Static because the thread makes the driver and the test has no pointer to it. The value
    // stays after the driver is gone.
    static inline std::atomic<int> baudAsMade{0};

private:
    PlcThreadContext &m_context;
};

// A coupling without data exchange that counts its connects and transfers.
class CountedNoData : public KeineDatenTreiber {
public:
    CountedNoData(PlcThreadContext &context, Script &script)
        : KeineDatenTreiber(context)
        , m_script(script)
    {
    }
    PlcStatus open() override
    {
        ++m_script.opens;
        // Only Fail has an effect here; with any other mode the coupling opens normally.
        if (m_script.open == Script::Fail)
            return PlcStatus::fehler(PlcFehler::KeineVerbindung, PlcFehlerquelle::Treiber);
        return KeineDatenTreiber::open();
    }
    PlcStatus writeOrder(const WriteOrder &order) override
    {
        // Noted first, then the base class decides what becomes of the order.
        m_script.recordWrite(order);
        return KeineDatenTreiber::writeOrder(order);
    }

private:
    Script &m_script;
};

// Holds everything a running link needs: project, settings, exchange, address master and journal,
// with four word variables. A test sets project and settings, picks a picture, then starts the
// thread with a driver registry and waits on conditions while the event loop runs. It compares
// what the scripted driver was asked, what was reported, and what the images and health counters
// show.
class CommThread : public ::testing::Test {
protected:
    // Zero-based indexes for SetVarState(), getvardata() and setvardata(), while insert_var()
    // takes the index plus one. The values must stay consecutive because showPicture() loops from
    // Tank to Setpoint.
    enum Var { Tank = 0, Triangle = 1, Angle = 2, Setpoint = 3 };

    CommThread()
    {
        auto shared = std::make_unique<SharedJournal>();
        // The project owns the journal; this pointer only lets the tests read it and must be taken
        // before the move empties `shared`.
        journal = shared.get();
        projekt.BetriebsMeldungen = std::move(shared);
        projekt.loaded = true;
        projekt.SPSTreiberKennung = 0;
        settings.SPSChangeByteInWord = true;  // the demo's words as they are
        master.insert_var(Tank + 1, 0, 111, VtWord, 2, 0, false, 0, false);
        master.insert_var(Triangle + 1, 0, 116, VtWord, 2, 0, false, 0, false);
        master.insert_var(Angle + 1, 0, 511, VtWord, 2, 0, false, 0, false);
        master.insert_var(Setpoint + 1, 0, 300, VtWord, 2, 0, false, 0, false);
        master.create_varadr();
    }
    ~CommThread() override
    {
        // Ends the thread while the exchange, script and journal it works with still exist; events
        // already posted then run before the members go.
        thread.reset();
        QCoreApplication::processEvents();
    }

    // A picture change: only these variables are read.
    void showPicture(std::initializer_list<Var> vars)
    {
        // Everything is switched off first, or variables of the previous picture would still be
        // read.
        for (int v = Tank; v <= Setpoint; ++v)
            master.SetVarState(v, false);
        for (Var v : vars)
            master.SetVarState(v, true);
        // Turns the states into the table of blocks to read. Tank and Triangle share one block,
        // 111 to 116, while 300 and 511 get their own.
        master.MakeBlocks();
    }

    PlcDriverRegistry scripted()
    {
        PlcDriverRegistry registry;
        Script *s = &script;
        // Registered under the project's current driver id, so a test that changes the id must do
        // so before calling this.
        registry.add(projekt.SPSTreiberKennung,
                     [s](PlcThreadContext &context) { return std::make_unique<ScriptedDriver>(context, *s); });
        return registry;
    }

    void create(PlcDriverRegistry registry)
    {
        // The configuration is put together here, so later changes to projekt or settings have to
        // be passed on with reconnect(). The thread stays suspended until Resume().
        thread = std::make_unique<TKommunikation>(exchange, PlcLinkConfig::aus(projekt, settings), journal, nullptr,
                                                  std::move(registry));
        // Connected before the thread is resumed, so the first report is not missed.
        QObject::connect(thread.get(), &TKommunikation::OnRead,
                         [this](const PlcReadEvent &e) { events.push_back(e); });
    }
    void start(PlcDriverRegistry registry)
    {
        create(std::move(registry));
        thread->Resume();
    }

    // Runs the main thread's event loop until `done` holds (at most 20 s).
    bool waitFor(const std::function<bool()> &done) { return bisEingetreten(done, 20s); }
    // Sign and code must both match. With the default code only error-free reports count, so
    // count('!') without a code does not count failures. `from` skips reports before a mark taken
    // earlier.
    int count(char zeichen, PlcFehler code = PlcFehler::Fehlerfrei, size_t from = 0) const
    {
        int n = 0;
        for (size_t k = from; k < events.size(); ++k)
            n += events[k].Zeichen == zeichen && events[k].status.Treiberfehler == code ? 1 : 0;
        return n;
    }
    // Also compares the source, since the same error code can come from the driver, the PLC or the
    // runtime.
    bool reported(char zeichen, PlcFehler code, PlcFehlerquelle source, size_t from = 0) const
    {
        for (size_t k = from; k < events.size(); ++k) {
            const PlcReadEvent &e = events[k];
            if (e.Zeichen == zeichen && e.status.Treiberfehler == code && e.status.Fehlerquelle == source)
                return true;
        }
        return false;
    }
    bool newDataSince(size_t from) const { return count('#', PlcFehler::Fehlerfrei, from) > 0; }
    uint16_t readWord(int index) const
    {
        uint16_t w = 0;
        // The word is copied out inside the callback, so no reference to the image is kept after
        // withImages() returns.
        exchange.withImages([&](const PlcImage &read, const PlcImage &) { w = read.word(index); });
        return w;
    }
    // Orders wait in two places, in the ring and in the deferred list; both must be clear before
    // nothing is left to send.
    bool ringEmpty() const
    {
        for (const WriteOrder &o : exchange.ringEntries())
            if (o.aktiv)
                return false;
        return exchange.deferredOrders() == 0;
    }
    bool readSince(size_t from, uint16_t adrLo) const
    {
        const std::vector<PlcBlock> reads = script.reads();
        // The end of a block is exclusive: start 111 with six words covers 116 but not 117. The
        // high address is not compared.
        for (size_t k = from; k < reads.size(); ++k)
            if (reads[k].AdrLo <= adrLo && adrLo < reads[k].AdrLo + reads[k].Anzahl)
                return true;
        return false;
    }

    tProjekt projekt;
    // Mutable so that the const helpers above can call its non-const methods.
    mutable PlcExchange exchange;
    TSettings settings;
    // Built from the three members above it, so it must be declared after them.
    tadrmaster master{projekt, exchange, settings};
    SharedJournal *journal = nullptr;
    Script script;
    std::unique_ptr<TKommunikation> thread;
    // Destroyed before `thread`, as it is declared after it; the destructor therefore resets the
    // thread explicitly first. Tests keep events.size() as a mark and look only at later reports.
    std::vector<PlcReadEvent> events;
};

} // namespace

TEST_F(CommThread, CreatedSuspendedItWaitsForResume)
{
    showPicture({Tank});
    create(scripted());
    // Gives a thread that started too early time to show itself; without the pause the zero counts
    // would prove little.
    std::this_thread::sleep_for(100ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(thread->ThreadLaeuft());
    EXPECT_EQ(exchange.health().Schrittzaehler, 0);
    // The driver is made by the running thread, not when the thread object is built.
    EXPECT_EQ(script.created, 0);
    EXPECT_TRUE(events.empty());

    thread->Resume();
    ASSERT_TRUE(waitFor([&] { return newDataSince(0); }));
    EXPECT_TRUE(thread->ThreadLaeuft());
    EXPECT_TRUE(exchange.health().ThreadLaeuft);
    EXPECT_TRUE(exchange.health().Verbunden);
    EXPECT_EQ(script.created, 1);
    EXPECT_EQ(script.opens, 1);
    EXPECT_EQ(thread->treiber_name(), Treibertabelle::treiber_name(0));

    thread->Terminate();
    // Terminate() only asks for the end; the flags below are settled once WaitFor() has returned.
    thread->WaitFor();
    EXPECT_FALSE(thread->ThreadLaeuft());
    EXPECT_FALSE(exchange.health().ThreadLaeuft);
}

TEST_F(CommThread, TheDemoDriverChangesValuesInTheReadImage)
{
    showPicture({Tank, Triangle});
    start(PlcDriverRegistry::standard());
    ASSERT_TRUE(waitFor([&] { return count('#') >= 2; }));
    // No variable of the fixture lies at 105 or 112, so the values must come from the demo
    // driver's own start values.
    EXPECT_EQ(readWord(105), 214);  // start values of the demo
    EXPECT_EQ(readWord(112), 100);
    master.ReadFromSPS();
    const QString tank = master.getvardata(Tank), triangle = master.getvardata(Triangle);
    // Both values must differ from their first reading in the same look; the master has to fetch
    // the image anew each time.
    ASSERT_TRUE(waitFor([&] {
        master.ReadFromSPS();
        return master.getvardata(Tank) != tank && master.getvardata(Triangle) != triangle;
    }));
    EXPECT_GT(master.getvardata(Tank).trimmed().toInt(), 0);
    EXPECT_EQ(count('!', PlcFehler::Fehlerfrei), 0);
    for (const PlcReadEvent &e : events)
        EXPECT_EQ(e.Zeichen, PlcReadEvent::Daten);
    const PlcLinkHealth health = exchange.health();
    EXPECT_GT(health.Schrittzaehler, 2);
    EXPECT_GE(health.Schrittzeit, 50);  // a demo step lasts at least 50 ms
    EXPECT_EQ(health.FehlerGesamt, 0);
}

TEST_F(CommThread, APictureChangeChangesWhichAddressesAreRead)
{
    showPicture({Tank, Triangle});
    start(scripted());
    ASSERT_TRUE(waitFor([&] { return readSince(0, 111) && readSince(0, 116); }));
    EXPECT_FALSE(readSince(0, 511));

    showPicture({Angle});
    ASSERT_TRUE(waitFor([&] { return readSince(0, 511); }));
    // The mark is taken after the first read of 511, because a pass over the old table may still
    // finish after the picture change.
    const size_t from = script.reads().size();
    ASSERT_TRUE(waitFor([&] { return script.reads().size() >= from + 4; }));
    for (size_t k = from; k < script.reads().size(); ++k) {
        const PlcBlock b = script.reads()[k];
        EXPECT_EQ(b.AdrHi, 0);
        EXPECT_EQ(b.AdrLo, 511);
        EXPECT_EQ(b.Anzahl, 1);
    }
}

TEST_F(CommThread, WritesGoOutThroughTheRing)
{
    showPicture({Tank});
    start(scripted());
    ASSERT_TRUE(waitFor([&] { return newDataSince(0); }));
    const size_t before = events.size();
    // Cleared first, so that orderDone() below can only come from this write.
    exchange.clearOrderDone();
    EXPECT_EQ(master.setvardata(Setpoint, QStringLiteral("1234")), PlcWriteResult::Queued);
    // Three things are awaited: the driver was asked, the ring has let the order go, and reading
    // went on afterwards.
    ASSERT_TRUE(waitFor([&] { return !script.writes().empty() && ringEmpty() && newDataSince(before); }));
    const WriteOrder written = script.writes().front();
    EXPECT_EQ(written.Art, WriteOrder::Send);
    EXPECT_EQ(written.AdrLo, 300);
    EXPECT_EQ(written.Anzahl, 1);
    EXPECT_EQ(readWord(300), 1234);
    uint8_t bytes[2];
    exchange.readWriteImage(300, bytes, 1);
    // Low byte first: 1234 is 0x04D2, so the image holds 0xD2 and then 0x04.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 1234);
    EXPECT_TRUE(exchange.orderDone());
    EXPECT_EQ(script.writes().size(), 1u);
}

TEST_F(CommThread, FlowLoggingJournalsEachTransferInTheControllersAddressForm)
{
    // The blanks are part of the match: numbers are padded on the left, so 111 in brackets takes
    // five places.
    struct Row { const char *name; int controllerType; const char *read; const char *write; };
    const Row rows[] = {
        {"dataBlockAndWord", 1, "Lese von Adresse DB  0,DW111   1 Wort(e)",
         "Schreibe an Adresse DB  0,DW300   1 Wort(e)"},
        {"decimal", 0, "Lese von Adresse [  111]   1 Wort(e)", "Schreibe an Adresse [  300]   1 Wort(e)"},
    };
    settings.DriverFlowLogging = true;
    showPicture({Tank});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Set before start(), which copies the project into the thread's configuration.
        projekt.SPSSteuerungsTyp = row.controllerType;
        start(scripted());
        // Once the thread runs, a write is taken only with its link up.
        ASSERT_TRUE(waitFor([&] { return exchange.health().Verbunden; }));
        master.setvardata(Setpoint, QStringLiteral("7"));
        ASSERT_TRUE(waitFor([&] { return journal->count(row.read) > 0 && journal->count(row.write) > 0; }));
        // Each row needs its own thread. The journal carries over, but the two address forms
        // differ, so entries of the first row cannot satisfy the second.
        thread.reset();
    }
    // The very first entry is already a transfer, as connecting without trouble journals nothing
    // before it.
    const SharedJournal::Entry entry = journal->entries().front();
    EXPECT_EQ(entry.art, "Daten");
    EXPECT_EQ(entry.besitzer, Treibertabelle::treiber_name(0));
}

// The parameter names the driver call that throws; the test body is the same for open, read and
// write.
class ThrowingDriver : public CommThread, public ::testing::WithParamInterface<const char *> {};

TEST_P(ThrowingDriver, IsJournalledReportedAndSetUpAgain)
{
    const std::string where = GetParam();
    // A reference, so the line that later sets Ok changes the same call that was broken here.
    std::atomic<Script::Mode> &mode = where == "open" ? script.open : where == "read" ? script.read : script.write;
    mode = Script::Throw;
    showPicture({Tank});
    // Without a waiting order writeOrder() would not be called and nothing would throw. Queued
    // before the start, the order does not yet depend on a link.
    if (where == "write")
        master.setvardata(Setpoint, QStringLiteral("3"));
    start(scripted());

    ASSERT_TRUE(waitFor([&] {
        // Three drivers made means two replacements: after an exception the driver object is built
        // anew, not just opened again.
        return reported('!', PlcFehler::Unbekannt, PlcFehlerquelle::Runtime) && script.created >= 3;
    }));
    // The exception repeats with every new driver, but the journal takes it only once.
    EXPECT_EQ(journal->count(QStringLiteral("Ausnahme im Treiber: Treiber kaputt")), 1);
    EXPECT_GE(exchange.health().Ausnahmen, 2);
    EXPECT_GE(exchange.health().FehlerGesamt, 1);
    EXPECT_TRUE(thread->ThreadLaeuft());

    mode = Script::Ok;
    const size_t before = events.size();
    // In the "write" case this also requires that the order that met the exception is no longer
    // pending.
    ASSERT_TRUE(waitFor([&] { return newDataSince(before) && ringEmpty(); }));
    EXPECT_TRUE(exchange.health().Verbunden);
    ASSERT_TRUE(waitFor([&] { return exchange.health().FehlerInFolge == 0; }));
}

INSTANTIATE_TEST_SUITE_P(CommThread, ThrowingDriver, ::testing::Values("open", "read", "write"),
                         [](const auto &info) { return std::string(info.param); });

TEST_F(CommThread, APlcThatStopsAnsweringIsReportedAndTheLinkComesBack)
{
    showPicture({Tank, Triangle});
    start(scripted());
    ASSERT_TRUE(waitFor([&] { return newDataSince(0); }));

    // Reading and opening both time out, so connecting anew cannot end the fault by itself.
    script.read = Script::Silent;
    script.open = Script::Silent;
    ASSERT_TRUE(waitFor([&] { return script.opens >= 2; }));  // ten failures: connected anew
    const PlcLinkHealth down = exchange.health();
    EXPECT_GE(down.FehlerGesamt, TKommunikation::FailuresBeforeReconnect);
    // The health record keeps plain numbers; Wartezeit from Treiber is the only failure the script
    // produces here.
    EXPECT_EQ(down.Treiberfehler, 3);
    EXPECT_EQ(down.Fehlerquelle, 2);
    EXPECT_TRUE(reported('!', PlcFehler::Wartezeit, PlcFehlerquelle::Treiber));
    // At least ten steps have failed by now, yet the loss is journalled a single time.
    EXPECT_EQ(journal->count(QStringLiteral("Verbindung zur Steuerung gestört: Treiber -> Wartezeit abgelaufen")),
              1);
    EXPECT_TRUE(thread->ThreadLaeuft());

    script.read = Script::Ok;
    script.open = Script::Ok;
    const size_t before = events.size();
    // A good report alone is not enough: the count of failures in a row must also have returned to
    // zero.
    ASSERT_TRUE(waitFor([&] { return newDataSince(before) && exchange.health().FehlerInFolge == 0; }));
    EXPECT_TRUE(exchange.health().Verbunden);
    EXPECT_EQ(journal->count(QStringLiteral("Verbindung zur Steuerung wiederhergestellt")), 1);
}

// A port that opens with no PLC behind it (a serial line): once the loss is
// journalled, opening it again does not make the link count as up; entries
// are refused until a transfer goes through again, and none is sent later.
TEST_F(CommThread, AfterALossAPortThatOpensAgainTakesNoOrdersUntilThePlcAnswers)
{
    showPicture({Tank});
    start(scripted());
    ASSERT_TRUE(waitFor([&] { return newDataSince(0) && exchange.health().Verbunden; }));

    // Only reading goes silent; open() still succeeds, like a port that opens with no PLC behind
    // it.
    script.read = Script::Silent;
    ASSERT_TRUE(waitFor([&] { return journal->count(QStringLiteral("Verbindung zur Steuerung gestört")) == 1; }));
    const int opens = script.opens;
    // Two further openings show that the thread keeps connecting; the checks below then prove that
    // a successful open() alone does not bring the link up.
    ASSERT_TRUE(waitFor([&] { return script.opens >= opens + 2; })) << "the port is not opened again";
    EXPECT_FALSE(exchange.health().Verbunden);
    EXPECT_FALSE(exchange.acceptsOrders());
    EXPECT_EQ(master.setvardata(Setpoint, QStringLiteral("7")), PlcWriteResult::NichtVerbunden);
    EXPECT_TRUE(ringEmpty());

    script.read = Script::Ok;
    ASSERT_TRUE(waitFor([&] { return exchange.health().Verbunden; }));
    EXPECT_EQ(journal->count(QStringLiteral("Verbindung zur Steuerung wiederhergestellt")), 1);
    EXPECT_NE(master.setvardata(Setpoint, QStringLiteral("8")), PlcWriteResult::NichtVerbunden);
    ASSERT_TRUE(waitFor([&] { return !script.writes().empty() && ringEmpty(); }));
    // Only the 8 was sent. The refused 7 was neither put in the ring nor deferred.
    EXPECT_EQ(script.writes().size(), 1u);
    EXPECT_EQ(readWord(300), 8);
}

// A key's state refused while the PLC is away (a momentary key released
// meanwhile) goes out once the PLC answers again;
// an entry refused meanwhile does not.
TEST_F(CommThread, AKeysStateRefusedWhileThePlcIsAwayGoesOutWhenItAnswersAgain)
{
    showPicture({Tank});
    start(scripted());
    ASSERT_TRUE(waitFor([&] { return newDataSince(0) && exchange.health().Verbunden; }));
    EXPECT_EQ(master.setvardataZustand(Setpoint, QStringLiteral("65535")), PlcWriteResult::Queued);
    ASSERT_TRUE(waitFor([&] { return script.writes().size() == 1 && ringEmpty(); }));

    script.read = Script::Silent;
    ASSERT_TRUE(waitFor([&] { return journal->count(QStringLiteral("Verbindung zur Steuerung gestört")) == 1; }));
    EXPECT_EQ(master.setvardataZustand(Setpoint, QStringLiteral("0")), PlcWriteResult::NichtVerbunden);
    // Both calls give the same result, so the caller cannot see from it that the key's state is
    // kept for later while the entry is lost.
    EXPECT_EQ(master.setvardata(Triangle, QStringLiteral("9")), PlcWriteResult::NichtVerbunden);
    EXPECT_EQ(master.getvardata(Setpoint).trimmed(), QStringLiteral("65535")) << "shown as the PLC holds it";
    EXPECT_TRUE(ringEmpty());

    script.read = Script::Ok;
    // The second write is the kept state 0, sent without a new call from the test.
    ASSERT_TRUE(waitFor([&] { return script.writes().size() == 2 && ringEmpty(); }));
    const WriteOrder release = script.writes().back();
    EXPECT_EQ(release.AdrLo, 300);
    EXPECT_EQ(readWord(300), 0);
    const size_t reads = script.reads().size();
    // More than three further reads give a wrongly kept entry time to go out before the final
    // count.
    ASSERT_TRUE(waitFor([&] { return script.reads().size() > reads + 3; }));
    EXPECT_EQ(script.writes().size(), 2u) << "the refused entry was not sent";
}

// A coupling without data exchange whose port failed to open once: once it
// opens, entries are taken (and dropped as such a coupling drops them), not
// refused as without a link for ever.
TEST_F(CommThread, ACouplingWithoutDataExchangeTakesEntriesAfterAFailedOpen)
{
    // Changed before start(), and the registry below must use the same id.
    projekt.SPSTreiberKennung = 51;
    showPicture({Tank});
    PlcDriverRegistry registry;
    Script *s = &script;
    registry.add(51, [s](PlcThreadContext &context) { return std::make_unique<CountedNoData>(context, *s); });
    script.open = Script::Fail;
    start(std::move(registry));
    ASSERT_TRUE(waitFor([&] { return journal->count(QStringLiteral("Verbindung zur Steuerung gestört")) == 1; }));
    script.open = Script::Ok;
    // These reports come only after open() has worked, so the coupling is running when orders are
    // checked. There is no data report to wait for with such a coupling.
    ASSERT_TRUE(waitFor([&] { return count('!', PlcFehler::KeineDaten) >= 2; }));
    ASSERT_TRUE(waitFor([&] { return exchange.acceptsOrders(); }));
    EXPECT_NE(master.setvardata(Setpoint, QStringLiteral("7")), PlcWriteResult::NichtVerbunden);
    ASSERT_TRUE(waitFor([&] { return script.writes().size() == 1 && ringEmpty(); }));
}

TEST_F(CommThread, AFullWriteRingIsReportedAndDrainsWhenThePlcTakesOrdersAgain)
{
    showPicture({Tank});
    script.write = Script::Hold;
    start(scripted());
    ASSERT_TRUE(waitFor([&] { return newDataSince(0); }));
    master.setvardata(Setpoint, QStringLiteral("1"));
    // The first order must be stuck in the driver before more follow, or the ring could drain
    // while it is being filled.
    ASSERT_TRUE(waitFor([&] { return script.holding.load(); }));

    PlcWriteResult last = PlcWriteResult::Queued;
    // With the first order held, 44 more overfill the ring, so the last one comes back Deferred
    // instead of Queued.
    for (int k = 2; k <= 45; ++k)
        last = master.setvardata(Setpoint, QString::number(k));
    EXPECT_EQ(last, PlcWriteResult::Deferred);
    EXPECT_GE(exchange.health().RingVoll, 1);
    EXPECT_EQ(journal->count(QStringLiteral("Schreibauftragsring voll")), 1);

    // Releases the held call, which then succeeds, and the ring begins to drain.
    script.write = Script::Ok;
    ASSERT_TRUE(waitFor([&] {
        return reported('!', PlcFehler::PufferUeberlauf, PlcFehlerquelle::Runtime) && ringEmpty();
    }));
    // 45 values were given, but not each has to go out by itself; what matters is that the last
    // one does.
    EXPECT_GE(script.writes().size(), 41u);
    EXPECT_EQ(readWord(300), 45);  // the last value went out
    EXPECT_TRUE(exchange.health().Verbunden);
    // An overflow is reported with '!' but does not count as a failure of the link.
    EXPECT_EQ(exchange.health().FehlerInFolge, 0);
}

TEST_F(CommThread, ARefusedOrderIsGivenUpAfterTenAttemptsAndReadingGoesOn)
{
    showPicture({Tank});
    script.write = Script::Fail;
    start(scripted());
    ASSERT_TRUE(waitFor([&] { return newDataSince(0); }));
    master.setvardata(Setpoint, QStringLiteral("5"));
    ASSERT_TRUE(waitFor([&] { return journal->count(QStringLiteral("nach 10 Fehlversuchen verworfen")) == 1; }));
    // The driver notes an order before refusing it, so this counts attempts and not successes.
    EXPECT_EQ(script.writes().size(), static_cast<size_t>(TKommunikation::MaxOrderAttempts));
    EXPECT_EQ(journal->count(QStringLiteral("Schreibauftrag an Adresse [300] nach 10 Fehlversuchen verworfen: "
                                            "Steuerung -> SPS momentan beschäftigt")),
              1);
    // Each refused attempt gives a report of its own, while the journal has one entry for the
    // whole order.
    EXPECT_EQ(count('!', PlcFehler::SpsBeschaeftigt), TKommunikation::MaxOrderAttempts);
    EXPECT_EQ(exchange.health().AuftraegeVerworfen, 1);
    EXPECT_TRUE(ringEmpty());

    const size_t from = script.reads().size(), before = events.size();
    ASSERT_TRUE(waitFor([&] { return script.reads().size() >= from + 3 && newDataSince(before); }));
    // Still the same number after more reading, so the order was really given up and is not tried
    // later.
    EXPECT_EQ(script.writes().size(), static_cast<size_t>(TKommunikation::MaxOrderAttempts));
}

TEST_F(CommThread, StopEndsABlockedDriverCallAndReportsNothingMore)
{
    showPicture({Tank});
    script.read = Script::Hold;
    start(scripted());
    ASSERT_TRUE(waitFor([&] { return script.holding.load(); }));
    // Delivers reports already on their way, so that the mark below is not overtaken by old ones.
    QCoreApplication::processEvents();
    const size_t reports = events.size();

    const auto begin = std::chrono::steady_clock::now();
    thread->Terminate();
    thread->WaitFor();
    // Works because the driver waits through warte_thread_ms(), which stops waiting once the
    // thread is to end.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 10s);  // the driver would have held for a minute
    EXPECT_FALSE(thread->ThreadLaeuft());
    EXPECT_FALSE(exchange.health().Verbunden);
    // Gives a report from the aborted read the chance to arrive; there must be none.
    QCoreApplication::processEvents();
    EXPECT_EQ(events.size(), reports);
}

TEST_F(CommThread, AReconnectRequestConnectsWithTheNewSettings)
{
    showPicture({Tank});
    create(scripted());
    QStringList trace;
    // Connected before Resume(), so the trace of the first connect is caught.
    QObject::connect(thread.get(), &TKommunikation::OnDebug, [&](const QString &text) { trace << text; });
    thread->Resume();
    ASSERT_TRUE(waitFor([&] { return newDataSince(0); }));
    EXPECT_EQ(script.opens, 1);
    EXPECT_EQ(script.comPortAtOpen, 1);
    // Has no effect on the running link until the new configuration is handed over by reconnect().
    settings.SPSComPort = 4;
    thread->reconnect(PlcLinkConfig::aus(projekt, settings));
    // Under load a slow answer may make the link connect once more; what
    // counts is that every connection after the request has the new port.
    ASSERT_TRUE(waitFor([&] { return script.opens >= 2; }));
    EXPECT_EQ(script.comPortAtOpen, 4);
    EXPECT_EQ(script.created, 1);  // the same driver, connected anew
    ASSERT_TRUE(waitFor([&] { return trace.size() >= 2; }));
    EXPECT_EQ(trace.mid(0, 2), QStringList({"open 1", "open 2"}));  // the driver's trace reaches the main thread
}

TEST_F(CommThread, BeforeTheProjectIsLoadedStepsOnlyWait)
{
    projekt.loaded = false;
    showPicture({Tank});
    start(scripted());
    // The step counter runs on without a loaded project, which shows that the thread is alive and
    // only the driver is missing.
    ASSERT_TRUE(waitFor([&] { return exchange.health().Schrittzaehler >= 3; }));
    EXPECT_EQ(script.created, 0);
    EXPECT_TRUE(events.empty());
    projekt.loaded = true;
    // Setting `loaded` is not enough, as the thread works with the configuration it was given.
    thread->reconnect(PlcLinkConfig::aus(projekt, settings));
    ASSERT_TRUE(waitFor([&] { return newDataSince(0); }));
    EXPECT_EQ(script.created, 1);
}

TEST_F(CommThread, ADriverIdWithoutDriverIsReportedAndTriedAgain)
{
    projekt.SPSTreiberKennung = 99;
    showPicture({Tank});
    start(PlcDriverRegistry::standard());
    // Two reports show that the thread tries again; the journal entry below still appears once.
    ASSERT_TRUE(waitFor([&] { return count('!', PlcFehler::Initialisierung) >= 2; }));
    EXPECT_TRUE(reported('!', PlcFehler::Initialisierung, PlcFehlerquelle::Runtime));
    EXPECT_EQ(journal->count(QString::fromUtf8("Kein Treiber für die Kennung 99 vorhanden")), 1);
    EXPECT_FALSE(exchange.health().Verbunden);
    EXPECT_TRUE(thread->ThreadLaeuft());
}

TEST_F(CommThread, ASerialDriverTalksThroughThePlcPortMadeInTheThread)
{
    PtyPair pty(7);
    // The pair stands in for port 7 and must exist before the thread opens that port.
    ASSERT_TRUE(pty.ok());
    settings.SPSComPort = 7;
    settings.SPSBaud = 38400;
    projekt.SPSTreiberKennung = 50;
    showPicture({Tank});
    PlcDriverRegistry registry;
    registry.add(50, [](PlcThreadContext &context) { return std::make_unique<PortDriver>(context); });
    start(std::move(registry));

    // The PLC: answers each request for word 111 with 0x12 0x34.
    const auto answer = [&] {
        // Waits at most 20 ms, so the event loop still gets its turn between requests.
        const QByteArray request = pty.read(2, 20);
        // 0x6F is 111. Anything else, such as a request not yet complete, gets no answer, and the
        // driver runs into its timeout.
        if (request == QByteArray("R\x6f", 2))
            pty.write(QByteArray("\x12\x34", 2));
    };
    ASSERT_TRUE(waitFor([&] {
        // The test plays the PLC inside the condition, so requests are answered only while this
        // wait is running.
        answer();
        return newDataSince(0);
    }));
    // The port was first made with 19200; the driver then set the 38400 from the settings, as the
    // far side shows next.
    EXPECT_EQ(PortDriver::baudAsMade, 19200);
    EXPECT_EQ(pty.speed(), 38400u);
    uint8_t bytes[2];
    exchange.readReadImage(111, bytes, 1);
    // The bytes stand in the image in the order they came over the line, with no swap.
    EXPECT_EQ(bytes[0], 0x12);
    EXPECT_EQ(bytes[1], 0x34);

    // The PLC falls silent: every read times out.
    const size_t before = events.size();
    // answer() is no longer called, so each request from here on stays unanswered.
    ASSERT_TRUE(waitFor([&] { return reported('!', PlcFehler::Wartezeit, PlcFehlerquelle::Treiber, before); }));
    EXPECT_TRUE(thread->ThreadLaeuft());
}

TEST_F(CommThread, ACouplingWithoutDataExchangeNeverReportsDataJournalsOnceAndStaysConnected)
{
    projekt.SPSTreiberKennung = 51;
    showPicture({Tank, Triangle});
    PlcDriverRegistry registry;
    Script *s = &script;
    registry.add(51, [s](PlcThreadContext &context) { return std::make_unique<CountedNoData>(context, *s); });
    start(std::move(registry));
    ASSERT_TRUE(waitFor([&] { return count('!', PlcFehler::KeineDaten) >= 3; }));
    EXPECT_TRUE(reported('!', PlcFehler::KeineDaten, PlcFehlerquelle::Runtime));

    // An operator entry: tried once, dropped at once, never reported as written.
    const size_t before = events.size();
    master.setvardata(Setpoint, QStringLiteral("7"));
    ASSERT_TRUE(waitFor([&] { return script.writes().size() == 1 && ringEmpty(); }));
    // Dropped at the first attempt; other drivers get ten.
    EXPECT_EQ(exchange.health().AuftraegeVerworfen, 1);
    EXPECT_EQ(readWord(300), 7) << "the value stays in the images";

    // A long run: more than ten failing steps in a row.
    ASSERT_TRUE(waitFor([&] { return count('!', PlcFehler::KeineDaten, before) >= 25; }));
    EXPECT_EQ(count('#'), 0);
    EXPECT_EQ(script.writes().size(), 1u);
    EXPECT_EQ(script.opens, 1);
    EXPECT_TRUE(exchange.health().Verbunden);
    EXPECT_EQ(exchange.health().FehlerInFolge, 0);
    EXPECT_EQ(journal->count(QStringLiteral("Diese Kopplung tauscht keine Daten mit der Steuerung aus")), 1);
    EXPECT_EQ(journal->count(QStringLiteral("Verbindung zur Steuerung gestört")), 0);
    // Dropping the order is counted in the health record but not journalled.
    EXPECT_EQ(journal->count(QStringLiteral("verworfen")), 0);

    // A new connection journals it again.
    thread->reconnect(PlcLinkConfig::aus(projekt, settings));
    ASSERT_TRUE(waitFor([&] { return script.opens == 2 && journal->count(QStringLiteral("keine Daten")) == 2; }));
}

TEST_F(CommThread, TheStandardDriversOfIds20And91ConnectAtOnceAndExchangeNothing)
{
    for (int id : {20, 91}) {
        SCOPED_TRACE(id);
        PtyPair line(1);
        projekt.SPSTreiberKennung = id;
        settings.SPSComPort = 1;
        // Both rounds share the list; reports of the first id would satisfy the wait of the
        // second.
        events.clear();
        showPicture({Tank});
        start(PlcDriverRegistry::standard());
        ASSERT_TRUE(waitFor([&] { return count('!', PlcFehler::KeineDaten) >= 2; }));
        // An id without a driver would be reported with this code, as for 99, so zero shows that
        // both ids are registered.
        EXPECT_EQ(count('!', PlcFehler::Initialisierung), 0);
        // Ends the thread before `line` is closed at the end of the round and before the next
        // round starts another.
        thread.reset();
    }
}

TEST_F(CommThread, Id15ServesALibmodbusMasterFromTheImagesAndReportsNoError)
{
    // The roles are turned round: the driver answers as station 9 and the test asks as the master.
    constexpr int Station = 9;
    PtyPair line(3);
    ASSERT_TRUE(line.ok());
    projekt.SPSTreiberKennung = 15;
    settings.SPSComPort = 3;
    settings.SPSBaud = 19200;
    settings.SPSStationsnummer = Station;
    showPicture({Tank});
    const uint8_t word[] = {0x12, 0x34};
    // Word 40 is put in both images, high byte first, so the master must read register 40 as
    // 0x1234.
    exchange.writeBoth(40, word, 1);
    start(PlcDriverRegistry::standard());
    ASSERT_TRUE(waitFor([&] { return exchange.health().Verbunden; }));

    // The device name is only a placeholder: modbus_connect() is not called, and the descriptor of
    // the pair is set below.
    modbus_t *ctx = modbus_new_rtu("/dev/null", 19200, 'N', 8, 1);
    ASSERT_NE(ctx, nullptr);
    modbus_set_socket(ctx, line.controller());
    modbus_set_slave(ctx, Station);
    // Half a second for each answer; with five tries the whole exchange takes a few seconds at
    // most.
    modbus_set_response_timeout(ctx, 0, 500000);
    uint16_t value = 0;
    int read = -1;
    for (int k = 0; k < 5 && read != 1; ++k)
        read = modbus_read_registers(ctx, 40, 1, &value);
    // Detaches the descriptor before the context is freed, since it belongs to `line`.
    modbus_set_socket(ctx, -1);
    modbus_free(ctx);
    EXPECT_EQ(read, 1);
    EXPECT_EQ(value, 0x1234);
    // Lets the thread run on after the master has gone quiet: a silent line must not be reported
    // as an error.
    ASSERT_TRUE(waitFor([&] { return exchange.health().Schrittzaehler > 20; }));
    for (const PlcReadEvent &e : events)
        EXPECT_EQ(e.Zeichen, PlcReadEvent::Daten) << e.status.code();
    EXPECT_EQ(count('!', PlcFehler::KeineDaten), 0);
}

namespace {

// Answers every block from a word memory in which the test sets the word at
// 300; counts its reads and notes the read that first brought a new value there.
class MerkerDriver : public PlcDriver {
public:
    // The references point to variables of the test, through which it sets the word and follows
    // the reads.
    MerkerDriver(PlcThreadContext &context, std::atomic<uint16_t> &wort, std::atomic<int> &reads,
                 std::atomic<int> &readMitWort)
        : m_context(context), m_wort(wort), m_reads(reads), m_readMitWort(readMitWort)
    {
    }
    PlcStatus open() override { return {}; }
    PlcStatus readBlock(const PlcBlock &block) override
    {
        const int index = PlcImage::indexOf(block.AdrHi, block.AdrLo);
        // Counted before the words are answered, so the number noted below includes this read.
        ++m_reads;
        for (int k = 0; k < block.Anzahl; ++k) {
            // Each other word holds its own index, so those values stay the same and only word 300
            // can change.
            const uint16_t w = index + k == 300 ? m_wort.load() : uint16_t(index + k);
            // Notes only the first read with a value other than zero; a negative number means that
            // none has come yet.
            if (index + k == 300 && w != 0 && m_readMitWort < 0)
                m_readMitWort = m_reads.load();
            // Low byte first: 300 is 0x012C and goes out as 0x2C, 0x01.
            const uint8_t bytes[2] = {uint8_t(w), uint8_t(w >> 8)};
            m_context.exchange().storeRead(index + k, bytes, 1);
        }
        return {};
    }
    PlcStatus writeOrder(const WriteOrder &) override { return {}; }

private:
    PlcThreadContext &m_context;
    std::atomic<uint16_t> &m_wort;
    std::atomic<int> &m_reads;
    std::atomic<int> &m_readMitWort;
};

} // namespace

TEST_F(CommThread, ANewPictureRequestIsReportedWithoutWaitingForTheEndOfThePass)
{
    std::atomic<uint16_t> anfrage{0};
    std::atomic<int> reads{0}, readMitAnfrage{-1};
    PlcDriverRegistry registry;
    registry.add(projekt.SPSTreiberKennung, [&](PlcThreadContext &context) {
        return std::make_unique<MerkerDriver>(context, anfrage, reads, readMitAnfrage);
    });
    // Three blocks, 111..116, 300 and 511; the request word in the middle one.
    showPicture({Tank, Triangle, Angle, Setpoint});
    // Marks the word whose change is to be reported at once, without waiting for the end of the
    // pass.
    exchange.setWatchedWord(300);
    std::atomic<int> readsBeimBericht{-1};
    bool warten = false;
    create(std::move(registry));
    QObject::connect(thread.get(), &TKommunikation::OnRead, [&](const PlcReadEvent &e) {
        // Takes only the first data report after the request was read; `warten` shuts out the
        // reports from starting up.
        if (warten && e.Zeichen == PlcReadEvent::Daten && readMitAnfrage >= 0 && readsBeimBericht < 0)
            readsBeimBericht = reads.load();
    });
    thread->Resume();
    // The new table's block-by-block reports are over after two pass ends.
    ASSERT_TRUE(waitFor([&] { return reads >= 9; }));
    warten = true;
    anfrage = 7;
    ASSERT_TRUE(waitFor([&] { return readsBeimBericht >= 0; }));
    // Reported before the next block was read (at the end of the pass two more would be).
    EXPECT_EQ(readsBeimBericht, readMitAnfrage);
}

TEST_F(CommThread, AfterANewBlockTableEachBlockReadIsReportedForAPass)
{
    std::atomic<uint16_t> anfrage{0};
    // Required by the driver but not used here: the word stays zero, so `keiner` keeps its -1.
    std::atomic<int> reads{0}, keiner{-1};
    PlcDriverRegistry registry;
    registry.add(projekt.SPSTreiberKennung, [&](PlcThreadContext &context) {
        return std::make_unique<MerkerDriver>(context, anfrage, reads, keiner);
    });
    showPicture({Tank});
    start(std::move(registry));
    // With one block each read is a whole pass, so four reads put the reports for the first table
    // behind us.
    ASSERT_TRUE(waitFor([&] { return reads >= 4; }));
    showPicture({Tank, Triangle, Angle, Setpoint});
    const size_t from = events.size();
    const int vorher = reads;
    // Four and not three, because a read begun under the old table may still be counted.
    ASSERT_TRUE(waitFor([&] { return reads >= vorher + 4; }));
    // A report after each of the first reads of the three blocks, not one per pass.
    EXPECT_GE(count(PlcReadEvent::Daten, PlcFehler::Fehlerfrei, from), 3);
}
