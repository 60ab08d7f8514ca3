#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/field/units/KindField.h"
#include "battle/units/UnitKinds.h"
#include "engine/Log.h"
#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battleobjects/UnitStatData.h"

namespace {

using namespace krov;
using testsupport::Trace;

// One kind on a small field: the player's object (seq 10) made the kind,
// facing the opponent's brawler (unit 6, seq 20) three tiles ahead, archer
// (unit 2, seq 21) four tiles ahead and a tower that never fights back
// (unit 7, seq 30) in between. Unit kinds are the footman (unit 1, at 4
// tiles); building kinds the tower row (at 3 tiles). Spawning kinds send the
// three brawlers of card 106.
struct Kind {
    int createType;
    const std::type_info* type;
    bool building = false;
};

class KindRulesTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kKind = 10, kBrawler = 20, kArcher = 21, kEnemyTower = 30;


    // Tuning values that every kind reads sensibly: counts of 2, ranges of
    // 2 tiles, rates, and times of a second or two.
    void PlaceKind(const Kind& kind, std::vector<std::string> properties = {"2", "2", "3", "1", "2", "1", "2", "1",
                                                                           "0.5"},
                   std::map<std::string, std::string> cells = {}, bool withOpponents = true) {
        Fresh();
        const int row = kind.building ? 7 : 1;
        SetFootmanTiming();
        for (int unit : {2, 6}) SetTiming(unit, UnitSummonType::Unit);
        SetTiming(7, UnitSummonType::Building);
        cells["createType"] = std::to_string(kind.createType);
        cells["minionNo"] = "106";
        for (size_t i = 0; i < properties.size(); ++i) cells["propertyValue" + std::to_string(i + 1)] = properties[i];
        if (kind.building) cells.emplace("buildingLifeTime", "500");
        if (!kind.building) SetUnitCells(7, {{"attackReach", "0"}, {"eyesightRange", "0"}});
        SetUnitCells(row, cells);
        const auto selfType = kind.building ? UnitSummonType::Building : UnitSummonType::Unit;
        Place(kKind, row, 100 + row, selfType, kMe, LineType::Middle, kind.building ? 3 : 4, 10 * kStep);
        if (withOpponents) {
            Place(kBrawler, 6, 106, UnitSummonType::Unit, kThem, LineType::Middle, 3, 10 * kStep);
            Place(kArcher, 2, 102, UnitSummonType::Unit, kThem, LineType::Middle, 2, 10 * kStep);
            if (!kind.building)
                Place(kEnemyTower, 7, 107, UnitSummonType::Building, kThem, LineType::Middle, 5, 10 * kStep);
        }
        StepFor(1);
    }

    bool Logged(const std::string& piece) const {
        for (const std::string& line : Debug::saveLogList())
            if (line.find(piece) != std::string::npos) return true;
        return false;
    }

public:
    static const std::vector<Kind>& Kinds() {
        static const std::vector<Kind> kinds = {
            {6, &typeid(InGameUnitBarvolioData)},           {7, &typeid(InGameUnitKestrandData)},
            {8, &typeid(InGameUnitTobbrelData)},            {9, &typeid(InGameUnitPlimsyData)},
            {16, &typeid(InGameBuildingVelmorranData), true}, {18, &typeid(InGameUnitThrenholtData)},
            {19, &typeid(InGameBuildingGrevlinTombData), true}, {20, &typeid(InGameBuildingPemblecotBarracksData), true},
            {21, &typeid(InGameUnitTavrishPupData)},        {22, &typeid(InGameUnitLedrowanData)},
            {23, &typeid(InGameUnitIsovethData)},           {24, &typeid(InGameUnitDrubnikData)},
            {25, &typeid(InGameUnitGrevlinData)},           {26, &typeid(InGameUnitWembrotData)},
            {27, &typeid(InGameUnitPellavineData)},         {28, &typeid(InGameUnitVispera)},
            {29, &typeid(InGameUnitTindrelData)},           {30, &typeid(InGameUnitObrentaWarriorBMData)},
            {31, &typeid(InGameUnitCallowmereWarriorMMData)}, {32, &typeid(InGameUnitQuorvelData)},
            {33, &typeid(InGameUnitElwethraData)},          {35, &typeid(InGameFusionUnitAldermossData)},
            {37, &typeid(InGameUnitHalvendorRugbyData)},    {38, &typeid(InGameUnitSaffronelData)},
            {42, &typeid(InGameUnitMulvarroData)},          {43, &typeid(InGameUnitTobrechtData)},
            {44, &typeid(InGameUnitQuimblyData)},           {45, &typeid(InGameBuildingTavrishBarracksData), true},
            {46, &typeid(InGameUnitGrisvaltKestrandData)},  {47, &typeid(InGameUnitHestmireData)},
            {48, &typeid(InGameUnitUlvendryData)},          {49, &typeid(InGameUnitGastrelleData)},
            {50, &typeid(InGameUnitTorvanekData)},          {52, &typeid(InGameUnitSkorrathData)},
            {53, &typeid(InGameBuildingKelvaretData), true}, {55, &typeid(InGameFusionUnitOrrindelData)},
            {56, &typeid(InGameUnitVelquistData)},          {57, &typeid(InGameBuildingZephraneData), true},
            {58, &typeid(InGameUnitArwendyData)},           {61, &typeid(InGameUnitTumbrickData)},
            {62, &typeid(InGameUnitTullivexData)},          {64, &typeid(InGameUnitGorvaneData)},
            {65, &typeid(InGameBuildingHestmireZururazudData), true},
        };
        return kinds;
    }
    static const Kind& KindOf(int createType) {
        for (const Kind& kind : Kinds())
            if (kind.createType == createType) return kind;
        throw std::out_of_range("no such kind");
    }
};

class EveryKindTest : public KindRulesTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(EveryKindTest, IsMadeAsItsOwnClass) {
    PlaceKind(GetParam());
    ASSERT_NE(Object<InGameSummonDataBase>(kKind), nullptr);
    const InGameSummonDataBase& made = *Object<InGameSummonDataBase>(kKind);
    EXPECT_EQ(std::string(typeid(made).name()), GetParam().type->name());
}

// A look-ahead copy taken mid-fight plays exactly as the original, on a
// field of its own that makes what its objects spawn: every own field of the
// kind is copied, and the spawned objects play alike too.
TEST_P(EveryKindTest, ACopyPlaysLikeTheOriginal) {
    PlaceKind(GetParam());
    StepFor(12);
    ASSERT_NE(Object(kKind), nullptr);
    auto copy = BattleManagerBase::Create<testsupport::KindManager>();
    copy->InitializeBattleManager();
    copy->Adopt(manager->fieldUnitList());
    StorageBattle& battle = StorageBattle::instance();
    const size_t spawnsBefore = manager->spawns.size();
    for (int i = 0; i < 120; ++i) {
        // Both fields draw the same clone numbers for their spawns.
        const int cloneNo = battle.cloneNo();
        StepFor(1);
        const int drawn = battle.cloneNo();
        battle.SetCloneSeqNo(cloneNo);
        copy->Step(kStep, now);
        ASSERT_EQ(battle.cloneNo(), drawn) << i;
        ASSERT_EQ(spawnsBefore + copy->spawns.size(), manager->spawns.size()) << i;
        for (size_t k = 0; k < copy->spawns.size(); ++k)
            ASSERT_EQ(Trace(copy->spawns[k]), Trace(manager->spawns[spawnsBefore + k])) << i;
        ASSERT_EQ(copy->fieldUnitList().size(), manager->fieldUnitList().size()) << i;
        for (const auto& [seq, object] : manager->fieldUnitList()) {
            const auto it = copy->fieldUnitList().find(seq);
            ASSERT_NE(it, copy->fieldUnitList().end()) << i << " " << seq;
            ASSERT_EQ(Trace(*it->second), Trace(*object)) << i << " " << seq;
        }
    }
}

// However late its summon (a server's spawn time weeks behind the clock), an
// object alone on its line catches up within its line and its life: a unit
// walks to the line's end, a building's life time is long over.
TEST_P(EveryKindTest, ASummonWeeksLateCatchesUpWithinItsLineAndLife) {
    PlaceKind(GetParam(), {"2", "2", "3", "1", "2", "1", "2", "1", "0.5"}, {}, false);
    now += 14LL * 24 * 3'600 * 10'000'000;
    StepFor(2);
    const auto* object = Object(kKind);
    if (GetParam().building) {
        EXPECT_EQ(object, nullptr);
        return;
    }
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->curPositionX(), 30'000);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKindTest, ::testing::ValuesIn(KindRulesTest::Kinds()),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return "CreateType" + std::to_string(info.param.createType);
                         });

// What each kind does that its base would not, seen from the field.
struct RuleCase {
    const char* name;
    int createType;
    std::vector<std::string> properties;
    int steps;
};

class EachKindRuleTest : public KindRulesTest, public ::testing::WithParamInterface<RuleCase> {
protected:
    void Check();
};

TEST_P(EachKindRuleTest, ShowsOnTheField) {
    PlaceKind(KindOf(GetParam().createType), GetParam().properties);
    StepFor(GetParam().steps);
    ASSERT_NE(Object(kKind), nullptr);
    Check();
}

void EachKindRuleTest::Check() {
    const std::string name = GetParam().name;
    const std::map<std::string, std::function<void()>> checks = {
        // Charms the nearest enemy unit in range; the archer's longer reach wins for the other kind.
        {"NearestCharmed", [this] { EXPECT_EQ(Object(kKind)->specialFirstTargetUnitSeq(), kBrawler); }},
        {"LongestReachCharmed", [this] { EXPECT_EQ(Object(kKind)->specialFirstTargetUnitSeq(), kArcher); }},
        // No special attacks to spend: none.
        {"NoCharmsToSpend", [this] { EXPECT_EQ(Object(kKind)->specialFirstTargetUnitSeq(), 0u); }},
        // Swaps with the nearest enemy unit within range; the range narrows to that distance.
        {"SwapsWithTheNearest", [this] {
             const auto* swapper = Object<InGameUnitTobbrelData>(kKind);
             EXPECT_EQ(swapper->exchangePositionCount(), 0);
             EXPECT_GT(swapper->curPositionX(), Object(kBrawler)->curPositionX());
             EXPECT_EQ(swapper->exchangeRange(), 3 * StageManager::instance().convertTileSize())
                 << "narrowed to the partner's distance";
         }},
        // Throws its weapon: out at once, back from the end of its reach a delay later.
        {"ThrowsAndCatches", [this] {
             ASSERT_GE(manager->spawns.size(), 2u);
             const auto& out = manager->spawns[0];
             const auto& back = manager->spawns[1];
             EXPECT_EQ(out.spawnType(), UnitSpawnType::MoveToRight);
             EXPECT_EQ(back.spawnType(), UnitSpawnType::MoveToLeft);
             EXPECT_EQ(back.spawnTimeTicks() - out.spawnTimeTicks(), 10'000'000);
             EXPECT_EQ(back.forcedPositionX() - out.forcedPositionX(),
                       Object(kKind)->attackMaxReach() - 500);
             EXPECT_EQ(out.linkUnitSeqNo(), kKind);
         }},
        // Grabs the nearest enemy unit in range to a fixed gap in front of it.
        {"GrabsAtArrival", [this] {
             EXPECT_EQ(Object(kKind)->state(), UnitState::SpecialAttack);
             EXPECT_EQ(Object(kKind)->specialFirstTargetUnitSeq(), kBrawler);
         }},
        // Winds up at the nearest enemy in its action range, dashes and strikes; a look-ahead copy
        // taken in the wind-up does each step alike.
        {"DashesAsItsCopyDoes", [this] {
             // The tower taken out of its reach before it arrives, which it then does winding up.
             Object(kEnemyTower)->SetPositionX(Object(kEnemyTower)->curPositionX() + 9000);
             for (int i = 0; i < 20 && Object(kKind)->state() != UnitState::SpecialIdle; ++i) StepFor(1);
             ASSERT_EQ(Object(kKind)->state(), UnitState::SpecialIdle);
             EXPECT_EQ(Object(kKind)->specialFirstTargetUnitSeq(), kBrawler);
             testsupport::CopiedField copy(*manager);
             std::vector<UnitState> states;
             for (int i = 0; i < 40; ++i) {
                 StepFor(1);
                 copy.Step(kStep, now);
                 const UnitState state = Object(kKind)->state();
                 if (states.empty() || states.back() != state) states.push_back(state);
                 for (const auto& [seq, object] : manager->fieldUnitList())
                     ASSERT_EQ(Trace(*copy.field.at(seq)), Trace(*object)) << i << " " << seq;
                 ASSERT_EQ(dynamic_cast<const ChargedDashUnit&>(*copy.field.at(kKind)).specialPossibleCoolTimeTicks(),
                           Object<ChargedDashUnit>(kKind)->specialPossibleCoolTimeTicks())
                     << i;
             }
             const std::vector<UnitState> dash = {UnitState::SpecialIdle, UnitState::SpecialMove,
                                                  UnitState::SpecialAttack};
             ASSERT_GE(states.size(), dash.size());
             EXPECT_EQ(std::vector<UnitState>(states.begin(), states.begin() + 3), dash);
         }},
        // Brings its minions once as it enters, then dashes at the nearest enemy in its action range.
        {"BringsItsMinionsOnce", [this] {
             EXPECT_TRUE(Object<InGameUnitSkorrathData>(kKind)->isSummonAttack());
             ASSERT_EQ(manager->spawns.size(), 1u);
             EXPECT_EQ(manager->spawns[0].spawnType(), UnitSpawnType::Clone);
         }},
    };
    checks.at(name)();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EachKindRuleTest,
    ::testing::Values(RuleCase{"NearestCharmed", 64, {"1", "4", "-1", "1"}, 40},
                      RuleCase{"LongestReachCharmed", 44, {"1", "4", "-1", "1"}, 40},
                      RuleCase{"NoCharmsToSpend", 64, {"0", "4", "-1", "1"}, 60},
                      RuleCase{"SwapsWithTheNearest", 8, {"1", "4"}, 12},
                      RuleCase{"ThrowsAndCatches", 30, {"1", "0.5"}, 60},
                      RuleCase{"GrabsAtArrival", 31, {"10", "3", "1", "1"}, 14},
                      RuleCase{"DashesAsItsCopyDoes", 32, {"0.5", "3", "2", "1", "3", "5"}, 0},
                      RuleCase{"BringsItsMinionsOnce", 52, {"0.05", "3", "2", "0.5", "2", "5", "1", "1", "0.5"}, 20}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// From the right-hand seat the middle line starts two tiles further off than
// the top line: a tower on the top line stands ahead of a dashing unit along
// its own line though its own position is behind the unit's, and the dash
// goes towards it. So for the slamming kind and for the striker, each made
// on a field of its own (a unit row is read once, before the first object).
struct DashKind {
    const char* name;
    int createType;
    const std::type_info* type;
    std::vector<std::string> properties;
};
void PrintTo(const DashKind& kind, std::ostream* out) { *out << kind.name; }

class DashAcrossLinesTest : public KindRulesTest, public ::testing::WithParamInterface<DashKind> {};

TEST_P(DashAcrossLinesTest, ADashAtATowerOnTheLineAboveGoesWhereTheTowerStandsAlongItsOwnLine) {
    const DashKind& kind = GetParam();
    SeatUsers({{kMe, Protocol::TeamDirection::TEAM_RIGHT}, {kThem, Protocol::TeamDirection::TEAM_LEFT}});
    Fresh();
    SetTiming(1, UnitSummonType::Unit);
    SetTiming(7, UnitSummonType::Building);
    SetUnitCells(7, {{"attackReach", "0"}, {"eyesightRange", "0"}});
    // A short reach, so that the tower is dashed at rather than struck.
    std::map<std::string, std::string> cells = {
        {"createType", std::to_string(kind.createType)}, {"minionNo", "106"}, {"attackReach", "0.1"}};
    for (size_t i = 0; i < 9; ++i)
        cells["propertyValue" + std::to_string(i + 1)] = i < kind.properties.size() ? kind.properties[i] : "-1";
    SetUnitCells(1, cells);
    Place(kKind, 1, 101, UnitSummonType::Unit, kMe, LineType::Middle, 4, 10 * kStep);
    Place(kEnemyTower, 7, 107, UnitSummonType::Building, kThem, LineType::Top, 5, 10 * kStep);
    StepFor(1);
    const auto* dasher = Object(kKind);
    ASSERT_NE(dasher, nullptr);
    ASSERT_EQ(typeid(*dasher), *kind.type);
    while (dasher->state() != UnitState::SpecialMove && now < 200 * kStep) StepFor(1);
    ASSERT_EQ(dasher->state(), UnitState::SpecialMove);
    ASSERT_EQ(dasher->specialFirstTargetUnitSeq(), kEnemyTower);
    const int before = dasher->curPositionX();
    ASSERT_LT(Object(kEnemyTower)->curPositionX(), before) << "behind it as the top line counts";
    StepFor(1);
    EXPECT_GT(dasher->curPositionX(), before);
    EXPECT_EQ(dasher->curDirection(), UnitDirection::Right);
}

// The dash ends within a tenth of a tile of the tower's body.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DashAcrossLinesTest,
    ::testing::Values(DashKind{"Slams", 52, &typeid(InGameUnitSkorrathData),
                               {"0.05", "3", "2", "0.1", "2", "5", "1", "1", "0.5"}},
                      DashKind{"Strikes", 32, &typeid(InGameUnitQuorvelData), {"0.05", "3", "2", "0.1", "2", "5"}}),
    [](const ::testing::TestParamInfo<DashKind>& info) { return std::string(info.param.name); });

// The strike around the attacker itself (the self-centred splash and the
// slam) reaches a building on the line above. The left-hand seat counts
// every line from its own end; the right-hand seat counts each line from the
// other end, where the middle line starts two tiles further off than the top
// line. Both seats strike the tower level with the attacker and not the one
// two tiles behind it, whose own position on the right-hand seat is the
// attacker's.
TEST_F(KindRulesTest, AStrikeAroundItselfReachesTheSameTowerAboveOnBothSeats) {
    using Protocol::TeamDirection;
    static constexpr uint64_t kLevel = 40, kTwoTilesBehind = 41;
    SetUnitCells(7, {{"attackReach", "0"}, {"eyesightRange", "0"}, {"buildingLifeTime", "0"}});
    // The shipped splashing unit (row 42, card 226) and slamming unit (row 52, card 236).
    for (const auto& [row, card] : std::map<int, int>{{42, 226}, {52, 236}}) {
        for (const TeamDirection seat : {TeamDirection::TEAM_LEFT, TeamDirection::TEAM_RIGHT}) {
            const bool leftSeat = seat == TeamDirection::TEAM_LEFT;
            SCOPED_TRACE(std::to_string(row) + (leftSeat ? " left-hand seat" : " right-hand seat"));
            SeatUsers({{kMe, seat}, {kThem, leftSeat ? TeamDirection::TEAM_RIGHT : TeamDirection::TEAM_LEFT}});
            Fresh();
            for (const int unit : {row, 6}) SetTiming(unit, UnitSummonType::Unit);
            SetTiming(7, UnitSummonType::Building);
            Place(kKind, row, card, UnitSummonType::Unit, kMe, LineType::Middle, 1, 10 * kStep);
            Place(kLevel, 7, 107, UnitSummonType::Building, kThem, LineType::Top, 4, 10 * kStep);
            Place(kTwoTilesBehind, 7, 107, UnitSummonType::Building, kThem, LineType::Top, 2, 10 * kStep);
            StepFor(12);
            const auto* splash = Object<InGameUnitMulvarroData>(kKind);
            const auto* slam = Object<InGameUnitSkorrathData>(kKind);
            ASSERT_TRUE(row == 42 ? splash != nullptr : slam != nullptr);
            ASSERT_NE(Object(kLevel), nullptr);
            ASSERT_NE(Object(kTwoTilesBehind), nullptr);
            const StageManager& stage = StageManager::instance();
            // A position of the left-hand seat as this seat counts it.
            const auto seen = [&](LineType line, int x) { return leftSeat ? x : stage.ConvertToEnemyPosition(line, x); };
            const int tile = stage.convertTileSize(), x = 4 * tile;
            Object(kKind)->SetPositionX(seen(LineType::Middle, x));
            Object(kLevel)->SetPositionX(seen(LineType::Top, x));
            Object(kTwoTilesBehind)->SetPositionX(seen(LineType::Top, x - 2 * tile));
            const auto strikes = [&](uint64_t seq) {
                const InGameObjDataBase& unit = *Object(kKind);
                return splash ? splash->IsAttackableTargetCheck(unit, Object(seq), tile)
                              : slam->IsSpecialAttackableTargetCheck(unit, Object(seq), tile);
            };
            EXPECT_TRUE(strikes(kLevel));
            EXPECT_FALSE(strikes(kTwoTilesBehind));
        }
    }
}

// A dash unit whose warp and dash fall due in one walking step warps: the
// warp ends the step, so the dash cannot take the unit out of its warp and
// leave it dashing at the end of the line it has already left. The step
// ends there and counts no walking time.
TEST_F(KindRulesTest, ADashUnitThatWarpsInTheStepItsDashFallsDueWarps) {
    // Both names of the dash kind.
    for (const char* createType : {"48", "28"}) {
        SCOPED_TRACE(createType);
        Fresh();
        SetTiming(1, UnitSummonType::Unit);
        std::map<std::string, std::string> cells = {{"createType", createType}, {"minionNo", "106"}};
        const std::vector<std::string> properties = {"2", "2", "3", "1", "2", "1", "2", "1", "0.5"};
        for (size_t i = 0; i < properties.size(); ++i) cells["propertyValue" + std::to_string(i + 1)] = properties[i];
        SetUnitCells(1, cells);
        // On the last tile of the top line, whose warp leads to the middle line.
        Place(kKind, 1, 101, UnitSummonType::Unit, kMe, LineType::Top, 8, 0);
        StepFor(1);
        auto* dasher = Object(kKind);
        ASSERT_NE(dasher, nullptr);
        ASSERT_GE(dasher->curPositionX(), StageManager::instance().GetLineLimitPosition(LineType::Top, true));
        // Walking without a summoning first: the dash timer stands at 0.
        dasher->ChangeState(UnitState::Move);
        manager->OpenWarf(StorageBattle::instance().enemiesTeamDirection(), LineType::Top);
        const int64_t timer = dynamic_cast<InGameUnitUlvendryData&>(*dasher).specialActionTriggerTimeTicks();
        BattleFieldQueries::SetCurrent(manager.get());
        StepFor(1);
        BattleFieldQueries::SetCurrent(nullptr);
        EXPECT_EQ(dasher->state(), UnitState::Warf);
        EXPECT_EQ(dynamic_cast<InGameUnitUlvendryData&>(*dasher).specialActionTriggerTimeTicks(), timer);
    }
}

TEST_F(KindRulesTest, TheTowerWindsUpShootsAndPauses) {
    PlaceKind(KindOf(53), {"0.5", "1"});
    std::vector<UnitState> states;
    for (int i = 0; i < 200; ++i) {
        StepFor(1);
        if (states.empty() || states.back() != Object(kKind)->state()) states.push_back(Object(kKind)->state());
    }
    EXPECT_EQ(std::count(states.begin(), states.end(), UnitState::Attack), 0);
    EXPECT_NE(std::find(states.begin(), states.end(), UnitState::SpecialIdle), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), UnitState::SpecialAttack), states.end());
}

TEST_F(KindRulesTest, TheCountedFusionUnitMakesItsSpecialAttack) {
    PlaceKind(KindOf(55), {"2", "3", "0"});
    int specials = 0;
    Object(kKind)->setSpecialAttackDelegate([&](bool) { ++specials; });
    StepFor(400);
    EXPECT_GT(specials, 0);
}

// Unlike the counting kinds, the splashing fusion kind takes a new special
// target when its own goes, also after its blow has landed.
TEST_F(KindRulesTest, TheCountedFusionUnitReplacesASpecialTargetGoneAfterItsBlow) {
    PlaceKind(KindOf(55), {"1", "3", "0"});
    InGameObjDataBase* unit = Object(kKind);
    bool started = false;
    unit->setSpecialAttackDelegate([&](bool) { started = true; });
    for (int i = 0; i < 400 && !started; ++i) StepFor(1);
    ASSERT_TRUE(started);
    const uint64_t first = unit->specialFirstTargetUnitSeq();
    ASSERT_NE(first, 0u);
    // Past the special animation's trigger at 0.4 s, before its end at 1 s.
    StepFor(10);
    ASSERT_EQ(unit->state(), UnitState::SpecialAttack);
    Object(first)->UpdateHp(now, 0, 1'000'000, 2, kBrawler, 0, 0, std::nullopt);
    StepFor(1);
    ASSERT_EQ(unit->state(), UnitState::SpecialAttack);
    EXPECT_NE(unit->specialFirstTargetUnitSeq(), first);
    EXPECT_NE(unit->specialFirstTargetUnitSeq(), 0u);
}

// The charming kinds' special hit is no hit of their attacks: their attack's
// hit count, which decides whether a target that steps away is chased, stays.
TEST_F(KindRulesTest, TheCharmCountsNoHitOfTheAttack) {
    for (const int createType : {64, 44}) {
        PlaceKind(KindOf(createType), {"1", "4", "-1", "1"});
        const auto* unit = Object<PickedSpecialTargetUnit>(kKind);
        ASSERT_NE(unit, nullptr);
        bool hit = false;
        for (int i = 0; i < 60 && !hit; ++i) {
            const int before = unit->specialAttackCount();
            StepFor(1);
            hit = unit->state() == UnitState::SpecialAttack && unit->specialAttackCount() < before;
        }
        ASSERT_TRUE(hit) << createType;
        // A single special trigger fires on the special attack's first step.
        StepFor(1);
        EXPECT_EQ(unit->curTargetAttackCount(), 0) << createType;
    }
}

TEST_P(EveryKindTest, LogsTheEndOfItsSummoning) {
    PlaceKind(GetParam());
    StepFor(15);
    EXPECT_TRUE(Logged("\tUnitSeq : 10\tUpdateSummoning Off Set : "));
}

// The usual arrival writes a second line after the summoning wait's: the
// target it attacks at once (the tower within the footman's reach), or that
// it walks (within a tenth of a tile there is nothing).
struct ArrivalCase {
    const char* attackReach;
    bool attacks;
};

class ArrivalLogTest : public KindRulesTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalLogTest, NamesTheTargetItAttacksOrThatItWalks) {
    PlaceKind(KindOf(26), {"2", "2", "3"}, {{"attackReach", GetParam().attackReach}});
    const auto ownLines = [] {
        std::vector<std::string> lines;
        for (const std::string& line : Debug::saveLogList())
            if (line.find("\tUnitSeq : 10\t") != std::string::npos) lines.push_back(line);
        return lines;
    };
    for (int i = 0; i < 40 && ownLines().empty(); ++i) StepFor(1);
    const auto lines = ownLines();
    ASSERT_EQ(lines.size(), 2u);
    const std::string head = lines[0].substr(0, lines[0].find("\tUpdateSummoning Off Set : "));
    const auto* unit = Object(kKind);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->state(), GetParam().attacks ? UnitState::Attack : UnitState::Move);
    EXPECT_EQ(lines[1], GetParam().attacks
                            ? head + "\tAttack Target : " + std::to_string(unit->attackFirstTargetUnitSeq())
                            : head + "\tMove");
}

INSTANTIATE_TEST_SUITE_P(Reaches, ArrivalLogTest,
                         ::testing::Values(ArrivalCase{"0.8", true}, ArrivalCase{"0.1", false}),
                         [](const ::testing::TestParamInfo<ArrivalCase>& info) {
                             return info.param.attacks ? "Attacks" : "Walks";
                         });

TEST_F(KindRulesTest, TheHealHealsByItsRateOfTheAttack) {
    PlaceKind(KindOf(29), {"1", "0.5"});
    // Hurt it first, so that the heal shows.
    Object(kKind)->UpdateHp(now, 0, 5000, 2, kBrawler, 0, 0, std::nullopt);
    StepFor(1);
    const int hurt = Object(kKind)->curHP();
    const int heal = Object(kKind)->unitStatData()->attack() * 100 / 2;
    int healed = 0;
    for (int i = 0; i < 60 && healed == 0; ++i) {
        const int before = Object(kKind)->curHP();
        StepFor(1);
        if (Object(kKind)->curHP() > before) healed = Object(kKind)->curHP() - before;
    }
    EXPECT_LT(hurt, Object(kKind)->unitStatData()->baseHp() * 100);
    EXPECT_EQ(healed, heal);
}

// The heal counts its attack cycles from its table value.
TEST_F(KindRulesTest, TheHealsCountStartsAtItsTableValue) {
    PlaceKind(KindOf(29), {"3", "0.5"});
    ASSERT_NE(Object<InGameUnitTindrelData>(kKind), nullptr);
    EXPECT_EQ(Object<InGameUnitTindrelData>(kKind)->specialMotionPossibleCount(), 3);
}

// The timed missile's timer starts at its table value and is ready at once
// when its spawn time comes.
TEST_F(KindRulesTest, TheMissilesTimerIsReadyAtItsSpawnTime) {
    PlaceKind(KindOf(58), {"2", "4", "1", "1", "0.5"});
    const auto* missile = Object<InGameUnitArwendyData>(kKind);
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->specialAttackPossibleTimeTicks(), 20'000'000);
    StepFor(10);
    EXPECT_LE(missile->specialAttackPossibleTimeTicks(), 0);
}

// Hits on one target raise the channel's damage level by runs of hits, up to
// its top level; a run of no hits reaches the top at once.
struct ChannelCase {
    const char* maxLevel;
    const char* upCount;
    std::vector<int> levels;
};

class ChannelLevelTest : public KindRulesTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ChannelLevelTest, RisesByRunsOfHits) {
    PlaceKind(KindOf(49), {GetParam().maxLevel, GetParam().upCount, "1", "2", "3", "1", "0.5"});
    const auto* channel = Object<InGameUnitGastrelleData>(kKind);
    for (size_t hits = 0; hits < GetParam().levels.size(); ++hits)
        EXPECT_EQ(channel->DamageLevelAfter(static_cast<int>(hits)), GetParam().levels[hits]) << hits;
}

INSTANTIATE_TEST_SUITE_P(Levels, ChannelLevelTest,
                         ::testing::Values(ChannelCase{"3", "4", {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3}},
                                           ChannelCase{"1", "4", {1, 1, 1, 1, 1}}, ChannelCase{"5", "0", {5, 5}}));

TEST_F(KindRulesTest, TheStructureBreakerStrikesTheTowerItAttacks) {
    PlaceKind(KindOf(56), {"1", "3"});
    int specials = 0;
    Object(kKind)->setSpecialAttackDelegate([&](bool) { ++specials; });
    StepFor(120);
    EXPECT_GT(specials, 0);
}

TEST_F(KindRulesTest, TheStructureBreakerCountsOnlyStructures) {
    // Only the brawler in reach: it never arms.
    PlaceKind(KindOf(56), {"1", "3"}, {{"attackPossibleSummonType1", "1"}});
    int specials = 0;
    Object(kKind)->setSpecialAttackDelegate([&](bool) { ++specials; });
    StepFor(120);
    EXPECT_EQ(specials, 0);
}

// A row without the kind's tuning values is reported, and the kind never
// plays the special attack that the missing values would have armed (a
// notice without the animation, as a dying kind signs off, is none).
TEST_P(EveryKindTest, WithoutItsTuningValuesItMakesNoSpecialAttack) {
    const Kind& kind = GetParam();
    engine::LogCapture log;
    PlaceKind(kind, {});
    int specials = 0;
    Object(kKind)->setSpecialAttackDelegate([&](bool isPlayAni) { specials += isPlayAni; });
    StepFor(200);
    EXPECT_EQ(specials, 0);
    // The pup's special needs no tuning value.
    const std::vector<int> readsNone = {6, 7, 21, 22, 25, 38, 42};
    if (std::find(readsNone.begin(), readsNone.end(), kind.createType) == readsNone.end()) {
        EXPECT_TRUE(log.Contains("[UnitKind] property value 0 is not"));
    }
}

// The sample barracks row as it stands sends its first wave within its life.
TEST_F(KindRulesTest, TheSampleBarracksSendsMinions) {
    Fresh();
    SetTiming(8, UnitSummonType::Building);
    Place(40, 8, 108, UnitSummonType::Building, kMe, LineType::Middle, 3, 10 * kStep);
    StepFor(260);
    EXPECT_FALSE(manager->spawns.empty());
}

// Every cycle restarts before its trigger comes: the spawner keeps cycling
// in Attack and sends nothing, without a word of its own.
TEST_F(KindRulesTest, ASpawnerWithoutAnAttackIntervalCyclesWithoutSendingAnything) {
    for (const char* interval : {"0", "-1"}) {
        engine::LogCapture log;
        PlaceKind(KindOf(20), {"0.5", "1"}, {{"attackSpeed", interval}});
        StepFor(100);
        ASSERT_NE(Object(kKind), nullptr) << interval;
        EXPECT_EQ(Object(kKind)->state(), UnitState::Attack) << interval;
        EXPECT_TRUE(manager->spawns.empty()) << interval;
        EXPECT_FALSE(log.Contains("[UnitKind]")) << interval;
    }
}

}  // namespace
