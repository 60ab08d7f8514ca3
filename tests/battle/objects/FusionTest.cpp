#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/objects/InGameFusionUnitData.h"
#include "battle/objects/views/UnitViewTimingReader.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"

namespace {

using namespace krov;
using Protocol::TeamDirection;

constexpr int64_t kStep = 500'000;

// The sample fusion row 1: units 1 and 2 within 2 tiles fuse into card 113.
class FusionTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
    }

    std::shared_ptr<InGameFusionUnitData> Add(uint64_t seq, int unitTableNo, int x, uint64_t owner = kMe,
                                              LineType line = LineType::Middle) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(seq, unitTableNo, 1, UnitSummonType::Unit,
                                                      CardDifferentiateType::NONE, 0.0f, 0.0f, 1));
        const UnitSpawnData spawn(owner, 70 + seq, 100 + unitTableNo, units, 0, 1, line, 0, "", 0, 0,
                                  UnitSpawnType::Clone, 0);
        auto unit = InGameSummonDataBase::Create<InGameFusionUnitData>(
            field, seq, spawn, 0, 1'000, 0, [this](const UnitSpawnData& made) { spawned.push_back(made); });
        unit->SetPositionX(x);
        field[seq] = unit;
        return unit;
    }
    void Step(int step) {
        for (const auto& [seq, unit] : field) unit->UpdateState(kStep, step * kStep);
    }

    FieldUnitList field;
    std::vector<UnitSpawnData> spawned;
};

TEST_F(FusionTest, NearestPartnersFuseHalfwayBetweenThem) {
    const auto a = Add(1, 1, 1'000);
    const auto b = Add(2, 2, 2'400);
    // Without view timings the destruction takes no time: both leave in the step they fuse.
    Step(1);
    EXPECT_EQ(a->destroyType(), Protocol::DestroyType::FUSION_BASE);
    EXPECT_EQ(b->destroyType(), Protocol::DestroyType::FUSION_TARGET);
    EXPECT_EQ(a->fusionUnitSpawnData().posX(), 1'700);
    EXPECT_EQ(a->fusionUnitSpawnData().cardTableNo(), 113);
    EXPECT_EQ(a->state(), UnitState::Remove);
    EXPECT_EQ(b->state(), UnitState::Remove) << "marked by the base, then its own test in the same step";
    ASSERT_EQ(spawned.size(), 1u) << "only the base spawns";
    EXPECT_EQ(spawned[0].spawnType(), UnitSpawnType::Fusion);
    EXPECT_EQ(spawned[0].forcedPositionX(), 1'700);
    EXPECT_EQ(spawned[0].cardTableNo(), 113);
    EXPECT_EQ(spawned[0].spawnTimeTicks(), 0) << "dated when the destruction ended";
}

TEST_F(FusionTest, OnlyMutualNearestPartnersFuse) {
    const auto a = Add(1, 1, 1'000);
    const auto b = Add(2, 2, 2'000);
    const auto c = Add(3, 1, 2'600);
    Step(1);
    EXPECT_EQ(a->destroyType(), Protocol::DestroyType::NONE_DT);
    EXPECT_EQ(b->destroyType(), Protocol::DestroyType::FUSION_BASE);
    EXPECT_EQ(c->destroyType(), Protocol::DestroyType::FUSION_TARGET);
}

TEST_F(FusionTest, NoFusionAcrossLinesTeamsOrTheSameUnit) {
    const auto a = Add(1, 1, 1'000);
    Add(2, 1, 1'200);
    Add(3, 2, 1'300, kThem);
    Add(4, 2, 1'300, kMe, LineType::Top);
    Step(1);
    EXPECT_EQ(a->destroyType(), Protocol::DestroyType::NONE_DT);
    int distance = INT_MAX;
    EXPECT_EQ(a->GetFusionTargetUnit(distance, a.get(), a.get()), nullptr);
}

// A look-ahead copy taken while the base's destruction runs keeps what the
// fusion decided, and sends the same fused unit when the destruction ends.
TEST_F(FusionTest, ACopyMidDestructionSpawnsTheSameFusedUnit) {
    // Half a second of destruction for both partners.
    StorageUnit::instance().ClearData();
    for (int unit : {1, 2}) {
        const auto timing = UnitViewTimingReader::Parse(R"({"components": [{"type": "KrovUnitController",
          "attackAnimationData": {"animationPlayTime": 0.8, "attackTriggerTime": 0.3, "damageTriggerTime": 0,
                                  "multiAttackTriggerTimeList": [], "bulletOriginObjectList": []},
          "fusionDestroyAnimationTime": 0.5}]})", "test");
        ASSERT_TRUE(timing);
        StorageUnit::instance().AddUnitControllerData(UnitSummonType::Unit, unit, *timing);
    }
    const auto base = Add(1, 1, 1'000);
    Add(2, 2, 2'400);
    Step(1);
    ASSERT_EQ(base->state(), UnitState::FusionDestroy);
    ASSERT_TRUE(base->fusionUnitSpawnData().isDataSet());

    auto copy = std::dynamic_pointer_cast<InGameFusionUnitData>(base->Clone());
    ASSERT_TRUE(copy);
    FieldUnitList copiedField;
    copiedField.emplace(1, copy);
    std::vector<UnitSpawnData> copySpawned;
    copy->ChangedFieldAndDelegate(copiedField, [&](const UnitSpawnData& made) { copySpawned.push_back(made); });
    EXPECT_EQ(copy->fusionUnitSpawnData().cardTableNo(), 113);
    EXPECT_EQ(copy->fusionUnitSpawnData().posX(), 1'700);
    for (int step = 2; step <= 12; ++step) {
        Step(step);
        copy->UpdateState(kStep, step * kStep);
    }
    ASSERT_EQ(spawned.size(), 1u);
    ASSERT_EQ(copySpawned.size(), 1u);
    EXPECT_EQ(copySpawned[0].cardTableNo(), spawned[0].cardTableNo());
    EXPECT_EQ(copySpawned[0].forcedPositionX(), spawned[0].forcedPositionX());
    EXPECT_EQ(copySpawned[0].spawnTimeTicks(), spawned[0].spawnTimeTicks());
}

}  // namespace
