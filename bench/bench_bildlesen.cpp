// Reading one picture file of N object records at start-up (lines, filled
// rectangles and texts, a soft key now and then): the runtime's picture file
// reader. Baseline: the same lines read raw by the record line reader. The
// time per record must stay flat as N grows.
#include "BildDateiLeser.h"
#include "Ladebericht.h"
#include "RecordLineReader.h"
#include "tProjekt.h"

#include "CodePage.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace qvx::rt;

namespace {

class Bildordner {
public:
    explicit Bildordner(int anzahl)
    {
        qputenv("QVX_ROOT", m_root.path().toLocal8Bit());
        QByteArray bytes = "-(Picture;1;12632256;False;0)\r\n";
        for (int i = 0; i < anzahl; ++i) {
            const int x = i % 600, y = (i / 600) % 440;
            QString zeile;
            switch (i % 4) {
            case 0: zeile = QStringLiteral("-(OLine;0;0;0;255;1;0;%1;%2;%3;%4)").arg(x).arg(y).arg(x + 20).arg(y + 5); break;
            case 1:
                zeile = QStringLiteral("-(OBar;0;0;0;0;1;0;65280;1;%1;%2;%3;%2;%3;%4;%1;%4)").arg(x).arg(y).arg(x + 9).arg(y + 7);
                break;
            case 2: zeile = QStringLiteral("-(OText;0;0;0;0;1;0;16777215;1;%1;%2;\"Wert %3\";\"\")").arg(x).arg(y).arg(i); break;
            default:
                zeile = QStringLiteral("-(Key;%1;\"F1\";False;0;0;0;0;0;False;False;1)").arg(i % 200);
                break;
            }
            bytes += qvx::CodePage::toWindows1252(zeile) + "\r\n";
        }
        bytes += "-(PictureEnd)\r\n";
        QDir(m_root.path()).mkpath(QStringLiteral("projekt"));
        QFile datei(m_root.filePath(QStringLiteral("projekt/1.PIC")));
        datei.open(QIODevice::WriteOnly);
        datei.write(bytes);
        pfad = datei.fileName();
    }

    QString pfad;

private:
    QTemporaryDir m_root;
};

void BildLaden(benchmark::State &state)
{
    const Bildordner ordner(int(state.range(0)));
    for (auto _ : state) {
        tProjekt projekt;
        projekt.displaydimx = 640;
        projekt.displaydimy = 480;
        Ladebericht bericht;
        BildDateiLeser leser(projekt, bericht);
        benchmark::DoNotOptimize(leser.BildLaden(1));
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ZeilenRoh(benchmark::State &state)
{
    const Bildordner ordner(int(state.range(0)));
    for (auto _ : state) {
        QFile datei(ordner.pfad);
        datei.open(QIODevice::ReadOnly);
        RecordLineReader leser(&datei);
        qsizetype zeichen = 0;
        while (!leser.atEnd())
            zeichen += leser.readLine().size();
        benchmark::DoNotOptimize(zeichen);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(ZeilenRoh)->RangeMultiplier(2)->Range(10000, 80000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BildLaden)->RangeMultiplier(2)->Range(10000, 80000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
