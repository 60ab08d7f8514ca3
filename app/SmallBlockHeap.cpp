// The process's small blocks, up to 512 bytes: strings, list and map nodes,
// shared states, captured functions. A run makes some fourteen thousand of
// them, and the heap spends a hundred instructions or more on each taking and
// giving back. Here they are cut from 4 KB pages, each page holding blocks of
// one size, and blocks handed back wait on free lists by size for the next
// block of that size: a dozen instructions each way, and no header before
// each block. A block is known as one of these by its page, so a block given
// back without its size, or with the size of a base class, still finds its
// list. Each thread cuts from pages and keeps lists of its own; a block may
// be handed back on any thread. A thread whose list of a size outgrows a
// chunk's worth, as the one that takes in what another makes does, hands the
// older half on to the threads that need blocks of that size; a thread that
// ends hands on all it holds. The pages last as long as the process.
// Until they are opened, small blocks come from the heap as they would
// without them.
#include "SmallBlockHeap.h"

#include "Sanitized.h"

#ifdef KROV_SANITIZED
void krov::OpenSmallBlockPages() {}
#else

#include <sys/mman.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

namespace {

constexpr std::size_t kGrain = 16;    // the heap's own alignment
constexpr std::size_t kSizes = 32;    // kept up to 512 bytes
constexpr std::size_t kPageBytes = 4096;
// Pages are cut from chunks taken from the heap, which lie close together.
constexpr std::size_t kChunkBytes = 64 * 1024;
// The pages that can be known: a gigabyte of addresses from the first chunk
// on. The heap grows upwards; a thread handed a chunk outside them gives it
// back and takes its blocks from the heap from then on.
constexpr std::size_t kPagesKnown = (std::size_t{1} << 30) / kPageBytes;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeList {
    FreeBlock* free;
    FreeBlock* last;    // the free list's last block, while it has any
    std::size_t count;  // the blocks on the free list
    char* cut;          // the next block of the size's current page
    char* pageEnd;
};

// A thread that only takes in blocks another makes would keep them for good,
// while the other cut pages anew: past a chunk's worth, half a list is handed on.
bool Outgrown(const SizeList& list, std::size_t sizeClass) {
    return list.count * (sizeClass + 1) * kGrain > kChunkBytes;
}

// Plain data, so that it is there before any constructor runs and costs
// nothing to reach; what it holds at the thread's end is handed on by the
// hook below.
struct ThreadBlocks {
    SizeList sizes[kSizes];
    char* chunkCut;  // the next page of the thread's chunk
    char* chunkEnd;
    // Its last chunk lay outside the known pages, or it has handed its
    // blocks on at its end: from then on its blocks come from the heap.
    bool fromHeapOnly;
};
thread_local constinit ThreadBlocks t_blocks{};

// Before the first chunk, the first known page lies beyond every address a
// block can have.
constexpr std::uintptr_t kNoneKnown = std::uintptr_t{1} << 63;
struct KnownPages {
    std::atomic<bool> open;
    std::atomic<std::uintptr_t> first;
    // Each known page's size class plus one; zero for every other page.
    // Mapped as the pages open, so that only the part a run's heap covers
    // is ever touched.
    std::atomic<std::uint8_t>* sizeClassOf;
};
constinit KnownPages g_known{.open{false}, .first{kNoneKnown}, .sizeClassOf{nullptr}};

std::size_t PageIndex(const void* block) {
    return (reinterpret_cast<std::uintptr_t>(block) - g_known.first.load(std::memory_order_relaxed)) / kPageBytes;
}

[[gnu::noinline]] void* FromHeap(std::size_t size) {
    for (;;) {
        if (void* block = std::malloc(size ? size : 1)) return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

std::atomic<std::size_t> g_chunksTaken{0};

// Uncut pages handed on, the first of them holding where they end.
struct PageRun {
    PageRun* next;
    char* end;
};

// What threads handed on, for the threads that need new pages. The lists
// are changed under the lock only; a look without it tells whether there is
// anything to take, which there seldom is.
struct HandedOn {
    std::mutex lock;
    std::atomic<FreeBlock*> free[kSizes];
    FreeBlock* lasts[kSizes];
    std::size_t counts[kSizes];
    std::atomic<PageRun*> pages;
};
constinit HandedOn g_handedOn{};

void Push(SizeList& list, void* block) {
    if (!list.free) list.last = static_cast<FreeBlock*>(block);
    list.free = new (block) FreeBlock{list.free};
    ++list.count;
}

// Under the lock: blocks first to last, count of them, go before those
// handed on already.
void PutInFront(FreeBlock* first, FreeBlock* last, std::size_t count, std::size_t sizeClass) {
    std::atomic<FreeBlock*>& handed = g_handedOn.free[sizeClass];
    FreeBlock* before = handed.load(std::memory_order_relaxed);
    last->next = before;
    if (!before) g_handedOn.lasts[sizeClass] = last;
    g_handedOn.counts[sizeClass] += count;
    handed.store(first, std::memory_order_relaxed);
}

// The older half of the list goes; the blocks given back last, which the
// thread takes first, stay.
[[gnu::noinline]] void HandOnOlderHalf(SizeList& list, std::size_t sizeClass) {
    const std::size_t kept = list.count / 2;
    FreeBlock* lastKept = list.free;
    for (std::size_t i = 1; i < kept; ++i) lastKept = lastKept->next;
    {
        std::lock_guard hold(g_handedOn.lock);
        PutInFront(lastKept->next, list.last, list.count - kept, sizeClass);
    }
    lastKept->next = nullptr;
    list.last = lastKept;
    list.count = kept;
}

// Everything the thread holds goes to the pool: each size's free list, with
// the uncut rest of its page added as free blocks, and the uncut pages of its
// chunk.
void HandOn(ThreadBlocks& blocks) {
    for (std::size_t sizeClass = 0; sizeClass < kSizes; ++sizeClass) {
        SizeList& list = blocks.sizes[sizeClass];
        const std::size_t bytes = (sizeClass + 1) * kGrain;
        for (; static_cast<std::size_t>(list.pageEnd - list.cut) >= bytes; list.cut += bytes) Push(list, list.cut);
    }
    {
        std::lock_guard hold(g_handedOn.lock);
        for (std::size_t sizeClass = 0; sizeClass < kSizes; ++sizeClass) {
            const SizeList& list = blocks.sizes[sizeClass];
            if (list.free) PutInFront(list.free, list.last, list.count, sizeClass);
        }
        if (blocks.chunkCut != blocks.chunkEnd) {
            auto* run = new (blocks.chunkCut) PageRun{g_handedOn.pages.load(std::memory_order_relaxed), blocks.chunkEnd};
            g_handedOn.pages.store(run, std::memory_order_relaxed);
        }
    }
    blocks = ThreadBlocks{.sizes{}, .chunkCut{}, .chunkEnd{}, .fromHeapOnly = true};
}

// Registered as a thread first looks for a new page, so that only threads
// that take blocks from the pages pay for a hook at their end. The main
// thread's, if it runs at all, runs as the process ends, when what it hands
// on no longer matters. A block given back on a thread after its hook has
// run (by a thread-local object that ends later) stays on its list.
struct HandOnAtThreadEnd {
    ThreadBlocks* blocks;
    ~HandOnAtThreadEnd() { HandOn(*blocks); }
};
thread_local HandOnAtThreadEnd t_handOnAtEnd;

// Half a chunk's worth at most: a thread that wants a few blocks leaves the
// rest to one that may soon want many, and can take in as many again before
// its list is handed on.
bool TakeHandedOnBlocks(SizeList& list, std::size_t sizeClass) {
    std::atomic<FreeBlock*>& handed = g_handedOn.free[sizeClass];
    if (!handed.load(std::memory_order_relaxed)) return false;
    std::lock_guard hold(g_handedOn.lock);
    FreeBlock* first = handed.load(std::memory_order_relaxed);
    if (!first) return false;
    const std::size_t most = kChunkBytes / 2 / ((sizeClass + 1) * kGrain);
    FreeBlock* last = first;
    std::size_t taken = 1;
    for (; taken < most && last->next; ++taken) last = last->next;
    handed.store(last->next, std::memory_order_relaxed);
    g_handedOn.counts[sizeClass] -= taken;
    last->next = nullptr;
    list.free = first;
    list.last = last;
    list.count = taken;
    return true;
}

bool TakeHandedOnPages(ThreadBlocks& blocks) {
    if (!g_handedOn.pages.load(std::memory_order_relaxed)) return false;
    std::lock_guard hold(g_handedOn.lock);
    PageRun* run = g_handedOn.pages.load(std::memory_order_relaxed);
    if (!run) return false;
    g_handedOn.pages.store(run->next, std::memory_order_relaxed);
    blocks.chunkCut = reinterpret_cast<char*>(run);
    blocks.chunkEnd = run->end;
    return true;
}

bool NewChunk(ThreadBlocks& blocks) {
    char* chunk = static_cast<char*>(std::aligned_alloc(kPageBytes, kChunkBytes));
    if (!chunk) return false;
    // The first chunk of the process is the first known page.
    std::uintptr_t unset = kNoneKnown;
    g_known.first.compare_exchange_strong(unset, reinterpret_cast<std::uintptr_t>(chunk), std::memory_order_relaxed);
    if (PageIndex(chunk) >= kPagesKnown || PageIndex(chunk + kChunkBytes - 1) >= kPagesKnown) {
        std::free(chunk);
        blocks.fromHeapOnly = true;
        return false;
    }
    g_chunksTaken.fetch_add(1, std::memory_order_relaxed);
    blocks.chunkCut = chunk;
    blocks.chunkEnd = chunk + kChunkBytes;
    return true;
}

// With the thread's list of the size empty: the block from blocks of its
// size a thread handed on, else from the rest of the size's page, else from
// a fresh page for blocks of its size, else from the heap.
[[gnu::noinline]] void* TakeOutsideList(std::size_t size, std::size_t sizeClass) {
    ThreadBlocks& blocks = t_blocks;
    SizeList& list = blocks.sizes[sizeClass];
    const std::size_t bytes = (sizeClass + 1) * kGrain;
    const bool pageHasRoom = static_cast<std::size_t>(list.pageEnd - list.cut) >= bytes;
    if (blocks.fromHeapOnly || !g_known.open.load(std::memory_order_acquire))
        return pageHasRoom ? std::exchange(list.cut, list.cut + bytes) : FromHeap(size);
    t_handOnAtEnd.blocks = &blocks;
    if (TakeHandedOnBlocks(list, sizeClass)) {
        FreeBlock* block = list.free;
        list.free = block->next;
        --list.count;
        return block;
    }
    if (pageHasRoom) return std::exchange(list.cut, list.cut + bytes);
    if (blocks.chunkCut == blocks.chunkEnd && !TakeHandedOnPages(blocks) && !NewChunk(blocks)) return FromHeap(size);
    char* page = std::exchange(blocks.chunkCut, blocks.chunkCut + kPageBytes);
    g_known.sizeClassOf[PageIndex(page)].store(static_cast<std::uint8_t>(sizeClass + 1), std::memory_order_relaxed);
    list.cut = page + (sizeClass + 1) * kGrain;
    list.pageEnd = page + kPageBytes;
    return page;
}

void* Take(std::size_t size) {
    // A block of no bytes is one of the heap's, as rare as it is.
    const std::size_t sizeClass = (size - 1) / kGrain;
    if (sizeClass >= kSizes) return FromHeap(size);
    SizeList& list = t_blocks.sizes[sizeClass];
    if (FreeBlock* block = list.free) {
        list.free = block->next;
        --list.count;
        return block;
    }
    const std::size_t bytes = (sizeClass + 1) * kGrain;
    // Blocks handed on are taken before the rest of the page is cut.
    if (static_cast<std::size_t>(list.pageEnd - list.cut) < bytes ||
        g_handedOn.free[sizeClass].load(std::memory_order_relaxed))
        return TakeOutsideList(size, sizeClass);
    return std::exchange(list.cut, list.cut + bytes);
}

void Give(void* block) noexcept {
    const std::size_t page = PageIndex(block);
    const std::size_t sizeClass = page < kPagesKnown ? g_known.sizeClassOf[page].load(std::memory_order_relaxed) : 0;
    if (sizeClass == 0) return std::free(block);
    SizeList& list = t_blocks.sizes[sizeClass - 1];
    Push(list, block);
    if (Outgrown(list, sizeClass - 1)) HandOnOlderHalf(list, sizeClass - 1);
}

}  // namespace

void krov::OpenSmallBlockPages() {
    if (g_known.open.load(std::memory_order_relaxed)) return;
    void* table = mmap(nullptr, kPagesKnown, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (table == MAP_FAILED) return;
    g_known.sizeClassOf = static_cast<std::atomic<std::uint8_t>*>(table);
    g_known.open.store(true, std::memory_order_release);
}

std::size_t krov::SmallBlockChunksTaken() { return g_chunksTaken.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void operator delete(void* block) noexcept { Give(block); }
void operator delete[](void* block) noexcept { Give(block); }
void operator delete(void* block, std::size_t) noexcept { Give(block); }
void operator delete[](void* block, std::size_t) noexcept { Give(block); }

#endif
