/*
 * Checks the story tables and their battle rules, then the three matchmaking tables, against
 * sheets built row by row. A chapter row names its first stage and each stage row links to the
 * next, so StagesOfChapter has to walk the links and also stop when they are broken or run in a
 * circle. Builders in the fixture give a plain stage row, and a test overwrites just the cells it
 * is about. The matching tests cover normal reads first and then what the accessors answer and log
 * for a row that is not there.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/MatchEnums.h"
#include "tables/battle/MatchingTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/core/SheetRow.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableFixture.h"

namespace {

using namespace krov;
using ::testing::ElementsAre;
using testsupport::Sheet;
using testsupport::SheetRow;

class StoryAndMatchingTest : public testsupport::TableFixture {
protected:
    StoryAndMatchingTest() {
        // Number 600 names the stages, 601 and 602 the clear conditions, and 603 the chapters.
        // Having both languages under the same numbers lets a test tell a re-resolved text from a
        // kept one.
        WriteSheet("tabledata/1001_UIString", "no\tuIString\n600\tstage\n601\tfirst\n602\tsecond\n603\tchapter\n");
        WriteSheet("tabledatalocalize/1001_UIString_KOR",
                   "no\ttext\n600\tstage-ko\n601\tfirst-ko\n602\tsecond-ko\n603\tch-ko\n");
        WriteSheet("tabledatalocalize/1001_UIString_ENG",
                   "no\ttext\n600\tstage-en\n601\tfirst-en\n602\tsecond-en\n603\tch-en\n");
    }
    static std::string Chapter(int no, int firstStage, const char* music = "BGM") {
        // The run fills cells 1 to 5, with the name's UI-string number 603 in cell 4. Cell 6 is
        // the entry to the stage chain and is the cell the chain test varies.
        return SheetRow(no, 12).Run(1, {"200", "100", "0", "603", "-1"}).Set(6, firstStage).Set(7, music).Line();
    }
    static SheetRow Stage(int no, int link) {
        SheetRow row(no, 24);
        // Cell 2 is the link to the next stage, cell 3 the dialogue (-1 for none) and cell 5 the
        // name.
        row.Set(1, no).Set(2, link).Set(3, -1).Set(4, 1).Set(5, 600).Set(6, 1);
        // These fill cells 19 to 23. Cells 7 to 18, which hold the clear conditions, are left
        // unset, so a plain stage has empty condition lists.
        row.Run(19, {"1", "1", "4", "Route/", "Stage"});
        return row;
    }
    static std::vector<int> StagesOf(int chapter) {
        std::vector<int> nos;
        // Row numbers are enough to compare, and they show both which stages were reached and in
        // what order.
        for (const auto* stage : StagesOfChapter(chapter)) nos.push_back(stage->no());
        return nos;
    }
};

TEST_F(StoryAndMatchingTest, ChaptersChainTheirStages) {
    WriteSheet("tabledata/260_MainStory",
               Sheet(12, {Chapter(1, 1001), Chapter(2, 77), Chapter(3, 2001), Chapter(4, 3001)}));
    WriteSheet("tabledata/261_SubStory",
               Sheet(24, {Stage(1001, 1002).Line(), Stage(1002, 1003).Line(), Stage(1003, 0).Line(),
                          Stage(2001, 2002).Line(), Stage(2002, 2001).Line(), Stage(3001, 3001).Line()}));
    EXPECT_THAT(StagesOf(1), ElementsAre(1001, 1002, 1003));
    EXPECT_TRUE(StagesOf(2).empty()) << "the first stage names no row";
    EXPECT_TRUE(StagesOf(99).empty()) << "no such chapter";
    EXPECT_THAT(StagesOf(3), ElementsAre(2001, 2002)) << "a link back into the chain ends it";
    EXPECT_THAT(StagesOf(4), ElementsAre(3001));
    EXPECT_EQ(TableMainStory::GetModeType(1), BattleModeType::StoryWorld1);
    EXPECT_EQ(TableMainStory::GetMainStoryNameText(1), "ch-ko");
}

TEST_F(StoryAndMatchingTest, StageConditionsAreParallelListsAndFollowTheLanguage) {
    auto full = Stage(1, 0);
    // A condition takes four cells: name, type, value and sub-value. The run fills cells 7 to 14
    // with two of them, 601, 11, 1, 0 and 602, 143, 101, 3, and leaves the third group unset. The
    // sub-value 0 must stay in its list, or the 3 of the second condition would move to position
    // 0.
    full.Run(7, {"601", "11", "1", "0", "602", "143", "101", "3"});
    WriteSheet("tabledata/261_SubStory", Sheet(24, {full.Line(), Stage(2, 0).Line()}));
    EXPECT_THAT(TableSubStory::GetStoryFirstClearConditionalList(1),
                ElementsAre(QuestTargetType::NormalBattleWin, QuestTargetType::StorySelectCardUse));
    EXPECT_THAT(TableSubStory::GetFirstClearConditionalValueList(1), ElementsAre(1, 101));
    EXPECT_THAT(TableSubStory::GetFirstClearConditionalSubValueList(1), ElementsAre(0, 3));
    EXPECT_THAT(TableSubStory::GetQuestNameTextList(1), ElementsAre("first-ko", "second-ko"));
    EXPECT_TRUE(TableSubStory::GetQuestNameTextList(2).empty());
    EXPECT_TRUE(TableSubStory::GetStoryFirstClearConditionalList(2).empty());
    EXPECT_EQ(TableSubStory::GetResourceName(1), "Stage");
    StringTableLoader::instance().ChangeLocalizeNation(LocalizingNations::ENG);
    // Position 1 is the second condition, name 602. The call comes straight after the language
    // change, so the accessor itself has to bring the texts up to date.
    EXPECT_EQ(TableSubStory::GetQuestNameTextByOrder(1, 1), "second-en");
    EXPECT_EQ(TableSubStory::GetSubStoryNameText(1), "stage-en");
}

TEST_F(StoryAndMatchingTest, RepeatBattlesAndDialogues) {
    auto notRepeat = Stage(2, 0);
    // Cell 6 is 2 instead of the plain row's 1, which makes the stage no repeat battle whatever
    // the two flags say. Cell 3 gets a positive number, so this row is also the one with a
    // dialogue.
    notRepeat.Set(6, 2).Set(3, 5);
    auto noReward = Stage(3, 0);
    // Rows 3 and 4 each clear a different one of the two reward cells, 20 and 21. Neither row may
    // pay, so a reward needs both cells to be non-zero.
    noReward.Set(20, 0);
    auto zeroPack = Stage(4, 0);
    // Setting cell 3 to 0 as well covers the second way of having no dialogue, next to the -1 of a
    // plain row.
    zeroPack.Set(21, 0).Set(3, 0);
    WriteSheet("tabledata/261_SubStory",
               Sheet(24, {Stage(1, 0).Line(), notRepeat.Line(), noReward.Line(), zeroPack.Line()}));
    const auto& repeat = *TableSubStory::GetData(1);
    EXPECT_TRUE(IsStoryRepeatBattle(repeat, true, true));
    EXPECT_FALSE(IsStoryRepeatBattle(repeat, false, true)) << "a condition not met";
    EXPECT_FALSE(IsStoryRepeatBattle(repeat, true, false));
    EXPECT_FALSE(IsStoryRepeatBattle(*TableSubStory::GetData(2), true, true));
    EXPECT_TRUE(PaysStoryRepeatReward(repeat));
    EXPECT_FALSE(PaysStoryRepeatReward(*TableSubStory::GetData(3)));
    EXPECT_FALSE(PaysStoryRepeatReward(*TableSubStory::GetData(4)));
    EXPECT_FALSE(HasStoryBattleDialogue(repeat)) << "-1";
    EXPECT_TRUE(HasStoryBattleDialogue(*TableSubStory::GetData(2)));
    EXPECT_FALSE(HasStoryBattleDialogue(*TableSubStory::GetData(4))) << "0";
}

TEST_F(StoryAndMatchingTest, MatchingTables) {
    WriteSheet("tabledata/303_MatchingConditionControl", Sheet(4, {"1\t12\t3\t2\n"}));
    // Row 1 links on to row 2, and row 2 has 0 there. The condition cell of row 2 is -1, so its
    // list is empty rather than holding -1.
    WriteSheet("tabledata/304_MainMatchingCondition", Sheet(5, {"1\t2\t5\t0.25\t1\n", "2\t0\t10\t-1\t0\n"}));
    WriteSheet("tabledata/306_MatchingReviseInfo", Sheet(4, {"1\t10\t5\t1.5\n"}));
    EXPECT_EQ(TableMatchingConditionControl::GetModeType(1), BattleModeType::League);
    // The link is answered as written. The main condition sheet has rows 1 and 2 but no row 3, and
    // this accessor does not look.
    EXPECT_EQ(TableMatchingConditionControl::GetMainMatchingDataLink(1), 3);
    EXPECT_THAT(TableMainMatchingCondition::GetMainMatchingConditionList(1), ElementsAre(0.25f));
    EXPECT_TRUE(TableMainMatchingCondition::GetMainMatchingConditionList(2).empty());
    EXPECT_EQ(TableMainMatchingCondition::GetAIMatching(1), 1);
    EXPECT_EQ(TableMatchingReviseInfo::GetReviseConditionType(1), MatchingConditionType::LeagueMatchingPercent);
    EXPECT_EQ(TableMatchingReviseInfo::GetCardRarityType(1), CardRarity::Legend);
    EXPECT_FLOAT_EQ(TableMatchingReviseInfo::GetReviseValue(1), 1.5f);
    EXPECT_EQ(TableMatchingConditionControl::GetBattlePointLink(1), 2);
    EXPECT_EQ(TableMainMatchingCondition::GetNextLink(1), 2);
    EXPECT_EQ(TableMainMatchingCondition::GetTimeIncrease(2), 10);
}

// The control and revision tables do not fail a caller over a missing row:
// each logs the key and answers the empty value; GetData stays the silent
// test of all three (the main condition table's accessors fail instead).
TEST_F(StoryAndMatchingTest, MatchingTablesAnswerTheEmptyValueForAMissingRow) {
    WriteSheet("tabledata/303_MatchingConditionControl", Sheet(4, {"1\t12\t3\t2\n"}));
    WriteSheet("tabledata/304_MainMatchingCondition", Sheet(5, {"1\t2\t5\t0.25\t1\n"}));
    WriteSheet("tabledata/306_MatchingReviseInfo", Sheet(4, {"1\t10\t5\t1.5\n"}));
    {
        // The block ends this capture before the loop opens others. Three lookups of a missing row
        // must leave it with no line at all, at any level.
        engine::LogCapture log;
        EXPECT_EQ(TableMatchingConditionControl::GetData(7), nullptr);
        EXPECT_EQ(TableMainMatchingCondition::GetData(7), nullptr);
        EXPECT_EQ(TableMatchingReviseInfo::GetData(7), nullptr);
        EXPECT_TRUE(log.Lines().empty());
    }
    // Each case uses a key of its own, absent from the sheets, so a logged message can be tied to
    // the accessor under test. An enum written with empty braces is its zero value, which is the
    // empty answer expected here.
    const std::vector<std::pair<int, std::function<bool()>>> cases{
        {21, [] { return TableMatchingConditionControl::GetModeType(21) == BattleModeType{}; }},
        {22, [] { return TableMatchingConditionControl::GetMainMatchingDataLink(22) == 0; }},
        {23, [] { return TableMatchingConditionControl::GetNo(23) == 0; }},
        {41, [] { return TableMatchingReviseInfo::GetReviseConditionType(41) == MatchingConditionType{}; }},
        {42, [] { return TableMatchingReviseInfo::GetCardRarityType(42) == CardRarity{}; }},
        {43, [] { return TableMatchingReviseInfo::GetReviseValue(43) == 0.0f; }},
    };
    for (const auto& [key, answersEmpty] : cases) {
        SCOPED_TRACE(key);
        // A fresh capture for every case keeps an earlier accessor's message from satisfying the
        // check on the log.
        engine::LogCapture log;
        // Starting from false means that a call which throws also fails the check after it,
        // instead of passing on a leftover value.
        bool empty = false;
        EXPECT_NO_THROW(empty = answersEmpty());
        EXPECT_TRUE(empty);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : " + std::to_string(key)));
    }
}

}  // namespace
