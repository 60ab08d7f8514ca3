#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/objects/BattleFieldQueries.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/InGameUnitData.h"
#include "engine/Resources.h"
#include "framework/Debug.h"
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
    void Become(UnitSummonType type) { _summonType = type; }
    // `seq` was its attack target and is chased now.
    void Chase(uint64_t seq) { _attackTrackingTargetUnitSeq = seq; }
};

// A building whose shield the test raises.
class ShieldedBuilding : public InGameBuildingData {
public:
    Object CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    void GiveShield(int shield) { _originMaxShieldHP = _curMaxShieldHP = _curShieldHP = _afterShieldHP = shield; }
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

    // A footman walking at `x` on the top line.
    std::shared_ptr<Walker> AddWalking(uint64_t seq, uint64_t owner, int x) {
        auto walker = Add(seq, owner, 0, 0.0f);
        walker->ChangeState(UnitState::Move);
        walker->Place(x, LineType::Top);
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

    // The sample footman's row with `column` set to `value`.
    void SetFootmanCell(const std::string& column, const std::string& value) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/110_Unit.txt", text));
        std::istringstream lines(text);
        std::string header, line, kept;
        std::getline(lines, header);
        size_t index = 0;
        for (std::istringstream names(header); std::getline(names, line, '\t') && line != column;) ++index;
        kept = header + "\n";
        while (std::getline(lines, line)) {
            if (line.rfind("1\t", 0) == 0) {
                std::vector<std::string> cells;
                for (std::istringstream in(line); std::getline(in, header, '\t');) cells.push_back(header);
                ASSERT_LT(index, cells.size()) << column;
                cells[index] = value;
                line.clear();
                for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
            }
            kept += line + "\n";
        }
        WriteSheet("tabledata/110_Unit", kept);
        Reset();
    }

    static bool Logged(const std::string& piece) {
        for (const std::string& line : Debug::saveLogList())
            if (line.find(piece) != std::string::npos) return true;
        return false;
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

// However late a summon (a server's spawn time weeks behind the clock), the
// way it missed takes it no farther than its line's end.
TEST_F(MovementTest, ASummonWeeksLateWalksToItsLinesEnd) {
    constexpr int64_t kTwoWeeks = 14LL * 24 * 3'600 * 10'000'000;
    for (const auto& [owner, end] : {std::pair{kMe, 24'000}, std::pair{kThem, 0}}) {
        SCOPED_TRACE(owner);
        field.clear();
        const auto unit = Add(1, owner, 0, 0.0f);
        unit->UpdateState(kStep, 0);
        ASSERT_EQ(unit->state(), UnitState::Summoning);
        unit->UpdateState(kStep, kTwoWeeks);
        EXPECT_EQ(unit->state(), UnitState::Move);
        EXPECT_EQ(unit->curPositionX(), end);
    }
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
    for (int step = 2; step <= 11; ++step) enemy->UpdateState(kStep, step * kStep);
    EXPECT_EQ(enemy->state(), UnitState::Summoning);
    EXPECT_EQ(enemy->curLine(), LineType::Middle);
    EXPECT_EQ(enemy->curPositionX(), 24'000) << "the warp tile counted from the other end of 11 tiles";
    EXPECT_EQ(enemy->creationTimeTicks(), 11 * kStep + 5'000'000);
}

// The warp test answers for the team, line and place it is given, not for
// where the asking object stands.
TEST_F(MovementTest, TheWarpTestAnswersForTheTeamLineAndPlaceGiven) {
    const auto unit = AddWalking(1, kMe, 100);
    warps.open[{TeamDirection::TEAM_RIGHT, LineType::Top}] = true;
    warps.open[{TeamDirection::TEAM_LEFT, LineType::Bottom}] = true;
    struct Case {
        TeamDirection team;
        LineType line;
        int x;
        bool enters;
    };
    for (const Case& c : {Case{TeamDirection::TEAM_LEFT, LineType::Top, 24'000, true},
                          Case{TeamDirection::TEAM_LEFT, LineType::Top, 23'999, false},
                          Case{TeamDirection::TEAM_LEFT, LineType::Bottom, 24'000, false},
                          Case{TeamDirection::TEAM_RIGHT, LineType::Bottom, 0, true},
                          Case{TeamDirection::TEAM_RIGHT, LineType::Bottom, 1, false},
                          Case{TeamDirection::TEAM_RIGHT, LineType::Top, 0, false}}) {
        EXPECT_EQ(unit->CheckWarfState(c.team, c.line, c.x), c.enters)
            << EnumName(c.team) << " " << EnumName(c.line) << " at " << c.x;
    }
    EXPECT_FALSE(unit->CheckWarfState(unit->teamDirection(), unit->curLine(), unit->curPositionX()));
}

// Tables the battle's rule is missing from still run it: the warp of a
// fallen guardian's line ends on the first tile.
TEST_F(MovementTest, AWarpInABattleWithoutItsRuleEndsOnTheFirstTile) {
    const auto unit = Add(1, kMe, 0, 0.0f);
    StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::Ladder, 99);
    ASSERT_EQ(StageManager::instance().curBattleRuleTableData(), nullptr);
    unit->ChangeState(UnitState::Warf);
    unit->ResetWarfTimeTicks();
    for (int step = 1; step <= 10; ++step) unit->UpdateState(kStep, step * kStep);
    EXPECT_EQ(unit->state(), UnitState::Summoning);
    EXPECT_EQ(unit->curLine(), LineType::Middle);
    EXPECT_EQ(unit->curPositionX(), 0);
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
    const auto unit = AddWalking(1, kMe, 3'000);
    AddWalking(2, kThem, 6'000);
    unit->UpdateState(kStep, kStep);
    EXPECT_EQ(unit->state(), UnitState::Attack);
    EXPECT_EQ(unit->attackFirstTargetUnitSeq(), 2u);
}

// A unit that cannot walk never moves and never warps; one that cannot
// attack walks past an enemy in reach. The footman itself, for comparison,
// warps and attacks.
TEST_F(MovementTest, WithoutAMoveOrAnAttackSpeedTheWalkerNeitherWalksNorAttacks) {
    const struct {
        const char* column;
        const char* value;
        int x, enemyAt, expectedX;
        UnitState expectedState;
    } cases[] = {
        {"moveSpeed", "1", 24'000, 0, 24'000, UnitState::Warf},
        {"moveSpeed", "0", 24'000, 0, 24'000, UnitState::Move},
        {"moveSpeed", "0", 3'000, 0, 3'000, UnitState::Move},
        {"attackSpeed", "1.2", 3'000, 6'000, 3'000, UnitState::Attack},
        {"attackSpeed", "0", 3'000, 6'000, 3'150, UnitState::Move},
    };
    warps.open[{TeamDirection::TEAM_RIGHT, LineType::Top}] = true;
    for (const auto& c : cases) {
        SetFootmanCell(c.column, c.value);
        field.clear();
        const auto unit = Add(1, kMe, 0, 0.0f);
        unit->ChangeState(UnitState::Move);
        unit->Place(c.x, LineType::Top);
        if (c.enemyAt > 0) {
            const auto enemy = Add(2, kThem, 0, 0.0f);
            enemy->ChangeState(UnitState::Move);
            enemy->Place(c.enemyAt, LineType::Top);
        }
        unit->UpdateState(kStep, kStep);
        const std::string where = std::string(c.column) + " " + c.value + " at " + std::to_string(c.x);
        EXPECT_EQ(unit->curPositionX(), c.expectedX) << where;
        EXPECT_EQ(unit->state(), c.expectedState) << where;
        if (c.expectedState == UnitState::Move) {
            EXPECT_EQ(unit->trackingTargetUnitSeq(), 0u) << where;
        }
    }
}

// A former attack target still in sight but out of reach is chased with no
// new search, which would have found the enemy already in reach ahead. Its
// target is a building on the line above. The left-hand seat counts every
// line from its own end; the right-hand seat counts each line from the other
// end, where the middle line, two tiles longer than the top line, starts two
// tiles further off. Both seats see one battle: the walker turns back
// toward the building and walks to it on both.
TEST_F(MovementTest, AChasedTargetOnTheLineAboveIsWalkedToOnBothSeats) {
    constexpr uint64_t kLeft = 1, kRight = 2;
    for (const TeamDirection seat : {TeamDirection::TEAM_LEFT, TeamDirection::TEAM_RIGHT}) {
        const bool leftSeat = seat == TeamDirection::TEAM_LEFT;
        if (leftSeat)
            SeatUsers({{kLeft, TeamDirection::TEAM_LEFT}, {kRight, TeamDirection::TEAM_RIGHT}});
        else
            SeatUsers({{kRight, TeamDirection::TEAM_RIGHT}, {kLeft, TeamDirection::TEAM_LEFT}});
        field.clear();
        // A position of the left-hand seat as this seat counts it.
        const auto seen = [leftSeat](LineType line, int x) {
            return leftSeat ? x : StageManager::instance().ConvertToEnemyPosition(line, x);
        };
        const auto walker = Add(1, kLeft, 0, 0.0f);
        walker->ChangeState(UnitState::Move);
        walker->Place(seen(LineType::Middle, 12'000), LineType::Middle);
        const auto building = Add(2, kRight, 0, 0.0f);
        building->Become(UnitSummonType::Building);
        building->ChangeState(UnitState::Idle);
        building->Place(seen(LineType::Top, 7'500), LineType::Top);
        const auto ahead = Add(3, kRight, 0, 0.0f);
        ahead->ChangeState(UnitState::Move);
        ahead->Place(seen(LineType::Middle, 14'000), LineType::Middle);
        walker->Chase(2);

        walker->UpdateState(kStep, kStep);
        const std::string where = EnumName(seat);
        EXPECT_EQ(walker->state(), UnitState::Move) << where;
        EXPECT_EQ(walker->trackingTargetUnitSeq(), 0u) << where << ": no new search";
        EXPECT_EQ(walker->attackTrackingTargetUnitSeq(), 2u) << where;
        EXPECT_EQ(walker->curDirection(), leftSeat ? UnitDirection::Left : UnitDirection::Right) << where;
        EXPECT_EQ(walker->curPositionX(), seen(LineType::Middle, 12'000 - 150)) << where;
    }
}

// The end of a summoning logs what the object does: the target it attacks,
// or where it stands as it starts to walk, in the right-hand seat's frame.
TEST_F(MovementTest, TheEndOfASummoningLogsItsDecision) {
    const struct {
        int enemyAt;
        const char* logged;
    } cases[] = {
        {1'500, "PlayTime : 10000000\tUnitSeq : 1\tAttack Target : 2"},
        {0, "PlayTime : 10300000\tUnitSeq : 1\tMove, Spawn PosX : 23910"},
    };
    for (const auto& c : cases) {
        field.clear();
        Debug::ClearLogSave();
        const auto unit = Add(1, kMe, 0, 1.0f);
        if (c.enemyAt > 0) {
            const auto enemy = Add(2, kThem, 0, 0.0f);
            enemy->ChangeState(UnitState::Move);
            enemy->Place(c.enemyAt, LineType::Top);
        }
        unit->UpdateState(kStep, 0);
        unit->UpdateState(kStep, c.enemyAt > 0 ? 10'000'000 : 10'300'000);
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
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

// A building of a player alone in the room (no opponent seated yet) has no
// opponent to record as the one its decay falls to.
TEST_F(MovementTest, ABuildingWithoutAnOpponentRecordsNoAttacker) {
    SeatUsers({{kMe, TeamDirection::TEAM_LEFT}});
    const auto building = AddKind<InGameBuildingData>(1, kMe, 7, UnitSummonType::Building, 0, 0.0f, LineType::Top, 2);
    EXPECT_EQ(building->lastAttackerUserNo(), 0u);
    EXPECT_EQ(building->curTileNo(), 2);
}

// A building first seen long after its creation time (a spawn the server
// dates an hour back) loses more in one step than an int holds: it falls
// to nothing and dies, rather than the loss wrapping round into a heal.
TEST_F(MovementTest, ABuildingFirstSeenAnHourLateFallsAtOnce) {
    const auto building = AddKind<InGameBuildingData>(1, kMe, 7, UnitSummonType::Building, 0, 0.0f, LineType::Top, 2);
    ASSERT_FLOAT_EQ(building->hpDecreaseRate(), 7.0f);
    constexpr int64_t kHourLate = 3'600 * int64_t{10'000'000};
    building->UpdateState(kStep, kHourLate);
    EXPECT_LE(building->curHP(), 0);
    building->UpdateState(kStep, kHourLate + kStep);
    EXPECT_EQ(building->state(), UnitState::Remove) << "dead at its next step";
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

// A copy still belongs to its source's field until it is moved: its
// searches find the source's objects there, and only those of its own field
// once moved.
TEST_F(MovementTest, ACopySearchesItsSourcesFieldUntilItIsMoved) {
    const auto unit = AddWalking(1, kMe, 3'000);
    AddWalking(2, kThem, 6'000);
    const auto copy = std::static_pointer_cast<InGameObjDataBase>(unit->Clone());
    EXPECT_EQ(copy->SearchingTrackingPossibleTargetSeq(), 2u) << "the source's enemy";
    FieldUnitList alone;
    alone[1] = copy;
    copy->ChangedFieldAndDelegate(alone, nullptr);
    EXPECT_EQ(copy->SearchingTrackingPossibleTargetSeq(), 0u);
    EXPECT_EQ(unit->SearchingTrackingPossibleTargetSeq(), 2u);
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

// The decay rate is the base hit points over the life time in whole-number
// division, whatever the life time's sign: a negative one mends the building
// up to its full hit points; only 0 leaves it as it is.
TEST_F(MovementTest, ABuildingsDecayRateIsItsHitPointsOverItsLifeTime) {
    struct Case {
        const char* lifeTime;
        float rate;  // sample unit 7 has 300 hit points at level 1
    };
    for (const Case& c : {Case{"40", 7.0f}, Case{"0", 0.0f}, Case{"-1", -300.0f}, Case{"-7", -42.0f}}) {
        SCOPED_TRACE(c.lifeTime);
        EditSheetCell("tabledata/110_Unit", 7, "buildingLifeTime", c.lifeTime);
        Reset();
        const auto building = AddKind<InGameBuildingData>(1, kMe, 7, UnitSummonType::Building, 0, 0.0f, LineType::Top, 2);
        EXPECT_FLOAT_EQ(building->hpDecreaseRate(), c.rate);
    }
    const auto mended = AddKind<InGameBuildingData>(1, kMe, 7, UnitSummonType::Building, 0, 0.0f, LineType::Top, 2);
    const int full = mended->curHP();
    mended->UpdateHp(0, 0, 1'000, kThem, 9, 80, 0, std::nullopt);
    mended->UpdateState(kStep, kStep);
    EXPECT_LT(mended->curHP(), full) << "the hit lands";
    for (int step = 2; step <= 20; ++step) mended->UpdateState(kStep, step * kStep);
    EXPECT_EQ(mended->curHP(), full) << "a life time of -7 gives back 42 a second, never past full";
}

// The decay takes a shield first, as a hit does; a building comes out of
// its summoning standing (not moved by the time it waited) and stands while
// nothing is in reach; a life time of 0 never decays.
TEST_F(MovementTest, ABuildingsDecayMeetsItsShieldFirstAndItNeverWalks) {
    EditSheetCell("tabledata/110_Unit", 8, "buildingLifeTime", "0");
    EditSheetCell("tabledata/110_Unit", 7, "moveSpeed", "1");  // a speed it never walks at
    const auto building =
        AddKind<ShieldedBuilding>(1, kMe, 7, UnitSummonType::Building, 0, 0.52f, LineType::Top, 2);
    const auto ageless = AddKind<InGameBuildingData>(2, kMe, 8, UnitSummonType::Building, 0, 0.5f, LineType::Top, 4);
    building->GiveShield(100);
    const int full = building->curHP(), agelessHP = ageless->curHP();
    for (int step = 1; step <= 14; ++step)
        for (const auto& object : {std::static_pointer_cast<InGameObjDataBase>(building),
                                   std::static_pointer_cast<InGameObjDataBase>(ageless)})
            object->UpdateState(kStep, step * kStep);
    // Created at 0.52 s, out of its summoning at step 11 (0.55 s): 100 less
    // 21, then 35 a step: 79, 44, 9, and the shield breaks at step 14.
    EXPECT_EQ(building->curShieldHP(), 0);
    EXPECT_EQ(building->curHP(), full) << "the loss that broke the shield went no further";
    building->UpdateState(kStep, 15 * kStep);
    EXPECT_EQ(building->curHP(), full - 35);
    EXPECT_EQ(building->GetAfterHP(), full - 35);
    EXPECT_EQ(building->state(), UnitState::Move);
    EXPECT_EQ(building->curPositionX(), 6'000 - 1'500) << "late out of its summoning, it did not move";
    for (int step = 16; step <= 40; ++step) building->UpdateState(kStep, step * kStep);
    EXPECT_EQ(building->curPositionX(), 6'000 - 1'500);
    EXPECT_FLOAT_EQ(ageless->hpDecreaseRate(), 0.0f);
    EXPECT_EQ(ageless->curHP(), agelessHP);
}

}  // namespace movement_test
