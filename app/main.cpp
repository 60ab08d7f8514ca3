// The KROV client, headless: boots the engine, loads the logo scene and
// runs the frame loop.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "ConsoleLog.h"
#include "ExitCodes.h"
#include "Options.h"
#include "Sanitized.h"
#include "SmallBlockHeap.h"
#include "StopSignals.h"

namespace {

// The start puts a few megabytes of tables, layouts and objects on the heap,
// and the first touch of each 4 KB page is a fault of its own (some 750 in a
// battle's run, a few microseconds each). So the heap grows once, ahead, by
// a pad that the system may back with 2 MB pages, and what the run allocates
// starts at a 2 MB boundary; where the system has no such pages, the advice
// is ignored and the heap only grows in larger steps. Every thread allocates
// from this one heap: an I/O thread's arena of its own would be new pages
// again, touched one by one.
constexpr size_t kLargePage = size_t{2} << 20;
constexpr size_t kHeapPad = size_t{8} << 20;
// Blocks up to this size come from the heap rather than mappings of their own,
// as malloc's own sliding threshold lets them once such a block was freed.
constexpr size_t kMostFromHeap = size_t{4} << 20;
constexpr size_t kPage = 4096;

uintptr_t AlignedUp(uintptr_t address, size_t alignment) { return (address + alignment - 1) & ~(alignment - 1); }

// The heap below the first boundary: held, never touched past its first page.
void* heapBelowBoundary = nullptr;

void GrowHeapInLargePages() {
    if (mallopt(M_ARENA_MAX, 1) != 1 || mallopt(M_TOP_PAD, static_cast<int>(kHeapPad)) != 1 ||
        mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMostFromHeap)) != 1)
        return;
    // The free block at the heap's end, from which malloc takes what its bins lack.
    const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t freeFrom = end - mallinfo2().keepcost;
    const uintptr_t boundary = AlignedUp(freeFrom + 2 * kPage, kLargePage);
    // A block up to a page short of the boundary makes the heap grow by the pad
    // now, before anything touches the pages beyond it.
    void* below = malloc(boundary - freeFrom - kPage);
    const auto grown = reinterpret_cast<uintptr_t>(sbrk(0));
    if (!below || grown < boundary + kLargePage) {
        free(below);
        return;
    }
    heapBelowBoundary = below;
    madvise(reinterpret_cast<void*>(boundary), (grown - boundary) & ~(kLargePage - 1), MADV_HUGEPAGE);
}

// A run's locals (the engine among them) are gone when it returns: what
// is left lives to the process's end.
int Run(int argc, char** argv) {
    krov::StopSignals signals;  // before any thread starts
    std::string error;
    auto options = krov::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "krov: %s\n%s", error.c_str(), krov::Usage().c_str());
        return krov::kExitUsage;
    }
    if (options->help) {
        std::fputs(krov::Usage().c_str(), stdout);
        return krov::kExitDone;
    }
    if (options->version) {
        std::puts("krov " KROV_VERSION);
        return krov::kExitDone;
    }
    GrowHeapInLargePages();
    krov::OpenSmallBlockPages();
    krov::ConsoleLog console(krov::LeastLogLevel(*options));
    return krov::RunClient(*options, signals);
}

// What lives to the process's end holds memory only: the run has saved what
// it keeps and ended its connections and threads by the time it returns.
// Taking those objects apart one by one (tables, pools, name maps) costs far
// more than the system's freeing of the whole, so once its output is
// written out the process ends without its static destructors. Sanitized
// builds end as usual, for the checks that run at exit.
[[noreturn]] void EndProcess(int code) {
#ifdef KROV_SANITIZED
    std::exit(code);
#else
    std::cout.flush();
    std::clog.flush();
    std::fflush(nullptr);
    std::_Exit(code);
#endif
}

}  // namespace

int main(int argc, char** argv) { EndProcess(Run(argc, argv)); }
