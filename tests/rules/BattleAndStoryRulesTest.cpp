/*
 * Checks the KROVUtil rules for battle modes, opponent switches, tier promotion, story search and
 * quests against sheets and records that the tests set up themselves. The fixture installs a state
 * source whose callbacks read its `stages` and `quests` maps at lookup time, so a test changes the
 * player's progress by editing a map and calling the rule again. Sheet rows must be written before
 * the rule call that reads them. Expected results follow from the cells set in those rows, which
 * are addressed by column index.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/Log.h"
#include "framework/OrderedMap.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/MiniGameEnums.h"
#include "rules/BattleModeRules.h"
#include "rules/RuleSupport.h"
#include "rules/RulesFixture.h"
#include "rules/StoryRules.h"
#include "state/records/events/EventData.h"
#include "state/records/events/QuestData.h"
#include "state/records/story/StoryFindingData.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/TableAIFunction.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace {

using krov::BattleModeType;
namespace KROVUtil = krov::KROVUtil;
using krov::LadderTier;
using krov::QuestTargetType;
using testsupport::SheetRow;

// Keeps the story and quest progress that the rules see. The state source is global while the maps
// belong to one test object, so the constructor and destructor work as a pair: install on entry,
// replace on exit.
class BattleAndStoryRulesTest : public testsupport::RulesFixture {
protected:
    BattleAndStoryRulesTest() {
        // These texts shape the expected strings further down: 721 turns 20 into "20s", and 602655
        // wraps the name found under 20001 into "Use Footman".
        WriteUIStrings({{721, "{0}s"}, {602655, "Use {0}"}, {20001, "Footman"}});
        krov::rules::StateSource source;
        // Captures `this` and searches the map on every call. A stage missing from the map yields
        // null, which the story search takes as a stage still to play, not as an error.
        source.subStory = [this](int no) -> std::shared_ptr<const krov::SubStoryData> {
            const auto it = stages.find(no);
            if (it == stages.end()) return nullptr;
            const auto [complete, rewarded] = it->second;
            // One `complete` flag fills three constructor arguments, so a stage here is either
            // complete in every respect or in none; only the reward varies separately.
            return std::make_shared<krov::SubStoryData>(0, no, complete, complete, complete, rewarded);
        };
        source.quest = [this](int no) -> std::shared_ptr<const krov::QuestData> {
            const auto it = quests.find(no);
            return it == quests.end() ? nullptr : it->second;
        };
        krov::rules::SetStateSource(std::move(source));
    }
    ~BattleAndStoryRulesTest() override {
        // The callbacks point into this object, so they are replaced while its maps still exist;
        // the destructor body runs before the members are destroyed.
        krov::rules::SetStateSource({});
        // This list is static and outlives the fixture, so it is emptied here rather than carried
        // into the next test.
        krov::TableCustomDataManager::ClearTableCustomDataList();
    }
    // The sample story sheets: the normal main story of tier 1 plays stages 1 and 2.
    void UseSampleStories() {
        for (const char* sheet : {"tabledata/215_StageDifficulty", "tabledata/260_MainStory", "tabledata/261_SubStory",
                                  "tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR"}) {
            std::ifstream file(std::string(KROV_SOURCE_DATA_DIR) + "/" + sheet + ".txt");
            // A fatal assertion needs a function returning void. If a sheet cannot be opened it
            // leaves this helper only; the calling test still runs on.
            ASSERT_TRUE(file) << sheet;
            std::stringstream text;
            text << file.rdbuf();
            WriteSheet(sheet, text.str());
        }
    }

    std::map<int, std::pair<bool, bool>> stages;  // stage -> (complete, rewarded)
    // Quest number -> current record. An absent number is answered with null, which stands for a
    // quest that has no record yet.
    std::map<int, std::shared_ptr<krov::QuestData>> quests;
};

TEST_F(BattleAndStoryRulesTest, BattleModeKinds) {
    // A story-like name is not what decides: StoryWorld1 and the raw value 189 count as story
    // battles, EndStory and NormalStory do not.
    EXPECT_TRUE(KROVUtil::IsBattleModeTypeToStoryBattle(BattleModeType::StoryWorld1));
    EXPECT_TRUE(KROVUtil::IsBattleModeTypeToStoryBattle(static_cast<BattleModeType>(189)));
    EXPECT_FALSE(KROVUtil::IsBattleModeTypeToStoryBattle(BattleModeType::EndStory));
    EXPECT_FALSE(KROVUtil::IsBattleModeTypeToStoryBattle(BattleModeType::NormalStory));
    // The plunder variants, whatever their difficulty, fold into the single mode Plunder, and
    // Plunder itself maps to itself.
    for (auto mode : {BattleModeType::Plunder, BattleModeType::PlunderNormal, BattleModeType::PlunderHard,
                      BattleModeType::PlunderHell, BattleModeType::PlunderHero, BattleModeType::PlunderLegend}) {
        EXPECT_TRUE(KROVUtil::IsPlunderBattleModeType(mode));
        EXPECT_EQ(KROVUtil::ConvertToPlunderBattleModeType(mode), BattleModeType::Plunder);
    }
    // A mode outside the plunder group passes through the conversion unchanged, so callers can
    // convert without testing the mode first.
    EXPECT_FALSE(KROVUtil::IsPlunderBattleModeType(BattleModeType::Ladder));
    EXPECT_EQ(KROVUtil::ConvertToPlunderBattleModeType(BattleModeType::Ladder), BattleModeType::Ladder);
    EXPECT_EQ(KROVUtil::GetZorpGameTypeByContentsOnType(static_cast<krov::ContentsOnType>(3)), krov::ZorpGameType::NONE);
}

TEST_F(BattleAndStoryRulesTest, OpponentSwitchesTakeTheFirstOfEachType) {
    // Slots at cells 1-2, 7-8, 12-13, 14-15: types 1 on, 2 off, 1 again, 3 without an activation cell.
    WriteRows("tabledata/705_AIFunction", 94,
              {SheetRow(1, 94).Run(1, {"1", "1"}).Run(7, {"2", "0"}).Run(12, {"1", "0", "3", "-1"}).Line()});
    // Must exist before the call below, because the message about the repeated type is written
    // while the dictionary is being built.
    engine::LogCapture log;
    const auto flags = KROVUtil::GetAIFunctionActivateFlagDictionary(krov::TableAIFunction::GetData(1));
    ASSERT_NE(flags, nullptr);
    // Four slots give three entries: type 1 fills two slots, on in cells 1-2 and off in cells
    // 12-13, and the later one is logged and dropped instead of overwriting the first.
    ASSERT_EQ(flags->size(), 3u);
    EXPECT_TRUE(*flags->Find(krov::AIFunctionType::UnitMiddleSummonNormal)) << "the first occurrence wins";
    EXPECT_FALSE(*flags->Find(krov::AIFunctionType::UnitLineWeight));
    EXPECT_FALSE(*flags->Find(krov::AIFunctionType::UnitTileScramble)) << "no activation cell: off";
    EXPECT_TRUE(log.Contains("aiFunctionActivateFlag already contain type. Type= \t additionalData= UnitMiddleSummonNormal"));
    // Null table data gives a null result, not an empty dictionary, so a caller has to tell the
    // two apart.
    EXPECT_EQ(KROVUtil::GetAIFunctionActivateFlagDictionary(nullptr), nullptr);
}

TEST_F(BattleAndStoryRulesTest, TierUpNeedsTheNextTiersPointsAndNeverPassesTheTop) {
    // Tier 1 (Prologue) wins 30 points at any gap (ladder point row 1); tier 2 needs 100; the top tier is 2.
    WriteRows("tabledata/301_LadderTier", 123,
              {SheetRow(1, 123).Set(1, 1).Set(4, 1).Set(5, 1).Set(11, 0).Line(),
               SheetRow(2, 123).Set(1, 2).Set(4, 1).Set(5, 1).Set(11, 100).Line()});
    // The run starts at cell 1, so the 30 points land in cell 3 and the other cells stay at 0.
    WriteRows("tabledata/302_LadderPoint", 9, {SheetRow(1, 9).Run(1, {"0", "0", "30", "0", "0", "0", "0", "0"}).Line()});
    // Cell 36 caps the tiers at 2, which is what leaves Show1 without a tier to rise to.
    WriteRows("tabledata/902_InitTable", 92, {SheetRow(1, 92).Set(36, 2).Line()});
    // The points of the coming win are added before comparing: 70 + 30 = 100 reaches tier 2's 100
    // exactly and counts, while 69 + 30 = 99 falls one short.
    EXPECT_TRUE(KROVUtil::IsCurrentBattleToTierUp(LadderTier::Prologue, BattleModeType::Plunder, 70, 0, false));
    EXPECT_FALSE(KROVUtil::IsCurrentBattleToTierUp(LadderTier::Prologue, BattleModeType::Plunder, 69, 0, false));
    EXPECT_FALSE(KROVUtil::IsCurrentBattleToTierUp(LadderTier::Show1, BattleModeType::Plunder, 5000, 0, false))
        << "no next tier";
}

TEST_F(BattleAndStoryRulesTest, StorySearchFindsTheRewardToTakeAndTheStageToPlay) {
    UseSampleStories();
    krov::StoryFindingData unrewarded;
    krov::StoryFindingData last;
    // With no stage records at all there is no reward to take, and the first stage of the first
    // chapter is the one to play.
    KROVUtil::FindStory(unrewarded, last);
    EXPECT_FALSE(unrewarded.IsFindSuccess());
    EXPECT_EQ(last.subTableStoryNo(), 1);
    EXPECT_EQ(last.tier(), LadderTier::Prologue);
    EXPECT_EQ(last.difficulty(), BattleModeType::NormalStory);
    EXPECT_EQ(last.mainStoryTableNo(), 1);

    // Stage 1 is complete but unrewarded, so it is the reward to take; the search goes on past it
    // and stops at stage 2, which has no record.
    stages[1] = {true, false};
    KROVUtil::FindStory(unrewarded, last);
    EXPECT_EQ(unrewarded.subTableStoryNo(), 1);
    EXPECT_EQ(last.subTableStoryNo(), 2);

    stages[1] = {true, true};
    stages[2] = {true, true};
    // The same two result objects are passed again, so this also shows that a hit left over from
    // the previous call is cleared when nothing is found.
    KROVUtil::FindStory(unrewarded, last);
    EXPECT_FALSE(unrewarded.IsFindSuccess());
    EXPECT_EQ(last.subTableStoryNo(), 2) << "everything cleared and rewarded: the final stage";

    // With every stage complete there is none left to play. The final stage is reported as `last`
    // only when its reward has been taken too; while the reward is open, `last` stays empty.
    stages[2] = {true, false};
    KROVUtil::FindStory(unrewarded, last);
    EXPECT_EQ(unrewarded.subTableStoryNo(), 2);
    EXPECT_FALSE(last.IsFindSuccess());
}

// Two chapters, listed against the tier order: tier 2 plays stages 3 then 4,
// tier 1 stages 1 then 2. The walk goes by tier, and the reward to take is the
// latest cleared, unrewarded stage before the first stage still to play.
TEST_F(BattleAndStoryRulesTest, StorySearchWalksTheTiersInOrderAndKeepsTheLatestUnrewardedStage) {
    // Stage difficulty cells: 1 ladder tier, 7 normal chapter. Chapter cell 6: first stage. Stage cell 2: next stage.
    WriteRows("tabledata/215_StageDifficulty", 10,
              {SheetRow(2, 10).Set(1, 2).Set(7, 2).Line(), SheetRow(1, 10).Set(1, 1).Set(7, 1).Line()});
    WriteRows("tabledata/260_MainStory", 12, {SheetRow(1, 12).Set(6, 1).Line(), SheetRow(2, 12).Set(6, 3).Line()});
    // A next stage of 0 ends a chapter, giving the chains 1 -> 2 and 3 -> 4.
    WriteRows("tabledata/261_SubStory", 24,
              {SheetRow(1, 24).Set(2, 2).Line(), SheetRow(2, 24).Set(2, 0).Line(), SheetRow(3, 24).Set(2, 4).Line(),
               SheetRow(4, 24).Set(2, 0).Line()});
    // Stage 4 is left out on purpose, so it has no record and ends the walk. Before it, stage 1 is
    // noted, stage 2 replaces it, and the rewarded stage 3 changes nothing.
    stages = {{1, {true, false}}, {2, {true, false}}, {3, {true, true}}};
    krov::StoryFindingData unrewarded;
    krov::StoryFindingData last;
    KROVUtil::FindStory(unrewarded, last);
    EXPECT_EQ(unrewarded.tier(), LadderTier::Prologue);
    EXPECT_EQ(unrewarded.difficulty(), BattleModeType::NormalStory);
    EXPECT_EQ(unrewarded.mainStoryTableNo(), 1);
    EXPECT_EQ(unrewarded.subTableStoryNo(), 2) << "the later of two unrewarded stages, kept past a rewarded one";
    EXPECT_EQ(last.tier(), LadderTier::Show1);
    EXPECT_EQ(last.mainStoryTableNo(), 2);
    EXPECT_EQ(last.subTableStoryNo(), 4);
}

TEST_F(BattleAndStoryRulesTest, QuestProgressTexts) {
    // Both flags start as true so that the first call has to write false into them for the checks
    // to pass.
    bool timer = true;
    bool fail = true;
    // Progress is cut down to whole numbers, not rounded: 3.9 of 5 shows as "3/5". Once the target
    // is reached the text is empty.
    EXPECT_EQ(KROVUtil::GetSingleQuestTargetClearConditionValueStr(QuestTargetType::CardCollection, 3.9f, 5, 0, timer, fail), "3/5");
    EXPECT_FALSE(timer);
    EXPECT_FALSE(fail);
    EXPECT_EQ(KROVUtil::GetSingleQuestTargetClearConditionValueStr(QuestTargetType::CardCollection, 5, 5, 0, timer, fail), "");
    // Timed quests show what is left: 60 - 12.7 = 47.3, shown as "47s". At 61 of 60 the time is
    // over, so the text is empty and `fail` is set.
    EXPECT_EQ(KROVUtil::GetSingleQuestTargetClearConditionValueStr(QuestTargetType::StoryBattleTimeConditionWin, 12.7f,
                                                                     60, 0, timer, fail),
              "47s");
    EXPECT_TRUE(timer);
    EXPECT_FALSE(fail);
    EXPECT_EQ(KROVUtil::GetSingleQuestTargetClearConditionValueStr(QuestTargetType::StoryBattleTimeConditionWin, 61, 60,
                                                                     0, timer, fail),
              "");
    EXPECT_TRUE(fail);
    // 30 - 10 leaves "20s", yet `fail` is expected to be true here with time remaining, unlike the
    // timed win above.
    EXPECT_EQ(KROVUtil::GetSingleQuestTargetClearConditionValueStr(QuestTargetType::StoryBattleTimeAttack, 10, 30, 0,
                                                                     timer, fail),
              "20s");
    EXPECT_TRUE(fail);
    EXPECT_EQ(KROVUtil::GetSingleQuestTargetClearConditionValueStr(QuestTargetType::StoryBattleOnlyAirUnitUseWin, -1, 0,
                                                                     0, timer, fail),
              "");
    EXPECT_TRUE(fail);
    // For this type the target argument names a card, 101, and the required count comes from the
    // argument after it: 1 of 3.
    EXPECT_EQ(KROVUtil::GetSingleQuestTargetClearConditionValueStr(QuestTargetType::StorySelectCardUse, 1, 101, 3, timer,
                                                                     fail),
              "1/3");

    WriteRows("tabledata/51_Card", 74, {SheetRow(101, 74).Set(1, 20001).Line()});
    // The name takes two lookups: card 101 leads to string 20001, which is put into string 602655.
    // A card without a row, or another quest type, falls back to the default given.
    EXPECT_EQ(KROVUtil::GetSingleQuestTargetNameStr(QuestTargetType::StorySelectCardUse, 101, "default"), "Use Footman");
    EXPECT_EQ(KROVUtil::GetSingleQuestTargetNameStr(QuestTargetType::StorySelectCardUse, 999, "default"), "default");
    EXPECT_EQ(KROVUtil::GetSingleQuestTargetNameStr(QuestTargetType::CardCollection, 101, "default"), "default");
}

TEST_F(BattleAndStoryRulesTest, EventQuestsAreAllClearWhenEveryQuestEndedAtItsLastStep) {
    // Event quest 1 runs quest 11; quest detail 5 is a last step, 6 leads on.
    WriteRows("tabledata/1105_EventQuest", 9, {SheetRow(1, 9).Set(4, 11).Line()});
    WriteRows("tabledata/601_Quest", 9, {SheetRow(11, 9).Set(1, 0).Line()});
    // Quest detail cell 5 is the next step.
    WriteRows("tabledata/602_QuestDetail", 28, {SheetRow(5, 28).Set(5, -1).Line(), SheetRow(6, 28).Set(5, 7).Line()});
    // Only the last argument matters here: it selects the event quest row, so 1 finds the row
    // above and 99 finds none.
    const auto event = [](int increase) {
        return std::make_shared<krov::EventData>(krov::EventType::NONE, 0.0, 0.0, increase);
    };
    // The null entry and the one without a row are passed over; neither keeps the list from being
    // all clear.
    const std::vector<std::shared_ptr<krov::EventData>> events{nullptr, event(99), event(1)};
    EXPECT_TRUE(KROVUtil::IsAllClearEventQuest(nullptr));
    EXPECT_FALSE(KROVUtil::IsAllClearEventQuest(&events)) << "no quest record yet";
    // Clear takes both conditions: the record's flag is true and its detail, 5, has no next step
    // (-1). The two records after it break one condition each, first the flag, then the step, as
    // detail 6 leads to 7.
    quests[11] = std::make_shared<krov::QuestData>(11, 5, 0, true, 0.0);
    EXPECT_TRUE(KROVUtil::IsAllClearEventQuest(&events));
    quests[11] = std::make_shared<krov::QuestData>(11, 5, 0, false, 0.0);
    EXPECT_FALSE(KROVUtil::IsAllClearEventQuest(&events));
    quests[11] = std::make_shared<krov::QuestData>(11, 6, 0, true, 0.0);
    EXPECT_FALSE(KROVUtil::IsAllClearEventQuest(&events)) << "a next step is still to come";
}

}  // namespace
