// The PLC areas with the real communication thread against a scripted PLC:
// what the PLC asks reaches the panel, what the panel answers reaches the
// PLC, and the journal file holds what happened.
#include "PlcDriver.h"
#include "PlcDriverRegistry.h"
#include "PlcLinkConfig.h"
#include "PlcThreadContext.h"
#include "RecordingSystemClock.h"
#include "ScopedService.h"
#include "SpsTestHilfen.h"
#include "TKommunikation.h"
#include "TempDir.h"
#include "Warten.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

// A PLC that answers every read from its memory and takes every send into it.
class Skriptsteuerung : public PlcDriver {
public:
    Skriptsteuerung(PlcThreadContext &context, testhilfe::SpsSpeicher &plc) : m_context(context), m_plc(plc) {}
    PlcStatus open() override { return {}; }
    PlcStatus readBlock(const PlcBlock &block) override
    {
        m_plc.lesen(m_context.exchange(), PlcImage::indexOf(block.AdrHi, block.AdrLo), block.Anzahl);
        return {};
    }
    PlcStatus writeOrder(const WriteOrder &order) override
    {
        m_plc.schreiben(m_context.exchange(), PlcImage::indexOf(order.AdrHi, order.AdrLo), order.Anzahl);
        return {};
    }
    int minimumStepMs() const override { return 2; }

private:
    PlcThreadContext &m_context;
    testhilfe::SpsSpeicher &m_plc;
};

class Verbunden : public ::testing::Test, public testhilfe::Bereiche {
protected:
    Verbunden()
    {
        root.useAsRoot();
        QDir().mkpath(root.file(QStringLiteral("history")));
        projekt.BetriebsMeldungen = std::make_unique<TBetriebsMeldungen>();
        projekt.MeldeTexte = {{8, QStringLiteral("Tank leer")}};
    }

    void starten()
    {
        settings.DriverFlowLogging = true;
        PlcDriverRegistry treiber;
        treiber.add(0, [this](PlcThreadContext &c) { return std::make_unique<Skriptsteuerung>(c, plc); });
        kommunikation = std::make_unique<TKommunikation>(exchange, PlcLinkConfig::aus(projekt, settings),
                                                         projekt.BetriebsMeldungen.get(), nullptr, treiber);
        QObject::connect(kommunikation.get(), &TKommunikation::OnRead, &form100ms,
                         [this](const PlcReadEvent &e) { zyklus.OnRead(e); });
        // What the main form's 100 ms timer does for the areas.
        QObject::connect(&form100ms, &QTimer::timeout, [this] {
            zyklus.PLCBildIst = uint16_t(zyklus.PanelZustand != 0 ? 0 : zyklus.AktBildNummer);
            swtimer_tick();
        });
        form100ms.start(100);
        kommunikation->Resume();
    }
    void TearDown() override
    {
        form100ms.stop();
        kommunikation.reset();
    }

    QString datei() const { return QString::fromUtf8(root.read(QStringLiteral("history/Meldung.log"))); }
    // Every send of the block to the PLC as the PLC saw it: its first word.
    template <class F>
    bool warten(F &&f, int ms = 15000)
    {
        return testhilfe::warten(std::forward<F>(f), ms);
    }

    TempDir root;
    qvx::RecordingSystemClock uhr;
    ScopedService<qvx::SystemClock> uhrDienst{uhr};
    QTimer form100ms;
    std::unique_ptr<TKommunikation> kommunikation;
};

} // namespace

TEST_F(Verbunden, WhatThePlcAsksIsDoneAndAnswered)
{
    plcWort(0, 2);                          // picture 2, please
    plcWort(18, 0x2512);                    // 2025-12-24 18:30:15
    plcWort(19, 0x2418);
    plcWort(20, 0x3015);
    plcWort(21, 0x0008);                    // set the clock
    plc.setzen(testhilfe::Melden, 0x0800);  // message 8, as it lies in memory
    plc.setzen(testhilfe::Melden + 1, 0x0712);  // 12:07
    plc.setzen(testhilfe::Melden + 2, 0x0501);  // :01, the 5th
    plc.setzen(testhilfe::Melden + 3, 0x2501);  // January 2025
    starten();

    EXPECT_TRUE(warten([this] { return zyklus.AktBildNummer == 2 && anSps(0) == 2; }));
    EXPECT_TRUE(warten([this] { return (anSps(5) & 0x08) != 0; }));  // echo of the clock command
    ASSERT_EQ(uhr.setTimes.size(), 1);
    EXPECT_EQ(uhr.setTimes[0], QDateTime(QDate(2025, 12, 24), QTime(18, 30, 15)));
    EXPECT_EQ(anSps(1) & 0x01, 0x01);

    EXPECT_TRUE(warten([this] { return plc.wert(testhilfe::Melden) == 0; }));
    const QString zeile = QStringLiteral("-Message(\"05.01.2025\";\"12:07:01\";\"Betriebsmeldung\";\"Steuerung\";\"Tank leer\");");
    EXPECT_TRUE(warten([&] { return datei().contains(zeile); }));
    EXPECT_TRUE(datei().contains(QStringLiteral("\"Daten\";\"Demo")));  // the thread's data-flow entries
    EXPECT_TRUE(datei().contains(QStringLiteral("\"Ereignis\";\"Steuerung\";\"Bildwechsel durch Steuerung [")));

    // The command ends: the echo goes with the next block; the message is journalled once.
    plcWort(21, 0);
    EXPECT_TRUE(warten([this] { return (anSps(5) & 0x08) == 0; }));
    EXPECT_EQ(datei().count(QStringLiteral("Tank leer")), 1);
    EXPECT_EQ(uhr.setTimes.size(), 1);
}

TEST_F(Verbunden, TheBlockToThePlcKeepsComingWhileNothingChanges)
{
    starten();
    ASSERT_TRUE(warten([this] { return anSps(1) == 0x0001; }));
    // The PLC clears the block; the panel writes it again within the period.
    plc.setzen(testhilfe::Schreiben + 1, 0);
    EXPECT_TRUE(warten([this] { return anSps(1) == 0x0001; }, 5000));
}
