#pragma once

#include <cstddef>

namespace engine::detail {

// Small blocks made by the thousand (scene objects and components, routine
// frames and states, the objects' life tokens) are cut from large slabs and,
// once handed back, kept on free lists by size and reused, instead of going
// through the heap each time. Each thread keeps lists of its own; a block
// may be handed back on any thread. The slabs last as long as the process.
void* TakeBlock(std::size_t size);
void GiveBlock(void* block, std::size_t size) noexcept;

// Those blocks as an allocator, for std::allocate_shared.
template <class T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(TakeBlock(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { GiveBlock(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::detail
