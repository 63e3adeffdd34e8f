// A picture whose groups nest 10,000 deep (each with one line), read from its
// project lines: reading takes time in proportion to the lines, however deep
// the nesting. Baseline: the same lines pulled one by one and their tags
// recognised, without building objects.
#include "tBild.h"
#include "tObjektGrafikGruppe.h"

#include "RecordFields.h" // editor/model

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

QStringList zeilen(int tiefe)
{
    QStringList z;
    for (int i = 0; i < tiefe; ++i)
        z << QStringLiteral(R"(-Group("g";0;0;0))") << QStringLiteral(R"(-ObjektLine("L";0;0;0;255;1;0;%1;0;%1;5))").arg(i);
    for (int i = 0; i < tiefe; ++i)
        z << QStringLiteral("-GroupEnd");
    z << QStringLiteral("-PictureEnd");
    return z;
}

LadeProcedure lader(const QStringList &z, qsizetype &i)
{
    return [&z, &i]() -> std::optional<QString> { return i < z.size() ? std::optional<QString>(z[i++]) : std::nullopt; };
}

void TiefeGruppenLesen(benchmark::State &state)
{
    const QStringList z = zeilen(int(state.range(0)));
    for (auto _ : state) {
        qsizetype i = 0;
        tBild bild;
        benchmark::DoNotOptimize(bild.V7LoadFromProjekt(QStringLiteral(R"(-Picture(1;1;"A";0;False;0))"), lader(z, i)));
    }
    state.SetComplexityN(state.range(0));
}

void ZeilenErkennen(benchmark::State &state)
{
    const QStringList z = zeilen(int(state.range(0)));
    for (auto _ : state) {
        qsizetype i = 0;
        const LadeProcedure lade = lader(z, i);
        int gruppen = 0;
        while (const std::optional<QString> zeile = lade())
            gruppen += RecordFields::isRecord(*zeile, tObjektGrafikGruppe::Tag) ? 1 : 0;
        benchmark::DoNotOptimize(gruppen);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(ZeilenErkennen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(TiefeGruppenLesen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
