#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/field/units/KindField.h"
#include "battle/units/CountedSpecialAttacks.h"
#include "battle/units/SpawningUnits.h"
#include "engine/Log.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/core/TableErrors.h"

namespace {

using namespace krov;
using testsupport::CopiedField;
using testsupport::Trace;

// Footman rows (unit 1) made into the spawning kinds, bringing one unit 6
// (card 106) per spawn; the card's summon cool time is 0 in these spawns.
class SpawningUnitsTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kUnit = 10;
    static constexpr int64_t kSpawn = 10 * kStep;

    void SetUp() override {
        KindField::SetUp();
        for (int unit : {1, 2, 6, 7}) SetTiming(unit, unit == 7 ? UnitSummonType::Building : UnitSummonType::Unit);
    }
    void MakeKind(const char* createType, std::map<std::string, std::string> cells = {}) {
        cells["createType"] = createType;
        cells.emplace("minionNo", "106");
        SetUnitCells(1, cells);
    }
    void PlaceUnit(uint64_t owner, int tile = 2, uint64_t seq = kUnit, int unitNo = 1) {
        Place(seq, unitNo, 100 + unitNo, UnitSummonType::Unit, owner, LineType::Middle, tile, kSpawn);
    }
    std::vector<UnitSpawnData> Clones() const {
        std::vector<UnitSpawnData> clones;
        for (const auto& spawn : manager->spawns)
            if (spawn.spawnType() == UnitSpawnType::Clone) clones.push_back(spawn);
        return clones;
    }
    // Writes the shipped sheet `name` back with each of its rows, the header too, passed through `edit`.
    void EditShippedSheet(const std::string& name, const std::function<void(std::vector<std::string>&)>& edit) {
        std::string sheet, edited;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + name + ".txt", sheet));
        std::istringstream lines(sheet);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> row;
            std::string cell;
            for (std::istringstream in(line); std::getline(in, cell, '\t');) row.push_back(cell);
            edit(row);
            for (size_t i = 0; i < row.size(); ++i) edited += (i ? "\t" : "") + row[i];
            edited += "\n";
        }
        WriteSheet(name, edited);
    }
    void Kill(uint64_t seq) {
        Object(seq)->UpdateHp(now, -200'000, 1'000'000, kThem, 99, 0, 0, std::nullopt);
    }
};

TEST_F(SpawningUnitsTest, AKilledPlimsyLeavesItsMinionsWhereItFellAfterTheDelay) {
    for (const uint64_t owner : {kMe, kThem}) {
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        MakeKind("9", {{"propertyValue1", "0.5"}});
        PlaceUnit(owner);
        StepFor(30);
        auto* plimsy = Object<InGameUnitPlimsyData>(kUnit);
        ASSERT_NE(plimsy, nullptr);
        const int x = plimsy->curPositionX(), tile = plimsy->curTileNo();
        const int64_t hitAt = now;
        Kill(kUnit);
        EXPECT_EQ(plimsy->deadTime(), hitAt - 200'000 + 5'000'000) << "the hit's offset counts";
        StepFor(1);
        const auto clones = Clones();
        ASSERT_EQ(clones.size(), 1u) << owner;
        const int expectedTile =
            owner == kMe ? tile : StageManager::instance().ReverseTileNo(LineType::Middle, tile);
        EXPECT_EQ(Trace(clones[0]), Trace(UnitSpawnData(owner, 0, 106, clones[0].summonUnitList(),
                                                        hitAt - 200'000 + 5'000'000, 1, LineType::Middle, 0, "", 0,
                                                        expectedTile, UnitSpawnType::Clone, x)));
        manager->spawns.clear();
    }
}

// An object's level stats are entry (level - 1) of its stat-control row: a
// row that is missing, or a level that the row has no entry for, is a table
// error that fails the object's making.
TEST_F(SpawningUnitsTest, AnObjectWhoseLevelHasNoStatsIsATableErrorThatFailsItsMaking) {
    struct Case {
        int statControl;
        int level;
        bool missingRow;
    };
    for (const Case& c : {Case{9'999, 1, true}, Case{1, 0, false}, Case{1, 15, false}}) {
        SCOPED_TRACE(std::to_string(c.statControl) + " level " + std::to_string(c.level));
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(kUnit, 1, c.level, UnitSummonType::Unit,
                                                      CardDifferentiateType::NONE, 0.0f, 0.0f, c.statControl));
        manager->BattleManagerBase::PushUnitSpawnData(UnitSpawnData(kMe, 0, 101, units, kSpawn, c.level,
                                                                    LineType::Middle, 0, "", 0, 2,
                                                                    UnitSpawnType::None, 0));
        engine::LogCapture log;
        if (c.missingRow) {
            EXPECT_THROW(StepFor(12), TableKeyError);
            EXPECT_TRUE(log.Contains("The key is not valid : 9999"));
        } else {
            EXPECT_THROW(StepFor(12), TableOrderError);
        }
        EXPECT_EQ(Object(kUnit), nullptr);
    }
}

// A spawner whose level stats give its minions level 0 sends them at that
// level, and their making fails on it.
TEST_F(SpawningUnitsTest, MinionsOfLevelZeroFailTheirMaking) {
    WriteSheet("tabledata/111_UnitStat", "no\tunitLv\tbaseHp\tattack\tbuildingAttack\tshieldHP\tminionLV\tduration\n"
                                         "101\t1\t300\t60\t0\t0\t0\t0\n");
    MakeKind("9", {{"propertyValue1", "0.5"}});
    PlaceUnit(kMe);
    StepFor(30);
    ASSERT_NE(Object(kUnit), nullptr) << "the spawner itself has its stats";
    Kill(kUnit);
    EXPECT_THROW(StepFor(1), TableOrderError);
    const auto clones = Clones();
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_EQ(clones[0].cardLevel(), 0);
}

TEST_F(SpawningUnitsTest, APlimsyClearedByForceLeavesNothing) {
    MakeKind("9", {{"propertyValue1", "0.5"}});
    PlaceUnit(kMe);
    StepFor(30);
    Object(kUnit)->ForceDead();
    EXPECT_EQ(Object(kUnit)->state(), UnitState::Remove);
    StepFor(2);
    EXPECT_TRUE(Clones().empty());
}

TEST_F(SpawningUnitsTest, AThrenholtBringsItsMinionsOnceOnItsOwnUnmirroredTile) {
    MakeKind("18", {{"propertyValue1", "1.5"}});
    PlaceUnit(kThem, 3);
    StepFor(9);
    EXPECT_TRUE(Clones().empty());
    StepFor(1);  // its spawn time
    const auto clones = Clones();
    ASSERT_EQ(clones.size(), 1u);
    const auto* unit = Object<InGameUnitThrenholtData>(kUnit);
    EXPECT_TRUE(unit->isSummonAttack());
    EXPECT_EQ(clones[0].spawnTimeTicks(), kSpawn + 15'000'000);
    EXPECT_EQ(clones[0].tileNo(), unit->curTileNo());
    EXPECT_EQ(clones[0].linkUnitSeqNo(), kUnit);
    StepFor(100);
    EXPECT_EQ(Clones().size(), 1u);
}

TEST_F(SpawningUnitsTest, AThrenholtWithoutAMinionCardNeverTriesAgain) {
    MakeKind("18", {{"propertyValue1", "1.5"}, {"minionNo", "999"}});
    PlaceUnit(kMe);
    StepFor(12);
    EXPECT_TRUE(Object<InGameUnitThrenholtData>(kUnit)->isSummonAttack());
    EXPECT_TRUE(Clones().empty());
}

TEST_F(SpawningUnitsTest, AnIsovethSummonsAsItArrivesAndThenEveryPeriodAheadOfItself) {
    // A period of 1.2 s, 0.4 ahead, minions 0.3 s after each summon moment.
    MakeKind("23", {{"propertyValue1", "1.2"}, {"propertyValue2", "0.4"}, {"propertyValue3", "0.3"}});
    PlaceUnit(kThem, 6);
    StepFor(11);  // Summoning from the spawn time; it arrives one step later
    auto clones = Clones();
    ASSERT_EQ(clones.size(), 1u);
    // Summon moments keep the exact creation time and period, whatever the step.
    EXPECT_EQ(clones[0].spawnTimeTicks(), kSpawn + 3'000'000);
    const auto* unit = Object<InGameUnitIsovethData>(kUnit);
    EXPECT_EQ(clones[0].tileNo(), StageManager::instance().ReverseTileNo(LineType::Middle, unit->curTileNo()));
    const int xAtSummon = unit->prevPositionX();
    EXPECT_EQ(clones[0].forcedPositionX(), xAtSummon - 400) << "ahead of it on the right-hand side";
    StepFor(22);
    EXPECT_EQ(Clones().size(), 1u);
    StepFor(1);  // 1.2 s after the creation time
    clones = Clones();
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_EQ(clones[1].spawnTimeTicks(), kSpawn + 12'000'000 + 3'000'000);
    EXPECT_EQ(clones[1].forcedPositionX(), unit->curPositionX() - 400);
}

TEST_F(SpawningUnitsTest, AnIsovethCopyKeepsItsTimerAndStaysInStep) {
    MakeKind("23", {{"propertyValue1", "0.7"}, {"propertyValue2", "0.4"}, {"propertyValue3", "0.3"}});
    PlaceUnit(kMe, 1);
    StepFor(15);
    CopiedField copy(*manager);
    const size_t before = Clones().size();
    for (int i = 0; i < 80; ++i) {
        StepFor(1);
        copy.Step(kStep, now);
        ASSERT_EQ(Trace(*copy.field.at(kUnit)), Trace(*Object(kUnit))) << i;
    }
    const auto clones = Clones();
    ASSERT_EQ(copy.spawns.size(), clones.size() - before);
    ASSERT_GE(copy.spawns.size(), 5u);
    for (size_t i = 0; i < copy.spawns.size(); ++i) EXPECT_EQ(Trace(copy.spawns[i]), Trace(clones[before + i])) << i;
}

// A period shorter than a step summons once a step, each moment a whole
// period after the last, the overshoot carried on; fear, a charm or a
// knockback on it holds the timer where it stands.
TEST_F(SpawningUnitsTest, AnIsovethsTimerSummonsOnceAStepAndStandsWhileItIsScared) {
    MakeKind("23", {{"propertyValue1", "0.03"}, {"propertyValue2", "0"}, {"propertyValue3", "0.3"}});
    PlaceUnit(kMe, 1);
    StepFor(11);
    ASSERT_EQ(Clones().size(), 1u);
    for (int k = 1; k <= 4; ++k) {
        StepFor(1);
        const auto clones = Clones();
        ASSERT_EQ(clones.size(), 1u + k);
        EXPECT_EQ(clones.back().spawnTimeTicks(), kSpawn + k * 300'000 + 3'000'000) << k;
    }

    // Row 101 pushes by 0: its knockback stays on (it never ends by time), so it comes last.
    for (const UnitStatusEffectType scare :
         {UnitStatusEffectType::Fear, UnitStatusEffectType::Charmed, UnitStatusEffectType::Knockback}) {
        SCOPED_TRACE(EnumName(scare));
        auto* unit = Object<InGameUnitIsovethData>(kUnit);
        unit->SetStatusEffectSequence(
            InGameObjDataBase::StatusEffectPackList{StatusEffectPack(kThem, 80, scare, 101, unit->curPositionX())},
            now, 0);
        const int64_t timer = unit->specialSummonCoolTimeTicks();
        const size_t before = Clones().size();
        StepFor(5);
        EXPECT_EQ(Clones().size(), before);
        EXPECT_EQ(unit->specialSummonCoolTimeTicks(), timer);
        if (scare == UnitStatusEffectType::Knockback) break;
        StepFor(40);  // the effect of 2 s is over
        EXPECT_FALSE(unit->HasStatusEffectByEffectType(scare));
        EXPECT_GT(Clones().size(), before);
    }
}

// The summoner of the other card name brings its minions on arrival also
// when it arrives straight into an attack.
TEST_F(SpawningUnitsTest, TheOtherSummonerSummonsOnArrivalAlsoWhenItStartsByAttacking) {
    // An enemy unit that neither moves nor fights stands within its reach as it arrives.
    constexpr uint64_t kEnemy = 20;
    SetUnitCells(2, {{"moveSpeed", "0"}, {"attackSpeed", "0"}});
    MakeKind("47", {{"propertyValue1", "10"}, {"propertyValue2", "0.4"}, {"propertyValue3", "0.3"}});
    PlaceUnit(kMe, 1);
    Place(kEnemy, 2, 102, UnitSummonType::Unit, kThem, LineType::Middle, 2, kSpawn);
    StepFor(1);
    auto* unit = Object<InGameUnitHestmireData>(kUnit);
    ASSERT_NE(unit, nullptr);
    Object(kEnemy)->SetPositionX(unit->curPositionX() + 1000);
    for (int i = 0; i < 40 && (unit->state() == UnitState::PreSummoning || unit->state() == UnitState::Summoning); ++i)
        StepFor(1);
    ASSERT_EQ(unit->state(), UnitState::Attack);
    ASSERT_EQ(unit->attackFirstTargetUnitSeq(), kEnemy);
    const auto clones = Clones();
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_EQ(clones[0].cardTableNo(), 106);
    EXPECT_EQ(clones[0].forcedPositionX(), unit->curPositionX() + 400);
}

// Each attack cycle throws the weapon: link 0 of the minion card flies out
// from in front of the unit as the attack triggers, link 1 flies back from
// the far end of its reach after the delay. Both numbers are drawn also when
// the unit has nowhere to spawn them, as on a look-ahead copy.
TEST_F(SpawningUnitsTest, AReturningWeaponThrowsOutAndBackEachCycleAndAlwaysDrawsTwoNumbers) {
    PlaceFootmanAgainstTower({{"createType", "30"}, {"minionNo", "106"}, {"propertyValue1", "0.5"},
                              {"propertyValue2", "0.4"}});
    const auto thrown = [this] {
        std::vector<UnitSpawnData> found;
        for (const auto& spawn : manager->spawns)
            if (spawn.spawnType() == UnitSpawnType::MoveToLeft || spawn.spawnType() == UnitSpawnType::MoveToRight)
                found.push_back(spawn);
        return found;
    };
    int64_t thrownAt = 0;
    int x = 0;
    for (int i = 0; i < 200 && thrown().empty(); ++i) {
        StepFor(1);
        thrownAt = now;
        if (Object(kFootman)) x = Object(kFootman)->curPositionX();
    }
    const auto* unit = Object<InGameUnitObrentaWarriorBMData>(kFootman);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->state(), UnitState::Attack);
    ASSERT_EQ(unit->curDirection(), UnitDirection::Right);
    auto pair = thrown();
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0].spawnType(), UnitSpawnType::MoveToRight);
    EXPECT_EQ(pair[0].forcedPositionX(), x + 400);
    EXPECT_EQ(pair[0].spawnTimeTicks(), thrownAt + 3'000'000 - kStep) << "the attack's trigger time, less the step";
    EXPECT_EQ(pair[1].spawnType(), UnitSpawnType::MoveToLeft);
    EXPECT_EQ(pair[1].forcedPositionX(), x + unit->attackMaxReach());
    EXPECT_EQ(pair[1].spawnTimeTicks(), pair[0].spawnTimeTicks() + 5'000'000);
    for (const auto& spawn : pair) {
        EXPECT_EQ(spawn.cardTableNo(), 106);
        EXPECT_EQ(spawn.linkUnitSeqNo(), kFootman);
        EXPECT_EQ(spawn.tileNo(), unit->curTileNo()) << "the local player's side keeps its tile";
        ASSERT_EQ(spawn.summonUnitList()->size(), 1u);
    }
    EXPECT_NE(pair[0].summonUnitList()->at(0)->seqNo(), pair[1].summonUnitList()->at(0)->seqNo());

    // A copy with no spawn delegate throws nothing but still draws both numbers each cycle.
    FieldUnitList field;
    auto copy = Object(kFootman)->Clone();
    copy->ChangedFieldAndDelegate(field, nullptr);
    field.emplace(kFootman, copy);
    field.emplace(kTower, Object(kTower)->Clone());
    const size_t spawnsBefore = manager->spawns.size();
    int cycles = 0;
    dynamic_cast<InGameObjDataBase&>(*copy).setAttackDelegate([&cycles] { ++cycles; });
    const int cloneNoBefore = StorageBattle::instance().cloneNo();
    const BattleFieldQueries* before = BattleFieldQueries::Current();
    BattleFieldQueries::SetCurrent(manager.get());
    for (int i = 0; i < 100; ++i) {
        now += kStep;
        const int cyclesBefore = cycles, cloneNo = StorageBattle::instance().cloneNo();
        for (const auto& [seq, object] : field) object->UpdateState(kStep, now);
        EXPECT_EQ(StorageBattle::instance().cloneNo() - cloneNo, 2 * (cycles - cyclesBefore)) << i;
    }
    BattleFieldQueries::SetCurrent(before);
    EXPECT_GE(cycles, 2);
    EXPECT_EQ(StorageBattle::instance().cloneNo() - cloneNoBefore, 2 * cycles);
    EXPECT_EQ(manager->spawns.size(), spawnsBefore);
}

// A minion card of one unit gives the returning weapon nothing to fly back:
// only the outgoing object is thrown, and the broken row is reported.
TEST_F(SpawningUnitsTest, AReturningWeaponWithoutASecondUnitLinkThrowsOnlyOutAndSaysWhy) {
    testing::internal::CaptureStderr();
    PlaceFootmanAgainstTower({{"createType", "30"}, {"minionNo", "101"}, {"propertyValue1", "0.5"},
                              {"propertyValue2", "0.4"}});
    for (int i = 0; i < 200 && manager->spawns.empty(); ++i) StepFor(1);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(Object<InGameUnitObrentaWarriorBMData>(kFootman), nullptr);
    ASSERT_EQ(manager->spawns.size(), 1u);
    EXPECT_EQ(manager->spawns[0].spawnType(), UnitSpawnType::MoveToRight);
    EXPECT_EQ(manager->spawns[0].cardTableNo(), 101);
    EXPECT_NE(log.find("[UnitKind] the minion card has no unit link 1."), std::string::npos) << log;
}

// On the opponent's side the thrower faces left: both offsets are taken off
// its position, the two directions swap and the tile is mirrored.
TEST_F(SpawningUnitsTest, AReturningWeaponFacingLeftSubtractsItsOffsetsOnAMirroredTile) {
    SetFootmanTiming();
    SetTiming(7, UnitSummonType::Building);
    SetUnitCells(7, {{"attackReach", "0"}, {"eyesightRange", "0"}});
    SetUnitCells(1, {{"createType", "30"}, {"minionNo", "106"}, {"propertyValue1", "0.5"}, {"propertyValue2", "0.4"}});
    Place(kFootman, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 4, kSpawn);
    Place(kTower, 7, 107, UnitSummonType::Building, kMe, LineType::Middle, 5, kSpawn);
    int x = 0;
    for (int i = 0; i < 200 && manager->spawns.empty(); ++i) {
        StepFor(1);
        if (Object(kFootman)) x = Object(kFootman)->curPositionX();
    }
    const auto* unit = Object<InGameUnitObrentaWarriorBMData>(kFootman);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->curDirection(), UnitDirection::Left);
    ASSERT_EQ(manager->spawns.size(), 2u);
    const UnitSpawnData& out = manager->spawns[0];
    const UnitSpawnData& back = manager->spawns[1];
    EXPECT_EQ(out.spawnType(), UnitSpawnType::MoveToLeft);
    EXPECT_EQ(out.forcedPositionX(), x - 400);
    EXPECT_EQ(back.spawnType(), UnitSpawnType::MoveToRight);
    EXPECT_EQ(back.forcedPositionX(), x - unit->attackMaxReach());
    for (const UnitSpawnData* spawn : {&out, &back})
        EXPECT_EQ(spawn->tileNo(), StageManager::instance().ReverseTileNo(LineType::Middle, unit->curTileNo()));
}

// A target that walks out of reach mid-throw is lost at once, but the unit
// stays in its attack until the animation has reached its finishing point,
// 0.4 s before the end of the footman's 1.2 s cycle, throwing nothing more.
// The cycle's cool time ran from the arrival, 0.1 s before the throw.
TEST_F(SpawningUnitsTest, AReturningWeaponWhoseTargetLeavesMidThrowFinishesTheAnimationFirst) {
    PlaceFootmanAgainstTower({{"createType", "30"}, {"minionNo", "106"}, {"propertyValue1", "0.5"},
                              {"propertyValue2", "0.4"}});
    for (int i = 0; i < 200 && manager->spawns.empty(); ++i) StepFor(1);
    const int64_t thrownAt = now;
    auto* unit = Object<InGameUnitObrentaWarriorBMData>(kFootman);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->state(), UnitState::Attack);
    Object(kTower)->SetPositionX(unit->curPositionX() + 10 * unit->attackMaxReach());
    while (unit->state() == UnitState::Attack && now - thrownAt < 20'000'000) StepFor(1);
    EXPECT_EQ(unit->state(), UnitState::Move);
    EXPECT_EQ(now - thrownAt, 7'000'000);
    EXPECT_EQ(unit->attackFirstTargetUnitSeq(), 0u);
    EXPECT_EQ(manager->spawns.size(), 2u);
}

// The missile's timer runs by the movement speed rate, not the attack speed
// rate: with nothing in range it keeps falling below zero, each step by the
// step times that rate.
TEST_F(SpawningUnitsTest, TheTimedMissilesTimerFallsByItsMovementSpeedRate) {
    struct Case {
        int effectRow;
        const char* moveRate;
        const char* attackRate;
        int64_t fall;
    };
    const Case cases[] = {{101, "0.5", "1", kStep / 2}, {102, "1", "0.5", kStep}};
    // Each case's row made a long slow of its rates.
    EditShippedSheet("tabledata/117_UnitStatusEffect", [&cases](std::vector<std::string>& row) {
        for (const Case& c : cases)
            if (!row.empty() && row[0] == std::to_string(c.effectRow)) {
                row[4] = "100";  // statusEffectDuration
                row[8] = c.moveRate;
                row[9] = c.attackRate;
            }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("move ") + c.moveRate + ", attack " + c.attackRate);
        Fresh();
        MakeKind("58", {{"propertyValue1", "2"}, {"propertyValue2", "4"}, {"propertyValue3", "1"},
                        {"propertyValue4", "1"}, {"propertyValue5", "0.5"}});
        PlaceUnit(kMe, 1);
        StepFor(12);
        auto* unit = Object<InGameUnitArwendyData>(kUnit);
        ASSERT_NE(unit, nullptr);
        unit->SetStatusEffectSequence(InGameObjDataBase::StatusEffectPackList{StatusEffectPack(
                                          kThem, 80, UnitStatusEffectType::Slow, c.effectRow, 0)},
                                      now, 0);
        StepFor(2);
        ASSERT_FLOAT_EQ(unit->speedRate(), std::stof(c.moveRate));
        ASSERT_FLOAT_EQ(unit->attackSpeedRate(), std::stof(c.attackRate));
        const int64_t before = unit->specialAttackPossibleTimeTicks();
        ASSERT_LE(before, 0);
        StepFor(1);
        EXPECT_EQ(before - unit->specialAttackPossibleTimeTicks(), c.fall);
        EXPECT_FALSE(unit->isSpecialState()) << "nothing in range";
    }
}

// A timed missile whose row gives no readable timer plays as a plain unit:
// not even its arrival, with the tower in its special range, opens with the
// special. The broken row is reported.
TEST_F(SpawningUnitsTest, ATimedMissileWithoutATimerNeverLaunches) {
    testing::internal::CaptureStderr();
    PlaceFootmanAgainstTower({{"createType", "58"}, {"minionNo", "106"}, {"propertyValue1", "soon"},
                              {"propertyValue2", "4"}, {"propertyValue3", "1"}, {"propertyValue4", "1"},
                              {"propertyValue5", "0.5"}});
    bool special = false;
    for (int i = 0; i < 60; ++i) {
        StepFor(1);
        if (const auto* unit = Object<InGameUnitArwendyData>(kFootman))
            special = special || unit->state() == UnitState::SpecialAttack || unit->isSpecialState();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(Object<InGameUnitArwendyData>(kFootman), nullptr);
    EXPECT_FALSE(special);
    EXPECT_TRUE(manager->spawns.empty());
    EXPECT_NE(log.find("[UnitKind] property value 0 is not a number"), std::string::npos) << log;
}

// The timed missile arrives with the tower in its special range and opens
// with the special: the missile is launched as the animation starts, and the
// shield comes only when the animation runs to its end. A special target that
// dies mid-animation with no other enemy in range ends the special at once,
// without the shield; either way the timer starts again from its table value.
TEST_F(SpawningUnitsTest, TheTimedMissileLaunchesAtOnceAndShieldsItselfOnlyAtTheEnd) {
    for (const bool towerDies : {false, true}) {
        SCOPED_TRACE(towerDies ? "the tower dies mid-animation" : "the animation runs to its end");
        Fresh();
        StorageUnit::instance().ClearData();  // the footman's own animations, set below
        SetTiming(6, UnitSummonType::Unit);
        // The footman's stat rows give a shield of 50 points, which it also starts with.
        EditShippedSheet("tabledata/111_UnitStat", [](std::vector<std::string>& row) {
            if (row.size() > 6 && row[0].size() == 3 && row[0][0] == '1') row[5] = "50";
        });
        // A timer of 2 s, a reach of 4 tiles, a shield of the whole stat, 0.5 ahead.
        PlaceFootmanAgainstTower({{"createType", "58"}, {"minionNo", "106"}, {"propertyValue1", "2"},
                                  {"propertyValue2", "4"}, {"propertyValue3", "1"}, {"propertyValue4", "1"},
                                  {"propertyValue5", "0.5"}});
        int x = 0;
        int64_t launchedAt = 0;
        for (int i = 0; i < 40 && manager->spawns.empty(); ++i) {
            StepFor(1);
            launchedAt = now;
            if (Object(kFootman)) x = Object(kFootman)->curPositionX();
        }
        auto* unit = Object<InGameUnitArwendyData>(kFootman);
        ASSERT_NE(unit, nullptr);
        ASSERT_EQ(unit->state(), UnitState::SpecialAttack) << "straight from its arrival";
        EXPECT_EQ(unit->specialFirstTargetUnitSeq(), kTower);
        ASSERT_EQ(manager->spawns.size(), 1u);
        const UnitSpawnData& missile = manager->spawns.back();
        EXPECT_EQ(missile.spawnType(), UnitSpawnType::MoveToRight);
        EXPECT_EQ(missile.cardTableNo(), 106);
        EXPECT_EQ(missile.forcedPositionX(), x + 500);
        EXPECT_EQ(missile.spawnTimeTicks(), launchedAt + 4'000'000 - kStep);
        EXPECT_EQ(missile.linkUnitSeqNo(), kFootman);
        EXPECT_EQ(missile.summonUnitList()->size(), 1u);
        const int shield = unit->curShieldHP();

        if (towerDies) Object(kTower)->UpdateHp(now, 0, 10'000'000, kMe, 99, 0, 0, std::nullopt);
        for (int i = 0; i < 20 && unit->state() == UnitState::SpecialAttack; ++i) StepFor(1);
        EXPECT_EQ(unit->state(), towerDies ? UnitState::Move : UnitState::Attack);
        EXPECT_EQ(unit->curShieldHP(), towerDies ? shield : shield + 5000);
        EXPECT_FALSE(unit->isSpecialState());
        EXPECT_GT(unit->specialAttackPossibleTimeTicks(), 19'000'000) << "from the table value again";
        EXPECT_EQ(manager->spawns.size(), 1u) << "one missile a special";
    }
}

}  // namespace
