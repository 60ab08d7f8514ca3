// Fixed battles replayed step by step: a hash of every object's state after
// every frame (sequence, state, lane, position, tile, team, hit points,
// shield, targets), the tile owners and the player's mana. A change of the
// step that keeps its results keeps these hashes; the constants are the
// hashes of the step as first written.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "BattleRun.h"
#include "HeadlessBattleFixture.h"
#include "battle/ai/BattleAIRecords.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/objects/InGameObjDataBase.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "battle/objects/views/UnitViewTimingReader.h"
#include "support/SourcePaths.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableSingleton.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace {

using namespace krov;

// A 64-bit FNV-1a hash: each byte is XORed in and the sum multiplied by the FNV prime, so the
// value depends on the order of the Add calls as well as on their contents. Adding, dropping or
// reordering a call changes every recorded constant in this file.
class TraceHash {
public:
    // Hashes the object's memory bytes, so the width of T counts: the same number added as an int
    // and as an int64_t gives different hashes. Enums are cast to int by the callers to keep their
    // width fixed. Pass plain scalars only, since padding bytes or pointers would make the result
    // vary between runs.
    template <class T>
    void Add(T value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char b : bytes) _hash = (_hash ^ b) * 1099511628211ull;
    }
    // The size goes in first, so a unit that appears or vanishes shows even before its fields are
    // read. Objects follow in the container's own iteration order.
    void AddField(const FieldUnitList& field) {
        Add(field.size());
        for (const auto& [seq, object] : field) {
            Add(seq);
            Add(static_cast<int>(object->state()));
            Add(static_cast<int>(object->curLine()));
            Add(object->curPositionX());
            Add(object->curTileNo());
            Add(static_cast<int>(object->teamDirection()));
            // An object that is not an InGameObjDataBase contributes its first six values and
            // nothing more.
            if (const auto* fighter = dynamic_cast<const InGameObjDataBase*>(object.get())) {
                Add(fighter->curHP());
                Add(fighter->curShieldHP());
                Add(fighter->trackingTargetUnitSeq());
                Add(fighter->attackTrackingTargetUnitSeq());
                Add(fighter->attackFirstTargetUnitSeq());
                Add(fighter->specialFirstTargetUnitSeq());
            }
        }
    }
    uint64_t value() const { return _hash; }

private:
    // The FNV offset basis, which is also the value of a hash that was given nothing.
    uint64_t _hash = 14695981039346656037ull;
};

// The animation timings of every card's units, from their views.
void RegisterEveryUnitTiming() {
    // A unit that already has data is skipped, so one linked from several cards is read once and
    // keeps the summon type of the first card that yields a timing. Units whose view gives no
    // timing stay unregistered.
    StorageUnit& units = StorageUnit::instance();
    for (const auto& [no, card] : TableCard::GetSheet())
        for (const int unitNo : card->unitLinkList())
            if (!units.HasControllerData(unitNo))
                if (const auto timing = UnitViewTimingReader::Read(unitNo))
                    units.AddUnitControllerData(card->unitSummonType(), unitNo, *timing);
}

class BattleTraceTest : public testsupport::HeadlessBattleFixture {
protected:
    BattleTraceTest() : HeadlessBattleFixture("krov-trace") {}
};

TEST_F(BattleTraceTest, TheTrainingBattleStepsAsRecorded) {
    // Seed to expected hash. Both seeds run on the same engine and clock, in ascending key order,
    // while the hash and the frame count start afresh for each.
    const std::map<uint64_t, uint64_t> recorded = {{1, 11203939799648488694ull}, {5, 7755730663497807822ull}};
    for (const auto& [seed, expected] : recorded) {
        TraceHash hash;
        // Counts every call of nextFrame, including those that add nothing to the hash.
        long frames = 0;
        // The frames of the battle up to its end; the result screen's frames that follow do not count.
        const auto nextFrame = [&] {
            // Without a current battle the cast yields null and the frame is not hashed. The state
            // is sampled before the clock moves on, so each sample shows what the previous frame
            // left.
            const auto* manager = dynamic_cast<const BattleManagerBase*>(BattleFieldQueries::Current());
            if (manager && manager->playState() != PlayState::GAME_RESULT) {
                hash.AddField(manager->fieldUnitList());
                for (const auto& [line, owners] : manager->tileList())
                    for (const auto owner : owners) hash.Add(static_cast<int>(owner));
                // Mana is left out of a frame while the user's battle data does not exist.
                if (const auto me = StorageBattle::instance().GetMyUserData(); me && me->inGameUserData())
                    hash.Add(me->inGameUserData()->mana());
            }
            ++frames;
            // Time advances by a fixed amount instead of real time, for example 1/60 s at a target
            // rate of 60, so the machine's speed has no effect on the trace.
            clock->Advance(1.0 / engine->targetFrameRate());
            return 0;
        };
        std::ostringstream out, err;
        // A failed run ends the whole test here, so a later seed is not tried; the two
        // expectations below let the loop go on.
        ASSERT_EQ(RunBattle(*engine, nextFrame, {"training", seed, "", ""}, out, err), 0) << err.str();
        // Guards against a battle that stops early and so compares only a short trace.
        EXPECT_GT(frames, 1000);
        EXPECT_EQ(hash.value(), expected) << "seed " << seed;
    }
}

// 200 units of both sides spread over the three lanes among the training
// battle's placements, each at the first level of its card's stats, stepped for 30 s.
TEST_F(BattleTraceTest, ACrowdedFieldStepsAsRecorded) {
    RegisterEveryUnitTiming();
    StorageBattle& battle = StorageBattle::instance();
    battle.SetBattleModeAndRule(BattleModeType::Training, 1);
    battle.SetPlayMode(PlayMode::SINGLE);
    StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::Training, 1);
    const int tileSize = StageManager::instance().convertTileSize();
    const int cards[] = {101, 102, 103, 104, 105, 106, 112, 113, 114};
    FieldUnitList field;
    const LineType lanes[] = {LineType::Top, LineType::Middle, LineType::Bottom};
    // Side, lane and placement repeat every 36 units: the side alternates with k, the lane changes
    // every 2 and the placement every 6. For k = 14 that is card 106, the left side, lane index 1
    // (Middle) and placement 3. As 36 is a multiple of 9, unit 36 repeats unit 0 in card and
    // place, which makes the units crowd.
    for (int k = 0; k < 200; ++k) {
        const TableCardData* card = TableCard::GetData(cards[k % 9]);
        ASSERT_NE(card, nullptr) << cards[k % 9];
        const bool left = k % 2 == 0;
        const LineType lane = lanes[(k / 2) % 3];
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(1000 + k, card->unitLinkList().front(), 1,
                                                      card->unitSummonType(), CardDifferentiateType::NONE, 1.0f, 1.0f,
                                                      card->unitLinkStatList().front()));
        const UnitSpawnData spawn(left ? 0 : 1, 0, cards[k % 9], units, 0, 1, lane, 0, "", 0, 1 + (k / 6) % 6,
                                  UnitSpawnType::None, 0);
        // The map key and the unit's sequence number are both 1000 + k and must stay equal. A null
        // result leaves the unit out, which is why the count is checked after the loop.
        if (auto unit = BattleManagerBase::CreateUnitData(field, 1000 + k, spawn, 0, tileSize, 0, nullptr))
            field.emplace(1000 + k, unit);
    }
    ASSERT_GT(field.size(), 150u);
    BattleAIProcess::SubModule stepper;
    const std::map<int, std::vector<engine::Vec3>> formation;
    std::vector<std::shared_ptr<InGameSummonDataBase>> dead;
    TraceHash hash;
    size_t died = 0;
    // 600 steps over 30 s make 50 ms a step. The time passed in starts at 0 and is computed in 64
    // bits.
    for (int step = 0; step < 600; ++step) {
        stepper.RunModule(formation, field, dead, 2 * BattleAIProcess::SYNC_TIME, BattleAIProcess::SYNC_TIME,
                          step * int64_t{BattleAIProcess::SYNC_TIME});
        // The dead are hashed by sequence number ahead of the field, so the step in which a unit
        // dies and the order of deaths are part of the trace.
        for (const auto& object : dead) hash.Add(object->objSeqNo());
        died += dead.size();
        hash.AddField(field);
    }
    // Shows that the units really fought, which a matching hash alone would not tell when the
    // constant is recorded anew.
    EXPECT_GT(died, 20u);
    EXPECT_EQ(hash.value(), 13715005350869560255ull);
}

}  // namespace
