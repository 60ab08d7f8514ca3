#include "SmallBlockHeap.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <semaphore>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The whole test process takes its blocks through the pages once they are
// open; each case opens them (once per process) before it starts. Every
// thread takes its chunks from the one heap, as in the client, where the
// heap has one arena.
class SmallBlockHeapTest : public ::testing::Test {
protected:
    void SetUp() override {
        mallopt(M_ARENA_MAX, 1);
        krov::OpenSmallBlockPages();
    }
};

unsigned char PatternOf(std::size_t block, std::size_t byte) { return static_cast<unsigned char>(block * 31 + byte + 1); }

// Declared first, so that it runs while the pages are still closed: a
// block the heap made before they opened goes back to the heap after, and
// no page takes it for one of its own.
TEST(SmallBlockHeapBeforeOpening, BlocksTakenEarlierGoBackToTheHeap) {
    std::vector<void*> early;
    for (std::size_t size : {16, 48, 200, 512}) early.push_back(::operator new(size));
    krov::OpenSmallBlockPages();
    for (void* block : early) ::operator delete(block);
    std::set<void*> earlySet(early.begin(), early.end());
    for (std::size_t size : {16, 48, 200, 512}) {
        void* fresh = ::operator new(size);
        EXPECT_FALSE(earlySet.count(fresh)) << "a block of " << size << " bytes came from a page that is the heap's";
        ::operator delete(fresh, size);
    }
}

TEST_F(SmallBlockHeapTest, BlocksOfEverySizeAreAlignedAndHoldTheirWholeSize) {
    // Sizes on both sides of each step of the lists, past the largest kept,
    // and many of each so that pages and chunks run out and new ones are cut.
    std::vector<std::size_t> sizes = {0, 1, 8, 15, 16, 17, 31, 32, 33, 100, 255, 256, 257, 496, 511, 512, 513, 1000, 70000};
    struct Block {
        unsigned char* bytes;
        std::size_t size;
    };
    std::vector<Block> blocks;
    for (int round = 0; round < 300; ++round)
        for (std::size_t size : sizes) blocks.push_back({static_cast<unsigned char*>(::operator new(size)), size});
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i].bytes) % 16, 0u) << blocks[i].size << " bytes";
        for (std::size_t b = 0; b < blocks[i].size; ++b) blocks[i].bytes[b] = PatternOf(i, b);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t b = 0; b < blocks[i].size; ++b)
            ASSERT_EQ(blocks[i].bytes[b], PatternOf(i, b)) << "block " << i << " of " << blocks[i].size << " bytes, byte " << b;
    for (auto& block : blocks) ::operator delete(block.bytes, block.size);
}

TEST_F(SmallBlockHeapTest, ABlockGoesBackToTheListOfItsOwnSizeHoweverItIsGivenBack) {
    struct Case {
        const char* how;
        void (*give)(void* block);
    };
    const Case cases[] = {
        {"with its size", [](void* block) { ::operator delete(block, 48); }},
        {"without a size", [](void* block) { ::operator delete(block); }},
        {"with a smaller base class's size", [](void* block) { ::operator delete(block, 16); }},
        {"as an array", [](void* block) { ::operator delete[](block); }},
    };
    for (const Case& c : cases) {
        void* block = ::operator new(48);
        c.give(block);
        void* smaller = ::operator new(16);
        void* same = ::operator new(48);
        EXPECT_NE(smaller, block) << c.how << ": a 16-byte block took a 48-byte one";
        EXPECT_EQ(same, block) << c.how << ": the next 48-byte block is not the one given back";
        ::operator delete(smaller);
        ::operator delete(same);
    }
}

TEST_F(SmallBlockHeapTest, BlocksReturnedInBulkAreTakenAgainBeforeNewOnes) {
    for (std::size_t size : {24, 160, 512}) {
        std::vector<void*> first(5000);
        for (void*& block : first) block = ::operator new(size);
        for (void* block : first) ::operator delete(block);
        const std::set<void*> given(first.begin(), first.end());
        ASSERT_EQ(given.size(), first.size()) << size << " bytes: a block was handed out twice";
        std::vector<void*> again(first.size());
        for (void*& block : again) {
            block = ::operator new(size);
            EXPECT_TRUE(given.count(block)) << size << " bytes: a new block while given-back ones wait";
        }
        for (void* block : again) ::operator delete(block);
    }
}

TEST_F(SmallBlockHeapTest, ABlockMadeOnOneThreadIsGivenBackAndReusedOnAnother) {
    std::vector<unsigned char*> made;
    std::thread maker([&] {
        for (std::size_t i = 0; i < 2000; ++i) {
            auto* block = static_cast<unsigned char*>(::operator new(64));
            std::memset(block, PatternOf(i, 0), 64);
            made.push_back(block);
        }
    });
    maker.join();
    for (std::size_t i = 0; i < made.size(); ++i)
        ASSERT_TRUE(std::all_of(made[i], made[i] + 64, [&](unsigned char b) { return b == PatternOf(i, 0); }))
            << "block " << i << " changed after its thread ended";
    std::vector<void*> reused;
    std::thread giver([&] {
        for (unsigned char* block : made) ::operator delete(block, 64);
        for (std::size_t i = 0; i < 10; ++i) reused.push_back(::operator new(64));
    });
    giver.join();
    const std::set<void*> madeSet(made.begin(), made.end());
    for (void* block : reused) EXPECT_TRUE(madeSet.count(block)) << "the giving thread did not reuse what it was given";
    for (void* block : reused) ::operator delete(block);
}

TEST_F(SmallBlockHeapTest, BlocksOneThreadMakesAndAnotherGivesBackServeTheMakerAgain) {
    // A connection's way: a timer thread makes each message, the I/O thread
    // that sends it gives it back, for as long as the connection lasts.
    // Both threads go on, so nothing is handed on at a thread's end.
    constexpr std::size_t kSize = 112;
    constexpr std::size_t kEach = 1000;
    constexpr int kRounds = 60;
    std::vector<unsigned char*> messages;
    messages.reserve(kEach);
    std::binary_semaphore makeTurn{1};
    std::binary_semaphore giveTurn{0};
    std::size_t chunksAfterTenRounds = 0;
    std::size_t chunksAtTheEnd = 0;
    bool sound = true;
    std::thread maker([&] {
        for (int round = 0; round < kRounds; ++round) {
            makeTurn.acquire();
            for (std::size_t i = 0; i < kEach; ++i) {
                messages.push_back(static_cast<unsigned char*>(::operator new(kSize)));
                std::memset(messages.back(), PatternOf(i, 0), kSize);
            }
            giveTurn.release();
        }
    });
    std::thread giver([&] {
        for (int round = 1; round <= kRounds; ++round) {
            giveTurn.acquire();
            for (std::size_t i = 0; i < messages.size(); ++i) {
                sound &= std::all_of(messages[i], messages[i] + kSize, [&](unsigned char b) { return b == PatternOf(i, 0); });
                ::operator delete(messages[i], kSize);
            }
            messages.clear();
            if (round == 10) chunksAfterTenRounds = krov::SmallBlockChunksTaken();
            if (round == kRounds) chunksAtTheEnd = krov::SmallBlockChunksTaken();
            makeTurn.release();
        }
    });
    maker.join();
    giver.join();
    EXPECT_TRUE(sound) << "blocks live at once overlapped";
    EXPECT_EQ(chunksAtTheEnd, chunksAfterTenRounds) << "the maker cut new pages while the giver kept what it gave back";
}

// The work of a thread that comes and goes, as a connection's thread does:
// `each` blocks of every size, all live at once, then all given back. True
// when the live blocks were distinct and each kept what was written in it.
bool MakeAllThenGiveBack(const std::vector<std::size_t>& sizes, std::size_t each) {
    struct Block {
        unsigned char* bytes;
        std::size_t size;
    };
    // Large enough to come from the heap, so that the case alone decides
    // which sizes of blocks the thread takes.
    std::vector<Block> blocks;
    blocks.reserve(std::max<std::size_t>(sizes.size() * each, 64));
    for (std::size_t i = 0; i < each; ++i)
        for (std::size_t size : sizes) {
            blocks.push_back({static_cast<unsigned char*>(::operator new(size)), size});
            std::memset(blocks.back().bytes, PatternOf(blocks.size(), 0), size);
        }
    bool sound = true;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        sound &= std::all_of(blocks[i].bytes, blocks[i].bytes + blocks[i].size, [&](unsigned char b) { return b == PatternOf(i + 1, 0); });
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.bytes < b.bytes; });
    sound &= std::adjacent_find(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.bytes == b.bytes; }) == blocks.end();
    for (const Block& block : blocks) ::operator delete(block.bytes, block.size);
    return sound;
}

bool OnAThreadOfItsOwn(const std::vector<std::size_t>& sizes, std::size_t each) {
    bool sound = false;
    std::thread([&] { sound = MakeAllThenGiveBack(sizes, each); }).join();
    return sound;
}

TEST_F(SmallBlockHeapTest, ThreadsThatEndOneAfterAnotherReuseWhatTheFirstHandedOn) {
    // Some sixty pages' worth: more than a chunk, so that a thread ends with
    // blocks on its lists, parts of pages and uncut pages of its chunk.
    const std::vector<std::size_t> sizes = {24, 96, 200, 480};
    ASSERT_TRUE(OnAThreadOfItsOwn(sizes, 300));
    const std::size_t chunksAfterFirst = krov::SmallBlockChunksTaken();
    for (int thread = 2; thread <= 20; ++thread) {
        ASSERT_TRUE(OnAThreadOfItsOwn(sizes, 300)) << "thread " << thread << ": blocks live at once overlapped";
        EXPECT_EQ(krov::SmallBlockChunksTaken(), chunksAfterFirst) << "thread " << thread << " took chunks of its own";
    }
}

TEST_F(SmallBlockHeapTest, TheUncutPagesOfAThreadThatEndsServeTheThreadsAfterIt) {
    // Each thread fills one page of a size of its own; the rest of its chunk
    // goes to the threads after it, so thirty-two such threads take at most
    // two chunks between them rather than one each. One thread first, so
    // that the chunk the main thread takes as it starts threads is not
    // counted among theirs.
    ASSERT_TRUE(OnAThreadOfItsOwn({16}, 1));
    const std::size_t chunksBefore = krov::SmallBlockChunksTaken();
    for (std::size_t size = 16; size <= 512; size += 16)
        ASSERT_TRUE(OnAThreadOfItsOwn({size}, 4096 / size - 1)) << size << " bytes: blocks live at once overlapped";
    EXPECT_LE(krov::SmallBlockChunksTaken() - chunksBefore, 2u);
}

TEST_F(SmallBlockHeapTest, ABlockGivenBackOnAThreadThatEndsIsMadeAgainOnAnotherAndNeverTwice) {
    constexpr std::size_t kMade = 2000;
    constexpr std::size_t kSize = 64;
    std::vector<unsigned char*> made(kMade);
    std::thread([&] {
        for (unsigned char*& block : made) block = static_cast<unsigned char*>(::operator new(kSize));
    }).join();
    for (std::size_t i = 0; i < kMade; ++i) std::memset(made[i], PatternOf(i, 0), kSize);
    // The second half, made last, stays live; the first is given back on a
    // thread that takes a block of its own, as every working thread does,
    // and ends.
    std::thread([&] {
        ::operator delete(::operator new(kSize), kSize);
        for (std::size_t i = 0; i < kMade / 2; ++i) ::operator delete(made[i], kSize);
    }).join();
    std::vector<unsigned char*> again(2 * kMade);
    std::thread([&] {
        for (unsigned char*& block : again) {
            block = static_cast<unsigned char*>(::operator new(kSize));
            std::memset(block, 0xEE, kSize);
        }
    }).join();
    const std::set<unsigned char*> againSet(again.begin(), again.end());
    EXPECT_EQ(againSet.size(), again.size()) << "a block was handed out twice";
    for (std::size_t i = kMade / 2; i < kMade; ++i) {
        EXPECT_FALSE(againSet.count(made[i])) << "live block " << i << " was handed out again";
        EXPECT_TRUE(std::all_of(made[i], made[i] + kSize, [&](unsigned char b) { return b == PatternOf(i, 0); })) << "live block " << i << " changed";
    }
    for (std::size_t i = 0; i < kMade / 2; ++i)
        EXPECT_TRUE(againSet.count(made[i])) << "block " << i << ", given back on a thread that ended, was not made again";
    for (unsigned char* block : again)
        ASSERT_TRUE(std::all_of(block, block + kSize, [](unsigned char b) { return b == 0xEE; })) << "blocks made again overlap";
    for (std::size_t i = kMade / 2; i < kMade; ++i) ::operator delete(made[i], kSize);
    for (unsigned char* block : again) ::operator delete(block, kSize);
}

TEST_F(SmallBlockHeapTest, ContainersLiveAndDieThroughThePages) {
    // The blocks the standard containers ask for, many at once, handed back
    // out of order while others live on.
    auto textOf = [](int i) { return std::string(static_cast<std::size_t>(i % 90), 'a') + std::to_string(i); };
    std::vector<std::set<std::string>> sets(50);
    for (int i = 0; i < 20000; ++i) sets[static_cast<std::size_t>(i % 50)].insert(textOf(i));
    for (std::size_t s = 0; s < sets.size(); s += 2) sets[s].clear();
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(sets[static_cast<std::size_t>(i % 50)].count(textOf(i)), i % 2 ? 1u : 0u) << textOf(i);
    auto* nothrow = new (std::nothrow) char[300];
    ASSERT_NE(nothrow, nullptr);
    delete[] nothrow;
}

}  // namespace
