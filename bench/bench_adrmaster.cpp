// The address master's work in every main cycle: copying the read image into
// the address table under the exchange's lock and turning the shown picture's
// variables into text. Baseline: the same number of words copied from a plain
// array and formatted without the conversion table.
#include "tVarTyp.h"
#include "tadrmaster.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace qvx::rt;

namespace {

constexpr int Variables = 500;  // a full picture and the fixed areas

struct Setup {
    tProjekt projekt;
    PlcExchange exchange;
    TSettings settings;
    tadrmaster master{projekt, exchange, settings};
    Setup()
    {
        for (int nr = 1; nr <= Variables; ++nr)
            master.insert_var(nr, static_cast<uint16_t>(nr / 100), static_cast<uint16_t>(nr % 100 * 2),
                              nr % 3 == 0 ? VtLongint : Vt16Bits, nr % 3 == 0 ? 4 : 2, 0, false, 0, false);
        master.create_varadr();
        for (int nr = 0; nr < Variables; ++nr)
            master.SetVarState(nr, true);
        master.MakeBlocks();
    }
};

void BM_ReadFromSpsAndTexts(benchmark::State &state)
{
    Setup setup;
    for (auto _ : state) {
        setup.master.ReadFromSPS();
        for (int nr = 0; nr < Variables; ++nr)
            benchmark::DoNotOptimize(setup.master.getvardata(nr));
    }
}
BENCHMARK(BM_ReadFromSpsAndTexts);

void BM_Baseline_PlainCopyAndNumbers(benchmark::State &state)
{
    std::vector<uint16_t> image(65536, 0x1234), table(Variables * 4 / 3);
    for (auto _ : state) {
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = image[i * 2];
        for (int nr = 0; nr < Variables; ++nr)
            benchmark::DoNotOptimize(QString::number(table[static_cast<size_t>(nr)]).rightJustified(5));
    }
}
BENCHMARK(BM_Baseline_PlainCopyAndNumbers);

void BM_MakeBlocks(benchmark::State &state)
{
    Setup setup;
    for (auto _ : state)
        setup.master.MakeBlocks();
}
BENCHMARK(BM_MakeBlocks);

} // namespace

BENCHMARK_MAIN();
