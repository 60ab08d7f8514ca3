// The spawning units of the peers' unit deck (tests/peers/battle/decks/
// units-1.txt) in training battles as krov plays them, watched frame by
// frame on the field: the unit that brings its minions as it enters, the one
// that summons on arrival and then on a timer, and the one that leaves them
// where it falls each put their minion card's units on the field.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "BattleRun.h"
#include "HeadlessBattleFixture.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/objects/InGameSummonDataBase.h"
#include "support/SourcePaths.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"

namespace {

using namespace krov;

class SpawningKindsDeckTest : public testsupport::HeadlessBattleFixture {
protected:
    SpawningKindsDeckTest() : HeadlessBattleFixture("krov-spawning-kinds") {}
};

TEST_F(SpawningKindsDeckTest, EachSpawningUnitPutsItsMinionsOnTheField) {
    constexpr int kPlimsy = 204, kThrenholt = 206, kIsoveth = 210;
    std::set<int> spawned;  // spawner cards whose minions stood on the field
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        std::map<std::pair<uint64_t, uint64_t>, int> spawners;  // (user, card number) -> spawner card
        const auto nextFrame = [&] {
            if (const auto* manager = dynamic_cast<const BattleManagerBase*>(BattleFieldQueries::Current())) {
                for (const auto& [seq, object] : manager->fieldUnitList()) {
                    const TableCardData* card = object->tableCardData();
                    if (!card) continue;
                    const auto owner = std::pair{object->userNo(), object->unitNo()};
                    if (!object->isClone() && (card->no() == kPlimsy || card->no() == kThrenholt || card->no() == kIsoveth))
                        spawners[owner] = card->no();
                    const auto spawner = spawners.find(owner);
                    if (!object->isClone() || spawner == spawners.end()) continue;
                    // The minion card of the spawner's unit row.
                    const TableCardData* spawnerCard = TableCard::GetData(spawner->second);
                    const TableUnitData* spawnerRow = TableUnit::GetData(spawnerCard->unitLinkList().front());
                    if (spawnerRow && card->no() == spawnerRow->minionNo()) spawned.insert(spawner->second);
                }
            }
            clock->Advance(1.0 / engine->targetFrameRate());
            return 0;
        };
        std::ostringstream out, err;
        const std::string deck = std::string(KROV_TEST_SOURCE_DIR) + "/../peers/battle/decks/units-1.txt";
        EXPECT_EQ(RunBattle(*engine, nextFrame, {"training", seed, deck, ""}, out, err), 0) << err.str();
    }
    EXPECT_EQ(spawned, (std::set<int>{kPlimsy, kThrenholt, kIsoveth}));
}

}  // namespace
