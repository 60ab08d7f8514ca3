/*
 * Tests the parts of the story panel: the row of stage buttons, the card of the selected stage,
 * the stored last played stage, the texts and sizes of the reward popups, the mode part and the
 * battle button. Most tests follow one path: write stage rows, set the player's record and
 * progress in the shared StorageUser, build the layout, hand over the table rows and read back
 * states and active flags. Records and progress come first because the row is drawn from them.
 * Tests with a table of cases give each case stages of its own, so a record made for one can't
 * affect the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "modes/ModeComponents.h"
#include "state/StorageUser.h"
#include "state/records/story/StoryFindingData.h"
#include "story/StoryFixture.h"
#include "story/panel/BattleMenuPageModeDetailComponentStory.h"
#include "story/panel/ModeDetailPartStory.h"
#include "story/panel/StageSelectUI.h"
#include "story/panel/StoryModeRewardPopup.h"
#include "story/panel/StoryModeSpecialOfferPopup.h"
#include "tables/battle/StoryTables.h"
#include "tables/indexes/BattleModeStageData.h"
#include "wire/http/HTTPResponse.h"

namespace story_panel_parts_test {

using krov::StoryModeStageInfoItem;
using State = StoryModeStageInfoItem::StageState;

// Stages 1 to `count` of one world, each with its own rule, and the
// player's record of some of them.
class StoryPanelPartsTest : public testsupport::StoryFixture {
protected:
    // The user number is set before any record is made; the records below carry the same number,
    // and the key of the last played stage ends in it. The rule sheet has a header and no rows, so
    // a test that needs a rule's values writes the sheet itself.
    StoryPanelPartsTest() {
        krov::StorageUser::instance().SetUserNo(kUserNo);
        CopyTemplate("ListItem/StoryModeStageInfoItem");
        WriteUIStrings({});
        WriteSheet("tabledata/250_BattleRule", "no\tbattleMapEffect\n");
    }
    // Writes stages first to first + count - 1 and leaves no others in the sheet. A stage's
    // battleRuleInfo is its own number, and the names and quests refer to string -1.
    void WriteStages(int count, int first = 1) {
        std::vector<Cells> rows;
        for (int no = first; no < first + count; ++no)
            rows.push_back({{"no", std::to_string(no)}, {"battleRuleInfo", std::to_string(no)}, {"repeatType", "1"}});
        WriteRows("tabledata/261_SubStory",
                  {{"battleStoryUseType", "-1"}, {"storyRepeatReward", "-1"}, {"subStoryName", "-1"}, {"questName1", "-1"},
                   {"questName2", "-1"}, {"questName3", "-1"}},
                  rows);
    }
    // "reward taken" per stage number: a record of three met conditions.
    void Record(int no, bool rewardTaken) {
        // The record goes through the same parser as a server reply. The user number 31 in the
        // text is kUserNo written out, so the two have to change together. The isCleared field
        // carries whether the reward was taken; the three conditions are met either way.
        krov::StorageUser::instance().SetSubStoryData(krov::HTTPResponse::Parse(
            R"([{"userNo": 31, "storyNo": )" + std::to_string(no) +
            R"(, "firstCond": true, "secondCond": true, "thirdCond": true, "isCleared": )" +
            (rewardTaken ? "true" : "false") + "}]"));
    }
    // Builds a row whose Grid is empty: the stage buttons appear when SetData is called, from the
    // template in the data folder. The tweens start disabled and have set lengths, 0.25 s for the
    // clear mark and 0.3, 0.3 and 0.5 s for the stars, and the callback tests calculate with
    // these. Initialize has to run before a test uses the row.
    krov::StageSelectUI* BuildRow() {
        engine::GameObject* root = Build(R"({"name": "StageSelectUI", "components": [{"type": "StageSelectUI"}],
            "children": [
              {"name": "1_SelectedStageInfo", "components": [{"type": "SelectedStageInfo"}], "children": [
                {"name": "5_DetailIconGrid", "components": [{"type": "UIGrid"}], "children": [
                  {"name": "1_MapEffectIcon", "components": [{"type": "UISprite"}]}, {"name": "2_StoryIcon"},
                  {"name": "3_RepeatIcon"}, {"name": "4_RepeatRewardIcon"}]},
                {"name": "30_RepeatRewardFlag"},
                {"name": "3_ClearObject", "components": [{"type": "UISprite"},
                    {"type": "TweenScale", "duration": 0.25, "enabled": false}]},
                {"name": "10_StarGrid", "children": [
                  {"name": "1_Star", "children": [{"name": "1_Enable", "components": [{"type": "UISprite"},
                      {"type": "TweenScale", "duration": 0.3, "enabled": false}]}, {"name": "2_Disable"}]},
                  {"name": "2_Star", "children": [{"name": "1_Enable", "components": [{"type": "UISprite"},
                      {"type": "TweenScale", "duration": 0.3, "enabled": false}]}, {"name": "2_Disable"}]},
                  {"name": "3_Star", "children": [{"name": "1_Enable", "components": [{"type": "UISprite"},
                      {"type": "TweenScale", "duration": 0.5, "enabled": false}]}, {"name": "2_Disable"}]}]}]},
              {"name": "2_StageButtonScrollView", "children": [{"name": "1_StageScrollView",
                  "components": [{"type": "UIPanel"}, {"type": "UIScrollView", "movement": "Horizontal"}],
                  "children": [{"name": "Grid", "components": [{"type": "UIGrid", "cellWidth": 134}]}]}]}]})");
        auto* row = root->GetComponent<krov::StageSelectUI>();
        row->Initialize();
        return row;
    }
    // The lit picture of star `no` (1 to 3) on the card.
    static engine::GameObject* LitStar(krov::StageSelectUI* row, int no) {
        // The star's 1_Enable child is the lit picture and its 2_Disable child the unlit one, so
        // the active flag of this object tells whether the star counts as won.
        return row->selectedStageInfo()->gameObject().Find("10_StarGrid/" + std::to_string(no) + "_Star/1_Enable");
    }
    static engine::UITweener* LitStarTween(krov::StageSelectUI* row, int no) {
        return LitStar(row, no)->GetComponent<engine::TweenScale>();
    }
    static engine::GameObject& ScrollView(krov::StageSelectUI* row) {
        return *row->gameObject().Find("2_StageButtonScrollView/1_StageScrollView");
    }
    // The layout has no SpringPanel, so a missing one means that the row has never been scrolled
    // and counts as not moving.
    static bool Springs(krov::StageSelectUI* row) {
        auto* spring = ScrollView(row).GetComponent<engine::SpringPanel>();
        return spring && spring->isMoving();
    }
    // Collects pointers to rows of the table, not copies, so the stages must have been written
    // beforehand.
    std::vector<const krov::TableSubStoryData*> Stages(int count, int first = 1) {
        std::vector<const krov::TableSubStoryData*> rows;
        for (int no = first; no < first + count; ++no) rows.push_back(krov::TableSubStory::GetData(no));
        return rows;
    }
    static constexpr uint64_t kUserNo = 31;
};

// Where the stage stands against the available number and the record;
// each case has a stage of its own, records being kept per stage.
TEST_F(StoryPanelPartsTest, AStageIsLockedOpenOrClearedByProgressAndRecord) {
    struct Case {
        // The available number is the stage number plus this: 1 puts the stage behind the player's
        // progress, 0 right at it and -1 ahead of it.
        int availableMinusStage;
        int recordReward;  // -1: no record, 0: reward waiting, 1: taken
        State state;
        bool next;
    };
    // Case 0 is stage 10 with 11 available and no record: cleared. Case 1 has the same distance,
    // but its waiting reward keeps it open. Case 5, stage 15 with 14 available, is locked; case 6
    // is just as far ahead, yet its taken reward makes it cleared. So a record, where there is
    // one, outweighs the progress. The next flag follows the distance alone and is true for the
    // three cases at 0.
    const std::vector<Case> cases = {
        {1, -1, State::kCleared, false}, {1, 0, State::kOpen, false},  {0, -1, State::kOpen, true},
        {0, 0, State::kOpen, true},      {0, 1, State::kCleared, true}, {-1, -1, State::kLock, false},
        {-1, 1, State::kCleared, false},
    };
    constexpr int kFirst = 10;
    WriteStages(static_cast<int>(cases.size()), kFirst);
    auto* row = BuildRow();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const int no = kFirst + static_cast<int>(i);
        if (c.recordReward >= 0) Record(no, c.recordReward == 1);
        // The progress changes from case to case and is set before SetData, which makes the
        // buttons' states from it.
        krov::StorageUser::instance().SetAvaliableSubStoryNo(no + c.availableMinusStage);
        // A world of one stage, so button 0 is the stage of this case.
        row->SetData(Stages(1, no));
        StoryModeStageInfoItem* stage = row->GetStageButton(0);
        ASSERT_NE(stage, nullptr);
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(stage->currentStageState(), c.state);
        EXPECT_EQ(stage->isNextStage(), c.next);
        // Cleared and locked have a mark each; an open stage must show neither.
        EXPECT_EQ(stage->gameObject().Find("4_ClearObject")->activeSelf(), c.state == State::kCleared);
        EXPECT_EQ(stage->gameObject().Find("5_LockObject")->activeSelf(), c.state == State::kLock);
    }
}

TEST_F(StoryPanelPartsTest, FiveStagesFitAndSixScrollToTheSelection) {
    WriteStages(6);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);
    for (int count : {5, 6}) {
        // A fresh row for each count, so the scrolling of one can't carry over into the other.
        auto* row = BuildRow();
        row->SetData(Stages(count));
        SCOPED_TRACE(count);
        EXPECT_EQ(row->GetStageButton(0)->gameObject().GetComponent<engine::UIDragScrollView>()->enabled(), count == 6);
        // Picks the last button, the one furthest from the start. With six stages the row springs
        // towards it; with five it has nowhere to go.
        row->Select(row->GetStageButton(count - 1));
        EXPECT_EQ(Springs(row), count == 6);
    }
}

TEST_F(StoryPanelPartsTest, ANewWorldStartsItsRowAtTheStartEvenAfterTheLastOneScrolled) {
    WriteStages(6);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);
    auto* row = BuildRow();
    row->SetData(Stages(6));
    engine::GameObject& view = ScrollView(row);
    // A copy taken before scrolling, since the view's own position moves on.
    const engine::Vec3 origin = view.localPosition();
    row->Select(row->GetStageButton(5));
    // Long enough for the spring to move the view, too short for it to arrive. The new world below
    // therefore comes in mid-scroll, which the two asserts confirm.
    RunFor(0.05);
    ASSERT_TRUE(Springs(row));
    ASSERT_NE(view.localPosition().x, origin.x);

    row->SetData(Stages(5));
    // Gives a spring that was not stopped a whole second to pull the view away from the start
    // again.
    RunFor(1);
    EXPECT_FALSE(Springs(row));
    EXPECT_EQ(view.localPosition().x, origin.x);
    EXPECT_EQ(view.GetComponent<engine::UIPanel>()->clipOffset.x, 0.0f) << "the clip is back with the content";
}

// A stage button that cannot be made (its layout is not a button) leaves
// the row empty, with nothing selected, rather than failing the panel.
TEST_F(StoryPanelPartsTest, ARowWhoseButtonsCannotBeMadeStaysEmpty) {
    // Takes the place of the template the fixture copied, so it has to be written before SetData
    // makes the buttons.
    WriteTemplate("ListItem/StoryModeStageInfoItem", R"({"name": "NotAStage"})");
    WriteStages(3);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);
    auto* row = BuildRow();
    row->SetData(Stages(3));
    EXPECT_EQ(row->GetStageButton(0), nullptr);
    EXPECT_EQ(row->currentStageButton(), nullptr);
}

TEST_F(StoryPanelPartsTest, AWorldAboveTheProgressSelectsItsFirstStage) {
    WriteStages(3);
    // Stage 1 is the first of the world and 0 is available, so none of the three stages has been
    // reached.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(0);
    auto* row = BuildRow();
    row->SetData(Stages(3));
    ASSERT_NE(row->currentStageButton(), nullptr);
    EXPECT_EQ(row->currentStageButton()->subStoryTableData()->no(), 1);
}

// The row's first selection: the last stage with a reward waiting or open,
// else the first stage of a world above the progress, else the last stage.
// Each case is a world of three stages of its own.
TEST_F(StoryPanelPartsTest, TheRowSelectsTheLastStageWithARewardWaitingOrOpen) {
    struct Case {
        int availableMinusFirst;
        int rewardWaitingAt;  // index of a stage with a complete record and its reward waiting, or -1
        int selected;         // index of the selected stage
    };
    // Case 0 is stages 1 to 3 with 3 available: stage 3 is open and selected. Case 2 has progress
    // far past its world and nothing waiting, so the last stage is taken. Case 3 is as far along,
    // but a reward waits at its first stage, which wins. In case 4 a reward waits at stage 41 and
    // stage 42 is open: the later of the two is selected. Case 5 has 50 available below its first
    // stage, 51.
    const std::vector<Case> cases = {
        {2, -1, 2}, {1, -1, 1}, {5, -1, 2}, {5, 0, 0}, {1, 0, 1}, {-1, -1, 0},
    };
    // Worlds start 10 apart, at 1, 11 and so on up to 51, and use three stages each. The 63 stages
    // written cover the last one, 51 to 53, and no two cases share a stage.
    WriteStages(10 * static_cast<int>(cases.size()) + 3, 1);
    auto* row = BuildRow();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const int first = 10 * static_cast<int>(i) + 1;
        // Passing false leaves the reward waiting on a record whose conditions are all met.
        if (c.rewardWaitingAt >= 0) Record(first + c.rewardWaitingAt, false);
        krov::StorageUser::instance().SetAvaliableSubStoryNo(first + c.availableMinusFirst);
        row->SetData(Stages(3, first));
        SCOPED_TRACE("case " + std::to_string(i));
        ASSERT_NE(row->currentStageButton(), nullptr);
        EXPECT_EQ(row->currentStageButton()->subStoryTableData()->no(), first + c.selected);
    }
}

// The card's small icons: the repeat reward of a repeat battle (a repeating
// stage complete and rewarded) whose stage pays one, the story icon of a stage with battle dialogue, the map effect
// of its rule with the effect's sprite; the repeat icon never shows.
TEST_F(StoryPanelPartsTest, TheCardShowsTheIconsOfTheSelectedStage) {
    struct Case {
        bool rewardTaken;  // of a complete record: a repeat battle once taken
        std::string activate, reward, storyUse;
        int battleMapEffect;
        bool repeatReward, story, mapEffect;
    };
    // The first case meets all conditions for the repeat reward. The next three each fail one: the
    // activate cell is 0, the reward is 0, or the first reward has not been taken yet. The last
    // two are about dialogue and map effect, where -1 stands for none while 0 already counts: a
    // storyUse of 0 and a battleMapEffect of 0 both show their icons.
    const std::vector<Case> cases = {
        {true, "1", "5", "-1", -1, true, false, false},  {true, "0", "5", "-1", -1, false, false, false},
        {true, "1", "0", "-1", -1, false, false, false}, {false, "1", "5", "-1", -1, false, false, false},
        {false, "0", "0", "0", 2, false, true, true},    {false, "0", "0", "3", 0, false, true, true},
    };
    std::vector<Cells> stages, rules;
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string no = std::to_string(i + 1);
        stages.push_back({{"no", no}, {"battleRuleInfo", no}, {"repeatType", "1"},
                          {"storyRepeatRewardActivate", cases[i].activate}, {"storyRepeatReward", cases[i].reward},
                          {"battleStoryUseType", cases[i].storyUse}});
        rules.push_back({{"no", no}, {"battleMapEffect", std::to_string(cases[i].battleMapEffect)},
                         {"mapEffect", "effect_" + no}});
        // All records are in place before the row is drawn; the stage number is the case index
        // plus 1.
        Record(static_cast<int>(i) + 1, cases[i].rewardTaken);
    }
    WriteRows("tabledata/261_SubStory", {{"subStoryName", "-1"}, {"questName1", "-1"}, {"questName2", "-1"}, {"questName3", "-1"}},
              stages);
    WriteRows("tabledata/250_BattleRule", {{"mapEffectName", "-1"}}, rules);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(10);
    auto* row = BuildRow();
    row->SetData(Stages(static_cast<int>(cases.size())));
    engine::GameObject& card = row->selectedStageInfo()->gameObject();
    const auto shown = [&card](const std::string& path) { return card.Find(path)->activeSelf(); };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        // The card is redrawn for each selection, so an icon shown for the case before has to go
        // away again.
        row->Select(row->GetStageButton(static_cast<int>(i)));
        EXPECT_EQ(shown("5_DetailIconGrid/4_RepeatRewardIcon"), c.repeatReward);
        EXPECT_EQ(shown("30_RepeatRewardFlag"), c.repeatReward);
        EXPECT_EQ(shown("5_DetailIconGrid/2_StoryIcon"), c.story);
        EXPECT_EQ(shown("5_DetailIconGrid/1_MapEffectIcon"), c.mapEffect);
        if (c.mapEffect) {
            // The stage and its rule share a number, so cases 4 and 5 expect effect_5 and
            // effect_6.
            EXPECT_EQ(card.Find("5_DetailIconGrid/1_MapEffectIcon")->GetComponent<engine::UISprite>()->spriteName,
                      "effect_" + std::to_string(i + 1));
        }
        EXPECT_FALSE(shown("5_DetailIconGrid/3_RepeatIcon"));
    }
}

TEST_F(StoryPanelPartsTest, TheStarsGainedPlayInTurnAndCallBackAfterTheLongestTween) {
    WriteStages(1);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);
    auto* row = BuildRow();
    row->SetData(Stages(1));
    int calls = 0;
    // The first function of the pair is called at the end of the stars, the second at the end of
    // the clear mark.
    row->SetCallbackDatas(nullptr, {[&calls] { ++calls; }, nullptr});
    auto* card = row->selectedStageInfo();

    // Two values for three stars: the call is dropped as a whole and does not even call back.
    card->ForceUpdateStars({true, true}, {false, true});
    EXPECT_EQ(calls, 0) << "arrays shorter than the stars change nothing";

    // The first list says which stars are lit, the second which of them play their tween. Star 1
    // is lit at once, star 2 is animated, star 3 stays unlit.
    card->ForceUpdateStars({true, true, false}, {false, true, false});
    EXPECT_TRUE(LitStar(row, 1)->activeSelf());
    EXPECT_TRUE(LitStar(row, 2)->activeSelf());
    EXPECT_FALSE(LitStar(row, 3)->activeSelf());
    EXPECT_FALSE(LitStarTween(row, 1)->enabled());
    // Star 2 waits its full second even though star 1 has no animation to wait for.
    EXPECT_FLOAT_EQ(LitStarTween(row, 2)->delay, 1.0f);
    // Star 2 ends at 1.3 s, star 3's own tween would end at 0.5 s: the callback waits for 1.3 s.
    Step(1.2);
    EXPECT_EQ(calls, 0);
    // Brings the time to 1.4 s, past the end at 1.3 s. The count must be exactly 1, so the end is
    // reported once.
    Step(0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(StoryPanelPartsTest, AClearMarkWithoutTweenCallsBackAtOnce) {
    WriteStages(1);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);
    auto* row = BuildRow();
    row->SetData(Stages(1));
    int calls = 0;
    row->SetCallbackDatas(nullptr, {nullptr, [&calls] { ++calls; }});
    // The second argument asks for no tween. No time is stepped before the check, so the callback
    // has to come from inside this call.
    row->selectedStageInfo()->ForceUpdateClearFlag(true, false);
    EXPECT_TRUE(row->selectedStageInfo()->gameObject().Find("3_ClearObject")->activeSelf());
    EXPECT_EQ(calls, 1);
}

// Every selection and world change redraws the card (hides and shows it);
// the ends of the animations still call back.
TEST_F(StoryPanelPartsTest, TheAnimationsCallBackThoughAnotherStageOrWorldIsShownMeanwhile) {
    WriteStages(6);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);
    for (bool worldChange : {false, true}) {
        SCOPED_TRACE(worldChange ? "world change" : "selection");
        auto* row = BuildRow();
        row->SetData(Stages(3));
        int stars = 0, clearMarks = 0;
        row->SetCallbackDatas(nullptr, {[&stars] { ++stars; }, [&clearMarks] { ++clearMarks; }});
        auto* card = row->selectedStageInfo();
        // The clear mark runs for 0.25 s and star 1 for 0.3 s, so after the step of 0.1 s both are
        // still under way when the other stage or world is shown.
        card->ForceUpdateClearFlag(true, true);
        card->ForceUpdateStars({true, false, false}, {true, false, false});
        Step(0.1);
        // Stages 4 to 6 serve as the second world; they share no stage with the first.
        if (worldChange) row->SetData(Stages(3, 4));
        else row->Select(row->GetStageButton(1));
        RunFor(1.5);
        // Exactly one call each: the redraw must neither swallow the end of an animation nor
        // report it twice.
        EXPECT_EQ(clearMarks, 1);
        EXPECT_EQ(stars, 1);
    }
}

// The lit and unlit stars lie on one another: a star the stage has not
// won shows unlit, whatever the last stage shown had won.
TEST_F(StoryPanelPartsTest, AStageWithFewerStarsThanTheLastOneShowsThemUnlit) {
    WriteStages(2);
    // Stage 1 has all three conditions met and stage 2 has no record, so the card goes from three
    // lit stars to none.
    Record(1, true);
    krov::StorageUser::instance().SetAvaliableSubStoryNo(3);
    auto* row = BuildRow();
    row->SetData(Stages(2));
    row->Select(row->GetStageButton(0));
    // Without a lit star here the checks below would hold even if nothing had been redrawn.
    ASSERT_TRUE(LitStar(row, 1)->activeSelf());
    row->Select(row->GetStageButton(1));
    for (int no = 1; no <= 3; ++no) EXPECT_FALSE(LitStar(row, no)->activeSelf()) << no;
}

TEST_F(StoryPanelPartsTest, TheLastPlayedStageIsReadOnlyFromFourValidFields) {
    using Panel = krov::BattleMenuPageModeDetailComponentStory;
    // The four values are stored as one text joined by commas, the tier and the mode by name,
    // under a key that ends in the user number set by the fixture.
    Panel::SaveCurrentStageFlag(krov::LadderTier::Prologue, krov::BattleModeType::NormalStory, 1, 2);
    EXPECT_EQ(krov::QVPlayerPrefs::GetString("last_played_story31"), "Prologue,NormalStory,1,2");
    krov::StoryFindingData found;
    Panel::GetLastPlayedStage(found);
    ASSERT_TRUE(found.IsFindSuccess());
    EXPECT_EQ(found.subTableStoryNo(), 2);

    engine::LogCapture log;
    for (const char* stored : {"Prologue,NormalStory,1", "Nowhere,NormalStory,1,2", "", "Prologue,NormalStory,one,2"}) {
        krov::QVPlayerPrefs::SetString("last_played_story31", stored);
        // The same object is used again after a successful read, so a failed read also has to
        // clear the earlier success.
        Panel::GetLastPlayedStage(found);
        EXPECT_FALSE(found.IsFindSuccess()) << stored;
    }
    // Two of the four stored values, the unknown tier and the number that is no number, reach the
    // parsing and are logged. The other two fail without this message.
    EXPECT_EQ(log.Count("[BattleMenuPageModeDetailComponentStory] GetLastPlayedStage, Enum parse exception. exception= "), 2);
    EXPECT_TRUE(log.Contains("exception= Requested value 'Nowhere' was not found.")) << "names the field that failed";
    EXPECT_TRUE(log.Contains("exception= Input string 'one' was not in a correct format."));
    Panel::ClearCurrentStageFlag();
    EXPECT_EQ(krov::QVPlayerPrefs::GetString("last_played_story31", "x"), "");
}

// These functions work on their arguments alone, so the tests need neither fixture nor tables.
TEST(StoryPopupTextsTest, ChancesPricesAndTheRewardTabHeight) {
    EXPECT_EQ(krov::StoryModeRewardPopup::ChanceText(0.5f), "(50%)");
    // A float can't hold 0.3 or 0.2 exactly, so the percentage must be rounded for display; 12.5
    // below still has to keep its decimal.
    EXPECT_EQ(krov::StoryModeRewardPopup::ChanceText(0.3f), "(30%)");
    EXPECT_EQ(krov::StoryModeRewardPopup::ChanceText(0.2f), "(20%)");
    EXPECT_EQ(krov::StoryModeRewardPopup::ChanceText(0.125f), "(12.5%)");
    EXPECT_EQ(krov::StoryModeRewardPopup::FirstClearBackgroundHeight(4, 4, 120.7f), 280);
    // Five tiles at four per line need a second row. It adds the cell height of 120.7, counted as
    // 120, less 20: 280 + 120 - 20 = 380.
    EXPECT_EQ(krov::StoryModeRewardPopup::FirstClearBackgroundHeight(5, 4, 120.7f), 280 + 120 - 20);
    EXPECT_EQ(krov::StoryModeSpecialOfferPopup::PriceText(12500), "12,500");
}

// A repeat box's gold and candy tiles count their shop item's amount; the shop item value of a card,
// a special or a castle guardian is that card's row, of a buff or an emoticon that buff's or
// emoticon's row, so its tile counts the one the box gives.
TEST(StoryPopupTextsTest, ARepeatRewardCountsItsAmountOrOneOfARow) {
    using krov::WealthType;
    // Each entry is the type, the value stored for it and the count expected. Gold with 100 counts
    // 100, while card 101 counts 1, as its 101 names a row and is no amount.
    const std::vector<std::tuple<WealthType, int, int>> cases = {
        {WealthType::Gold, 100, 100},         {WealthType::Candy, 10, 10}, {WealthType::Card, 101, 1},
        {WealthType::Special, 115, 1},        {WealthType::CastleGuardian, 9001, 1},
        {WealthType::Buff, 3, 1},             {WealthType::Emoticon, 12, 1}};
    for (const auto& [type, value, count] : cases)
        EXPECT_EQ(krov::StoryModeRewardPopup::RepeatRewardCount(type, value), count) << static_cast<int>(type);
}

// A grid without a line limit lays every tile on one line: one row, the default height.
TEST(StoryPopupTextsTest, ARewardGridWithoutALineLimitKeepsOneRow) {
    // Nine tiles get the same height as none, so the tile count has no effect without a limit.
    for (const int tiles : {0, 1, 9})
        EXPECT_EQ(krov::StoryModeRewardPopup::FirstClearBackgroundHeight(tiles, 0, 120.7f), 280) << tiles;
}

}  // namespace story_panel_parts_test

namespace story_panel_parts_test {

// The shipped worlds with a third Prologue stage after the second.
class ModeDetailPartStoryTest : public testsupport::StoryFixture {
protected:
    // Works on a copy of the shipped sheets. Stage 2 is linked on to the new stage 4, which makes
    // three stages in the first world and a total of 9 stars.
    ModeDetailPartStoryTest() {
        CopyRepositorySheets();
        EditSheet("tabledata/261_SubStory", 2, {{"subStoryLink", "4"}});
        std::string text;
        // A constructor can't use ASSERT, because the macro returns from the function; EXPECT
        // records the failure and goes on.
        EXPECT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/261_SubStory.txt", text));
        // EditSheet has ended the text with a newline, so the new row starts on a line of its own.
        // Its cells are written by position, so they have to follow the column order of the
        // shipped sheet.
        WriteSheet("tabledata/261_SubStory",
                   text + "4\t4\t0\t-1\t1\t20043\t2\t20057\t11\t1\t0\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t3\t0\t-1"
                          "\tstorytexture/\tStage_3\n");
        krov::StorageUser::instance().SetUserNo(31);
    }
    // The layout has no object for a lock, which is why the test below expects lockObject to be
    // null. The children are numbered because the part finds its labels and picture through them.
    krov::ModeDetailPartStory* Part() {
        engine::GameObject* root = Build(R"({"name": "Story", "components": [{"type": "ModeDetailPartStory"}],
            "children": [{"name": "10_Diorama", "components": [{"type": "UITexture"}]},
                         {"name": "11_World", "children": [{"name": "1_WorldTitle", "components": [{"type": "UILabel"}]},
                                                           {"name": "2_StageTitle", "components": [{"type": "UILabel"}]}]},
                         {"name": "12_Stars", "children": [{"name": "1_Label", "components": [{"type": "UILabel"}]}]}]})");
        return root->GetComponent<krov::ModeDetailPartStory>();
    }
};

TEST_F(ModeDetailPartStoryTest, ShowsTheStageThePlayerIsAtAndTheStarsWonInTheWorld) {
    auto* part = Part();
    part->SetData();
    EXPECT_EQ(part->ladderTier(), krov::LadderTier::Prologue) << "no world cleared";
    EXPECT_EQ(part->subStoryTableData()->no(), 1);
    EXPECT_EQ(part->starProgressLabel()->text(), "0/9");

    // Stages 1 and 2 bring three stars each and stage 4 brings one, for its second condition: 3 +
    // 3 + 1 = 7 of 9.
    krov::StorageUser::instance().SetSubStoryData(krov::HTTPResponse::Parse(R"([
        {"userNo": 31, "storyNo": 1, "firstCond": true, "secondCond": true, "thirdCond": true},
        {"userNo": 31, "storyNo": 2, "firstCond": true, "secondCond": true, "thirdCond": true},
        {"userNo": 31, "storyNo": 4, "firstCond": false, "secondCond": true, "thirdCond": false}])"));
    part->SetData();
    // The same part is filled a second time, so SetData has to replace the stage and the stars it
    // showed before.
    EXPECT_EQ(part->subStoryTableData()->no(), 4);
    EXPECT_EQ(part->starProgressLabel()->text(), "7/9");
    EXPECT_TRUE(part->worldTitleLabel()->text().starts_with("["));
    EXPECT_EQ(part->lockObject(), nullptr);
    EXPECT_FALSE(part->locked()) << "the world tour is never locked";
}

// A world whose tier has no ladder row has no picture to show; its titles
// and stars are still drawn.
TEST_F(ModeDetailPartStoryTest, AWorldWithoutALadderRowStillShowsItsStageAndStars) {
    std::string ladder;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/301_LadderTier.txt", ladder));
    // Finds the row numbered 1. The newline before and the tab after keep a row such as 11, or a
    // cell in the middle of a line, from matching; adding 1 steps past that newline to the start
    // of the row.
    const size_t prologue = ladder.find("\n1\t") + 1;
    // The length runs from the start of the row through its own newline, so the rows before and
    // after it stay whole. A row starting at 50 with its newline at 80 loses 31 characters.
    ladder.erase(prologue, ladder.find('\n', prologue) + 1 - prologue);
    WriteSheet("tabledata/301_LadderTier", ladder);
    auto* part = Part();
    ASSERT_NO_THROW(part->SetData());
    EXPECT_EQ(part->ladderTier(), krov::LadderTier::Prologue);
    EXPECT_EQ(part->starProgressLabel()->text(), "0/9");
    EXPECT_TRUE(part->worldTitleLabel()->text().starts_with("[")) << part->worldTitleLabel()->text();
}

// The story's battle button on the shipped rules (the world tour opens at
// sub-story 2): neither locked nor greyed at any progress, its reward strip hidden.
TEST_F(ModeDetailPartStoryTest, TheStoryButtonIsNeverLockedOrGreyedAndShowsNoRewards) {
    // The story fixture does not register the mode components, and the layout below names two of
    // their types, so this has to come before Build.
    krov::RegisterModeComponents();
    engine::GameObject* root = Build(R"({"name": "1_BattleButton",
        "components": [{"type": "UISprite"}, {"type": "UIButton"}, {"type": "BattleButtonStory"}],
        "children": [{"name": "1_DisableBackground", "components": [{"type": "UISprite"}]},
                     {"name": "2_Lock", "children": [{"name": "1_Label", "components": [{"type": "UILabel"}]}]},
                     {"name": "10_Reward", "components": [{"type": "BattleButtonBaseRewardComponent"}],
                      "children": [{"name": "1_Grid", "components": [{"type": "UIGrid"}]}]}]})");
    auto* button = root->GetComponent<krov::BattleButtonStory>();
    // The button gets the stage data and its mode here, so the test stops if this fails;
    // everything after it depends on that setup.
    ASSERT_TRUE(button->Initialize(krov::TableCustomDataManager::GetTableCustomData<
                                       krov::TableCustomDataManager::BattleModeStageData>(
                                       krov::TableCustomDataManager::kBattleModeStageData),
                                   krov::BattleModeType::Story));
    // The limit must lie above 0 so that the values below fall on both sides of it: -100 and 0
    // before the world tour opens, then the limit itself, then 1000.
    ASSERT_GT(button->currentBattleButtonLimitStory(), 0);
    for (const int available : {-100, 0, button->currentBattleButtonLimitStory(), 1000}) {
        krov::StorageUser::instance().SetAvaliableSubStoryNo(available);
        // Draws the button anew for each progress value; the progress has to be set first.
        button->SetUI();
        EXPECT_FALSE(button->IsLock()) << available;
        EXPECT_FALSE(root->Find("2_Lock")->activeSelf()) << available;
        EXPECT_FALSE(root->Find("1_DisableBackground")->activeSelf()) << available;
        EXPECT_FALSE(root->Find("10_Reward")->activeSelf()) << available;
    }
}

}  // namespace story_panel_parts_test
