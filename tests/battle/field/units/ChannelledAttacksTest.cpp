#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/field/units/KindField.h"
#include "battle/units/UnitKinds.h"
#include "framework/Debug.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battleobjects/StatusEffect.h"
#include "state/records/battleobjects/UnitStatData.h"

namespace {

using namespace krov;

// The hits that the field's saved play log shows, as (attacker, target, damage).
struct Hit {
    uint64_t attacker, target;
    int damage;
};
std::vector<Hit> LoggedHits() {
    std::vector<Hit> hits;
    for (const std::string& line : Debug::saveLogList()) {
        const auto a = line.find("\tASeq : "), t = line.find("\tTSeq : "), d = line.find("\tDmg : ");
        if (a == std::string::npos || t == std::string::npos || d == std::string::npos) continue;
        hits.push_back({std::stoull(line.substr(a + 8)), std::stoull(line.substr(t + 8)), std::stoi(line.substr(d + 7))});
    }
    return hits;
}
std::vector<Hit> HitsBy(uint64_t attacker) {
    std::vector<Hit> own;
    for (const Hit& hit : LoggedHits())
        if (hit.attacker == attacker) own.push_back(hit);
    return own;
}

// The channelling unit: the player's footman made the kind, against the
// opponent's tower that never fights back. Its damage levels rise by one a
// hit, up to level 5, at rates 0.2, 0.3 and 0.4; a rest of 1 s, a wind-up of 0.5 s.
class ChannelTest : public testsupport::KindField {
protected:
    void SetUp() override {
        KindField::SetUp();
        Start();
    }
    // A new field with the channel and the tower.
    void Start() {
        Fresh();
        PlaceChannel();
    }
    void PlaceChannel() {
        PlaceFootmanAgainstTower({{"createType", "49"},
                                  {"propertyValue1", "5"},
                                  {"propertyValue2", "1"},
                                  {"propertyValue3", "0.2"},
                                  {"propertyValue4", "0.3"},
                                  {"propertyValue5", "0.4"},
                                  {"propertyValue6", "1"},
                                  {"propertyValue7", "0.5"}});
    }
    InGameUnitGastrelleData* Channel() const { return Object<InGameUnitGastrelleData>(kFootman); }
    // Steps until the channel is in `state`; false when it never gets there.
    bool StepUntil(UnitState state, int steps = 400) {
        for (int i = 0; i < steps && Channel() && Channel()->state() != state; ++i) StepFor(1);
        return Channel() && Channel()->state() == state;
    }
    int DamageAtRate(float rate) const {
        const float attack = static_cast<float>(Channel()->unitStatData()->attack());
        return static_cast<int>(0.5f + attack * rate * 100.0f);
    }
};

TEST_F(ChannelTest, EachHitTakesTheRateOfItsLevelAndLevelsAboveThreeTheFullAttack) {
    ASSERT_NE(Channel(), nullptr);
    for (int i = 0; i < 400 && HitsBy(kFootman).size() < 6; ++i) StepFor(1);
    const std::vector<Hit> hits = HitsBy(kFootman);
    ASSERT_GE(hits.size(), 6u);
    const std::vector<int> expected = {DamageAtRate(0.2f), DamageAtRate(0.3f), DamageAtRate(0.4f),
                                       DamageAtRate(1), DamageAtRate(1), DamageAtRate(1)};
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(hits[k].target, kTower) << k;
        EXPECT_EQ(hits[k].damage, expected[k]) << "hit " << k + 1;
    }
    EXPECT_EQ(Channel()->state(), UnitState::SpecialAttack) << "the channel goes on";
}

// A target that steps out of the attack reach keeps taking hits while it
// stays within half a tile more; further out the channel ends, chasing the
// target while it can be tracked, else resting.
TEST_F(ChannelTest, TheChannelHoldsUpToHalfATileBeyondTheAttackReach) {
    struct Case {
        const char* name;
        int beyondReach;  // position units past the attack reach, at the target's near edge
        UnitState after;
    };
    const int halfTile = Channel()->stageTileSize() / 2;
    const int pastTracking = Channel()->trackingReach() - Channel()->attackMaxReach() + 1;
    for (const Case& c : {Case{"a quarter tile beyond", halfTile / 2, UnitState::SpecialAttack},
                          Case{"half a tile and more", halfTile + 2, UnitState::Move},
                          Case{"past the tracking reach", pastTracking, UnitState::SpecialMove}}) {
        SCOPED_TRACE(c.name);
        Start();
        ASSERT_TRUE(StepUntil(UnitState::SpecialAttack));
        InGameObjDataBase* tower = Object(kTower);
        tower->SetPositionX(Channel()->curPositionX() + Channel()->attackMaxReach() + tower->hitRange() + c.beyondReach);
        const size_t before = HitsBy(kFootman).size();
        StepFor(1);
        EXPECT_EQ(Channel()->state(), c.after);
        EXPECT_EQ(Channel()->attackTrackingTargetUnitSeq(), c.after == UnitState::Move ? kTower : 0u);
        if (c.after == UnitState::SpecialMove) {
            EXPECT_EQ(Channel()->afterAttackCoolTimeTicks(), 10'000'000) << "a full rest";
        }
        if (c.after != UnitState::SpecialAttack) continue;
        StepFor(40);  // more than an attack interval
        EXPECT_GT(HitsBy(kFootman).size(), before);
        EXPECT_EQ(Channel()->state(), UnitState::SpecialAttack);
    }
}

// A hit that breaks the target's shield starts the damage levels over: the
// next hit takes the first level's rate again. The target is a still
// brawler (unit 6) just ahead of the channel, whose shield nothing wears off.
TEST_F(ChannelTest, AHitThatBreaksTheTargetsShieldStartsTheLevelsOver) {
    constexpr uint64_t kBrawler = 40;
    Fresh();
    SetTiming(6, UnitSummonType::Unit);
    SetUnitCells(6, {{"moveSpeed", "0"}, {"attackSpeed", "0"}});
    Place(kBrawler, 6, 106, UnitSummonType::Unit, kThem, LineType::Middle, 5, 10 * kStep);
    PlaceChannel();
    for (int i = 0; i < 20 && (!Object(kBrawler) || !Channel()); ++i) StepFor(1);
    ASSERT_TRUE(Object(kBrawler) && Channel());
    Object(kBrawler)->SetPositionX(Channel()->curPositionX() + 500);
    for (int i = 0; i < 400 && HitsBy(kFootman).size() < 2; ++i) StepFor(1);
    ASSERT_EQ(HitsBy(kFootman).size(), 2u);
    Object(kBrawler)->AddShieldHP(1000);  // less than the next hit takes
    for (int i = 0; i < 400 && HitsBy(kFootman).size() < 4; ++i) StepFor(1);
    const std::vector<Hit> hits = HitsBy(kFootman);
    ASSERT_GE(hits.size(), 4u);
    for (const Hit& hit : hits) EXPECT_EQ(hit.target, kBrawler);
    EXPECT_EQ(Object(kBrawler)->curShieldHP(), 0);
    EXPECT_EQ(hits[3].damage, DamageAtRate(0.2f)) << "unbroken, the fourth hit would take the full attack";
}

// What each disabling effect does to a channel that is winding up.
TEST_F(ChannelTest, DisablingEffectsDuringTheWindUpSendItToRestOrToWalk) {
    struct Case {
        UnitStatusEffectType effect;
        UnitState after;
        bool keepsTarget;
    };
    for (const Case& c : {Case{UnitStatusEffectType::Knockback, UnitState::SpecialMove, true},
                          Case{UnitStatusEffectType::Stun, UnitState::SpecialMove, false},
                          Case{UnitStatusEffectType::MindControl, UnitState::SpecialMove, false},
                          Case{UnitStatusEffectType::Fear, UnitState::Move, true},
                          Case{UnitStatusEffectType::Charmed, UnitState::Move, true},
                          Case{UnitStatusEffectType::Slow, UnitState::SpecialIdle, true}}) {
        SCOPED_TRACE(EnumName(c.effect));
        Start();
        ASSERT_TRUE(StepUntil(UnitState::SpecialIdle));
        InGameUnitGastrelleData* unit = Channel();
        unit->SetStatusEffectSequence(
            InGameObjDataBase::StatusEffectPackList{StatusEffectPack(kThem, 80, c.effect, 101, unit->curPositionX())},
            now, 0);
        EXPECT_EQ(unit->state(), c.after);
        EXPECT_EQ(unit->attackFirstTargetUnitSeq() == kTower, c.keepsTarget);
        if (c.after == UnitState::SpecialMove) {
            EXPECT_EQ(unit->afterAttackCoolTimeTicks(), 10'000'000) << "a full rest";
        }
    }
}

// The splash of the self-centred unit: the player's footman made the kind
// with a strike range, its main target the opponent's tower ahead, and a
// crowd of still objects placed around the unit itself once it attacks.
class SelfCentredSplashTest : public testsupport::KindField {
protected:
    static constexpr uint64_t kThird = 3;  // another player of the opponent's side
    enum : uint64_t {
        kAhead = 40,      // an enemy within range ahead
        kBehind,          // an enemy of the other opponent within range behind
        kAtTheEdge,       // an enemy exactly at the range
        kPastTheEdge,     // an enemy one position past it
        kAlly,            // the player's own unit next to it
        kTopBuilding,     // an enemy tower on the line numbered one less
        kBottomBuilding,  // an enemy tower on the line numbered one more
        kTopUnit,         // an enemy unit on the line numbered one less
    };

    void SetUp() override {
        KindField::SetUp();
        SeatUsers({{kMe, Protocol::TeamDirection::TEAM_LEFT},
                   {kThem, Protocol::TeamDirection::TEAM_RIGHT},
                   {kThird, Protocol::TeamDirection::TEAM_RIGHT}});
    }
    // The objects of the crowd hit by the unit's first hit, the main target first.
    std::set<uint64_t> FirstHit(const char* targetCount) {
        Debug::ClearLogSave();
        SetTiming(6, UnitSummonType::Unit);
        SetUnitCells(6, {{"moveSpeed", "0"}, {"eyesightRange", "0"}, {"attackReach", "0"}});
        PlaceFootmanAgainstTower({{"createType", "42"}, {"targetCount", targetCount}, {"strikeRange", "3"}});
        const auto far = int64_t{10} * kStep;
        Place(kAhead, 6, 106, UnitSummonType::Unit, kThem, LineType::Middle, 1, far);
        Place(kBehind, 6, 106, UnitSummonType::Unit, kThird, LineType::Middle, 1, far);
        Place(kAtTheEdge, 6, 106, UnitSummonType::Unit, kThem, LineType::Middle, 1, far);
        Place(kPastTheEdge, 6, 106, UnitSummonType::Unit, kThem, LineType::Middle, 1, far);
        Place(kAlly, 6, 106, UnitSummonType::Unit, kMe, LineType::Middle, 1, far);
        Place(kTopBuilding, 7, 107, UnitSummonType::Building, kThem, LineType::Top, 1, far);
        Place(kBottomBuilding, 7, 107, UnitSummonType::Building, kThem, LineType::Bottom, 1, far);
        Place(kTopUnit, 6, 106, UnitSummonType::Unit, kThem, LineType::Top, 1, far);
        InGameObjDataBase* unit = Object(kFootman);
        for (int i = 0; i < 400 && unit->state() != UnitState::Attack; ++i) StepFor(1);
        EXPECT_EQ(unit->state(), UnitState::Attack);
        EXPECT_EQ(unit->attackFirstTargetUnitSeq(), kTower);
        const int x = unit->curPositionX(), range = unit->strikeRange();
        EXPECT_GT(range, 2);
        const std::map<uint64_t, int> offsets = {{kAhead, range / 2}, {kBehind, -range / 2}, {kAtTheEdge, range},
                                                 {kPastTheEdge, range + 1}, {kAlly, 0}, {kTopBuilding, 0},
                                                 {kBottomBuilding, 0}, {kTopUnit, 0}};
        for (const auto& [seq, offset] : offsets) Object(seq)->SetPositionX(x + offset);
        Debug::ClearLogSave();
        for (int i = 0; i < 200 && HitsBy(kFootman).empty(); ++i) StepFor(1);
        const std::vector<Hit> hits = HitsBy(kFootman);
        std::set<uint64_t> struck;
        if (hits.empty()) return struck;
        EXPECT_EQ(hits.front().target, kTower) << "the main target first";
        for (const Hit& hit : LoggedHits())
            if (hit.attacker == kFootman) struck.insert(hit.target);
        return struck;
    }
};

TEST_F(SelfCentredSplashTest, OneTargetHitsOnlyTheMainTarget) {
    EXPECT_EQ(FirstHit("1"), (std::set<uint64_t>{kTower}));
}

TEST_F(SelfCentredSplashTest, NoTargetCountHitsEveryEnemyAroundTheUnitWhoeverOwnsIt) {
    EXPECT_EQ(FirstHit("0"), (std::set<uint64_t>{kTower, kAhead, kBehind, kAtTheEdge, kTopBuilding}));
}

}  // namespace
