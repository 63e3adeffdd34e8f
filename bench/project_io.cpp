// Loading and saving a project file of 100,000 records (variables and keys
// with texts that need quoting). Baseline: the same file read line by line
// and written line by line without parsing. Target: at most three times the
// baseline.
// Reading an older sectioned project text of 100,000 records (variables,
// alarms, text-list entries, pictures with their objects). Baseline: its
// lines read without parsing. Target: at most three times the baseline.
#include "Verhaeltnis.h"

#include "AbschnittsLeser.h"
#include "MsgInfo.h"
#include "ProjektDatei.h"
#include "tKopf.h"
#include "tOberflaeche.h"
#include "tSteuerung.h"
#include "tTerminal.h"
#include "tProjekt.h"
#include "tTaste.h"
#include "tVariable.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Together with Tasten this makes the 100,000 records that SetItemsProcessed counts per pass.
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
            // The quotation marks and the semicolon in the name are what makes the saved text need
            // quoting.
            auto v = std::make_unique<tVariable>(QStringLiteral("Anlage %1 Motor \"Pumpe\"; Strom/Spannung").arg(n));
            // Stays within 1 to 65535, so the 16-bit index never becomes 0. From n = 65535 on the
            // numbers repeat, starting again at 1.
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
        // Writes to p.filename, set to pfad above. The project itself is freed at the end of the
        // constructor; only the file is kept.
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
        // Redirects the saving to the copy, so that each pass loads the same untouched source
        // file.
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
            // readLine() keeps the line ending, so it is removed here, with or without a carriage
            // return, and written back uniformly as CR LF.
            while (zeile.endsWith('\n') || zeile.endsWith('\r'))
                zeile.chop(1);
            aus.write(zeile);
            aus.write("\r\n", 2);
        }
        // Pushes the buffered bytes out to the file before its size is read.
        aus.flush();
        benchmark::DoNotOptimize(aus.size());
    }
    state.SetItemsProcessed(state.iterations() * (Variablen + Tasten));
}
BENCHMARK(BM_Baseline_ZeilenLesenUndSchreiben)->Unit(benchmark::kMillisecond);

// The sectioned text: 100 pictures of 100 objects, 70,000 variables, 10,000
// alarms and 10,000 text-list entries in 100 lists, with the head lines.
struct Abschnittsdatei {
    // A picture counts 100 records: its own line, its key and 98 objects. 100 of these, 70,000
    // variables, 10,000 alarms and 10,000 texts make 100,000; the head lines and the list headings
    // are not counted.
    static constexpr int Saetze = 100000;
    QTemporaryDir ordner;
    QString pfad = ordner.filePath(QStringLiteral("Alt.qvx"));
    // The global Oberflaeche points to this member, so the structure has to outlive every use of
    // that pointer; abschnittsdatei() keeps it as a static.
    tOberflaeche arbeitsbereich;

    Abschnittsdatei()
    {
        setMsgInfoHandler([](uint8_t, uint8_t knoepfe, const QString &) { return msginfoCancelAnswer(knoepfe); });
        // The work area gets a terminal and a controller with the same DOSVersion file names as
        // the text below, where the terminal's name also has a directory in front.
        arbeitsbereich.Terminals.push_back(std::make_unique<tTerminal>());
        arbeitsbereich.Terminals.back()->DOSVersion = QStringLiteral("PNL_302.TRM");
        arbeitsbereich.Steuerungen.push_back(std::make_unique<tSteuerung>());
        arbeitsbereich.Steuerungen.back()->DOSVersion = QStringLiteral("DRV_010.DRV");
        Oberflaeche = &arbeitsbereich;
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        // The literal is split after \xDF because a hexadecimal escape takes in every hex digit
        // that follows, and the "e" is one. The text is written in Latin-1, one byte per
        // character.
        f.write("; --- QVX-Zorv Projektdatei\r\n[Head]\r\n-Name=\"Gro\xDF" "e Anlage\"\r\n[Terminal]\r\n"
                "-DOSVersion=\"C:\\QVX\\PNL_302.TRM\"\r\n[PLC]\r\n-DOSVersion=\"DRV_010.DRV\"\r\n[Variables]\r\n");
        // The address is split into a high and a low part: n = 1000 gives 3,232. The name contains
        // a semicolon inside the quotes, so a record cannot simply be cut at each semicolon.
        for (int n = 0; n < 70000; ++n)
            f.write(QStringLiteral("-Variable(%1;%2,%3;%4;2;0;\"Anlage %1 Motor; Strom\")\r\n")
                        .arg(n % 65535 + 1).arg(n / 256 % 256).arg(n % 256).arg(n % 12 + 1).toLatin1());
        f.write("[Alarms]\r\n");
        // The third value is a single bit that moves through 16 places, from 1 to 32768: n = 17
        // gives 2.
        for (int n = 0; n < 10000; ++n)
            f.write(QStringLiteral("-Alarm(%1;\"SYS_0816.FON\";%2;5;\"St\xF6rung %1 an Pumpe\")\r\n")
                        .arg(n % 240).arg(1 << (n % 16)).toLatin1());
        f.write("[TextList]\r\n");
        for (int n = 0; n < 10000; ++n) {
            // Every 100 entries a new list begins, before its first text: n = 250 belongs to list
            // 3 and has the value 50.
            if (n % 100 == 0)
                f.write(QStringLiteral("-TextList(\"Liste %1\";%1;Wert)\r\n").arg(n / 100 + 1).toLatin1());
            f.write(QStringLiteral("-Text(\"Zustand %1\";%1)\r\n").arg(n % 100).toLatin1());
        }
        f.write("[Pictures]\r\n");
        for (int b = 1; b <= 100; ++b) {
            // The key carries the number of the following picture, and the last one leads back to
            // the start: 2 for b = 1, 1 for b = 100.
            f.write(QStringLiteral("-Picture(%1;%1;\"Bild %1\";1)\r\n-Key(1;%2;\"\")\r\n").arg(b).arg(b % 100 + 1).toLatin1());
            // 49 passes with two objects each give the 98 objects. For o = 10 the first has its
            // corners at (10,10), (50,10), (50,30) and (10,30), the second its text at (10,20).
            for (int o = 0; o < 98; o += 2) {
                f.write(QStringLiteral("-Object(2;0;0;0;1;1;0;2;1;\"R\";%1;10;%2;10;%2;30;%1;30)\r\n").arg(o).arg(o + 40).toLatin1());
                f.write(QStringLiteral("-Object(5;0;0;0;4;1;0;15;1;\"T\";%1;20;\"Wert %1\";\"S008X016.FON\")\r\n").arg(o).toLatin1());
            }
        }
    }
};

// Separate from datei(), so a run limited to the other pair of benchmarks does not build this
// text.
Abschnittsdatei &abschnittsdatei()
{
    static Abschnittsdatei d;
    return d;
}

void BM_AbschnittstextLesen(benchmark::State &state)
{
    Abschnittsdatei &d = abschnittsdatei();
    AbschnittsLeser::Anzeige anzeige;
    qint64 gezeigt = 0;
    // Supplies a progress callback, so that the cost of reporting is part of the measurement. It
    // writes to gezeigt by reference, which therefore lives outside the loop.
    anzeige.fortschritt = [&](qint64, qint64 position) { gezeigt = position; };
    for (auto _ : state) {
        tProjekt p;
        // Declared after p and so destroyed before it, which means the pointer it was given stays
        // valid for its whole life.
        const ProjektBezug bezug(&p);
        if (!AbschnittsLeser::laden(d.pfad, p, anzeige))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(p.variablen.size());
    }
    benchmark::DoNotOptimize(gezeigt);
    state.SetItemsProcessed(state.iterations() * Abschnittsdatei::Saetze);
}
BENCHMARK(BM_AbschnittstextLesen)->Unit(benchmark::kMillisecond);

void BM_Baseline_AbschnittstextZeilen(benchmark::State &state)
{
    Abschnittsdatei &d = abschnittsdatei();
    for (auto _ : state) {
        QFile ein(d.pfad);
        ein.open(QIODevice::ReadOnly);
        qint64 zeichen = 0;
        while (!ein.atEnd())
            zeichen += ein.readLine().size();
        benchmark::DoNotOptimize(zeichen);
    }
    // Uses the same record count as BM_AbschnittstextLesen, so that the items per second of the
    // two can be compared directly.
    state.SetItemsProcessed(state.iterations() * Abschnittsdatei::Saetze);
}
BENCHMARK(BM_Baseline_AbschnittstextZeilen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The names have to match the registered functions, and the 3 is the limit for the ratio of
    // the first time to the second.
    return mitVerhaeltnissen(argc, argv,
                             {{"BM_ProjektLadenUndSpeichern", "BM_Baseline_ZeilenLesenUndSchreiben", 3},
                              {"BM_AbschnittstextLesen", "BM_Baseline_AbschnittstextZeilen", 3}});
}
