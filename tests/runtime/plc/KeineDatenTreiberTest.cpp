// The couplings that connect but exchange no data: the Interbus module
// handshake, the port opening of ids 30 and 31 and those that connect at once.
#include "InterbusTreiber.h"
#include "PlcDriverRegistry.h"
#include "PortOeffnenTreiber.h"
#include "SerialDriverFixture.h"
#include "TComm.h"

using namespace qvx::rt;

namespace {

using NoDataDrivers = SerialDriverFixture;

} // namespace

TEST_F(NoDataDrivers, InterbusStatusZeroWithAGoodCrcConnects)
{
    // The request is two bytes and a two-byte CRC, so the peer answers after four bytes. The
    // leading 0 of the answer is the status that lets the connect succeed.
    peer.step(4, withCrc(bytes({0, 1, 2, 3}))).start();
    openPort();
    InterbusTreiber driver(context);
    EXPECT_TRUE(driver.open().ok());
    ASSERT_TRUE(peer.finish());
    EXPECT_EQ(peer.requests().at(0), withCrc(bytes({0x00, 0xC8})));
    EXPECT_EQ(driver.readBlock(PlcBlock{1, 0, 0, 0, 1}).Treiberfehler, PlcFehler::KeineDaten);
}

TEST_F(NoDataDrivers, InterbusFailingFiveTimesIsAnInitialisationError)
{
    QByteArray badCrc = withCrc(bytes({0, 1, 2, 3}));
    // Index 5 is the last CRC byte, behind four data bytes. The data are those of a good answer,
    // so only the CRC check can reject it; if it were accepted, open() would succeed after two
    // requests.
    badCrc[5] = char(badCrc[5] ^ 1);
    peer.step(4, withCrc(bytes({7})))
        .step(4, badCrc)
        .step(4, withCrc(bytes({7})))
        .step(4, withCrc(bytes({7})))
        .step(4, withCrc(bytes({7})))
        .start();
    openPort();
    InterbusTreiber driver(context);
    const PlcStatus status = driver.open();
    EXPECT_EQ(status.Treiberfehler, PlcFehler::Initialisierung);
    ASSERT_TRUE(peer.finish());
    EXPECT_EQ(peer.requests().size(), 5u);
}

TEST_F(NoDataDrivers, Ids30And31OpenThePortWithTheSettingsValues)
{
    // Set before the port is opened, so that Baud() below shows the value from the settings.
    config.settings.SPSBaud = 4800;
    openPort();
    PortOeffnenTreiber driver(context);
    EXPECT_TRUE(driver.usesPlcPort());
    EXPECT_TRUE(driver.open().ok());
    ASSERT_TRUE(context.plcPort());
    EXPECT_EQ(context.plcPort()->Baud(), 4800);
    EXPECT_EQ(driver.writeOrder(WriteOrder{1, WriteOrder::Send, 0, 0, 1}).Treiberfehler, PlcFehler::KeineDaten);
    // Neither opening the port nor the refused write may put a byte on the line.
    EXPECT_TRUE(lineQuiet());

    config.settings.SPSComPort = 0;  // no such device
    EXPECT_EQ(driver.open().Treiberfehler, PlcFehler::Initialisierung);
}

TEST_F(NoDataDrivers, EveryNoDataIdHasADriverThatRefusesEachTransfer)
{
    const PlcDriverRegistry registry = PlcDriverRegistry::standard();
    // For these ids only the registration is checked; they are not opened here.
    for (int id : {1, 2, 50, 70, 71, 81, 30, 31})
        EXPECT_TRUE(registry.has(id)) << id;
    // No port is opened and no peer is started, so open() has to succeed without any exchange. Of
    // these ids only 20 claims the PLC port, and the refused read counts as the runtime's error.
    for (int id : {20, 51, 80, 91, 92, 93}) {
        SCOPED_TRACE(id);
        auto driver = registry.create(id, context);
        ASSERT_TRUE(driver);
        EXPECT_TRUE(driver->open().ok());
        EXPECT_EQ(driver->usesPlcPort(), id == 20);
        const PlcStatus status = driver->readBlock(PlcBlock{1, 0, 0, 0, 4});
        EXPECT_EQ(status.Treiberfehler, PlcFehler::KeineDaten);
        EXPECT_EQ(status.Fehlerquelle, PlcFehlerquelle::Runtime);
    }
}
