#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/objects/InGameObjDataBase.h"
#include "engine/Log.h"
#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "state/records/battleobjects/UnitStatData.h"

namespace {

using namespace krov;
using Protocol::TeamDirection;

// A unit that only stands: the bases' construction without the kinds' behaviour.
class StandingUnit : public InGameObjDataBase {
public:
    Object CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    UnitState UpdateState(int64_t, int64_t) override { return _curState; }
    int maxHP() const { return MaxHP(); }
    using InGameObjDataBase::AdjustAfterHP;
    using InGameObjDataBase::AdjustCurrentHP;
    int afterShield() const { return _afterShieldHP; }
    int afterHP() const { return _afterHP; }
    void GiveShield(int shield) { _originMaxShieldHP = _curMaxShieldHP = _curShieldHP = _afterShieldHP = shield; }
};

// A standing unit that counts the runs of its Summoning entry function.
class CountingUnit : public StandingUnit {
public:
    Object CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    int summonings = 0;

protected:
    void SetStateFunctionList() override {
        StandingUnit::SetStateFunctionList();
        _stateFunctionList.Set(UnitState::Summoning, &CountingUnit::CountSummoning);
    }

private:
    void CountSummoning() { ++summonings; }
};


// The sample data: unit 1 of card 101 with the stats of control row 1, on
// the Ladder rule's field of 3-unit tiles; the player on the left.
class InGameObjDataBaseTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
    }

    template <class Kind = StandingUnit>
    std::shared_ptr<Kind> Spawn(uint64_t owner, UnitSpawnType type, int tileNo, int forcedX,
                                LineType line = LineType::Middle, int unitTableNo = 1) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(9, unitTableNo, 2, UnitSummonType::Unit, CardDifferentiateType::NONE,
                                                      1.25f, 2.0f, 1));
        const UnitSpawnData spawn(owner, 70, 101, units, 20'000'000, 2, line, 0, "", 0, tileNo, type, forcedX);
        return InGameSummonDataBase::Create<Kind>(field, 9, spawn, 0, StageManager::instance().convertTileSize(),
                                                          250);
    }

    FieldUnitList field;
};

TEST_F(InGameObjDataBaseTest, ACardSpawnWaitsOnItsTileForTheCoolTime) {
    const auto unit = Spawn(kMe, UnitSpawnType::None, 2, 0);
    EXPECT_EQ(unit->state(), UnitState::PreSummoning);
    EXPECT_FALSE(unit->isClone());
    EXPECT_EQ(unit->curPositionX(), 6'250);
    EXPECT_EQ(unit->prevPositionX(), 6'250);
    EXPECT_EQ(unit->curTileNo(), 2);
    EXPECT_EQ(unit->creationTimeTicks(), 20'000'000 + 12'500'000);
    EXPECT_EQ(unit->curDirection(), UnitDirection::Right);
    EXPECT_EQ(unit->teamDirection(), TeamDirection::TEAM_LEFT);
    EXPECT_EQ(unit->cardLevel(), 2);
    ASSERT_NE(unit->tableCardData(), nullptr);
    ASSERT_NE(unit->unitStatData(), nullptr);
    EXPECT_EQ(unit->unitStatData()->baseHp(), 330) << "level 2 of the control row";
}

TEST_F(InGameObjDataBaseTest, AnEnemyStandsInTheMirrorFrame) {
    const auto unit = Spawn(kThem, UnitSpawnType::None, 0, 0, LineType::Top);
    EXPECT_EQ(unit->curPositionX(), 23'750);
    EXPECT_EQ(unit->curDirection(), UnitDirection::Left);
    EXPECT_EQ(unit->curTileNo(), 8);
}

TEST_F(InGameObjDataBaseTest, ObjectsMadeByObjectsSummonAtOnceAtTheirPlace) {
    const auto mine = Spawn(kMe, UnitSpawnType::Clone, 0, 5'000);
    EXPECT_EQ(mine->state(), UnitState::Summoning);
    EXPECT_TRUE(mine->isClone());
    EXPECT_EQ(mine->curPositionX(), 5'250);
    EXPECT_EQ(mine->creationTimeTicks(), 20'000'000);
    const auto theirs = Spawn(kThem, UnitSpawnType::MoveToLeft, 0, 5'000);
    EXPECT_EQ(theirs->curPositionX(), 4'750);
    const auto fused = Spawn(kMe, UnitSpawnType::Fusion, 0, 5'000);
    EXPECT_EQ(fused->creationTimeTicks(), 20'000'000 + 12'500'000) << "a fusion waits its cool time";
    EXPECT_EQ(fused->state(), UnitState::Summoning);
    // A spawn type of no known kind places nothing.
    const auto unknown = Spawn(kMe, static_cast<UnitSpawnType>(7), 2, 5'000);
    EXPECT_EQ(unknown->curPositionX(), 0);
    EXPECT_EQ(unknown->creationTimeTicks(), 0);
    EXPECT_EQ(unknown->state(), UnitState::PreSummoning);
    EXPECT_FALSE(unknown->isClone());
}

// The spawn puts the object straight into Summoning, yet its entry function
// runs only on a later change: the table is filled after the placement.
// Entering the state it is in runs the function and tells the view again.
TEST_F(InGameObjDataBaseTest, ConstructionRunsNoEntryFunctionButEveryLaterChangeDoes) {
    const auto unit = Spawn<CountingUnit>(kMe, UnitSpawnType::Clone, 0, 5'000);
    EXPECT_EQ(unit->state(), UnitState::Summoning);
    EXPECT_EQ(unit->summonings, 0);
    std::vector<UnitState> heard;
    unit->setChangeStateDelegate([&](UnitState state) { heard.push_back(state); });
    unit->ChangeState(UnitState::Summoning);
    unit->ChangeState(UnitState::Summoning);
    EXPECT_EQ(unit->summonings, 2);
    EXPECT_EQ(heard, (std::vector<UnitState>{UnitState::Summoning, UnitState::Summoning}));
}

// A fused unit leaves one reporter line, its position in the right-hand
// player's frame whichever side the player sits on; other spawns leave none.
TEST_F(InGameObjDataBaseTest, AFusionSpawnLeavesItsLineInTheRightHandFrame) {
    struct Case {
        TeamDirection mine, theirs;
        bool mirrored;
    };
    for (const Case& c : {Case{TeamDirection::TEAM_LEFT, TeamDirection::TEAM_RIGHT, true},
                          Case{TeamDirection::TEAM_RIGHT, TeamDirection::TEAM_LEFT, false}}) {
        SeatUsers({{kMe, c.mine}, {kThem, c.theirs}});
        Debug::ClearLogSave();
        Spawn(kMe, UnitSpawnType::Clone, 0, 5'000);
        EXPECT_TRUE(Debug::saveLogList().empty()) << "a clone leaves no line";
        const auto fused = Spawn(kMe, UnitSpawnType::Fusion, 0, 5'000);
        ASSERT_EQ(fused->curPositionX(), 5'250);
        const int logged =
            c.mirrored ? StageManager::instance().ConvertToEnemyPosition(LineType::Middle, 5'250) : 5'250;
        ASSERT_NE(logged, c.mirrored ? 5'250 : 0);
        EXPECT_EQ(Debug::saveLogList(), std::vector<std::string>{"\tFusionUnit: 1\tUserNo : 1\tTSeq : 9\tCurPosX : " +
                                                                 std::to_string(logged)})
            << "player on " << EnumName(c.mine);
    }
    Debug::ClearLogSave();
}

TEST_F(InGameObjDataBaseTest, ReachesAndHitPointsComeFromTheRows) {
    const auto unit = Spawn(kMe, UnitSpawnType::None, 0, 0);
    EXPECT_EQ(unit->curHP(), 33'000);
    EXPECT_EQ(unit->curShieldHP(), 0);
    EXPECT_FLOAT_EQ(unit->speed(), 3'000.0f);
    EXPECT_EQ(unit->attackMaxReach(), 2'400);
    EXPECT_EQ(unit->attackRangeType(), InGameObjDataBase::AttackRangeType::Near);
    EXPECT_EQ(unit->trackingReach(), 12'000);
    EXPECT_EQ(unit->hitRange(), 1'500);
    EXPECT_EQ(unit->lastAttackerUserNo(), kMe);
    EXPECT_EQ(unit->multiAttackTriggerTimeList(), nullptr) << "no view timing was preloaded";
}

TEST_F(InGameObjDataBaseTest, AShieldTakesAWholeHitAndHealingSkipsIt) {
    const auto unit = Spawn(kMe, UnitSpawnType::None, 0, 0);
    unit->GiveShield(300);
    unit->AdjustCurrentHP(-500);
    EXPECT_EQ(unit->curShieldHP(), 0);
    EXPECT_EQ(unit->curMaxShieldHP(), 300);
    EXPECT_EQ(unit->curHP(), 33'000) << "damage beyond the shield is dropped";
    unit->AdjustCurrentHP(-500);
    EXPECT_EQ(unit->curHP(), 32'500);
    unit->GiveShield(300);
    unit->AdjustCurrentHP(10'000);
    EXPECT_EQ(unit->curHP(), unit->maxHP()) << "healing is capped and never restores the shield";
    EXPECT_EQ(unit->curShieldHP(), 300);

    unit->AdjustAfterHP(-200);
    EXPECT_EQ(unit->afterShield(), 100);
    unit->AdjustAfterHP(-200);
    EXPECT_EQ(unit->afterShield(), 0);
    unit->AdjustAfterHP(-200);
    EXPECT_EQ(unit->afterHP(), 32'800);
}

TEST_F(InGameObjDataBaseTest, TheBoundDelegatesReachTheObject) {
    const auto unit = Spawn(kMe, UnitSpawnType::None, 0, 0);
    unit->adjustCHPDelegate()(-1'000);
    EXPECT_EQ(unit->curHP(), 32'000);
    ASSERT_TRUE(unit->attackDamageDelegate());
    int idles = 0;
    unit->setIdleDelegate([&] { ++idles; });
    unit->ChangeStateIdle();
    EXPECT_EQ(idles, 1);
}

// The derived values of the rows, on tiles of 3,000 with the rounding addend
// 0.5: an attack reach of exactly 2 tiles is far, 1.99 near; without an
// eyesight the chase reaches as far as the attack; the strike range is a
// diameter; whole hit and shield points are 100 x the stats, the addend
// changing nothing.
TEST_F(InGameObjDataBaseTest, TheRowsGiveReachesRangesAndPoints) {
    struct Case {
        int unitNo;
        const char *reach, *eyesight, *strike, *hitRange;
        InGameObjDataBase::AttackRangeType rangeType;
        int maxReach, trackingReach, strikeRange, hitRangeUnits;
    };
    using R = InGameObjDataBase::AttackRangeType;
    const Case cases[] = {
        {2, "2", "0", "1", "0.5", R::Far, 6'000, 6'000, 1'500, 1'500},
        {3, "1.99", "3", "0", "0", R::Near, 5'970, 9'000, 0, 0},
    };
    for (const Case& c : cases) {
        EditSheetCell("tabledata/110_Unit", c.unitNo, "attackReach", c.reach);
        EditSheetCell("tabledata/110_Unit", c.unitNo, "eyesightRange", c.eyesight);
        EditSheetCell("tabledata/110_Unit", c.unitNo, "strikeRange", c.strike);
        EditSheetCell("tabledata/110_Unit", c.unitNo, "unitHitRange", c.hitRange);
    }
    EditSheetCell("tabledata/111_UnitStat", 102, "baseHp", "12");
    EditSheetCell("tabledata/111_UnitStat", 102, "shieldHP", "3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitNo);
        const auto unit = Spawn(kMe, UnitSpawnType::None, 0, 0, LineType::Middle, c.unitNo);
        EXPECT_EQ(unit->attackRangeType(), c.rangeType);
        EXPECT_EQ(unit->attackMaxReach(), c.maxReach);
        EXPECT_EQ(unit->trackingReach(), c.trackingReach);
        EXPECT_EQ(unit->strikeRange(), c.strikeRange);
        EXPECT_EQ(unit->hitRange(), c.hitRangeUnits);
        EXPECT_EQ(unit->curHP(), 1'200);
        EXPECT_EQ(unit->GetAfterHP(), 1'200);
        EXPECT_EQ(unit->curShieldHP(), 300);
        EXPECT_EQ(unit->curMaxShieldHP(), 300);
        EXPECT_EQ(unit->afterShield(), 300);
    }
}

// The warp's travel time is the init table's row 1; without that row the
// lookup is reported and the warp takes no time.
TEST_F(InGameObjDataBaseTest, TheWarpTimeIsTheInitTablesFirstRow) {
    EditSheetCell("tabledata/902_InitTable", 1, "warpDirectTime", "0.75");
    EditSheetCell("tabledata/902_InitTable", 1, "no", "2");
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(Spawn(kMe, UnitSpawnType::None, 0, 0)->warfTime(), 0.0f) << "row 2 is not asked";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 1"));
}

}  // namespace

// A copy's own delegates change the copy, never the object it was made from,
// whether it is made anew or written over an earlier copy.
TEST_F(InGameObjDataBaseTest, ACopysOwnDelegatesActOnTheCopy) {
    const auto source = Spawn(kMe, UnitSpawnType::None, 0, 0);
    source->AdjustCurrentHP(-10'000);
    const auto fresh = std::static_pointer_cast<StandingUnit>(source->Clone());
    const auto kept = std::static_pointer_cast<StandingUnit>(source->Clone(Spawn(kThem, UnitSpawnType::None, 1, 0)));
    for (const auto& copy : {fresh, kept}) {
        copy->adjustCHPDelegate()(4'000);
        copy->adjustHPDelegate()(-1'000);
        EXPECT_EQ(copy->curHP(), 27'000);
        EXPECT_EQ(copy->afterHP(), source->afterHP() - 1'000);
        EXPECT_EQ(copy->attackDamageDelegate()(UnitSummonType::Unit, false, true, 1.0f),
                  source->GetDamage(UnitSummonType::Unit, false, true, 1.0f));
    }
    EXPECT_EQ(source->curHP(), 23'000) << "the source kept its own hit points";
    EXPECT_EQ(source->afterHP(), fresh->afterHP() + 1'000);
}
