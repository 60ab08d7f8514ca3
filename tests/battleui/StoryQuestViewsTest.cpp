/*
 * Checks which quest widgets a story battle shows, from its opening to its result, by driving the
 * quest values, the play state and the frame time by hand. LoadSubStory fills the quest data,
 * installs a factory that passes it to a StoryManager, and then creates the scene; the tests
 * change that shared data, run frames and look objects up by path. The order matters: the data
 * goes in before the factory runs, and the manager exists before the scene is made. A view takes
 * up a change while frames run, so an expectation that depends on one follows a RunFor.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "BattleSceneFixture.h"
#include "battle/field/SingleBattleManager.h"
#include "engine/Engine.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/PlayMode.h"
#include "state/records/story/StoryBattleData.h"

namespace {

using namespace krov;

// A story battle against the computer whose clock the test drives.
class StoryManager : public SingleBattleManager {
public:
    // Empty, so the base class's own battle update does not run here and the play state stays as a
    // test set it.
    void UpdateBattle() override {}
    void SetPlayState(PlayState state) { _playState = state; }
    void SetStory(std::shared_ptr<StoryBattleData> story) { _storyBattleData = std::move(story); }
};

// The sample stage 1: a win (1), three uses of card 101 (143) and every guardian surviving (141).
class StoryQuestViewsTest : public testsupport::BattleSceneFixture {
protected:
    void LoadStory(bool isRepeatBattle, int storyNo = 1) {
        // One flag fills all four booleans, so a stage is either wholly untouched or wholly done.
        // Tests that need a mixture, such as one condition cleared before, call LoadSubStory
        // directly.
        LoadSubStory(SubStoryData(1, storyNo, isRepeatBattle, isRepeatBattle, isRepeatBattle, isRepeatBattle));
    }
    // The stage as the user left it; `prepare` sets the battle's quest values before the view opens.
    void LoadSubStory(const SubStoryData& subStory, const std::function<void(StoryBattleData&)>& prepare = {}) {
        Seat(BattleModeType::StoryWorld1);
        _story = std::make_shared<StoryBattleData>();
        _story->SetData(subStory);
        if (prepare) prepare(*_story);
        // The factory is only stored here and must have run by the time SetBattleManager returns,
        // because the line after that dereferences _storyManager. It reads _story when it runs, so
        // the story has to be filled first.
        BattleController::SingleManagerMaker::Install([this] {
            auto made = BattleManagerBase::Create<StoryManager>();
            made->SetStory(_story);
            _storyManager = made.get();
            return made;
        });
        BattleController::instance()->SetBattleManager(PlayMode::SINGLE);
        _storyManager->battleTimer().SetTimerForSingle(180'000, 0);
        _storyManager->SetPlayState(PlayState::PLAYING);
        _scene = ResourceLoader::CreatePrefab("scenes/SingleInGame", nullptr, false);
        Step();
    }
    bool Shown(const std::string& path) const {
        // A path that finds nothing reads as hidden, just like an inactive object.
        // activeInHierarchy also makes an active child of an inactive parent read as hidden.
        engine::GameObject* object = _scene->Find("1_InGameUIRoot/" + path);
        return object && object->activeInHierarchy();
    }
    // Lines count from 1: ScoreLine(2, "4_Fail") ends in "2_Quest/4_Fail".
    static std::string ScoreLine(int line, const char* child) {
        return "1_Score/2_BottomAnchor/100_Directing/51_StoryClearQuest/" + std::to_string(line) + "_Quest/" + child;
    }
    static std::string Banner(int no) {
        return "1_Score/1_TopAnchor/100_Directing/4_ClearQuestDisplayer/" + std::to_string(no) + "_Displayer";
    }

    // Shared with the manager, so a value a test sets here is the one the battle holds. The two
    // raw pointers below own nothing and are replaced by the next load.
    std::shared_ptr<StoryBattleData> _story;
    StoryManager* _storyManager = nullptr;
    engine::GameObject* _scene = nullptr;
};

TEST_F(StoryQuestViewsTest, AFirstTimeStageShowsItsQuestsAndAnnouncesOnlyTheClearsAfterThreeSeconds) {
    LoadStory(false);
    EXPECT_TRUE(Shown("11_BattleStart/31_StoryClearQuest/3_Quest"));
    EXPECT_FALSE(Shown("11_BattleStart/3_Mine")) << "the quests stand in place of the two panels";

    _story->SetQuestTargetTypeToValue(QuestTargetType::NormalBattleWin, 1, 0);
    RunFor(1.0, 0.1);
    EXPECT_TRUE(Shown(ScoreLine(1, "1_Complete"))) << "cleared before the start directing ended: the mark at once";
    EXPECT_FALSE(Shown(Banner(1)));

    // Together with the first second this makes 3.5 s since the load, past the 3 s limit, so the
    // next clear goes through a banner.
    RunFor(2.5, 0.1);
    _story->SetQuestTargetTypeToValue(QuestTargetType::StorySelectCardUse, 101, 3);
    RunFor(0.6, 0.1);
    EXPECT_TRUE(Shown(Banner(1))) << "a clear after 3 s is announced by the first free banner";
    EXPECT_FALSE(Shown(ScoreLine(2, "1_Complete"))) << "the mark waits for the effect to arrive";
    // 0.6 + 1.6 = 2.2 s after the clear, the banner has gone and the line has its mark.
    RunFor(1.6, 0.1);
    EXPECT_TRUE(Shown(ScoreLine(2, "1_Complete")));
    EXPECT_FALSE(Shown(Banner(1)));
    EXPECT_FALSE(Shown(ScoreLine(1, "4_Fail")));
}

TEST_F(StoryQuestViewsTest, AClearNoBannerCanAnnounceStillShowsItsMark) {
    // The layout has to be changed before LoadStory creates the scene from it. With the object
    // renamed, the name the banners are found under no longer exists.
    ASSERT_TRUE(RewriteLayout("InGameUI/NormalInGameUIScore.json", "\"name\": \"4_ClearQuestDisplayer\"",
                              "\"name\": \"Banners\""));
    LoadStory(false);
    RunFor(3.5, 0.1);
    _story->SetQuestTargetTypeToValue(QuestTargetType::NormalBattleWin, 1, 0);
    RunFor(0.6, 0.1);
    EXPECT_TRUE(Shown(ScoreLine(1, "1_Complete")));
    EXPECT_FALSE(Shown(ScoreLine(1, "10_ClearEffect")));
}

TEST_F(StoryQuestViewsTest, AClearWhileEveryBannerIsBusyIsNotAnnouncedAndStillShowsItsMark) {
    LoadStory(false);
    RunFor(3.5, 0.1);
    // An active banner counts as busy, so switching on all three by hand leaves none free.
    for (int no = 1; no <= 3; ++no) _scene->Find("1_InGameUIRoot/" + Banner(no))->SetActive(true);
    _story->SetQuestTargetTypeToValue(QuestTargetType::NormalBattleWin, 1, 0);
    RunFor(0.6, 0.1);
    EXPECT_TRUE(Shown(ScoreLine(1, "1_Complete"))) << "no banner was free: the line marks itself";
    EXPECT_FALSE(Shown(ScoreLine(1, "10_ClearEffect")));
}

TEST_F(StoryQuestViewsTest, ARepeatBattleShowsThePanelsAndNoQuests) {
    LoadStory(true);
    EXPECT_TRUE(Shown("11_BattleStart/3_Mine"));
    EXPECT_FALSE(Shown("11_BattleStart/31_StoryClearQuest"));
    RunFor(0.6, 0.1);
    EXPECT_FALSE(Shown("1_Score/2_BottomAnchor/100_Directing/51_StoryClearQuest"));
}

TEST_F(StoryQuestViewsTest, ATimeAttackQuestIsNeverShownFailedBeforeTheBattleHasItsResult) {
    LoadStory(false, 2);  // the sample stage 2: its second condition is a time attack of 90 s
    // No time-attack value is set in this test, so the play state is the one thing that changes
    // between the checks.
    RunFor(1.0, 0.1);
    EXPECT_TRUE(Shown(ScoreLine(2, "2_Name")));
    EXPECT_FALSE(Shown(ScoreLine(2, "4_Fail")));
    // Asking for the result is not yet having it: the fail mark has to wait for GAME_RESULT.
    _storyManager->SetPlayState(PlayState::REQUEST_GAME_RESULT);
    RunFor(0.6, 0.1);
    EXPECT_FALSE(Shown(ScoreLine(2, "4_Fail")));
    _storyManager->SetPlayState(PlayState::GAME_RESULT);
    RunFor(0.6, 0.1);
    EXPECT_TRUE(Shown(ScoreLine(2, "4_Fail")));
}

// The start view reads each quest line once, when it opens: a line past the
// stage's conditions is hidden; a quest the user cleared before is cleared;
// a time attack is never cleared at the start; a card-use quest counts
// against its sub-value, every other quest against its main value.
TEST_F(StoryQuestViewsTest, TheStartViewsQuestLinesShowWhatIsClearedWhenItOpens) {
    // kHidden is an inactive line, kOpen a line without its complete mark, kCleared a line with
    // it.
    enum Line { kHidden, kOpen, kCleared };
    struct Case {
        const char* name;
        SubStoryData subStory;
        std::function<void(StoryBattleData&)> prepare;
        Line lines[3];
    };
    const Case cases[] = {
        {"stage 1, nothing done", SubStoryData(1, 1, false, false, false, false), {}, {kOpen, kOpen, kOpen}},
        {"stage 1, a win and three uses of card 101 (sub-value 3 of main 101)",
         SubStoryData(1, 1, false, false, false, false),
         [](StoryBattleData& story) {
             story.SetQuestTargetTypeToValue(QuestTargetType::NormalBattleWin, 1, 0);
             // The main value 101 names the card and the sub-value 3 is the count that meets the
             // three uses needed.
             story.SetQuestTargetTypeToValue(QuestTargetType::StorySelectCardUse, 101, 3);
         },
         {kCleared, kCleared, kOpen}},
        {"stage 2, a time attack past its 90 s", SubStoryData(1, 2, false, false, false, false),
         [](StoryBattleData& story) { story.SetQuestTargetTypeToValue(QuestTargetType::StoryBattleTimeAttack, 200, 0); },
         {kOpen, kOpen, kOpen}},
        {"stage 2, the time attack cleared before", SubStoryData(1, 2, false, true, false, false), {},
         {kOpen, kCleared, kOpen}},
        {"stage 3, one condition", SubStoryData(1, 3, false, false, false, false), {}, {kOpen, kHidden, kHidden}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSubStory(c.subStory, c.prepare);
        ASSERT_TRUE(Shown("11_BattleStart/31_StoryClearQuest"));
        for (int k = 1; k <= 3; ++k) {
            const std::string line = "11_BattleStart/31_StoryClearQuest/" + std::to_string(k) + "_Quest";
            EXPECT_EQ(Shown(line), c.lines[k - 1] != kHidden) << line;
            if (c.lines[k - 1] != kHidden) {
                EXPECT_EQ(Shown(line + "/1_Complete"), c.lines[k - 1] == kCleared) << line;
            }
        }
        // Each case builds its own scene, so the old one is destroyed and a frame run before the
        // next load.
        engine::Engine::Current().Destroy(_scene);
        Step();
    }
}

}  // namespace
