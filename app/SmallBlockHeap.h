#pragma once

#include <cstddef>

namespace krov {

// From now on the process's small blocks are cut from pages of their own
// (see SmallBlockHeap.cpp) rather than taken from the heap one by one. The
// run opens them once its heap is laid out, before it starts a thread, so
// that the pages follow the heap's layout; with the heap's one arena, every
// thread's pages lie among the known ones.
void OpenSmallBlockPages();

// For observation: how many chunks the pages have taken from the heap so
// far. Threads that end hand their blocks and uncut pages on, so threads that
// come and go doing the same work leave it where it was.
std::size_t SmallBlockChunksTaken();

}  // namespace krov
