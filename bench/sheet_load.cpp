// Loading a large card sheet through its table, beside a bare split of the
// same file at LF and TAB with memchr. Sheets of 1, 10 and 100 MB are made
// from the sample card rows, renumbered. Prints the load rate over the
// split's, and the load's peak memory over the file's size.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <sstream>
#include <string>

#include "TimesReporter.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "framework/ResourceLoader.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableSingleton.h"

// g++ takes the replaced operators' malloc and free for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Every allocation of the program is counted, so that a load's peak is the
// most it held at once beyond what was held before it.
std::size_t gLiveBytes = 0;
std::size_t gPeakBytes = 0;

void* operator new(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    gLiveBytes += malloc_usable_size(block);
    gPeakBytes = std::max(gPeakBytes, gLiveBytes);
    return block;
}
void operator delete(void* block) noexcept {
    if (!block) return;
    gLiveBytes -= malloc_usable_size(block);
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace {

namespace fs = std::filesystem;

// glibc hands blocks above 32 MB straight back to the system on free, so
// only the 100 MB sheet would fault in fresh zeroed pages on every load
// while the smaller ones reuse warm memory. Keeping freed memory puts every
// size, and the memchr split beside it, on the same footing.
const bool gKeepFreedMemory = [] {
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

// A data folder with the repository's sheets, whose card sheet is at least `megabytes`.
std::string MakeSheetFolder(int megabytes) {
    std::ifstream sample("data/tabledata/51_Card.txt");
    std::string header;
    std::getline(sample, header);
    std::vector<std::string> rows;
    for (std::string row; std::getline(sample, row);)
        if (row.find('\t') != std::string::npos) rows.push_back(row.substr(row.find('\t')));
    // One folder per run: two runs at once (a developer's and a test's) would
    // otherwise write the same sheet while the other reads it.
    static const struct RunFolder {
        fs::path path = fs::temp_directory_path() / ("krov-sheet-bench-" + std::to_string(getpid()));
        ~RunFolder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } run;
    const fs::path folder = run.path / std::to_string(megabytes);
    fs::create_directories(folder);
    for (const char* sheets : {"tabledata", "tabledatalocalize"})
        fs::copy(fs::path("data") / sheets, folder / sheets,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream sheet(folder / "tabledata" / "51_Card.txt", std::ios::binary);
    sheet << header << "\n";
    const std::size_t target = static_cast<std::size_t>(megabytes) << 20;
    std::size_t written = header.size() + 1;
    for (int no = 1; written < target; ++no) {
        const std::string line = std::to_string(no) + rows[static_cast<std::size_t>(no) % rows.size()] + "\n";
        sheet << line;
        written += line.size();
    }
    return folder.string();
}

std::map<int, double> gPeakOverFile;

void BM_LoadCardSheet(benchmark::State& state) {
    const int megabytes = static_cast<int>(state.range(0));
    const std::string folder = MakeSheetFolder(megabytes);
    const auto fileSize = fs::file_size(fs::path(folder) / "tabledata" / "51_Card.txt");
    engine::EngineOptions options;
    options.dataDir = folder;
    options.persistentDataDir = folder + "/user";
    engine::Engine engine(options);
    std::size_t peakBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::ResourceLoader::ReleaseAllResource();
        const std::size_t before = gLiveBytes;
        gPeakBytes = before;
        state.ResumeTiming();
        benchmark::DoNotOptimize(krov::TableCard::GetTableCount());
        state.PauseTiming();
        peakBytes = std::max(peakBytes, gPeakBytes - before);
        state.ResumeTiming();
    }
    krov::TableSingletonManager::ClearAllTableSingleton();
    krov::ResourceLoader::ReleaseAllResource();
    gPeakOverFile[megabytes] = static_cast<double>(peakBytes) / static_cast<double>(fileSize);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
}
BENCHMARK(BM_LoadCardSheet)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The same file read whole, then every LF and TAB found with memchr.
void BM_MemchrSplit(benchmark::State& state) {
    const std::string path = MakeSheetFolder(static_cast<int>(state.range(0))) + "/tabledata/51_Card.txt";
    const auto fileSize = fs::file_size(path);
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string text(fileSize, '\0');
        in.read(text.data(), static_cast<std::streamsize>(fileSize));
        std::size_t cells = 0;
        for (const char* at = text.data(); const char* line = at;) {
            const char* end = static_cast<const char*>(std::memchr(at, '\n', text.data() + text.size() - at));
            if (!end) end = text.data() + text.size();
            for (const char* tab = line; (tab = static_cast<const char*>(std::memchr(tab, '\t', end - tab))); ++tab)
                ++cells;
            if (end == text.data() + text.size()) break;
            at = end + 1;
        }
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
}
BENCHMARK(BM_MemchrSplit)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

class SheetReporter : public krov::bench::TimesReporter {
public:
    void Finalize() override {
        TimesReporter::Finalize();
        for (const int megabytes : {1, 10, 100}) {
            const std::string arg = std::to_string(megabytes);
            const auto load = Time("BM_LoadCardSheet/" + arg);
            const auto split = Time("BM_MemchrSplit/" + arg);
            if (!load || !split || *load <= 0) continue;
            std::printf("sheet %3d MB: load rate over split rate %.2f, ms per MB %.2f, peak memory over file %.2f\n",
                        megabytes, *split / *load, *load / megabytes, gPeakOverFile[megabytes]);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SheetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
