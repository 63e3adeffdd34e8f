// CPU of the QLRT program, as /proc/<pid>/stat counts it, while it shows
// the trend picture (four trend plots, twenty output fields) against a
// libmodbus server on loopback, next to the same program showing an empty
// picture in the same run: idle (the values stand still) and busy (every
// value register changes every 20 ms). Each figure is taken over
// QVX_CPU_SEKUNDEN seconds (30 unless set) after the program has settled.
// QVX_QLRT_PROGRAMM names another QLRT to measure.
#include "ModbusPeer.h"
#include "Trendbild.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// An unset, non-numeric, zero or negative value reads as 0 or less and gives the default of 30.
int sekunden()
{
    const int s = qEnvironmentVariableIntValue("QVX_CPU_SEKUNDEN");
    return s > 0 ? s : 30;
}

// utime + stime of the process in seconds.
double cpuSekunden(qint64 pid)
{
    // The kernel puts the program name in parentheses as field 2, and that name may itself hold
    // spaces or ')'. Splitting on blanks from the start could therefore shift every later field,
    // so the search goes for the last ')' and skips it together with the blank after it.
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string zeile;
    std::getline(f, zeile);
    const size_t ende = zeile.rfind(')');
    if (ende == std::string::npos)
        return -1;
    std::istringstream rest(zeile.substr(ende + 2));
    std::string feld;
    long long utime = 0, stime = 0;
    // Fields after the name start with field 3 (state); utime is 14, stime 15.
    for (int n = 3; n <= 15 && rest >> feld; ++n) {
        if (n == 14)
            utime = std::stoll(feld);
        if (n == 15)
            stime = std::stoll(feld);
    }
    // The kernel counts in clock ticks. At 100 ticks per second, 30 + 15 ticks give 0.45 s, and
    // one tick is about 0.03 % of a 30 s window.
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Every value register of the picture changes every 20 ms while it runs.
class Treiber {
public:
    explicit Treiber(ModbusPeer &sps) : m_sps(sps) {}
    // The thread writes through m_sps, so it has to be joined before the server goes away.
    // BM_QlrtCpu declares the driver after the server for this reason: it is then destroyed first,
    // also when the function returns early.
    ~Treiber() { stoppen(); }
    void starten()
    {
        // Good for one start per object: m_stop is not set back after stoppen(), and assigning
        // over a thread that is still joinable would end the program.
        m_thread = std::thread([this] {
            for (uint16_t n = 1; !m_stop; ++n) {
                // Each step moves a trend value by 7 within 0 to 999, and the trends lie 100
                // apart: n = 1 gives 7, 107, 207, 307, and n = 143 wraps the first one to 1. The
                // output fields simply count up with n.
                for (int k = 0; k < trendbild::Trends; ++k)
                    m_sps.setRegister(trendbild::TrendWert + k, uint16_t((n * 7 + k * 100) % 1000));
                for (int k = 0; k < trendbild::Felder; ++k)
                    m_sps.setRegister(trendbild::FeldWert + k, uint16_t(n + k));
                std::this_thread::sleep_for(20ms);
            }
        });
    }
    // May be called more than once, and without a start before it: the joinable() check makes the
    // second call, from the destructor, do nothing. The thread sees the flag after its current
    // sleep, so the wait is about 20 ms.
    void stoppen()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    ModbusPeer &m_sps;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// CPU percent by "picture/load", for example "trend/idle"; filled by BM_QlrtCpu and read by main()
// once all benchmarks have run.
std::map<std::string, double> ergebnisse;

void BM_QlrtCpu(benchmark::State &state)
{
    const int bild = int(state.range(0));
    const bool belebt = state.range(1) != 0;
    std::unique_ptr<ModbusPeer> sps(ModbusPeer::tcp());
    if (!sps) {
        state.SkipWithError("no Modbus server");
        return;
    }
    // The registers are filled before QLRT starts, so its first read already finds these values.
    // In the idle runs they stay like this to the end.
    for (int k = 0; k < trendbild::Trends; ++k) {
        sps->setRegister(trendbild::TrendWert + k, uint16_t(100 + k * 200));
        sps->setRegister(trendbild::TrendStatus + k, 1);  // recording
    }
    for (int k = 0; k < trendbild::Felder; ++k)
        sps->setRegister(trendbild::FeldWert + k, uint16_t(1000 + k));
    QTemporaryDir root, sperren;
    trendbild::anlegen(root.path(), sps->port(), bild);

    QProcess qlrt;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QVX_ROOT"), root.path());
    env.insert(QStringLiteral("QVX_LOCK_DIR"), sperren.path());
    // A platform chosen by the caller is kept, so the same measurement can be made on a real
    // display or under Xvfb.
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    qlrt.setProcessEnvironment(env);
    qlrt.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString programm = qEnvironmentVariable("QVX_QLRT_PROGRAMM", QStringLiteral(QVX_QLRT));
    qlrt.start(programm, {QStringLiteral("Rerozo")});
    if (!qlrt.waitForStarted()) {
        state.SkipWithError("QLRT does not start");
        return;
    }
    std::fprintf(stderr, "QLRT pid %lld\n", static_cast<long long>(qlrt.processId()));
    Treiber treiber(*sps);
    double anteil = 0;
    int anfragen = 0;
    for (auto _ : state) {
        // The first Modbus request shows that QLRT has loaded its project and is polling. Without
        // this wait, a slow start would fall into the measured window; after 20 s the run is given
        // up.
        const auto bis = std::chrono::steady_clock::now() + 20s;
        while (sps->requests() == 0 && std::chrono::steady_clock::now() < bis)
            std::this_thread::sleep_for(50ms);
        if (sps->requests() == 0) {
            state.SkipWithError("QLRT reads nothing");
            break;
        }
        if (belebt)
            treiber.starten();
        std::this_thread::sleep_for(3s);  // start-up and the first picture are not counted
        const double vorher = cpuSekunden(qlrt.processId());
        const int anfragenVorher = sps->requests();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(sekunden()));
        const double dauer = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // CPU seconds over wall seconds, so 100 % is one full core: 0.45 s used in 30 s gives 1.5
        // %. The real length of the window is used, as sleep_for may run over.
        anteil = 100.0 * (cpuSekunden(qlrt.processId()) - vorher) / dauer;
        anfragen = sps->requests() - anfragenVorher;
        // With UseManualTime the benchmark reports only this window, not the start-up or the
        // settling time.
        state.SetIterationTime(dauer);
    }
    treiber.stoppen();
    qlrt.kill();
    qlrt.waitForFinished(20000);
    state.counters["cpu_percent"] = anteil;
    state.counters["reads_per_s"] = anfragen / double(sekunden());
    ergebnisse[std::string(bild == trendbild::TrendBild ? "trend" : "empty") + (belebt ? "/busy" : "/idle")] = anteil;
}
// One iteration per argument pair, since each pass already lasts the whole window and the driver
// can be started only once.
BENCHMARK(BM_QlrtCpu)
    ->ArgNames({"picture", "busy"})
    ->Args({trendbild::LeeresBild, 0})
    ->Args({trendbild::TrendBild, 0})
    ->Args({trendbild::LeeresBild, 1})
    ->Args({trendbild::TrendBild, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void zeile(const char *name, const char *ziel, double unser, double basis, bool ok)
{
    std::printf("  %-6s trend picture %5.2f %%  empty picture %5.2f %%   target %s  %s\n", name, unser, basis, ziel,
                ok ? "ok" : "OVER");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The comparison needs all four runs. If a filter left some out, or one returned before its
    // measurement, no table is printed.
    if (ergebnisse.size() == 4) {
        std::printf("\nQLRT CPU of one core over %d s each (same run):\n", sekunden());
        const double ti = ergebnisse["trend/idle"], ei = ergebnisse["empty/idle"];
        const double tb = ergebnisse["trend/busy"], eb = ergebnisse["empty/busy"];
        // Idle is judged against both the fixed limit and the empty picture: 1.2 % beside an empty
        // 1.3 % is ok, beside 1.1 % it is OVER. Busy has the fixed limit alone; its empty figure
        // is printed for comparison. The verdict does not change the exit code.
        zeile("idle", "<= 1.5 % and <= empty", ti, ei, ti <= 1.5 && ti <= ei);
        zeile("busy", "<= 3 %", tb, eb, tb <= 3.0);
    }
    return 0;
}
