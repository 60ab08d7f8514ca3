#pragma once

#include <cstddef>

// Under AddressSanitizer, memory kept for reuse (a block handed back, a
// slab not cut yet, a routine state let go) is marked unreadable until it
// is taken again, so that a use of it after it went is reported as such
// instead of reading what lies there.
#if defined(__SANITIZE_ADDRESS__)
#define KROV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KROV_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef KROV_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace engine::detail {

#ifdef KROV_ADDRESS_SANITIZER
inline constexpr bool kMarksKeptMemory = true;
inline void MarkKept(void* at, std::size_t bytes) { ASAN_POISON_MEMORY_REGION(at, bytes); }
inline void MarkTaken(void* at, std::size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(at, bytes); }
#else
inline constexpr bool kMarksKeptMemory = false;
inline void MarkKept(void*, std::size_t) {}
inline void MarkTaken(void*, std::size_t) {}
#endif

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
