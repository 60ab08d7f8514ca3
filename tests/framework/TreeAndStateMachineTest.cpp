/*
 * Covers two separate helpers. The first collects the children of an object into a map, keyed by
 * the number at the start of their names, and can also remove all children. The second is a state
 * machine that moves only along transitions added beforehand, and needs Initialise before Advance
 * has any effect. The tree tests need the engine fixture, while the state machine tests run
 * without one.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/Enum.h"
#include "framework/FiniteStateMachine.h"
#include "framework/TREE.h"
#include "support/EngineFixture.h"

namespace {

class Label : public engine::Component {};

class TreeTest : public testsupport::EngineFixture {
protected:
    engine::GameObject* AddChild(engine::GameObject* parent, const std::string& name, bool withLabel = false) {
        auto* child = engine::GameObject::Create(name);
        child->SetParent(parent);
        if (withLabel) child->AddComponent<Label>();
        return child;
    }
};

TEST_F(TreeTest, PartNumbersComeFromTheNameBeforeTheFirstUnderscore) {
    // The text before the first underscore must be a whole 32 bit integer, with spaces around it
    // and one sign allowed. 2147483647 is the largest that fits, so 2147483648 is no part number.
    // The characters / and : stand directly before 0 and after 9 in ASCII and would slip through a
    // digit check that is off by one.
    struct Case {
        const char* name;
        bool isPart;
        int number;
    } cases[] = {
        {"1_Title", true, 1},      {"98_Close_Button", true, 98}, {"-3_Neg", true, -3},   {" 7 _Blank", true, 7},
        {"+4_Plus", true, 4},      {"Title", false, 0},           {"A_Title", false, 0},  {"_Title", false, 0},
        {"1a_Title", false, 0},    {"99999999999_Big", false, 0}, {"+-1_Odd", false, 0},
        // Around the short plain-digit read and the full reader beyond it.
        {"0_First", true, 0},      {"007_Padded", true, 7},       {"999999999_Nine", true, 999999999},
        {"2147483647_Max", true, 2147483647}, {"2147483648_Over", false, 0}, {"0000000012_Ten", true, 12},
        {"12 _Trailing", true, 12}, {"1/_Slash", false, 0},       {"1:_Colon", false, 0},
    };
    for (const auto& c : cases) {
        int number = 0;
        EXPECT_EQ(krov::TREE::TryGetPartNumber(c.name, number), c.isPart) << c.name;
        // The number is compared only for real parts; what a failed call leaves in it is not laid
        // down here.
        if (c.isPart) {
            EXPECT_EQ(number, c.number) << c.name;
        }
    }
}

TEST_F(TreeTest, PartMapsHoldDirectChildrenOrTheirComponents) {
    auto* view = engine::GameObject::Create("view");
    auto* title = AddChild(view, "1_Title", true);
    auto* close = AddChild(view, "98_Close");
    // Decoration carries a Label but no number, and 2_Nested is a grandchild, so neither may
    // appear. 98_Close has a number but no Label, so it is missing from the Label map only.
    AddChild(view, "Decoration", true);
    AddChild(close, "2_Nested", true);

    auto objects = krov::TREE::GetChildList<engine::GameObject>(view);
    EXPECT_THAT(objects, ::testing::ElementsAre(::testing::Pair(1, title), ::testing::Pair(98, close)));

    auto labels = krov::TREE::GetChildList<Label>(view);
    EXPECT_THAT(labels, ::testing::ElementsAre(::testing::Pair(1, title->GetComponent<Label>())));

    // The overload that takes a map adds to it: the entry 5 stays and 1 and 98 join it, which
    // makes three.
    std::map<int, engine::GameObject*> existing{{5, view}};
    krov::TREE::GetChildList(existing, view);
    EXPECT_EQ(existing.size(), 3u);
    krov::TREE::GetChildList(existing, nullptr);
    EXPECT_EQ(existing.size(), 3u) << "no object has no parts";
}

TEST_F(TreeTest, ANumberAlreadyCollectedKeepsItsPartAndTheCollectionGoesOn) {
    auto* view = engine::GameObject::Create("view");
    auto* first = AddChild(view, "1_First");
    AddChild(view, "1_Again");
    auto* later = AddChild(view, "2_Later");
    // Key 2 is taken before the collection starts, so 2_Later must not replace it. 1_Again loses
    // to 1_First in the same way, but must not end the loop, as the second collection shows by
    // still reaching 2_Later.
    std::map<int, engine::GameObject*> parts{{2, view}};
    krov::TREE::GetChildList(parts, view);
    EXPECT_THAT(parts, ::testing::ElementsAre(::testing::Pair(1, first), ::testing::Pair(2, view)));
    EXPECT_THAT(krov::TREE::GetChildList<engine::GameObject>(view),
                ::testing::ElementsAre(::testing::Pair(1, first), ::testing::Pair(2, later)));
}

TEST_F(TreeTest, RemoveAllChildObjectDestroysChildrenAtTheEndOfTheFrame) {
    EXPECT_FALSE(krov::TREE::RemoveAllChildObject(nullptr));
    auto* parent = engine::GameObject::Create("parent");
    AddChild(parent, "a");
    AddChild(parent, "b");
    EXPECT_TRUE(krov::TREE::RemoveAllChildObject(parent));
    Step();
    EXPECT_EQ(parent->childCount(), 0);
}

}  // namespace

namespace krov {
// Whatever macro is passed as X is applied to each name and value in turn, so the states are
// listed in one place only.
#define KROV_ENUM_DoorState(X) X(Closed, 0) X(Open, 1) X(Locked, 2)
KROV_DECLARE_ENUM(DoorState)
}  // namespace krov

namespace {

using krov::DoorState;

TEST(StateMachineTest, AdvancesOnlyAlongAddedTransitionsRunningTheCallbackFirst) {
    krov::FiniteStateMachine<DoorState> fsm;
    std::vector<std::string> calls;
    fsm.AddTransition(DoorState::Closed, DoorState::Open, [&] { calls.push_back("open"); });
    fsm.AddTransition(DoorState::Open, DoorState::Closed, [&] {
        EXPECT_EQ(fsm.GetState(), DoorState::Open) << "the callback runs before the state changes";
        calls.push_back("close");
    });
    // The transition from Closed to Open exists, but there is no current state to leave yet. The
    // call must change nothing and must not run the callback, which is why "open" appears only
    // once in the final list.
    fsm.Advance(DoorState::Open);
    EXPECT_FALSE(fsm.GetState()) << "no state before Initialise";
    fsm.Initialise(DoorState::Closed);
    fsm.Advance(DoorState::Open);
    EXPECT_EQ(fsm.GetState(), DoorState::Open);
    EXPECT_EQ(fsm.GetPrevState(), DoorState::Closed);
    // No transition leads to Locked, so the request is dropped and the previous state stays Closed
    // too.
    fsm.Advance(DoorState::Locked);
    EXPECT_EQ(fsm.GetState(), DoorState::Open);
    EXPECT_EQ(fsm.GetPrevState(), DoorState::Closed);
    fsm.Advance(DoorState::Closed);
    EXPECT_THAT(calls, ::testing::ElementsAre("open", "close"));
}

TEST(StateMachineTest, ADuplicateTransitionKeepsTheFirstCallback) {
    engine::LogCapture log;
    krov::FiniteStateMachine<DoorState> fsm;
    int first = 0, second = 0;
    fsm.AddTransition(DoorState::Closed, DoorState::Open, [&] { ++first; });
    fsm.AddTransition(DoorState::Closed, DoorState::Open, [&] { ++second; });
    EXPECT_TRUE(log.Contains("[FSM] Added transition 1: Closed - Open, Callback: set"));
    EXPECT_TRUE(log.Contains("[FSM] Transition: Closed - Open exists already."));
    fsm.Initialise(DoorState::Closed);
    fsm.Advance(DoorState::Open);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(StateMachineTest, LockHoldsTheStateAndUnlockReturnsToThePreviousOne) {
    krov::FiniteStateMachine<DoorState> fsm;
    fsm.AddTransition(DoorState::Closed, DoorState::Open, nullptr);
    fsm.AddTransition(DoorState::Open, DoorState::Closed, nullptr);
    fsm.Initialise(DoorState::Closed);
    fsm.Advance(DoorState::Open);
    fsm.Lock();
    // This transition has been added and would normally succeed; only the lock holds it back.
    // Unlock then goes back to Closed, and Open becomes the previous state.
    fsm.Advance(DoorState::Closed);
    EXPECT_EQ(fsm.GetState(), DoorState::Open);
    fsm.Unlock();
    EXPECT_EQ(fsm.GetState(), DoorState::Closed);
    EXPECT_EQ(fsm.GetPrevState(), DoorState::Open);
}

TEST(StateMachineTest, TransitionsCompareAndHashByTheirStates) {
    krov::StateTransition<int> a(1, 2), b(1, 2), c(2, 1);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
    // The factor 23 makes the order count: (1, 2) gives 8993 + 23 + 2 = 9018, while (2, 1) would
    // give 9040.
    EXPECT_EQ(a.GetHashCode(), 8993 + 23 * 1 + 2);
    krov::StateTransition<int> wrap(INT32_MAX, 0);
    // 23 * INT32_MAX does not fit in 32 bits, and signed overflow is undefined in C++. The
    // expected value is therefore worked out in unsigned arithmetic, which wraps to 2147492618,
    // and reads as -2147474678 once cast back.
    EXPECT_EQ(wrap.GetHashCode(), static_cast<int32_t>(8993u + 23u * static_cast<uint32_t>(INT32_MAX)));
}

}  // namespace
