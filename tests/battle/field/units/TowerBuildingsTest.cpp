#include <gtest/gtest.h>

#include "battle/field/units/KindField.h"
#include "battle/units/TowerBuildings.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"

namespace {

using namespace krov;

// The sample tower (unit 7) made the beam tower: bands of 2, 4 and 6 tiles
// with the rates 3, 2 and 1.5, a beam every 0.8 s.
class TowerBuildingsTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kBeam = 30, kAhead = 40, kBehind = 50;

    void SetUp() override {
        KindField::SetUp();
        SetTiming(7, UnitSummonType::Building);
        SetTiming(1, UnitSummonType::Unit);
        SetUnitCells(7, {{"createType", "57"}, {"propertyValue1", "2"}, {"propertyValue2", "4"},
                         {"propertyValue3", "6"}, {"propertyValue4", "3"}, {"propertyValue5", "2"},
                         {"propertyValue6", "1.5"}});
    }
};

TEST_F(TowerBuildingsTest, TheInnermostBandHoldingTheDistanceGivesTheRate) {
    Place(kBeam, 7, 107, UnitSummonType::Building, kMe, LineType::Middle, 3, 10 * kStep);
    StepFor(1);
    const auto* beam = Object<InGameBuildingZephraneData>(kBeam);
    ASSERT_NE(beam, nullptr);
    const int tile = StageManager::instance().convertTileSize();
    for (const auto& [tiles, rate] : std::vector<std::pair<int, float>>{{0, 3}, {1, 3}, {2, 3}, {3, 2}, {5, 1.5f},
                                                                         {6, 1.5f}, {7, 1}})
        EXPECT_EQ(beam->DamageRateAt(tiles * tile), rate) << tiles;
}

TEST_F(TowerBuildingsTest, TheBeamHitsWhatIsAheadOfItAndNeverWhatIsBehind) {
    Place(kBeam, 7, 107, UnitSummonType::Building, kMe, LineType::Middle, 3, 10 * kStep);
    Place(kAhead, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 4, 10 * kStep);
    Place(kBehind, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 9, 10 * kStep);
    StepFor(1);
    ASSERT_LT(Object(kBehind)->curPositionX(), Object(kBeam)->curPositionX());
    const int ahead = Object(kAhead)->curHP(), behind = Object(kBehind)->curHP();
    StepFor(50);  // the beam's damage lands 1.1 s after it fires
    EXPECT_LT(Object(kAhead)->curHP(), ahead);
    EXPECT_EQ(Object(kBehind)->curHP(), behind);
    testsupport::CopiedField copy(*manager);
    for (int i = 0; i < 40; ++i) {
        StepFor(1);
        copy.Step(kStep, now);
        for (const uint64_t seq : {kBeam, kAhead}) {
            if (!Object(seq)) continue;
            ASSERT_EQ(testsupport::Trace(*copy.field.at(seq)), testsupport::Trace(*Object(seq))) << i;
        }
    }
}

}  // namespace
