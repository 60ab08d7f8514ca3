/*
 * Checks when league, world raid and ladder seasons allow battles, and how a league season's pass
 * is put together. The fixture edits copies of the shipped tables so that the settling times are
 * known, then each test feeds season replies to the managers and, where the time matters, moves
 * the server time. A battle is possible from the season's start until its end minus the settling
 * time of its mode. The managers are shared instances, so the fixture clears them before each
 * test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Log.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/ServerType.h"
#include "state/records/modes/SeasonSchedules.h"
#include "support/SheetEdits.h"
#include "tables/content/GuideTables.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using namespace krov;

// 10:00 on a day, in Unix milliseconds.
constexpr int64_t kTenOClockMs = 1'798'279'200'000;
// One hour, 3,600,000 ms; the 3600 written into the sheet below is the same span in seconds.
constexpr int64_t kHourMs = 3'600'000;

// The shipped tables with the wave mode settling 3,600 s, the raid and the ladder 600 s
// before their ends, and two season-pass quests (rows 9001, 9002) and a
// free-pass one (9003).
class SeasonWindowsTest : public testsupport::IndexedTableFixture {
protected:
    // The full copy has to come first: the edited sheets then overwrite their own copies, while a
    // later copy would undo the edits.
    SeasonWindowsTest() {
        CopyRepositorySheets();
        EditSheet("tabledata/240_BattleMode", [](std::vector<std::string>& cells) {
            // Column 14 holds the settling time in seconds. Rows are picked by the number in their
            // first cell, so their order in the sheet does not matter.
            if (cells[0] == "20") cells[14] = "3600";
            if (cells[0] == "18" || cells[0] == "22") cells[14] = "600";
        });
        EditSheet("tabledata/601_Quest", [](std::vector<std::string>&) {}, {{"9001", "50"}, {"9002", "50"}, {"9003", "51"}});
        LeagueDataManager::instance().ClearAllData();
        WorldRaidDataManager::instance().ClearAllData();
        TrophyDataManager::instance().ClearAllData();
    }
    template <class Edit>
    void EditSheet(const std::string& path, Edit edit, std::vector<std::pair<std::string, std::string>> extraRows = {}) {
        // Reads the shipped sheet, not the copy in the fixture. A second edit of the same path
        // would therefore start over and lose the first one, so all changes to a sheet belong in
        // one call.
        std::string text;
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this
        // function; the constructor carries on with the unedited copy.
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".txt", text));
        std::vector<std::function<void(modestest::Cells&)>> extras;
        // Number and second cell are captured by value, because the callbacks run after this loop
        // has ended.
        for (auto [no, second] : extraRows)
            extras.push_back([no, second](modestest::Cells& cells) {
                cells[0] = no;
                cells[1] = second;
            });
        WriteSheet(path, modestest::EditSheet(text, edit, extras));
    }
    static void At(int64_t ms) { ServerTimeManager::instance().SetServerTimeGap(ServerType::kLobby, std::to_string(ms)); }
    // The quests text is pasted between the brackets as it is, so "9001,9002" becomes two array
    // elements and the default gives an empty array.
    static std::string Season(int no, int64_t startMs, int64_t endMs, const std::string& quests = "") {
        return R"({"no":)" + std::to_string(no) + R"(,"startTime":")" + std::to_string(startMs) + R"(","endTime":")" +
               std::to_string(endMs) + R"(","quests":[)" + quests + R"(],"rewardLinks":[]})";
    }

    engine::LogCapture log;
};

TEST_F(SeasonWindowsTest, ARepeatedSeasonKeepsItsFirstPlaceAndItsLastValues) {
    auto& league = LeagueDataManager::instance();
    // Season 5 comes first and last. It keeps index 0, ahead of season 6, but takes start 7 and
    // the reward of the last entry. A tier without a reward reads as 0.
    league.SetLeagueScheduleDataDictionay(HTTPResponse::Parse(
        "[" + Season(5, 1, 2) + "," + Season(6, 3, 4) + "," +
        R"({"no":5,"startTime":"7","endTime":"8","quests":[],"rewardLinks":[{"tier":101,"reward":44}]}])"));
    ASSERT_EQ(league.schedules().list().size(), 2u);
    EXPECT_EQ(league.GetCurrentLeagueScheduleData()->no(), 5u);
    EXPECT_EQ(league.GetCurrentLeagueScheduleData()->startTime(), "7");
    EXPECT_EQ(league.GetCurrentLeagueScheduleData()->GetItemBoxTableNo(101), 44);
    EXPECT_EQ(league.GetCurrentLeagueScheduleData()->GetItemBoxTableNo(102), 0);
    EXPECT_EQ(league.schedules().list()[1]->no(), 6u);

    std::optional<DateTime> start, end;
    EXPECT_FALSE(league.GetPrevLeagueSchedule(5, start, end));
    EXPECT_TRUE(log.Contains("[LeagueDataManager] GetPrevLeagueSchedule, _prevLeagueScheduleDataList.Count <= 0."));
    league.SetLeagueScheduleDataDictionay(HTTPResponse::Parse(R"([{"no":9,"startTime":"1000","quests":[],"rewardLinks":[]}])"));
    EXPECT_TRUE(league.GetCurrentLeagueSchedule(9, start, end));
    EXPECT_TRUE(start.has_value());
    EXPECT_FALSE(end.has_value()) << "an empty end text gives no end";
    // Start still holds the value from the lookup before. Asking for season 5, which the last
    // reply replaced, must return false and also empty it, so a caller cannot go on with old
    // times.
    EXPECT_FALSE(league.GetCurrentLeagueSchedule(5, start, end));
    EXPECT_FALSE(start.has_value());
}

TEST_F(SeasonWindowsTest, BattlesRunFromTheStartUntilTheResultProcessingBegins) {
    struct Case {
        const char* name;
        int64_t atMs;
        bool league, raid;
    };
    // The league season ends at 18:00 and settles for 3600 s, so battles stop at 17:00. Raid and
    // ladder end at 12:00 and settle for 600 s, so they stop at 11:50 and can share one expected
    // column.
    LeagueDataManager::instance().SetLeagueScheduleDataDictionay(
        HTTPResponse::Parse("[" + Season(1, kTenOClockMs, kTenOClockMs + 8 * kHourMs) + "]"));
    WorldRaidDataManager::instance().SetWorldRaidScheduleDataDictionary(
        HTTPResponse::Parse("[" + Season(1, kTenOClockMs, kTenOClockMs + 2 * kHourMs) + "]"));
    TrophyDataManager::instance().SetTrophyScheduleDataDictionary(
        HTTPResponse::Parse("[" + Season(1, kTenOClockMs, kTenOClockMs + 2 * kHourMs) + "]"));
    // Each limit is tested one second before and exactly on it: the start already counts as open,
    // the first moment of settling already as closed.
    for (const Case& c : {Case{"09:59:59", kTenOClockMs - 1000, false, false}, Case{"10:00:00", kTenOClockMs, true, true},
                          Case{"11:49:59", kTenOClockMs + 6'599'000, true, true},
                          Case{"11:50:00", kTenOClockMs + 6'600'000, true, false},
                          Case{"16:59:59", kTenOClockMs + 7 * kHourMs - 1000, true, false},
                          Case{"17:00:00", kTenOClockMs + 7 * kHourMs, false, false}}) {
        At(c.atMs);
        EXPECT_EQ(LeagueDataManager::instance().IsBattlePossible(), c.league) << c.name;
        EXPECT_EQ(WorldRaidDataManager::instance().IsBattlePossible(), c.raid) << c.name;
        EXPECT_EQ(TrophyDataManager::instance().IsBattlePossible(), c.raid) << c.name << " (ladder)";
    }
    TrophyDataManager::instance().ClearAllData();
    EXPECT_FALSE(TrophyDataManager::instance().IsBattlePossible());
    // An empty array, unlike a null reply, does replace the seasons, so no current one is left and
    // no battle is possible.
    WorldRaidDataManager::instance().SetWorldRaidScheduleDataDictionary(HTTPResponse::Parse("[]"));
    EXPECT_EQ(WorldRaidDataManager::instance().GetCurrentWorldRaidScheduleData(), nullptr);
    EXPECT_FALSE(WorldRaidDataManager::instance().IsBattlePossible());
}

// The entry chain of the lobby asks whether a raid or ladder battle is
// possible: a season with a time the server garbled is closed and said so.
TEST_F(SeasonWindowsTest, ASeasonWithAnUnreadableTimeIsClosed) {
    At(kTenOClockMs);
    // The end lies far beyond the time set above, so only the unreadable start can close this
    // season. The ladder season has a start long past and an unreadable end, which covers the
    // other side.
    WorldRaidDataManager::instance().SetWorldRaidScheduleDataDictionary(
        HTTPResponse::Parse(R"([{"no":4,"startTime":"soon","endTime":"1898279200000","quests":[],"rewardLinks":[]}])"));
    TrophyDataManager::instance().SetTrophyScheduleDataDictionary(
        HTTPResponse::Parse(R"([{"no":5,"startTime":"1","endTime":"later","quests":[],"rewardLinks":[]}])"));
    // Both begin as true, so a false below must come from the call itself. The managers may not
    // let the decoding error escape.
    bool raid = true, ladder = true;
    ASSERT_NO_THROW(raid = WorldRaidDataManager::instance().IsBattlePossible());
    ASSERT_NO_THROW(ladder = TrophyDataManager::instance().IsBattlePossible());
    EXPECT_FALSE(raid);
    EXPECT_FALSE(ladder);
    EXPECT_TRUE(log.Contains("[SeasonScheduleData] IsBattleWindowOpen, season 4, "));
    EXPECT_TRUE(log.Contains("[SeasonScheduleData] IsBattleWindowOpen, season 5, "));
}

TEST_F(SeasonWindowsTest, ASeasonsPassKeepsOneQuestPerTypeAndPassesCompareByTheirRows) {
    // The season itself keeps all four numbers; the choice of one quest per type is made in
    // ConvertToData. 9001 and 9002 are both season-pass quests, so the first stays and 9002 is
    // logged.
    LeagueDataManager::instance().SetLeagueScheduleDataDictionay(
        HTTPResponse::Parse("[" + Season(1, 0, 1, "9001,9002,9003,12345") + "]"));
    const auto season = LeagueDataManager::instance().GetCurrentLeagueScheduleData();
    ASSERT_EQ(season->questTableNoList().size(), 4u);
    const auto pass = LeagueArenaPassData::ConvertToData(season);
    ASSERT_NE(pass->GetQuestTableDataByQuestType(QuestType::SeasonPass), nullptr);
    EXPECT_EQ(pass->GetQuestTableDataByQuestType(QuestType::SeasonPass)->no(), 9001);
    EXPECT_EQ(pass->GetQuestTableDataByQuestType(QuestType::FreePass)->no(), 9003);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[LeageRewardData] ConverToData, questDataDictionary already contain questType. tableNo= 9002"));

    // The comparison looks at the contents behind the pointers: two separate conversions are equal
    // although they are different objects. Two missing passes are equal too, and a missing one
    // differs from a present one.
    const std::shared_ptr<LeagueArenaPassData> none;
    EXPECT_TRUE(pass == LeagueArenaPassData::ConvertToData(season)) << "two conversions of one season";
    EXPECT_FALSE(pass == none);
    EXPECT_TRUE(none == LeagueArenaPassData::ConvertToData(nullptr));
    // This pass has quest 9002 in the season-pass place where the converted one has 9001, and no
    // free-pass quest, so the two must differ.
    const auto other = std::make_shared<LeagueArenaPassData>(
        std::map<QuestType, const TableQuestData*>{{QuestType::SeasonPass, TableQuest::GetData(9002)}}, nullptr);
    EXPECT_FALSE(pass == other);
}

}  // namespace
