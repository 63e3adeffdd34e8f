// A picture change requested by the PLC, in the runtime's main form against
// a libmodbus server on loopback: the time from the read answer that brings
// the request into the read image to the paint of the new picture, next to
// one poll step of the same link measured in the same run (target: at most
// two poll steps). Changes alternate between the trend picture (four trend
// plots, twenty output fields) and an empty picture. The counter
// "steps_between" gives the reads the server answered between the two.
#include "ModbusPeer.h"
#include "PlcExchange.h"
#include "Hauptzyklus.h"
#include "TPaintBox.h"
#include "TRTMain.h"
#include "Trendbild.h"
#include "Verhaeltnis.h"

#include <QApplication>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace qvx::rt;
using Uhr = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

struct Aufbau {
    std::unique_ptr<ModbusPeer> sps{ModbusPeer::tcp()};
    QTemporaryDir root, sperren;
    std::unique_ptr<TRTMain> form;
};
Aufbau *aufbau = nullptr;

void laufen(std::chrono::milliseconds dauer)
{
    const auto bis = Uhr::now() + dauer;
    while (Uhr::now() < bis) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(100us);
    }
}

uint16_t anfrageImAbbild(PlcExchange &exchange)
{
    uint8_t bytes[2] = {0, 0};
    exchange.readReadImage(trendbild::Block, bytes, 1);
    return uint16_t(bytes[0] | bytes[1] << 8);
}

// The picture in the paint box is that of `bild`: the trend picture has a
// white plot where the empty one shows its grey ground.
bool zeigt(TPaintBox &box, int bild)
{
    const QImage &b = *box.bild();
    if (b.width() < 100 || b.height() < 80)
        return false;
    const bool weiss = QColor(b.pixel(100, 80)) == QColor(Qt::white);
    return weiss == (bild == trendbild::TrendBild);
}

void BM_PollStep(benchmark::State &state)
{
    ModbusPeer &sps = *aufbau->sps;
    int schritte = 0;
    for (auto _ : state) {
        const int vorher = sps.requests();
        const auto start = Uhr::now();
        laufen(1000ms);
        schritte = sps.requests() - vorher;
        const double dauer = std::chrono::duration<double>(Uhr::now() - start).count();
        state.SetIterationTime(schritte > 0 ? dauer / schritte : dauer);
    }
    state.counters["steps_per_s"] = schritte;
}
BENCHMARK(BM_PollStep)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PictureChange(benchmark::State &state)
{
    ModbusPeer &sps = *aufbau->sps;
    TRTMain &form = *aufbau->form;
    TPaintBox &box = *form.ProzessBild;
    int ziel = trendbild::TrendBild;  // shown at the start
    std::atomic<bool> gesehen{false};
    Uhr::time_point bild{};
    int schritteBild = 0;
    box.OnPaint = [&] {
        if (!gesehen && zeigt(box, ziel)) {
            bild = Uhr::now();
            schritteBild = sps.requests();
            gesehen = true;
        }
    };
    double schritte = 0;
    int wechsel = 0;
    for (auto _ : state) {
        ziel = ziel == trendbild::TrendBild ? trendbild::LeeresBild : trendbild::TrendBild;
        gesehen = false;
        std::atomic<bool> beantwortet{false};
        Uhr::time_point antwort{};
        int schritteAntwort = 0;
        std::thread wache([&] {
            const auto bis = Uhr::now() + 5s;
            while (anfrageImAbbild(form.exchange()) != ziel && Uhr::now() < bis)
                std::this_thread::sleep_for(20us);
            antwort = Uhr::now();
            schritteAntwort = sps.requests();
            beantwortet = true;
        });
        sps.setRegister(trendbild::Block, uint16_t(ziel));
        const auto bis = Uhr::now() + 5s;
        while (!(gesehen && beantwortet) && Uhr::now() < bis) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(50us);
        }
        wache.join();
        if (!gesehen) {
            state.SkipWithError("the new picture was not painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(bild - antwort).count());
        schritte += schritteBild - schritteAntwort;
        ++wechsel;
        laufen(300ms);  // the new picture's own blocks arrive
    }
    box.OnPaint = nullptr;
    state.counters["steps_between"] = wechsel > 0 ? schritte / wechsel : 0;
}
BENCHMARK(BM_PictureChange)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Aufbau a;
    if (!a.sps)
        qFatal("no Modbus server");
    trendbild::anlegen(a.root.path(), a.sps->port(), trendbild::TrendBild);
    qputenv("QVX_ROOT", a.root.path().toLocal8Bit());
    qputenv("QVX_LOCK_DIR", a.sperren.path().toLocal8Bit());
    for (int k = 0; k < trendbild::Trends; ++k)
        a.sps->setRegister(trendbild::TrendStatus + k, 1);
    a.sps->setRegister(trendbild::Block, trendbild::TrendBild);
    a.form = std::make_unique<TRTMain>(QStringList{QStringLiteral("Rerozo")});
    a.form->show();
    laufen(3000ms);
    aufbau = &a;
    const int rc = mitVerhaeltnissen(argc, argv, {{"BM_PictureChange", "BM_PollStep", 2}});
    a.form.reset();
    return rc;
}
