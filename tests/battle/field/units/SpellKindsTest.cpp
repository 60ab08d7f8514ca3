#include <gtest/gtest.h>

#include <map>
#include <vector>
#include "support/SourcePaths.h"

#include "battle/field/units/KindField.h"
#include "battle/objects/InGameRangeSpellData.h"
#include "engine/Log.h"
#include "framework/ResourceLoader.h"
#include "battle/units/SpellKinds.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/core/TableSingleton.h"

namespace {

using namespace krov;

// The sample area spell (unit 9, 2.5 tiles wide, one trigger 0.5 s after it
// lands) made the two-sided blast, with Stun reaching only 1 tile, cast on
// the player's tower and an opponent's footman that pass each other by.
class SpellKindsTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kSpell = 50, kMine = 10, kTheirs = 20;

    void SetUp() override {
        KindField::SetUp();
        SetTiming(9, UnitSummonType::Spell);
        SetTiming(1, UnitSummonType::Unit);
        SetTiming(7, UnitSummonType::Building);
        for (int unit : {1, 7}) SetUnitCells(unit, {{"attackReach", "0"}, {"eyesightRange", "0"}});
        SetUnitCells(9, {{"createType", "63"}, {"propertyValue1", "3"}, {"propertyValue2", "1"}});
    }
};

TEST_F(SpellKindsTest, TheBlastHitsBothSidesInItsArea) {
    Place(kMine, 7, 107, UnitSummonType::Building, kMe, LineType::Middle, 5, 2 * kStep);
    Place(kTheirs, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 5, 2 * kStep);
    Place(kSpell, 9, 109, UnitSummonType::Spell, kMe, LineType::Middle, 5, 4 * kStep);
    StepFor(1);
    const auto* spell = dynamic_cast<InGameSpellDregmothData*>(manager->fieldUnitList().at(kSpell).get());
    ASSERT_NE(spell, nullptr);
    const int tile = StageManager::instance().convertTileSize();
    EXPECT_EQ(spell->otherRangeCheckList().at(UnitStatusEffectType::Stun),
              static_cast<int>(0.5f + 1.9f * 0.5f * static_cast<float>(tile)));
    const int mine = Object(kMine)->curHP(), theirs = Object(kTheirs)->curHP();
    testsupport::CopiedField copy(*manager);
    for (int i = 0; i < 20; ++i) {
        StepFor(1);
        copy.Step(kStep, now);
        for (const uint64_t seq : {kMine, kTheirs}) {
            const auto* object = Object(seq);
            const auto& copied = *copy.field.at(seq);
            if (object)
                ASSERT_EQ(testsupport::Trace(copied), testsupport::Trace(*object)) << i;
            else
                ASSERT_EQ(copied.state(), UnitState::Remove) << i;
        }
    }
    const auto hp = [this](uint64_t seq) { return Object(seq) ? Object(seq)->curHP() : 0; };
    EXPECT_LT(hp(kMine), mine - 1000) << "more than the tower's life-time loss";
    EXPECT_LT(hp(kTheirs), theirs);
    EXPECT_EQ(manager->fieldUnitList().count(kSpell), 0u) << "gone after its last trigger";
}

// The blast of a weak spell that stuns (status row 2): a shielded footman
// standing on it, a footman two tiles off inside the blast but outside the
// Stun's tile, the player's towers on the line above and below; nobody walks.
TEST_F(SpellKindsTest, TheBlastEmptiesShieldsAndStunsOnlyWithinItsOwnWidth) {
    constexpr uint64_t kNear = 11, kFar = 12, kAbove = 13, kBelow = 14;
    SetUnitCells(1, {{"moveSpeed", "0"}, {"attackReach", "0"}, {"eyesightRange", "0"}});
    SetUnitCells(9, {{"createType", "63"}, {"propertyValue1", "3"}, {"propertyValue2", "1"}, {"statusEffect", "2"}});
    ReplaceUnitStatRow("901\t1\t0\t300\t120", "901\t1\t0\t10\t10");
    Place(kNear, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 5, 2 * kStep);
    Place(kFar, 1, 101, UnitSummonType::Unit, kMe, LineType::Middle, 3, 2 * kStep);
    Place(kAbove, 7, 107, UnitSummonType::Building, kMe, LineType::Top, 5, 2 * kStep);
    Place(kBelow, 7, 107, UnitSummonType::Building, kMe, LineType::Bottom, 5, 2 * kStep);
    Place(kSpell, 9, 109, UnitSummonType::Spell, kMe, LineType::Middle, 5, 4 * kStep);
    StepFor(1);
    const int tile = StageManager::instance().convertTileSize();
    const int spellX = Object<InGameRangeSpellData>(kSpell)->curPositionX();
    ASSERT_LE(std::abs(Object(kNear)->curPositionX() - spellX), tile / 2) << "on the blast's centre";
    ASSERT_GT(std::abs(Object(kFar)->curPositionX() - spellX), tile) << "past the Stun's width";
    Object(kNear)->AddShieldHP(5000);
    const auto hp = [this](uint64_t seq) { return Object(seq)->curHP(); };
    const int nearHp = hp(kNear), farHp = hp(kFar), aboveHp = hp(kAbove), belowHp = hp(kBelow);
    while (manager->fieldUnitList().count(kSpell) && hp(kFar) == farHp) StepFor(1);
    ASSERT_LT(hp(kFar), farHp) << "the far footman lies inside the blast";
    EXPECT_EQ(Object(kNear)->curShieldHP(), 0) << "the shield is emptied before the damage lands";
    EXPECT_EQ(nearHp - hp(kNear), farHp - hp(kFar)) << "so the shielded footman loses what the other does";
    StepFor(1);
    EXPECT_TRUE(Object(kNear)->HasStatusEffectByEffectType(UnitStatusEffectType::Stun));
    EXPECT_FALSE(Object(kFar)->HasStatusEffectByEffectType(UnitStatusEffectType::Stun));
    const int decay = belowHp - hp(kBelow);
    EXPECT_GT(aboveHp - hp(kAbove), decay) << "a building on the line above the spell's is inside the line rule";
}

// The shipped blast (unit 62) strikes at the three moments of its trigger
// list: each trigger empties the shield it finds and deals one share of the
// damage, the last share taking the remainder.
TEST_F(SpellKindsTest, EachOfThreeTriggersEmptiesTheShieldAndDealsItsShare) {
    SetTiming(62, UnitSummonType::Spell);
    SetUnitCells(7, {{"buildingLifeTime", "0"}});
    Place(kTheirs, 7, 107, UnitSummonType::Building, kThem, LineType::Middle, 5, 2 * kStep);
    Place(kSpell, 62, 246, UnitSummonType::Spell, kMe, LineType::Middle, 5, 4 * kStep);
    StepFor(1);
    std::vector<int> shares;
    for (int i = 0; i < 100 && manager->fieldUnitList().count(kSpell); ++i) {
        InGameObjDataBase* tower = Object(kTheirs);
        ASSERT_NE(tower, nullptr);
        if (tower->curShieldHP() == 0) tower->AddShieldHP(700);
        const int before = tower->GetAfterHP();
        StepFor(1);
        if (tower->GetAfterHP() == before) continue;
        shares.push_back(before - tower->GetAfterHP());
        EXPECT_EQ(tower->curShieldHP(), 0) << "trigger " << shares.size();
        EXPECT_EQ(tower->curMaxShieldHP(), 0) << "back to the shield it was made with";
    }
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_EQ(shares[0], shares[1]);
    EXPECT_GE(shares[2], shares[0]);
    EXPECT_LT(shares[2] - shares[0], 3) << "the last share takes the remainder";
}

}  // namespace

namespace {

using namespace krov;

// The battle-map spell's hits fall every interval from its trigger second to
// its end; an interval that is not positive would never reach the end, so the
// row is reported and the spell hits nothing.
TEST_F(SpellKindsTest, TheMapSpellsHitsFallEveryIntervalAndANonPositiveIntervalGivesNone) {
    struct Case {
        const char* interval;
        std::vector<float> times;
    } cases[] = {{"1", {0, 1, 2, 3}}, {"1.5", {0, 1.5f, 3}}, {"0", {}}, {"-1", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        SetUnitCells(9, {{"createType", "59"}, {"propertyValue1", "3"}, {"propertyValue2", c.interval}});
        ResourceLoader::ReleaseAllResource();  // the table reads the changed sheet
        TableSingletonManager::ClearAllTableSingleton();
        engine::LogCapture log;
        Place(kSpell, 9, 109, UnitSummonType::Spell, kMe, LineType::Middle, 5, 4 * kStep);
        StepFor(1);
        const auto* spell = dynamic_cast<InGameBattleMapEffectSpellData*>(manager->fieldUnitList().at(kSpell).get());
        ASSERT_NE(spell, nullptr);
        ASSERT_NE(spell->multiAttackTriggerTimeList(), nullptr);
        EXPECT_EQ(*spell->multiAttackTriggerTimeList(), c.times);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error,
                               "[InGameBattleMapEffectSpellData] Build, the trigger interval is not positive. unit= 9"),
                  c.times.empty());
    }
}

// The sample spell made the lingering area: 1 s of delay, then a pulse every
// 0.5 s (its trigger time) for the 3 s of its level.
class LingeringSpellTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kSpell = 50;
    static constexpr int64_t kCreation = 4 * kStep;

    void SetUp() override {
        KindField::SetUp();
        SetTiming(9, UnitSummonType::Spell);
        SetUnitCells(9, {{"createType", "51"}, {"propertyValue1", "1"}});
        ReplaceUnitStatRow("901\t1\t0\t300\t120\t0\t0\t0", "901\t1\t0\t300\t120\t0\t0\t3");
    }
};

TEST_F(LingeringSpellTest, ItWaitsPulsesForItsDurationAndLeavesButItsCopyStaysDead) {
    Place(kSpell, 9, 109, UnitSummonType::Spell, kMe, LineType::Middle, 5, kCreation);
    StepFor(1);
    std::shared_ptr<InGameSummonDataBase> spell = manager->fieldUnitList().at(kSpell);
    ASSERT_NE(dynamic_cast<InGameSpellBrunmantleData*>(spell.get()), nullptr);
    testsupport::CopiedField copy(*manager);
    const auto& copied = *copy.field.at(kSpell);
    std::vector<std::pair<int64_t, UnitState>> changes;
    UnitState last = spell->state();
    while (now < kCreation + 60'000'000) {
        StepFor(1);
        copy.Step(kStep, now);
        if (spell->state() != UnitState::Remove) {
            ASSERT_EQ(copied.state(), spell->state()) << now;
        }
        if (spell->state() != last) changes.emplace_back(now - kCreation, last = spell->state());
    }
    // Summoning from the creation time, the delay from the step after it.
    const std::vector<std::pair<int64_t, UnitState>> expected{{0, UnitState::Summoning},
                                                              {kStep, UnitState::Move},
                                                              {10'000'000, UnitState::Attack},
                                                              {40'000'000, UnitState::Remove}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(manager->fieldUnitList().count(kSpell), 0u);
    // A copy carries only the spell model's entry actions: nothing moves it on from Dead.
    EXPECT_EQ(copied.state(), UnitState::Dead);
}

// Made to slow (status row 1) over a footman of each side standing on it: a
// pulse every 0.5 s from 1.5 s to 4 s after its creation time, the one at 4 s
// on the duration's last step, and each on the caster's footman alone.
TEST_F(LingeringSpellTest, ItPulsesOnTheCastersSideAloneAndDealsNoDamage) {
    constexpr uint64_t kMine = 11, kTheirs = 12;
    SetTiming(1, UnitSummonType::Unit);
    SetUnitCells(1, {{"moveSpeed", "0"}, {"attackReach", "0"}, {"eyesightRange", "0"}});
    SetUnitCells(9, {{"createType", "51"}, {"propertyValue1", "1"}, {"statusEffect", "1"}});
    Place(kMine, 1, 101, UnitSummonType::Unit, kMe, LineType::Middle, 5, 2 * kStep);
    Place(kTheirs, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 5, 2 * kStep);
    Place(kSpell, 9, 109, UnitSummonType::Spell, kMe, LineType::Middle, 5, kCreation);
    StepFor(1);
    std::map<uint64_t, std::vector<int64_t>> pulses;
    for (const uint64_t seq : {kMine, kTheirs})
        Object(seq)->setStatusEffectDelegate([this, seq, &pulses] { pulses[seq].push_back(now - kCreation); });
    const int mineHp = Object(kMine)->curHP(), theirsHp = Object(kTheirs)->curHP();
    while (manager->fieldUnitList().count(kSpell)) StepFor(1);
    const std::vector<int64_t> expected{15'000'000, 20'000'000, 25'000'000, 30'000'000, 35'000'000, 40'000'000};
    EXPECT_EQ(pulses[kMine], expected);
    EXPECT_TRUE(pulses[kTheirs].empty()) << "the opponent's footman is never touched";
    EXPECT_EQ(Object(kMine)->curHP(), mineHp);
    EXPECT_EQ(Object(kTheirs)->curHP(), theirsHp);
}

}  // namespace
