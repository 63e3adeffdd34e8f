// CPU per read of our Modbus RTU master, with the communication debug panel
// closed (no byte trace wanted), against a libmodbus server on a
// pseudo-terminal pair; baseline in the same run: libmodbus's own RTU client
// reading the same registers over the same pair. The figure is the reading
// thread's CPU time. Target: at most the baseline's.
#include "ModbusPeer.h"
#include "PlcExchange.h"
#include "PlcThreadContext.h"
#include "PtyPair.h"
#include "TModbusRTUMaster.h"
#include "Verhaeltnis.h"

#include <modbus.h>

#include <QByteArray>

#include <atomic>
#include <memory>

using namespace qvx::rt;

namespace {

constexpr int Port = 6;
constexpr int Station = 17;
constexpr int Driver = 12;  // Modbus RTU master
constexpr int Registers = 32;

struct Leitung {
    PtyPair pty{Port};
    std::unique_ptr<ModbusPeer> peer{ModbusPeer::rtu(pty.controller(), Station)};
};

Leitung &leitung()
{
    static Leitung l;
    return l;
}

// Reads with the debug panel closed, or collecting the byte trace.
void rtuLesen(benchmark::State &state, bool panelOffen)
{
    Leitung &l = leitung();
    PlcExchange exchange;
    PlcLinkConfig config;
    config.loaded = true;
    config.SPSTreiberKennung = Driver;
    config.settings.SPSComPort = Port;
    config.settings.SPSBaud = 38400;
    config.settings.SPSStationsnummer = Station;
    config.settings.SPSProtokolltimeout = 400;
    config.settings.SPSZeichentimeout = 20;
    std::atomic<bool> terminated{false};
    std::atomic<bool> panelSammelt{panelOffen};
    int spuren = 0;
    PlcThreadContext context(exchange, config, terminated, [&spuren](const QString &) { ++spuren; });
    context.setTraceSwitch(&panelSammelt);
    TModbusRTUMaster master(context, Driver);
    if (!l.peer || !master.open().ok()) {
        state.SkipWithError("no connection");
        return;
    }
    for (auto _ : state)
        if (!master.readBlock(PlcBlock{1, 0, 0, 0, Registers}).ok()) {
            state.SkipWithError("read failed");
            break;
        }
    state.counters["traces"] = spuren;
}

void BM_RtuMasterLiest(benchmark::State &state)
{
    rtuLesen(state, false);
}
BENCHMARK(BM_RtuMasterLiest)->UseRealTime();

void BM_RtuMasterLiestMitSpur(benchmark::State &state)
{
    rtuLesen(state, true);
}
BENCHMARK(BM_RtuMasterLiestMitSpur)->UseRealTime();

void BM_Basis_LibmodbusRtuLiest(benchmark::State &state)
{
    Leitung &l = leitung();
    const QByteArray pfad = l.pty.terminalPath().toLocal8Bit();
    modbus_t *ctx = modbus_new_rtu(pfad.constData(), 38400, 'N', 8, 1);
    modbus_set_slave(ctx, Station);
    if (!l.peer || modbus_connect(ctx) != 0) {
        state.SkipWithError("no connection");
        modbus_free(ctx);
        return;
    }
    uint16_t werte[Registers];
    for (auto _ : state)
        if (modbus_read_registers(ctx, 0, Registers, werte) != Registers) {
            state.SkipWithError("read failed");
            break;
        }
    modbus_close(ctx);
    modbus_free(ctx);
}
BENCHMARK(BM_Basis_LibmodbusRtuLiest)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return mitVerhaeltnissen(argc, argv,
                             {{"BM_RtuMasterLiest", "BM_Basis_LibmodbusRtuLiest", 1, true},
                              {"BM_RtuMasterLiestMitSpur", "BM_Basis_LibmodbusRtuLiest", 1, true}});
}
