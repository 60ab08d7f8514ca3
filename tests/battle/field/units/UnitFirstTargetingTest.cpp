#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "battle/field/units/KindField.h"
#include "battle/units/UnitFirstTargeting.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"

namespace {

using namespace krov;

// An archer (unit 2, reach 5 tiles) of the player against an opponent's
// footman (seq 20) and, nearer to it, the opponent's tower (unit 7, seq 30).
class UnitFirstTargetingTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kArcher = 10, kFootman = 20, kTower = 30;

    void SetUp() override {
        KindField::SetUp();
        for (int unit : {1, 2, 7}) SetTiming(unit, unit == 7 ? UnitSummonType::Building : UnitSummonType::Unit);
    }
    uint64_t TargetAfterArrival(const char* archerCreateType) {
        SetUnitCells(2, {{"createType", archerCreateType}});
        Place(kArcher, 2, 102, UnitSummonType::Unit, kMe, LineType::Middle, 2, 10 * kStep);
        Place(kFootman, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 4, 10 * kStep);
        Place(kTower, 7, 107, UnitSummonType::Building, kThem, LineType::Middle, 6, 10 * kStep);
        StepFor(12);
        const auto* archer = Object(kArcher);
        EXPECT_EQ(archer->state(), UnitState::Attack);
        return archer->attackFirstTargetUnitSeq();
    }
};

TEST_F(UnitFirstTargetingTest, AUnitEarlierInSequenceOrderWinsOverANearerBuilding) {
    EXPECT_EQ(TargetAfterArrival("38"), kFootman);
    EXPECT_NE(Object<InGameUnitSaffronelData>(kArcher), nullptr);
}

TEST_F(UnitFirstTargetingTest, APlainUnitTakesTheNearerBuilding) { EXPECT_EQ(TargetAfterArrival("1"), kTower); }

TEST_F(UnitFirstTargetingTest, EverySearchTellsTheViewEvenWhenItFindsNothing) {
    SetUnitCells(2, {{"createType", "38"}});
    Place(kArcher, 2, 102, UnitSummonType::Unit, kMe, LineType::Middle, 2, 10 * kStep);
    StepFor(1);
    std::vector<uint64_t> told;
    Object(kArcher)->setSetAttackTargetDelegate([&](uint64_t seq) { told.push_back(seq); });
    StepFor(14);
    EXPECT_EQ(told, std::vector<uint64_t>(told.size(), 0));
    EXPECT_GE(told.size(), 4u) << "arrival and every walking step";
}

// The archer's row filters its targets by their layer and kind: the
// footman (unit 1) and the tower (unit 7, nearer) both stand within reach.
TEST_F(UnitFirstTargetingTest, TheRowsLayerAndKindFiltersChooseAmongTargetsInReach) {
    struct Case {
        const char* name;
        const char* layer;  // the archer's: the flying type its targets must have
        std::array<const char*, 3> kinds;  // the archer's target kinds
        const char* footmanLayer;
        uint64_t chosen;
    };
    const Case cases[] = {
        {"any kind", "0", {"6", "-1", "-1"}, "1", kTower},
        {"units only", "0", {"1", "-1", "-1"}, "1", kFootman},
        {"units among unlisted kinds", "0", {"-1", "1", "7"}, "1", kFootman},
        {"buildings only", "0", {"5", "0", "-1"}, "1", kTower},
        {"no kind listed", "0", {"0", "-1", "-1"}, "1", 0},
        {"flying only", "2", {"6", "-1", "-1"}, "2", kFootman},
        {"ground only", "1", {"6", "-1", "-1"}, "2", kTower},
        {"flying units only, none flies", "2", {"1", "-1", "-1"}, "1", 0},
    };
    for (const Case& c : cases) {
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        SetUnitCells(2, {{"attackPossibleFlyingType", c.layer},
                         {"attackPossibleSummonType1", c.kinds[0]},
                         {"attackPossibleSummonType2", c.kinds[1]},
                         {"attackPossibleSummonType3", c.kinds[2]}});
        SetUnitCells(1, {{"flyingType", c.footmanLayer}});
        Reset();  // the rows read again
        Place(kArcher, 2, 102, UnitSummonType::Unit, kMe, LineType::Middle, 2, 10 * kStep);
        Place(kFootman, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 4, 10 * kStep);
        Place(kTower, 7, 107, UnitSummonType::Building, kThem, LineType::Middle, 6, 10 * kStep);
        StepFor(12);
        EXPECT_EQ(Object(kArcher)->attackFirstTargetUnitSeq(), c.chosen) << c.name;
    }
}

// A splash that strikes every opponent near its main target strikes each
// once, however many stand there.
TEST_F(UnitFirstTargetingTest, ASplashStrikesEveryOpponentAroundItsTargetOnce) {
    for (const int opponents : {3, 12}) {
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        SetUnitCells(2, {{"targetCount", "0"}, {"strikeRange", "4"}});
        Reset();  // the rows read again
        Place(kArcher, 2, 102, UnitSummonType::Unit, kMe, LineType::Middle, 2, 10 * kStep);
        for (int k = 0; k < opponents; ++k)
            Place(kFootman + static_cast<uint64_t>(k), 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 4,
                  10 * kStep);
        // Out of every reach on another line: its hit points stay full.
        constexpr uint64_t kUnstruck = 99;
        Place(kUnstruck, 1, 101, UnitSummonType::Unit, kThem, LineType::Top, 8, 10 * kStep);
        int struck = 0;
        for (int step = 0; step < 80 && struck == 0; ++step) {
            StepFor(1);
            for (int k = 0; k < opponents; ++k) {
                const auto* footman = Object(kFootman + static_cast<uint64_t>(k));
                struck += footman && footman->curHP() < Object(kUnstruck)->curHP() ? 1 : 0;
            }
        }
        EXPECT_EQ(struck, opponents);
        const auto* first = Object(kFootman);
        for (int k = 1; k < opponents; ++k)
            EXPECT_EQ(Object(kFootman + static_cast<uint64_t>(k))->curHP(), first->curHP()) << opponents << " " << k;
    }
}

}  // namespace
