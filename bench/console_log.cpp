// Writing one long line to the console log: a line of markup openings
// without a close (the case whose tag search once ran to the line's end at
// every character), of 100 kB, 800 kB and 3.2 MB, and a reply of 3 MiB as
// the reporter logs it. Prints each line's time per MB: a log linear in its
// line keeps it flat across the sizes, as it is a few kilobytes that are shown.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "ConsoleLog.h"
#include "TimesReporter.h"
#include "engine/Log.h"

namespace {

constexpr int kOpeningsKB[] = {100, 800, 3200};
constexpr int kReplyKB = 3 << 10;

// Lines alike are shown once: each line differs from the last by its first letter.
void WriteLines(benchmark::State& state, const std::string& line) {
    std::FILE* sink = std::fopen("/dev/null", "w");
    krov::ConsoleLog console(engine::LogLevel::Info, sink);
    std::string text = line;
    char first = 'a';
    for (auto _ : state) {
        text[0] = first = first == 'z' ? 'a' : static_cast<char>(first + 1);
        engine::Log::Info(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
    std::fclose(sink);
}

void BM_OpeningsLine(benchmark::State& state) {
    WriteLines(state, "a" + std::string(static_cast<size_t>(state.range(0)) * 1000, '<'));
}

void BM_ReporterReply(benchmark::State& state) {
    std::string reply = R"(a{"cards":[)";
    while (reply.size() < (static_cast<size_t>(state.range(0)) << 10)) reply += R"({"no":101,"name":"<b>Knight</b>"},)";
    WriteLines(state, reply + "{}]}");
}

class LineReporter : public krov::bench::TimesReporter {
public:
    void Finalize() override {
        TimesReporter::Finalize();
        for (const int kilobytes : kOpeningsKB)
            if (const auto time = Time("BM_OpeningsLine/" + std::to_string(kilobytes)))
                std::printf("openings line %4d kB: %.3f ms per MB\n", kilobytes, *time / 1e3 / (kilobytes / 1000.0));
        if (const auto time = Time("BM_ReporterReply/" + std::to_string(kReplyKB)))
            std::printf("reply 3 MiB: %.3f ms\n", *time / 1e3);
    }
};

}  // namespace

int main(int argc, char** argv) {
    for (const int kilobytes : kOpeningsKB)
        benchmark::RegisterBenchmark("BM_OpeningsLine", BM_OpeningsLine)->Arg(kilobytes)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ReporterReply", BM_ReporterReply)->Arg(kReplyKB)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    LineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
