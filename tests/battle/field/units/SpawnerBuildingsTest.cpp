#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/units/KindField.h"
#include "battle/units/SpawnerBuildings.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/records/battleobjects/StatusEffect.h"

namespace {

using namespace krov;
using testsupport::CopiedField;
using testsupport::Trace;

// The sample barracks (unit 8, card 108) sends footmen (card 101, one unit
// each) 500 positions ahead, 1 s after each trigger; its animation has one
// trigger 0.6 s into every attack, here made 2 s long.
class SpawnerBuildingsTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kBarracks = 10;
    static constexpr int64_t kCreation = 10 * kStep;
    // Summoning begins in the step of the creation time; the arrival comes a step later.
    static constexpr int64_t kArrival = kCreation + kStep;
    static constexpr int64_t kFirstWave = kArrival + 6'000'000 + 10'000'000;

    void SetUp() override {
        KindField::SetUp();
        SetUnitCells(8, {{"attackSpeed", "2"}, {"buildingLifeTime", "500"}});
        SetTiming(8, UnitSummonType::Building);
        SetTiming(1, UnitSummonType::Unit);
    }
    void PlaceBarracks(uint64_t owner, LineType line = LineType::Top, int tile = 3) {
        Place(kBarracks, 8, 108, UnitSummonType::Building, owner, line, tile, kCreation);
        StepFor(1);
    }
    // The first trigger's two waves stand `direction` × 500 positions from
    // the barracks, on its tile (ahead) or the tile mirrored on the wave's line (behind).
    void ExpectFirstWavesGo(int direction) {
        const auto* barracks = Object(kBarracks);
        ASSERT_NE(barracks, nullptr);
        StepFor(22);
        const auto waves = Waves();
        ASSERT_EQ(waves.size(), 2u);
        for (const auto& wave : waves) {
            EXPECT_EQ(wave.forcedPositionX(), barracks->curPositionX() + direction * 500);
            EXPECT_EQ(wave.tileNo(), direction > 0 ? barracks->curTileNo()
                                                   : StageManager::instance().ReverseTileNo(wave.lineType(),
                                                                                            barracks->curTileNo()));
        }
    }
    // The barracks' attack animation with these trigger moments in place of its shipped one.
    void RetimeBarracks(const std::string& triggers) {
        StorageUnit::instance().ClearData();
        SetTiming(1, UnitSummonType::Unit);
        SetTiming(8, UnitSummonType::Building, R"({
          "attackAnimationData": {"animationPlayTime": 1.4, "attackTriggerTime": 0.6, "damageTriggerTime": 0,
                                  "multiAttackTriggerTimeList": )" + triggers + R"(, "bulletOriginObjectList": []},
          "specialAnimationData": {"animationPlayTime": 0, "attackTriggerTime": 0, "damageTriggerTime": 0,
                                   "multiAttackTriggerTimeList": [], "bulletOriginObjectList": []},
          "fusionDestroyAnimationTime": 0.0})");
    }
    std::vector<UnitSpawnData> Waves() const {
        std::vector<UnitSpawnData> waves;
        for (const auto& spawn : manager->spawns)
            if (spawn.spawnType() == UnitSpawnType::Clone) waves.push_back(spawn);
        return waves;
    }
};

TEST_F(SpawnerBuildingsTest, EveryKindOfTheFamilyIsMadeAsASpawnerWithItsTuning) {
    for (const char* type : {"16", "19", "20", "45", "65"}) {
        SetUnitCells(8, {{"createType", type}, {"propertyValue1", "0.25"}, {"propertyValue2", "1.5"}});
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        PlaceBarracks(kMe);
        const auto* spawner = Object<InGameSpawnerBuildingData>(kBarracks);
        ASSERT_NE(spawner, nullptr) << type;
        EXPECT_EQ(spawner->summonPosAddValue(), 250) << type;
        EXPECT_EQ(spawner->cloneSummonTimeTicks(), 15'000'000) << type;
    }
}

// A skipped tuning cell closes up: cells 1.5, "-1", 2 hold the entries 1.5
// and 2, and the delay, the kind's entry 1, is 2 s.
TEST_F(SpawnerBuildingsTest, ASkippedTuningCellMovesTheNextValueIntoItsPlace) {
    SetUnitCells(8, {{"propertyValue1", "1.5"}, {"propertyValue2", "-1"}, {"propertyValue3", "2"}});
    PlaceBarracks(kMe);
    const auto* spawner = Object<InGameSpawnerBuildingData>(kBarracks);
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->summonPosAddValue(), 1500);
    EXPECT_EQ(spawner->cloneSummonTimeTicks(), 20'000'000);
}

TEST_F(SpawnerBuildingsTest, OneTriggerSendsAWaveIntoItsLineAndTheNextAtTheTriggerMomentPlusTheDelay) {
    PlaceBarracks(kMe);
    const auto* barracks = Object(kBarracks);
    ASSERT_NE(barracks, nullptr);
    StepFor(21);
    EXPECT_TRUE(Waves().empty());
    StepFor(1);  // the trigger 0.6 s after the arrival
    ASSERT_EQ(barracks->state(), UnitState::Attack);
    const auto waves = Waves();
    ASSERT_EQ(waves.size(), 2u);
    const int64_t spawnTime = kFirstWave;
    const int x = barracks->curPositionX() + 500;
    // Middle is two tiles longer than Top; the wave keeps the position all the same.
    const int middleX = x;
    const int tile = barracks->curTileNo();
    EXPECT_EQ(Trace(waves[0]), Trace(UnitSpawnData(kMe, 0, 101, waves[0].summonUnitList(), spawnTime, 1,
                                                   LineType::Top, kBarracks, "", 0, tile, UnitSpawnType::Clone, x)));
    EXPECT_EQ(Trace(waves[1]),
              Trace(UnitSpawnData(kMe, 0, 101, waves[1].summonUnitList(), spawnTime, 1, LineType::Middle, kBarracks,
                                  "", 0, tile, UnitSpawnType::Clone, middleX)));
    EXPECT_EQ(waves[0].summonSoundName(), "effectsound/summon_unit");
    // The minions stand on the field as clones, waiting for their spawn time.
    const auto seqs = {waves[0].summonUnitList()->front()->seqNo(), waves[1].summonUnitList()->front()->seqNo()};
    for (const uint64_t seq : seqs) {
        const auto* minion = Object(seq);
        ASSERT_NE(minion, nullptr);
        EXPECT_TRUE(minion->isClone());
        EXPECT_EQ(minion->spawnTimeTicks(), spawnTime);
        EXPECT_EQ(minion->cardLevel(), 1);  // the barracks' minion level
    }
    EXPECT_LT(*seqs.begin(), *(seqs.begin() + 1)) << "the first line's wave draws first";
}

TEST_F(SpawnerBuildingsTest, EachAttackSendsTwoWavesWhateverIsInReach) {
    PlaceBarracks(kMe);
    StepFor(21 + 120);
    std::vector<int64_t> times;
    for (const auto& wave : Waves()) times.push_back(wave.spawnTimeTicks());
    // The first cycle is shorter by the step the arrival came late.
    const int64_t second = kFirstWave + 19'500'000, third = second + 20'000'000, fourth = third + 20'000'000;
    EXPECT_EQ(times, (std::vector<int64_t>{kFirstWave, kFirstWave, second, second, third, third, fourth, fourth}));
}

// A slow (attack speed rate 0.65, 2 s) lengthens the attack's cool time but
// not the way to its trigger: the countdown falls by the plain step, so the
// first waves go 0.6 s into the attack as they would unslowed, and only the
// next attack comes later.
TEST_F(SpawnerBuildingsTest, ASlowLengthensTheCycleButNotTheWayToTheTrigger) {
    PlaceBarracks(kMe);
    auto* barracks = Object(kBarracks);
    ASSERT_NE(barracks, nullptr);
    barracks->SetStatusEffectSequence(
        InGameObjDataBase::StatusEffectPackList{StatusEffectPack(kThem, 0, UnitStatusEffectType::Slow, 101, 0)}, now, 0);
    StepFor(21);
    ASSERT_FLOAT_EQ(barracks->attackSpeedRate(), 0.65f);
    EXPECT_TRUE(Waves().empty());
    StepFor(1);
    const auto first = Waves();
    ASSERT_EQ(first.size(), 2u) << "the trigger 0.6 s after the arrival";
    EXPECT_EQ(first[0].spawnTimeTicks(), kFirstWave);
    StepFor(60);
    const auto waves = Waves();
    ASSERT_GE(waves.size(), 4u);
    EXPECT_GT(waves[2].spawnTimeTicks(), kFirstWave + 19'500'000) << "unslowed, the next attack's waves come then";
}

// Two triggers 0.58 s and 0.6 s into the attack are both due in the 12th
// step: the first fires then, 0.02 s late, the second in the next step,
// handing on an overshoot one step larger, so each wave still goes at its
// own trigger moment plus the delay.
TEST_F(SpawnerBuildingsTest, TwoTriggersDueInOneStepFireInConsecutiveStepsEachAtItsOwnMoment) {
    RetimeBarracks("[0.58, 0.6]");
    PlaceBarracks(kMe);
    StepFor(21);
    EXPECT_TRUE(Waves().empty());
    StepFor(1);
    std::vector<int64_t> times;
    for (const auto& wave : Waves()) times.push_back(wave.spawnTimeTicks());
    EXPECT_EQ(times, (std::vector<int64_t>{kFirstWave - 200'000, kFirstWave - 200'000}));
    StepFor(1);
    times.clear();
    for (const auto& wave : Waves()) times.push_back(wave.spawnTimeTicks());
    EXPECT_EQ(times, (std::vector<int64_t>{kFirstWave - 200'000, kFirstWave - 200'000, kFirstWave, kFirstWave}));
}

// An attack of 0.5 s whose animation triggers at 0.2 s and 0.7 s starts
// the next attack before its second trigger: that trigger never fires, and
// each attack sends only the first trigger's two waves.
TEST_F(SpawnerBuildingsTest, ATriggerLaterThanTheAttackIntervalNeverFires) {
    RetimeBarracks("[0.2, 0.7]");
    SetUnitCells(8, {{"attackSpeed", "0.5"}});
    PlaceBarracks(kMe);
    StepFor(44);  // 2.2 s: the first trigger and those of three more attacks of 0.5 s
    std::vector<int64_t> times;
    for (const auto& wave : Waves()) times.push_back(wave.spawnTimeTicks());
    // The first cycle is shorter by the step the arrival came late.
    const int64_t first = kArrival + 2'000'000 + 10'000'000, second = first + 4'500'000, third = second + 5'000'000,
                  fourth = third + 5'000'000;
    EXPECT_EQ(times, (std::vector<int64_t>{first, first, second, second, third, third, fourth, fourth}));
}

// A fear or a charm sends the barracks to Move, where, with no target in
// its reach of 0 to return to Attack by, it sends no more waves; a stun
// only holds it, and it goes on.
TEST_F(SpawnerBuildingsTest, AFearOrACharmStopsItsWavesAndAStunOnlyHoldsThem) {
    for (const UnitStatusEffectType effect :
         {UnitStatusEffectType::Fear, UnitStatusEffectType::Charmed, UnitStatusEffectType::Stun}) {
        SCOPED_TRACE(EnumName(effect));
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        PlaceBarracks(kMe);
        StepFor(22);
        ASSERT_EQ(Waves().size(), 2u);
        auto* barracks = Object(kBarracks);
        barracks->SetStatusEffectSequence(
            InGameObjDataBase::StatusEffectPackList{StatusEffectPack(kThem, 80, effect, 101, 0)}, now, 0);
        StepFor(100);
        const bool stopped = effect != UnitStatusEffectType::Stun;
        EXPECT_EQ(barracks->state(), stopped ? UnitState::Move : UnitState::Attack);
        EXPECT_EQ(Waves().size() == 2u, stopped);
    }
}

TEST_F(SpawnerBuildingsTest, OnTheOpponentsSideWavesGoTowardsSmallerPositionsOnTheMirroredTiles) {
    PlaceBarracks(kThem, LineType::Top, 3);
    ExpectFirstWavesGo(-1);
}

// Middle has 11 tiles, Bottom 9. Seen from the left-hand seat the wave keeps
// the barracks' position; the right-hand seat counts each line from its own
// end and puts the wave at the same spot of the field.
TEST_F(SpawnerBuildingsTest, TheWaveIntoTheNextLineStartsAtOnePlaceWhicheverSeatTheFieldIsSeenFrom) {
    const auto bottomWave = [this] {
        PlaceBarracks(kThem, LineType::Middle, 3);
        StepFor(22);
        const auto waves = Waves();
        return waves.size() == 2 ? waves[1].forcedPositionX() : -1;
    };
    const int fromTheLeft = bottomWave();
    ASSERT_EQ(fromTheLeft, Object(kBarracks)->curPositionX() - 500);
    SeatUsers({{kThem, Protocol::TeamDirection::TEAM_RIGHT}, {kMe, Protocol::TeamDirection::TEAM_LEFT}});
    manager = BattleManagerBase::Create<testsupport::KindManager>();
    manager->InitializeBattleManager();
    now = 0;
    EXPECT_EQ(StageManager::instance().ConvertToEnemyPosition(LineType::Bottom, bottomWave()), fromTheLeft);
}

// The side a wave is placed by is the battle's allied team direction, also
// on a client whose own number is none of the battle's users.
TEST_F(SpawnerBuildingsTest, TheWavesSideIsTheBattlesAlliedTeamDirection) {
    StorageBattle::UserList users;
    for (uint64_t no : StorageBattle::instance().GetUserNoList()) users.push_back(StorageBattle::instance().GetUserData(no));
    StorageBattle::instance().SetRoomData(99, 0, users, 1);
    ASSERT_EQ(StorageBattle::instance().FindMyUserData(), nullptr);
    PlaceBarracks(kMe);
    ExpectFirstWavesGo(1);
}

TEST_F(SpawnerBuildingsTest, WithoutAMinionCardNoWaveGoesAndNoNumberIsDrawn) {
    SetUnitCells(8, {{"attackSpeed", "2"}, {"minionNo", "999"}});
    PlaceBarracks(kMe);
    StepFor(60);
    EXPECT_TRUE(Waves().empty());
    EXPECT_EQ(StorageBattle::instance().cloneNo(), 0);
    EXPECT_EQ(Object(kBarracks)->state(), UnitState::Attack);
}

TEST_F(SpawnerBuildingsTest, ACopyWithoutASpawnQueueSendsNothingButCountsItsNumbers) {
    PlaceBarracks(kMe);
    CopiedField copy(*manager);
    copy.field.at(kBarracks)->ChangedFieldAndDelegate(copy.field, nullptr);
    for (int step = 2; step <= 23; ++step) copy.Step(kStep, step * kStep);
    EXPECT_TRUE(copy.spawns.empty());
    EXPECT_EQ(StorageBattle::instance().cloneNo(), 2) << "one footman for each of the two lines";
}

TEST_F(SpawnerBuildingsTest, ACopyMidCycleKeepsItsTuningAndCountdownsAndStaysInStep) {
    PlaceBarracks(kMe);
    StepFor(15);  // arrived, the first trigger pending
    CopiedField copy(*manager);
    const auto* copied = dynamic_cast<const InGameSpawnerBuildingData*>(copy.field.at(kBarracks).get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->summonPosAddValue(), 500);
    EXPECT_EQ(copied->cloneSummonTimeTicks(), 10'000'000);
    const size_t before = Waves().size();
    for (int i = 0; i < 100; ++i) {
        StepFor(1);
        copy.Step(kStep, now);
        ASSERT_EQ(Trace(*copy.field.at(kBarracks)), Trace(*Object(kBarracks))) << "step " << i;
    }
    const auto waves = Waves();
    ASSERT_EQ(copy.spawns.size(), waves.size() - before);
    ASSERT_FALSE(copy.spawns.empty());
    for (size_t i = 0; i < copy.spawns.size(); ++i) EXPECT_EQ(Trace(copy.spawns[i]), Trace(waves[before + i])) << i;
}

}  // namespace
