// Faults of the PLC link as the operator sees them: the real communication
// thread reports to the main cycle, whose error panel shows a steady fault
// and goes at the first good read; the link never ends for good.
#include "Hauptzyklus.h"
#include "PlcDriver.h"
#include "PlcDriverRegistry.h"
#include "PlcExchange.h"
#include "PlcLinkConfig.h"
#include "ShellTestHilfen.h"
#include "TKommunikation.h"
#include "TSettings.h"
#include "Transferbloecke.h"
#include "Warten.h"
#include "tProjekt.h"
#include "tVarTyp.h"
#include "tadrmaster.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

using namespace qvx::rt;

namespace {

// How the scripted PLC behaves; the test changes it while the thread runs.
struct Steuerung {
    // Antwortet is both the starting value and what the default branch of antwort stands for. The
    // values travel as plain ints because the fields are atomics of int that zeigtUndErholtSich
    // takes by reference.
    enum Verhalten { Antwortet, Schweigt, Wirft };
    std::atomic<int> lesen{Antwortet};
    std::atomic<int> schreiben{Antwortet};
    // Only answered calls are counted, so a rising number proves that the link works and not
    // merely that it tries.
    std::atomic<int> gelesen{0};
    std::atomic<int> geschrieben{0};
};

// Holds the script by reference, so a driver made anew after a fault finds the same behaviour and
// counts on where the last one stopped.
class Skripttreiber : public PlcDriver {
public:
    explicit Skripttreiber(Steuerung &s) : m_s(s) {}
    PlcStatus open() override { return {}; }
    PlcStatus readBlock(const PlcBlock &) override { return antwort(m_s.lesen, m_s.gelesen); }
    PlcStatus writeOrder(const WriteOrder &) override { return antwort(m_s.schreiben, m_s.geschrieben); }
    int minimumStepMs() const override { return 2; }

private:
    // Reads the behaviour afresh on every call, so a change made by the test takes effect at the
    // next read or write.
    static PlcStatus antwort(const std::atomic<int> &verhalten, std::atomic<int> &zaehler)
    {
        switch (verhalten.load()) {
        case Steuerung::Wirft:
            throw std::runtime_error("driver fault");
        case Steuerung::Schweigt:
            return PlcStatus::fehler(PlcFehler::Wartezeit, PlcFehlerquelle::Treiber);
        default:
            ++zaehler;
            return {};
        }
    }

    Steuerung &m_s;
};

// Runs the real communication and main cycle and replaces only the driver. SetUp returns once the
// link has proved itself, so each test starts from a working connection.
class Verbindung : public ::testing::Test {
protected:
    void SetUp() override
    {
        projekt.BetriebsMeldungen = std::make_unique<testhilfe::Journal>();
        projekt.loaded = true;
        // The variables are numbered 1 to 3 here, while SetVarState and setvardata below take the
        // indices 0 to 2.
        for (int nr = 1; nr <= 3; ++nr)
            master.insert_var(nr, 0, uint16_t(10 * nr), VtWord, 2, 0, false, 0, false);
        master.create_varadr();
        for (int nr = 0; nr < 3; ++nr)
            master.SetVarState(nr, true);
        master.MakeBlocks();
        settings.DriverErrorLogging = true;
        PlcDriverRegistry treiber;
        // The factory builds a new driver on each call, and each of them is bound to the fixture's
        // one plc.
        treiber.add(0, [this](PlcThreadContext &) { return std::make_unique<Skripttreiber>(plc); });
        kommunikation = std::make_unique<TKommunikation>(exchange, PlcLinkConfig::aus(projekt, settings),
                                                         projekt.BetriebsMeldungen.get(), nullptr, treiber);
        // Connected before Resume, so no read event of the running thread is missed.
        QObject::connect(kommunikation.get(), &TKommunikation::OnRead,
                         [this](const PlcReadEvent &e) { zyklus.OnRead(e); });
        kommunikation->Resume();
        ASSERT_TRUE(testhilfe::warten([this] { return plc.gelesen > 5; }));
    }

    // The link goes first, while the journal, the exchange and the main cycle it works with still
    // exist.
    void TearDown() override { kommunikation.reset(); }

    // The cast holds because SetUp puts a testhilfe::Journal there.
    testhilfe::Journal &journal() { return static_cast<testhilfe::Journal &>(*projekt.BetriebsMeldungen); }

    // The fault is shown and goes again once the PLC answers; the link lives on.
    void zeigtUndErholtSich(std::atomic<int> &verhalten, int fehler)
    {
        verhalten = fehler;
        EXPECT_TRUE(testhilfe::warten([this] { return form.fehlerpanel; }));
        verhalten = Steuerung::Antwortet;
        // Taken after the switch back: from 10, say, the wait needs 14 good reads as well as the
        // panel gone, so one lucky answer is not enough.
        const int vorher = plc.gelesen;
        EXPECT_TRUE(testhilfe::warten([&] { return !form.fehlerpanel && plc.gelesen > vorher + 3; }));
        EXPECT_TRUE(kommunikation->ThreadLaeuft());
    }

    Steuerung plc;
    tProjekt projekt;
    PlcExchange exchange;
    TSettings settings;
    // Members are built in this order and destroyed in reverse: master and zyklus take references
    // to those above them.
    tadrmaster master{projekt, exchange, settings};
    testhilfe::Hauptform form;
    Transferbloecke transfer;
    Hauptzyklus zyklus{projekt, master, exchange, form, transfer, settings};
    std::unique_ptr<TKommunikation> kommunikation;
};

} // namespace

TEST_F(Verbindung, APlcThatStopsAnsweringIsShownUntilItAnswersAgain)
{
    zeigtUndErholtSich(plc.lesen, Steuerung::Schweigt);
    EXPECT_TRUE(journal().enthaelt(QStringLiteral("Fehler|Runtime|Demo -> ")));
}

TEST_F(Verbindung, ADriverThatThrowsIsShownAndMadeAnew)
{
    zeigtUndErholtSich(plc.lesen, Steuerung::Wirft);
    EXPECT_TRUE(journal().enthaelt(QStringLiteral("driver fault")));
}

TEST_F(Verbindung, AFullWriteRingIsReportedAndTheLinkGoesOn)
{
    // Reads go on answering, so the fault shown here comes from the writes alone.
    plc.schreiben = Steuerung::Schweigt;
    // 45 orders over three variables, 15 for each, are more than the ring takes while nothing is
    // written; the rest show up as deferred.
    constexpr int Schreibvorgaenge = 45;
    for (int k = 0; k < Schreibvorgaenge; ++k)
        master.setvardata(k % 3, QString::number(k));
    EXPECT_GT(exchange.deferredOrders(), 0);
    EXPECT_TRUE(testhilfe::warten([this] { return form.fehlerpanel; }));
    EXPECT_TRUE(journal().enthaelt(QStringLiteral("Schreibauftragsring voll")));
    plc.schreiben = Steuerung::Antwortet;
    // All three must hold at once: an empty ring alone would not show that the deferred orders
    // have gone out too.
    EXPECT_TRUE(testhilfe::warten([this] {
        const auto ring = exchange.ringEntries();
        const bool leer = std::none_of(ring.begin(), ring.end(), [](const WriteOrder &o) { return o.aktiv; });
        return leer && exchange.deferredOrders() == 0 && !form.fehlerpanel;
    }, 20000));
    EXPECT_GT(plc.geschrieben, 0);
    EXPECT_TRUE(kommunikation->ThreadLaeuft());
}
