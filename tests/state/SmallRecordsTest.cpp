/*
 * Checks how small server records are built from JSON replies and how they take later updates. The
 * league tests start from LeagueObject, change or drop a member, and read it back either through
 * the member map that League builds or straight from the reply; both ways must agree. The wealth
 * and story tests use no JSON: they feed one object a run of snapshots, so each expectation
 * depends on the updates before it. The last test covers readers that accept missing members,
 * where the league record throws.
 */
#include <gmock/gmock.h>

#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/WealthType.h"
#include "state/SmallRecords.h"
#include "support/DecodeErrors.h"
#include "wire/http/HTTPResponse.h"

namespace {

using namespace krov;

// Two members are given as text on purpose: "currLeagueNo" is "31" and "ableToRequestReward" is
// "true", so the tests also show that a number and a flag are read from strings.
nlohmann::json LeagueObject(int tier) {
    return {{"leagueTier", tier},       {"currMaxLeagueTier", 110}, {"rank", 7},
            {"seasonScore", 900},       {"prevLeagueTier", 101},    {"prevRank", 12},
            {"achievedLeagueTier", 108}, {"maxLeagueTier", 112},    {"maxRank", 3},
            {"maxSeasonScore", 1500},   {"currLeagueNo", "31"},     {"prevLeagueNo", 30},
            {"lastRewardLeagueNo", 29}, {"ableToRequestReward", "true"}, {"winningStreakCount", 4},
            {"maxWinningStreakCount", 9}};
}

// Takes the longer way in: the reply is first decoded to a member map, and the record is read from
// that map. A missing member makes this throw HTTPDecodeError.
std::shared_ptr<ArenaUserData> League(const nlohmann::json& object) {
    const ReplyMembers members = HTTPResponse(object).DecodeDic();
    return ArenaUserData::ConvertToData(&members);
}

TEST(ArenaUserDataTest, ReadsEveryMemberOfTheLeagueObject) {
    auto league = League(LeagueObject(105));
    ASSERT_NE(league, nullptr);
    // League tiers start at 100 on the wire, so the enum's number is one more than the last digits
    // suggest: 105 is League6, 110 is League11 and 101 is League2.
    EXPECT_EQ(league->tier(), LadderTier::League6);
    EXPECT_EQ(league->currentMaxTier(), LadderTier::League11);
    EXPECT_EQ(league->prevTier(), LadderTier::League2);
    EXPECT_EQ(league->achievedTier(), LadderTier::League9);
    EXPECT_EQ(league->maxTier(), LadderTier::League13);
    EXPECT_EQ(league->rank(), 7);
    EXPECT_EQ(league->prevRank(), 12);
    EXPECT_EQ(league->maxRank(), 3);
    EXPECT_EQ(league->seasonScore(), 900);
    EXPECT_EQ(league->maxSeasonScore(), 1500);
    EXPECT_EQ(league->currentSeasonNo(), 31u);
    EXPECT_EQ(league->prevSeasonNo(), 30u);
    EXPECT_EQ(league->lastRewardSeasonNo(), 29u);
    EXPECT_TRUE(league->isAbleToRequestReward());
    EXPECT_EQ(league->winningStreakCount(), 4);
    EXPECT_EQ(league->maxWinningStreakCount(), 9);
    // A new record reports no rise, although its tier League6 is above its previous tier League2;
    // the flag comes from UpdateData, not from comparing these two fields.
    EXPECT_FALSE(league->isChangeTierUp());
    EXPECT_EQ(ArenaUserData::ConvertToData(nullptr), nullptr);
}

TEST(ArenaUserDataTest, EveryMemberIsRequiredAndANullOneReadsAsZero) {
    const nlohmann::json full = LeagueObject(105);
    for (const auto& [key, value] : full.items()) {
        SCOPED_TRACE(key);
        // A new object each round keeps exactly one member missing, so the throw can only come
        // from the key named in the trace.
        nlohmann::json object = LeagueObject(105);
        object.erase(key);
        EXPECT_THROW(League(object), HTTPDecodeError);
    }
    // A member that is present but null is not a missing one: rank reads as 0 and nothing is
    // thrown.
    nlohmann::json object = LeagueObject(105);
    object["rank"] = nullptr;
    EXPECT_EQ(League(object)->rank(), 0);
}

TEST(ArenaUserDataTest, ReadInPlaceItGivesWhatItsMemberMapGives) {
    // Gathers the 16 values read from the wire, so that one comparison covers the whole record. A
    // member added to the record must be added here too, or a difference in it goes unseen.
    auto values = [](const ArenaUserData& a) {
        return std::tuple(a.tier(), a.currentMaxTier(), a.prevTier(), a.maxTier(), a.achievedTier(), a.prevRank(),
                          a.rank(), a.seasonScore(), a.winningStreakCount(), a.maxWinningStreakCount(), a.maxRank(),
                          a.maxSeasonScore(), a.currentSeasonNo(), a.prevSeasonNo(), a.lastRewardSeasonNo(),
                          a.isAbleToRequestReward());
    };
    nlohmann::json object = LeagueObject(105);
    object["rank"] = nullptr;
    auto inPlace = ArenaUserData::ConvertToData(HTTPResponse(object));
    ASSERT_NE(inPlace, nullptr);
    EXPECT_EQ(values(*inPlace), values(*League(object)));

    const nlohmann::json full = LeagueObject(105);
    for (const auto& [key, value] : full.items()) {
        SCOPED_TRACE(key);
        nlohmann::json lacking = full;
        lacking.erase(key);
        // The text must be non-empty before the two are compared: if neither way failed, two empty
        // texts would also be equal. Equal texts mean that both ways report the same missing
        // member alike.
        const std::string error =
            testsupport::DecodeErrorOf([&] { ArenaUserData::ConvertToData(HTTPResponse(lacking)); });
        EXPECT_NE(error, "");
        EXPECT_EQ(error, testsupport::DecodeErrorOf([&] { League(lacking); }));
    }
    EXPECT_EQ(ArenaUserData::ConvertToData(HTTPResponse(nlohmann::json(nullptr))), nullptr) << "a null object";
}

// The newer record differs from the held one in every field, so a field the update leaves behind shows.
nlohmann::json NewerLeagueObject(int tier) {
    return {{"leagueTier", tier},        {"currMaxLeagueTier", 111}, {"rank", 8},
            {"seasonScore", 950},        {"prevLeagueTier", 102},    {"prevRank", 13},
            {"achievedLeagueTier", 109}, {"maxLeagueTier", 113},     {"maxRank", 2},
            {"maxSeasonScore", 1600},    {"currLeagueNo", 32},       {"prevLeagueNo", 31},
            {"lastRewardLeagueNo", 30},  {"ableToRequestReward", false}, {"winningStreakCount", 5},
            {"maxWinningStreakCount", 10}};
}

TEST(ArenaUserDataTest, TheTierChangesOnlyToALeagueTierAndARiseIsKept) {
    // The tier is left out because it alone may differ from the newer record: 99 is not taken
    // over, while the other 15 values are.
    auto others = [](const ArenaUserData& a) {
        return std::tuple(a.currentMaxTier(), a.prevTier(), a.maxTier(), a.achievedTier(), a.prevRank(), a.rank(),
                          a.seasonScore(), a.winningStreakCount(), a.maxWinningStreakCount(), a.maxRank(),
                          a.maxSeasonScore(), a.currentSeasonNo(), a.prevSeasonNo(), a.lastRewardSeasonNo(),
                          a.isAbleToRequestReward());
    };
    // newer is the tier number in the update, tier the one expected afterwards, and raised whether
    // the update counts as a rise.
    struct Case {
        int newer;
        LadderTier tier;
        bool raised;
    };
    // From League6, 99 is no league tier and changes nothing, 107 rises to League8 and sets the
    // flag, and 103 falls to League4 without setting it.
    for (const Case& c : {Case{99, LadderTier::League6, false}, Case{107, LadderTier::League8, true},
                          Case{103, LadderTier::League4, false}}) {
        SCOPED_TRACE(c.newer);
        auto league = League(LeagueObject(105));
        auto newer = League(NewerLeagueObject(c.newer));
        league->UpdateData(newer.get());
        EXPECT_EQ(league->tier(), c.tier);
        EXPECT_EQ(league->isChangeTierUp(), c.raised);
        EXPECT_EQ(others(*league), others(*newer)) << "every other field is the newer record's";
    }
    // The rise flag is cleared by SetChangedArenaTierUpComplete, while the tier stays at League8.
    // A null update after that is ignored.
    auto league = League(LeagueObject(105));
    league->UpdateData(League(LeagueObject(107)).get());
    league->SetChangedArenaTierUpComplete();
    EXPECT_FALSE(league->isChangeTierUp());
    league->UpdateData(nullptr);
    EXPECT_EQ(league->tier(), LadderTier::League8);
}

TEST(InGameWealthRecordDataTest, GainsAreNeverNegativeAndEverySnapshotMovesTheValues) {
    InGameWealthRecordData wealth(100, 5, 1000);
    // Gains are the new value less the one before: gold 150 - 100 = 50, raid points 1200 - 1000 =
    // 200. Tiles go from 5 to 3, and the loss of 2 reads as a gain of 0.
    EXPECT_TRUE(wealth.UpdateData(150, 3, 1200));
    EXPECT_EQ(wealth.GetGoldGainDeltaValue(), 50u);
    EXPECT_EQ(wealth.GetTileGainDeltaValue(), 0);
    EXPECT_EQ(wealth.GetWorldRaidPointGainDeltaValue(), 200u);

    // A fall from 150 to 120 is still a change, so the update returns true although the gain is 0.
    EXPECT_TRUE(wealth.UpdateData(120, 3, 1200));
    EXPECT_EQ(wealth.GetGoldGainDeltaValue(), 0u);

    // An equal snapshot returns false but still moves the values on: the previous gold goes from
    // 150 to 120. Were it skipped, the last change would be reported again.
    EXPECT_FALSE(wealth.UpdateData(120, 3, 1200));
    EXPECT_EQ(wealth.previousGoldValue(), 120u);
    EXPECT_EQ(wealth.GetGoldGainDeltaValue(), 0u);
}

TEST(InGameStoryRecordDataTest, ReportsTheConditionsNewlyMetOnTheSameStage) {
    InGameStoryRecordData story(5, false, true, false);
    // Only the first condition goes from false to true. The second was met from the start, so it
    // isn't reported as new, and asking for stage 6 gives three times false.
    EXPECT_TRUE(story.UpdateData(5, true, true, false));
    EXPECT_THAT(story.GetSubStoryStarUpdatedValues(5), ::testing::ElementsAre(true, false, false));
    EXPECT_FALSE(story.previousFirstClearCondition());
    EXPECT_TRUE(story.previousSecondClearCondition());
    EXPECT_TRUE(story.firstClearCondition());
    EXPECT_THAT(story.GetSubStoryStarUpdatedValues(6), ::testing::ElementsAre(false, false, false));

    EXPECT_FALSE(story.UpdateData(5, true, true, false));
    // A change of stage returns false even though the third condition is newly met. The flags held
    // from stage 5 still serve as the earlier ones: the first two were met there, so just the
    // third is reported for stage 6.
    EXPECT_FALSE(story.UpdateData(6, true, true, true)) << "another stage";
    EXPECT_EQ(story.GetSubStoryTableNo(), 6);
    EXPECT_THAT(story.GetSubStoryStarUpdatedValues(6), ::testing::ElementsAre(false, false, true));
}

TEST(SmallReadersTest, MissingMembersReadAsZeroFalseOrNone) {
    // "no" arrives as text and reads as the number 77. "expireTime" is absent and stays without a
    // value, and the record is built all the same.
    auto item = ItemData::ConvertToData(HTTPResponse::Parse(R"({"no": "77", "tableNo": 40, "quantity": 2,
                                                                "nextAvailableTime": "1700000000000"})"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->no(), 77u);
    EXPECT_EQ(item->expireTime(), std::nullopt);
    EXPECT_EQ(item->nextAvailableTime(), "1700000000000");
    EXPECT_EQ(ItemData::ConvertToData(HTTPResponse::Parse(R"({"no": 1, "expireTime": ""})"))->expireTime(), "")
        << "an empty text is kept apart from none";

    auto reward = RenewalRewardData::ConvertToData(HTTPResponse::Parse(R"({"rewardType": 2, "wealthType": 1,
                                                                          "quantity": 30})"));
    EXPECT_EQ(reward->rewardType(), PastRecordType::Battle);
    EXPECT_EQ(reward->qty(), 30);
    EXPECT_FALSE(reward->hasAcquired());
    // The update replaces what the reply gave: the type goes from Battle to Payment, and the
    // acquired flag, false because it was missing, becomes true.
    reward->UpdateData(RenewalRewardData(PastRecordType::Payment, WealthType::Gold, 5, true));
    EXPECT_EQ(reward->rewardType(), PastRecordType::Payment);
    EXPECT_TRUE(reward->hasAcquired());

    auto result = BattleResultData::ConvertToData(HTTPResponse::Parse(R"({"battleType": 20, "resultType": 4,
                                                                         "count": 6})"));
    EXPECT_EQ(result->battleModeType(), BattleModeType::Wave);
    EXPECT_EQ(result->resultType(), GameResult::CastleWin);
    EXPECT_EQ(result->count(), 6);

    auto coupon = UseCouponData::ConverToData(HTTPResponse::Parse(R"({"prefix": "AB"})"));
    EXPECT_EQ(coupon->prefix(), "AB");
    EXPECT_EQ(coupon->type(), std::nullopt);

    // A null reply gives no record at all, which callers must tell apart from a record whose
    // members were missing.
    const HTTPResponse null = HTTPResponse::Parse("null");
    EXPECT_EQ(ItemData::ConvertToData(null), nullptr);
    EXPECT_EQ(RenewalRewardData::ConvertToData(null), nullptr);
    EXPECT_EQ(BattleResultData::ConvertToData(null), nullptr);
    EXPECT_EQ(UseCouponData::ConverToData(null), nullptr);
}

}  // namespace
