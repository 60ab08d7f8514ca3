#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/field/units/KindField.h"
#include "framework/enums/UnitState.h"
#include "state/records/battleobjects/UnitStatData.h"

namespace {

using namespace krov;

// The self-centred splash, the summoning knight and the shield-raising fusion
// unit on their rows as shipped: each from the player's first tile of the
// middle line against the opponent's footmen (unit 1), which here neither
// move nor fight, placed relative to the kind as it arrives.
class ShippedKindRowsTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kKind = 10, kFirstFootman = 20;
    static constexpr int64_t kSpawn = 10 * kStep;

    // The kind of unit row `row` (card `card`) and a footman at each offset
    // from the kind's place.
    void Arrive(int row, int card, const std::vector<int>& footmanOffsets) {
        for (const int unit : {row, 1}) SetTiming(unit, UnitSummonType::Unit);
        SetUnitCells(1, {{"moveSpeed", "0"}, {"attackSpeed", "0"}});
        Place(kKind, row, card, UnitSummonType::Unit, kMe, LineType::Middle, 1, kSpawn);
        for (size_t k = 0; k < footmanOffsets.size(); ++k)
            Place(kFirstFootman + k, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 2, kSpawn);
        StepFor(1);
        for (size_t k = 0; k < footmanOffsets.size(); ++k)
            Object(kFirstFootman + k)->SetPositionX(kind()->curPositionX() + footmanOffsets[k]);
        footmanHp = Object(kFirstFootman)->curHP();
        kind()->setAttackDelegate([this] { ++attacks; });
    }
    InGameObjDataBase* kind() const { return Object(kKind); }

    void StepUntil(const std::function<bool()>& done, int steps = 400) {
        for (int i = 0; i < steps && !done(); ++i) StepFor(1);
        ASSERT_TRUE(done());
    }

    int attacks = 0;
    int footmanHp = 0;  // a footman's hit points as it arrives
};

// Its one attack strikes every enemy within one and a half tiles of itself,
// however many: the footman behind it as well as the one just past its
// target, but not the one beyond. Its target stands within its reach; the
// footman behind it does not.
TEST_F(ShippedKindRowsTest, TheSelfCentredSplashStrikesEveryEnemyAroundItself) {
    const std::vector<int> offsets = {2000, 4000, 6000, -4000};
    Arrive(42, 226, offsets);
    std::set<uint64_t> hit;
    StepUntil([&] {
        for (size_t k = 0; k < offsets.size(); ++k)
            if (Object(kFirstFootman + k)->curHP() < footmanHp) hit.insert(kFirstFootman + k);
        return !hit.empty();
    });
    EXPECT_EQ(kind()->attackFirstTargetUnitSeq(), kFirstFootman);
    EXPECT_EQ(hit, (std::set<uint64_t>{kFirstFootman, kFirstFootman + 1, kFirstFootman + 3}));
    EXPECT_EQ(attacks, 1);
}

// As it arrives it brings a footman (card 101, its minion) a tile ahead of
// itself half a second later, and another every ten seconds while it walks
// and fights.
TEST_F(ShippedKindRowsTest, TheSummoningKnightBringsItsMinionAheadOnArrivalAndEveryTenSeconds) {
    Arrive(47, 231, {20'000});
    const int x = kind()->curPositionX();
    StepUntil([this] { return kind()->state() != UnitState::PreSummoning && kind()->state() != UnitState::Summoning; });
    ASSERT_EQ(manager->spawns.size(), 1u);
    const UnitSpawnData first = manager->spawns.back();
    EXPECT_EQ(first.cardTableNo(), 101);
    EXPECT_EQ(first.spawnType(), UnitSpawnType::Clone);
    EXPECT_EQ(first.forcedPositionX(), x + 1000);
    EXPECT_EQ(first.spawnTimeTicks(), kSpawn + 5'000'000);
    StepUntil([this] { return manager->spawns.size() == 2; }, 600);
    EXPECT_EQ(manager->spawns.back().cardTableNo(), 101);
    EXPECT_EQ(manager->spawns.back().spawnTimeTicks(), first.spawnTimeTicks() + 100'000'000);
}

// Each third attack arms it; the next attack's hit on its target raises its
// shield and the shield's ceiling by 1.2 times its attack. The count runs
// on from one target to the next.
TEST_F(ShippedKindRowsTest, TheShieldRaisingFusionUnitRaisesItsShieldAtTheHitAfterItsThirdAttack) {
    Arrive(37, 221, {2000, 2200, 2400});
    const int attack = kind()->unitStatData()->attack();
    std::vector<int> raisedAt;  // the attacks begun when the shield rose
    int shield = kind()->curShieldHP();
    StepUntil([&] {
        if (kind()->curShieldHP() != shield) {
            EXPECT_NEAR(kind()->curShieldHP() - shield, 120 * attack, 1);
            EXPECT_EQ(kind()->curMaxShieldHP(), kind()->curShieldHP());
            raisedAt.push_back(attacks);
            shield = kind()->curShieldHP();
        }
        return raisedAt.size() == 2;
    }, 1000);
    EXPECT_EQ(raisedAt, (std::vector<int>{4, 7}));
}

}  // namespace
