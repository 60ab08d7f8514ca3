#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "battle/field/units/KindField.h"
#include "battle/units/UnitFirstTargeting.h"
#include "state/records/battleobjects/StatusEffect.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "framework/Enum.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitStatusEffectType.h"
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
    uint64_t TargetAfterArrival(const char* archerCreateType, uint64_t towerSeq = kTower) {
        SetUnitCells(2, {{"createType", archerCreateType}});
        Place(kArcher, 2, 102, UnitSummonType::Unit, kMe, LineType::Middle, 2, 10 * kStep);
        Place(kFootman, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 4, 10 * kStep);
        Place(towerSeq, 7, 107, UnitSummonType::Building, kThem, LineType::Middle, 6, 10 * kStep);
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

// Every unit-first kind: a unit scanned first wins over the nearer tower,
// but a tower scanned first (a lower sequence number) and nearer than the
// footman is never given up for it.
TEST_F(UnitFirstTargetingTest, ANearerBuildingScannedFirstStaysTheChoiceOfEveryKind) {
    constexpr uint64_t kEarlyTower = 5;
    for (const char* kind : {"6", "7", "22", "25", "38", "46"}) {
        for (const uint64_t towerSeq : {kEarlyTower, kTower}) {
            manager = BattleManagerBase::Create<testsupport::KindManager>();
            manager->InitializeBattleManager();
            now = 0;
            Reset();  // the rows read again as each kind is set
            EXPECT_EQ(TargetAfterArrival(kind, towerSeq), towerSeq == kEarlyTower ? kEarlyTower : kFootman)
                << "kind " << kind << " tower " << towerSeq;
            EXPECT_NE(Object<InGameUnitFirstTargetingData>(kArcher), nullptr) << kind;
        }
    }
}

// While it attacks a building, every attacking step searches again: the
// footman walking up overtakes the tower in nearness and takes over, and
// once a unit is the target the tower is never taken back.
TEST_F(UnitFirstTargetingTest, AUnitThatComesNearerTakesOverTheBuildingBeingAttacked) {
    constexpr uint64_t kEarlyTower = 5;
    EXPECT_EQ(TargetAfterArrival("38", kEarlyTower), kEarlyTower);
    bool tookOver = false;
    for (int step = 0; step < 200 && !tookOver; ++step) {
        StepFor(1);
        const auto* archer = Object(kArcher);
        ASSERT_NE(archer, nullptr);
        ASSERT_EQ(archer->state(), UnitState::Attack) << "step " << step << ": it never stops attacking";
        const uint64_t target = archer->attackFirstTargetUnitSeq();
        ASSERT_TRUE(target == kEarlyTower || target == kFootman) << "step " << step;
        tookOver = target == kFootman;
    }
    ASSERT_TRUE(tookOver) << "the footman never came nearer than the tower";
    for (int step = 0; step < 20; ++step) {
        StepFor(1);
        const auto* archer = Object(kArcher);
        if (!archer || !Object(kFootman)) break;  // the footman wins this fight
        EXPECT_NE(archer->attackFirstTargetUnitSeq(), kEarlyTower) << "step " << step;
    }
}

// A footman made a unit-first kind hits the tower; just after that first
// trigger an opponent that neither walks nor fights stands nearer than the
// tower. The cycle already struck keeps its target: the newcomer is taken in
// the step the next cycle starts, and that cycle's hit lands on it.
TEST_F(UnitFirstTargetingTest, ANearerUnitFoundAfterTheFirstTriggerWaitsForTheNextCycle) {
    constexpr uint64_t kKind = KindField::kFootman, kNewcomer = 40;
    SetUnitCells(2, {{"moveSpeed", "0"}, {"attackReach", "0"}});
    SetUnitCells(7, {{"buildingLifeTime", "0"}});  // only the footman's hits lower the tower
    PlaceFootmanAgainstTower({{"createType", "7"}});
    Place(kNewcomer, 2, 102, UnitSummonType::Unit, kThem, LineType::Middle, 1, 10 * kStep);
    auto* kind = Object(kKind);
    int cyclesStarted = 0;
    kind->setAttackDelegate([&] { ++cyclesStarted; });
    const int towerHp = Object(kTower)->curHP();
    for (int step = 0; step < 200 && Object(kTower)->curHP() == towerHp; ++step) StepFor(1);
    ASSERT_EQ(kind->state(), UnitState::Attack);
    ASSERT_EQ(kind->attackFirstTargetUnitSeq(), kTower) << "the tower was struck first";
    Object(kNewcomer)->SetPositionX(kind->curPositionX());
    const int cycleOfTheHit = cyclesStarted;
    const int newcomerHp = Object(kNewcomer)->curHP();
    for (int step = 0; step < 200 && kind->attackFirstTargetUnitSeq() == kTower; ++step) {
        StepFor(1);
        if (kind->attackFirstTargetUnitSeq() == kTower) {
            EXPECT_EQ(cyclesStarted, cycleOfTheHit) << "step " << step << ": a new cycle kept the tower";
        } else {
            EXPECT_EQ(cyclesStarted, cycleOfTheHit + 1) << "step " << step << ": taken before the cycle ended";
        }
    }
    ASSERT_EQ(kind->attackFirstTargetUnitSeq(), kNewcomer);
    for (int step = 0; step < 200 && Object(kNewcomer)->curHP() == newcomerHp; ++step) StepFor(1);
    EXPECT_LT(Object(kNewcomer)->curHP(), newcomerHp);
    EXPECT_EQ(cyclesStarted, cycleOfTheHit + 1) << "struck by the cycle that took it";
}

TEST_F(UnitFirstTargetingTest, APlainUnitTakesTheNearerBuilding) { EXPECT_EQ(TargetAfterArrival("1"), kTower); }

TEST_F(UnitFirstTargetingTest, EverySearchTellsTheViewEvenWhenItFindsNothing) {
    SetUnitCells(2, {{"createType", "38"}});
    Place(kArcher, 2, 102, UnitSummonType::Unit, kMe, LineType::Middle, 2, 10 * kStep);
    StepFor(1);
    auto* archer = Object(kArcher);
    std::vector<uint64_t> told;
    archer->setSetAttackTargetDelegate([&](uint64_t seq) { told.push_back(seq); });
    int walking = 0;
    for (int step = 0; step < 30; ++step) {
        told.clear();
        const bool walked = archer->state() == UnitState::Move;
        StepFor(1);
        if (!walked) continue;
        ++walking;
        EXPECT_EQ(told, std::vector<uint64_t>{0}) << "walking step " << step;
    }
    EXPECT_GE(walking, 10);
}

// The step that finds a target tells the view twice, by the search and as
// the target is set; each attacking step's search tells it again.
TEST_F(UnitFirstTargetingTest, TheStepThatStartsTheAttackTellsTheViewOnceBySearchAndOnceAsItIsSet) {
    SetUnitCells(2, {{"createType", "38"}});
    Place(kArcher, 2, 102, UnitSummonType::Unit, kMe, LineType::Middle, 2, 10 * kStep);
    Place(kFootman, 1, 101, UnitSummonType::Unit, kThem, LineType::Middle, 8, 10 * kStep);
    StepFor(1);
    std::vector<uint64_t> told;
    Object(kArcher)->setSetAttackTargetDelegate([&](uint64_t seq) { told.push_back(seq); });
    int step = 0;
    for (; step < 200 && Object(kArcher)->state() != UnitState::Attack; ++step) {
        told.clear();
        StepFor(1);
    }
    ASSERT_EQ(Object(kArcher)->state(), UnitState::Attack);
    EXPECT_EQ(told, (std::vector<uint64_t>{kFootman, kFootman})) << "step " << step;
    told.clear();
    StepFor(1);
    EXPECT_FALSE(told.empty());
    EXPECT_EQ(told, std::vector<uint64_t>(told.size(), kFootman));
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


// The footman made the absorbing blade, walking up to a tower that never
// fights back; one trigger per attack cycle unless a case gives it two.
class AbsorbingBladeTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kBlade = kFootman;

    // What each hit did: the tower's loss and the blade's gain.
    struct Cycle {
        int damage = 0;
        int healed = 0;
    };

    void PlaceBlade(const char* count, const char* rate, std::map<std::string, std::string> cells = {},
                    const std::string& attackTriggers = "[]") {
        cells.insert({{"createType", "46"}, {"propertyValue1", count}, {"propertyValue2", rate}});
        SetUnitCells(7, {{"buildingLifeTime", "0"}});  // only the blade's hits lower the towers
        PlaceFootmanAgainstTower(cells, attackTriggers);
        ASSERT_NE(Object<InGameUnitGrisvaltKestrandData>(kBlade), nullptr);
    }
    // Steps until `cycles` hits have landed on the tower, one hit a step.
    std::vector<Cycle> Fight(size_t cycles) {
        std::vector<Cycle> seen;
        for (int step = 0; step < 400 && seen.size() < cycles; ++step) {
            const int tower = Object(kTower)->curHP(), blade = Object(kBlade)->curHP();
            StepFor(1);
            if (Object(kTower)->curHP() < tower) {
                seen.push_back({tower - Object(kTower)->curHP(), Object(kBlade)->curHP() - blade});
            } else {
                EXPECT_EQ(Object(kBlade)->curHP(), blade) << "healed without a hit, step " << step;
            }
        }
        EXPECT_EQ(seen.size(), cycles);
        return seen;
    }
    // Half its hit points taken by an unseen opponent, so that a heal shows.
    void Wound() {
        auto* blade = Object(kBlade);
        blade->UpdateHp(now, 0, blade->curHP() / 2, kThem, 99, 80, 0, std::nullopt);
    }
    static int Absorbed(float rate, int damage) {
        return static_cast<int>(rate * static_cast<float>(damage) +
                                InGameBattleConfig::instance().battleDataMultiplyAdjustingValue());
    }
};

// Which hits heal, and by how much: the first hit of the N-th cycle arms the
// blow, the next hit on the main target spends it (with two triggers a
// cycle, the second of that same cycle); a splash victim struck by the same
// blow gives nothing back, and at full hit points nothing changes.
TEST_F(AbsorbingBladeTest, TheHitAfterEveryNthCycleGivesBackItsShareOfTheDamage) {
    struct Case {
        const char* name;
        const char* count;
        const char* rate;
        float rateValue;
        bool wounded;
        bool splash;
        std::vector<size_t> healingHits;  // counted from 1
        const char* triggers = "[]";
        size_t hits = 8;
    };
    const Case cases[] = {
        {"count 3", "3", "0.5", 0.5f, true, false, {4, 7}},
        {"count 3, twice the damage, the second heal capped", "3", "2", 2.0f, true, false, {4, 7}},
        {"count 1", "1", "0.3", 0.3f, true, false, {2, 3, 4, 5, 6, 7, 8}},
        {"count 3, a splash victim beside the tower", "3", "0.5", 0.5f, true, true, {4, 7}},
        {"count 1, at full hit points", "1", "0.5", 0.5f, false, false, {}},
        {"count 3, two triggers a cycle", "3", "0.5", 0.5f, true, false, {6, 12}, "[0.3, 0.6]", 13},
        {"count 1, two triggers a cycle", "1", "0.3", 0.3f, true, false, {2, 4, 6, 8}, "[0.3, 0.6]", 9},
    };
    constexpr uint64_t kVictim = 31;
    for (const Case& c : cases) {
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        Reset();  // the rows read again
        StorageUnit::instance().ClearData();  // and the case's own view
        std::map<std::string, std::string> cells;
        if (c.splash) {
            cells = {{"targetCount", "0"}, {"strikeRange", "4"}};
            Place(kVictim, 7, 107, UnitSummonType::Building, kThem, LineType::Middle, 5, 10 * kStep);
        }
        PlaceBlade(c.count, c.rate, cells, c.triggers);
        const int maxHp = Object(kBlade)->curHP();
        if (c.wounded) Wound();
        int hp = Object(kBlade)->curHP();
        const int victimHp = c.splash ? Object(kVictim)->curHP() : 0;
        const std::vector<Cycle> cycles = Fight(c.hits);
        for (size_t k = 0; k < cycles.size(); ++k) {
            const auto& healing = c.healingHits;
            const bool heals = std::find(healing.begin(), healing.end(), k + 1) != healing.end();
            const int healed = heals ? std::min(Absorbed(c.rateValue, cycles[k].damage), maxHp - hp) : 0;
            EXPECT_EQ(cycles[k].healed, healed) << c.name << ", hit " << k + 1 << ", damage " << cycles[k].damage;
            hp += healed;
        }
        if (c.splash) {
            EXPECT_LT(Object(kVictim)->curHP(), victimHp) << "the splash reached its victim";
        }
    }
}

// Each trigger strikes its main target first, so an armed blow is always
// spent before the splash: a victim meets one only if the hook that hears
// each struck object is asked about the victim alone, as here.
TEST_F(AbsorbingBladeTest, ASplashVictimLeavesTheArmedBlowForTheMainTarget) {
    struct Hook : InGameUnitGrisvaltKestrandData {
        static void Hit(InGameUnitGrisvaltKestrandData& blade, uint64_t seq, int damage) {
            (blade.*&Hook::OnAttackTriggerHit)(seq, damage);
        }
    };
    constexpr uint64_t kVictim = 31;
    Place(kVictim, 7, 107, UnitSummonType::Building, kThem, LineType::Middle, 5, 10 * kStep);
    PlaceBlade("3", "0.5", {{"targetCount", "0"}, {"strikeRange", "4"}});
    Wound();
    Fight(3);
    auto* blade = Object<InGameUnitGrisvaltKestrandData>(kBlade);
    ASSERT_TRUE(blade->isSpecialState());
    ASSERT_EQ(blade->attackFirstTargetUnitSeq(), kTower);
    const int hp = blade->curHP();
    Hook::Hit(*blade, kVictim, 1000);
    EXPECT_TRUE(blade->isSpecialState()) << "still armed after the victim";
    EXPECT_EQ(blade->curHP(), hp);
    Hook::Hit(*blade, kTower, 1000);
    EXPECT_FALSE(blade->isSpecialState());
    EXPECT_EQ(blade->curHP(), hp + Absorbed(0.5f, 1000));
}

// The armed blow that kills its main target still gives back its share of
// the whole blow's damage, not of the few hit points the tower had left.
TEST_F(AbsorbingBladeTest, AKillingBlowOnTheMainTargetStillHeals) {
    PlaceBlade("2", "0.5");
    Wound();
    const std::vector<Cycle> armed = Fight(2);
    ASSERT_EQ(armed.size(), 2u);
    auto* blade = Object(kBlade);
    ASSERT_TRUE(blade->isSpecialState());
    auto* tower = Object(kTower);
    tower->UpdateHp(now, 0, tower->curHP() - 1, kMe, 99, 80, 0, std::nullopt);
    ASSERT_EQ(tower->curHP(), 1);
    const int hp = blade->curHP();
    for (int step = 0; step < 200 && Object(kTower) && Object(kTower)->curHP() >= 1; ++step) StepFor(1);
    ASSERT_TRUE(!Object(kTower) || Object(kTower)->curHP() < 1) << "the blow fell";
    EXPECT_EQ(blade->curHP(), hp + Absorbed(0.5f, armed[1].damage));
    EXPECT_FALSE(blade->isSpecialState());
}

// Fear or a charm drops an armed blow; the count goes on from where it was,
// so the next heal waits for a whole new round of cycles.
TEST_F(AbsorbingBladeTest, FearOrACharmCancelsThePendingBlowWithoutRestoringTheCount) {
    for (const UnitStatusEffectType effect : {UnitStatusEffectType::Fear, UnitStatusEffectType::Charmed}) {
        SCOPED_TRACE(EnumName(effect));
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        Reset();  // the rows read again
        PlaceBlade("3", "0.5");
        Wound();
        Fight(3);
        auto* blade = Object<InGameUnitGrisvaltKestrandData>(kBlade);
        ASSERT_TRUE(blade->isSpecialState());
        EXPECT_EQ(blade->specialAttackPossibleCount(), 3);
        const StatusEffectPack pack(kThem, 80, effect, 101, 0);
        blade->SetStatusEffectSequence(InGameObjDataBase::StatusEffectPackList{pack}, now, 0);
        EXPECT_FALSE(blade->isSpecialState());
        EXPECT_EQ(blade->specialAttackPossibleCount(), 3);
        // A charmed blade turns from the tower: only the frightened one fights on.
        if (effect != UnitStatusEffectType::Fear) continue;
        const std::vector<Cycle> cycles = Fight(4);
        for (size_t k = 0; k < cycles.size(); ++k)
            EXPECT_EQ(cycles[k].healed, k == 3 ? Absorbed(0.5f, cycles[k].damage) : 0) << "cycle " << k + 1 << " after";
    }
}


// The blade hits the tower, which then leaves its reach or dies; a second
// tower further on is taken and leaves before the blade's first hit on it.
// Only a target hit since the last change is remembered to chase, so the
// count of hits must have started again at the change.
TEST_F(AbsorbingBladeTest, ATargetThatLeavesOrDiesStartsTheHitCountAgain) {
    constexpr uint64_t kSecond = 31;
    for (const bool dies : {false, true}) {
        manager = BattleManagerBase::Create<testsupport::KindManager>();
        manager->InitializeBattleManager();
        now = 0;
        Reset();  // the rows read again
        Place(kSecond, 7, 107, UnitSummonType::Building, kThem, LineType::Middle, 4, 10 * kStep);
        PlaceBlade("3", "0.5");
        Fight(1);
        auto* blade = Object(kBlade);
        auto* tower = Object(kTower);
        if (dies)
            tower->UpdateHp(now, 0, tower->curHP(), kMe, 99, 80, 0, std::nullopt);
        else
            tower->SetPositionX(tower->curPositionX() + 40'000);
        for (int step = 0; step < 200 && blade->attackFirstTargetUnitSeq() != kSecond; ++step) StepFor(1);
        ASSERT_EQ(blade->attackFirstTargetUnitSeq(), kSecond) << dies;
        const int secondHp = Object(kSecond)->curHP();
        Object(kSecond)->SetPositionX(Object(kSecond)->curPositionX() + 80'000);
        StepFor(1);
        EXPECT_EQ(Object(kSecond)->curHP(), secondHp) << "left before it was hit";
        EXPECT_EQ(blade->state(), UnitState::Move) << dies;
        EXPECT_EQ(blade->attackTrackingTargetUnitSeq(), dies ? 0 : kTower) << dies;
    }
}

}  // namespace
