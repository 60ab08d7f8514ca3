/*
 * Calls the HTTP request classes with fixed arguments and checks the path and body that each call
 * produces. A table pairs a callable that issues one request with the path and ordered field names
 * expected of it, and one loop runs through the rows. The fixture records outgoing requests in
 * sent, which the loop empties before each row. No reply is fed in here, so the rows can pass
 * nullptr as the callback.
 */
#include <gmock/gmock.h>

#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/SocialEnums.h"
#include "net/http/BattleRequests.h"
#include "net/http/GameApiFixture.h"
#include "net/http/KingdomBattleRequests.h"
#include "net/http/KingdomCardRequests.h"
#include "net/http/KingdomRequests.h"
#include "net/http/RankingRequests.h"
#include "net/http/ReplayRequests.h"
#include "net/http/RewardRequests.h"
#include "net/http/SeasonRequests.h"
#include "state/SmallRecords.h"

namespace {

struct Shape {
    // The arguments are fixed inside the lambda, so operations with different signatures fit one
    // table.
    std::function<void()> send;
    std::string path;
    // Order and count both matter, because the vectors are compared whole: {"type", "prefix"}
    // would fail against {"prefix", "type"}. An empty list states that the operation adds no field
    // of its own.
    std::vector<std::string> fields;  // after "key" and "userNo"
};

class GameApiRequestShapesTest : public testsupport::GameApiFixture {
protected:
    // These references are bound to what instance() returns when the fixture object is built,
    // which googletest does anew for each test.
    krov::BattleRequests& battles = krov::BattleRequests::instance();
    krov::KingdomBattleRequests& kingdomBattles = krov::KingdomBattleRequests::instance();
    krov::KingdomCardRequests& kingdomCards = krov::KingdomCardRequests::instance();
    krov::KingdomRequests& kingdoms = krov::KingdomRequests::instance();
    krov::RankingRequests& rankings = krov::RankingRequests::instance();
    krov::ReplayRequests& replays = krov::ReplayRequests::instance();
    krov::RewardRequests& rewards = krov::RewardRequests::instance();
    krov::SeasonRequests& seasons = krov::SeasonRequests::instance();
};

// Every operation's path and body, member by member: the base fields first,
// then the operation's own fields in their order ("GameVersion" is the
// transport's).
TEST_F(GameApiRequestShapesTest, EveryOperationSendsItsPathAndFieldsInOrder) {
    using BM = krov::BattleModeType;
    // The rows also pin arguments that add no field: RequestKingdomHistory(5, ...) expects none
    // and RequestKingdomMemberBanish(5, 9, ...) expects just targetUserNo, whereas
    // RequestJoinKingdom(5, ...) does send kingdomNo. RequestUserQuest and RequestQuestDataInfo
    // share the path user/quest. The lambdas capture by reference, which holds because the table
    // is used up inside this test body.
    const std::vector<Shape> shapes = {
        {[&] { battles.RequestSingleBattleStart(BM{18}, 1, nullptr); }, "battle/start", {"battleType", "battleRule"}},
        {[&] { battles.RequestBattleRule(nullptr); }, "battle/battlerule", {}},
        {[&] { battles.RequestTutorialComplete(1, nullptr); }, "tutorial/complete", {"tableNo"}},
        {[&] { battles.RequestTutorialBattleResult(krov::GameResult::Win, 1, nullptr); }, "tutorial/result",
         {"type", "tilePoint"}},
        {[&] { battles.RequestSubStoryClear(1, nullptr); }, "story/clear", {"storyNo"}},
        {[&] { replays.RequestReplayRecordList(krov::ReplayType::User, nullptr); }, "replay", {"type"}},
        {[&] { seasons.RequestLeagueSchdule(nullptr); }, "league/schedule", {}},
        {[&] { seasons.RequestTrophySchedule(nullptr); }, "trophy/schedule", {}},
        {[&] { seasons.RequestWorldRaidSchedule(nullptr); }, "world/raid/schedule", {}},
        {[&] { seasons.RequestLeagueReward(nullptr); }, "league/reward", {}},
        {[&] { seasons.RequestWorldRaidReward(nullptr); }, "world/raid/reward", {}},
        {[&] { rewards.RequestUserQuest(nullptr); }, "user/quest", {}},
        {[&] { rewards.RequestQuestDataInfo(nullptr); }, "user/quest", {}},
        {[&] { rewards.RequestQuestReward(1, nullptr); }, "quest/reward", {"tableNo"}},
        {[&] { rewards.RequestQuestReffalNickName("n", nullptr); }, "quest/referral/nickname", {"referNickname"}},
        {[&] { rewards.RequestQuestDone({}, nullptr); }, "quest/done", {"questTargetTypes"}},
        {[&] { rewards.RequestLoginReward(nullptr); }, "login/reward", {}},
        {[&] { rewards.RequestPatchNoteReward(nullptr); }, "patchnote/reward", {}},
        {[&] { rewards.RequestRenewalReward(nullptr); }, "season1/reward", {}},
        {[&] { rewards.RequestCouponUse("c", nullptr); }, "coupon/use", {"code"}},
        {[&] { rewards.RequestCouponReward(krov::UseCouponData("p", "t"), nullptr); }, "coupon/reward",
         {"prefix", "type"}},
        {[&] { rewards.RequestUnprovidedCoupon(nullptr); }, "coupon/list/unprovided", {}},
        {[&] { rewards.RequestAdsReward(71, nullptr); }, "ads/reward", {"adsTableNo"}},
        {[&] { rankings.RequestKingdomHallOfFameRanking(nullptr); }, "kingdom/ranking/top", {}},
        {[&] { kingdoms.RequestRecommendedKingdomList(nullptr); }, "kingdom/list", {}},
        {[&] { kingdoms.RequestJoinKingdom(5, nullptr); }, "kingdom/join", {"kingdomNo"}},
        {[&] { kingdoms.RequestLeaveKingdom(nullptr); }, "kingdom/leave", {}},
        {[&] { kingdoms.RequestDisbandKingdom(nullptr); }, "kingdom/disband", {}},
        {[&] { kingdoms.RequestKingdomHistory(5, nullptr); }, "kingdom/history", {}},
        {[&] { kingdoms.RequestKingdomLevelUp(5, nullptr); }, "kingdom/level/up", {}},
        {[&] { kingdoms.RequestKingdomMemberBanish(5, 9, nullptr); }, "kingdom/banish", {"targetUserNo"}},
        {[&] { kingdomCards.RequestKingdomCardBuy(5, 101, nullptr); }, "kingdom/card/buy", {"tableNo"}},
        {[&] { kingdomCards.RequestKingdomCardLikeReset(5, nullptr); }, "kingdom/card/like/reset", {}},
        {[&] { kingdomCards.RequestKingdomCardSpecialBuy(5, 115, nullptr); }, "kingdom/costume/buy", {"tableNo"}},
        {[&] { kingdomCards.RequestKingdomSpecialSlotExtend(5, 101, nullptr); }, "kingdom/card/slot/extend",
         {"tableNo"}},
        {[&] { kingdomBattles.RequestKingdomSchedule(nullptr); }, "kingdom/schedule", {}},
        {[&] { kingdomBattles.RequestKingdomRankingReward(5, krov::KingdomBattleScheduleType::Round, nullptr); },
         "kingdom/ranking/reward", {"type"}},
        {[&] { kingdomBattles.RequestKingdomRankingPlayerReward(krov::KingdomBattleScheduleType::Season, nullptr); },
         "kingdom/ranking/player/reward", {"type"}},
        {[&] { kingdomBattles.RequestKingdomBattleDailyReward(5, nullptr); }, "kingdom/ranking/daily/reward", {}},
    };
    for (const Shape& shape : shapes) {
        // Without this the second row would find two requests in sent, and sent[0] would still be
        // the first row's.
        sent.clear();
        shape.send();
        // This is an ASSERT because the next lines index sent[0]. It ends the whole test at a row
        // that sends nothing or sends twice, while a failed EXPECT below lets the later rows run.
        // The streamed path tells which row failed.
        ASSERT_EQ(sent.size(), 1u) << shape.path;
        EXPECT_EQ(sent[0].path, shape.path);
        EXPECT_THAT(sent[0].body, testsupport::HasBaseFields()) << shape.path;
        // Compares field names, not values, so a row's arguments can be arbitrary.
        EXPECT_EQ(OwnFields(), shape.fields) << shape.path;
    }
}

}  // namespace
