#pragma once

// Prints, after the usual table, each measured case's CPU time as a ratio to its baseline
// measured in the same run, so a loaded machine changes both sides alike.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // `pairs`: (case, baseline) run names, as the table shows them.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs) : m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_cpu[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        bool header = false;
        for (const auto& [measured, baseline] : m_pairs) {
            const auto a = m_cpu.find(measured);
            const auto b = m_cpu.find(baseline);
            if (a == m_cpu.end() || b == m_cpu.end() || b->second <= 0)
                continue;
            if (!header) {
                std::printf("\nCPU time as a ratio to its baseline (same run):\n");
                header = true;
            }
            std::printf("  %-44s %10.2f / %-40s %10.2f = %6.2fx\n", measured.c_str(), a->second, baseline.c_str(),
                        b->second, a->second / b->second);
        }
        std::fflush(stdout);
    }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::map<std::string, double> m_cpu;
};
