// Opening the large project (200 pictures of 100 objects, 5,000 variables)
// in QLE: the main window is made, loads the project and works until it is
// idle, without being shown. Baseline, in the same run: the same with the
// demo project. Target: at most three times the baseline. The resident memory
// with the large project open is printed beside it (target: below 100 MiB).
#include "GrossesProjekt.h"
#include "Verhaeltnis.h"

#include "MsgInfo.h"
#include "THauptFenster.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

// The resident set of this process in MiB.
double residentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string wort;
    while (status >> wort)
        if (wort == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
    return 0;
}

// A program folder with the shipped definitions and language file, the
// options kept apart, messages answered with their cancel button.
struct Umgebung {
    QTemporaryDir programm;
    QTemporaryDir einstellungen;
    QTemporaryDir projekte;
    QString gross = projekte.filePath(QStringLiteral("Gross.qvx"));
    QString demo = projekte.filePath(QStringLiteral("Demo.qvx"));

    Umgebung()
    {
        const QDir quelle(QStringLiteral(QVX_DATA_DIR "/system"));
        QDirIterator it(quelle.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString datei = it.next();
            const QString ziel = programm.filePath(QStringLiteral("system/") + quelle.relativeFilePath(datei));
            QDir().mkpath(QFileInfo(ziel).absolutePath());
            QFile::copy(datei, ziel);
            QFile(ziel).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        qputenv("QVX_PROGRAM_DIR", programm.path().toLocal8Bit());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, einstellungen.path());
        setMsgInfoHandler([](uint8_t, uint8_t knoepfe, const QString &) { return msginfoCancelAnswer(knoepfe); });
        QFile::copy(QStringLiteral(QVX_DATA_DIR "/demos/Demo.qvx"), demo);
        GrossesProjekt{gross};
    }
};

Umgebung &umgebung()
{
    static Umgebung u;
    return u;
}

void oeffnen(const QString &pfad)
{
    THauptFenster fenster;
    fenster.load_projekt(pfad);
    while (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) {
    }
    benchmark::DoNotOptimize(THauptFenster::projekt());
}

void BM_QLE_GrossOeffnen(benchmark::State &state)
{
    const QString pfad = umgebung().gross;
    for (auto _ : state)
        oeffnen(pfad);
    THauptFenster fenster;
    fenster.load_projekt(pfad);
    QCoreApplication::processEvents();
    state.counters["RSS_MiB"] = residentMiB();
}
BENCHMARK(BM_QLE_GrossOeffnen)->Unit(benchmark::kMillisecond);

void BM_Basis_QLE_DemoOeffnen(benchmark::State &state)
{
    const QString pfad = umgebung().demo;
    for (auto _ : state)
        oeffnen(pfad);
}
BENCHMARK(BM_Basis_QLE_DemoOeffnen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return mitVerhaeltnissen(argc, argv, {{"BM_QLE_GrossOeffnen", "BM_Basis_QLE_DemoOeffnen", 3}});
}
