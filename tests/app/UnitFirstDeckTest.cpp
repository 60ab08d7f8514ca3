// The shipped deck of the unit-first kinds (data/decks/UnitFirst.txt) in
// training battles as krov plays them, watched frame by frame on the field:
// a unit-first kind takes an enemy unit while an enemy building it could
// strike stands nearer, and the absorbing blade's hits heal it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "BattleRun.h"
#include "HeadlessBattleFixture.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/units/UnitFirstTargeting.h"
#include "framework/enums/UnitSummonType.h"
#include "support/SourcePaths.h"

namespace {

using namespace krov;

// What the frames of one battle showed.
struct Seen {
    int unitOverNearerBuilding = 0;  // targets newly taken: a unit, a nearer building in reach
    int heals = 0;                   // frames in which an absorbing blade's hit points rose
    int bladeSummons = 0;            // the blade's cards in the printed lines
};

// A nearer opposing building, camp or guardian that `kind` could strike where it stands.
bool NearerNonUnitInReach(const FieldUnitList& field, const InGameObjDataBase& kind, const InGameObjDataBase& target) {
    const int targetDistance = InGameObjDataBase::GetTargetNearPos(kind, target);
    for (const auto& [seq, object] : field) {
        auto* other = ObjDataOf(object.get());
        if (!other || other->summonType() == UnitSummonType::Unit || other->summonType() == UnitSummonType::Spell ||
            !kind.IsAttackableMainTargetCheck(kind, other))
            continue;
        const bool inReach = kind.IsExpectedTargetInside(kind.attackMinReach(), kind, *other) ||
                             kind.IsExpectedTargetInside(kind.attackMaxReach(), kind, *other);
        if (inReach && InGameObjDataBase::GetTargetNearPos(kind, *other) < targetDistance) return true;
    }
    return false;
}

class UnitFirstDeckTest : public testsupport::HeadlessBattleFixture {
protected:
    UnitFirstDeckTest() : HeadlessBattleFixture("krov-unit-first") {}

    Seen Play(uint64_t seed) {
        Seen seen;
        std::map<uint64_t, uint64_t> targets;  // each unit-first kind's target in the last frame
        std::map<uint64_t, int> bladeHp;       // each absorbing blade's hit points in the last frame
        const auto nextFrame = [&] {
            const auto* manager = dynamic_cast<const BattleManagerBase*>(BattleFieldQueries::Current());
            if (manager) {
                const FieldUnitList& field = manager->fieldUnitList();
                for (const auto& [seq, object] : field) {
                    const auto* kind = dynamic_cast<const InGameUnitFirstTargetingData*>(object.get());
                    if (!kind) continue;
                    const uint64_t targetSeq = kind->attackFirstTargetUnitSeq();
                    const InGameObjDataBase* target = kind->attackFirstTargetUnit();
                    if (targetSeq != 0 && targets[seq] != targetSeq && target &&
                        target->summonType() == UnitSummonType::Unit && NearerNonUnitInReach(field, *kind, *target))
                        ++seen.unitOverNearerBuilding;
                    targets[seq] = targetSeq;
                    if (!dynamic_cast<const InGameUnitGrisvaltKestrandData*>(kind)) continue;
                    const auto last = bladeHp.find(seq);
                    if (last != bladeHp.end() && kind->curHP() > last->second) ++seen.heals;
                    bladeHp[seq] = kind->curHP();
                }
            }
            clock->Advance(1.0 / engine->targetFrameRate());
            return 0;
        };
        std::ostringstream out, err;
        const std::string deck = std::string(KROV_SOURCE_DATA_DIR) + "/decks/UnitFirst.txt";
        EXPECT_EQ(RunBattle(*engine, nextFrame, {"training", seed, deck, ""}, out, err), 0) << err.str();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (line.find(" player card 230 ") != std::string::npos) ++seen.bladeSummons;
        return seen;
    }
};

// The moment is rare: a ranged kind of the deck must stand by one of the
// opponent's barracks, played after the enemy unit it takes instead. Seeds
// 1 to 60 hold it (seed 17 first); the blade heals in most of them.
TEST_F(UnitFirstDeckTest, AUnitFirstKindTakesAUnitBeforeANearerBuildingAndTheBladeHeals) {
    Seen all;
    int battlesWithAHeal = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        const Seen seen = Play(seed);
        all.unitOverNearerBuilding += seen.unitOverNearerBuilding;
        all.heals += seen.heals;
        all.bladeSummons += seen.bladeSummons;
        battlesWithAHeal += seen.heals > 0 ? 1 : 0;
    }
    EXPECT_GT(all.unitOverNearerBuilding, 0);
    EXPECT_GT(all.bladeSummons, 60) << "the blade's card is played in the printed lines";
    EXPECT_GT(battlesWithAHeal, 30);
}

}  // namespace
