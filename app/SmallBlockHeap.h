#pragma once

namespace krov {

// From now on the process's small blocks are cut from pages of their own
// (see SmallBlockHeap.cpp) rather than taken from the heap one by one. The
// run opens them once its heap is laid out, before it starts a thread, so
// that the pages follow the heap's layout; with the heap's one arena, every
// thread's pages lie among the known ones.
void OpenSmallBlockPages();

}  // namespace krov
