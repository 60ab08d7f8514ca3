/*
 * Tests how a battle object takes hits and status effects. A hit goes through UpdateHp and either
 * lands at once or waits as a pack until its timer runs out, while a second, expected account
 * already counts it. Effects arrive through SetStatusEffectSequence, where they take hold, refresh
 * or wait behind a blocking effect, and the later updates apply, end or release them. The fixture
 * writes small effect tables of its own, and a counting unit shows whether a step reached the
 * state's update. Most tests drive single updates by hand, so the deltas and times they pass have
 * to fit together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/objects/InGameObjDataBase.h"
#include "engine/Log.h"
#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"

namespace hit_points_and_effects_test {

using namespace krov;
using Protocol::TeamDirection;
using Packs = InGameObjDataBase::StatusEffectPackList;

// 0.05 s in ticks of 10,000,000 a second. The effect table gives its times in seconds, so a
// duration of 2 is 20,000,000 ticks, or 40 steps.
constexpr int64_t kStep = 500'000;

// A unit whose state updates count, so that a test sees whether the step reached them.
class CountingUnit : public InGameObjDataBase {
public:
    // Copies as CountingUnit, so that a clone can be cast back to this type and its counters and
    // lists read.
    Object CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    int stateUpdates = 0;
    // Sets the creation value, the present maximum, the current shield and the expected shield
    // together. With the creation value left out, a broken shield would fall back to another
    // maximum than the one given.
    void GiveShield(int shield) { _originMaxShieldHP = _curMaxShieldHP = _curShieldHP = _afterShieldHP = shield; }
    // Writes both accounts, but with packs pending the next read of the expected account takes
    // them off again: 20,000 set with 1,000 pending reads as 19,000.
    void SetHP(int hp) { _curHP = _afterHP = hp; }
    void MoveTo(int x) { PlaceAt(x); }
    // Gives the three target numbers the same value, so a test can see for each one whether it was
    // kept or went to 0.
    void Aim(uint64_t seq) { _attackFirstTargetUnitSeq = _trackingTargetUnitSeq = _attackTrackingTargetUnitSeq = seq; }
    size_t waitingPacks() const { return _watingStatusEffectPackList.size(); }
    // Starts a cool time on this unit in its role as attacker. An entry that already exists for
    // the type is kept, as emplace does not overwrite.
    void Cool(UnitStatusEffectType type, int64_t start, int64_t length) {
        _statusEffectCoolTimeList.emplace(type, StatusEffectCoolTime(start, length));
    }

protected:
    // Moving, attacking and the wait before summoning are the states that count here; updates in
    // other states leave the counter alone.
    void UpdateMove(int64_t, int64_t) override { ++stateUpdates; }
    void UpdateAttack(int64_t, int64_t) override { ++stateUpdates; }
    void UpdatePreSummoning(int64_t, int64_t) override { ++stateUpdates; }
};

// Effect rows: 1 slow 0.5, 2 haste 1.5, 3 stun (rate 0, blocked while a
// knockback is on), 4 knockback of 1 unit, 5 a move rate 0.7, 6 damage
// decrease 7, 7 fear; 8 damage over time, 2 (9 on a camp or guardian) every 0.5 s.
class HitPointsAndEffectsTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Written after the base fixture's set-up, so these rows are the ones the tests see. The
        // rows keep rates of 1 where a test is not about speed. Damage of 2 in a row shows up as
        // 200 hit points, and 9 as 900.
        WriteSheet("tabledata/117_UnitStatusEffect",
                   "no\tsd\tsbd\tinfo\tdur\tapply\trestart\tdmg\tmove\tatk\tmagnet\tknock\tprefab\tr\tg\tb\n"
                   "1\t0\t0\t0\t2\t0\t0\t0\t0.5\t0.5\t0\t0\tFX\t-1\t-1\t-1\n"
                   "2\t0\t0\t0\t2\t0\t0\t0\t1.5\t1.5\t0\t0\tFX\t-1\t-1\t-1\n"
                   "3\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0\t0\tFX\t-1\t-1\t-1\n"
                   "4\t0\t0\t0\t1\t0\t0\t0\t1\t1\t0\t1\tFX\t-1\t-1\t-1\n"
                   "5\t0\t0\t0\t2\t0\t0\t0\t0.7\t1\t0\t0\tFX\t-1\t-1\t-1\n"
                   "6\t0\t0\t0\t2\t0\t0\t7\t1\t1\t0\t0\tFX\t-1\t-1\t-1\n"
                   "7\t0\t0\t0\t2\t0\t0\t0\t1\t1\t0\t0\tFX\t-1\t-1\t-1\n"
                   "8\t2\t9\t0\t2\t0.5\t0\t0\t1\t1\t0\t0\tFX\t-1\t-1\t-1\n");
        // The single data row gives the stun one blocker, the knockback, and fills the nine other
        // cells with -1.
        std::string info = "no\ttype";
        for (int i = 1; i <= 10; ++i) info += "\tn" + std::to_string(i);
        info += "\n1\t3\t4";
        for (int i = 2; i <= 10; ++i) info += "\t-1";
        WriteSheet("tabledata/118_StatusInfo", info + "\n");
    }

    // Builds a unit without putting it on the field; a test that needs it there adds it itself.
    // Every unit gets the sequence number 9, so several units of one test are told apart by
    // pointer and owner, and cannot share one field. Unit 1 at level 1 starts with 30,000 hit
    // points, the figure the tests count down from.
    std::shared_ptr<CountingUnit> Spawn(uint64_t owner = kMe, int unitTableNo = 1,
                                        UnitSummonType summonType = UnitSummonType::Unit) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(9, unitTableNo, 1, summonType, CardDifferentiateType::NONE, 0.0f,
                                                      0.0f, 1));
        const UnitSpawnData spawn(owner, 70, 101, units, 0, 1, LineType::Middle, 0, "", 0, 3, UnitSpawnType::None, 0);
        return InGameSummonDataBase::Create<CountingUnit>(field, 9, spawn, 0, 3'000, 0);
    }
    // One effect sent by the opponent's unit number 80. The position is that of the effect's
    // source, which decides the direction of a knockback.
    static Packs Effect(UnitStatusEffectType type, int row, int posX = 0) {
        return {StatusEffectPack(kThem, 80, type, row, posX)};
    }

    FieldUnitList field;
};

TEST_F(HitPointsAndEffectsTest, AShieldBreaksWithoutPassingTheRestOn) {
    const auto unit = Spawn();
    unit->GiveShield(300);
    // A timer of 0 makes the hit land inside the call. It uses the shield up exactly; the next hit
    // of 500 finds none and takes 30,000 to 29,500.
    unit->UpdateHp(0, 0, 300, kThem, 5, 80, 0, std::nullopt);
    EXPECT_EQ(unit->curShieldHP(), 0);
    EXPECT_EQ(unit->curHP(), 30'000);
    unit->UpdateHp(0, 0, 500, kThem, 5, 80, 0, std::nullopt);
    EXPECT_EQ(unit->curHP(), 29'500);
    EXPECT_EQ(unit->lastAttackerSeq(), 5u);
}

// A shield raised beyond its creation value falls back to that value when
// it breaks, however far the breaking hit goes past it.
TEST_F(HitPointsAndEffectsTest, ABrokenShieldsMaximumFallsBackToItsCreationValue) {
    const auto unit = Spawn();
    unit->GiveShield(300);
    // Raises the current shield and its maximum alike, 300 + 200 = 500, and leaves the creation
    // value at 300.
    unit->AddShieldHP(200);
    EXPECT_EQ(unit->curShieldHP(), 500);
    EXPECT_EQ(unit->curMaxShieldHP(), 500);
    // 600 against 500: the 100 left over are lost and do not reach the hit points.
    unit->UpdateHp(0, 0, 600, kThem, 5, 80, 0, std::nullopt);
    EXPECT_EQ(unit->curShieldHP(), 0);
    EXPECT_EQ(unit->curMaxShieldHP(), 300);
    EXPECT_EQ(unit->curHP(), 30'000);
    unit->AddShieldHP(200);
    // Breaking the shield without a hit gives the same result: nothing left, and the maximum back
    // at 300.
    unit->ShieldBreak();
    EXPECT_EQ(unit->curShieldHP(), 0);
    EXPECT_EQ(unit->curMaxShieldHP(), 300);
}

// Immediate hits reach every state up to SpecialState; past it (fusing,
// warping, gone) they are ignored, attacker numbers and all.
TEST_F(HitPointsAndEffectsTest, ImmediateHitsStopAtTheStatesPastSpecialState) {
    const struct {
        UnitState state;
        bool hurt;
    } cases[] = {{UnitState::Move, true},
                 {UnitState::SpecialState, true},
                 {UnitState::FusionDestroy, false},
                 {UnitState::Warf, false},
                 {UnitState::Remove, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.state));
        const auto unit = Spawn();
        unit->ChangeState(c.state);
        int hits = 0;
        unit->setDamageDelegate([&] { ++hits; });
        // UpdateHp returns the current hit points after the call, so an ignored hit gives the
        // 30,000 unchanged.
        EXPECT_EQ(unit->UpdateHp(0, 0, 700, kThem, 5, 80, 0, std::nullopt), c.hurt ? 29'300 : 30'000);
        EXPECT_EQ(unit->lastAttackerSeq(), c.hurt ? 5u : 0u);
        EXPECT_EQ(hits, c.hurt ? 1 : 0);
        EXPECT_EQ(unit->GetAfterHP(), unit->curHP()) << "no pack pending";
    }
}

// Packs that run out in the same step land in the order they were made,
// each one after a hit that already took the hit points to nothing: the
// hit points go below 0, the last one names the attacker, and the object
// dies only at the start of the next step.
TEST_F(HitPointsAndEffectsTest, PacksOfOneStepAllLandInTheirOrder) {
    const auto unit = Spawn();
    unit->ChangeState(UnitState::Move);
    std::vector<int> seen;
    unit->setDamageDelegate([&] { seen.push_back(unit->curHP()); });
    // With 0 as second argument a timer of kStep would stand at exactly 0 after this step and wait
    // for another. The -1 and -100 carry both packs past it. The second is further past, yet it
    // lands second, so it is the order of creation that counts and not the timer.
    unit->UpdateHp(0, -1, 20'000, kThem, 5, 80, kStep, std::nullopt);
    unit->UpdateHp(0, -100, 20'000, kThem, 6, 81, kStep, std::nullopt);
    unit->UpdateHp(0, 0, 100, kThem, 7, 82, 3 * kStep, std::nullopt);
    // The expected account takes in the third pack too, though it is due two steps later: 30,000 -
    // 20,000 - 20,000 - 100.
    EXPECT_EQ(unit->GetAfterHP(), -10'100);
    EXPECT_EQ(unit->UpdateState(kStep, kStep), UnitState::Move);
    // The delegate runs once per landing and already sees the new hit points.
    EXPECT_EQ(seen, (std::vector<int>{10'000, -10'000}));
    EXPECT_EQ(unit->curHP(), -10'000) << "no lower bound";
    EXPECT_EQ(unit->lastAttackerSeq(), 6u);
    EXPECT_EQ(unit->lastAttackerUnitNo(), 81u);
    // The pack that has not landed stays in the list with its own attacker, and so does not show
    // in lastAttackerSeq yet.
    ASSERT_EQ(unit->gainDamagePackList().size(), 1u);
    EXPECT_EQ(unit->gainDamagePackList()[0].lastAttackerSeq, 7u);
    // Death is tested at the start of the step, ahead of the state's update, and sets the hit
    // points from -10,000 to 0.
    EXPECT_EQ(unit->UpdateState(kStep, 2 * kStep), UnitState::Remove);
    EXPECT_EQ(unit->curHP(), 0);
}

// A pack carries its status effects and applies them as it lands, while
// the object keeps a hit point; the landing writes the play-log line.
TEST_F(HitPointsAndEffectsTest, ALandingPackAppliesItsEffectsAndLogsTheHit) {
    // The saved log lines are shared between tests, so earlier ones have to go before they can be
    // counted.
    Debug::ClearLogSave();
    const auto unit = Spawn();
    unit->MoveTo(9'000);
    unit->UpdateHp(0, 0, 1'000, kThem, 5, 80, kStep, Effect(UnitStatusEffectType::Slow, 1));
    EXPECT_FALSE(unit->HasStatusEffectByEffectType(UnitStatusEffectType::Slow)) << "nothing before it lands";
    EXPECT_TRUE(Debug::saveLogList().empty());
    // The delta is one tick more than the timer, which puts it at -1 and lets the pack land. The
    // time passed beside it is what the log prints: 7 * 500,000 = 3,500,000.
    unit->UpdateDamagePack(kStep + 1, 7 * kStep);
    EXPECT_EQ(unit->curHP(), 29'000);
    EXPECT_TRUE(unit->HasStatusEffectByEffectType(UnitStatusEffectType::Slow));
    ASSERT_EQ(Debug::saveLogList().size(), 1u);
    // The position in the right-hand seat's frame: 9,000 from the left end of a 30,000 line.
    EXPECT_EQ(Debug::saveLogList()[0],
              "PlayTime : 3500000\tUnit: 1\tUserNo : 2\tASeq : 5\tTSeq : 9\tDmg : 1000\tLeftHP : 29000\tCurPosX : 21000");
}

// A forced death needs no loss of hit points: the view hears of the death,
// then of the removal, and the object lets its targets go.
TEST_F(HitPointsAndEffectsTest, AForcedDeathPassesThroughDeadToRemove) {
    const auto unit = Spawn();
    unit->ChangeState(UnitState::Move);
    unit->Aim(4);
    std::vector<std::string> heard;
    unit->setDeadDelegate([&] { heard.push_back("dead"); });
    unit->setRemoveDelegate([&] { heard.push_back("remove"); });
    // Both delegates are called inside this one call, without a step in between.
    unit->ForceDead();
    EXPECT_EQ(heard, (std::vector<std::string>{"dead", "remove"}));
    EXPECT_EQ(unit->state(), UnitState::Remove);
    EXPECT_EQ(unit->curHP(), 30'000);
    EXPECT_EQ(unit->attackFirstTargetUnitSeq(), 0u);
    EXPECT_EQ(unit->trackingTargetUnitSeq(), 0u);
    EXPECT_EQ(unit->attackTrackingTargetUnitSeq(), 0u);
}

TEST_F(HitPointsAndEffectsTest, ADelayedHitLandsOnceItsTimerIsNegative) {
    const auto unit = Spawn();
    unit->UpdateHp(0, 0, 1'000, kThem, 5, 80, kStep, std::nullopt);
    EXPECT_EQ(unit->curHP(), 30'000);
    EXPECT_EQ(unit->GetAfterHP(), 29'000);
    // Brings the timer from kStep to 0, which is not yet due; the update after it makes it
    // negative. The expected account has shown the loss since the hit was queued.
    unit->UpdateDamagePack(kStep, kStep);
    EXPECT_EQ(unit->curHP(), 30'000) << "a timer of exactly 0 has not landed";
    unit->UpdateDamagePack(kStep, 2 * kStep);
    EXPECT_EQ(unit->curHP(), 29'000);
    EXPECT_TRUE(unit->gainDamagePackList().empty());
    EXPECT_EQ(unit->GetAfterHP(), 29'000);
}

TEST_F(HitPointsAndEffectsTest, TheExpectedAccountsTakeThePendingHitsShieldFirstAndAReadChangesNothing) {
    struct Case {
        int shield;
        std::vector<int> hits;
        int hp, shieldLeft;
    };
    // The shield rule holds for pending hits as well. With 300 shield and hits of 200 and 500, the
    // first leaves 100 and the second breaks it, its other 400 lost, so the hit points stay at
    // 30,000. With 400 and 500 the first breaks the shield and the second takes 500.
    for (const Case& c : {Case{0, {1'000}, 29'000, 0}, Case{0, {1'000, 500}, 28'500, 0},
                          Case{300, {200, 500}, 30'000, 0}, Case{300, {400, 500}, 29'500, 0},
                          Case{300, {100}, 30'000, 200}}) {
        SCOPED_TRACE(std::to_string(c.shield) + " shield, " + std::to_string(c.hits.size()) + " hits");
        const auto unit = Spawn();
        unit->GiveShield(c.shield);
        for (const int hit : c.hits) unit->UpdateHp(0, 0, hit, kThem, 5, 80, kStep, std::nullopt);
        const InGameObjDataBase& read = *unit;
        // Read twice: a read that took the pending hits off a stored value would give a lower
        // figure the second time.
        for (int again = 0; again < 2; ++again) {
            EXPECT_EQ(read.GetAfterHP(), c.hp);
            EXPECT_EQ(read.GetAfterShieldHP(), c.shieldLeft);
        }
        EXPECT_EQ(unit->curHP(), 30'000);
        EXPECT_EQ(unit->curShieldHP(), c.shield) << "nothing landed yet";
    }
}

// The expected accounts are kept between reads: every hit queued, every
// change of the current accounts and every landing between two reads shows
// in the next.
TEST_F(HitPointsAndEffectsTest, TheExpectedAccountsFollowEveryChangeBetweenTwoReads) {
    const auto unit = Spawn();
    unit->GiveShield(300);
    // Reads both accounts twice as well, so a change is checked on the read that first sees it and
    // on a repeated one.
    const auto expect = [&](int hp, int shield, const char* after) {
        for (int again = 0; again < 2; ++again) {
            EXPECT_EQ(unit->GetAfterHP(), hp) << after;
            EXPECT_EQ(unit->GetAfterShieldHP(), shield) << after;
        }
    };
    // The three hits are queued one step apart so that they can be landed in turn. Against 300
    // shield and 30,000 hit points, 200 leaves 100 shield, 500 breaks it, and 1,000 is the first
    // to reach the hit points.
    unit->UpdateHp(0, 0, 200, kThem, 5, 80, kStep, std::nullopt);
    expect(30'000, 100, "a hit into the shield");
    unit->UpdateHp(0, 0, 500, kThem, 5, 80, 2 * kStep, std::nullopt);
    expect(30'000, 0, "a hit that breaks it");
    unit->UpdateHp(0, 0, 1'000, kThem, 5, 80, 3 * kStep, std::nullopt);
    expect(29'000, 0, "a hit past it");
    unit->SetHP(20'000);
    expect(19'000, 0, "the current hit points changed");
    // One tick past the first timer: the hit of 200 lands, and the other two keep kStep - 1 and 2
    // * kStep - 1. The expected accounts do not move, as a landing just shifts the loss from
    // pending to current.
    unit->UpdateDamagePack(kStep + 1, kStep + 1);
    EXPECT_EQ(unit->curShieldHP(), 100);
    expect(19'000, 0, "the first hit landed");
    // Passes both remaining timers, the later one by a single tick.
    unit->UpdateDamagePack(2 * kStep, 3 * kStep + 1);
    EXPECT_EQ(unit->curHP(), 19'000);
    expect(19'000, 0, "all landed");
    // A negative amount heals. 19,000 + 30,000 would be 49,000, but the expected account stops at
    // the maximum of 30,000.
    unit->UpdateHp(0, 0, -30'000, kThem, 5, 80, kStep, std::nullopt);
    expect(30'000, 0, "a pending heal up to the most");
    unit->UpdateDamagePack(kStep + 1, 4 * kStep + 2);
    unit->UpdateHp(0, 0, 0, kThem, 5, 80, kStep, std::nullopt);
    expect(30'000, 0, "a hit of nothing");
    // The hit of 0 lands with no read before the next one is queued. The list then holds one pack
    // as it did at the last read, and the hit points are the same, so a kept result checked by
    // those alone would miss the 700.
    unit->UpdateDamagePack(kStep + 1, 5 * kStep + 3);
    unit->UpdateHp(0, 0, 700, kThem, 5, 80, kStep, std::nullopt);
    expect(29'300, 0, "the hit of nothing landed, unseen, and another came");
}

TEST_F(HitPointsAndEffectsTest, AKilledObjectActsOnAndDiesAtTheNextStep) {
    const auto unit = Spawn();
    unit->ChangeState(UnitState::Move);
    // The hit takes exactly the 30,000 and is due after one tick, so it lands within the first
    // step.
    unit->UpdateHp(0, 0, 30'000, kThem, 5, 80, 1, std::nullopt);
    EXPECT_EQ(unit->UpdateState(kStep, kStep), UnitState::Move);
    EXPECT_EQ(unit->curHP(), 0);
    EXPECT_EQ(unit->stateUpdates, 1) << "the landing step still runs the state";
    EXPECT_EQ(unit->UpdateState(kStep, 2 * kStep), UnitState::Remove);
}

TEST_F(HitPointsAndEffectsTest, WarpingObjectsTakeNoHits) {
    const auto unit = Spawn();
    unit->ChangeState(UnitState::Warf);
    // The timer of 1 would be past after the update below; the hit still takes nothing, and the
    // expected account is back at the current one.
    unit->UpdateHp(0, 0, 700, kThem, 5, 80, 1, std::nullopt);
    unit->UpdateDamagePack(kStep, kStep);
    EXPECT_EQ(unit->curHP(), 30'000);
    EXPECT_EQ(unit->GetAfterHP(), 30'000) << "no pack left, the current account answers";
}

TEST_F(HitPointsAndEffectsTest, TheLastHitPointCarriesNoEffect) {
    const auto unit = Spawn();
    unit->SetHP(1);
    // The hit leaves 0, and an effect needs at least one hit point to remain after the hit that
    // brings it.
    unit->UpdateHp(0, 0, 1, kThem, 5, 80, 0, Effect(UnitStatusEffectType::Slow, 1));
    EXPECT_EQ(unit->curHP(), 0);
    EXPECT_FALSE(unit->HasStatusEffectByEffectType(UnitStatusEffectType::Slow));
}

TEST_F(HitPointsAndEffectsTest, OnlyTheStrongestSlowAndBoostCount) {
    struct Case {
        std::vector<std::pair<UnitStatusEffectType, int>> effects;
        float speedRate;
    };
    using T = UnitStatusEffectType;
    // A slow of 0.5 and a boost of 1.5 cancel out, as their distances from 1 are added: 1 - 0.5 +
    // 0.5. Of two slows the stronger counts, so 0.5 beside 0.7 stays 0.5 and does not become 0.35.
    // The 0.7 row is put on as a Dot because an object holds one effect per type.
    for (const Case& c : {Case{{{T::Slow, 1}, {T::Increase, 2}}, 1.0f}, Case{{{T::Slow, 1}, {T::Dot, 5}}, 0.5f},
                          Case{{{T::Stun, 3}}, 0.0f}}) {
        const auto unit = Spawn();
        for (const auto& [type, row] : c.effects) unit->SetStatusEffectSequence(Effect(type, row), 0, 0);
        // The rate is read after an update of the effects, which is where it is worked out.
        unit->UpdateStatusEffect(kStep);
        EXPECT_FLOAT_EQ(unit->speedRate(), c.speedRate);
    }
}

TEST_F(HitPointsAndEffectsTest, AFrozenObjectsSummoningWaitMovesOn) {
    const auto unit = Spawn();
    unit->SetStatusEffectSequence(Effect(UnitStatusEffectType::Stun, 3), 0, 0);
    const int64_t creation = unit->creationTimeTicks();
    unit->UpdateState(kStep, kStep);
    // The creation time moves on by the step that was lost, so the wait for summoning is not used
    // up while the object is frozen. The state's update is skipped altogether.
    EXPECT_EQ(unit->creationTimeTicks(), creation + kStep);
    EXPECT_EQ(unit->stateUpdates, 0);
}

TEST_F(HitPointsAndEffectsTest, ABlockedEffectWaitsAndTheNewestWaitingOneWins) {
    const auto unit = Spawn();
    unit->SetStatusEffectSequence(Effect(UnitStatusEffectType::Knockback, 4, -5'000), 0, 0);
    // Behind the knockback both stuns wait. Their source positions 100 and 200 serve as marks to
    // tell which one took hold in the end.
    unit->SetStatusEffectSequence(Effect(UnitStatusEffectType::Stun, 3, 100), 0, 0);
    unit->SetStatusEffectSequence(Effect(UnitStatusEffectType::Stun, 3, 200), 0, 0);
    EXPECT_FALSE(unit->HasStatusEffectByEffectType(UnitStatusEffectType::Stun));
    unit->UpdateState(kStep, kStep);  // the knockback pushes once and goes
    EXPECT_FALSE(unit->HasStatusEffectByEffectType(UnitStatusEffectType::Knockback));
    // The knockback went during the step before, so this one finds no blocker and lets the stun
    // in. Its start is this step's time, not the 0 at which it was sent.
    unit->UpdateState(kStep, 2 * kStep);
    ASSERT_TRUE(unit->HasStatusEffectByEffectType(UnitStatusEffectType::Stun));
    EXPECT_EQ(unit->statusEffectList().at(UnitStatusEffectType::Stun).objPositionX(), 200);
    EXPECT_EQ(unit->statusEffectList().at(UnitStatusEffectType::Stun).startTimeTicks(), 2 * kStep)
        << "its full duration from the moment it applies";
}

// Slow's row lists no blocking type: it takes hold beside any effect, and a
// stun arriving without a knockback or a magnet takes hold at once.
TEST_F(HitPointsAndEffectsTest, AnEffectWithoutABlockerTakesHoldAtOnce) {
    const auto unit = Spawn();
    // The only blocker listed for a stun is absent, so it takes hold inside the call, and the slow
    // does so beside it.
    unit->SetStatusEffectSequence(Effect(UnitStatusEffectType::Stun, 3), 0, 0);
    unit->SetStatusEffectSequence(Effect(UnitStatusEffectType::Slow, 1), 0, 0);
    EXPECT_TRUE(unit->HasStatusEffectByEffectType(UnitStatusEffectType::Stun));
    EXPECT_TRUE(unit->HasStatusEffectByEffectType(UnitStatusEffectType::Slow));
}

TEST_F(HitPointsAndEffectsTest, AKnockbackAtTheSourcePushesTowardTheEnemy) {
    for (const uint64_t owner : {kMe, kThem}) {
        const auto unit = Spawn(owner);
        unit->MoveTo(9'000);
        // The source stands on the unit itself, which gives no side to push away from. The push
        // then goes toward the opponent: 1,000 to the right for the player's unit, 1,000 to the
        // left for the opponent's.
        unit->SetStatusEffectSequence(Effect(UnitStatusEffectType::Knockback, 4, 9'000), 0, 0);
        unit->UpdateStatusEffect(kStep);
        EXPECT_EQ(unit->curPositionX(), owner == kMe ? 10'000 : 8'000);
    }
    const auto nearTheEnd = Spawn();
    nearTheEnd->MoveTo(29'500);
    // Source at 0, so the push goes right: 29,500 + 1,000 = 30,500, held at 30,000.
    nearTheEnd->SetStatusEffectSequence(Effect(UnitStatusEffectType::Knockback, 4, 0), 0, 0);
    nearTheEnd->UpdateStatusEffect(kStep);
    EXPECT_EQ(nearTheEnd->curPositionX(), 30'000) << "the start of the middle line's last tile";
    const auto nearTheStart = Spawn();
    nearTheStart->MoveTo(500);
    // Source to the right of the unit, so the push goes left: 500 - 1,000 = -500, held at 0.
    nearTheStart->SetStatusEffectSequence(Effect(UnitStatusEffectType::Knockback, 4, 9'000), 0, 0);
    nearTheStart->UpdateStatusEffect(kStep);
    EXPECT_EQ(nearTheStart->curPositionX(), 0) << "a push toward the line's start stops at 0";
}

TEST_F(HitPointsAndEffectsTest, EffectsBreakStatesAsTheirKindSays) {
    const auto special = Spawn();
    special->ChangeState(UnitState::SpecialAttack);
    // The state changes as the effect is put on; no update is needed for it.
    special->SetStatusEffectSequence(Effect(UnitStatusEffectType::Knockback, 4), 0, 0);
    EXPECT_EQ(special->state(), UnitState::Move);

    const auto attacking = Spawn();
    attacking->ChangeState(UnitState::Attack);
    attacking->SetStatusEffectSequence(Effect(UnitStatusEffectType::Stun, 3), 0, 0);
    EXPECT_EQ(attacking->state(), UnitState::Attack) << "a stun breaks only special states";
    attacking->SetStatusEffectSequence(Effect(UnitStatusEffectType::Fear, 7), 0, 0);
    EXPECT_EQ(attacking->state(), UnitState::Move);
}

// Stun and mind control let every target go, in any state, and end only a
// special state; fear and charm end any state and keep the targets; a
// knockback ends only a special state; other effects leave the state alone.
TEST_F(HitPointsAndEffectsTest, EachEffectsStateReactionAndWhichTargetsItLetsGo) {
    using T = UnitStatusEffectType;
    using S = UnitState;
    // Row 7 has rates of 1 and no damage, so it serves for mind control, charm and fear alike: the
    // reaction comes from the type and not from the row.
    struct Case {
        T type;
        int row;
        S before;
        S after;
        bool targetsLetGo;
    };
    for (const Case& c : {Case{T::Stun, 3, S::SpecialMove, S::Move, true}, Case{T::Stun, 3, S::Attack, S::Attack, true},
                          Case{T::MindControl, 7, S::SpecialIdle, S::Move, true},
                          Case{T::MindControl, 7, S::Attack, S::Attack, true},
                          Case{T::Charmed, 7, S::Attack, S::Move, false},
                          Case{T::Fear, 7, S::SpecialAttack, S::Move, false},
                          Case{T::Knockback, 4, S::Attack, S::Attack, false},
                          Case{T::Slow, 1, S::SpecialAttack, S::SpecialAttack, false}}) {
        SCOPED_TRACE(std::string(EnumName(c.type)) + " in " + EnumName(c.before));
        const auto unit = Spawn();
        unit->ChangeState(c.before);
        unit->Aim(4);
        unit->SetStatusEffectSequence(Effect(c.type, c.row), 0, 0);
        EXPECT_EQ(unit->state(), c.after);
        // Aim set the three targets to 4, so a kept target still reads 4 and one let go reads 0.
        const uint64_t kept = c.targetsLetGo ? 0u : 4u;
        EXPECT_EQ(unit->attackFirstTargetUnitSeq(), kept);
        EXPECT_EQ(unit->trackingTargetUnitSeq(), kept);
        EXPECT_EQ(unit->attackTrackingTargetUnitSeq(), kept);
    }
}

// The view hears of every effect put on, refreshed or ended, and of none
// that only waits; a waiting effect is heard when it takes hold.
TEST_F(HitPointsAndEffectsTest, TheViewHearsOfEffectsThatTakeHoldOrEndButNotOfWaitingOnes) {
    const auto unit = Spawn();
    // Names the action under way. The delegate notes that name when it is called, so `heard` shows
    // which actions reached the view and how often.
    std::string doing;
    std::vector<std::string> heard;
    unit->setStatusEffectDelegate([&] { heard.push_back(doing); });
    const auto apply = [&](const char* what, UnitStatusEffectType type, int row, int64_t at) {
        doing = what;
        unit->SetStatusEffectSequence(Effect(type, row), at, 0);
    };
    apply("slow", UnitStatusEffectType::Slow, 1, 0);
    apply("slow again", UnitStatusEffectType::Slow, 1, kStep);
    apply("knockback", UnitStatusEffectType::Knockback, 4, kStep);
    apply("stun behind the knockback", UnitStatusEffectType::Stun, 3, kStep);
    doing = "knockback's step";
    // The knockback pushes and ends here, which the view hears. The stun is still waiting at this
    // point and takes hold in the next step.
    unit->UpdateState(kStep, 2 * kStep);
    doing = "stun's step";
    unit->UpdateState(kStep, 3 * kStep);
    doing = "a quiet step";
    unit->UpdateStatusEffect(4 * kStep);
    doing = "both expire";
    // At 4 s the slow, refreshed to end at 2.05 s, and the stun, which started at 0.15 s for 1 s,
    // are both over. Two effects end in one update and the view is told once.
    unit->UpdateStatusEffect(40'000'000);
    EXPECT_EQ(heard, (std::vector<std::string>{"slow", "slow again", "knockback", "knockback's step", "stun's step",
                                               "both expire"}));
    EXPECT_TRUE(unit->statusEffectList().empty());
}

TEST_F(HitPointsAndEffectsTest, ARefreshNeverShortensAndDamageDecreaseEnds) {
    const auto unit = Spawn();
    unit->SetStatusEffectSequence(Effect(UnitStatusEffectType::Slow, 1), 0, 0);
    // Put on again at 1 s, the slow ends at 1 s + 2 s = 3 s. The start stays at 0, so the duration
    // grows to 30,000,000 ticks and no second slow is added.
    unit->SetStatusEffectSequence(Effect(UnitStatusEffectType::Slow, 1), 10'000'000, 0);
    EXPECT_EQ(unit->statusEffectList().at(UnitStatusEffectType::Slow).durationTicks(), 30'000'000);
    unit->SetStatusEffectSequence(Effect(UnitStatusEffectType::DamageDecrease, 6), 0, 0);
    EXPECT_EQ(unit->statusDamage(), 7);
    // One tick past the 2 s of the damage decrease. Its value goes back to -1, meaning none, while
    // the longer slow stays.
    unit->UpdateStatusEffect(20'000'001);
    EXPECT_EQ(unit->statusDamage(), -1);
    EXPECT_TRUE(unit->HasStatusEffectByEffectType(UnitStatusEffectType::Slow));
}

TEST_F(HitPointsAndEffectsTest, AnAttackerWaitsOutItsOwnCoolTime) {
    const auto attacker = Spawn(), other = Spawn(), target = Spawn(kThem);
    attacker->Cool(UnitStatusEffectType::Stun, 0, 10'000'000);
    // The cool time lies with the attacker: another unit can stun the same target meanwhile. The
    // type NONE is refused even without a cool time.
    EXPECT_FALSE(attacker->IsStatusEffectPossible(*target, UnitStatusEffectType::Stun));
    EXPECT_TRUE(other->IsStatusEffectPossible(*target, UnitStatusEffectType::Stun));
    EXPECT_FALSE(other->IsStatusEffectPossible(*target, UnitStatusEffectType::NONE));
    // One tick past the cool time of 10,000,000, after which the attacker may stun again.
    attacker->UpdateStatusEffectCoolTimeList(10'000'001);
    EXPECT_TRUE(attacker->IsStatusEffectPossible(*target, UnitStatusEffectType::Stun));
}

// A target's immunities block the effects they name, and only those: a
// fixed position blocks both pushes and pulls; the other immunities
// (exchange of position, damage decrease) are never asked of an effect.
TEST_F(HitPointsAndEffectsTest, ATargetsImmunitiesBlockOnlyTheEffectsTheyName) {
    // Writes the given numbers into the unit's immunity columns, counted from 1. The edits are
    // made before the units are spawned, so that they are created from the changed rows.
    const auto immune = [&](int unitNo, std::vector<int> immunities) {
        for (size_t i = 0; i < immunities.size(); ++i)
            EditSheetCell("tabledata/110_Unit", unitNo, "statusEffectImmunity" + std::to_string(i + 1),
                          std::to_string(immunities[i]));
    };
    immune(2, {3});        // PositionFixed
    immune(3, {1});        // KnockBack
    immune(4, {2});        // Magnet
    immune(5, {4, 7});     // MindControl, Fear
    immune(6, {8, 6, 5});  // Charmed, DamageDecrease, ExchangePosition
    using T = UnitStatusEffectType;
    const T types[] = {T::Knockback, T::Magnet, T::MindControl, T::Fear, T::Charmed, T::Stun, T::DamageDecrease, T::Slow};
    const struct {
        int unitNo;
        std::vector<T> blocked;
    } cases[] = {{1, {}},
                 {2, {T::Knockback, T::Magnet}},
                 {3, {T::Knockback}},
                 {4, {T::Magnet}},
                 {5, {T::MindControl, T::Fear}},
                 {6, {T::Charmed}}};
    // Has no cool times of its own, so a refusal below can come only from the target's immunities.
    const auto attacker = Spawn();
    for (const auto& c : cases) {
        const auto target = Spawn(kThem, c.unitNo);
        for (const T type : types) {
            const bool blocked = std::find(c.blocked.begin(), c.blocked.end(), type) != c.blocked.end();
            EXPECT_EQ(attacker->IsStatusEffectPossible(*target, type), !blocked)
                << "unit " << c.unitNo << " " << EnumName(type);
        }
    }
}

// Damage over time lands as an immediate hit of the effect's user, with no
// attacker number; a camp takes the row's building damage. An object that
// starts a fusion loses its slow, stun and mind control at its next update
// and keeps its other effects.
TEST_F(HitPointsAndEffectsTest, DamageOverTimeHitsAtOnceAndAFusionEndsSlowsStunsAndMindControl) {
    const auto unit = Spawn();
    unit->SetStatusEffectSequence(Effect(UnitStatusEffectType::Dot, 8), 0, 0);
    // The first portion lands at the first update, 2 * 100 = 200, without waiting out the row's
    // 0.5 s.
    unit->UpdateStatusEffect(kStep);
    EXPECT_EQ(unit->curHP(), 30'000 - 200);
    EXPECT_EQ(unit->lastAttackerUserNo(), kThem);
    EXPECT_EQ(unit->lastAttackerUnitNo(), 80u);
    EXPECT_EQ(unit->lastAttackerSeq(), 0u);
    unit->UpdateStatusEffect(2 * kStep);
    EXPECT_EQ(unit->curHP(), 30'000 - 200) << "the next portion is due 0.5 s after the first";
    // 11 steps are 0.55 s, ten steps or 0.5 s after the first portion, so the second is due.
    unit->UpdateStatusEffect(11 * kStep);
    EXPECT_EQ(unit->curHP(), 30'000 - 400);

    const auto camp = Spawn(kMe, 16, UnitSummonType::Camp);
    const int campHP = camp->curHP();
    camp->SetStatusEffectSequence(Effect(UnitStatusEffectType::Dot, 8), 0, 0);
    camp->UpdateStatusEffect(kStep);
    // The camp takes the row's 9 where the unit took 2: 900 instead of 200.
    EXPECT_EQ(camp->curHP(), campHP - 900);

    const auto doomed = Spawn();
    // Less than one portion of 200, so the damage leaves 150 - 200 = -50. As with other hits,
    // there is no stop at 0 until the next step removes the object.
    doomed->SetHP(150);
    doomed->ChangeState(UnitState::Move);
    doomed->SetStatusEffectSequence(Effect(UnitStatusEffectType::Dot, 8), 0, 0);
    doomed->UpdateState(kStep, kStep);
    EXPECT_EQ(doomed->curHP(), -50);
    EXPECT_EQ(doomed->state(), UnitState::Move) << "a kill by damage over time shows at the next step";
    doomed->UpdateState(kStep, 2 * kStep);
    EXPECT_EQ(doomed->state(), UnitState::Remove);

    using T = UnitStatusEffectType;
    const auto fusing = Spawn();
    for (const auto& [type, row] : {std::pair{T::Slow, 1}, std::pair{T::Stun, 3}, std::pair{T::MindControl, 7},
                                    std::pair{T::Increase, 2}, std::pair{T::FusionDestroy, 7}})
        fusing->SetStatusEffectSequence(Effect(type, row), 0, 0);
    // The destroy type is set as soon as the effect is put on. The slow, the stun and the mind
    // control stay until the update below takes them off.
    EXPECT_EQ(fusing->destroyType(), Protocol::DestroyType::FUSION_TARGET);
    int heard = 0;
    fusing->setStatusEffectDelegate([&] { ++heard; });
    fusing->UpdateStatusEffect(kStep);
    for (const T gone : {T::Slow, T::Stun, T::MindControl}) EXPECT_FALSE(fusing->HasStatusEffectByEffectType(gone));
    for (const T kept : {T::Increase, T::FusionDestroy}) EXPECT_TRUE(fusing->HasStatusEffectByEffectType(kept));
    // With the slow and the stun gone, the boost of 1.5 is what remains. A stun left behind would
    // give 0.
    EXPECT_FLOAT_EQ(fusing->speedRate(), 1.5f);
    // Three effects end in one update, and the view is told once for them together.
    EXPECT_EQ(heard, 1);
}

// An effect whose row the table lacks is reported and left out; the
// pack's other effects still apply (the row would otherwise be read from nothing).
TEST_F(HitPointsAndEffectsTest, AnEffectWithoutItsRowIsReportedAndLeftOut) {
    engine::LogCapture log;
    const auto unit = Spawn();
    Packs packs = Effect(UnitStatusEffectType::Slow, 99);
    // Placed behind the effect with the missing row, so it is reached only if the list is worked
    // through to its end.
    packs.emplace_back(kThem, 80, UnitStatusEffectType::Increase, 2, 0);
    unit->SetStatusEffectSequence(packs, 0, 0);
    EXPECT_FALSE(unit->HasStatusEffectByEffectType(UnitStatusEffectType::Slow));
    EXPECT_TRUE(unit->HasStatusEffectByEffectType(UnitStatusEffectType::Increase));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[InGameObjDataBase] SetStatusEffectSequence, status effect row is missing. no= 99"));
}

// A look-ahead copy carries the effects, the waiting packs and the re-apply
// cool times of its source as copies of its own: stepped in its own field
// it expires, damages and cools itself alone, and tells no view.
TEST_F(HitPointsAndEffectsTest, ACopyCarriesEffectsWaitingPacksAndCoolTimesOfItsOwn) {
    const auto source = Spawn();
    const auto target = Spawn(kThem);
    field[9] = source;
    source->ChangeState(UnitState::Move);
    source->SetStatusEffectSequence(Effect(UnitStatusEffectType::Slow, 1), 0, 0);
    source->SetStatusEffectSequence(Effect(UnitStatusEffectType::Dot, 8), 0, 0);
    // The source far to the left makes the push go right by 1,000. Being on, it also holds back
    // the stun sent next, which gives the copy a waiting pack to carry.
    source->SetStatusEffectSequence(Effect(UnitStatusEffectType::Knockback, 4, -90'000), 0, 0);
    source->SetStatusEffectSequence(Effect(UnitStatusEffectType::Stun, 3), 0, 0);
    source->Cool(UnitStatusEffectType::Stun, 0, 30'000'000);
    ASSERT_EQ(source->waitingPacks(), 1u);
    int heard = 0;
    source->setStatusEffectDelegate([&] { ++heard; });

    const auto copy = std::static_pointer_cast<CountingUnit>(source->Clone());
    FieldUnitList copies;
    copies[9] = copy;
    // Moves the copy to its own field, without a spawn delegate. It is done before the first step,
    // so that what the copy does stays out of the source's field.
    copy->ChangedFieldAndDelegate(copies, nullptr);
    EXPECT_EQ(copy->waitingPacks(), 1u);
    // Step 1 pushes and ends the knockback; step 2 lets the waiting stun in.
    for (int step = 1; step <= 2; ++step) copy->UpdateState(kStep, step * kStep);
    EXPECT_TRUE(copy->HasStatusEffectByEffectType(UnitStatusEffectType::Stun)) << "applied once the knockback went";
    EXPECT_EQ(copy->waitingPacks(), 0u);
    // Step 42 is 2.1 s: past the 2 s of the slow and of the damage over time, but short of the 3 s
    // cool time, so the copy still may not stun.
    for (int step = 3; step <= 42; ++step) copy->UpdateState(kStep, step * kStep);
    EXPECT_FALSE(copy->HasStatusEffectByEffectType(UnitStatusEffectType::Slow)) << "expired after 2 s";
    EXPECT_EQ(copy->curHP(), 30'000 - 5 * 200) << "a portion at 0, 0.5, 1, 1.5 and 2 s";
    EXPECT_FALSE(copy->IsStatusEffectPossible(*target, UnitStatusEffectType::Stun));
    EXPECT_EQ(heard, 0) << "a copy tells no view";

    // From here on the source must be as it was when copied. An effect, waiting pack or cool time
    // shared by pointer would show up as a change in it.
    EXPECT_TRUE(source->HasStatusEffectByEffectType(UnitStatusEffectType::Slow));
    EXPECT_TRUE(source->HasStatusEffectByEffectType(UnitStatusEffectType::Knockback));
    EXPECT_FALSE(source->HasStatusEffectByEffectType(UnitStatusEffectType::Stun));
    EXPECT_EQ(source->waitingPacks(), 1u);
    EXPECT_EQ(source->curHP(), 30'000);
    EXPECT_EQ(source->curPositionX(), copy->curPositionX() - 1'000) << "only the copy was pushed";
    // The first portion is still due on the source, though the copy has taken its five; the two
    // damage timers run apart.
    source->UpdateStatusEffect(kStep);
    EXPECT_EQ(source->curHP(), 30'000 - 200) << "the source's damage timer stood still";

    // 4 s is past the cool time of 3 s. It is ended on the copy, and the source goes on waiting.
    copy->UpdateStatusEffectCoolTimeList(40'000'000);
    EXPECT_TRUE(copy->IsStatusEffectPossible(*target, UnitStatusEffectType::Stun));
    EXPECT_FALSE(source->IsStatusEffectPossible(*target, UnitStatusEffectType::Stun));
}

// A pack's copy is the same hit with its own copies of the effects, never
// disposed: a disposed pack, whose effects are gone, gives a live pack without them.
TEST(DamagePackTest, ACopyIsTheSameHitWithItsOwnEffectsAndNotDisposed) {
    using DamagePack = InGameObjDataBase::DamagePack;
    const Packs effects{StatusEffectPack(3, 70, UnitStatusEffectType::Slow, 1, 4'000),
                        StatusEffectPack(3, 70, UnitStatusEffectType::Stun, 3, 4'000)};
    DamagePack disposed(900, 2'000'000, 3, 7, 70, effects);
    // Drops the pack's effects and marks it disposed. It is done before the pack goes into the
    // cases, so that its copy is made from the disposed state.
    disposed.Dispose();
    struct Case {
        const char* name;
        DamagePack source;
        size_t effectCount;  // 0 for none
    };
    for (const Case& c : {Case{"with effects", DamagePack(900, 2'000'000, 3, 7, 70, effects), 2},
                          Case{"without effects", DamagePack(900, 2'000'000, 3, 7, 70, std::nullopt), 0},
                          Case{"disposed", disposed, 0}}) {
        SCOPED_TRACE(c.name);
        DamagePack copy = c.source.Clone();
        EXPECT_TRUE(copy.hasDamage);
        EXPECT_EQ(copy.deltaHP, 900);
        EXPECT_EQ(copy.damageTimer, 2'000'000);
        EXPECT_EQ(copy.lastAttackerUserNo, 3u);
        EXPECT_EQ(copy.lastAttackerSeq, 7u);
        EXPECT_EQ(copy.lastAttackerUnitNo, 70u);
        EXPECT_FALSE(copy.dispose);
        // A pack without effects has no list at all, rather than an empty one.
        ASSERT_EQ(copy.statusEffectList.has_value(), c.effectCount > 0);
        // Without a list the checks below would read an optional that holds nothing.
        if (c.effectCount == 0) continue;
        ASSERT_EQ(copy.statusEffectList->size(), c.effectCount);
        EXPECT_EQ((*copy.statusEffectList)[1].statusEffectType(), UnitStatusEffectType::Stun);
        // Disposing the copy clears its own effects. If the two packs shared a list, the source
        // would lose its two effects here as well.
        copy.Dispose();
        EXPECT_EQ(c.source.statusEffectList->size(), c.effectCount) << "the source keeps its effects";
        EXPECT_FALSE(c.source.dispose);
    }
}

}  // namespace hit_points_and_effects_test
