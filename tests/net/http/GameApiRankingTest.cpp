/*
 * Covers the player ranking, the kingdom ranking and the kingdom hall of fame, from the path and
 * fields of a request to the records its callback receives. A current player ranking also stores
 * side data, the opponent table and the world-raid totals, but only once its lists have decoded;
 * the previous ranking stores none. How strict decoding is depends on the record: a ranking row
 * without marks gets an empty emblem, while a hall-of-fame row without them fails the whole reply.
 */
#include <gmock/gmock.h>

#include "engine/Log.h"
#include "framework/enums/SocialEnums.h"
#include "net/http/GameApiFixture.h"
#include "net/http/RankingRequests.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/social/PlayerRankingData.h"

namespace {

using testing::ElementsAre;

class RankingEndpointsTest : public testsupport::GameApiFixture {
protected:
    // Replies give a kingdom's location and member limit as small numbers, and the records turn
    // them into a name and a limit. The sheets have to be in place before a reply is decoded, as
    // the name is read together with the record.
    RankingEndpointsTest() {
        for (const char* sheet : {"tabledata/520_KingdomFilter", "tabledata/1002_CounntyCodeString", "tabledata/1001_UIString",
                                  "tabledatalocalize/1001_UIString_KOR", "tabledatalocalize/1001_UIString_ENG"})
            CopyRepositorySheet(sheet);
    }
    krov::RankingRequests& api = krov::RankingRequests::instance();
    // Two marks, of which only the first is marked as used. A record that reads them ends up with
    // one entry, for type 1 with table number 3.
    static constexpr const char* kMarks = R"([{"type": 1, "tableNo": 3, "used": true}, {"type": 2, "tableNo": 4}])";
};

TEST_F(RankingEndpointsTest, ThePlayerRankingPathFollowsTheMode) {
    // Several modes may share a path, as 1 and 22 do here.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "ranking/user"},     {22, "ranking/user"},       {2, "ranking/plunder"},  {12, "ranking/league"},
        {14, "ranking/goldrush"}, {18, "ranking/world/raid"}, {99, "ranking/story"}};
    for (const auto& [mode, path] : cases) {
        // Earlier requests are dropped so that the path and the fields checked next belong to this
        // request alone.
        sent.clear();
        api.RequestPlayerRanking(krov::BattleModeType{mode}, "", 0, nullptr);
        EXPECT_EQ(Only().path, path) << mode;
        EXPECT_THAT(OwnFields(), ElementsAre("nick", "locationType")) << "no tableNo for table 0";
    }
    sent.clear();
    // Table numbers of 0, the default, and -1 are both left out of the body; a positive one such
    // as 5 is sent as the last field.
    api.RequestPlayerRanking(krov::BattleModeType{14}, "", 0, nullptr, -1);
    EXPECT_THAT(OwnFields(), ElementsAre("nick", "locationType"));
    sent.clear();
    api.RequestPlayerRanking(krov::BattleModeType{14}, "", 0, nullptr, 5);
    EXPECT_THAT(OwnFields(), ElementsAre("nick", "locationType", "tableNo"));
}

TEST_F(RankingEndpointsTest, APlayerRankingWithoutLeagueSchedulesPassesNullAndAppliesItsSideEffects) {
    int calls = 0;
    api.RequestPlayerRanking(
        krov::BattleModeType{14}, "", 0,
        [&](const auto& rankings, const auto& top, const auto& own,
            const krov::RankingRequests::RecordList<krov::LeagueScheduleData>* seasons) {
            // The callback gets three kinds of absence: a missing list is an empty list, a missing
            // own ranking would be a null record, and missing league schedules are a null pointer.
            // Only the last tells "not sent" from "sent empty".
            EXPECT_EQ(rankings.size(), 2u);
            EXPECT_TRUE(top.empty());
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(own->nickName(), "me");
            EXPECT_EQ(seasons, nullptr);
            // Read inside the callback because the order matters: a receiver may rely on the
            // opponent table being the new one.
            EXPECT_EQ(user.currentGoldRushAiTableNo(), 31) << "stored before the callback";
            ++calls;
        },
        31);
    // The try count is sent as a string and the damage as a bare number. The record gives the
    // damage back as the text "900", so both forms are accepted.
    Answer(R"({"rankings": [{"userNo": 1, "rank": 1}, {"userNo": 2, "rank": 2, "kingdomName": "K"}],
              "playerRanking": {"userNo": 77, "nick": "me"}, "goldRushAITableNo": 31,
              "worldRaidGlobalInfo": {"tryCount": "12", "totalDamage": 900}})");
    EXPECT_EQ(calls, 1);
    ASSERT_NE(krov::WorldRaidDataManager::instance().GetWorldRaidGlobalInfoData(), nullptr);
    EXPECT_EQ(krov::WorldRaidDataManager::instance().GetWorldRaidGlobalInfoData()->totalDamageText(), "900");
}

// The raid's totals change only with a ranking reply that carries them, and
// then in the record the views already hold.
TEST_F(RankingEndpointsTest, ARankingReplyKeepsOrCopiesTheRaidTotals) {
    auto& raid = krov::WorldRaidDataManager::instance();
    raid.SetWorldRaidGlobalInfoData(std::make_shared<krov::WorldRaidGlobalInfoData>("5", "600"));
    // Kept to compare identity, not just content: views that hold this record would go on showing
    // old totals if a reply replaced the object instead of writing into it.
    const auto held = raid.GetWorldRaidGlobalInfoData();
    struct Case {
        const char* reply;
        const char* tryCount;
        const char* totalDamage;
    };
    // The order of the two cases matters. The first has no totals and must leave 5 and 600
    // standing; the second then overwrites them with 7 and 800.
    for (const Case& c : {Case{R"({"rankings": []})", "5", "600"},
                          Case{R"({"rankings": [], "worldRaidGlobalInfo": {"tryCount": "7", "totalDamage": "800"}})",
                               "7", "800"}}) {
        SCOPED_TRACE(c.reply);
        api.RequestPlayerRanking(krov::BattleModeType{18}, "", 0, nullptr);
        Answer(c.reply);
        EXPECT_EQ(raid.GetWorldRaidGlobalInfoData(), held);
        EXPECT_EQ(held->tryCountText(), c.tryCount);
        EXPECT_EQ(held->totalDamageText(), c.totalDamage);
    }
}

TEST_F(RankingEndpointsTest, APreviousRankingOfAnotherModeThanLeagueIsRefusedLocally) {
    int calls = 0;
    // Mode 14 has no previous ranking. The request ends with an error in the log, nothing is sent
    // and the callback is not called, so the count of 1 at the end belongs to the league request
    // alone.
    api.RequestPrevPlayerRanking(krov::BattleModeType{14}, "", 0, [&](const auto&, const auto&, const auto&, auto) { ++calls; });
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[GameInfoNetManager] RequestPlayerPreviousRanking, packetString is empty. "
                             "BattleModeType= GoldRush"));
    api.RequestPrevPlayerRanking(krov::BattleModeType{12}, "n", 2, [&](const auto&, const auto&, const auto&, auto s) {
        // The reply does carry leagueSchedules, though empty, so the pointer is set. Leaving the
        // key out would give null, as in the player ranking test.
        EXPECT_NE(s, nullptr);
        ++calls;
    });
    EXPECT_EQ(Only().path, "ranking/league/prev");
    // The opponent table in this reply is bait: a current ranking reply stores such a value, and
    // here it has to stay 0.
    Answer(R"({"leagueSchedules": [], "goldRushAITableNo": 5})");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(user.currentGoldRushAiTableNo(), 0) << "the previous ranking has no side effects";
}

TEST_F(RankingEndpointsTest, KingdomRankingsDecodeTheirListsAndAMissingMarksArrayGivesAnEmptyEmblem) {
    // Starting at -1 shows that the 0 found later was delivered by the callback: the reply has no
    // round count, which reads as 0.
    int rounds = -1;
    std::shared_ptr<krov::KingdomRankingData> own;
    api.RequestPrevKingdomRanking("", 0, 1, [&](const auto& schedules, const auto&, const auto& list, const auto& mine, int r) {
        EXPECT_EQ(schedules.size(), 1u);
        EXPECT_EQ(list.size(), 1u);
        own = mine;
        rounds = r;
    });
    // The previous ranking sends no sortType, unlike the current one further down, whose request
    // takes one more number.
    EXPECT_THAT(OwnFields(), ElementsAre("name", "searchType", "locationType"));
    Answer(std::string(R"({"kingdomSchedules": [{"type": 1, "startTime": "1", "endTime": "2"}],
              "rankings": [{"kingdomNo": 4, "kingdomMarks": )") + kMarks + R"(}]})");
    EXPECT_EQ(rounds, 0);
    EXPECT_EQ(own, nullptr);

    sent.clear();
    int calls = 0;
    std::shared_ptr<krov::KingdomRankingData> ranked;
    api.RequestKingdomRanking("", 0, 0, 0, [&](const auto&, const auto&, const auto& list, const auto&) {
        ++calls;
        ranked = list.empty() ? nullptr : list[0];
    });
    EXPECT_THAT(OwnFields(), ElementsAre("name", "searchType", "sortType", "locationType"));
    // There is neither a kingdomMarks array nor a name in this row. Both read as empty and the
    // reply still counts as decoded. The member limit field is a position counted from 0, so 2
    // picks the third limit, 30.
    Answer(R"({"rankings": [{"kingdomNo": 4, "kingNick": "Ash", "kingdomLocation": 2, "kingdomMaxMemberCount": 2}]})");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(DecodeFailed());
    ASSERT_NE(ranked, nullptr);
    EXPECT_TRUE(ranked->kingdomMarkTableNoDictionary().empty());
    EXPECT_EQ(ranked->kingNickName(), "Ash");
    EXPECT_EQ(ranked->kingdomLocationIndex(), 2);
    EXPECT_FALSE(ranked->kingdomLocation().empty()) << "the location's name is read once, with the record";
    EXPECT_EQ(ranked->kingdomMaxMemberCount(), 30) << "the third member limit, not the index";
    EXPECT_TRUE(ranked->kingdomName().empty());
}

// The ranking and hall-of-fame records read their marks as KROVUtil does: a repeated part is logged with its text and dropped.
TEST_F(RankingEndpointsTest, KingdomRecordsDropARepeatedMarkPartAsKROVUtilDoes) {
    // Two marks of type 1, both in use. The first wins: table number 3 is kept and 5 is dropped.
    const std::string marks = R"("kingdomMarks": [{"type": 1, "tableNo": 3, "used": true}, {"type": 1, "tableNo": 5, "used": true}])";
    const char* logged = "[KROVUtil] GetKingdomMarkDataDictionary, Already contain type. type= \t additionalData= Pattern";
    std::shared_ptr<krov::KingdomRankingData> ranked;
    api.RequestKingdomRanking("", 0, 0, 0, [&](const auto&, const auto&, const auto& list, const auto&) {
        ranked = list.empty() ? nullptr : list[0];
    });
    log.Clear();
    Answer(R"({"rankings": [{"kingdomNo": 4, )" + marks + "}]}");
    ASSERT_NE(ranked, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, logged));
    ASSERT_EQ(ranked->kingdomMarkTableNoDictionary().size(), 1u);
    EXPECT_EQ(*ranked->kingdomMarkTableNoDictionary().Find(krov::LogoType::Pattern), 3);

    std::shared_ptr<krov::KingdomSeasonTopRankData> season;
    api.RequestKingdomHallOfFameRanking([&](const auto* winners, const auto&) {
        season = !winners || winners->empty() ? nullptr : winners->front();
    });
    // The ranking reply has just logged the very same text, so without clearing the log the check
    // below would pass on the old entry.
    log.Clear();
    Answer(R"({"seasonTopRanks": [{"kingdomNo": 4, "seasonNo": 3, )" + marks + "}]}");
    ASSERT_NE(season, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, logged));
    EXPECT_EQ(*season->kingdomMarkTableNoDictionary().Find(krov::LogoType::Pattern), 3);
}

TEST_F(RankingEndpointsTest, TheHallOfFameDetailReadsTheSeasonDetailLayout) {
    // The detail request and the season request both read a list called seasonTopRanks, but decode
    // its elements as different records: a detail has rounds, a season winner has a season number.
    krov::RankingRequests::RecordList<krov::KingdomSeasonTopRankDetailData> details;
    api.RequestKingdomHallOfFameDetailRanking(12, [&](const auto& list) { details = list; });
    EXPECT_THAT(OwnFields(), ElementsAre("seasonNo"));
    // The second kingdom has both arrays present but empty. That is enough to decode, and it keeps
    // its position in the list.
    Answer(std::string(R"({"seasonTopRanks": [{"kingdomNo": 4, "rank": 2, "kingdomLevel": 5, "kingdomMemberCount": 9,
              "kingNick": "Ash", "kingdomLocation": 2, "kingdomMaxMemberCount": 2,
              "kingdomMarks": )") + kMarks + R"(, "rounds": [{"roundIdx": 1, "score": 30}]},
              {"kingdomNo": 5, "kingdomMarks": [], "rounds": []}]})");
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0]->rank(), 2);
    EXPECT_EQ(details[0]->kingNickName(), "Ash");
    EXPECT_FALSE(details[0]->kingdomLocation().empty()) << "the location's name is read with the record";
    EXPECT_EQ(details[0]->kingdomMaxMemberCountIndex(), 2);
    EXPECT_EQ(details[0]->kingdomMaxMemberCount(), 30) << "the third member limit, not the index";
    EXPECT_EQ(details[0]->kingdomMarkTableNoDictionary().size(), 1u) << "only the mark in use";
    ASSERT_EQ(details[0]->kingdomRoundRankDataList().size(), 1u);
    EXPECT_EQ(details[0]->kingdomRoundRankDataList()[0]->roundIndex(), 1);
    EXPECT_EQ(details[0]->kingdomRoundRankDataList()[0]->score(), 30);
    EXPECT_TRUE(details[1]->kingdomRoundRankDataList().empty()) << "a kingdom without rounds keeps its place";

    krov::RankingRequests::RecordList<krov::KingdomSeasonTopRankData> seasons;
    api.RequestKingdomHallOfFameRanking([&](const auto* winners, const auto&) {
        // The list is copied out, as it is inspected after the callback has returned. The pointer
        // is null when the reply has no season list, so it is tested first.
        if (winners) seasons = *winners;
    });
    Answer(std::string(R"({"seasonTopRanks": [{"kingdomNo": 4, "seasonNo": 3, "kingNick": "Ash", "kingdomLocation": 2,
              "kingdomMarks": )") + kMarks + R"(}]})");
    ASSERT_EQ(seasons.size(), 1u);
    EXPECT_EQ(seasons[0]->seasonNo(), 3u);
    EXPECT_EQ(seasons[0]->kingNickName(), "Ash");
    EXPECT_EQ(seasons[0]->kingdomLocationIndex(), 2);
    EXPECT_FALSE(seasons[0]->kingdomLocation().empty());
    EXPECT_EQ(seasons[0]->kingdomMarkTableNoDictionary().size(), 1u);

    krov::RankingRequests::RecordList<krov::KingdomTopRankCountData> counts;
    api.RequestKingdomHallOfFameRanking([&](const auto* winners, const auto& c) {
        EXPECT_EQ(winners, nullptr) << "no season list in the reply is none";
        counts = c;
    });
    // The second kingdom has no firstCount, which does not fail the reply; only its arrays are
    // required.
    Answer(std::string(R"({"topRankCounts": [{"kingdomNo": 4, "kingdomLocation": 2, "firstCount": 3, "secondCount": 2, "kingdomMarks": )") + kMarks +
           R"(}, {"kingdomNo": 5, "secondCount": 1, "kingdomMarks": []}]})");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0]->firstCount(), 3);
    EXPECT_EQ(counts[0]->secondCout(), 2);
    // Both records were sent location 2, from two different lists, and have to resolve it to the
    // same name.
    EXPECT_EQ(counts[0]->kingdomLocation(), seasons[0]->kingdomLocation()) << "the country name is resolved with the record";
    EXPECT_TRUE(counts[1]->kingdomMarkTableNoDictionary().empty()) << "a kingdom with no mark in use keeps its place";
    EXPECT_FALSE(DecodeFailed());
}

// Season winners, podium counts and season details carry their marks (and a
// detail its rounds): an element without them fails the whole reply, which
// then calls nothing.
TEST_F(RankingEndpointsTest, AHallOfFameElementWithoutItsArraysFailsTheReply) {
    // The flag picks the request: true for the detail, false for the hall of fame. Marks are
    // missing in the first, second and fourth case and are a number instead of an array in the
    // third; the last one lacks the rounds.
    const std::pair<bool, std::string> cases[] = {
        {false, R"({"seasonTopRanks": [{"kingdomNo": 4, "seasonNo": 3}]})"},
        {false, R"({"topRankCounts": [{"kingdomNo": 4, "firstCount": 1}]})"},
        {false, R"({"seasonTopRanks": [{"kingdomNo": 4, "kingdomMarks": 7}]})"},
        {true, R"({"seasonTopRanks": [{"kingdomNo": 4, "rounds": []}]})"},
        {true, R"({"seasonTopRanks": [{"kingdomNo": 4, "kingdomMarks": []}]})"},
    };
    for (const auto& [detail, reply] : cases) {
        int calls = 0;
        if (detail)
            api.RequestKingdomHallOfFameDetailRanking(1, [&](const auto&) { ++calls; });
        else
            api.RequestKingdomHallOfFameRanking([&](const auto&, const auto&) { ++calls; });
        // Cleared in every round, so that DecodeFailed() answers for this reply and not for an
        // earlier case.
        log.Clear();
        Answer(reply);
        EXPECT_EQ(calls, 0) << reply;
        EXPECT_TRUE(DecodeFailed()) << reply;
    }
}

// The lists decode before the opponent table and the world-raid figures are
// stored, so a reply that fails to decode stores neither.
TEST_F(RankingEndpointsTest, APlayerRankingThatFailsToDecodeStoresNothing) {
    int calls = 0;
    api.RequestPlayerRanking(krov::BattleModeType{14}, "", 0, [&](const auto&, const auto&, const auto&, auto) { ++calls; }, 31);
    // The league season has rewardLinks but no quests, so decoding the lists fails. Both side
    // values are well formed and would be stored if they were handled before the lists.
    Answer(R"({"leagueSchedules": [{"no": 1, "rewardLinks": []}], "goldRushAITableNo": 31,
              "worldRaidGlobalInfo": {"tryCount": "12", "totalDamage": 900}})");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(DecodeFailed()) << "a league season without its quests";
    EXPECT_EQ(user.currentGoldRushAiTableNo(), 0);
    // Null is expected because this reply was the only one in the test to carry totals; the check
    // relies on the manager holding none when the test starts.
    EXPECT_EQ(krov::WorldRaidDataManager::instance().GetWorldRaidGlobalInfoData(), nullptr);
}

}  // namespace
