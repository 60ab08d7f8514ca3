/*
 * Checks how replies to the user requests are spread over the signed-in user, the stored wealth,
 * cards, quests and packs, and the season, notice, shop, event and kingdom singletons. Small
 * builders make complete JSON standings, and the UserInfo helper sends the request, answers it and
 * returns the callback's value. Most checks compare state set beforehand with state after the
 * reply, to separate keys that are written even when absent from keys that are left alone.
 * Decoding runs in a fixed order without rollback, so a malformed part stops the rest and the
 * callback but keeps what came before it.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "GameApiFixture.h"
#include "framework/enums/WealthType.h"
#include "net/http/UserRequests.h"
#include "state/ProfileData.h"
#include "state/SmallRecords.h"
#include "state/StorageEvent.h"
#include "state/StorageNotice.h"
#include "state/StorageShop.h"
#include "state/records/events/QuestData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/modes/WorldRaidUserData.h"
#include "state/records/shop/PackRecords.h"

namespace {

using krov::WealthType;
using nlohmann::json;

// Builds the standing shape shared by the plunder, trophy and zorp replies. The points are fixed,
// and just the two streak counts vary so that a test can recognise them.
json Streaks(int current, int best) {
    return {{"point", 10}, {"maxPoint", 20}, {"winningStreakCount", current}, {"maxWinningStreakCount", best}};
}
// Fills each key of a league standing with 0 and then sets the tier. The full key set matters: a
// standing with "rank" erased fails to decode and ends the whole user info reply.
json League(int tier) {
    json league;
    for (const char* key : {"leagueTier", "currMaxLeagueTier", "rank", "seasonScore", "prevLeagueTier", "prevRank",
                            "achievedLeagueTier", "maxLeagueTier", "maxRank", "maxSeasonScore", "currLeagueNo",
                            "prevLeagueNo", "lastRewardLeagueNo", "ableToRequestReward", "winningStreakCount",
                            "maxWinningStreakCount"})
        league[key] = 0;
    league["leagueTier"] = tier;
    return league;
}
// A world raid standing with fixed values except the score, which the test reads back.
json WorldRaid(int score) {
    return {{"prevRank", 4},    {"prevWorldRaidNo", 1}, {"currWorldRaidNo", 2}, {"playPrev", true},
            {"playCurr", false}, {"lastRewardNo", 1},    {"rewardItemTableNo", 9}, {"score", score}};
}

class GameApiUserTest : public testsupport::GameApiFixture {
protected:
    krov::UserRequests& api = krov::UserRequests::instance();
    // Sends "user/info", answers it and returns what the callback got (none: not called).
    std::optional<bool> UserInfo(const json& reply) {
        std::optional<bool> banished;
        // The callback writes to a local through a reference, which is valid because the reply is
        // delivered by Answer before this function returns.
        api.RequestUserInfo([&](bool isBanishedUser) { banished = isBanishedUser; });
        Answer(reply.dump());
        return banished;
    }
    // Gives the signed-in user a base record holding just a kingdom number, which is what makes
    // the user a member when the next reply is read.
    void JoinKingdom(uint64_t kingdomNo) {
        signedIn->SetKingdomBaseDataLink(
            krov::KingdomBaseData::ConvertToData(krov::HTTPResponse(json{{"kingdomNo", kingdomNo}})));
    }
    // Returns null when the kingdom is not in the pool, which the tests use to prove that it was
    // never added or has been removed.
    static std::shared_ptr<krov::KingdomData> Pooled(uint64_t kingdomNo) {
        return krov::KingdomDataPoolManager::instance().GetKingdomData(kingdomNo);
    }
};

TEST_F(GameApiUserTest, UserInfoWithoutPlayerStartsTheWinCardAtLevelOneAndKeepsThePlunderStreaks) {
    // There is no "player" here, so level 1 and exp 0 are starting values, while the streaks 3 and
    // 8 are taken from "plunderInfo".
    EXPECT_EQ(UserInfo({{"plunderInfo", Streaks(3, 8)}}), false);
    ASSERT_NE(signedIn->winCardUserData(), nullptr);
    EXPECT_EQ(signedIn->winCardUserData()->lv(), 1);
    EXPECT_EQ(signedIn->winCardUserData()->exp(), 0);
    EXPECT_EQ(signedIn->winCardUserData()->winningStreakCount(), 3);
    EXPECT_EQ(signedIn->winCardUserData()->maxWinningStreakCount(), 8);

    // The next reply merges into the same record; without "plunderInfo" the streaks are 0.
    const auto held = signedIn->winCardUserData();
    UserInfo({{"player", {{"userNo", kUserNo}, {"level", 9}, {"winCardLevel", 4}, {"winCardPoint", 120}, {"exp", 55}}}});
    // Compares pointers: the record is updated and not replaced, so code that holds it sees the
    // new values.
    EXPECT_EQ(signedIn->winCardUserData(), held);
    EXPECT_EQ(held->lv(), 4);
    // Two kinds of points arrive together: "winCardPoint" 120 goes to the win card, and "exp" 55
    // goes to the user.
    EXPECT_EQ(held->exp(), 120);
    EXPECT_EQ(held->winningStreakCount(), 0);
    EXPECT_EQ(signedIn->level(), 9);
    EXPECT_EQ(user.exp(), 55);
}

TEST_F(GameApiUserTest, UserInfoWritesTheAlwaysReadScalarsAndLeavesAbsentKeysAlone) {
    // Each value is first set to something an empty reply would not produce, so a reset and an
    // untouched value look different afterwards.
    signedIn->setIsInLeague(true);
    signedIn->setIsInTrophy(true);
    signedIn->setIsInWorldRaid(true);
    krov::StorageNotice::instance().SetCurrNoticeNo(5);
    user.SetCouponUIActive(true);
    user.SetUserWealth(WealthType::Gold, 300);
    user.SetCurrentGoldRushAiTableNo(12);
    // The empty object separates two groups. The three membership flags and the notice number are
    // written even without their keys, becoming false and 0, while the coupon flag, the gold and
    // the gold rush row keep their values.
    EXPECT_EQ(UserInfo(json::object()), false);
    EXPECT_FALSE(signedIn->isInLeague());
    EXPECT_FALSE(signedIn->isInTrophy());
    EXPECT_FALSE(signedIn->isInWorldRaid());
    EXPECT_EQ(krov::StorageNotice::instance().currNoticeNo(), 0);
    EXPECT_TRUE(user.isCouponUIActive()) << "read only when present";
    EXPECT_EQ(user.gold(), 300u);
    EXPECT_EQ(user.currentGoldRushAiTableNo(), 12);
}

TEST_F(GameApiUserTest, UserInfoFillsTheStandingsSeasonsRulesAndNoticesBeforeTheCallback) {
    // The clock is fixed because the battle rule in the reply ends 60000 ms after noon; at this
    // time it is still running and can be found.
    SetLobbyTimeMs(kNoonMs);
    // Trophy season 8 is listed twice, with the end times "2" and "6". The second entry overwrites
    // the first, which leaves one schedule that ends at "6".
    const json reply = {
        {"isInLeague", true},
        {"leagueInfo", League(104)},
        {"leagueSchedules", json::array({{{"no", 3}, {"startTime", "1"}, {"endTime", "2"}, {"quests", json::array()},
                                          {"rewardLinks", json::array({{{"tier", 101}, {"reward", 7}}})}}})},
        {"isInTrophy", true},
        {"trophyInfo", Streaks(2, 5)},
        {"trophySchedules", json::array({{{"no", 8}, {"startTime", "1"}, {"endTime", "2"}},
                                         {{"no", 8}, {"startTime", "5"}, {"endTime", "6"}}})},
        {"zorpGameInfo", Streaks(1, 1)},
        {"isInWorldRaid", true},
        {"worldRaidInfo", WorldRaid(700)},
        {"battleRuleList", json::array({{{"battleMode", 1}, {"battleRule", 2}, {"endTime", std::to_string(kNoonMs + 60000)}}})},
        {"currNoticeNo", 11},
        {"currPatchNoteNo", 12},
        {"couponActive", true},
        {"wealth", json::array({{{"tableNo", 1}, {"quantity", 900}}})},
        {"cards", json::array({{{"no", 5001}, {"tableNo", 101}, {"level", 2}, {"quantity", 3}}})},
        {"quests", json::array({{{"tableNo", 2}, {"detailTableNo", 4}, {"count", 1}, {"nextRefreshTime", "1700"}}})},
        {"contents", {{"on", json::array({{{"contentsType", 13}, {"startTime", "1"}, {"endTime", "2"}}})}}},
        {"isPromoted", true}};
    // Raised beforehand so that finding it false afterwards shows that the reply cleared it.
    user.SetIsUpdateCardData(true);
    bool called = false;
    // The request is sent directly and not through the UserInfo helper, because the gold has to be
    // read while the callback runs.
    api.RequestUserInfo([&](bool) {
        called = true;
        EXPECT_EQ(user.gold(), 900u) << "the callback reads the new state";
    });
    Answer(reply.dump());
    ASSERT_TRUE(called);
    ASSERT_NE(signedIn->leagueUserData(), nullptr);
    EXPECT_EQ(signedIn->leagueUserData()->tier(), krov::LadderTier{104});
    EXPECT_EQ(signedIn->trophyUserData()->maxWinningStreakCount(), 5);
    EXPECT_EQ(signedIn->zorpGameUserData()->winningStreakCount(), 1);
    EXPECT_EQ(signedIn->worldRaidUserData()->score(), 700);
    EXPECT_TRUE(signedIn->isInWorldRaid());
    // The size is asserted first, since indexing an empty list in the next check would be
    // undefined behaviour.
    ASSERT_EQ(krov::LeagueDataManager::instance().schedules().list().size(), 1u);
    // The list of reward links becomes a map from tier to reward: the link {101, 7} is read back
    // as 7 under key 101.
    EXPECT_EQ(krov::LeagueDataManager::instance().schedules().list()[0]->seasonRewardItemBoxTableNoDictionary().at(101), 7);
    ASSERT_EQ(krov::TrophyDataManager::instance().schedules().list().size(), 1u) << "a repeated season updates";
    EXPECT_EQ(krov::TrophyDataManager::instance().schedules().list()[0]->endTime(), "6");
    EXPECT_EQ(krov::BattleRuleDataManager::instance().GetBattleRuleTableNo(krov::BattleModeType{1}, {}), 2);
    EXPECT_EQ(krov::StorageNotice::instance().currPatchNoteNo(), 12);
    EXPECT_TRUE(user.isCouponUIActive());
    EXPECT_EQ(user.GetCardData(5001)->quantity(), 3);
    EXPECT_FALSE(user.isUpdateCardData());
    EXPECT_EQ(user.GetQuestData(2)->detailTableNo(), 4);
    ASSERT_EQ(krov::StorageEvent::instance().contentsOnList().size(), 1u);
    EXPECT_TRUE(krov::StorageShop::instance().isPromoted());
}

TEST_F(GameApiUserTest, UserInfoStoresEveryPackKindAndTheAdvertSlotsState) {
    // Starts from members common to the pack kinds and lets the argument add to them or replace
    // them. For example, {"no", 31} gives no 31, tableNo 10 and openTime "0".
    auto pack = [](const json& members) {
        json p = {{"no", 1}, {"tableNo", 10}, {"openTime", "0"}};
        p.update(members);
        return p;
    };
    // The kinds are found by different numbers: advert slots by "idx", and free and arena packs by
    // "no". The temporary pack is read back as a single record without a number.
    UserInfo({{"packs", json::array({pack({{"idx", 1}})})},
              {"adsPacks", json::array({pack({{"idx", 1}, {"closed", true}}), pack({{"idx", 2}})})},
              {"freePacks", json::array({pack({{"no", 31}})})},
              {"arenaPacks", json::array({pack({{"no", 41}})})},
              {"tempPacks", json::array({pack({{"idx", 1}, {"tableNo", 77}})})}});
    EXPECT_NE(user.GetBoosterPackData(1), nullptr);
    EXPECT_FALSE(user.IsOpenAdsSlotByIdx(1)) << "closed";
    EXPECT_TRUE(user.IsOpenAdsSlotByIdx(2)) << "open without \"closed\"";
    EXPECT_TRUE(user.freePackDictionary().Contains(31));
    EXPECT_TRUE(user.arenaPackDictionary().Contains(41));
    ASSERT_NE(user.temporaryPackData(), nullptr);
}

// Membership is decided by the user's own record, so a kingdom object in the reply is not enough
// to pool kingdom 5.
TEST_F(GameApiUserTest, AUserInNoKingdomNeverTouchesThePoolEvenWhenTheReplyNamesOne) {
    EXPECT_EQ(UserInfo({{"kingdom", {{"kingdomNo", 5}}}}), false);
    EXPECT_EQ(Pooled(5), nullptr);
}

TEST_F(GameApiUserTest, AMemberIsMarkedStaleThenRefreshedOrLosesTheKingdom) {
    CopyRepositorySheet("tabledata/520_KingdomFilter");
    CopyRepositorySheet("tabledata/1002_CounntyCodeString");
    JoinKingdom(5);
    // The kingdom object has no member list, and the user still counts as a member: user info
    // returns false as long as the reply holds the kingdom.
    EXPECT_EQ(UserInfo({{"kingdom", {{"kingdomNo", 5}}}}), false);
    ASSERT_NE(Pooled(5), nullptr);
    EXPECT_EQ(signedIn->GetUserKingdomNo(), 5u);
    // Holds the record itself, because the next reply takes it out of the pool and it could not be
    // looked up any more.
    const auto kept = Pooled(5);

    // For a member, a reply without "kingdom" means that the membership has ended, so the callback
    // gets true.
    EXPECT_EQ(UserInfo(json::object()), true);
    EXPECT_FALSE(kept->IsDataAvailable()) << "marked stale before the reply is read";
    EXPECT_EQ(Pooled(5), nullptr) << "leaving unpools it";
    EXPECT_EQ(signedIn->GetUserKingdomNo(), 0u) << "the membership is cleared";
    EXPECT_FALSE(signedIn->privateUserData()->kingdomWithdrawTime().empty());
}

TEST_F(GameApiUserTest, AMalformedStandingStopsUserInfoWithWhatCameBeforeKept) {
    json league = League(104);
    league.erase("rank");
    // Wealth is decoded before the standing and the notice number after it, so gold becomes 42 and
    // stays there while the 3 is never stored.
    EXPECT_EQ(UserInfo({{"wealth", json::array({{{"tableNo", 1}, {"quantity", 42}}})}, {"leagueInfo", league},
                        {"currNoticeNo", 3}}),
              std::nullopt);
    EXPECT_EQ(user.gold(), 42u);
    EXPECT_NE(krov::StorageNotice::instance().currNoticeNo(), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameInfoNetManager] RequestUserInfo, Decode failed."));
}

TEST_F(GameApiUserTest, NickValidationHandsOverTheSixValuesAsRead) {
    // The flags stand in the order of the callback's parameters. The second case sends one key, so
    // the other flags come out false and the words empty.
    struct Case {
        const char* reply;
        std::vector<bool> flags;
        std::string words;
    } cases[] = {
        {R"({"hasPunctuation":true,"hasWhitespace":false,"hasProhibitedWord":true,"invalidLength":false,
             "duplicated":true,"prohibitedWords":"bad"})",
         {true, false, true, false, true}, "bad"},
        {R"({"hasWhitespace":true})", {false, true, false, false, false}, ""},
    };
    for (const Case& c : cases) {
        std::vector<bool> flags;
        // Starts as "unset", so an empty result can only have been written by the callback.
        std::string words = "unset";
        api.RequestNickCheck("Ann", [&](bool a, bool b, bool d, bool e, bool f, const std::string& w) {
            flags = {a, b, d, e, f};
            words = w;
        });
        EXPECT_THAT(LastBodyKeys(), testing::ElementsAre("key", "userNo", "nick"));
        Answer(c.reply);
        EXPECT_EQ(flags, c.flags) << c.reply;
        EXPECT_EQ(words, c.words) << c.reply;
    }
}

TEST_F(GameApiUserTest, NickChangeReportsTheSpendAndNeedsItsWealthList) {
    int calls = 0;
    api.RequestNickSet("Ann", [&] { ++calls; });
    EXPECT_EQ(LastBody()["nick"], "Ann");
    Answer(R"({"other":1})");
    EXPECT_EQ(calls, 0) << "no wealth list: no callback";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameInfoNetManager] RequestNickSet, nick is empty"));

    CaptureAnalytics();
    // The spend is again the fall in balance: 100 before and 70 in the reply give 30.
    user.SetUserWealth(WealthType::Candy, 100);
    api.RequestNickSet("Ann", [&] { ++calls; });
    Answer(R"({"wealth":[{"tableNo":2,"quantity":70}]})");
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(SpendReports(), testing::ElementsAre("user/nick/change:Candy:30"));
}

TEST_F(GameApiUserTest, AnotherUsersQuestsChangeTheSignedInUsersQuests) {
    std::shared_ptr<krov::ProfileData> profile;
    api.RequestAnotherUserInfo(900, [&](std::shared_ptr<krov::ProfileData> p) { profile = std::move(p); });
    EXPECT_EQ(LastBody()["anotherUserNo"], 900);
    json reply = {{"nick", "Ann"}, {"leagueInfo", League(0)}, {"trophyInfo", Streaks(0, 0)},
                  {"plunderInfo", Streaks(0, 0)},
                  {"quests", json::array({{{"tableNo", 3}, {"detailTableNo", 5}, {"count", 2}, {"isComplete", true}}})}};
    Answer(reply.dump());
    ASSERT_NE(profile, nullptr);
    // The reply has no user number, so the 900 in the profile comes from the request's argument.
    EXPECT_EQ(profile->userNo(), 900u);
    // The quest is looked up on the signed-in user and not on the profile: that is where the
    // reply's "quests" are stored.
    EXPECT_TRUE(user.GetQuestData(3)->isComplete());
}

TEST_F(GameApiUserTest, PlayerContentsAndPlunderMatchReadTheirKeys) {
    int calls = 0;
    api.RequestUserPlayerInfo([&] { ++calls; });
    Answer(R"({"player":{"userNo":77,"level":6},"isItemExpired":true})");
    EXPECT_EQ(signedIn->level(), 6);
    EXPECT_TRUE(krov::StorageShop::instance().isItemExpired());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[GameInfoNetManager] RequestUserPlayerInfo,  Response Player Info"));

    api.RequestContentsState([&] { ++calls; });
    // Here "on" is at the top level of the reply, whereas user info nests the same list under
    // "contents".
    Answer(R"({"on":[{"contentsType":2,"startTime":"1","endTime":"2"}]})");
    EXPECT_EQ(krov::StorageEvent::instance().contentsOnList().size(), 1u);

    std::string seen;
    api.RequestPlunderMatchingInfo([&](const std::string& host, int port, const std::string& token) {
        seen = host + ":" + std::to_string(port) + "/" + token;
    });
    // The empty wealth list has to be there for the host, port and token to be handed over.
    Answer(R"({"wealth":[],"host":"h","port":9,"token":"t"})");
    EXPECT_EQ(seen, "h:9/t");
    api.RequestPlunderMatchingInfo([&](const std::string&, int, const std::string&) { ++calls; });
    Answer(R"({"host":"h"})");
    // Still 2, from the player and contents requests: the last reply lacks its wealth, port and
    // token, and its callback did not run.
    EXPECT_EQ(calls, 2);
}

}  // namespace
