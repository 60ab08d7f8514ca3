/*
 * Checks which reward row KROVUtil picks for a rank and a percentage: the test writes a season or
 * round sheet, asks for a row and compares its number.
 */
#include <gmock/gmock.h>

#include "framework/KROVUtil.h"
#include "framework/rules/RulesFixture.h"
#include "kingdom/records/KingdomRankingInfoData.h"
#include "tables/content/KingdomTables.h"

namespace {

using krov::KingdomRankingInfoData;
using krov::KROVUtil;

class KingdomRulesTest : public testsupport::RulesFixture {
protected:
    KingdomRulesTest() { WriteUIStrings({}); }
    // Reward rows: cells 1 calculate type, 2 low end, 3 high end.
    static std::string Row(int no, int type, const char* min, const char* max) {
        return testsupport::SheetRow(no, 18).Set(1, type).Set(2, min).Set(3, max).Line();
    }
    static int SeasonRow(int rank, float percentage) {
        const auto* row = KROVUtil::GetSeasonRewardTableData(KingdomRankingInfoData(rank, percentage));
        // The sheets here number their rows from 1 up, so 0 can only mean that no row matched.
        return row ? row->no() : 0;
    }
};

TEST_F(KingdomRulesTest, ARankRowBeatsAPercentageRowAndTheFirstMatchOfATypeWins) {
    // 1: the top 5% ... 20%; 2: ranks 1 to 3.9 (read as 3); 3: ranks 2 to 10; 4: an unknown kind.
    WriteRows("tabledata/516_KingdomSeasonReward", 18,
              {Row(1, 1, "0.05", "0.2"), Row(2, 0, "1", "3.9"), Row(3, 0, "2", "10"), Row(4, 7, "0", "100")});
    EXPECT_EQ(SeasonRow(3, 0.1f), 2) << "the rank row found later replaces the percentage row";
    EXPECT_EQ(SeasonRow(2, 0.1f), 2) << "among rank rows the first in file order";
    EXPECT_EQ(SeasonRow(4, 0.1f), 3);
    EXPECT_EQ(SeasonRow(50, 0.2f), 1) << "both ends of a range are included";
    // Rank 50 is in neither rank row and 0.5 is above row 1's 0.2; row 4 spans 0 to 100, but its
    // type 7 matches nothing.
    EXPECT_EQ(SeasonRow(50, 0.5f), 0);

    WriteRows("tabledata/515_KingdomRoundReward", 18, {Row(7, 1, "0", "1")});
    // Rank 99 has no rank row to match, so 0.5 within 0 to 1 decides.
    const auto* round = KROVUtil::GetRoundRewardTableData(KingdomRankingInfoData(99, 0.5f));
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->no(), 7);
}

}  // namespace
