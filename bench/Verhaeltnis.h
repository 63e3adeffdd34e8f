/*
 * Collects the times of each benchmark while the library reports them, then judges them once all
 * have run. The reporter stores its figures under the benchmark's function name, and
 * verhaeltnisse() and grenzen() look them up by the names in the caller's lists. A name without a
 * figure is passed over silently, so a filtered run still prints the rest.
 */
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
    double ziel;  // the most times the baseline ours may take; 0: shown only
    bool cpu = false;  // compare CPU time instead of real time
};

// A figure with a limit of its own, in milliseconds of real time.
struct Grenze {
    std::string unser;
    double ms;
};

class VerhaeltnisReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                // Arguments are not part of function_name, so variants and repetitions share one
                // entry and the last one reported stays. The value is in the run's own time unit,
                // so both benchmarks of a pair must use the same unit.
                m_zeiten[run.run_name.function_name] = run.GetAdjustedRealTime();
                m_cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
                // Converts to milliseconds whatever the unit: 2,500,000 ns * 1e3 / 1e9 gives 2.5.
                m_ms[run.run_name.function_name] =
                    run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void verhaeltnisse(const std::vector<Vergleich> &paare) const
    {
        std::printf("\nRatios (ours / baseline, same run):\n");
        for (const Vergleich &v : paare) {
            const std::map<std::string, double> &zeiten = v.cpu ? m_cpu : m_zeiten;
            const auto u = zeiten.find(v.unser), b = zeiten.find(v.basis);
            if (u == zeiten.end() || b == zeiten.end() || b->second <= 0)
                continue;
            // With 3.0 against a baseline of 2.5 this is 1.2, which is "ok" for a target of 1.5
            // and "OVER" for 1.1.
            const double faktor = u->second / b->second;
            if (v.ziel <= 0) {
                std::printf("  %-28s %6.2fx  of %-34s (%s)\n", v.unser.c_str(), faktor, v.basis.c_str(),
                            v.cpu ? "CPU" : "real");
                continue;
            }
            std::printf("  %-28s %6.2fx  of %-34s (%s) target <= %.1fx  %s\n", v.unser.c_str(), faktor,
                        v.basis.c_str(), v.cpu ? "CPU" : "real", v.ziel, faktor <= v.ziel ? "ok" : "OVER");
        }
    }

    void grenzen(const std::vector<Grenze> &liste) const
    {
        if (liste.empty())
            return;
        std::printf("\nLimits (real time):\n");
        for (const Grenze &g : liste) {
            const auto u = m_ms.find(g.unser);
            if (u == m_ms.end())
                continue;
            std::printf("  %-28s %8.1f ms  limit %.0f ms  %s\n", g.unser.c_str(), u->second, g.ms,
                        u->second <= g.ms ? "ok" : "OVER");
        }
    }

private:
    std::map<std::string, double> m_ms;
    std::map<std::string, double> m_zeiten;
    std::map<std::string, double> m_cpu;
};

// Returns 1 only for unrecognised arguments; an "OVER" shows in the printed text and leaves the
// result at 0. The reporter must be the one passed to the run, since its maps are filled there.
inline int mitVerhaeltnissen(int argc, char **argv, const std::vector<Vergleich> &paare,
                             const std::vector<Grenze> &grenzen = {})
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    VerhaeltnisReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.verhaeltnisse(paare);
    reporter.grenzen(grenzen);
    benchmark::Shutdown();
    return 0;
}
