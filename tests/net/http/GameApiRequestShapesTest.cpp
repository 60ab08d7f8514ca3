#include <gmock/gmock.h>

#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/SocialEnums.h"
#include "net/http/GameApiFixture.h"
#include "state/SmallRecords.h"

namespace {

using Api = krov::GameInfoNetManager;

struct Shape {
    std::function<void(Api&)> send;
    std::string path;
    std::vector<std::string> fields;  // after "key" and "userNo"
};

class GameApiRequestShapesTest : public testsupport::GameApiFixture {};

// Every operation's path and body, member by member: the base fields first,
// then the operation's own fields in their order ("GameVersion" is the
// transport's).
TEST_F(GameApiRequestShapesTest, EveryOperationSendsItsPathAndFieldsInOrder) {
    using BM = krov::BattleModeType;
    const std::vector<Shape> shapes = {
        {[](Api& a) { a.RequestSingleBattleStart(BM{18}, 1, nullptr); }, "battle/start", {"battleType", "battleRule"}},
        {[](Api& a) { a.RequestBattleRule(nullptr); }, "battle/battlerule", {}},
        {[](Api& a) { a.RequestTutorialComplete(1, nullptr); }, "tutorial/complete", {"tableNo"}},
        {[](Api& a) { a.RequestTutorialBattleResult(krov::GameResult::Win, 1, nullptr); }, "tutorial/result",
         {"type", "tilePoint"}},
        {[](Api& a) { a.RequestSubStoryClear(1, nullptr); }, "story/clear", {"storyNo"}},
        {[](Api& a) { a.RequestReplayRecordList(krov::ReplayType::User, nullptr); }, "replay", {"type"}},
        {[](Api& a) { a.RequestLeagueSchdule(nullptr); }, "league/schedule", {}},
        {[](Api& a) { a.RequestTrophySchedule(nullptr); }, "trophy/schedule", {}},
        {[](Api& a) { a.RequestWorldRaidSchedule(nullptr); }, "world/raid/schedule", {}},
        {[](Api& a) { a.RequestLeagueReward(nullptr); }, "league/reward", {}},
        {[](Api& a) { a.RequestWorldRaidReward(nullptr); }, "world/raid/reward", {}},
        {[](Api& a) { a.RequestUserQuest(nullptr); }, "user/quest", {}},
        {[](Api& a) { a.RequestQuestDataInfo(nullptr); }, "user/quest", {}},
        {[](Api& a) { a.RequestQuestReward(1, nullptr); }, "quest/reward", {"tableNo"}},
        {[](Api& a) { a.RequestQuestReffalNickName("n", nullptr); }, "quest/referral/nickname", {"referNickname"}},
        {[](Api& a) { a.RequestQuestDone({}, nullptr); }, "quest/done", {"questTargetTypes"}},
        {[](Api& a) { a.RequestLoginReward(nullptr); }, "login/reward", {}},
        {[](Api& a) { a.RequestPatchNoteReward(nullptr); }, "patchnote/reward", {}},
        {[](Api& a) { a.RequestRenewalReward(nullptr); }, "season1/reward", {}},
        {[](Api& a) { a.RequestCouponUse("c", nullptr); }, "coupon/use", {"code"}},
        {[](Api& a) { a.RequestCouponReward(krov::UseCouponData("p", "t"), nullptr); }, "coupon/reward", {"prefix", "type"}},
        {[](Api& a) { a.RequestUnprovidedCoupon(nullptr); }, "coupon/list/unprovided", {}},
        {[](Api& a) { a.RequestAdsReward(71, nullptr); }, "ads/reward", {"adsTableNo"}},
        {[](Api& a) { a.RequestKingdomHallOfFameRanking(nullptr); }, "kingdom/ranking/top", {}},
        {[](Api& a) { a.RequestRecommendedKingdomList(nullptr); }, "kingdom/list", {}},
        {[](Api& a) { a.RequestJoinKingdom(5, nullptr); }, "kingdom/join", {"kingdomNo"}},
        {[](Api& a) { a.RequestLeaveKingdom(nullptr); }, "kingdom/leave", {}},
        {[](Api& a) { a.RequestDisbandKingdom(nullptr); }, "kingdom/disband", {}},
        {[](Api& a) { a.RequestKingdomHistory(5, nullptr); }, "kingdom/history", {}},
        {[](Api& a) { a.RequestKingdomLevelUp(5, nullptr); }, "kingdom/level/up", {}},
        {[](Api& a) { a.RequestKingdomMemberBanish(5, 9, nullptr); }, "kingdom/banish", {"targetUserNo"}},
        {[](Api& a) { a.RequestKingdomCardBuy(5, 101, nullptr); }, "kingdom/card/buy", {"tableNo"}},
        {[](Api& a) { a.RequestKingdomCardLikeReset(5, nullptr); }, "kingdom/card/like/reset", {}},
        {[](Api& a) { a.RequestKingdomCardSpecialBuy(5, 115, nullptr); }, "kingdom/costume/buy", {"tableNo"}},
        {[](Api& a) { a.RequestKingdomSpecialSlotExtend(5, 101, nullptr); }, "kingdom/card/slot/extend", {"tableNo"}},
        {[](Api& a) { a.RequestKingdomSchedule(nullptr); }, "kingdom/schedule", {}},
        {[](Api& a) { a.RequestKingdomRankingReward(5, krov::KingdomBattleScheduleType::Round, nullptr); },
         "kingdom/ranking/reward", {"type"}},
        {[](Api& a) { a.RequestKingdomRankingPlayerReward(krov::KingdomBattleScheduleType::Season, nullptr); },
         "kingdom/ranking/player/reward", {"type"}},
        {[](Api& a) { a.RequestKingdomBattleDailyReward(5, nullptr); }, "kingdom/ranking/daily/reward", {}},
    };
    for (const Shape& shape : shapes) {
        sent.clear();
        shape.send(api);
        ASSERT_EQ(sent.size(), 1u) << shape.path;
        EXPECT_EQ(sent[0].path, shape.path);
        EXPECT_THAT(sent[0].body, testsupport::HasBaseFields()) << shape.path;
        EXPECT_EQ(OwnFields(), shape.fields) << shape.path;
    }
}

}  // namespace
