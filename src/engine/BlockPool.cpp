#include "engine/BlockPool.h"

#include <atomic>
#include <new>
#include <utility>

namespace engine::detail {

namespace {
constexpr std::size_t kBlockGrain = 16;  // the heap's own alignment
constexpr std::size_t kBlockSizes = 32;  // kept up to 512 bytes
// Blocks are cut one after another from slabs: most are taken once (a
// scene's objects and components) and cost a few instructions instead of a
// trip through the heap, and the objects built together lie together.
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// A slab's head, before its blocks.
struct alignas(kBlockGrain) Slab {
    Slab* previous;
};

// Plain data, so that it needs no end: a block handed back on a thread
// that ends is lost with its list, and the slabs stay.
struct FreeLists {
    FreeBlock* heads[kBlockSizes];
    char* cut;      // the next block of the thread's slab
    char* slabEnd;
};
thread_local constinit FreeLists t_freeLists{};

// Every slab of the process, for its life: a block may be handed back on
// another thread than the one that cut it, so no slab ever goes back.
std::atomic<Slab*> g_lastSlab{nullptr};

// The size class of a block, kBlockSizes and above for those not kept.
std::size_t SizeClass(std::size_t size) { return (size - 1) / kBlockGrain; }

[[gnu::noinline]] void NewSlab(FreeLists& lists) {
    auto* slab = static_cast<Slab*>(::operator new(kSlabBytes));
    slab->previous = g_lastSlab.load(std::memory_order_relaxed);
    while (!g_lastSlab.compare_exchange_weak(slab->previous, slab, std::memory_order_release,
                                             std::memory_order_relaxed)) {
    }
    lists.cut = reinterpret_cast<char*>(slab + 1);
    lists.slabEnd = reinterpret_cast<char*>(slab) + kSlabBytes;
    MarkKept(lists.cut, static_cast<std::size_t>(lists.slabEnd - lists.cut));
}
}  // namespace

void* TakeBlock(std::size_t size) {
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass >= kBlockSizes) return ::operator new(size);
    FreeLists& lists = t_freeLists;
    const std::size_t bytes = (sizeClass + 1) * kBlockGrain;
    if (FreeBlock* block = lists.heads[sizeClass]) {
        MarkTaken(block, bytes);
        lists.heads[sizeClass] = block->next;
        return block;
    }
    if (static_cast<std::size_t>(lists.slabEnd - lists.cut) < bytes) NewSlab(lists);
    MarkTaken(lists.cut, bytes);
    return std::exchange(lists.cut, lists.cut + bytes);
}

void GiveBlock(void* block, std::size_t size) noexcept {
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass >= kBlockSizes) return ::operator delete(block);
    FreeLists& lists = t_freeLists;
    lists.heads[sizeClass] = new (block) FreeBlock{lists.heads[sizeClass]};
    MarkKept(block, (sizeClass + 1) * kBlockGrain);
}

}  // namespace engine::detail
