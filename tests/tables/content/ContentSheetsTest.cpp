/*
 * Checks the content tables as a group, through one list that pairs a sheet path with its cell
 * count and a function that loads the table. The first test feeds each listed table a made-up row
 * of exact width and then one a cell shorter. The second loads the repository's sample sheets and
 * follows the links from one table to another, such as quests to their steps. Those link checks
 * come after the loop that copies and counts the sheets, since they need several tables at once.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "ContentFixture.h"
#include "engine/Log.h"
#include "framework/enums/GuideEnums.h"
#include "framework/enums/SocialEnums.h"
#include "tables/content/ChatTables.h"
#include "tables/content/EventTables.h"
#include "tables/content/GuideTables.h"
#include "tables/content/HelpTables.h"
#include "tables/content/KingdomTables.h"
#include "tables/content/SoundTables.h"
#include "tables/content/TableZorpGame.h"
#include "tables/content/TutorialTables.h"

namespace {

using namespace krov;
using testsupport::SheetRow;

// One line of the list that both tests walk.
struct ContentTable {
    const char* path;
    // The width of a full row including the key; the width test relies on it being exact.
    int cells;
    // A std::function hides the table's class, so that unrelated table types can share one vector.
    std::function<int()> count;
};

// T appears only in the lambda's body, so callers must name it. The table is asked for its count
// when the function is called, not when the list is built, which leaves a test time to write the
// sheet first.
template <class T>
ContentTable Entry(const char* path, int cells) {
    return {path, cells, [] { return T::GetTableCount(); }};
}

// Built once, on the first call. A new table needs a line here to be covered by both tests, and
// its sheet must then exist in the repository data with at least one row.
const std::vector<ContentTable>& ContentTables() {
    static const std::vector<ContentTable> tables = {
        Entry<TableQuest>("tabledata/601_Quest", 9),
        Entry<TableQuestDetail>("tabledata/602_QuestDetail", 28),
        Entry<TableQuestTargetTypeControl>("tabledata/603_QuestTargetTypeControl", 3),
        Entry<TableEventControl>("tabledata/1102_EventControl", 3),
        Entry<TableEventList>("tabledata/1104_EventList", 3),
        Entry<TableEventQuest>("tabledata/1105_EventQuest", 9),
        Entry<TableEventShop>("tabledata/1106_EventShop", 33),
        Entry<TableKingdom>("tabledata/510_Kingdom", 64),
        Entry<TableKingdomInfo>("tabledata/511_KingdomInfo", 30),
        Entry<TableKingdomUpgradeCost>("tabledata/512_KingdomUpgradeCost", 66),
        Entry<TableKingdomPosition>("tabledata/523_KingdomPosition", 14),
        Entry<TableDonation>("tabledata/513_Donation", 37),
        Entry<TableKingdomDailyReward>("tabledata/517_KingdomDailyReward", 8),
        Entry<TableKingdomLogo>("tabledata/518_KingdomLogo", 27),
        Entry<TableKingdomSkin>("tabledata/519_KingdomSkin", 10),
        Entry<TableKingdomFilter>("tabledata/520_KingdomFilter", 33),
        Entry<TableKingdomBattleSchedule>("tabledata/521_KingdomBattleSchedule", 5),
        Entry<TableKingdomRoundReward>("tabledata/515_KingdomRoundReward", 18),
        Entry<TableKingdomSeasonReward>("tabledata/516_KingdomSeasonReward", 18),
        Entry<TableKingdomSpecialPurchase>("tabledata/522_KingdomSpecialPurchase", 4),
        Entry<TableTutorial>("tabledata/702_Tutorial", 38),
        Entry<TableTutorialControl>("tabledata/701_TutorialControl", 3),
        Entry<TableSoftTutorial>("tabledata/711_SoftTutorial", 6),
        Entry<TableTutorialCardSelect>("tabledata/62_TutorialCardSelect", 12),
        Entry<TableFixedChatting>("tabledata/1701_FixedChatting", 5),
        Entry<TableFixedChattingDetail>("tabledata/1702_FixedChattingDetail", 4),
        Entry<TableProhibited>("tabledata/1301_Prohibited", 2),
        Entry<TableUnProhibited>("tabledata/1302_UnProhibited", 2),
        Entry<TableHelpControl>("tabledata/961_HelpControl", 7),
        Entry<TableHelp>("tabledata/962_Help", 6),
        Entry<TableGameTip>("tabledata/964_GameTip", 2),
        Entry<TableLoadingImage>("tabledata/965_LoadingImage", 6),
        Entry<TableContentsExplanation>("tabledata/963_ContentsExplanation", 12),
        Entry<TableSound>("tabledata/1401_Sound", 5),
        Entry<TablePushNotification>("tabledata/1501_PushNotification", 6),
        Entry<TableZorpGame>("tabledata/1601_ZorpGame", 26),
    };
    return tables;
}

class ContentSheetsTest : public testsupport::ContentFixture {
protected:
};

TEST_F(ContentSheetsTest, EveryTableReadsExactlyItsCells) {
    for (const auto& table : ContentTables()) {
        SCOPED_TRACE(table.path);
        // Each table starts from a reset fixture, and is reset again before the narrow row,
        // because the first count has already read the full one.
        Reset();
        WriteSheet(table.path, testsupport::Sheet(table.cells, {SheetRow(1, table.cells).Line()}));
        EXPECT_EQ(table.count(), 1);
        Reset();
        // The header keeps its full width; only the data row loses a cell.
        WriteSheet(table.path, testsupport::Sheet(table.cells, {SheetRow(1, table.cells - 1).Line()}));
        // Three tables have two cells: the two word lists and the game tips. Their short row has
        // the key alone, and such a line is skipped without an error, so the result is an empty
        // table instead of a throw.
        if (table.cells == 2)
            EXPECT_EQ(table.count(), 0) << "a line of one cell makes no row";
        else
            EXPECT_THROW(table.count(), TableLoadError) << "one cell short";
    }
}

TEST_F(ContentSheetsTest, EverySampleSheetLoads) {
    // Replaces the fixture's nine strings, since the sample rows refer to text numbers of the real
    // sheet.
    CopyRepositorySheet("tabledata/1001_UIString");
    // The stem drops the file extension, as CopyRepositorySheet takes a sheet's path without it.
    for (const auto& file : std::filesystem::directory_iterator(std::string(KROV_SOURCE_DATA_DIR) + "/tabledatalocalize"))
        CopyRepositorySheet("tabledatalocalize/" + file.path().stem().string());
    for (const auto& table : ContentTables()) {
        CopyRepositorySheet(table.path);
        EXPECT_GT(table.count(), 0) << table.path;
    }

    // The sample data keeps the links the readers follow; each quest's chain of steps ends without
    // coming back to a step (a loop is counted too, so only its error line tells it).
    engine::LogCapture chains;
    for (const auto& [no, quest] : TableQuest::GetSheet()) EXPECT_GT(TableQuestDetail::GetQuestStepCount(quest->beginDetailNo()), 0);
    EXPECT_EQ(chains.Count("returns to a step it has visited"), 0);
    // A help entry owns listValue consecutive pages from detailDataBeginNo: a start of 5 with 4
    // pages needs pages 5 to 8.
    for (const auto& [no, entry] : TableHelpControl::GetSheet())
        for (int page = 0; page < entry->listValue(); ++page)
            EXPECT_NE(TableHelp::GetData(entry->detailDataBeginNo() + page), nullptr) << no;
    for (const auto& [no, tab] : TableFixedChatting::GetSheet()) {
        // A negative number means that the tab links to no phrase.
        if (tab->fixedChattingDetailInfo() < 0) continue;
        EXPECT_NE(TableFixedChattingDetail::GetData(tab->fixedChattingDetailInfo()), nullptr) << no;
    }
    EXPECT_NE(TableFixedChattingDetail::GetData(5001), nullptr) << "the replay-share comment";
    EXPECT_EQ(TableKingdomFilter::GetKingdomFilterByFilterType(KingdomFilterType::SettingType)->no(), 1);
    for (const auto& [no, event] : TableEventQuest::GetSheet()) EXPECT_NE(TableQuest::GetData(event->questTableLink()), nullptr);
    // A tutorial step's next link names a step, or the first row of the end point, where the normal track stops.
    std::set<int> trackEnds;
    // Gathered before the steps are walked, because a step may link to an end point that stands
    // anywhere in the control sheet.
    for (const auto& [no, section] : TableTutorialControl::GetSheet())
        if (section->tutorialSkipType() == TutorialSkipType::EndPoint) trackEnds.insert(section->table702StartNo());
    for (const auto& [no, step] : TableTutorial::GetSheet()) {
        const int next = step->nextTutorialLink();
        // A link below 1 leads nowhere, and a link to an end point is allowed without a step row
        // of that number.
        if (next >= 1 && !trackEnds.count(next)) {
            EXPECT_NE(TableTutorial::GetData(next), nullptr) << no;
        }
    }
    // A set, so that a kind met more than once counts once.
    std::set<SpecialType> kinds;
    for (const auto& [kind, price] : TableKingdomSpecialPurchase::GetKingdomSpecialPurchaseUnitDataDictionary())
        kinds.insert(kind);
    EXPECT_EQ(kinds.size(), 3u);
    // The five logo layers must each offer at least one logo.
    for (int layer = 1; layer <= 5; ++layer)
        EXPECT_FALSE(TableKingdomLogo::GetKingdomLogoUnitDataListByLogoType(static_cast<LogoType>(layer)).empty()) << layer;
    for (int type = 1; type <= 4; ++type)
        EXPECT_NE(TableZorpGame::GetZorpGameDataByZorpGameType(static_cast<ZorpGameType>(type)), nullptr) << type;
}

}  // namespace
