/*
 * Checks the index that answers at which ladder tier a card appears. Rows go into the tier sheet
 * first, then the request through the manager builds the index and logs a card that is listed a
 * second time. Lookups and the captured log are compared afterwards, so the capture has to be open
 * before the request.
 */
#include <gtest/gtest.h>

#include "IndexFixture.h"
#include "engine/Log.h"
#include "framework/Debug.h"
#include "framework/enums/LadderTier.h"
#include "tables/indexes/LadderIndexes.h"

namespace {

using namespace krov;
using Manager = TableCustomDataManager;
using testsupport::Cells;

// A ladder tier row whose appear list (cells 69-88) holds `cards`.
std::string TierLine(LadderTier tier, const std::vector<std::string>& cards) {
    // Cells start as "-1", which marks a free slot in the appear list. At most 20 cards fit; a
    // longer list would run on into the cells after 88.
    std::vector<std::string> cells(123, "-1");
    cells[0] = cells[1] = std::to_string(static_cast<int>(tier));
    cells[2] = cells[16] = cells[19] = "20001";
    for (size_t i = 0; i < cards.size(); ++i) cells[69 + i] = cards[i];
    return Cells(cells);
}

class UnitLadderTierDataTest : public testsupport::IndexFixture {};

TEST_F(UnitLadderTierDataTest, ACardListedAtTwoTiersKeepsTheFirst) {
    // The "-1" between 101 and 102 shows that a free slot does not end the list. Card 102 comes up
    // again in the Show3 row, which is logged, while 103 from that same row is still taken.
    WriteLines("tabledata/301_LadderTier", {TierLine(LadderTier::Show2, {"101", "-1", "102"}),
                                            TierLine(LadderTier::Show1, {}),
                                            TierLine(LadderTier::Show3, {"102", "103"})});
    engine::LogCapture log;
    auto tiers = Get<Manager::UnitLadderTierData>(Manager::kUnitLadderTier);
    ASSERT_NE(tiers, nullptr);
    EXPECT_TRUE(log.Contains("[UnitLadderTierData] InitializeData, LadderTierData appearUnitList is wrong. Ladder= "
                             "Show3, cardTableNo= \t additionalData= 102"));
    EXPECT_EQ(tiers->GetUnitAppearLadderTier(101), LadderTier::Show2);
    EXPECT_EQ(tiers->GetUnitAppearLadderTier(102), LadderTier::Show2);
    EXPECT_EQ(tiers->GetUnitAppearLadderTier(103), LadderTier::Show3);
    // The rows are full of "-1" cells, yet -1 must not become a card of its own.
    EXPECT_EQ(tiers->GetUnitAppearLadderTier(-1), LadderTier::NONE);
    EXPECT_EQ(tiers->GetUnitAppearLadderTier(104), LadderTier::NONE);
}

// The card records of a sign-in reply are first read quietly, and that read
// may be the one that builds the index: its faults are logged all the same,
// for the index is not built again.
TEST_F(UnitLadderTierDataTest, ABuildInsideAQuietReadStillLogsItsFaults) {
    WriteLines("tabledata/301_LadderTier",
               {TierLine(LadderTier::Show1, {"101"}), TierLine(LadderTier::Show2, {"101"})});
    engine::LogCapture log;
    {
        const Debug::QuietScope quiet;
        ASSERT_NE(Get<Manager::UnitLadderTierData>(Manager::kUnitLadderTier), nullptr);
        // Logged after the build but within the same scope, this line shows that the build lets
        // its own faults through without ending the quiet for what follows.
        Debug::LogError("quiet line");
    }
    EXPECT_TRUE(log.Contains("[UnitLadderTierData] InitializeData, LadderTierData appearUnitList is wrong. Ladder= "
                             "Show2, cardTableNo= \t additionalData= 101"));
    EXPECT_FALSE(log.Contains("quiet line")) << "the rest of the read stays quiet";
}

}  // namespace
