/*
 * Checks the line a battle line printer writes when a card lands: the time in seconds with two
 * decimals, the side, the card, the line and the tile. Each case builds a spawn, prints it into
 * its own string stream and compares the whole output, newline included. A spawn that came along
 * with another card must leave the stream empty.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "BattleLines.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "support/EngineFixture.h"

namespace {

using krov::LineType;
using krov::UnitSpawnData;
using krov::UnitSpawnType;

class BattleLinesTest : public testsupport::EngineFixture {};

// Times are counted in ticks, ten million to the second, so 121'250'000 is 12.125 s. Owner, time,
// line, tile and spawn type vary; the card stays 101.
UnitSpawnData Card(uint64_t userNo, int64_t spawnTimeTicks, LineType line, int tile,
                   UnitSpawnType type = UnitSpawnType::None) {
    return UnitSpawnData(userNo, 7, 101, nullptr, spawnTimeTicks, 1, line, 0, "", 0, tile, type, 0);
}

// The owner's number picks the side: myUserNo() prints as player, the number after it as opponent.
TEST_F(BattleLinesTest, ACardPlayedPrintsItsTimeRoundedToHundredthsAsPrintfRoundsThem) {
    const uint64_t me = krov::StorageBattle::instance().myUserNo();
    struct Case {
        UnitSpawnData spawn;
        std::string line;
    } cases[] = {
        {Card(me, 123'456'789, LineType::Top, 3), "summon 12.35s player card 101 line Top tile 3\n"},
        // 12.125 and 0.375 are exact halves: they round to the even hundredth.
        {Card(me + 1, 121'250'000, LineType::Middle, 0), "summon 12.12s opponent card 101 line Middle tile 0\n"},
        {Card(me, 3'750'000, LineType::Bottom, 11), "summon 0.38s player card 101 line Bottom tile 11\n"},
        {Card(me, 0, LineType::Top, 1), "summon 0.00s player card 101 line Top tile 1\n"},
        {Card(me, 36'000'000'000, LineType::Top, 1), "summon 3600.00s player card 101 line Top tile 1\n"},
        // A tick either side of a half, a carry into the whole seconds, a time before the start.
        {Card(me, 123'449'999, LineType::Top, 1), "summon 12.34s player card 101 line Top tile 1\n"},
        {Card(me, 123'450'001, LineType::Top, 1), "summon 12.35s player card 101 line Top tile 1\n"},
        {Card(me, 9'999'950'001, LineType::Top, 1), "summon 1000.00s player card 101 line Top tile 1\n"},
        {Card(me, 1'234'567'890'123'456'789, LineType::Top, 1),
         "summon 123456789012.35s player card 101 line Top tile 1\n"},
        {Card(me, -5'060'000, LineType::Top, 1), "summon -0.51s player card 101 line Top tile 1\n"},
    };
    // A printer and stream made per case keep one case's output out of the next comparison.
    for (const Case& c : cases) {
        std::ostringstream out;
        krov::BattleLinePrinter(out).CardLanded(c.spawn);
        EXPECT_EQ(out.str(), c.line);
    }
}

TEST_F(BattleLinesTest, UnitsACardBringsAlongAreNoCardsPlayed) {
    std::ostringstream out;
    krov::BattleLinePrinter printer(out);
    // Fusion in place of the default None is what marks this spawn as brought along.
    printer.CardLanded(Card(1, 10'000'000, LineType::Top, 3, UnitSpawnType::Fusion));
    EXPECT_EQ(out.str(), "");
}

}  // namespace
