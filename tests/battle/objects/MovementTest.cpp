#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/objects/BattleFieldQueries.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/InGameUnitData.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"

namespace movement_test {

using namespace krov;
using Protocol::TeamDirection;

constexpr int64_t kStep = 500'000;

class Walker : public InGameObjDataBase {
public:
    Object CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    void Place(int x, LineType line) {
        PlaceAt(line, x);
        _prevPositionX = x;
    }
};

// A battle whose warps are opened by the test.
class OpenWarps : public BattleFieldQueries {
public:
    std::map<std::pair<TeamDirection, LineType>, bool> open;
    bool IsWarfPossible(TeamDirection direction, LineType line) const override {
        auto it = open.find({direction, line});
        return it != open.end() && it->second;
    }
    bool IsAlliesCampAttackPossible() const override { return false; }
    bool IsEnemiesCampAttackPossible() const override { return false; }
};

// The sample footman (1 tile a second, 3,000 positions) on the Ladder rule's
// field; the player on the left; warp tile 2 of the middle line.
class MovementTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BattleFieldQueries::SetCurrent(&warps);
    }
    void TearDown() override {
        BattleFieldQueries::SetCurrent(nullptr);
        testsupport::BattleFixture::TearDown();
    }

    std::shared_ptr<Walker> Add(uint64_t seq, uint64_t owner, int64_t spawnTime, float coolTime,
                                LineType line = LineType::Top, int tile = 0) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(seq, 1, 1, UnitSummonType::Unit, CardDifferentiateType::NONE,
                                                      coolTime, 0.0f, 1));
        const UnitSpawnData spawn(owner, 70, 101, units, spawnTime, 1, line, 0, "", 0, tile, UnitSpawnType::None, 0);
        auto walker = InGameSummonDataBase::Create<Walker>(field, seq, spawn, 0, 3'000, 0);
        field[seq] = walker;
        return walker;
    }

    template <class T>
    std::shared_ptr<T> AddKind(uint64_t seq, uint64_t owner, int unitTableNo, UnitSummonType type, int64_t spawnTime,
                               float coolTime, LineType line, int tile) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(seq, unitTableNo, 1, type, CardDifferentiateType::NONE,
                                                      coolTime, 0.0f, 1));
        const UnitSpawnData spawn(owner, 70, 100 + unitTableNo, units, spawnTime, 1, line, 0, "", 0, tile,
                                  UnitSpawnType::None, 0);
        auto object = InGameSummonDataBase::Create<T>(field, seq, spawn, 0, 3'000, 0);
        field[seq] = object;
        return object;
    }

    OpenWarps warps;
    FieldUnitList field;
};

TEST_F(MovementTest, ALateSummonFirstCoversTheWayItMissed) {
    const auto unit = Add(1, kMe, 10 * kStep, 1.0f);
    unit->UpdateState(kStep, 9 * kStep);
    EXPECT_EQ(unit->state(), UnitState::PreSummoning);
    unit->UpdateState(kStep, 10 * kStep);
    EXPECT_EQ(unit->state(), UnitState::Summoning);
    unit->UpdateState(kStep, 10 * kStep + 10'000'000 - 1);
    EXPECT_EQ(unit->state(), UnitState::Summoning);
    unit->UpdateState(kStep, 10 * kStep + 10'000'000 + 300'000);
    EXPECT_EQ(unit->state(), UnitState::Move);
    EXPECT_EQ(unit->curPositionX(), 90) << "0.03 s at 3,000 a second";
}

TEST_F(MovementTest, WalkingStopsAtTheLineEndUnlessItsWarpIsOpen) {
    const auto unit = Add(1, kMe, 0, 0.0f);
    unit->ChangeState(UnitState::Move);
    unit->Place(23'800, LineType::Top);
    unit->UpdateState(kStep, kStep);
    EXPECT_EQ(unit->curPositionX(), 23'950) << "150 a step of 50 ms";
    unit->UpdateState(kStep, 2 * kStep);
    unit->UpdateState(kStep, 3 * kStep);
    EXPECT_EQ(unit->curPositionX(), 24'000) << "the start of the last tile";
    EXPECT_EQ(unit->state(), UnitState::Move);

    warps.open[{TeamDirection::TEAM_RIGHT, LineType::Top}] = true;
    int warpsSeen = 0, arrivals = 0;
    unit->setWarfDelegate([&] { ++warpsSeen; });
    unit->setWarfFinishDelegate([&] { ++arrivals; });
    unit->UpdateState(kStep, 4 * kStep);
    EXPECT_EQ(unit->state(), UnitState::Warf);
    EXPECT_EQ(warpsSeen, 1);
    unit->UpdateHp(0, 0, 5'000, kThem, 9, 80, 0, std::nullopt);
    EXPECT_EQ(unit->curHP(), 30'000) << "no hits while warping";
    // The sample warp takes 0.5 s: ten steps.
    for (int step = 5; step < 14; ++step) unit->UpdateState(kStep, step * kStep);
    EXPECT_EQ(unit->state(), UnitState::Warf);
    unit->UpdateState(kStep, 14 * kStep);
    EXPECT_EQ(unit->state(), UnitState::Summoning);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(unit->curLine(), LineType::Middle);
    EXPECT_EQ(unit->curPositionX(), 6'000) << "the warp tile";
    EXPECT_EQ(unit->creationTimeTicks(), 14 * kStep + 5'000'000);
}

TEST_F(MovementTest, TheEnemyWarpsFromTheLocalEnd) {
    const auto enemy = Add(1, kThem, 0, 0.0f);
    enemy->ChangeState(UnitState::Move);
    enemy->Place(100, LineType::Bottom);
    warps.open[{TeamDirection::TEAM_LEFT, LineType::Bottom}] = true;
    enemy->UpdateState(kStep, kStep);
    EXPECT_EQ(enemy->curPositionX(), 0);
    EXPECT_EQ(enemy->state(), UnitState::Warf);
}

TEST_F(MovementTest, SlowsAndFearChangeTheWalk) {
    const auto slowed = Add(1, kMe, 0, 0.0f);
    slowed->ChangeState(UnitState::Move);
    slowed->Place(3'000, LineType::Top);
    slowed->SetStatusEffectSequence(
        InGameObjDataBase::StatusEffectPackList{StatusEffectPack(kThem, 80, UnitStatusEffectType::Slow, 101, 0)}, 0, 0);
    slowed->UpdateState(kStep, kStep);
    EXPECT_EQ(slowed->curPositionX(), 3'000 + 98) << "150 at the sample slow of 0.65";

    const auto feared = Add(2, kMe, 0, 0.0f);
    feared->ChangeState(UnitState::Move);
    feared->Place(50, LineType::Top);
    feared->SetStatusEffectSequence(
        InGameObjDataBase::StatusEffectPackList{StatusEffectPack(kThem, 80, UnitStatusEffectType::Fear, 101, 0)}, 0, 0);
    feared->UpdateState(kStep, kStep);
    EXPECT_EQ(feared->curDirection(), UnitDirection::Left);
    EXPECT_EQ(feared->curPositionX(), 0) << "home, clamped at the line's start";
}

TEST_F(MovementTest, AWalkerMeetingAnEnemyInReachAttacks) {
    const auto unit = Add(1, kMe, 0, 0.0f);
    unit->ChangeState(UnitState::Move);
    unit->Place(3'000, LineType::Top);
    const auto enemy = Add(2, kThem, 0, 0.0f);
    enemy->ChangeState(UnitState::Move);
    enemy->Place(6'000, LineType::Top);
    unit->UpdateState(kStep, kStep);
    EXPECT_EQ(unit->state(), UnitState::Attack);
    EXPECT_EQ(unit->attackFirstTargetUnitSeq(), 2u);
}

TEST_F(MovementTest, AWalkingUnitReportsEachNewTile) {
    const auto unit = AddKind<InGameUnitData>(1, kMe, 1, UnitSummonType::Unit, 0, 0.0f, LineType::Top, 0);
    EXPECT_EQ(unit->prevTileNo(), -2);
    unit->ChangeState(UnitState::Move);
    EXPECT_FLOAT_EQ(unit->speed(), 3'000.0f) << "entering Move restores the table speed";
    for (int step = 1; step <= 19; ++step) unit->UpdateState(kStep, step * kStep);
    EXPECT_EQ(unit->curPositionX(), 2'850);
    EXPECT_FALSE(unit->tileChanged());
    unit->UpdateState(kStep, 20 * kStep);
    EXPECT_TRUE(unit->tileChanged());
    EXPECT_EQ(unit->prevTileNo(), 0);
    EXPECT_EQ(unit->curTileNo(), 1);
    unit->UpdateState(kStep, 21 * kStep);
    EXPECT_FALSE(unit->tileChanged());
}

TEST_F(MovementTest, ABuildingDecaysFromItsCreationTime) {
    // Sample unit 7: a 40 s building; 300 hit points at level 1 lose 7 a second.
    const auto building =
        AddKind<InGameBuildingData>(1, kMe, 7, UnitSummonType::Building, 10 * kStep, 1.0f, LineType::Top, 2);
    EXPECT_FLOAT_EQ(building->hpDecreaseRate(), 7.0f);
    EXPECT_EQ(building->curTileNo(), 2);
    EXPECT_EQ(building->curPositionX(), 6'000 - 1'500) << "the middle of its tile";
    const int full = building->curHP();
    for (int step = 1; step <= 30; ++step) building->UpdateState(kStep, step * kStep);
    EXPECT_EQ(building->curHP(), full) << "no decay before the creation time at 1.5 s";
    building->UpdateState(kStep, 31 * kStep);
    building->UpdateState(kStep, 32 * kStep);
    EXPECT_EQ(building->curHP(), full - 2 * 35);
    EXPECT_EQ(building->lastAttackerUserNo(), kThem) << "a decayed building falls to the opponent";

    const auto theirs =
        AddKind<InGameBuildingData>(2, kThem, 7, UnitSummonType::Building, 0, 0.0f, LineType::Top, 2);
    EXPECT_EQ(theirs->curTileNo(), 6) << "mirrored on a line of 9 tiles";
    EXPECT_EQ(theirs->lastAttackerUserNo(), kMe);
}

// Look-ahead copies evolve like their source and leave it alone.
TEST_F(MovementTest, ACopyInItsOwnFieldStepsLikeItsSourceSilently) {
    const auto unit = Add(1, kMe, 0, 0.0f);
    unit->ChangeState(UnitState::Move);
    unit->Place(3'000, LineType::Top);
    const auto enemy = Add(2, kThem, 0, 0.0f);
    enemy->ChangeState(UnitState::Move);
    enemy->Place(12'000, LineType::Top);
    enemy->UpdateHp(0, 0, 1'000, kMe, 1, 70, 3 * kStep, std::nullopt);
    int viewEvents = 0;
    for (const auto& object : {unit, enemy}) object->setChangeStateDelegate([&](UnitState) { ++viewEvents; });

    FieldUnitList copies;
    for (const auto& [seq, object] : field) copies[seq] = object->Clone();
    for (const auto& [seq, object] : copies) object->ChangedFieldAndDelegate(copies, nullptr);
    for (int step = 1; step <= 30; ++step) {
        for (const auto& [seq, object] : copies) object->UpdateState(kStep, step * kStep);
    }
    EXPECT_EQ(viewEvents, 0) << "copies raise no view events";
    EXPECT_EQ(unit->curPositionX(), 3'000) << "the source stands where it was";
    EXPECT_EQ(enemy->curHP(), 30'000);
    EXPECT_EQ(enemy->gainDamagePackList().size(), 1u);

    for (int step = 1; step <= 30; ++step) {
        for (const auto& [seq, object] : field) object->UpdateState(kStep, step * kStep);
    }
    for (const uint64_t seq : {1u, 2u}) {
        auto* source = dynamic_cast<InGameObjDataBase*>(field.at(seq).get());
        auto* copy = dynamic_cast<InGameObjDataBase*>(copies.at(seq).get());
        EXPECT_EQ(copy->curPositionX(), source->curPositionX()) << seq;
        EXPECT_EQ(copy->curHP(), source->curHP()) << seq;
        EXPECT_EQ(copy->state(), source->state()) << seq;
        EXPECT_EQ(copy->attackFirstTargetUnitSeq(), source->attackFirstTargetUnitSeq()) << seq;
    }
    EXPECT_LT(enemy->curHP(), 29'000) << "the pack landed and the fight went on";
}

TEST_F(MovementTest, ACopyOfTheDeadStaysDeadWithoutDying) {
    const auto unit = Add(1, kMe, 0, 0.0f);
    unit->ForceDead();
    int deaths = 0;
    unit->setDeadDelegate([&] { ++deaths; });
    const auto copy = unit->Clone();
    EXPECT_EQ(copy->state(), UnitState::Remove);
    EXPECT_EQ(deaths, 0);
}

}  // namespace movement_test
