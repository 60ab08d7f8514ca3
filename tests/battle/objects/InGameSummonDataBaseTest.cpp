/*
 * Places a TestFieldObject on a line and forces state changes on it, checking the tile it reports
 * and the order in which its delegates fire. Each test builds its own object, so no state carries
 * over between tests. The delegates append to a local list or count calls, which makes the order
 * of nested calls visible after a single ChangeState or ForceDead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFieldObject.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"

namespace {

using namespace krov;
using testsupport::TestFieldObject;

TEST(InGameSummonDataBaseTest, TileUnderTheObjectDependsOnItsFacing) {
    TestFieldObject unit(1, UnitSummonType::Unit, Protocol::TeamDirection::TEAM_LEFT);
    struct Case {
        int x;
        UnitDirection direction;
        int tile;
    };
    // With a tile length of 1000, facing Right expects x / 1000 and facing Left expects (x + 999)
    // / 1000, both truncated toward zero. So 2500 gives 2 facing Right, but 3499 / 1000 = 3 facing
    // Left, while an exact 2000 gives 2 either way.
    for (const Case& c : {Case{2500, UnitDirection::Right, 2}, Case{2500, UnitDirection::Left, 3},
                          Case{2000, UnitDirection::Right, 2}, Case{2000, UnitDirection::Left, 2},
                          Case{0, UnitDirection::Left, 0}, Case{1, UnitDirection::Left, 1},
                          Case{999, UnitDirection::Left, 1}, Case{1001, UnitDirection::Left, 2},
                          // Behind the line's start the rounded-up sum truncates toward zero.
                          Case{-500, UnitDirection::Left, 0}, Case{-1000, UnitDirection::Left, 0},
                          Case{-2000, UnitDirection::Left, -1}, Case{-2500, UnitDirection::Left, -1},
                          Case{-2500, UnitDirection::Right, -2}}) {
        unit.Place(c.x, 1000, c.direction);
        EXPECT_EQ(unit.ConvertTileNoFromPositionX(), c.tile) << c.x << " facing " << EnumName(c.direction);
    }
    // A length of 0 cannot be divided by, so -1 is expected instead. The same value is an ordinary
    // result for -2000 facing Left, so -1 alone does not tell a caller that the length was
    // missing.
    unit.Place(2500, 0, UnitDirection::Right);
    EXPECT_EQ(unit.ConvertTileNoFromPositionX(), -1) << "no tile length, no tile";
}

TEST(InGameSummonDataBaseTest, DyingReachesRemoveWithinTheSameChange) {
    TestFieldObject unit(1, UnitSummonType::Unit, Protocol::TeamDirection::TEAM_LEFT);
    std::vector<std::string> heard;
    unit.setDeadDelegate([&] { heard.push_back("die"); });
    unit.setRemoveDelegate([&] { heard.push_back("remove"); });
    unit.setChangeStateDelegate([&](UnitState state) { heard.push_back(EnumName(state)); });
    unit.ForceDead();
    EXPECT_EQ(unit.state(), UnitState::Remove);
    // The change to Remove is nested inside the entry of Dead and finishes first, so the view
    // hears "Remove" before "Dead". A listener that receives Dead therefore finds state() already
    // at Remove.
    EXPECT_EQ(heard, (std::vector<std::string>{"die", "remove", "Remove", "Dead"}));
}

// Every change runs the new state's entry function before the view hears of
// the change, also when the object is in that state already.
TEST(InGameSummonDataBaseTest, ReenteringTheSameStateRunsItsEntryAndTellsTheViewAgain) {
    TestFieldObject unit(1, UnitSummonType::Unit, Protocol::TeamDirection::TEAM_LEFT);
    std::vector<std::string> heard;
    unit.setMoveDelegate([&] { heard.push_back("move"); });
    unit.setIdleDelegate([&] { heard.push_back("idle"); });
    unit.setChangeStateDelegate([&](UnitState state) { heard.push_back(EnumName(state)); });
    unit.ChangeState(UnitState::Move);
    unit.ChangeState(UnitState::Move);
    unit.ChangeState(UnitState::Idle);
    EXPECT_EQ(unit.state(), UnitState::Idle);
    // Lower-case entries come from the state's own delegate, capitalised ones from the
    // change-state delegate.
    EXPECT_EQ(heard, (std::vector<std::string>{"move", "Move", "move", "Move", "idle", "Idle"}));
}

TEST(InGameSummonDataBaseTest, OnlyACampEnteringAttackRaisesTheSpecialMove) {
    for (const auto type : {UnitSummonType::Camp, UnitSummonType::Unit}) {
        TestFieldObject object(1, type, Protocol::TeamDirection::TEAM_LEFT);
        UnitState seenAtSpecialMove = UnitState::None;
        int specialMoves = 0;
        object.setSpecialMoveDelegate([&] {
            ++specialMoves;
            seenAtSpecialMove = object.state();
        });
        object.ChangeState(UnitState::Attack);
        EXPECT_EQ(specialMoves, type == UnitSummonType::Camp ? 1 : 0);
        // For the Unit type the delegate never runs and seenAtSpecialMove keeps its initial None,
        // so the state is compared only after a call.
        if (specialMoves) {
            EXPECT_EQ(seenAtSpecialMove, UnitState::PreSummoning) << "raised before the change";
        }
    }
}

}  // namespace
