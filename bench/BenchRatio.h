#pragma once
// Benchmarks report ratios against a reference measured in the same run: the reporter keeps
// each benchmark's time, and ratioOf divides two of them by name prefix.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            seconds[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Time of the benchmark whose name begins with `prefix` + "/"; 0 when it did not run.
    double timeOf(const std::string& prefix) const
    {
        for (const auto& [name, secs] : seconds)
            if (name.rfind(prefix + "/", 0) == 0)
                return secs;
        return 0.0;
    }
    // Time of `what` over time of `reference`; 0 when either did not run.
    double ratioOf(const std::string& what, const std::string& reference) const
    {
        const double ref = timeOf(reference);
        return ref > 0 ? timeOf(what) / ref : 0.0;
    }
};

// Prints "label: ratio (target <= N)" when both benchmarks ran; without a target the ratio alone.
inline void printRatio(const RatioReporter& reporter, const char* what, const char* reference, const char* label,
                       double target = 0)
{
    const double r = reporter.ratioOf(what, reference);
    if (r > 0 && target > 0)
        std::printf("%s: %.2f (target <= %g)\n", label, r, target);
    else if (r > 0)
        std::printf("%s: %.2f\n", label, r);
}
