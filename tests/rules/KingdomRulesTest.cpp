/*
 * Checks which reward row a kingdom's ranking earns, and how the marks in a server reply are
 * gathered by part. The reward tests write rows to a season or round sheet, build a ranking record
 * from a rank and a fraction, and compare the number of the row that is found. The mark tests need
 * no sheets: they parse JSON replies and read the dictionaries built from them.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/enums/MatchEnums.h"
#include "framework/enums/SocialEnums.h"
#include "rules/DisplayNames.h"
#include "rules/KingdomRules.h"
#include "rules/RulesFixture.h"
#include "state/records/kingdom/KingdomRankingInfoData.h"
#include "tables/content/KingdomTables.h"

namespace {

using krov::KingdomRankingInfoData;
namespace KROVUtil = krov::KROVUtil;

class KingdomRulesTest : public testsupport::RulesFixture {
protected:
    KingdomRulesTest() { WriteUIStrings({}); }
    // Reward rows: cells 1 calculate type, 2 low end, 3 high end.
    static std::string Row(int no, int type, const char* min, const char* max) {
        return testsupport::SheetRow(no, 18).Set(1, type).Set(2, min).Set(3, max).Line();
    }
    // Answers the number of the matching row, or 0 for no match; the rows written here start at 1,
    // so 0 can't be mistaken for one.
    static int SeasonRow(int rank, float percentage) {
        const auto* row =
            KROVUtil::GetSeasonRewardTableData(KingdomRankingInfoData(krov::KingdomBattleScheduleType::Season, 1, 1, rank, 0, percentage));
        return row ? row->no() : 0;
    }
};

TEST_F(KingdomRulesTest, ARankRowBeatsAPercentageRowAndTheFirstMatchOfATypeWins) {
    // 1: the top 5% ... 20%; 2: ranks 1 to 3.9 (read as 3); 3: ranks 2 to 10; 4: an unknown kind.
    WriteRows("tabledata/516_KingdomSeasonReward", 18,
              {Row(1, 1, "0.05", "0.2"), Row(2, 0, "1", "3.9"), Row(3, 0, "2", "10"), Row(4, 7, "0", "100")});
    EXPECT_EQ(SeasonRow(3, 0.1f), 2) << "the rank row found later replaces the percentage row";
    EXPECT_EQ(SeasonRow(2, 0.1f), 2) << "among rank rows the first in file order";
    // Rank 4 is past row 2, whose high end is read as 3, and falls in row 3. The fraction 0.1 also
    // fits row 1, which loses to the rank row.
    EXPECT_EQ(SeasonRow(4, 0.1f), 3);
    EXPECT_EQ(SeasonRow(50, 0.2f), 1) << "both ends of a range are included";
    // Rank 50 is outside both rank rows and 0.5 is above row 1's 0.2. Row 4 spans 0 to 100, but
    // its unknown kind 7 matches nothing.
    EXPECT_EQ(SeasonRow(50, 0.5f), 0);

    WriteRows("tabledata/515_KingdomRoundReward", 18, {Row(7, 1, "0", "1")});
    // Round rewards come from their own sheet. Rank 99 plays no part here, as the only row is a
    // fraction row and 0.5 lies between 0 and 1.
    const auto* round =
        KROVUtil::GetRoundRewardTableData(KingdomRankingInfoData(krov::KingdomBattleScheduleType::Round, 1, 1, 99, 0, 0.5f));
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->no(), 7);
}

TEST_F(KingdomRulesTest, ARankRowPaysAheadOfAMatchingFractionRowInEitherOrder) {
    const std::string ranks = Row(1, 0, "1", "3"), fractions = Row(2, 1, "0", "0.05");
    // Both file orders are tried because first-match-wins holds only among rows of one type;
    // across types the rank row must win wherever it stands.
    for (bool ranksFirst : {true, false}) {
        WriteRows("tabledata/516_KingdomSeasonReward", 18, {ranksFirst ? ranks : fractions, ranksFirst ? fractions : ranks});
        EXPECT_EQ(SeasonRow(3, 0.02f), 1) << "ranks first: " << ranksFirst;
        EXPECT_EQ(SeasonRow(4, 0.02f), 2) << "below the rank places, the fraction row";
    }
    EXPECT_EQ(KROVUtil::ConvertConditionRankToString(krov::RankCalculateType::Percentage, 0.0f, 0.1f), "0 ~ 10%");
    EXPECT_EQ(KROVUtil::ConvertConditionRankToString(krov::RankCalculateType::NONE, 1, 1), "1");
}

}  // namespace

#include "engine/Log.h"
#include "framework/OrderedMap.h"
#include "state/records/kingdom/KingdomMarkData.h"
#include "wire/http/HTTPResponse.h"

namespace {

// A plain TEST, as no table is read. The KROVUtil alias from the earlier unnamed namespace is
// still visible here.
TEST(KingdomMarksTest, MarksByPartAndTheRowsInUse) {
    using krov::LogoType;
    const auto reply = krov::HTTPResponse::Parse(R"({"kingdomMarks":[
        {"type":1,"tableNo":11,"used":true}, {"type":3,"tableNo":31,"used":false},
        {"type":1,"tableNo":12,"used":true}, {"type":3,"tableNo":32,"used":true}]})");
    engine::LogCapture log;
    const auto marks = KROVUtil::GetKingdomMarkDataDictionary(&reply);
    ASSERT_NE(marks, nullptr);
    ASSERT_EQ(marks->size(), 2u);
    EXPECT_EQ((*marks->Find(LogoType::Pattern))->tableNo(), 11) << "a second mark of a part is dropped";
    EXPECT_TRUE(log.Contains("[KROVUtil] GetKingdomMarkDataDictionary, Already contain type. type= \t additionalData= Pattern"));

    const auto used = KROVUtil::GetKingdomMarkTableNoDictionary(&reply);
    ASSERT_NE(used, nullptr);
    // For type 3, row 31 is kept but not in use, and row 32 is in use but dropped as a duplicate,
    // so the part is missing from the result. Type 1 keeps 11 and stays.
    ASSERT_EQ(used->size(), 1u) << "the symbol in use was the dropped second one";
    EXPECT_EQ(*used->Find(LogoType::Pattern), 11);

    EXPECT_EQ(KROVUtil::GetKingdomMarkDataDictionary(nullptr), nullptr);
    EXPECT_EQ(KROVUtil::GetKingdomMarkTableNoDictionary(static_cast<const krov::HTTPResponse*>(nullptr)), nullptr);
    // A null reply answers null, but a reply without the list, or with a number in its place,
    // throws. Callers have to handle the two cases differently.
    for (const char* unreadable : {R"({"other":1})", R"({"kingdomMarks":5})"}) {
        const auto reply = krov::HTTPResponse::Parse(unreadable);
        EXPECT_THROW(KROVUtil::GetKingdomMarkDataDictionary(&reply), krov::HTTPDecodeError) << unreadable;
        EXPECT_THROW(KROVUtil::GetKingdomMarkTableNoDictionary(&reply), krov::HTTPDecodeError) << unreadable;
    }
}

}  // namespace
