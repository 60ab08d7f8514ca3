#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "AIBattleFixture.h"
#include "battle/ScriptedBattleLink.h"
#include "battle/ai/BattleAIRecords.h"
#include "battle/ai/PlayerAutoPlay.h"
#include "battle/field/NormalMultiBattleManager.h"
#include "battle/objects/InGameObjDataBase.h"
#include "framework/Debug.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "tables/battle/CardTables.h"

namespace {

using namespace krov;

// An object that records the play times it is stepped at and dies at its n-th step.
class SteppedObject : public InGameSummonDataBase {
public:
    explicit SteppedObject(size_t diesAtStep) : _diesAtStep(diesAtStep) {}
    Object CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    UnitState UpdateState(int64_t, int64_t playTimeTicks) override {
        steps.push_back(playTimeTicks);
        return steps.size() >= _diesAtStep ? UnitState::Dead : UnitState::Move;
    }
    std::vector<int64_t> steps;

protected:
    void SetStateFunctionList() override {}

private:
    size_t _diesAtStep;
};

// The same, of a side and worth `returnMana` when it dies.
class SteppedWorthObject : public SteppedObject {
public:
    SteppedWorthObject(size_t diesAtStep, Protocol::TeamDirection team, float returnMana) : SteppedObject(diesAtStep) {
        _teamDirection = team;
        _returnMana = returnMana;
    }
    Object CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
};

// The same, that spawns `spawn` into its field at its n-th step and notes at
// every step whether its field holds the spawn's first object.
class SpawningObject : public SteppedObject {
public:
    SpawningObject(size_t spawnAtStep, UnitSpawnData spawn)
        : SteppedObject(100), _spawnAtStep(spawnAtStep), _spawn(std::move(spawn)) {}
    Object CloneData(Object kept) const override { return CopyAs(*this, std::move(kept)); }
    UnitState UpdateState(int64_t elapsedTicks, int64_t playTimeTicks) override {
        const UnitState state = SteppedObject::UpdateState(elapsedTicks, playTimeTicks);
        spawnSeen.push_back(_fieldUnitList->contains((*_spawn.summonUnitList())[0]->seqNo()));
        if (steps.size() == _spawnAtStep) {
            _unitSpawnDelegate(_spawn);
            seenAtOnce = _fieldUnitList->contains((*_spawn.summonUnitList())[0]->seqNo());
        }
        return state;
    }
    std::vector<bool> spawnSeen;
    bool seenAtOnce = false;

private:
    size_t _spawnAtStep;
    UnitSpawnData _spawn;
};

// Binds every delegate a view binds to `object`, each counting its calls in `calls`.
void ListenAsAView(InGameSummonDataBase& object, int& calls) {
    const auto count = [&calls] { ++calls; };
    for (void (InGameSummonDataBase::*bind)(InGameSummonDataBase::Action) :
         {&InGameSummonDataBase::setIdleDelegate, &InGameSummonDataBase::setAttackDelegate,
          &InGameSummonDataBase::setPreSummoningDelegate, &InGameSummonDataBase::setSummoningDelegate,
          &InGameSummonDataBase::setMoveDelegate, &InGameSummonDataBase::setDeadDelegate,
          &InGameSummonDataBase::setRemoveDelegate, &InGameSummonDataBase::setDamageDelegate,
          &InGameSummonDataBase::setWarfDelegate, &InGameSummonDataBase::setWarfFinishDelegate,
          &InGameSummonDataBase::setFusionDestroyDelegate, &InGameSummonDataBase::setSpecialIdleDelegate,
          &InGameSummonDataBase::setSpecialStateDelegate, &InGameSummonDataBase::setSpecialMoveDelegate,
          &InGameSummonDataBase::setShownChangeDelegate})
        (object.*bind)(count);
    object.setSpecialAttackDelegate([&calls](bool) { ++calls; });
    object.setChangeStateDelegate([&calls](UnitState) { ++calls; });
    if (InGameObjDataBase* obj = object.AsObjData()) {
        obj->setStatusEffectDelegate(count);
        obj->setSetAttackTargetDelegate([&calls](uint64_t) { ++calls; });
    }
}

class LookAheadTest : public testsupport::AIBattleFixture {
protected:
    // Runs the sub-module from `startTicks` on a field of one object, then on
    // to `extendedTicks` when given; answers the play times it was stepped at.
    std::vector<int64_t> Run(int64_t runTicks, size_t diesAtStep = 100, int64_t startTicks = 50 * kSecond,
                             size_t* deadCount = nullptr, std::optional<int64_t> extendedTicks = std::nullopt,
                             int64_t* stepCount = nullptr) {
        FieldUnitList field;
        auto object = std::make_shared<SteppedObject>(diesAtStep);
        field.emplace(1, object);
        std::vector<std::shared_ptr<InGameSummonDataBase>> dead;
        BattleAIProcess::SubModule subModule;
        const std::map<int, std::vector<engine::Vec3>> formation;
        subModule.RunModule(formation, field, dead, runTicks, BattleAIProcess::SYNC_TIME, startTicks);
        if (extendedTicks) subModule.ExtendModule(*extendedTicks);
        if (deadCount) *deadCount = dead.size();
        if (stepCount) *stepCount = subModule.stepCount();
        return object->steps;
    }

    // Every object of the live field: what two runs must agree on.
    std::vector<std::string> Trace() const { return Trace(manager->fieldUnitList()); }
    static std::vector<std::string> Trace(const FieldUnitList& field) {
        std::vector<std::string> trace;
        for (const auto& [seq, object] : field) {
            const auto* obj = dynamic_cast<const InGameObjDataBase*>(object.get());
            trace.push_back(std::to_string(seq) + ":" + EnumName(object->state()) + "@" +
                            std::to_string(object->curPositionX()) + "/" + std::to_string(object->curTileNo()) +
                            " hp " + std::to_string(obj ? obj->curHP() : 0) + " target " +
                            std::to_string(obj ? obj->attackFirstTargetUnitSeq() : 0) + " packs " +
                            std::to_string(obj ? obj->gainDamagePackList().size() : 0));
        }
        return trace;
    }

    // A whole training stretch; with `lookAhead`, the opponent steps a copy
    // of the field one second ahead in every frame.
    std::vector<std::string> Battle(bool lookAhead) {
        Reset();
        CopyRepositorySheets();
        engine().random().Seed(7);
        Start(kThreeLaneAI);
        manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
        std::vector<std::string> whole;
        for (int frame = 0; frame < 250; ++frame) {
            if (lookAhead) {
                const std::vector<std::string> before = Trace();
                // The live objects are heard as their views would hear them.
                viewCalls = 0;
                for (const auto& [seq, object] : manager->fieldUnitList()) ListenAsAView(*object, viewCalls);
                // What the copies spawn draws clone numbers from the battle's
                // counter; the live battle goes on from where it stood.
                const int cloneNo = StorageBattle::instance().cloneNo();
                FieldUnitList copy;
                std::vector<std::shared_ptr<InGameSummonDataBase>> dead;
                BattleAIProcess::CloneField(manager->fieldUnitList(), copy);
                process->subModule().RunModule(manager->formation(), copy, dead, 10 * BattleAIProcess::SYNC_TIME,
                                               BattleAIProcess::SYNC_TIME, manager->battleTimer().playTimeTicks());
                StorageBattle::instance().SetCloneSeqNo(cloneNo);
                EXPECT_EQ(Trace(), before) << "frame " << frame << ": the live field is untouched";
                EXPECT_EQ(viewCalls, 0) << "frame " << frame << ": no view hears the run";
            }
            RunSeconds(0.1);
            heardLive = heardLive || viewCalls > 0;
            for (std::string& line : Trace()) whole.push_back(std::to_string(frame) + " " + line);
        }
        if (lookAhead) {
            EXPECT_TRUE(heardLive) << "the live battle is heard";
        }
        return whole;
    }
    int viewCalls = 0;  // what the views of the live objects heard
    bool heardLive = false;
};

TEST_F(LookAheadTest, ARunMakesOneStepFewerThanItsLengthInSteps) {
    EXPECT_EQ(Run(1'000'000).size(), 0u);
    EXPECT_EQ(Run(1'500'000).size(), 1u);
    EXPECT_EQ(Run(2'000'000).size(), 1u);
    EXPECT_EQ(Run(2'000'001).size(), 2u);
    const std::vector<int64_t> steps = Run(10'000'000);
    ASSERT_EQ(steps.size(), 9u);
    EXPECT_EQ(steps.front(), 50 * kSecond + 1'000'000) << "the copy's play time continues the live one";
    EXPECT_EQ(steps.back(), 50 * kSecond + 9'000'000);
}

TEST_F(LookAheadTest, TheDeadAreRecordedOnceAndARunLooksPastTheBattlesEnd) {
    size_t dead = 0;
    EXPECT_EQ(Run(10'000'000, 3, 50 * kSecond, &dead).size(), 3u) << "not stepped after it died";
    EXPECT_EQ(dead, 1u);
    Start(kThreeLaneAI);
    const int64_t end = manager->battleTimer().totalTimeTicks();
    const std::vector<int64_t> steps = Run(10'000'000, 100, end - 3'000'000);
    ASSERT_EQ(steps.size(), 9u) << "a run near the end makes all its steps";
    EXPECT_EQ(steps.back(), end + 6'000'000);
}

TEST_F(LookAheadTest, ARunGoneOnStandsWhereTheLongerRunWouldHaveLeftIt) {
    struct Case {
        int64_t runTicks, extendedTicks;
        size_t diesAtStep;
    };
    const int64_t start = 50 * kSecond;
    for (const Case& c : {Case{1'000'000, 10'000'000, 100}, Case{2'000'001, 10'000'000, 100},
                          Case{3'000'000, 10'000'000, 5}, Case{3'000'000, 10'000'000, 100},
                          Case{8'000'000, 10'000'000, 5}, Case{8'000'000, 10'000'000, 100}}) {
        SCOPED_TRACE(std::to_string(c.runTicks) + " to " + std::to_string(c.extendedTicks));
        size_t deadWhole = 0, deadGoneOn = 0;
        int64_t steps = 0;
        const std::vector<int64_t> whole = Run(c.extendedTicks, c.diesAtStep, start, &deadWhole);
        EXPECT_EQ(Run(c.runTicks, c.diesAtStep, start, &deadGoneOn, c.extendedTicks, &steps), whole);
        EXPECT_EQ(deadGoneOn, deadWhole) << "the dead of both parts, once each";
        // A living object is stepped at every step of the run.
        if (deadWhole == 0) {
            EXPECT_EQ(steps, static_cast<int64_t>(whole.size()));
        }
    }
    size_t dead = 0;
    int64_t steps = 0;
    EXPECT_EQ(Run(10'000'000, 100, start, &dead, 3'000'000, &steps).size(), 9u) << "a run never goes back";
    EXPECT_EQ(BattleAIProcess::SubModule::StepCountOf(10'000'000, BattleAIProcess::SYNC_TIME), steps);
    EXPECT_EQ(BattleAIProcess::SubModule::StepCountOf(1'000'000, BattleAIProcess::SYNC_TIME), 0);
}

// The steps a run will make, known before it is made: ceiling(run / sync) - 1 from any start.
TEST(LookAheadStepsTest, TheStepsOfARunAreKnownBeforeItIsMade) {
    struct Case {
        int64_t runTicks, startTicks;
    };
    const int sync = BattleAIProcess::SYNC_TIME;
    const std::map<int, std::vector<engine::Vec3>> noFormation;
    for (const Case& c : {Case{31'000'000, 5 * sync}, Case{31'000'000, 0}, Case{sync, 0}, Case{sync + 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.runTicks) + " from " + std::to_string(c.startTicks));
        FieldUnitList field;
        std::vector<std::shared_ptr<InGameSummonDataBase>> dead;
        BattleAIProcess::SubModule run;
        run.RunModule(noFormation, field, dead, c.runTicks, sync, c.startTicks);
        EXPECT_EQ(BattleAIProcess::SubModule::StepCountOf(c.runTicks, sync), run.stepCount());
    }
}

// A step length of 0 or less would never use up the run: such a run makes no step.
TEST(LookAheadStepsTest, ARunWithoutAStepLengthMakesNoStep) {
    const std::map<int, std::vector<engine::Vec3>> noFormation;
    for (const int sync : {0, -1'000'000}) {
        SCOPED_TRACE(sync);
        FieldUnitList field;
        auto object = std::make_shared<SteppedObject>(100);
        field.emplace(1, object);
        std::vector<std::shared_ptr<InGameSummonDataBase>> dead;
        BattleAIProcess::SubModule run;
        run.RunModule(noFormation, field, dead, 10'000'000, sync, 0);
        run.ExtendModule(20'000'000);
        EXPECT_TRUE(object->steps.empty());
        EXPECT_EQ(run.stepCount(), 0);
        EXPECT_EQ(BattleAIProcess::SubModule::StepCountOf(10'000'000, sync), 0);
    }
}

// A spawn that comes before the sub-module has a copy to run has nowhere to
// go: it adds nothing, and the first run starts from its own field.
TEST(LookAheadStepsTest, ASpawnBeforeAnyRunAddsNothing) {
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    units->push_back(std::make_shared<SummonUnit>(900, 1, 1, UnitSummonType::Unit, CardDifferentiateType::NONE, 0.0f,
                                                  0.0f, 1));
    const UnitSpawnData spawn(1, 0, 101, units, 0, 1, LineType::Middle, 0, "", 0, 0, UnitSpawnType::Clone, 5000);
    BattleAIProcess::SubModule subModule;
    subModule.SpawnOnCurrentField(spawn);
    const std::map<int, std::vector<engine::Vec3>> noFormation;
    FieldUnitList field;
    field.emplace(1, std::make_shared<SteppedObject>(100));
    std::vector<std::shared_ptr<InGameSummonDataBase>> dead;
    subModule.RunModule(noFormation, field, dead, 3 * BattleAIProcess::SYNC_TIME, BattleAIProcess::SYNC_TIME, 0);
    EXPECT_EQ(subModule.stepCount(), 2);
    EXPECT_EQ(field.size(), 1u);
}

TEST_F(LookAheadTest, LookAheadsLeaveTheLiveBattleAsItWouldHaveBeen) {
    const std::vector<std::string> plain = Battle(false);
    const std::vector<std::string> looked = Battle(true);
    EXPECT_EQ(looked, plain);
    EXPECT_GT(plain.size(), 250u * 6) << "units joined the placements";
}

// A spawn in a copy stands off its place by its kind (a unit by the
// formation row of its count, none without a row or entry) and joins the
// copy's field after the step it was made in: made in step 2, there from
// step 3 on.
TEST_F(LookAheadTest, WhatACopySpawnsStandsByItsKindAndJoinsTheFieldAfterItsStep) {
    Start(kThreeLaneAI);
    const std::map<int, std::vector<engine::Vec3>> formation{{2, {{-300, 0, 0}, {400, 0, 0}}}, {3, {{-100, 0, 0}, {100, 0, 0}}}};
    struct Case {
        UnitSummonType type;
        std::vector<int> offsets;  // from the spawn's position, one per object
    };
    for (const Case& c : {Case{UnitSummonType::Unit, {-300, 400}}, Case{UnitSummonType::Unit, {-100, 100, 0}},
                          Case{UnitSummonType::Unit, {0}}, Case{UnitSummonType::Camp, {-10'000}},
                          Case{UnitSummonType::Guardian, {0}}}) {
        SCOPED_TRACE(EnumName(c.type) + " of " + std::to_string(c.offsets.size()));
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        for (size_t i = 0; i < c.offsets.size(); ++i)
            units->push_back(std::make_shared<SummonUnit>(900 + i, 1, 1, c.type, CardDifferentiateType::NONE, 0.0f,
                                                          0.0f, 1));
        const UnitSpawnData spawn(1, 0, 101, units, 50 * kSecond, 1, LineType::Middle, 0, "", 0, 0,
                                  UnitSpawnType::Clone, 5000);
        // Runs `steps` steps on a field of the spawner alone.
        const auto run = [&](int steps, FieldUnitList& field) {
            auto spawner = std::make_shared<SpawningObject>(2, spawn);
            field.emplace(1, spawner);
            std::vector<std::shared_ptr<InGameSummonDataBase>> dead;
            BattleAIProcess::SubModule subModule;
            subModule.RunModule(formation, field, dead, (steps + 1) * BattleAIProcess::SYNC_TIME,
                                BattleAIProcess::SYNC_TIME, 50 * kSecond);
            EXPECT_FALSE(spawner->seenAtOnce) << "not in the field during its step";
            return spawner->spawnSeen;
        };
        FieldUnitList field;
        EXPECT_EQ(run(4, field), (std::vector<bool>{false, false, true, true}));
        FieldUnitList made;
        run(2, made);
        ASSERT_EQ(made.size(), 1 + c.offsets.size()) << "in the field once the step that made them is over";
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            const auto it = made.find(900 + i);
            ASSERT_NE(it, made.end()) << i;
            EXPECT_EQ(std::abs(it->second->curPositionX() - 5000), std::abs(c.offsets[i])) << i;
        }
        EXPECT_FALSE(manager->fieldUnitList().contains(900)) << "the live field has none of them";
    }
}

TEST_F(LookAheadTest, ACopyMadeOverAKeptCopyIsTheOneAFreshCopyWouldBeAndStepsAsIt) {
    Start(kThreeLaneAI);
    RunSeconds(14);
    const FieldUnitList& live = manager->fieldUnitList();
    const auto runAhead = [&](FieldUnitList& copy) {
        const int cloneNo = StorageBattle::instance().cloneNo();
        std::vector<std::shared_ptr<InGameSummonDataBase>> dead;
        BattleAIProcess::SubModule subModule;
        subModule.RunModule(manager->formation(), copy, dead, 20 * BattleAIProcess::SYNC_TIME,
                            BattleAIProcess::SYNC_TIME, manager->battleTimer().playTimeTicks());
        StorageBattle::instance().SetCloneSeqNo(cloneNo);
    };
    FieldUnitList kept;
    BattleAIProcess::CloneField(live, kept);
    runAhead(kept);
    ASSERT_GT(kept.size(), 8u) << "units joined the placements";
    // One object of the kept copy is still held elsewhere: it is left as it is.
    const auto held = kept.begin()->second;
    const std::vector<std::string> heldBefore = Trace([&] {
        FieldUnitList one;
        one.emplace(held->objSeqNo(), held);
        return one;
    }());
    std::map<uint64_t, const InGameSummonDataBase*> storage;
    for (const auto& [seq, object] : kept) storage[seq] = object.get();
    RunSeconds(0.5);

    BattleAIProcess::CloneField(live, kept);
    FieldUnitList fresh;
    BattleAIProcess::CloneField(live, fresh);
    EXPECT_EQ(Trace(kept), Trace(live));
    EXPECT_EQ(Trace(kept), Trace(fresh));
    FieldUnitList heldAlone;
    heldAlone.emplace(held->objSeqNo(), held);
    EXPECT_EQ(Trace(heldAlone), heldBefore);
    for (const auto& [seq, object] : kept) {
        const auto before = storage.find(seq);
        if (before == storage.end()) continue;
        if (seq == held->objSeqNo())
            EXPECT_NE(object.get(), held.get());
        else
            EXPECT_EQ(object.get(), before->second) << seq << ": nothing else held it, so it served again";
    }
    runAhead(kept);
    runAhead(fresh);
    EXPECT_EQ(Trace(kept), Trace(fresh));
}

// A kind never knows whether it is a look-ahead copy: a copy's events go to the saved play log as the live ones do.
TEST_F(LookAheadTest, LookAheadCopiesWriteTheirEventsToTheSavedPlayLog) {
    Start(kThreeLaneAI);
    RunSeconds(10);
    FieldUnitList copy;
    BattleAIProcess::CloneField(manager->fieldUnitList(), copy);
    Debug::ClearLogSave();
    std::vector<std::shared_ptr<InGameSummonDataBase>> dead;
    const int cloneNo = StorageBattle::instance().cloneNo();
    process->subModule().RunModule(manager->formation(), copy, dead, 40 * BattleAIProcess::SYNC_TIME,
                                   BattleAIProcess::SYNC_TIME, manager->battleTimer().playTimeTicks());
    StorageBattle::instance().SetCloneSeqNo(cloneNo);
    EXPECT_FALSE(Debug::saveLogList().empty()) << "the copy's events are written";
}

TEST_F(LookAheadTest, TheAutoPlaysTrialSummonsWriteTheirCreationLinesToTheSavedPlayLog) {
    Start(kThreeLaneAI);
    manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
    Debug::ClearLogSave();
    // Over its first decision, which tries its cards on copies of the field.
    RunSeconds(8.1);
    ASSERT_TRUE(autoPlay->isFirstSummonProcessed());
    size_t live = 0, trials = 0;
    for (const std::string& line : Debug::saveLogList()) {
        const size_t sequence = line.find("Sequence : ");
        if (line.find("[BattleManagerBase] CreateUnitData, CreationTime : ") == std::string::npos ||
            sequence == std::string::npos)
            continue;
        // The trial summons are numbered from 100,000.
        ++(std::stoull(line.substr(sequence + 11)) < 100'000u ? live : trials);
    }
    EXPECT_GT(live, 0u) << "the live battle's summons are written";
    EXPECT_GT(trials, 0u) << "so are the trial summons of the look-ahead";
}

// The auto-play's checks and the tiles its summons take are written to a
// kept play log, and a run that keeps none has nothing written.
TEST_F(LookAheadTest, TheAutoPlaysChecksAndTheTileChangesGoToAKeptPlayLogOnly) {
    struct Case {
        bool kept;
        const char* run;
    };
    for (const Case& run : {Case{true, "the play log kept"}, Case{false, "no play log kept"}}) {
        Reset();
        CopyRepositorySheets();
        engine().random().Seed(7);
        Debug::SetPlayLogKept(run.kept);
        Start(kThreeLaneAI);
        manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
        Debug::ClearLogSave();
        RunSeconds(30);
        Debug::SetPlayLogKept(true);
        ASSERT_TRUE(autoPlay->isFirstSummonProcessed()) << run.run;
        const auto written = [](const char* text) {
            size_t count = 0;
            for (const std::string& line : Debug::saveLogList()) count += line.find(text) != std::string::npos;
            return count;
        };
        const size_t checks = written("[ReactionBattleAIProcess] Checking start.");
        const size_t requests = written("RequestTileChange ChangeTimeTicks : ");
        const size_t changes = written("\tTileChange ChangeTimeTicks : ");
        if (run.kept) {
            EXPECT_GT(checks, 0u) << run.run;
            EXPECT_EQ(checks, written("[ReactionBattleAIProcess] Checking end.")) << run.run;
            EXPECT_GT(requests, 0u) << run.run;
            EXPECT_GT(changes, 0u) << run.run;
        } else {
            EXPECT_EQ(Debug::saveLogList(), std::vector<std::string>{}) << run.run;
        }
    }
}

TEST_F(LookAheadTest, TheAutoPlayDecidesFirstBetweenSixAndEightSecondsAndRestoresTheCloneCounter) {
    Start(kThreeLaneAI);
    manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
    ASSERT_NE(autoPlay, nullptr) << "made on first request outside repeat story battles";
    const int64_t firstCheck = autoPlay->nextCheckTime();
    EXPECT_GE(firstCheck, 60'000'000);
    EXPECT_LT(firstCheck, 80'000'000);
    const int cloneNo = StorageBattle::instance().cloneNo();
    const uint64_t me = StorageBattle::instance().myUserNo();
    const auto mine = [&] {
        std::vector<Summon> own;
        for (const Summon& summon : summons)
            if (summon.userNo == me) own.push_back(summon);
        return own;
    };
    RunSeconds(5.9);
    EXPECT_TRUE(mine().empty());
    EXPECT_FALSE(autoPlay->isFirstSummonProcessed());
    RunSeconds(2.2);
    ASSERT_EQ(mine().size(), 1u) << "at 8 mana the best card is played whatever its gain";
    EXPECT_GT(mine()[0].requestedAtTicks, firstCheck);
    EXPECT_LE(mine()[0].requestedAtTicks, firstCheck + 500'000);
    EXPECT_TRUE(autoPlay->isFirstSummonProcessed());
    EXPECT_EQ(autoPlay->nextCheckTime(), firstCheck + ReactionBattleAIProcess::NEXT_CHECK_NORMAL);
    EXPECT_EQ(StorageBattle::instance().cloneNo(), cloneNo);
    EXPECT_FALSE(autoPlay->basicEvaluationData().IsUsableData()) << "doing nothing has no lane";
}

// Under a networked battle's connection warning the auto-play decides
// nothing, even when its decision is due and its cards are affordable.
TEST_F(LookAheadTest, TheAutoPlayOfANetworkedBattleRestsWhileItsWarningShows) {
    class Networked : public NormalMultiBattleManager {
    public:
        using NormalMultiBattleManager::NormalMultiBattleManager;
        void Play(const TileTable& tiles, bool warning) {
            EditTiles() = _fixedTileList = tiles;
            _playState = PlayState::PLAYING;
            _isPingLimit = warning;
        }
    };
    Start(kThreeLaneAI);
    const std::shared_ptr<UserData> me = StorageBattle::instance().GetMyUserData();
    me->inGameUserData()->SetManaValue(10);
    for (const bool warning : {true, false}) {
        SCOPED_TRACE(warning ? "warning" : "no warning");
        auto networked = BattleManagerBase::Create<Networked>(std::make_shared<testsupport::ScriptedBattleLink>());
        networked->InitializeBattleManager();
        networked->Play(manager->tileList(), warning);
        int asked = 0;
        const BattleAIPlayer::Setup setup{me, kThreeLaneAI, &networked->tileList(), &networked->tileList(),
                                          [&asked](uint64_t, LineType, int, const CardData*, int64_t) {
                                              ++asked;
                                              return true;
                                          },
                                          networked.get()};
        ReactionBattleAIProcess play(setup);
        play.SetInGameBattleInfoData();
        // Past the first decision, which is due within 8 s.
        play.UpdateAIData(kSecond / 10, 9 * kSecond, 0, false);
        EXPECT_EQ(play.isFirstSummonProcessed(), !warning);
        EXPECT_EQ(asked, warning ? 0 : 1);
    }
}

// The auto-play weighs a card that arrives after its run ends as the run
// without a summon: what the others do cannot tell the two apart.
TEST_F(LookAheadTest, ACardArrivingAfterTheRunLosesWhatTheRunWithoutASummonLoses) {
    Start(kThreeLaneAI);
    manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
    ASSERT_NE(autoPlay, nullptr);
    const int64_t run = autoPlay->battleSimultaeTimeTick();
    const int64_t arrival =
        BattleAIProcess::BASE_SUMMON_DELAY_TICKS + InGameBattleConfig::instance().adjustSpawnTimeTicks();
    ASSERT_LT(run, arrival) << "the auto-play's run ends before its cards arrive";
    const auto worthLost = [&](const CardData* card, int64_t now, LineType line, int tile) {
        FieldUnitList copy;
        BattleAIProcess::CloneField(manager->fieldUnitList(), copy);
        if (card) autoPlay->SpawnOnField(copy, now + arrival, *card, line, tile);
        std::vector<std::shared_ptr<InGameSummonDataBase>> dead;
        BattleAIProcess::SubModule stepper;
        const int cloneNo = StorageBattle::instance().cloneNo();
        stepper.RunModule(manager->formation(), copy, dead, run, BattleAIProcess::SYNC_TIME, now);
        StorageBattle::instance().SetCloneSeqNo(cloneNo);
        float worth = 0;
        for (const auto& object : dead) worth += autoPlay->GetValue(*object);
        return std::pair{worth, dead.size()};
    };
    InGameDeckData& deck = *autoPlay->aiUserData()->inGameUserData()->inGameDeckData();
    size_t tried = 0, losses = 0;
    // Over a stretch of the battle in which objects die.
    for (int second = 0; second < 30; ++second) {
        RunSeconds(1.0);
        const int64_t now = manager->battleTimer().playTimeTicks();
        const auto without = worthLost(nullptr, now, LineType::NONE, 0);
        losses += without.second;
        for (int position = 0; position < 4; ++position) {
            const auto slot = deck.GetCardBySlotInOrderDeck(position);
            const auto card = slot ? slot->mainCard() : nullptr;
            if (!card || card->cardTableData()->unitSummonType() == UnitSummonType::Spell) continue;
            // Anywhere along the lanes, amid the fighting too.
            for (LineType line : {LineType::Top, LineType::Middle, LineType::Bottom})
                for (int tile = 1; tile <= 8; ++tile) {
                    ++tried;
                    EXPECT_EQ(worthLost(card.get(), now, line, tile), without)
                        << "card " << card->tableNo() << " on tile " << tile << " at " << now;
                }
        }
    }
    EXPECT_GT(tried, 0u);
    EXPECT_GT(losses, 0u) << "the runs see objects die";
}

// A card row whose return-mana cell is left blank ("-1") lists fewer return
// manas than units: a tried card's object then returns none, as the live
// summon's does, instead of reading past the row's list.
TEST_F(LookAheadTest, ATriedCardWithoutItsReturnManaCellsReturnsNone) {
    EditRow("tabledata/51_Card", 101, {{"returnMana1", "-1"}});
    Start(kThreeLaneAI);
    manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
    ASSERT_NE(autoPlay, nullptr);
    RunSeconds(0.1);
    const InGameDeckData& deck = *autoPlay->aiUserData()->inGameUserData()->inGameDeckData();
    std::shared_ptr<CardData> card;
    for (int position = 0; position < 4 && !card; ++position)
        if (const auto slot = deck.GetCardBySlotInOrderDeck(position); slot && slot->mainCard()->tableNo() == 101)
            card = slot->mainCard();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->cardTableData()->returnManaList().empty());
    FieldUnitList copy;
    BattleAIProcess::CloneField(manager->fieldUnitList(), copy);
    autoPlay->SpawnOnField(copy, manager->battleTimer().playTimeTicks(), *card, LineType::Middle, 1);
    const auto tried = copy.find(100'000);
    ASSERT_NE(tried, copy.end());
    EXPECT_EQ(tried->second->returnMana(), 0.0f);
    EXPECT_EQ(copy.size(), manager->fieldUnitList().size() + 1);
}

TEST_F(LookAheadTest, TheWorthOfTheDeadIsSeenFromTheAutoPlaysSide) {
    Start(kThreeLaneAI);
    manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
    ASSERT_NE(autoPlay, nullptr);
    RunSeconds(0.1);
    float ownCamp = 0, theirCamp = 0, ownGuardian = 0, theirGuardian = 0;
    for (const auto& [seq, object] : manager->fieldUnitList()) {
        const bool own = object->teamDirection() == autoPlay->aiTeamDirection();
        const float value = autoPlay->GetValue(*object);
        if (object->summonType() == UnitSummonType::Camp) (own ? ownCamp : theirCamp) = value;
        if (object->summonType() == UnitSummonType::Guardian) (own ? ownGuardian : theirGuardian) = value;
    }
    EXPECT_EQ(ownCamp, -90.0f);
    EXPECT_EQ(theirCamp, 100.0f);
    EXPECT_EQ(ownGuardian, -40.0f);
    EXPECT_EQ(theirGuardian, 50.0f);
    const auto unit = manager->AddUnit(UnitSpawn(OpponentNo(), 900, 104, LineType::Middle, 8, 0, 2.0f));
    ASSERT_TRUE(unit);
    EXPECT_FLOAT_EQ(autoPlay->GetValue(*unit), 1.5f * 1.3f * 2.0f);
}

}  // namespace

namespace {

TEST_F(LookAheadTest, ACardIsAffordableFromATenthOfAManaBelowItsCost) {
    Start(kThreeLaneAI);
    manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
    ASSERT_NE(autoPlay, nullptr);
    RunSeconds(0.1);
    InGameUserData& me = *autoPlay->aiUserData()->inGameUserData();
    int cheapest = 100;
    for (int position = 0; position < 4; ++position)
        if (const auto slot = me.inGameDeckData()->GetCardBySlotInOrderDeck(position))
            cheapest = std::min(cheapest, slot->mainCard()->cardTableData()->summonCost());
    const int64_t due = autoPlay->nextCheckTime();
    me.SetManaValue(static_cast<float>(cheapest) - 0.15f);
    EXPECT_FALSE(autoPlay->UpdateAIData(500'000, due + 1, 0, false));
    EXPECT_EQ(autoPlay->nextCheckTime(), due) << "nothing affordable: tried again next step";
    me.SetManaValue(static_cast<float>(cheapest) - 0.05f);
    autoPlay->UpdateAIData(500'000, due + 1, 0, false);
    EXPECT_NE(autoPlay->nextCheckTime(), due) << "the decision ran";
    EXPECT_TRUE(autoPlay->nextCheckTime() == due + ReactionBattleAIProcess::NEXT_CHECK_NORMAL ||
                autoPlay->nextCheckTime() == due + ReactionBattleAIProcess::NEXT_CHECK_BY_SUMMON_FAILED);
}

}  // namespace

namespace {

// Beside the opponent's barracks (card 108, spawning card 9's footman), the
// auto-play weighs the run without a summon only when something reads it if
// the footmen are worth nothing dead, and first thing otherwise: the two
// choose alike, card for card and tile for tile.
TEST_F(LookAheadTest, BesideASpawnerTheRunWithoutASummonIsWeighedWhenReadAsIfWeighedFirst) {
    const auto play = [&](const char* minionMana) {
        Reset();
        CopyRepositorySheets();
        EditRow("tabledata/110_Unit", 8, {{"minionNo", "9"}});
        EditRow("tabledata/51_Card", 9, {{"returnMana1", minionMana}});
        summons.clear();
        engine().random().Seed(7);
        Start(kThreeLaneAI);
        manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
        bool spawnerSeen = false;
        for (int second = 0; second < 90; ++second) {
            RunSeconds(1.0);
            for (const auto& [seq, object] : manager->fieldUnitList())
                spawnerSeen = spawnerSeen || (object->maySpawn() && object->teamDirection() != autoPlay->aiTeamDirection());
        }
        EXPECT_TRUE(spawnerSeen) << "the barracks stood while the auto-play decided";
        const uint64_t me = StorageBattle::instance().myUserNo();
        std::vector<std::string> own;
        for (const Summon& summon : summons)
            if (summon.userNo == me)
                own.push_back(std::to_string(summon.requestedAtTicks) + " card " + std::to_string(summon.cardTableNo) +
                              " " + EnumName(summon.line) + " " + std::to_string(summon.tileNo));
        return own;
    };
    const std::vector<std::string> whenRead = play("0");
    const std::vector<std::string> first = play("0.001");
    EXPECT_EQ(whenRead, first);
    EXPECT_GE(first.size(), 5u) << "the auto-play played through the stretch";
}

}  // namespace

namespace {

// A tanker card tried while the auto-play has no tanker of its own on the
// field takes a bonus over the run without a summon; with one of its own
// there, it takes none. Other units take none either way. The fixture's
// cards arrive after the run, so each tried unit is worth that run plus its
// bonus.
TEST_F(LookAheadTest, ATankerCardTakesItsBonusOnlyWhileTheFieldHoldsNoOwnTanker) {
    constexpr int kKnightCard = 103;  // unit 3, a tanker
    for (const bool ownTanker : {false, true}) {
        Reset();
        CopyRepositorySheets();
        engine().random().Seed(7);
        Start(kThreeLaneAI);
        manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
        ASSERT_NE(autoPlay, nullptr);
        RunSeconds(0.1);
        if (ownTanker) {
            ASSERT_TRUE(manager->AddUnit(UnitSpawn(StorageBattle::instance().myUserNo(), 900, kKnightCard,
                                                   LineType::Middle, 2, 0)));
        }
        autoPlay->aiUserData()->inGameUserData()->SetManaValue(6.5f);
        const int64_t due = autoPlay->nextCheckTime();
        autoPlay->UpdateAIData(500'000, due + 1, 0, false);
        ASSERT_NE(autoPlay->nextCheckTime(), due) << "the decision ran";
        const float basic = autoPlay->basicEvaluationData().evaluationValue();
        bool knightTried = false, otherUnitTried = false;
        for (const auto& record : autoPlay->evaluationDataList()) {
            if (!record.IsUsableData() ||
                record.cardData()->cardTableData()->unitSummonType() != UnitSummonType::Unit)
                continue;
            const bool knight = record.cardData()->tableNo() == kKnightCard;
            (knight ? knightTried : otherUnitTried) = true;
            const float bonus = knight && !ownTanker ? ReactionBattleAIProcess::FIELD_HAS_NOT_TANKER_EVALUATION_ADDITIONAL_VALUE
                                                     : 0.0f;
            EXPECT_FLOAT_EQ(record.evaluationValue() - basic, bonus)
                << "card " << record.cardData()->tableNo() << (ownTanker ? " beside an own tanker" : "");
        }
        EXPECT_TRUE(knightTried) << "the hand holds the knight";
        EXPECT_TRUE(otherUnitTried) << "the hand holds another unit";
    }
}

}  // namespace

namespace {

// Beside a tanker of its own every card the auto-play tries is worth just
// the run without a summon (its cards arrive after the run): of the tied
// cards, the one of the lowest hand position is played at the mana limit.
TEST_F(LookAheadTest, OfCardsOfEqualWorthTheLowestHandPositionIsPlayed) {
    engine().random().Seed(7);
    Start(kThreeLaneAI);
    manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
    ASSERT_NE(autoPlay, nullptr);
    RunSeconds(0.1);
    const uint64_t me = StorageBattle::instance().myUserNo();
    ASSERT_TRUE(manager->AddUnit(UnitSpawn(me, 900, 103, LineType::Middle, 2, 0)));
    autoPlay->aiUserData()->inGameUserData()->SetManaValue(ReactionBattleAIProcess::MANA_LIMIT);
    summons.clear();
    const int64_t due = autoPlay->nextCheckTime();
    EXPECT_TRUE(autoPlay->UpdateAIData(500'000, due + 1, 0, false));
    const float basic = autoPlay->basicEvaluationData().evaluationValue();
    // Each tied card as it would be summoned: card, lane and tile, in hand order.
    std::vector<std::string> tied;
    const auto summoned = [](int card, LineType line, int tile) {
        return std::to_string(card) + " " + EnumName(line) + " " + std::to_string(tile);
    };
    for (const auto& record : autoPlay->evaluationDataList()) {
        if (!record.IsUsableData()) continue;
        EXPECT_EQ(record.evaluationValue(), basic) << "card " << record.cardData()->tableNo();
        tied.push_back(summoned(record.cardData()->tableNo(), record.lineType(), record.tileNo()));
    }
    ASSERT_GE(tied.size(), 2u) << "a tie to break";
    ASSERT_NE(tied.front(), tied.back()) << "the first and the last tell apart";
    std::vector<std::string> played;
    for (const Summon& summon : summons)
        if (summon.userNo == me) played.push_back(summoned(summon.cardTableNo, summon.line, summon.tileNo));
    EXPECT_EQ(played, std::vector<std::string>{tied.front()});
}

// The knight, the only tanker of the hand, leads the others by exactly the
// benefit asked for: the run without a summon decides through the rounding
// of its value. An opposing object dying in the run worth 1.5 * 1.3 * 1.5
// tips it (the knight's lead rounds up past the benefit); one worth
// nothing, a whole number of halves, leaves the lead exact, and the knight
// unplayed, whether the run is weighed or not.
TEST_F(LookAheadTest, AWorthInHalvesLeavesTheTankersTieExactAndAnyOtherWorthIsWeighed) {
    constexpr int kKnightCard = 103;
    for (const float returnMana : {0.0f, 1.5f}) {
        Reset();
        CopyRepositorySheets();
        summons.clear();
        engine().random().Seed(7);
        Start(kThreeLaneAI);
        manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
        ASSERT_NE(autoPlay, nullptr);
        RunSeconds(0.1);
        manager->PutObject(5'000, std::make_shared<SteppedWorthObject>(3, autoPlay->userTeamDirection(), returnMana));
        autoPlay->aiUserData()->inGameUserData()->SetManaValue(6.5f);
        const int64_t due = autoPlay->nextCheckTime();
        autoPlay->UpdateAIData(500'000, due + 1, 0, false);
        ASSERT_NE(autoPlay->nextCheckTime(), due) << "the decision ran";
        const float worth = 1.5f * 1.3f * returnMana;
        EXPECT_EQ(autoPlay->basicEvaluationData().evaluationValue(), worth) << "mana " << returnMana;
        bool knightPlayed = false;
        for (const Summon& summon : summons)
            knightPlayed = knightPlayed || (summon.userNo == StorageBattle::instance().myUserNo() &&
                                            summon.cardTableNo == kKnightCard);
        EXPECT_EQ(knightPlayed, returnMana != 0) << "mana " << returnMana;
    }
}

}  // namespace
