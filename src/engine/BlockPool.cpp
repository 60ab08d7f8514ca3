#include "engine/BlockPool.h"

#include <new>
#include <utility>

namespace engine::detail {

namespace {
constexpr std::size_t kBlockGrain = 16;  // the heap's own alignment
constexpr std::size_t kBlockSizes = 32;  // kept up to 512 bytes
constexpr int kBlocksKeptPerSize = 256;

struct FreeBlock {
    FreeBlock* next;
};

struct FreeLists {
    FreeBlock* heads[kBlockSizes] = {};
    int counts[kBlockSizes] = {};
    ~FreeLists();
};

// Plain data, so that it can still be read once the thread's lists are gone.
thread_local bool t_freeListsGone = false;
thread_local FreeLists t_freeLists;

FreeLists::~FreeLists() {
    t_freeListsGone = true;
    for (FreeBlock* head : heads)
        while (head) ::operator delete(std::exchange(head, head->next));
}

// The size class of a block, kBlockSizes and above for those not kept.
std::size_t SizeClass(std::size_t size) { return (size - 1) / kBlockGrain; }
}  // namespace

void* TakeBlock(std::size_t size) {
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass >= kBlockSizes || t_freeListsGone) return ::operator new(size);
    FreeLists& lists = t_freeLists;
    if (FreeBlock* block = lists.heads[sizeClass]) {
        lists.heads[sizeClass] = block->next;
        --lists.counts[sizeClass];
        return block;
    }
    return ::operator new((sizeClass + 1) * kBlockGrain);
}

void GiveBlock(void* block, std::size_t size) noexcept {
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass >= kBlockSizes || t_freeListsGone) return ::operator delete(block);
    FreeLists& lists = t_freeLists;
    if (lists.counts[sizeClass] >= kBlocksKeptPerSize) return ::operator delete(block);
    lists.heads[sizeClass] = new (block) FreeBlock{lists.heads[sizeClass]};
    ++lists.counts[sizeClass];
}

}  // namespace engine::detail
