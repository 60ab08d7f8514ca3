#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/modes/WorldRaidUserData.h"
#include "support/CountingRuleSource.h"
#include "support/EngineFixture.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using namespace krov;

constexpr int64_t kNowMs = 1'798'286'400'000;

class BattleRuleDataManagerTest : public testsupport::IndexedTableFixture {
protected:
    // Wall clock and lobby server time are both set to kNowMs, so an end time written as kNowMs
    // plus or minus some milliseconds lies exactly that far from the time of the lookup.
    BattleRuleDataManagerTest() {
        wallClock().SetUtcMs(kNowMs);
        ServerTimeManager::instance().SetServerTimeGap(ServerType::kLobby, std::to_string(kNowMs));
    }
    void Receive(const std::string& array) { rules.SetBattleRuleDatas(HTTPResponse::Parse(array)); }
    // The end time is passed as text and sent in quotes, which lets a test send an empty or
    // non-numeric one.
    static std::string Rule(int mode, int rule, const std::string& endTime) {
        return R"({"battleMode":)" + std::to_string(mode) + R"(,"battleRule":)" + std::to_string(rule) +
               R"(,"endTime":")" + endTime + R"("})";
    }
    static std::string Ms(int64_t ms) { return std::to_string(ms); }

    BattleRuleDataManager& rules = BattleRuleDataManager::instance();
    engine::LogCapture log;
    // Must stay declared before requests: members are initialised in declaration order, and
    // requests refers to a counter inside this object.
    std::shared_ptr<testsupport::CountingRuleSource> source = testsupport::CountingRuleSource::Install();
    int& requests = source->requests;
};

TEST_F(BattleRuleDataManagerTest, ARuleStaysValidForOneSecondPastItsEndTime) {
    struct Case {
        int64_t endMs;
        // The margin is bracketed from both sides: 500 ms past the end still gives rule 3, 2000 ms
        // past gives 0.
        int expected;
    } cases[] = {{kNowMs - 500, 3}, {kNowMs - 2000, 0}, {kNowMs + 60'000, 3}};
    for (const Case& c : cases) {
        // Starts each case with an empty list, so the received rule is a new first record and not
        // an update of the previous case's.
        rules.ClearData();
        Receive("[" + Rule(1, 3, Ms(c.endMs)) + "]");
        EXPECT_EQ(rules.GetBattleRuleTableNo(BattleModeType{1}, {}), c.expected) << c.endMs - kNowMs;
    }
    EXPECT_EQ(requests, 1) << "only the stale rule is fetched again";
}

TEST_F(BattleRuleDataManagerTest, ARuleWithoutEndTimeIsNeverUsedAndEveryLookupAsksAgain) {
    Receive("[" + Rule(1, 3, "") + "]");
    int refreshed = 0;
    // The last argument decides whether a miss sends a request. Three lookups miss, but the third
    // passes false, hence two requests; the callback runs once because only the first lookup
    // supplies one. An empty callback is accepted.
    EXPECT_EQ(rules.GetBattleRuleData(BattleModeType{1}, [&] { ++refreshed; }, true), nullptr);
    EXPECT_EQ(rules.GetBattleRuleData(BattleModeType{1}, {}, true), nullptr);
    EXPECT_EQ(rules.GetBattleRuleData(BattleModeType{1}, {}, false), nullptr);
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[BattleRuleDataManager] RequestBattleRuleData, Updated!"));
}

TEST_F(BattleRuleDataManagerTest, ARepeatedRuleUpdatesItsRecordAndANewOneIsAppendedBehindTheFirst) {
    // Rule 3 ended 5 s ago and rule 4 is still running, yet the lookup gives 0 and does not move
    // on to rule 4.
    Receive("[" + Rule(1, 3, Ms(kNowMs - 5000)) + "," + Rule(1, 4, Ms(kNowMs + 5000)) + "]");
    EXPECT_EQ(rules.GetBattleRuleTableNo(BattleModeType{1}, {}), 0) << "the first record is the one consulted";
    // Rule 3 comes back with a later end. It is updated where it stands, so the list stays at two
    // and the first record is valid again.
    Receive("[" + Rule(1, 3, Ms(kNowMs + 5000)) + "]");
    ASSERT_EQ(rules.GetRuleList(BattleModeType{1})->size(), 2u);
    EXPECT_EQ(rules.GetBattleRuleTableNo(BattleModeType{1}, {}), 3);
    Receive("null");
    EXPECT_EQ(rules.GetRuleList(BattleModeType{1})->size(), 2u);
    Receive("[null," + Rule(1, 5, Ms(kNowMs + 5000)) + "]");
    EXPECT_EQ(rules.GetRuleList(BattleModeType{1})->size(), 3u) << "a null element is skipped, the next one kept";
}

TEST_F(BattleRuleDataManagerTest, WaveLookupsAreRefusedWithoutARequest) {
    // Mode 20 is the wave mode. A running rule for it is present, so the 0 and the null below come
    // from the refusal and not from an empty list.
    Receive("[" + Rule(20, 2, Ms(kNowMs + 5000)) + "]");
    EXPECT_EQ(rules.GetBattleRuleTableNo(BattleModeType::Wave, {}), 0);
    EXPECT_EQ(rules.GetBattleRuleData(BattleModeType::Wave, {}, true), nullptr);
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[BattleRuleDataManager] GetBattleRuleTableNo, BattleModeType.WaveType to is not used this Func..."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[BattleRuleDataManager] GetBattleRuleData, BattleModeType.WaveType to is not used this Func..."));
}

TEST_F(BattleRuleDataManagerTest, AnEndTimeThatIsNoNumberIsADecodingFailure) {
    // The failure must also leave nothing half stored: the mode has no list afterwards.
    EXPECT_THROW(Receive("[" + Rule(1, 3, "soon") + "]"), HTTPDecodeError);
    EXPECT_EQ(rules.GetRuleList(BattleModeType{1}), nullptr);
}

TEST_F(BattleRuleDataManagerTest, ARecordOfAnotherModeIsNotCopied) {
    BattleRuleDataManager::BattleRuleData ladder(BattleModeType{1}, 3, std::nullopt);
    const BattleRuleDataManager::BattleRuleData league(BattleModeType{2}, 4, std::nullopt);
    ladder.UpdateData(&league);
    EXPECT_EQ(ladder.battleRuleTableNo(), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[BattleRuleData] UpdateData, _battleModeType not equal."));
}

TEST_F(BattleRuleDataManagerTest, TheWaveRuleIsTheOneOfTheTiersStageDifficulty) {
    // The derived table data is static and outlives a test. It is cleared before the real sheets
    // are copied, so that it is built from them, and again at the end so that later tests do not
    // see it.
    TableCustomDataManager::ClearTableCustomDataList();
    CopyRepositorySheets();
    // Tier 3 plays the wave under rule 3; tier 2 names no rule.
    Receive("[" + Rule(20, 2, Ms(kNowMs + 5000)) + "," + Rule(20, 3, Ms(kNowMs + 5000)) + "]");
    EXPECT_EQ(rules.GetWaveBattleRuleTableNo(BattleModeType::Wave, LadderTier{3}, {}), 3);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(rules.GetWaveBattleRuleTableNo(BattleModeType::Wave, LadderTier{2}, {}), 0);
    EXPECT_EQ(requests, 1) << "no record of that rule: asked again";
    // The refusal works the other way round as well: the tier lookups turn down a mode other than
    // wave and send no request, so the count stays at 1.
    EXPECT_EQ(rules.GetWaveBattleRuleTableNo(BattleModeType{1}, LadderTier{3}, {}), 0);
    EXPECT_EQ(rules.GetBattleRuleDataWithTier(BattleModeType{1}, LadderTier{3}, {}, true), nullptr);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[BattleRuleDataManager] GetWaveBattleRuleTableNo, BattleModeType.WaveType to is use this Func..."));
    TableCustomDataManager::ClearTableCustomDataList();
}

class SeasonScheduleTest : public testsupport::EngineFixture {
protected:
    engine::LogCapture log;
};

TEST_F(SeasonScheduleTest, AReplyReplacesTheSeasonsAndARepeatedSeasonUpdatesTheFirst) {
    auto& trophy = TrophyDataManager::instance();
    // Season 1 appears twice. The second entry updates the first one, so two seasons remain and
    // season 1 ends at 21 instead of 20.
    trophy.SetTrophyScheduleDataDictionary(HTTPResponse::Parse(R"([{"no":1,"startTime":"10","endTime":"20"},
                                                                   {"no":2,"startTime":"30","endTime":"40"},
                                                                   {"no":1,"startTime":"11","endTime":"21"}])"));
    ASSERT_EQ(trophy.schedules().list().size(), 2u);
    EXPECT_EQ(trophy.schedules().Find(1)->endTime(), "21");
    trophy.SetTrophyScheduleDataDictionary(HTTPResponse::Parse("null"));
    EXPECT_EQ(trophy.schedules().list().size(), 2u) << "null changes nothing";
    // A new array replaces the earlier seasons instead of adding to them, so one is left. An entry
    // without times is still accepted, and the previous seasons are a separate list that stays
    // empty.
    trophy.SetTrophyScheduleDataDictionary(HTTPResponse::Parse(R"([{"no":3}])"));
    ASSERT_EQ(trophy.schedules().list().size(), 1u);
    EXPECT_TRUE(trophy.prevSchedules().list().empty());
}

TEST_F(SeasonScheduleTest, ALeagueSeasonKeepsItsQuestsPassAndOneRewardPerTier) {
    auto& league = LeagueDataManager::instance();
    // The season number comes as a string and does not fit in 32 bits. Tier 101 is listed twice:
    // reward 1 stays, reward 3 is dropped and logged.
    league.SetLeaguePrevScheduleDataDictionay(HTTPResponse::Parse(
        R"([{"no":"12345678901","quests":[5,6],"arenaPassShopItemPackTableNo":70,
             "rewardLinks":[{"tier":101,"reward":1},{"tier":102,"reward":2},{"tier":101,"reward":3}]}])"));
    const auto season = league.prevSchedules().Find(12345678901ULL);
    ASSERT_NE(season, nullptr);
    EXPECT_EQ(season->questTableNoList(), (std::vector<int>{5, 6}));
    EXPECT_EQ(season->arenaPassShopItemPackTableNo(), 70);
    EXPECT_EQ(season->seasonRewardItemBoxTableNoDictionary(), (std::map<int, int>{{101, 1}, {102, 2}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[LeagueScheduleData] ConvertToData, seasonRewardItemBoxTableNoDictionary already contain "
                             "key. key= 101"));
}

TEST(WorldRaidUserDataTest, NeedsEveryOneOfItsMembersAndUpdatesInPlace) {
    const ReplyMembers full = HTTPResponse::Parse(
                                  R"({"prevRank":4,"prevWorldRaidNo":1,"currWorldRaidNo":"12345678901","playPrev":true,
                                      "playCurr":false,"lastRewardNo":1,"rewardItemTableNo":9,"score":700})")
                                  .DecodeDic();
    auto raid = WorldRaidUserData::ConvertToData(&full);
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(raid->currScheduleNo(), 12345678901ULL);
    EXPECT_TRUE(raid->isPlayPrev());
    EXPECT_EQ(raid->score(), 700);
    for (const auto& [key, value] : full) {
        SCOPED_TRACE(key);
        // Erases from a copy, because the loop is still walking over full. Each round leaves out
        // one key, which proves that each of them is required.
        ReplyMembers members = full;
        members.erase(key);
        EXPECT_THROW(WorldRaidUserData::ConvertToData(&members), HTTPDecodeError);
    }
    // Starts from a default record, so the 9 can come only from the update. A null source is
    // ignored and leaves the score at 700.
    WorldRaidUserData held;
    held.UpdateData(raid.get());
    EXPECT_EQ(held.rewardShopItemTableNo(), 9);
    held.UpdateData(nullptr);
    EXPECT_EQ(held.score(), 700);
}

}  // namespace
