// Start-up with N picture files in the project folder ("1.pic" ... as the
// editor names them, each with a few records): the runtime's picture file
// reader reads them all. Baseline: the same files opened by their names and
// their lines read raw by the record line reader. The time per picture must
// stay flat as N grows.
#include "BildDateiLeser.h"
#include "Ladebericht.h"
#include "RecordLineReader.h"
#include "tProjekt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace qvx::rt;

namespace {

class Projektordner {
public:
    explicit Projektordner(int anzahl)
    {
        qputenv("QVX_ROOT", m_root.path().toLocal8Bit());
        QDir(m_root.path()).mkpath(QStringLiteral("projekt"));
        for (int n = 1; n <= anzahl; ++n) {
            QFile datei(m_root.filePath(QStringLiteral("projekt/%1.pic").arg(n)));
            datei.open(QIODevice::WriteOnly);
            datei.write(QStringLiteral("-(Picture;%1;12632256;False;0)\r\n"
                                       "-(OLine;0;0;0;255;1;0;10;10;50;20)\r\n"
                                       "-(OBar;0;0;0;0;1;0;65280;1;5;5;30;5;30;20;5;20)\r\n"
                                       "-(PictureEnd)\r\n")
                            .arg(n)
                            .toLatin1());
        }
    }

    QString datei(int n) const { return m_root.filePath(QStringLiteral("projekt/%1.pic").arg(n)); }

private:
    QTemporaryDir m_root;
};

void BilderLaden(benchmark::State &state)
{
    const int anzahl = int(state.range(0));
    const Projektordner ordner(anzahl);
    for (auto _ : state) {
        tProjekt projekt;
        projekt.displaydimx = 640;
        projekt.displaydimy = 480;
        Ladebericht bericht;
        BildDateiLeser leser(projekt, bericht);
        for (int n = 1; n <= anzahl; ++n)
            benchmark::DoNotOptimize(leser.BildLaden(n));
    }
    state.SetComplexityN(state.range(0));
}

void DateienRoh(benchmark::State &state)
{
    const int anzahl = int(state.range(0));
    const Projektordner ordner(anzahl);
    for (auto _ : state) {
        qsizetype zeichen = 0;
        for (int n = 1; n <= anzahl; ++n) {
            QFile datei(ordner.datei(n));
            datei.open(QIODevice::ReadOnly);
            RecordLineReader leser(&datei);
            while (!leser.atEnd())
                zeichen += leser.readLine().size();
        }
        benchmark::DoNotOptimize(zeichen);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(DateienRoh)->RangeMultiplier(2)->Range(2000, 16000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BilderLaden)->RangeMultiplier(2)->Range(2000, 16000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
