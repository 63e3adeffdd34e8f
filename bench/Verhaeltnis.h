#pragma once

// Runs the registered benchmarks and then prints, for each pair, our figure
// divided by its baseline from the same run, beside the target ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct Vergleich {
    std::string unser;
    std::string basis;
    double ziel;  // the most times the baseline ours may take
};

class VerhaeltnisReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_zeiten[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void verhaeltnisse(const std::vector<Vergleich> &paare) const
    {
        std::printf("\nRatios (ours / baseline, same run):\n");
        for (const Vergleich &v : paare) {
            const auto u = m_zeiten.find(v.unser), b = m_zeiten.find(v.basis);
            if (u == m_zeiten.end() || b == m_zeiten.end() || b->second <= 0)
                continue;
            const double faktor = u->second / b->second;
            std::printf("  %-28s %6.2fx  of %-34s target <= %.0fx  %s\n", v.unser.c_str(), faktor, v.basis.c_str(),
                        v.ziel, faktor <= v.ziel ? "ok" : "OVER");
        }
    }

private:
    std::map<std::string, double> m_zeiten;
};

inline int mitVerhaeltnissen(int argc, char **argv, const std::vector<Vergleich> &paare)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    VerhaeltnisReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.verhaeltnisse(paare);
    benchmark::Shutdown();
    return 0;
}
