#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace krov::bench {

// The console report, keeping each benchmark's real time by its name (the
// median when repeated), so that a program can print figures that compare
// two benchmarks after the runs.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median") continue;
            const std::string& args = run.run_name.args;
            times_[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = run.GetAdjustedRealTime();
        }
    }

protected:
    std::optional<double> Time(const std::string& name) const {
        const auto found = times_.find(name);
        return found == times_.end() ? std::nullopt : std::optional<double>(found->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace krov::bench
