/*
 * Drives two parts of the tutorial through real table rows and UI objects: the speech process that
 * plays a stage's story step, and the on-screen finger that points at something to tap. The speech
 * tests write a small stage table and tutorial table, fire triggers at processes built from the
 * stage rows, and read progress back from the saved preference. The finger tests create the prefab
 * once per test, call SetFinger repeatedly on that one object and check pooling, placement and
 * fading between simulated frames. Both fixtures rely on the base fixture having loaded the lobby
 * scene and set user 77 first.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/GuideEnums.h"
#include "story/speech/InGameStorySpeechProcess.h"
#include "story/tutorial/TutorialFinger.h"
#include "story/tutorial/TutorialFixture.h"
#include "tables/battle/StoryTables.h"

namespace {

using krov::InGameStorySpeechProcess;
using krov::WorldStoryTriggerType;

// Names 24 tab-separated columns. Stage() fills them by position, so a column added or moved here
// has to be matched there.
constexpr const char* kSubStoryHeader =
    "no\tbattleRuleInfo\tsubStoryLink\tbattleStoryUseType\tworldStoryTriggerType\tsubStoryName\trepeatType"
    "\tquestName1\tc1\tv1\ts1\tquestName2\tc2\tv2\ts2\tquestName3\tc3\tv3\ts3"
    "\tstoryFirstClearReward\tstoryRepeatRewardActivate\tstoryRepeatReward\tresourceRoute\tresourceName\n";

// Builds one table row in which only the stage number, the story step and the trigger vary.
// Stage(2, 501, 1) starts with 2, 1, 0, 501, 1, which puts 501 under battleStoryUseType and 1
// under worldStoryTriggerType.
std::string Stage(int no, int storyUse, int trigger) {
    return std::to_string(no) + "\t1\t0\t" + std::to_string(storyUse) + "\t" + std::to_string(trigger) +
           "\t-1\t1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t1\t0\t0\t-\t-\n";
}

class StoryStepsTest : public testsupport::TutorialFixture {
protected:
    StoryStepsTest() {
        WriteUIStrings({{1, "#"}});
        // The two steps form a chain: 500 links to 501, and -1 ends it. Both carry tutorialSave 1,
        // and the first test sees each number appear in the saved progress.
        WriteTutorialRows({{{"no", "500"}, {"tutorialText", "1"}, {"tutorialSave", "1"}, {"nextTutorialLink", "501"}},
                           {{"no", "501"}, {"tutorialText", "1"}, {"tutorialSave", "1"}, {"nextTutorialLink", "-1"}}});
        // Stage 1 speaks step 500 without a trigger and stage 2 speaks step 501 on mission clear.
        // Stage 3 names no step, and stage 4 names step 999, which has no tutorial row.
        WriteSheet("tabledata/261_SubStory", std::string(kSubStoryHeader) + Stage(1, 500, 0) + Stage(2, 501, 1) +
                                                 Stage(3, 0, 0) + Stage(4, 999, 0));
    }
    static InGameStorySpeechProcess ProcessOf(int stage) {
        return InGameStorySpeechProcess(krov::TableSubStory::GetData(stage));
    }
    // The key ends in the user number the base fixture sets, 77. It reads 0 until a step has been
    // saved.
    int SavedStoryStep() { return krov::QVPlayerPrefs::GetInt("STORY_TYPE_TUTORIAL_77"); }
};

TEST_F(StoryStepsTest, AStageSpeaksOnItsTriggerWhileTheStoryTrackHasNotPassedIt) {
    auto start = ProcessOf(1);
    auto clear = ProcessOf(2);
    // Both mismatches come first, stage 2 without a trigger and stage 1 on mission clear, to show
    // that a wrong trigger leaves the progress at 0.
    clear.CheckTrigger(WorldStoryTriggerType::NONE);
    EXPECT_EQ(SavedStoryStep(), 0) << "the mission-clear step waits for its trigger";
    start.CheckTrigger(WorldStoryTriggerType::MissionClear);
    EXPECT_EQ(SavedStoryStep(), 0);
    start.CheckTrigger(WorldStoryTriggerType::NONE);
    EXPECT_EQ(SavedStoryStep(), 500);
    clear.CheckTrigger(WorldStoryTriggerType::MissionClear);
    EXPECT_EQ(SavedStoryStep(), 501);

    // Progress now stands at 501, so a fresh process for stage 1 asks for step 500, which is
    // already behind it, and is turned down with a log line.
    engine::LogCapture log;
    ProcessOf(1).CheckTrigger(WorldStoryTriggerType::NONE);
    EXPECT_TRUE(log.Contains(
        "[InGameStorySpeechProcess] SetSpeech, Complete tutorial table no is bigger than now try to playing"));
}

TEST_F(StoryStepsTest, StagesWithoutAStoryStepNeverSpeak) {
    engine::LogCapture log;
    // Three ways to have nothing to say: a step of 0, no stage row at all, and a step number
    // missing from the tutorial table. The last one is also logged, with the number 999.
    EXPECT_FALSE(ProcessOf(3).isInitialize());
    EXPECT_FALSE(InGameStorySpeechProcess(nullptr).isInitialize());
    EXPECT_FALSE(ProcessOf(4).isInitialize());
    EXPECT_TRUE(log.Contains("[InGameStorySpeechProcess] tutorialTableData is null. tableNo= 999"));
}

class TutorialFingerTest : public testsupport::TutorialFixture {
protected:
    TutorialFingerTest() {
        auto* root = engine().FindObject("UI Root");
        finger = krov::ResourceLoader::CreatePrefab("TutorialRelated/TutorialFinger", root, false)
                     ->GetComponent<krov::TutorialFinger>();
        // Has to run before the first SetFinger; the tests expect the finger to be hidden once it
        // is done.
        finger->Initialize();
    }
    // Looks a picture up by its object name, which comes from the template's contents: the path
    // Finger/hand yields an object called Hand.
    engine::GameObject* Picture(const std::string& name) { return finger->fingerPrefabParent()->Find(name); }
    krov::TutorialFinger* finger = nullptr;
};

TEST_F(TutorialFingerTest, PicturesArePooledAndOnlyTheStepsPictureShows) {
    EXPECT_FALSE(finger->gameObject().activeSelf());
    int taps = 0;
    finger->SetFinger("Finger/hand", krov::FingerAnchorType::NONE, {1, 2, 0}, {0, 0, 90}, [&] { ++taps; }, 0, 1, 0.5f);
    EXPECT_TRUE(finger->gameObject().activeSelf());
    EXPECT_EQ(finger->uiAnchor()->side, engine::UIPivot::Center);
    EXPECT_FLOAT_EQ(finger->fingerBackground()->alpha(), 0);
    RunFor(0.6, 0.05);
    EXPECT_FLOAT_EQ(finger->fingerBackground()->alpha(), 0.8f) << "faded to the template's alpha";
    EXPECT_EQ(finger->fingerPrefabParent()->localScale(), engine::Vec3::One());

    finger->SetFinger("Finger/point", krov::FingerAnchorType::TopRight, {}, {}, nullptr, 0, 1, 0.5f);
    EXPECT_EQ(finger->uiAnchor()->side, engine::UIPivot::TopRight);
    EXPECT_FALSE(Picture("Hand")->activeSelf());
    EXPECT_TRUE(Picture("Point")->activeSelf());
    // Third call, but still two children: the Hand made by the first call is shown again instead
    // of being created anew.
    finger->SetFinger("Finger/hand", krov::FingerAnchorType::Bottom, {}, {}, [&] { ++taps; }, 0, 1, 0.5f);
    EXPECT_EQ(finger->fingerPrefabParent()->childCount(), 2) << "each picture is made once";

    engine::LogCapture log;
    finger->SetFinger("Finger/none", krov::FingerAnchorType::NONE, {}, {}, [&] { ++taps; }, 0, 1, 0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[TutorialFinger] GetFinger, Can't create finger. fingerPath= Finger/none"));
    // The tap count goes from 0 to 1 although three callbacks were handed over, so each SetFinger
    // replaces the previous callback. The tap also hides the finger.
    finger->fingerButton()->OnPointerClick();
    EXPECT_EQ(taps, 1) << "the button works without a picture";
    EXPECT_FALSE(finger->gameObject().activeSelf());
}

// The step's position moves the root; its angle turns the picture and the
// button, not the background; the picture pops in from nothing.
TEST_F(TutorialFingerTest, TheStepPlacesTheRootTurnsThePictureAndTheButtonAndPopsThePictureIn) {
    finger->SetFinger("Finger/hand", krov::FingerAnchorType::Left, {120, -40, 0}, {0, 0, 135}, nullptr, 0, 1, 0.5f);
    const engine::Quat turned = engine::Quat::Euler(0, 0, 135);
    EXPECT_EQ(finger->rootObject()->localPosition(), (engine::Vec3{120, -40, 0}));
    EXPECT_EQ(finger->fingerPrefabParent()->localRotation(), turned);
    EXPECT_EQ(finger->fingerButton()->gameObject().localRotation(), turned);
    EXPECT_EQ(finger->fingerBackground()->gameObject().localRotation(), engine::Quat{});
    // The scale is zero right after the call and reaches the template's value within 0.1 seconds,
    // so the check has to come before time advances.
    EXPECT_EQ(finger->fingerPrefabParent()->localScale(), engine::Vec3{});
    RunFor(0.1, 0.01);
    EXPECT_EQ(finger->fingerPrefabParent()->localScale(), engine::Vec3::One()) << "the template's scale";
}

TEST_F(TutorialFingerTest, AWorldPositionReleasesTheAnchorUntilTheNextStep) {
    finger->SetFinger("Finger/hand", krov::FingerAnchorType::Left, {}, {}, nullptr, 0, 1, 0.5f);
    finger->SetFingerWorldPosition({30, 40, 0});
    EXPECT_FALSE(finger->uiAnchor()->enabled());
    EXPECT_EQ(finger->rootObject()->position(), (engine::Vec3{30, 40, 0}));
    // Uses the same picture and anchor as before, so the anchor coming back on is due to the call
    // itself and not to a changed argument.
    finger->SetFinger("Finger/hand", krov::FingerAnchorType::Left, {}, {}, nullptr, 0, 1, 0.5f);
    EXPECT_TRUE(finger->uiAnchor()->enabled());
}

}  // namespace
