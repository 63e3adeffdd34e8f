// Loading, saving and building the target image of the large project (200
// pictures of 100 objects, 5,000 variables). Baselines, in the same run: the
// same file read line by line; the same lines written; the same target files
// written with the same temporary file, flush and rename each. Target: at most
// three times the baseline.
#include "GrossesProjekt.h"
#include "Verhaeltnis.h"

#include "BildLeser.h"
#include "MsgInfo.h"
#include "SafeFile.h"
#include "ZielSchreiber.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The directory is declared first because the paths below are built from it as the members are
// initialised.
struct Fixture {
    QTemporaryDir ordner;
    QString pfad = ordner.filePath(QStringLiteral("Gross.qvx"));
    QString kopie = ordner.filePath(QStringLiteral("Kopie.qvx"));
    QString ziel = ordner.filePath(QStringLiteral("ziel"));
    QString zielKopie = ordner.filePath(QStringLiteral("zielkopie"));
    std::unique_ptr<GrossesProjekt> erzeugt;
    std::unique_ptr<tProjekt> geladen;
    QList<QByteArray> zeilen;
    std::vector<std::pair<QString, QByteArray>> zieldateien;

    Fixture()
    {
        // Answers every message at once with the cancel answer for its buttons, so that no message
        // waits for a user during a run.
        setMsgInfoHandler([](uint8_t, uint8_t knoepfe, const QString &) { return msginfoCancelAnswer(knoepfe); });
        bild_satzart_anmelden();
        erzeugt = std::make_unique<GrossesProjekt>(pfad);
        geladen = ProjektDatei::laden(pfad);
        // Stops the whole run if the project does not load with its full number of pictures and
        // variables, since times for a smaller one would mean nothing.
        if (!geladen || geladen->Bilder.size() != size_t(GrossesProjekt::Bilder)
            || geladen->variablen.size() != size_t(GrossesProjekt::Variablen))
            std::abort();
        geladen->Plattform = erzeugt->projekt.Plattform;
        geladen->Steuerung = erzeugt->projekt.Steuerung;
        // Saving goes to the file named here, so BM_Speichern writes the copy and the file that
        // the loading benchmarks read stays unchanged.
        geladen->filename = kopie;
        QFile datei(pfad);
        datei.open(QIODevice::ReadOnly);
        // Splitting drops the line feeds, which BM_Basis_ZeilenSchreiben puts back after each
        // piece: "a\nb\n" gives "a", "b" and an empty piece, and is written one byte longer.
        zeilen = datei.readAll().split('\n');
        QDir().mkpath(ziel);
        QDir().mkpath(zielKopie);
        // Writes the target once beforehand, so that the loop below can take its files into memory
        // under their paths in the second directory.
        ZielSchreiber(*geladen, ziel).schreiben();
        for (const QString &name : QDir(ziel).entryList(QDir::Files)) {
            QFile f(QDir(ziel).filePath(name));
            f.open(QIODevice::ReadOnly);
            zieldateien.emplace_back(QDir(zielKopie).filePath(name), f.readAll());
        }
    }
};

// Built on the first call and then shared by all benchmarks. Each calls it before its loop, so the
// construction is not timed.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_Laden(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        std::unique_ptr<tProjekt> projekt = ProjektDatei::laden(f.pfad);
        benchmark::DoNotOptimize(projekt.get());
        // Freeing the project is not part of loading it.
        state.PauseTiming();
        projekt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Laden)->Unit(benchmark::kMillisecond);

void BM_Basis_ZeilenLesen(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QFile ein(f.pfad);
        ein.open(QIODevice::ReadOnly);
        // The summed length gives the loop a result, so that reading the lines cannot be dropped
        // as unused.
        qint64 laenge = 0;
        while (!ein.atEnd())
            laenge += ein.readLine().size();
        benchmark::DoNotOptimize(laenge);
    }
}
BENCHMARK(BM_Basis_ZeilenLesen)->Unit(benchmark::kMillisecond);

void BM_Speichern(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjektDatei::speichern(*f.geladen));
}
BENCHMARK(BM_Speichern)->Unit(benchmark::kMillisecond);

void BM_Basis_ZeilenSchreiben(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QFile aus(f.kopie);
        aus.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QByteArray &zeile : f.zeilen) {
            aus.write(zeile);
            aus.write("\n", 1);
        }
        // Closed before the size is asked for, so that buffered bytes have reached the file and
        // count as part of the timed work.
        aus.close();
        benchmark::DoNotOptimize(aus.size());
    }
}
BENCHMARK(BM_Basis_ZeilenSchreiben)->Unit(benchmark::kMillisecond);

void BM_Zielabbild(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZielSchreiber(*f.geladen, f.ziel).schreiben());
}
BENCHMARK(BM_Zielabbild)->Unit(benchmark::kMillisecond);

void BM_Basis_ZieldateienSchreiben(benchmark::State &state)
{
    Fixture &f = fixture();
    // The contents are already in memory, so only the writing is timed, without reading or
    // building anything.
    for (auto _ : state)
        for (const auto &[name, bytes] : f.zieldateien)
            benchmark::DoNotOptimize(qvx::SafeFile::write(name, bytes));
}
BENCHMARK(BM_Basis_ZieldateienSchreiben)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The names are plain strings, so the compiler does not notice when a benchmark function is
    // renamed and its entry here is not.
    return mitVerhaeltnissen(argc, argv,
                             {{"BM_Laden", "BM_Basis_ZeilenLesen", 3},
                              {"BM_Speichern", "BM_Basis_ZeilenSchreiben", 3},
                              {"BM_Zielabbild", "BM_Basis_ZieldateienSchreiben", 3}});
}
