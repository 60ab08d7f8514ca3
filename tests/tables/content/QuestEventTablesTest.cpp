/*
 * Checks the quest and event tables: single columns, reward lists, texts that follow the language,
 * and the count of steps along a quest's chain. Sheets are written first and then read by row
 * number through static accessors, which load a table when it is first needed. Text columns store
 * a number that the accessor turns into a text of the current language, such as "ko 3" or "en 3".
 * Because the loaded tables are shared, writing a second version of a sheet within one test calls
 * for Reset first.
 */
#include <gmock/gmock.h>

#include "ContentFixture.h"
#include "engine/Log.h"
#include "framework/enums/EventEnums.h"
#include "tables/content/EventTables.h"
#include "tables/content/GuideTables.h"

namespace {

using namespace krov;
using testsupport::SheetRow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Step fills the cells that the chain tests rely on: cell 5 names the next step, with -1 ending
// the chain, and cell 26 is the text number that the explanation accessor shows as "ko 2". The
// result is an ordinary row, so a test can go on setting cells on it.
class QuestEventTablesTest : public testsupport::ContentFixture {
protected:
    // A step of the quest-detail sheet linking to `link`.
    static SheetRow Step(int no, int link) { return SheetRow(no, 28).Set(1, 1).Set(5, link).Set(26, 2); }
};

TEST_F(QuestEventTablesTest, QuestColumnsAndTitleText) {
    WriteRows("tabledata/601_Quest", 9, {SheetRow(4, 9).Run(1, {"50", "3", "7", "12", "0", "0", "1", "2"})});
    EXPECT_EQ(TableQuest::GetQuestType(4), QuestType::SeasonPass);
    EXPECT_EQ(TableQuest::GetQuestTitleText(4), "ko 3");
    EXPECT_EQ(TableQuest::GetQuestOrder(4), 7);
    EXPECT_EQ(TableQuest::GetBeginDetailNo(4), 12);
    EXPECT_EQ(TableQuest::GetQuestCountReset(4), QuestCountResetType::Reset);
    EXPECT_EQ(TableQuest::GetRepeatType(4), RepeatType::NotRepeat);
    // The title was already read in the first language, so this shows that the text is resolved
    // again after a switch and not kept from the first read.
    UseEnglish();
    EXPECT_EQ(TableQuest::GetQuestTitleText(4), "en 3");
}

// Cells 14 to 25 are three groups of image, colour, item code and count: (gold, -1, 801, 5),
// (candy, #FF0000, -1, 7) and (pack, #00FF00, -1, -1). A column drops only its own -1 cells, which
// leaves three images, two colours, two counts and one item. The colour at position 0 was
// therefore written beside candy, not gold.
TEST_F(QuestEventTablesTest, RewardGroupsFillEachListOnItsOwn) {
    WriteRows("tabledata/602_QuestDetail", 28,
              {Step(1, -1)
                   .Run(10, {"Event/", "bg", "Event/desc", "Item/"})
                   .Run(14, {"gold", "-1", "801", "5", "candy", "#FF0000", "-1", "7", "pack", "#00FF00", "-1", "-1"})
                   .Set(27, 3)});
    EXPECT_THAT(TableQuestDetail::GetItemCodeList(1), ElementsAre(801));
    EXPECT_THAT(TableQuestDetail::GetQuestRewardCountList(1), ElementsAre(5, 7)) << "longer than the item list";
    EXPECT_THAT(TableQuestDetail::GetImageStringColorList(1), ElementsAre("#FF0000", "#00FF00"));
    EXPECT_THAT(TableQuestDetail::GetItemImageNameList(1), ElementsAre("gold", "candy", "pack"));
    EXPECT_EQ(TableQuestDetail::GetEventBackGround(1), "bg");
    EXPECT_EQ(TableQuestDetail::GetImageRoute(1), "Item/");
    EXPECT_EQ(TableQuestDetail::GetQuestExplanationText(1), "ko 2");
    EXPECT_EQ(TableQuestDetail::GetLocalPushMessageTableNo(1), 3);
    // Only 801 is left in the item list, so order 1 is past its end, although the count list does
    // have an order 1.
    EXPECT_THROW(TableQuestDetail::GetItemCodeByOrder(1, 1), std::out_of_range);
}

// The starting step counts too: from 7 the walk visits 7, 8 and 9, meets the -1 and gives 3, and
// from 9 it gives 1. A link to a row that is not in the sheet does not pass for the end of a
// chain; from 20 the walk fails on key 21.
TEST_F(QuestEventTablesTest, StepCountFollowsTheChain) {
    WriteRows("tabledata/602_QuestDetail", 28, {Step(7, 8), Step(8, 9), Step(9, -1), Step(20, 21)});
    struct Case {
        int start;
        int steps;
    } cases[] = {{-1, 0}, {7, 3}, {8, 2}, {9, 1}};
    for (const auto& c : cases) EXPECT_EQ(TableQuestDetail::GetQuestStepCount(c.start), c.steps) << c.start;

    engine::LogCapture log;
    EXPECT_THROW(TableQuestDetail::GetQuestStepCount(20), TableKeyError) << "the chain names an absent step";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 21"));
}

// A start of -1 is a quest without steps: it is counted without the table,
// so a sheet that does not load does not end the caller's count.
TEST_F(QuestEventTablesTest, AStepCountFromMinusOneNeedsNoTable) {
    // This call has to come first, since the check after it proves that nothing was loaded. A
    // start of 1 does need the sheet, and this test writes none.
    EXPECT_EQ(TableQuestDetail::GetQuestStepCount(-1), 0);
    EXPECT_FALSE(TableQuestDetail::IsLoaded());
    EXPECT_THROW(TableQuestDetail::GetQuestStepCount(1), TableLoadError) << "the sheet is missing";
}

// From 1 the walk visits 2 and 3 and is then sent back to 2. It stops at the repeated step with
// the three distinct steps counted, and the error names the start. Without that stop the count
// would never end.
TEST_F(QuestEventTablesTest, AStepCountOverALoopStopsAndIsLogged) {
    WriteRows("tabledata/602_QuestDetail", 28, {Step(1, 2), Step(2, 3), Step(3, 2)});
    engine::LogCapture log;
    EXPECT_EQ(TableQuestDetail::GetQuestStepCount(1), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[TableQuestDetail] GetQuestStepCount, the chain from 1 returns to a step it has visited"));
    log.Clear();
    Reset();
    WriteRows("tabledata/602_QuestDetail", 28, {Step(5, 5)});
    EXPECT_EQ(TableQuestDetail::GetQuestStepCount(5), 1) << "a step linking to itself";
}

// The packs start at cell 11 and have no companion column, so a gap simply closes: 801, -1, 803
// puts 803 at order 1. In a single-value column -1 is kept as the value, as with the probability
// button of row 3 and the shop order of row 4. Row 4 sets no pack cells, so even order 0 is out of
// range.
TEST_F(QuestEventTablesTest, EventShopPacksAreOneRunWithGaps) {
    // Every cell holds a value of its own, so that two columns read from each other's cells show.
    SheetRow shop = SheetRow(3, 33).Run(1, {"1", "-1", "7", "4", "2", "12", "9", "Event/", "bg", "banner"});
    shop.Run(11, {"801", "-1", "803"}).Run(28, {"5", "21", "22", "23", "24"});
    WriteRows("tabledata/1106_EventShop", 33, {shop, SheetRow(4, 33).Run(1, {"0", "1", "0", "4", "-1", "4", "9"}).Set(28, 5)});
    EXPECT_THAT(TableEventShop::GetItemInfoList(3), ElementsAre(801, 803));
    EXPECT_EQ(TableEventShop::GetItemInfoByOrder(3, 1), 803);
    EXPECT_EQ(TableEventShop::GetEventActivate(3), EventActivate::NewUser);
    EXPECT_EQ(TableEventShop::GetProbabilityButton(3), -1);
    EXPECT_EQ(TableEventShop::GetEventActivateSubValue(3), 7);
    EXPECT_EQ(TableEventShop::GetEventTitleNameText(3), "ko 4");
    EXPECT_EQ(TableEventShop::GetShopOrder(3), 2);
    EXPECT_EQ(TableEventShop::GetEventUIType(3), EventUIType::FirstPurchase);
    EXPECT_EQ(static_cast<int>(TableEventShop::GetEventType(3)), 9);
    EXPECT_EQ(TableEventShop::GetEventImageRoute(3), "Event/");
    EXPECT_EQ(TableEventShop::GetEventBackGround(3), "bg");
    EXPECT_EQ(TableEventShop::GetEventBanner(3), "banner");
    EXPECT_EQ(TableEventShop::GetEventDescriptionText(3), "ko 5");
    EXPECT_EQ(TableEventShop::GetEventStartDay(3), 21);
    EXPECT_EQ(TableEventShop::GetEventStartTime(3), 22);
    EXPECT_EQ(TableEventShop::GetEventEndDay(3), 23);
    EXPECT_EQ(TableEventShop::GetEventEndTime(3), 24);
    EXPECT_THAT(TableEventShop::GetItemInfoList(4), IsEmpty());
    EXPECT_THROW(TableEventShop::GetItemInfoByOrder(4, 0), std::out_of_range);
    EXPECT_EQ(TableEventShop::GetShopOrder(4), -1);
}

// The contents column comes after the condition in the control sheet but before the type in the
// list sheet, so the two tables cannot share one column order. Casting to int compares the stored
// numbers themselves.
TEST_F(QuestEventTablesTest, EventControlAndListRowsHoldTheirTwoKinds) {
    WriteSheet("tabledata/1102_EventControl", "no\tcondition\tcontents\n1\t2\t12\n");
    WriteSheet("tabledata/1104_EventList", "no\tcontents\ttype\n1\t10\t14\n");
    EXPECT_EQ(static_cast<int>(TableEventControl::GetEventConditionType(1)), 2);
    EXPECT_EQ(static_cast<int>(TableEventControl::GetContentsOnType(1)), 12);
    EXPECT_EQ(static_cast<int>(TableEventList::GetContentsOnType(1)), 10);
    EXPECT_EQ(static_cast<int>(TableEventList::GetEventType(1)), 14);
    EXPECT_THROW(TableEventList::GetEventType(2), TableKeyError);
}

TEST_F(QuestEventTablesTest, EventQuestNamesItsQuestAndShowsItsTexts) {
    WriteRows("tabledata/1105_EventQuest", 9, {SheetRow(2, 9).Run(1, {"2", "11", "14", "40", "6", "Event/", "banner", "7"})});
    EXPECT_EQ(TableEventQuest::GetEventActivate(2), EventActivate::ReturnUser);
    EXPECT_EQ(TableEventQuest::GetEventUIType(2), EventUIType::QuestWeekly);
    EXPECT_EQ(static_cast<int>(TableEventQuest::GetEventType(2)), 14);
    // No quest sheet is written in this test, so reading the link must return the stored 40
    // without looking that quest up.
    EXPECT_EQ(TableEventQuest::GetQuestTableLink(2), 40);
    EXPECT_EQ(TableEventQuest::GetEventImageRoute(2), "Event/");
    EXPECT_EQ(TableEventQuest::GetEventBanner(2), "banner");
    EXPECT_EQ(TableEventQuest::GetEventTitleNameText(2), "ko 6");
    UseEnglish();
    EXPECT_EQ(TableEventQuest::GetEventDescriptionText(2), "en 7");
    engine::LogCapture log;
    EXPECT_THROW(TableEventQuest::GetEventUIType(3), TableKeyError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 3"));
}

}  // namespace
