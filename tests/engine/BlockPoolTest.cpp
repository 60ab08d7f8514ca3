#include <gmock/gmock.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "support/EngineFixture.h"

namespace {

using engine::detail::GiveBlock;
using engine::detail::TakeBlock;

struct Taken {
    unsigned char* block;
    std::size_t size;
};

// Fills each block with its own byte to its last one.
void Mark(const std::vector<Taken>& taken) {
    for (size_t i = 0; i < taken.size(); ++i) std::memset(taken[i].block, static_cast<int>(i & 0xff), taken[i].size);
}

bool StillMarked(const std::vector<Taken>& taken) {
    for (size_t i = 0; i < taken.size(); ++i)
        for (size_t b = 0; b < taken[i].size; ++b)
            if (taken[i].block[b] != static_cast<unsigned char>(i & 0xff)) return false;
    return true;
}

// Blocks of every size, kept or not, many enough to fill several slabs:
// each holds the whole size asked for, on the heap's alignment, without
// touching any other, also when the ones handed back are taken again.
TEST(BlockPoolTest, BlocksOfEverySizeHoldTheirWholeSizeApart) {
    std::vector<Taken> taken;
    for (int round = 0; round < 40; ++round)
        for (std::size_t size : {1, 8, 15, 16, 17, 40, 100, 255, 256, 300, 511, 512, 513, 2000})
            taken.push_back({static_cast<unsigned char*>(TakeBlock(size)), size});
    for (const Taken& t : taken) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(t.block) % 16, 0u) << t.size;
    Mark(taken);
    EXPECT_TRUE(StillMarked(taken));

    // Every other one back and taken again at the same size.
    for (size_t i = 0; i < taken.size(); i += 2) GiveBlock(taken[i].block, taken[i].size);
    for (size_t i = 0; i < taken.size(); i += 2) taken[i].block = static_cast<unsigned char*>(TakeBlock(taken[i].size));
    Mark(taken);
    EXPECT_TRUE(StillMarked(taken));
    for (const Taken& t : taken) GiveBlock(t.block, t.size);
}

// A block handed back is the next one of its size taken, on its thread.
TEST(BlockPoolTest, ABlockHandedBackIsTakenAgainForItsSize) {
    void* first = TakeBlock(48);
    void* second = TakeBlock(48);
    EXPECT_NE(first, second);
    GiveBlock(first, 48);
    EXPECT_EQ(TakeBlock(40), first);  // the same 48-byte class
    GiveBlock(first, 48);
    GiveBlock(second, 48);
}

// A block cut on one thread and handed back on another serves the other
// thread, while the first goes on cutting its own.
TEST(BlockPoolTest, ABlockMayGoBackOnAnotherThread) {
    std::vector<Taken> mine;
    for (int i = 0; i < 64; ++i) mine.push_back({static_cast<unsigned char*>(TakeBlock(96)), 96});
    Mark(mine);
    void* handed = TakeBlock(96);
    void* takenThere = nullptr;
    std::thread([&] {
        GiveBlock(handed, 96);
        takenThere = TakeBlock(96);
        std::memset(takenThere, 0x5a, 96);
    }).join();
    EXPECT_EQ(takenThere, handed);
    void* next = TakeBlock(96);
    EXPECT_NE(next, handed);
    std::memset(next, 0xa5, 96);
    EXPECT_TRUE(StillMarked(mine));
    EXPECT_EQ(static_cast<unsigned char*>(handed)[95], 0x5a);
    GiveBlock(next, 96);
    for (const Taken& t : mine) GiveBlock(t.block, t.size);
}

class Small : public engine::Component {
public:
    int value = 7;
};

class Large : public engine::Component {
public:
    char payload[1024] = {};
};

class BlockPoolObjectTest : public testsupport::EngineFixture {};

// Objects and components come from the pool and go back to it as they are
// destroyed, whatever their size; a new one of the same size takes the
// block of the one destroyed.
TEST_F(BlockPoolObjectTest, DestroyedObjectsAndComponentsHandTheirBlocksBack) {
    auto* object = engine::GameObject::Create("holder");
    Small* small = object->AddComponent<Small>();
    Large* large = object->AddComponent<Large>();
    large->payload[1023] = 1;
    engine::Engine::Current().DestroyImmediate(small);
    Small* again = object->AddComponent<Small>();
    EXPECT_EQ(again, small);
    EXPECT_EQ(again->value, 7);
    EXPECT_EQ(large->payload[1023], 1);

    engine::GameObject* child = engine::GameObject::Create("child");
    child->SetParent(object);
    engine::Engine::Current().DestroyImmediate(child);
    EXPECT_EQ(engine::GameObject::Create("next"), child);
    EXPECT_EQ(object->childCount(), 0);
    engine::Engine::Current().DestroyImmediate(object);
}

// Under AddressSanitizer, memory the pool keeps for reuse cannot be read:
// each way of keeping a pointer past the end of what it points to is
// reported at the first read, instead of reading a block that is free or
// already someone else's. Skipped in builds without the sanitizer.
TEST_F(BlockPoolObjectTest, AUseOfWhatWentIsReportedUnderTheAddressSanitizer) {
    if (!engine::detail::kMarksKeptMemory) GTEST_SKIP() << "built without AddressSanitizer";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        std::string what;
        // Makes something, lets it go and answers where it was.
        std::function<const volatile unsigned char*()> gone;
    };
    const std::vector<Case> cases = {
        {"a block handed back",
         [] {
             void* block = TakeBlock(48);
             GiveBlock(block, 48);
             return static_cast<const volatile unsigned char*>(block) + 40;
         }},
        {"a destroyed component",
         [] {
             Small* small = engine::GameObject::Create("holder")->AddComponent<Small>();
             const auto* value = reinterpret_cast<const volatile unsigned char*>(&small->value);
             engine::Engine::Current().DestroyImmediate(small);
             return value;
         }},
        {"a routine's frame once it ended",
         [this] {
             static int* local = nullptr;
             auto* host = engine::GameObject::Create("host")->AddComponent<Small>();
             host->StartRoutine([]() -> engine::Routine {
                 int counted = 0;
                 local = &counted;
                 co_await engine::NextFrame();
                 ++counted;
             }());
             Step();
             Step();
             return reinterpret_cast<const volatile unsigned char*>(local);
         }},
        {"a routine's state once it went",
         [this] {
             auto* host = engine::GameObject::Create("host")->AddComponent<Small>();
             engine::RoutineHandle handle =
                 host->StartRoutine([]() -> engine::Routine { co_await engine::NextFrame(); }());
             const void* state = handle.state().held();
             handle.Stop();
             Step();
             handle = {};
             return static_cast<const volatile unsigned char*>(state);
         }},
    };
    for (const Case& c : cases) {
        const volatile unsigned char* const gone = c.gone();
        EXPECT_DEATH((void)*gone, "use-after-poison") << c.what;
    }
}

}  // namespace
