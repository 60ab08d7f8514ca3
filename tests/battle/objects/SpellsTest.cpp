#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/objects/InGameRangeSpellData.h"
#include "battle/objects/InGameUnitData.h"
#include "engine/Resources.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "state/records/battleobjects/UnitViewTiming.h"

namespace spells_test {

using namespace krov;
using Protocol::TeamDirection;

constexpr int64_t kStep = 500'000;
constexpr int kSweep = 90, kMapEffect = 91, kMapBuff = 92;

// The sample spell (unit 9, strike range 2.5 tiles) and footman (unit 1);
// three more spell rows are made from unit 9 for the test: a sweep of
// 3 tiles over 2 s, and a map effect and buff of 10 s every 3 s.
class SpellsTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        AddSpellRows();
    }

    void AddSpellRows() {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/110_Unit.txt", text));
        std::istringstream lines(text);
        std::string header, line, spellRow;
        std::getline(lines, header);
        while (std::getline(lines, line))
            if (line.rfind("9\t", 0) == 0) spellRow = line;
        const auto split = [](const std::string& s) {
            std::vector<std::string> cells;
            std::string cell;
            std::istringstream in(s);
            while (std::getline(in, cell, '\t')) cells.push_back(cell);
            return cells;
        };
        const auto names = split(header);
        const auto row = [&](int no, std::map<std::string, std::string> changes) {
            auto cells = split(spellRow);
            cells[0] = std::to_string(no);
            for (size_t i = 0; i < names.size() && i < cells.size(); ++i)
                if (auto it = changes.find(names[i]); it != changes.end()) cells[i] = it->second;
            std::string out;
            for (size_t i = 0; i < cells.size(); ++i) out += (i ? "\t" : "") + cells[i];
            return out + "\n";
        };
        if (!text.empty() && text.back() != '\n') text += "\n";
        text += row(kSweep, {{"strikeRange", "1"}, {"propertyValue1", "2"}, {"propertyValue2", "3"}});
        text += row(kMapEffect, {{"propertyValue1", "10"}, {"propertyValue2", "3"}});
        text += row(kMapBuff, {{"propertyValue1", "10"}, {"propertyValue2", "3"}, {"statusEffect", "1"}});
        WriteSheet("tabledata/110_Unit", text);
    }

    static void SpellTiming(int unitTableNo, double trigger, std::vector<float> triggers) {
        UnitViewTiming view;
        view.rangeSpell.emplace();
        view.rangeSpell->attackTriggerTime = trigger;
        *view.rangeSpell->attackMultiTriggerTimeList = std::move(triggers);
        StorageUnit::instance().AddUnitControllerData(UnitSummonType::Spell, unitTableNo, view);
    }

    template <class T, class... KindArgs>
    std::shared_ptr<T> Spell(uint64_t seq, int unitTableNo, int x, LineType line, UnitSpawnType type,
                             KindArgs... kindArgs) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(seq, unitTableNo, 1, UnitSummonType::Spell,
                                                      CardDifferentiateType::NONE, 0.0f, 0.0f, 1));
        const UnitSpawnData spawn(kMe, 70, 109, units, 0, 1, line, 0, "", 0, 0, type, x);
        auto spell = InGameSummonDataBase::Create<T>(field, seq, spawn, 0, 1'000, 0, kindArgs...);
        field[seq] = spell;
        return spell;
    }
    std::shared_ptr<InGameUnitData> Enemy(uint64_t seq, int x, LineType line = LineType::Middle,
                                          UnitSummonType type = UnitSummonType::Unit, uint64_t owner = kThem) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(
            std::make_shared<SummonUnit>(seq, 1, 1, type, CardDifferentiateType::NONE, 0.0f, 0.0f, 1));
        const UnitSpawnData spawn(owner, 80, 101, units, 0, 1, line, 0, "", 0, 0, UnitSpawnType::Clone, 0);
        auto enemy = InGameSummonDataBase::Create<InGameUnitData>(field, seq, spawn, 0, 1'000, 0);
        // Clone spawns of the other side stand at the forced X less the offset.
        enemy->SetPositionX(x);
        enemy->ChangeState(UnitState::Move);
        field[seq] = enemy;
        return enemy;
    }
    void Steps(InGameSummonDataBase& object, int from, int to) {
        for (int step = from; step <= to; ++step) object.UpdateState(kStep, step * kStep);
    }

    FieldUnitList field;
};

TEST_F(SpellsTest, AnAreaSpellHitsBodiesReachingIntoItsRange) {
    SpellTiming(9, 0.0, {});
    // Strike range (2.5 + 0.9) x 0.5 tiles of 1,000: 1,700 around 5,000; hit range 500.
    const auto nearEnd = Enemy(10, 7'100);
    const auto outside = Enemy(11, 7'300);
    const auto spell = Spell<InGameRangeSpellData>(1, 9, 5'000, LineType::Middle, UnitSpawnType::Clone);
    Steps(*spell, 1, 2);
    EXPECT_LT(nearEnd->curHP(), 30'000);
    EXPECT_EQ(outside->curHP(), 30'000);
    EXPECT_EQ(spell->state(), UnitState::Remove);
}

TEST_F(SpellsTest, ASpellOnTheMiddleLineReachesABuildingAbove) {
    SpellTiming(9, 0.0, {});
    // Both buildings stand level with the spell: every line starts at the player's end.
    const int x = 5'000;
    const auto above = Enemy(10, x, LineType::Top, UnitSummonType::Building);
    const auto below = Enemy(11, x, LineType::Bottom, UnitSummonType::Building);
    const auto spell = Spell<InGameRangeSpellData>(1, 9, 5'000, LineType::Middle, UnitSpawnType::Clone);
    EXPECT_TRUE(spell->IsAttackableTargetCheck(*spell, *above));
    EXPECT_FALSE(spell->IsAttackableTargetCheck(*spell, *below));
}

// The right-hand seat counts each line from the other end: a building above
// is where the spell strikes when it stands there measured along the spell's
// line. Compared by its own line's position, a spell would miss the building
// under it and hit one two tiles away.
TEST_F(SpellsTest, OnTheRightHandSeatASpellMeasuresABuildingAboveAlongItsOwnLine) {
    SeatUsers({{kMe, Protocol::TeamDirection::TEAM_RIGHT}, {kThem, Protocol::TeamDirection::TEAM_LEFT}});
    SpellTiming(9, 0.0, {});
    const int shift = InGameObjDataBase::LineShift(LineType::Middle, LineType::Top);
    ASSERT_GT(shift, 2'000) << "the lines start apart on this seat";
    const auto under = Enemy(10, 5'000 - shift, LineType::Top, UnitSummonType::Building);
    const auto sameNumber = Enemy(11, 5'000, LineType::Top, UnitSummonType::Building);
    const auto spell = Spell<InGameRangeSpellData>(1, 9, 5'000, LineType::Middle, UnitSpawnType::Clone);
    EXPECT_TRUE(spell->IsAttackableTargetCheck(*spell, *under));
    EXPECT_FALSE(spell->IsAttackableTargetCheck(*spell, *sameNumber));
}

TEST_F(SpellsTest, EachTriggerTimeFiresOnceAndTheLastTakesTheRemainder) {
    SpellTiming(9, 0.0, {0.2f, 0.4f, 0.6f});
    const auto enemy = Enemy(10, 5'000);
    const auto spell = Spell<InGameRangeSpellData>(1, 9, 5'000, LineType::Middle, UnitSpawnType::Clone);
    Steps(*spell, 1, 1);  // summoned, into Attack
    Steps(*spell, 2, 5);
    const int total = spell->attackDamageDelegate()(UnitSummonType::Unit, false, true, 1.0f) +
                      2 * spell->attackDamageDelegate()(UnitSummonType::Unit, false, false, 1.0f);
    EXPECT_EQ(enemy->curHP(), 30'000 - total / 3) << "the first trigger at 0.2 s";
    Steps(*spell, 6, 12);
    EXPECT_EQ(spell->state(), UnitState::Attack);
    Steps(*spell, 13, 13);
    EXPECT_EQ(enemy->curHP(), 30'000 - total);
    EXPECT_EQ(spell->state(), UnitState::Remove) << "removed in the step of its last trigger";
}

TEST_F(SpellsTest, ALateSpellWaitsTheLongerForItsTrigger) {
    SpellTiming(9, 1.0, {});
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    units->push_back(std::make_shared<SummonUnit>(1, 9, 1, UnitSummonType::Spell, CardDifferentiateType::NONE, 0.0f,
                                                  0.0f, 1));
    const UnitSpawnData spawn(kMe, 70, 109, units, 0, 1, LineType::Middle, 0, "", 0, 0, UnitSpawnType::Clone, 0);
    const auto spell = InGameSummonDataBase::Create<InGameRangeSpellData>(field, 1, spawn, 0, 1'000, 0);
    spell->UpdateState(kStep, 300'000);
    EXPECT_EQ(spell->attackTriggerTimeTicks(), 10'300'000);
}

TEST_F(SpellsTest, ASweepHitsEachObjectOnceOnItsCurve) {
    SpellTiming(kSweep, 0.5, {});
    const auto enemy = Enemy(10, 7'600);
    const auto sweep = Spell<InGameMovingSpellData>(1, kSweep, 9'000, LineType::Middle, UnitSpawnType::MoveToLeft,
                                                    MovingValueType::Decrease);
    Steps(*sweep, 1, 1);  // the sweep starts at 50 ms and tests every 0.5 s
    Steps(*sweep, 2, 10);
    EXPECT_EQ(sweep->attackedTargetList(), (std::vector<uint64_t>{10}));
    const float t = (10 * kStep - kStep) / 20'000'000.0f;
    EXPECT_EQ(sweep->curPositionX(),
              static_cast<int>(9'000.0f + -3'000.0f * std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)) + 0.5f));
    const int afterFirst = enemy->curHP();
    EXPECT_LT(afterFirst, 30'000);
    Steps(*sweep, 11, 40);
    EXPECT_EQ(enemy->curHP(), afterFirst) << "once a sweep";
    EXPECT_EQ(sweep->state(), UnitState::Attack);
    Steps(*sweep, 41, 41);
    EXPECT_EQ(sweep->state(), UnitState::Remove) << "dead at its end time";
}


// The other client, and a replay watched from the other seat, play the same sweep in the mirror frame: at every
// test it stands at the mirror image of this frame's place, also where one of them runs past position 0.
TEST_F(SpellsTest, ASweepAndItsMirrorStandAtMirrorPlaces) {
    SpellTiming(kSweep, 0.1, {});
    constexpr int kMirror = 30'000;
    for (const int start : {1'700, 2'350, 9'000, 28'300}) {
        SCOPED_TRACE(start);
        const auto left = Spell<InGameMovingSpellData>(1, kSweep, start, LineType::Middle, UnitSpawnType::MoveToLeft,
                                                       MovingValueType::Decrease);
        const auto right = Spell<InGameMovingSpellData>(2, kSweep, kMirror - start, LineType::Middle,
                                                        UnitSpawnType::MoveToRight, MovingValueType::Decrease);
        for (int step = 1; step <= 41; ++step) {
            left->UpdateState(kStep, step * kStep);
            right->UpdateState(kStep, step * kStep);
            ASSERT_EQ(left->curPositionX() + right->curPositionX(), kMirror) << "step " << step;
        }
    }
}

// A sweep played from the hand carries no direction. Cast by either side at
// the same tile of its own, the two sweeps stand at mirror places: each runs
// towards its caster's end, as its caster's own client and the other one,
// or a replay watched from either seat, all see it.
TEST_F(SpellsTest, AHandSweepRunsTowardsItsCastersEndOnEitherSide) {
    SpellTiming(kSweep, 0.1, {});
    const int mirror = StageManager::instance().ConvertToEnemyPosition(LineType::Middle, 0);
    const auto handSweep = [&](uint64_t seq, uint64_t caster, int tile) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(seq, kSweep, 1, UnitSummonType::Spell,
                                                      CardDifferentiateType::NONE, 0.0f, 0.0f, 1));
        const UnitSpawnData spawn(caster, 70, 109, units, 0, 1, LineType::Middle, 0, "", 0, tile,
                                  UnitSpawnType::None, 0);
        auto sweep = InGameSummonDataBase::Create<InGameMovingSpellData>(field, seq, spawn, 0, 1'000, 0,
                                                                         MovingValueType::Increase);
        field[seq] = sweep;
        return sweep;
    };
    for (const int tile : {3, 8}) {
        SCOPED_TRACE(tile);
        const auto mine = handSweep(1, kMe, tile);
        const auto theirs = handSweep(2, kThem, tile);
        const int cast = mine->curPositionX();
        for (int step = 1; step <= 41; ++step) {
            mine->UpdateState(kStep, step * kStep);
            theirs->UpdateState(kStep, step * kStep);
            ASSERT_EQ(mine->curPositionX() + theirs->curPositionX(), mirror) << "step " << step;
        }
        EXPECT_LT(mine->curPositionX(), cast) << "the player's sweep runs towards the player's end";
    }
}

// Steps of 30 ms do not meet the sweep's end time of 2 s: its last test
// comes after that time. Both curves then stand at the sweep's end, where
// the speeding-up curve has no value past it.
TEST_F(SpellsTest, ASweepTestedPastItsEndTimeStandsAtItsEnd) {
    constexpr int64_t kOddStep = 300'000;
    SpellTiming(kSweep, 0.03, {});
    for (const auto curve : {MovingValueType::Increase, MovingValueType::Decrease}) {
        SCOPED_TRACE(ToInt(curve));
        const auto sweep = Spell<InGameMovingSpellData>(1, kSweep, 9'000, LineType::Middle,
                                                        UnitSpawnType::MoveToLeft, curve);
        int64_t play = 0;
        while (sweep->state() != UnitState::Remove && play < 100 * int64_t{10'000'000}) {
            play += kOddStep;
            sweep->UpdateState(kOddStep, play);
            ASSERT_GE(sweep->curPositionX(), 6'000) << play;
            ASSERT_LE(sweep->curPositionX(), 9'000) << play;
        }
        EXPECT_EQ(sweep->state(), UnitState::Remove);
        EXPECT_EQ(sweep->curPositionX(), 6'000) << "the last test stands at the end";
    }
}

TEST_F(SpellsTest, TheMapEffectFiresOnItsGeneratedTimesAcrossTheField) {
    SpellTiming(kMapEffect, 1.5, {});
    const auto farAway = Enemy(10, 25'000, LineType::Top);
    const auto spell = Spell<InGameBattleMapEffectSpellData>(1, kMapEffect, 0, LineType::Middle, UnitSpawnType::Clone);
    ASSERT_NE(spell->multiAttackTriggerTimeList(), nullptr);
    EXPECT_EQ(*spell->multiAttackTriggerTimeList(), (std::vector<float>{1, 4, 7, 10}));
    EXPECT_TRUE(spell->IsAttackableTargetCheck(*spell, *farAway));
    const auto buff = Spell<InGameBattleMapEffectSpellBuffData>(2, kMapBuff, 0, LineType::Middle, UnitSpawnType::Clone);
    EXPECT_FALSE(buff->IsAttackableTargetCheck(*buff, *farAway)) << "a buff is for its own side";
}

// The buff of the battle map puts its effects on its own side's objects
// wherever they stand, at each of its times, and deals no damage; the
// other side's objects get nothing.
TEST_F(SpellsTest, TheMapBuffGivesItsOwnSideItsEffectsWithoutDamage) {
    SpellTiming(kMapBuff, 1.5, {});
    const auto own = Enemy(10, 25'000, LineType::Top, UnitSummonType::Unit, kMe);
    const auto other = Enemy(11, 5'000, LineType::Middle);
    const auto buff = Spell<InGameBattleMapEffectSpellBuffData>(1, kMapBuff, 0, LineType::Middle, UnitSpawnType::Clone);
    const int ownHP = own->curHP(), otherHP = other->curHP();
    Steps(*buff, 1, 21);  // attacks from 0.05 s: the first time, 1 s, is due at 1.05 s
    EXPECT_TRUE(own->HasStatusEffectByEffectType(UnitStatusEffectType::Slow));
    EXPECT_EQ(own->statusEffectList().at(UnitStatusEffectType::Slow).useUserNo(), kMe);
    EXPECT_EQ(own->curHP(), ownHP);
    EXPECT_EQ(own->GetAfterHP(), ownHP);
    EXPECT_TRUE(other->statusEffectList().empty());
    EXPECT_EQ(other->curHP(), otherHP);
    EXPECT_EQ(buff->state(), UnitState::Attack) << "three more times to come";
}

// The effects a spell puts on an object of another line record where the
// spell stands measured along that object's line, as an attack's do: on the
// right-hand seat each line counts from the other end, and a pull or a push
// from the spell's own-line position would move the object the wrong way.
TEST_F(SpellsTest, TheMapBuffRecordsItsPlaceAlongTheLineOfWhatItReaches) {
    for (const auto seat : {TeamDirection::TEAM_LEFT, TeamDirection::TEAM_RIGHT}) {
        const auto other = seat == TeamDirection::TEAM_LEFT ? TeamDirection::TEAM_RIGHT : TeamDirection::TEAM_LEFT;
        SeatUsers({{kMe, seat}, {kThem, other}});
        field.clear();
        SpellTiming(kMapBuff, 1.5, {});
        const int shift = InGameObjDataBase::LineShift(LineType::Top, LineType::Middle);
        ASSERT_EQ(shift != 0, seat == TeamDirection::TEAM_RIGHT) << "the lines start apart on the right-hand seat";
        const auto above = Enemy(10, 25'000, LineType::Top, UnitSummonType::Unit, kMe);
        const auto buff =
            Spell<InGameBattleMapEffectSpellBuffData>(1, kMapBuff, 5'000, LineType::Middle, UnitSpawnType::Clone);
        Steps(*buff, 1, 21);
        const auto slow = above->statusEffectList().find(UnitStatusEffectType::Slow);
        ASSERT_NE(slow, above->statusEffectList().end()) << EnumName(seat);
        EXPECT_EQ(slow->second.objPositionX(), buff->curPositionX() + shift) << EnumName(seat);
    }
}

}  // namespace spells_test
