// The process's small blocks, up to 512 bytes: strings, list and map nodes,
// shared states, captured functions. A run makes some fourteen thousand of
// them, and the heap spends a hundred instructions or more on each taking and
// giving back. Here they are cut from 4 KB pages, each page holding blocks of
// one size, and blocks handed back wait on free lists by size for the next
// block of that size: a dozen instructions each way, and no header before
// each block. A block is known as one of these by its page, so a block given
// back without its size, or with the size of a base class, still finds its
// list. Each thread cuts from pages and keeps lists of its own; a block may
// be handed back on any thread. The pages last as long as the process.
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
    char* cut;  // the next block of the size's current page
    char* pageEnd;
};

// Plain data, so that it is there before any constructor runs and needs no
// end: a block handed back on a thread that ends is lost with its list.
struct ThreadBlocks {
    SizeList sizes[kSizes];
    char* chunkCut;  // the next page of the thread's chunk
    char* chunkEnd;
    bool outOfReach;  // its last chunk lay outside the known pages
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

bool NewChunk(ThreadBlocks& blocks) {
    if (blocks.outOfReach || !g_known.open.load(std::memory_order_acquire)) return false;
    char* chunk = static_cast<char*>(std::aligned_alloc(kPageBytes, kChunkBytes));
    if (!chunk) return false;
    // The first chunk of the process is the first known page.
    std::uintptr_t unset = kNoneKnown;
    g_known.first.compare_exchange_strong(unset, reinterpret_cast<std::uintptr_t>(chunk), std::memory_order_relaxed);
    if (PageIndex(chunk) >= kPagesKnown || PageIndex(chunk + kChunkBytes - 1) >= kPagesKnown) {
        std::free(chunk);
        blocks.outOfReach = true;
        return false;
    }
    blocks.chunkCut = chunk;
    blocks.chunkEnd = chunk + kChunkBytes;
    return true;
}

// The block from a fresh page for blocks of its size, or from the heap when
// it has no page to give.
[[gnu::noinline]] void* TakeFromNewPage(std::size_t size, std::size_t sizeClass) {
    ThreadBlocks& blocks = t_blocks;
    if (blocks.chunkCut == blocks.chunkEnd && !NewChunk(blocks)) return FromHeap(size);
    char* page = std::exchange(blocks.chunkCut, blocks.chunkCut + kPageBytes);
    g_known.sizeClassOf[PageIndex(page)].store(static_cast<std::uint8_t>(sizeClass + 1), std::memory_order_relaxed);
    blocks.sizes[sizeClass].cut = page + (sizeClass + 1) * kGrain;
    blocks.sizes[sizeClass].pageEnd = page + kPageBytes;
    return page;
}

void* Take(std::size_t size) {
    // A block of no bytes is one of the heap's, as rare as it is.
    const std::size_t sizeClass = (size - 1) / kGrain;
    if (sizeClass >= kSizes) return FromHeap(size);
    SizeList& list = t_blocks.sizes[sizeClass];
    if (FreeBlock* block = list.free) {
        list.free = block->next;
        return block;
    }
    const std::size_t bytes = (sizeClass + 1) * kGrain;
    if (static_cast<std::size_t>(list.pageEnd - list.cut) < bytes) return TakeFromNewPage(size, sizeClass);
    return std::exchange(list.cut, list.cut + bytes);
}

void Give(void* block) noexcept {
    const std::size_t page = PageIndex(block);
    const std::size_t sizeClass = page < kPagesKnown ? g_known.sizeClassOf[page].load(std::memory_order_relaxed) : 0;
    if (sizeClass == 0) return std::free(block);
    SizeList& list = t_blocks.sizes[sizeClass - 1];
    list.free = new (block) FreeBlock{list.free};
}

}  // namespace

void krov::OpenSmallBlockPages() {
    if (g_known.open.load(std::memory_order_relaxed)) return;
    void* table = mmap(nullptr, kPagesKnown, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (table == MAP_FAILED) return;
    g_known.sizeClassOf = static_cast<std::atomic<std::uint8_t>*>(table);
    g_known.open.store(true, std::memory_order_release);
}

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void operator delete(void* block) noexcept { Give(block); }
void operator delete[](void* block) noexcept { Give(block); }
void operator delete(void* block, std::size_t) noexcept { Give(block); }
void operator delete[](void* block, std::size_t) noexcept { Give(block); }

#endif
