/*
 * Feeds league, trophy and world raid replies to the season requests and checks the user's
 * membership and standing together with the calendars held by the three data managers. Membership
 * and standing live on the signed-in user's record, while the calendars live in singletons.
 * Handlers read a reply in a fixed order and do not roll back, so many tests place a bad or
 * missing member midway and check what was applied before it and what was left alone after it. An
 * absent membership flag counts as false, whereas an absent calendar key keeps the calendar.
 */
#include <gmock/gmock.h>

#include "engine/Log.h"
#include "framework/QVPlayerPrefs.h"
#include "net/http/GameApiFixture.h"
#include "net/http/SeasonRequests.h"
#include "state/SmallRecords.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/modes/WorldRaidUserData.h"

namespace {

using testing::ElementsAre;

class SeasonEndpointsTest : public testsupport::GameApiFixture {
protected:
    krov::SeasonRequests& api = krov::SeasonRequests::instance();
    // Builds a standing with all the members the tests need for a successful decode, varying just
    // the tier and rank. A partial standing would fail the whole reply.
    static std::string LeagueInfo(int tier, int rank) {
        return R"({"leagueTier": )" + std::to_string(tier) + R"(, "currMaxLeagueTier": 104, "rank": )" +
               std::to_string(rank) + R"(, "seasonScore": 50, "prevLeagueTier": 101, "prevRank": 9,
               "achievedLeagueTier": 104, "maxLeagueTier": 105, "maxRank": 3, "maxSeasonScore": 80,
               "currLeagueNo": 7, "prevLeagueNo": 6, "lastRewardLeagueNo": 6, "ableToRequestReward": true,
               "winningStreakCount": 2, "maxWinningStreakCount": 4})";
    }
    // Bare members without the enclosing braces, so that a test can add more members after them.
    // The single shop item, 3, lets a test see that the list reached its callback.
    static constexpr const char* kRewardLists =
        R"("products": [], "productsFromPack": [], "shopItemTableNos": [3], "wealth": [])";
};

TEST_F(SeasonEndpointsTest, SchedulesReplaceTheListAndARepeatedNumberUpdatesTheFirstEntry) {
    int calls = 0;
    api.RequestTrophySchedule([&] { ++calls; });
    EXPECT_EQ(Only().path, "trophy/schedule");
    EXPECT_TRUE(OwnFields().empty());
    // Number 5 appears twice. The second occurrence does not add a third entry but overwrites the
    // times of the first, so the list becomes 5 with times 5 to 6, then 6 with times 3 to 4.
    Answer(R"({"isInTrophy": true, "trophySchedules": [{"no": 5, "startTime": "1", "endTime": "2"},
              {"no": 6, "startTime": "3", "endTime": "4"}, {"no": 5, "startTime": "5", "endTime": "6"}],
              "trophyInfo": {"point": 10, "maxPoint": 20, "winningStreakCount": 1, "maxWinningStreakCount": 2}})");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(me()->isInTrophy());
    ASSERT_NE(me()->trophyUserData(), nullptr);
    EXPECT_EQ(me()->trophyUserData()->maxPoint(), 20);
    const auto& list = krov::TrophyDataManager::instance().schedules().list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->no(), 5u);
    EXPECT_EQ(list[0]->startTime(), "5");
    EXPECT_EQ(list[0]->endTime(), "6");
    EXPECT_EQ(list[1]->no(), 6u);
    // Compares the pointers: the current schedule is the list's own entry, not a copy.
    EXPECT_EQ(krov::TrophyDataManager::instance().GetCurrentTrophyScheduleData(), list[0]) << "the first is current";

    api.RequestTrophySchedule(nullptr);
    // This reply leaves out two things that are treated differently: the absent isInTrophy becomes
    // false, while the absent trophySchedules leaves both entries in place. The empty previous
    // list gives no previous schedule.
    Answer(R"({"prevTrophySchedules": []})");
    EXPECT_EQ(krov::TrophyDataManager::instance().GetPrevTrophyScheduleData(), nullptr);
    EXPECT_FALSE(me()->isInTrophy()) << "a missing membership flag clears it";
    EXPECT_EQ(krov::TrophyDataManager::instance().schedules().list().size(), 2u) << "absent key: kept";
}

TEST_F(SeasonEndpointsTest, LeagueRewardUpdatesTheStandingButKeepsANonLeagueTier) {
    api.RequestLeagueSchdule(nullptr);
    Answer(R"({"isInLeague": true, "leagueInfo": )" + LeagueInfo(103, 5) + R"(,
              "leagueSchedules": [{"no": 7, "startTime": "1", "endTime": "2", "quests": [1, 2],
                                   "arenaPassShopItemPackTableNo": 40,
                                   "rewardLinks": [{"tier": 100, "reward": 9}, {"tier": 100, "reward": 10}]}]})");
    // Kept so that the reward reply below can be shown to change this same record and not to swap
    // in a new one.
    const auto held = me()->leagueUserData();
    ASSERT_NE(held, nullptr) << "linked when the user had none";
    EXPECT_EQ(held->tier(), krov::LadderTier{103});
    const auto& seasons = krov::LeagueDataManager::instance().schedules().list();
    ASSERT_EQ(seasons.size(), 1u);
    EXPECT_THAT(seasons[0]->questTableNoList(), ElementsAre(1, 2));
    // Both reward links name tier 100, so the dictionary ends up with one key and the repeat is
    // logged as an error; the reply itself still succeeds.
    EXPECT_EQ(seasons[0]->seasonRewardItemBoxTableNoDictionary().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "seasonRewardItemBoxTableNoDictionary already contain key"));

    std::vector<int> shopItems;
    api.RequestLeagueReward([&](const std::vector<int>& items, const auto&, const auto&) {
        shopItems = items;
        // If the callback never ran, this check would be skipped without notice; the shopItems
        // check after the reply covers that.
        EXPECT_EQ(held->rank(), 8) << "the standing is applied before the callback";
    });
    // The standing carries tier 99 and rank 8. The rank is taken, but the tier is not, so the
    // record stays at 103.
    Answer(std::string("{") + kRewardLists + R"(, "isInLeague": true, "leagueInfo": )" + LeagueInfo(99, 8) +
          R"(, "emoticons": [{"tableNo": 1}, {"tableNo": 2}]})");
    EXPECT_THAT(shopItems, ElementsAre(3));
    EXPECT_EQ(me()->leagueUserData(), held) << "updated in place";
    EXPECT_EQ(held->tier(), krov::LadderTier{103});
    EXPECT_EQ(held->rank(), 8);
    EXPECT_TRUE(krov::QVPlayerPrefs::GetBool("newEmoticon77"));
}

TEST_F(SeasonEndpointsTest, AStandingMissingAMemberIsADecodingFailure) {
    int calls = 0;
    api.RequestLeagueSchdule([&] { ++calls; });
    // The flag is read before the standing. The decode of leagueInfo, which has one member here,
    // then fails and the callback is dropped, but the flag stays set.
    Answer(R"({"isInLeague": true, "leagueInfo": {"leagueTier": 100}})");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(DecodeFailed());
    EXPECT_TRUE(me()->isInLeague()) << "applied before the failure";
}

TEST_F(SeasonEndpointsTest, WorldRaidRewardReadsTheStandingButNotTheCalendar) {
    // All members are present, as a complete standing; playCurr is false and the score 55 so that
    // the second reply can be seen to change both.
    const char* info = R"({"prevRank": 4, "prevWorldRaidNo": 2, "currWorldRaidNo": 3, "playPrev": true,
                           "playCurr": false, "lastRewardNo": 2, "rewardItemTableNo": 700, "score": 55})";
    int calls = 0;
    api.RequestWorldRaidReward([&] { ++calls; });
    // The calendar entry is there to be ignored: a reward reply that read it would leave one
    // schedule in the list checked below.
    Answer(std::string(R"({"products": [], "productsFromPack": [], "wealth": [], "isInWorldRaid": true,
              "worldRaidSchedules": [{"no": 1, "startTime": "1", "endTime": "2"}], "worldRaidInfo": )") + info + "}");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(me()->isInWorldRaid());
    ASSERT_NE(me()->worldRaidUserData(), nullptr);
    EXPECT_EQ(me()->worldRaidUserData()->rewardShopItemTableNo(), 700);
    EXPECT_TRUE(krov::WorldRaidDataManager::instance().schedules().list().empty());

    const auto held = me()->worldRaidUserData();

    api.RequestWorldRaidSchedule(nullptr);
    // Unlike the reward reply, this one fills the calendar. It has no isInWorldRaid, so membership
    // is cleared, yet the standing is still updated: the reward row goes from 700 to 0 and the
    // score from 55 to 90.
    Answer(R"({"worldRaidSchedules": [{"no": 1, "startTime": "1", "endTime": "2"}], "worldRaidInfo":
              {"prevRank": 4, "prevWorldRaidNo": 2, "currWorldRaidNo": 3, "playPrev": true, "playCurr": true,
               "lastRewardNo": 2, "rewardItemTableNo": 0, "score": 90}})");
    EXPECT_EQ(krov::WorldRaidDataManager::instance().schedules().list().size(), 1u);
    EXPECT_FALSE(me()->isInWorldRaid());
    EXPECT_EQ(me()->worldRaidUserData(), held) << "a second record updates the one views hold";
    EXPECT_EQ(held->rewardShopItemTableNo(), 0);
    EXPECT_EQ(held->score(), 90);
    EXPECT_TRUE(held->isPlayCurr());
}

TEST_F(SeasonEndpointsTest, RaidSchedulesKeepTheFirstPlaceOfANumberAndItsLastTimes) {
    auto& raids = krov::WorldRaidDataManager::instance();
    // The manager is a singleton that can still hold a calendar from earlier requests, so the test
    // starts from an empty one.
    raids.ClearAllData();
    api.RequestWorldRaidSchedule(nullptr);
    // Raid 5 comes twice with raid 6 between. It keeps its first place and takes the last times,
    // giving 5 with 7 to 8, then 6.
    Answer(R"({"isInWorldRaid": true, "worldRaidSchedules": [{"no": 5, "startTime": "1", "endTime": "2"},
              {"no": 6, "startTime": "3", "endTime": "4"}, {"no": 5, "startTime": "7", "endTime": "8"}],
              "prevWorldRaidSchedules": [{"no": 4, "startTime": "0", "endTime": "1"}]})");
    const auto& list = raids.schedules().list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->no(), 5u);
    EXPECT_EQ(list[0]->startTime(), "7");
    EXPECT_EQ(list[0]->endTime(), "8");
    EXPECT_EQ(list[1]->no(), 6u);
    EXPECT_EQ(raids.GetCurrentWorldRaidScheduleData(), list[0]) << "the first is the current raid";
    ASSERT_NE(raids.GetPrevWorldRaidScheduleData(), nullptr);
    EXPECT_EQ(raids.GetPrevWorldRaidScheduleData()->no(), 4u);
    EXPECT_TRUE(me()->isInWorldRaid());

    api.RequestWorldRaidSchedule(nullptr);
    // The empty list removes the previous raid, number 4, while the current list, whose key is
    // absent, keeps its two entries.
    Answer(R"({"prevWorldRaidSchedules": []})");
    EXPECT_EQ(raids.schedules().list().size(), 2u) << "absent key: kept";
    EXPECT_EQ(raids.GetPrevWorldRaidScheduleData(), nullptr);

    // Hides the fixture's log from here on, so the check below looks at a capture opened just
    // before the mismatched update.
    engine::LogCapture log;
    krov::WorldRaidScheduleData held(7, "1", "2");
    // The numbers differ, 7 against 8, so the update is refused: the start time stays "1" and an
    // error is logged.
    held.UpdateData(krov::WorldRaidScheduleData(8, "3", "4"));
    EXPECT_EQ(held.startTime(), "1");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[WorldRaidScheduleData] UpdateData, _no is not equal."));
    raids.ClearAllData();
    EXPECT_TRUE(raids.schedules().list().empty());
    EXPECT_EQ(raids.GetPrevWorldRaidScheduleData(), nullptr);
}

// Each entry of a raid list is a schedule: a null one fails the reply, after
// the list was emptied and the entries before it taken.
TEST_F(SeasonEndpointsTest, ANullRaidScheduleEntryFailsTheReply) {
    int calls = 0;
    api.RequestWorldRaidSchedule([&] { ++calls; });
    // Two valid raids are held first, so that the next reply shows whether the old list was
    // emptied.
    Answer(R"({"worldRaidSchedules": [{"no": 5, "startTime": "1", "endTime": "2"}, {"no": 6, "startTime": "3",
              "endTime": "4"}]})");
    api.RequestWorldRaidSchedule([&] { ++calls; });
    Answer(R"({"worldRaidSchedules": [{"no": 7, "startTime": "1", "endTime": "2"}, null]})");
    // The one call comes from the first reply; the failed one adds none.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(DecodeFailed());
    const auto& list = krov::WorldRaidDataManager::instance().schedules().list();
    // Raids 5 and 6 are gone and 7 is in. Emptying and filling are not undone, so a failed reply
    // can leave a shorter list than before.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->no(), 7u);
}

// A null league season cannot be merged: the reply ends with its decode
// failure, keeping the standing and the seasons read before it.
TEST_F(SeasonEndpointsTest, ANullLeagueSeasonFailsTheReplyAndKeepsWhatCameBefore) {
    auto& league = krov::LeagueDataManager::instance();
    api.RequestLeagueSchdule(nullptr);
    // Sets the starting point: not in the league, current season 3, previous season 2. Each value
    // differs from the next reply, so whatever is applied or skipped there can be told apart.
    Answer(R"({"isInLeague": false, "leagueSchedules": [{"no": 3, "startTime": "1", "endTime": "2", "quests": [],
              "rewardLinks": []}], "prevLeagueSchedules": [{"no": 2, "startTime": "0", "endTime": "1",
              "quests": [], "rewardLinks": []}]})");
    ASSERT_EQ(league.schedules().list().size(), 1u);

    int calls = 0;
    api.RequestLeagueSchdule([&] { ++calls; });
    // The null sits between seasons 7 and 8, and the previous list is empty. Had the handler gone
    // on, 8 would be in the list and season 2 would be gone.
    Answer(R"({"isInLeague": true, "leagueInfo": )" + LeagueInfo(103, 5) + R"(,
              "leagueSchedules": [{"no": 7, "startTime": "5", "endTime": "6", "quests": [4], "rewardLinks": []},
                                  null, {"no": 8, "startTime": "7", "endTime": "8", "quests": [], "rewardLinks": []}],
              "prevLeagueSchedules": []})");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameInfoNetManager] RequestLeagueSchdule, Decode failed."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a schedule entry is null"));
    EXPECT_TRUE(me()->isInLeague());
    ASSERT_NE(me()->leagueUserData(), nullptr);
    EXPECT_EQ(me()->leagueUserData()->rank(), 5);
    const auto& seasons = league.schedules().list();
    // Season 3 is gone as well, since the list is emptied before its new entries are read.
    ASSERT_EQ(seasons.size(), 1u) << "the season before the null one is taken, none after it";
    EXPECT_EQ(seasons[0]->no(), 7u);
    EXPECT_THAT(seasons[0]->questTableNoList(), ElementsAre(4));
    ASSERT_NE(league.GetPrevLeagueScheduleData(), nullptr) << "the previous list is not reached";
    EXPECT_EQ(league.GetPrevLeagueScheduleData()->no(), 2u);
}

// Both league replies set the membership flag from the reply: one that
// leaves it out takes the user out of the league.
TEST_F(SeasonEndpointsTest, ALeagueReplyWithoutTheMembershipFlagClearsIt) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and receive the requests and
        // the counter as arguments. The callback made inside refers to the loop's own counter,
        // which lives until the reply has been answered.
        void (*send)(krov::SeasonRequests&, int&);
        std::string reply;
    };
    const Case cases[] = {
        {"league/schedule", [](krov::SeasonRequests& api, int& calls) { api.RequestLeagueSchdule([&] { ++calls; }); },
         "{}"},
        {"league/reward",
         [](krov::SeasonRequests& api, int& calls) {
             api.RequestLeagueReward([&](const auto&, const auto&, const auto&) { ++calls; });
         },
         std::string("{") + kRewardLists + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the first reply already cleared it and the second would
        // otherwise prove nothing.
        me()->setIsInLeague(true);
        int calls = 0;
        c.send(api, calls);
        Answer(c.reply);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(me()->isInLeague());
    }
}

TEST_F(SeasonEndpointsTest, LeagueRewardWithoutShopItemsStopsBeforeTheStanding) {
    int calls = 0;
    api.RequestLeagueReward([&](const auto&, const auto&, const auto&) { ++calls; });
    // shopItemTableNos is the missing list. It is read before the membership flag, so
    // "isInLeague": true is never applied.
    Answer(R"({"products": [], "productsFromPack": [], "wealth": [], "isInLeague": true})");
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(me()->isInLeague());
}

// A season reply that finds no signed-in user record (the account left
// while it was under way) has nowhere to put its membership and standing:
// it fails there, reading no calendar and calling no page back to redraw.
TEST_F(SeasonEndpointsTest, ASeasonReplyWithoutTheSignedInUserRecordFailsBeforeItsCalendars) {
    struct Case {
        const char* name;
        void (*send)(krov::SeasonRequests&, int&);
        std::string reply;
    };
    // Holds all three calendars at once, so the same text serves several handlers, and each would
    // have an entry numbered 9 to store if it got that far.
    const std::string seasons = R"("leagueSchedules": [{"no": 9, "startTime": "1", "endTime": "2", "quests": [],
        "rewardLinks": []}], "trophySchedules": [{"no": 9, "startTime": "1", "endTime": "2"}],
        "worldRaidSchedules": [{"no": 9, "startTime": "1", "endTime": "2"}])";
    const Case cases[] = {
        {"league/schedule", [](krov::SeasonRequests& api, int& calls) { api.RequestLeagueSchdule([&] { ++calls; }); },
         "{" + seasons + "}"},
        {"trophy/schedule", [](krov::SeasonRequests& api, int& calls) { api.RequestTrophySchedule([&] { ++calls; }); },
         "{" + seasons + "}"},
        {"world/raid/schedule",
         [](krov::SeasonRequests& api, int& calls) { api.RequestWorldRaidSchedule([&] { ++calls; }); },
         "{" + seasons + "}"},
        {"league/reward",
         [](krov::SeasonRequests& api, int& calls) {
             api.RequestLeagueReward([&](const auto&, const auto&, const auto&) { ++calls; });
         },
         std::string("{") + kRewardLists + ", " + seasons + "}"},
        {"world/raid/reward", [](krov::SeasonRequests& api, int& calls) { api.RequestWorldRaidReward([&] { ++calls; }); },
         R"({"products": [], "productsFromPack": [], "wealth": [], "isInWorldRaid": true})"},
    };
    // The singletons may hold calendars from earlier tests, and the checks for empty lists below
    // mean something only from an empty start.
    krov::LeagueDataManager::instance().ClearAllData();
    krov::TrophyDataManager::instance().ClearAllData();
    krov::WorldRaidDataManager::instance().ClearAllData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so that an error logged by one cannot satisfy the check
        // of the next.
        engine::LogCapture failures;
        int calls = 0;
        c.send(api, calls);
        // The removal comes between sending and answering, as when the account leaves while the
        // request is under way. Nothing in the loop puts the record back, so from the second case
        // on it is already gone when the request is sent.
        krov::UserDataPoolManager::instance().RemoveUserData(kUserNo);
        Answer(c.reply);
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(failures.Contains(engine::LogLevel::Error, "without a signed-in user record"));
        // All three calendars are checked in each case, since the shared text offers entries for
        // the other modes too.
        EXPECT_TRUE(krov::LeagueDataManager::instance().schedules().list().empty());
        EXPECT_TRUE(krov::TrophyDataManager::instance().schedules().list().empty());
        EXPECT_TRUE(krov::WorldRaidDataManager::instance().schedules().list().empty());
    }
}

}  // namespace
