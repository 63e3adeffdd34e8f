// Loading and saving a project file of 100,000 records (variables and keys
// with texts that need quoting). Baseline: the same file read line by line
// and written line by line without parsing. Target: at most three times the
// baseline.
#include "MsgInfo.h"
#include "ProjektDatei.h"
#include "tKopf.h"
#include "tProjekt.h"
#include "tTaste.h"
#include "tVariable.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Variablen = 80000;
constexpr int Tasten = 20000;

struct Datei {
    QTemporaryDir ordner;
    QString pfad = ordner.filePath(QStringLiteral("Gross.qvx"));
    QString kopie = ordner.filePath(QStringLiteral("Kopie.qvx"));

    Datei()
    {
        setMsgInfoHandler([](uint8_t, uint8_t knoepfe, const QString &) { return msginfoCancelAnswer(knoepfe); });
        tProjekt p;
        p.filename = pfad;
        p.Kopfdaten = std::make_unique<tKopf>();
        p.Kopfdaten->ProjektName = QStringLiteral("Grosses Projekt");
        for (int n = 0; n < Variablen; ++n) {
            auto v = std::make_unique<tVariable>(QStringLiteral("Anlage %1 Motor \"Pumpe\"; Strom/Spannung").arg(n));
            v->VariablenIndex = uint16_t(n % 65535 + 1);
            v->adresse = uint32_t(n % 65535);
            v->vartype = QStringLiteral("Integer");
            v->laenge = 2;
            v->BitMaske = 0xFF00;
            p.variablen.push_back(std::move(v));
        }
        for (int n = 0; n < Tasten; ++n) {
            auto t = std::make_unique<tTaste>();
            t->TastenCode = uint16_t(n % 112);
            t->TastenName = QStringLiteral("Shift-F%1").arg(n % 16 + 1);
            t->FunkCode = tTaste::FunkWertErhoehen;
            t->FunkValue = QStringLiteral("Anlage %1 Motor").arg(n);
            p.tasten.push_back(std::move(t));
        }
        ProjektDatei::speichern(p);
    }
};

Datei &datei()
{
    static Datei d;
    return d;
}

void BM_ProjektLadenUndSpeichern(benchmark::State &state)
{
    Datei &d = datei();
    for (auto _ : state) {
        std::unique_ptr<tProjekt> p = ProjektDatei::laden(d.pfad);
        p->filename = d.kopie;
        benchmark::DoNotOptimize(ProjektDatei::speichern(*p));
    }
    state.SetItemsProcessed(state.iterations() * (Variablen + Tasten));
}
BENCHMARK(BM_ProjektLadenUndSpeichern)->Unit(benchmark::kMillisecond);

void BM_Baseline_ZeilenLesenUndSchreiben(benchmark::State &state)
{
    Datei &d = datei();
    for (auto _ : state) {
        QFile ein(d.pfad), aus(d.kopie);
        ein.open(QIODevice::ReadOnly);
        aus.open(QIODevice::WriteOnly | QIODevice::Truncate);
        while (!ein.atEnd()) {
            QByteArray zeile = ein.readLine();
            while (zeile.endsWith('\n') || zeile.endsWith('\r'))
                zeile.chop(1);
            aus.write(zeile);
            aus.write("\r\n", 2);
        }
        aus.flush();
        benchmark::DoNotOptimize(aus.size());
    }
    state.SetItemsProcessed(state.iterations() * (Variablen + Tasten));
}
BENCHMARK(BM_Baseline_ZeilenLesenUndSchreiben)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
