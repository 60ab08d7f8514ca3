// Reading the "get_user" reply into the account store, beside a bare parse
// of the same bytes. Replies of about 4 kB, 35 kB and 350 kB are made from
// the sample reply, its card list grown with renumbered copies. Prints, per
// size, the read's time over the bare parse's, and that of the reply's own
// document without the read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "TimesReporter.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "state/StorageUser.h"
#include "wire/http/HTTPResponse.h"

namespace {

constexpr int kSizesKB[] = {4, 35, 350};

// The sample reply, its cards repeated under new numbers until the text is about `kilobytes`.
std::string MakeReply(int kilobytes) {
    std::string sample;
    if (!engine::ReadFile("tests/state/fixtures/get_user.json", sample)) return {};
    auto reply = nlohmann::json::parse(sample);
    // The sample's card slots naming cards it does not hold, and its camp
    // placed on the bottom lane, are there for the reader's error paths; a
    // sign-in reply names only held cards and places camps on the middle lane.
    nlohmann::json heldSlots = nlohmann::json::array();
    for (const auto& slot : reply["cardSlots"])
        if (slot["baseCardNo"] != 9999 && slot["equipedCardNo"] != 8888) heldSlots.push_back(slot);
    reply["cardSlots"] = std::move(heldSlots);
    constexpr int kBottomLane = 3, kSampleCamp = 116;
    nlohmann::json laneSlots = nlohmann::json::array();
    for (const auto& slot : reply["lineDeckSlots"])
        if (slot["lineType"] != kBottomLane || slot["tableNo"] != kSampleCamp) laneSlots.push_back(slot);
    reply["lineDeckSlots"] = std::move(laneSlots);
    const nlohmann::json cards = reply["cards"];
    const std::size_t target = static_cast<std::size_t>(kilobytes) << 10;
    for (std::uint64_t no = 100'000; reply.dump().size() < target; no += cards.size())
        for (std::size_t i = 0; i < cards.size(); ++i) {
            nlohmann::json card = cards[i];
            card["no"] = no + i;
            reply["cards"].push_back(std::move(card));
        }
    return reply.dump();
}

const std::string& Reply(int kilobytes) {
    static std::map<int, std::string> replies;
    auto [at, added] = replies.try_emplace(kilobytes);
    if (added) at->second = MakeReply(kilobytes);
    return at->second;
}

engine::Engine& SampleDataEngine() {
    static engine::Engine engine([] {
        engine::EngineOptions options;
        options.dataDir = "data";
        options.persistentDataDir = (std::filesystem::temp_directory_path() / "krov-reply-bench").string();
        return options;
    }());
    return engine;
}

void BM_BareParse(benchmark::State& state) {
    const std::string& text = Reply(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The reply's own document alone, without the account read from it.
void BM_ReplyParse(benchmark::State& state) {
    const std::string& text = Reply(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(krov::HTTPResponse::Parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// As sign-in reads it: the body parsed, then the whole account filled from it.
void BM_GetUserRead(benchmark::State& state) {
    SampleDataEngine();
    const std::string& text = Reply(static_cast<int>(state.range(0)));
    for (auto _ : state) krov::StorageUser::instance().SetUserData(krov::HTTPResponse::Parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

class ReplyReporter : public krov::bench::TimesReporter {
public:
    void Finalize() override {
        TimesReporter::Finalize();
        for (const int kilobytes : kSizesKB) {
            const std::string arg = std::to_string(kilobytes);
            const auto read = Time("BM_GetUserRead/" + arg);
            const auto parse = Time("BM_BareParse/" + arg);
            if (!read || !parse || *parse <= 0) continue;
            std::printf("get_user %3d kB (%zu bytes): read over bare parse %.2f", kilobytes, Reply(kilobytes).size(),
                        *read / *parse);
            if (const auto own = Time("BM_ReplyParse/" + arg)) std::printf(" (its document alone %.2f)", *own / *parse);
            std::printf("\n");
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Each size's parse and read run one after the other, so that a change
    // in the shared machine's load between them moves both alike.
    for (const int kilobytes : kSizesKB) {
        benchmark::RegisterBenchmark("BM_BareParse", BM_BareParse)->Arg(kilobytes)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_ReplyParse", BM_ReplyParse)->Arg(kilobytes)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_GetUserRead", BM_GetUserRead)->Arg(kilobytes)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    ReplyReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
