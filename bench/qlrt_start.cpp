// The runtime's start from the large target image (200 pictures of 100
// objects, 5,000 variables) to its start picture on the screen, against the
// same start from a small image (one picture of 100 objects, 50 variables)
// and against reading the large image's files raw, all in the same run.
// Twice: the main block in this process (start window, main form, loading,
// until the picture box is painted), and QLRT started as its own process
// until it paints its start picture. Target: the large start at most ten
// times the small one, and within 1 s. Run it under the display the panel
// has (Xvfb here): every paint of the start window waits on it.
#include "GrossesProjekt.h"
#include "Verhaeltnis.h"

#include "MsgInfo.h"
#include "QlrtStartLauf.h"
#include "ZielSchreiber.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// Two runtime roots, each with its target image in "projekt/".
struct Abbilder {
    QTemporaryDir ordner;
    QString gross = ordner.filePath(QStringLiteral("gross"));
    QString klein = ordner.filePath(QStringLiteral("klein"));
    QTemporaryDir sperren;

    Abbilder()
    {
        setMsgInfoHandler([](uint8_t, uint8_t knoepfe, const QString &) { return msginfoCancelAnswer(knoepfe); });
        abbild(gross, GrossesProjekt::Bilder, GrossesProjekt::Variablen);
        abbild(klein, 1, 50);
    }

    static void abbild(const QString &root, int bilder, int variablen)
    {
        QDir().mkpath(root + QStringLiteral("/history"));
        QDir().mkpath(root + QStringLiteral("/projekt"));
        GrossesProjekt quelle(root + QStringLiteral("/Quelle.qvx"), bilder, variablen);
        ZielSchreiber schreiber(quelle.projekt, root + QStringLiteral("/projekt"));
        if (!schreiber.schreiben()) {
            std::fprintf(stderr, "target image not written: %s\n", qPrintable(schreiber.fehler()));
            std::abort();
        }
    }
};

Abbilder &abbilder()
{
    static Abbilder a;
    return a;
}

void imProzess(benchmark::State &state, const QString &root)
{
    qputenv("QVX_ROOT", root.toLocal8Bit());
    QlrtStartLauf lauf;
    for (auto _ : state) {
        if (!lauf.starten()) {
            state.SkipWithError("the start picture was not painted");
            break;
        }
        if (!lauf.meldung().isEmpty()) {
            state.SkipWithError(("the image did not load cleanly: " + lauf.meldung().toStdString()).c_str());
            break;
        }
        // Closing the form is not part of the start.
        state.PauseTiming();
        lauf.beenden();
        state.ResumeTiming();
    }
}

void BM_StartGross(benchmark::State &state)
{
    imProzess(state, abbilder().gross);
}
BENCHMARK(BM_StartGross)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartKlein(benchmark::State &state)
{
    imProzess(state, abbilder().klein);
}
BENCHMARK(BM_StartKlein)->Unit(benchmark::kMillisecond)->UseRealTime();

// QLRT from exec until it says its start picture is painted.
void alsProzess(benchmark::State &state, const QString &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QVX_ROOT"), root);
    env.insert(QStringLiteral("QVX_LOCK_DIR"), abbilder().sperren.path());
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QVX_ERSTESBILD));
    env.remove(QStringLiteral("QVX_SHELL_PROCESS"));
    for (auto _ : state) {
        QProcess qlrt;
        qlrt.setProcessEnvironment(env);
        qlrt.start(QStringLiteral(QVX_QLRT), {QStringLiteral("Rerozo")});
        QByteArray ausgabe;
        while (!ausgabe.contains("erstes Bild") && qlrt.waitForReadyRead(20000))
            ausgabe += qlrt.readAllStandardOutput();
        state.PauseTiming();
        const bool gemalt = ausgabe.contains("erstes Bild");
        qlrt.kill();
        qlrt.waitForFinished(20000);
        state.ResumeTiming();
        if (!gemalt) {
            state.SkipWithError("QLRT painted no start picture");
            break;
        }
    }
}

void BM_QlrtGross(benchmark::State &state)
{
    alsProzess(state, abbilder().gross);
}
BENCHMARK(BM_QlrtGross)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QlrtKlein(benchmark::State &state)
{
    alsProzess(state, abbilder().klein);
}
BENCHMARK(BM_QlrtKlein)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every file of the large image read whole, nothing parsed.
void BM_Basis_RohLesen(benchmark::State &state)
{
    const QString ordner = abbilder().gross + QStringLiteral("/projekt");
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        QDirIterator it(ordner, QDir::Files);
        while (it.hasNext()) {
            QFile datei(it.next());
            datei.open(QIODevice::ReadOnly);
            bytes += datei.readAll().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_Basis_RohLesen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return mitVerhaeltnissen(argc, argv,
                             {{"BM_StartGross", "BM_StartKlein", 10},
                              {"BM_QlrtGross", "BM_QlrtKlein", 10},
                              {"BM_StartGross", "BM_Basis_RohLesen", 0},
                              {"BM_QlrtGross", "BM_Basis_RohLesen", 0}},
                             {{"BM_StartGross", 1000}, {"BM_QlrtGross", 1000}});
}
