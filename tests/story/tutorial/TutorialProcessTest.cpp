/*
 * Runs the tutorial process row by row against a small table written by the fixture. A started row
 * is checked against its limits, waits out its delay, speaks, points its finger and hands over to
 * the screen callback, whose finish call decides whether the next row starts; a save to the server
 * stays pending until the test answers it. Time moves through Step and RunFor, so the order of
 * taps, replies and elapsed time in a test matters. The condition tests ask the same process about
 * player records placed in the storage singletons.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "battle/field/BattleController.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/field/units/KindField.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/MessagePopup.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/UpperServices.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/PlayMode.h"
#include "state/CardRecords.h"
#include "state/StorageBattle.h"
#include "state/StorageShop.h"
#include "story/speech/SpeechParts.h"
#include "story/speech/SpeechSystem.h"
#include "story/speech/SpeechViewer.h"
#include "story/tutorial/TutorialFinger.h"
#include "story/tutorial/TutorialFixture.h"
#include "tables/content/GuideTables.h"
#include "tables/content/TutorialTables.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "wire/http/HTTPResponse.h"

namespace {

using krov::TutorialProcessInfo;

// Section 1 (rows 10-19) leads to section 2 (row 20): 10 has no speech and
// saves at once, 11 speaks and points; 20 needs the starter reward before
// it saves; 30 needs level 5; 40 waits a second and pauses the battle
// clock; 70 points without speaking; 500 and 501 are story steps.
class TutorialProcessTest : public testsupport::TutorialFixture {
protected:
    // Text 1 stands for no speech. Text 2 is spoken in two segments and takes two taps to end,
    // while texts 3 and 4 take one each. A link within the section goes on playing; a link out of
    // it, such as 11 to 20, ends the section.
    TutorialProcessTest() {
        WriteUIStrings({{1, "#"}, {2, "hello;again"}, {3, "one"}, {4, "two"}, {405, "Notice"}});
        WriteTutorialRows({
            {{"no", "10"}, {"tutorialText", "1"}, {"tutorialSave", "1"}, {"skipSection", "4"}, {"nextTutorialLink", "11"}},
            {{"no", "11"}, {"tutorialText", "2"}, {"skipSection", "4"}, {"nextTutorialLink", "20"}, {"fingerType", "1"},
             {"tutorialHandUIRoute", "Finger/"}, {"tutorialHandIMG", "hand"}, {"xLocation", "640"},
             {"yLocation", "360"}, {"fingerAngle", "90"}, {"skipButtonExposure", "1"}},
            {{"no", "20"}, {"tutorialText", "1"}, {"tutorialSaveCondition", "93"}, {"tutorialSave", "1"},
             {"nextTutorialLink", "21"}},
            {{"no", "21"}, {"tutorialText", "1"}, {"nextTutorialLink", "-1"}},
            {{"no", "30"}, {"tutorialText", "1"}, {"limitLevel", "5"}, {"nextTutorialLink", "31"}},
            {{"no", "40"}, {"tutorialText", "2"}, {"delayTime", "1"}, {"pauseType", "1"}, {"nextTutorialLink", "41"}},
            {{"no", "60"}, {"tutorialText", "3"}, {"skipSection", "4"}, {"nextTutorialLink", "61"}},
            {{"no", "61"}, {"tutorialText", "4"}, {"skipSection", "4"}, {"nextTutorialLink", "20"}},
            {{"no", "70"}, {"tutorialText", "1"}, {"fingerType", "1"}, {"nextTutorialLink", "71"}},
            {{"no", "100"}, {"tutorialText", "1"}},
            {{"no", "500"}, {"tutorialText", "1"}, {"tutorialSave", "1"}, {"skipSection", "3"}, {"nextTutorialLink", "501"}},
            {{"no", "501"}, {"tutorialText", "1"}, {"nextTutorialLink", "-1"}},
            {{"no", "80"}, {"tutorialText", "-1"}, {"fingerType", "1"}, {"nextTutorialLink", "-1"}},
        });
    }

    // A screen that records its calls and leaves the finishing to the test.
    TutorialProcessInfo::ProcessTutorialAddtionalAction Screen() {
        // The finish callback is kept instead of called, so a step stands still until the test
        // calls Finish. The member needs this-> because the lambda's parameter has the same name.
        return [this](int no, bool satisfied, std::function<void(bool)>, std::function<void(bool)> finish) {
            screenCalls.push_back(no);
            lastSatisfied = satisfied;
            this->finish = std::move(finish);
        };
    }
    TutorialProcessInfo::TutorialSectionEndAction SectionEnd() {
        return [this](int next) { sectionEnds.push_back(next); };
    }
    // The callback is moved out of the member before it is called: finishing a step can start the
    // next one, whose screen call stores a new callback in that same member. Clearing the member
    // after the call would lose the new one. The assertion returns early, so an empty function is
    // not called.
    void Finish(bool isContinue) {
        auto call = std::move(finish);
        ASSERT_TRUE(call) << "the screen has no step to finish";
        call(isContinue);
    }
    bool Blocked() { return krov::GlobalUIEventBlocker::instance()->isBlocked(); }

    std::vector<int> screenCalls;
    std::vector<int> sectionEnds;
    bool lastSatisfied = false;
    std::function<void(bool)> finish;
};

TEST_F(TutorialProcessTest, ASectionRunsThroughSpeechFingerAndScreenToItsEnd) {
    Process().StartTutorial(10, Screen(), SectionEnd());
    EXPECT_TRUE(Process().isPlayTutorial());
    EXPECT_EQ(serverSaves, std::vector<int>{10}) << "a step without speech finishes and saves at once";
    EXPECT_TRUE(screenCalls.empty()) << "the screen waits for the save";
    // Row 10 has no save condition, so its save goes out before the screen is called; the reply is
    // what lets the step go on to the screen.
    ServerReplies();
    EXPECT_EQ(screenCalls, std::vector<int>{10});

    Finish(true);
    EXPECT_EQ(Process().GetNormalTypeCurrentTutorialTableNo(), 11);
    EXPECT_TRUE(Process().isPlayTutorial());
    krov::SpeechSystem* speech = krov::SpeechSystem::instance();
    ASSERT_NE(speech, nullptr);
    // Each tap moves on a segment, the last one ends the speech.
    RunFor(0.3, 0.05);
    speech->EndButtonClickAction();
    RunFor(0.3, 0.05);
    speech->EndButtonClickAction();
    Step(0.1);
    krov::TutorialFinger* finger = Process().tutorialFinger();
    ASSERT_NE(finger, nullptr);
    ASSERT_TRUE(finger->gameObject().activeSelf()) << "the speech ended into the finger";
    EXPECT_EQ(finger->rootObject()->localPosition(), (engine::Vec3{640, 360, 0}));
    EXPECT_EQ(finger->fingerPrefabParent()->childCount(), 1);
    EXPECT_FALSE(Blocked()) << "the player may tap the finger";

    // Row 11 does not save, so the tap leads straight to the screen with no reply in between.
    finger->fingerButton()->OnPointerClick();
    EXPECT_FALSE(finger->gameObject().activeSelf());
    EXPECT_EQ(screenCalls, (std::vector<int>{10, 11}));
    EXPECT_EQ(serverSaves, std::vector<int>{10}) << "row 11 does not save";
    // Row 11 links to 20, which lies outside its section: the current number moves on to 20, but
    // that row is not started, and the section end callback receives 20 instead.
    Finish(true);
    EXPECT_EQ(sectionEnds, std::vector<int>{20}) << "the link to the next section's first row ends the section";
    EXPECT_EQ(Process().GetNormalTypeCurrentTutorialTableNo(), 20);
    EXPECT_FALSE(Process().isPlayTutorial());
    EXPECT_FALSE(Blocked());
}

// The finger's place is given on a 1280 by 720 screen: on a narrower one the
// root that fits its width is taller, and the finger keeps its place on it.
TEST_F(TutorialProcessTest, AnUnanchoredFingerKeepsItsPlaceOnANarrowerScreen) {
    engine().screen().SetResolution(1024, 768);
    Process().StartTutorial(10, Screen(), SectionEnd());
    ServerReplies();
    for (engine::UIRoot* root : engine::UIRoot::list()) root->fitWidth = true;
    Finish(true);
    for (int tap = 0; tap < 2; ++tap) {
        RunFor(0.3, 0.05);
        krov::SpeechSystem::instance()->EndButtonClickAction();
    }
    Step(0.1);
    krov::TutorialFinger* finger = Process().tutorialFinger();
    ASSERT_NE(finger, nullptr);
    // Fitted to a width of 1280, a 1024 by 768 screen gives a root 1280 * 768 / 1024 = 960 high.
    // The row's y of 360 is half of 720, so the finger stands at half of 960, which is 480; x
    // stays 640 because the width is unchanged.
    EXPECT_EQ(finger->rootObject()->localPosition(), (engine::Vec3{640, 480, 0}));
}

TEST_F(TutorialProcessTest, StartsAreRefusedWhilePlayingAndOutsideTheTrack) {
    engine::LogCapture log;
    Process().StartTutorial(30, Screen(), SectionEnd());
    EXPECT_FALSE(Process().isPlayTutorial()) << "level 5 is needed";
    EXPECT_EQ(Process().GetNormalTypeCurrentTutorialTableNo(), 30) << "the refused step stays the current row";

    // The two are refused for different reasons: 100 is the end row of the track, 77 is not in the
    // table. The count has to be taken before the next refused start, whose message begins with
    // the same words.
    Process().StartTutorial(100, nullptr, nullptr);
    Process().StartTutorial(77, nullptr, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[TutorialProcessInfo] StartTutorial, tutorialTableData is null. tableNo= 77"));
    EXPECT_EQ(log.Count("[TutorialProcessInfo] StartTutorial"), 1) << "the end row refuses without a log";

    // Row 10 now waits for its save and so counts as playing, which is what refuses row 20.
    Process().StartTutorial(10, Screen(), SectionEnd());
    Process().StartTutorial(20, nullptr, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[TutorialProcessInfo] StartTutorial, Already start another tutorial. currentTutorial= 10"));
    // The first argument is the excluded upper bound and the second the included lower one. The
    // current row is 10, so the range 11, 10 holds it, while 10, 0 does not.
    EXPECT_TRUE(Process().IsNormalTypeTutorialInclusiveValue(11, 10));
    EXPECT_FALSE(Process().IsNormalTypeTutorialInclusiveValue(10, 0)) << "the upper bound is excluded";
}

TEST_F(TutorialProcessTest, ASaveConditionThatStillFailsSendsThePlayerBackToLogin) {
    // An open view and a play mode are set up front so that the checks at the end can see them
    // cleared; otherwise there would be nothing for the return to the login to undo.
    krov::BackButton::AddView(krov::UIViewNo::kDeckView);
    krov::StorageBattle::instance().SetPlayMode(krov::PlayMode::SINGLE);
    // Condition 93 asks for the chosen starter reward, which this user has not got. The screen is
    // called with false, and Finish(true) looks at the condition again: as it is still unmet, the
    // step neither saves nor ends, and the popup comes up.
    Process().StartTutorial(20, Screen(), SectionEnd());
    EXPECT_FALSE(lastSatisfied);
    Finish(true);
    EXPECT_TRUE(serverSaves.empty());
    EXPECT_TRUE(Process().isPlayTutorial()) << "the step is not ended";
    auto* popup = engine().FindObjectOfType<krov::MessagePopup>();
    ASSERT_NE(popup, nullptr) << "the message popup is up";
    EXPECT_EQ(popup->gameObject().Find("1_Title")->GetComponent<engine::UILabel>()->text(), "Notice");
    EXPECT_EQ(popup->gameObject().Find("2_Message")->GetComponent<engine::UILabel>()->text(),
              krov::TableMainServerError::GetMessage(5004));
    popup->gameObject().Find("100_Buttons/1_Ok")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login);
    EXPECT_TRUE(krov::BackButton::openViewList().empty()) << "every open view is closed";
    EXPECT_EQ(krov::StorageBattle::instance().playMode(), krov::PlayMode::NONE) << "the battle data is reset";
}

// A step's save whose reply the client cannot read would leave the step behind its blocker with no way on: the
// player is told as of any unreadable reply, the blocker goes down so that the popup can be answered, and its OK
// leads back to the login.
TEST_F(TutorialProcessTest, AnUnreadableSaveReplyLowersTheBlockerUnderItsPopup) {
    Process().StartTutorial(10, Screen(), SectionEnd());
    EXPECT_TRUE(Blocked()) << "the step waits for its save";
    pendingSave(krov::HTTPResponse::Parse(R"({"wealth":{}})"));
    EXPECT_TRUE(screenCalls.empty()) << "the step stays where it is";
    EXPECT_FALSE(Blocked());
    auto* popup = engine().FindObjectOfType<krov::MessagePopup>();
    ASSERT_NE(popup, nullptr) << "the message popup is up";
    EXPECT_EQ(popup->gameObject().Find("2_Message")->GetComponent<engine::UILabel>()->text(),
              krov::TableUIString::GetUIString(470));
    popup->gameObject().Find("100_Buttons/1_Ok")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login);
}

// A save that ends without a reply (refused, cut short) leaves the step where it is, and the game handler's popup
// is the only way on: the step's blocker goes down so that it can be answered.
TEST_F(TutorialProcessTest, ASaveEndingWithoutAReplyLowersTheBlockerForTheHandlersPopup) {
    Process().StartTutorial(10, Screen(), SectionEnd());
    EXPECT_TRUE(Blocked()) << "the step waits for its save";
    // Ends the request with no reply at all. The step still counts as playing, and no popup is
    // looked for here, because that one belongs to the game handler.
    pendingSave.Fail();
    EXPECT_TRUE(screenCalls.empty()) << "the step stays where it is";
    EXPECT_TRUE(Process().isPlayTutorial());
    EXPECT_FALSE(Blocked());
}

TEST_F(TutorialProcessTest, AGoalAlreadyReachedFinishesWithoutShowingAndSavesAfterTheScreen) {
    // The reward is recorded before the start, since a row whose save condition is already met
    // passes over its speech and finger and goes straight to the screen with true.
    krov::StorageUser::instance().SetHasTutorialSelectedRewardCard(
        krov::HTTPResponse::Parse(R"([{"tableNo": 1}])"));
    ASSERT_TRUE(krov::StorageUser::instance().hasTutorialSelectedRewardCard());
    Process().StartTutorial(20, Screen(), SectionEnd());
    EXPECT_EQ(screenCalls, std::vector<int>{20}) << "finished at once";
    EXPECT_TRUE(lastSatisfied);
    ASSERT_FALSE(engine::UIRoot::list().empty());
    EXPECT_EQ(engine::UIRoot::list().front()->gameObject().GetComponentInChildren<krov::SpeechSystem>(true), nullptr)
        << "nothing was shown";
    // A row with a save condition saves after the screen has finished, the reverse of row 10,
    // which saves first. The step goes on playing until the reply; the number then stays at 20
    // although the row links to 21, because row 20 names no section.
    Finish(true);
    EXPECT_EQ(serverSaves, std::vector<int>{20});
    EXPECT_TRUE(Process().isPlayTutorial());
    ServerReplies();
    EXPECT_FALSE(Process().isPlayTutorial());
    EXPECT_EQ(Process().GetNormalTypeCurrentTutorialTableNo(), 20) << "no section to chain in";
}

TEST_F(TutorialProcessTest, SkippingSavesAndJumpsToTheNextSection) {
    // A section can be entered in the middle. The skip comes while row 11 still speaks, so neither
    // its finger nor the screen is reached, and the section's end is reported with 20, the row
    // that follows it.
    Process().StartTutorial(11, Screen(), SectionEnd());
    krov::SpeechSystem* speech = krov::SpeechSystem::instance();
    ASSERT_NE(speech, nullptr);
    speech->SkipButtonClickAction();
    EXPECT_FALSE(Process().isPlayTutorial());
    EXPECT_EQ(sectionEnds, std::vector<int>{20});
    EXPECT_TRUE(screenCalls.empty());
    EXPECT_FALSE(Blocked());

    Process().StartTutorial(20, Screen(), SectionEnd());
    // Row 20 has no skipSection, so the skip that follows has no section to jump over, and the
    // vector keeps its one entry from the first skip.
    Finish(false);
    Process().SkipTutorial();
    EXPECT_EQ(sectionEnds, std::vector<int>{20}) << "a step without a section skips nowhere";
}

TEST_F(TutorialProcessTest, AStepThatDoesNotContinueOnlyPointsAtItsSuccessor) {
    Process().StartTutorial(10, Screen(), SectionEnd());
    ServerReplies();
    // With false the number moves from 10 to 11, but row 11 is not started: play ends and the
    // screen is not called a second time.
    Finish(false);
    EXPECT_FALSE(Process().isPlayTutorial());
    EXPECT_EQ(Process().GetNormalTypeCurrentTutorialTableNo(), 11);
    EXPECT_EQ(screenCalls, std::vector<int>{10});
}

TEST_F(TutorialProcessTest, StoryStepsSaveOnTheDevicePerUser) {
    // With no screen the step finishes by itself. Row 500 is stored under a key ending in the user
    // number, 77, and the current row moves to its link, 501; the server is not asked.
    Process().StartTutorial(500, nullptr, nullptr);
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt("STORY_TYPE_TUTORIAL_77"), 500);
    EXPECT_FALSE(Process().isPlayTutorial()) << "no screen: it runs through";
    EXPECT_EQ(Process().GetStoryTypeCurrentTutorialTableNo(), 501);
    EXPECT_TRUE(serverSaves.empty());

    // ClearData empties the process but not the device entry. Restoring reads the completed row
    // 500 and follows its link to 501: the stored number is the row done, the current one the row
    // to do.
    Process().ClearData();
    EXPECT_EQ(Process().GetStoryTypeCurrentTutorialTableNo(), 0);
    Process().RestoreStoryTypeTutorialCompleteTableNo();
    EXPECT_EQ(Process().GetStoryTypeCurrentTutorialTableNo(), 501);
    // The key depends on the user number in force when restoring, so user 78 finds no entry and
    // stays at 0.
    krov::StorageUser::instance().SetUserNo(78);
    Process().ClearData();
    Process().RestoreStoryTypeTutorialCompleteTableNo();
    EXPECT_EQ(Process().GetStoryTypeCurrentTutorialTableNo(), 0) << "another account has its own progress";
}

TEST_F(TutorialProcessTest, RestoringATrackFromItsCompletedRow) {
    engine::LogCapture log;
    // A 0 means that nothing was completed and is accepted in silence, unlike 999, which names no
    // row, is logged and leaves the track at 0.
    Process().SetNormalTypeTutorialCompleteTableNo(0);
    EXPECT_TRUE(log.Lines().empty());
    Process().SetNormalTypeTutorialCompleteTableNo(999);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[TutorialProcessInfo] SetTutorialCompleteTableNo, tutorialTableData is null. "
                             "tutorialNo= 999"));
    EXPECT_EQ(Process().GetNormalTypeCurrentTutorialTableNo(), 0);

    // A known row has three outcomes here: 10 leads to its link 11; 30 stays because its level 5
    // is not reached; 21 links to -1, which becomes NO_TUTORIAL.
    Process().SetNormalTypeTutorialCompleteTableNo(10);
    EXPECT_EQ(Process().GetNormalTypeCurrentTutorialTableNo(), 11);
    Process().SetNormalTypeTutorialCompleteTableNo(30);
    EXPECT_EQ(Process().GetNormalTypeCurrentTutorialTableNo(), 30) << "offered again once its level is reached";
    Process().SetNormalTypeTutorialCompleteTableNo(21);
    EXPECT_EQ(Process().GetNormalTypeCurrentTutorialTableNo(), TutorialProcessInfo::NO_TUTORIAL);
}

TEST_F(TutorialProcessTest, TheBattleClockIsHeldPausedOnlyInBattleScenes) {
    using State = krov::BattleTimer::TimerState;
    Process().StartTutorial(40, Screen(), SectionEnd());
    RunFor(1.2, 0.05);
    EXPECT_FALSE(Process().SetPauseState(true)) << "the lobby has no battle clock";
    // Ends the step, since the second start of row 40 would be refused while the first still
    // plays.
    krov::SpeechSystem::instance()->SkipButtonClickAction();

    CopyRepositorySheet("tabledata/904_InGameConfig");
    LoadScene(krov::SceneList::SingleInGame);
    // The maker has to be installed before SetBattleManager, which needs it to create the manager
    // for a single battle.
    krov::BattleController::SingleManagerMaker::Install([] { return krov::BattleManagerBase::Create<testsupport::KindManager>(); });
    krov::BattleController::instance()->SetBattleManager(krov::PlayMode::SINGLE);
    krov::BattleTimer& timer = krov::BattleController::instance()->battleManager()->battleTimer();
    timer.RestartTimer();
    Process().StartTutorial(40, Screen(), SectionEnd());
    EXPECT_TRUE(Blocked()) << "blocked during the delay";
    RunFor(1.05, 0.05);
    RunFor(0.5, 0.05);
    EXPECT_EQ(timer.timerState(), State::Pause);
    // Starting the clock by hand while the step plays shows that the pause is renewed on later
    // updates and not just set once. After the skip the same clock keeps running for half a
    // second, so the renewing has stopped as well.
    timer.RestartTimer();
    RunFor(0.2, 0.05);
    EXPECT_EQ(timer.timerState(), State::Pause) << "held paused while the step plays";
    krov::SpeechSystem::instance()->SkipButtonClickAction();
    EXPECT_EQ(timer.timerState(), State::Playing) << "skipping releases the clock";
    RunFor(0.5, 0.05);
    EXPECT_EQ(timer.timerState(), State::Playing);

    LoadScene(krov::SceneList::WaveInGame);
    // The play mode stays SINGLE and the scene differs, so it is the scene that decides. The timer
    // is fetched again because a new manager has been set, and SetPauseState answers true here
    // although it leaves the clock alone.
    krov::BattleController::instance()->SetBattleManager(krov::PlayMode::SINGLE);
    krov::BattleTimer& waveTimer = krov::BattleController::instance()->battleManager()->battleTimer();
    waveTimer.RestartTimer();
    EXPECT_TRUE(Process().SetPauseState(true));
    EXPECT_EQ(waveTimer.timerState(), State::Playing) << "wave battles are never touched";
    // The controller is reached through a shared instance, so the manager is released here instead
    // of being left for the next test.
    krov::BattleController::instance()->ReleaseBattleManager();
}

}  // namespace

namespace {

// The same state object is asked before and after the start, so its answers have to come from the
// process at the time of the call. Row 20 serves because it waits for the screen's finish and is
// still playing.
TEST_F(TutorialProcessTest, TheFrameworkSeesWhetherAStepPlays) {
    const krov::TutorialStateOfStory state;
    EXPECT_FALSE(state.IsPlayTutorial());
    Process().StartTutorial(20, Screen(), SectionEnd());
    EXPECT_TRUE(state.IsPlayTutorial());
    EXPECT_EQ(state.NormalTutorialStep(), Process().GetNormalTypeCurrentTutorialTableNo());
}

// A damaged finger template is reported, is not left on screen, and the
// step goes on to its screen instead of waiting for a tap that cannot come.
TEST_F(TutorialProcessTest, AFingerTemplateWithoutItsFingerIsAnErrorAndTheStepGoesOn) {
    // The template is replaced before the start, as the finger is created from it during that
    // call. Row 70 points without speaking, so the failure comes at once and the screen is reached
    // without a tap.
    WriteTemplate("TutorialRelated/TutorialFinger", R"({"name":"NotAFinger"})");
    engine::LogCapture log;
    Process().StartTutorial(70, Screen(), SectionEnd());
    EXPECT_TRUE(log.Contains("[TutorialProcessInfo] CreateFinger, Can't create finger. path= TutorialRelated/TutorialFinger"));
    EXPECT_EQ(screenCalls, std::vector<int>{70});
    // The step lets the discarded object disappear from the root. Searching for the name as a part
    // of the child's name would also find a copy with a suffix.
    Step();
    for (engine::GameObject* child : engine().FindObject("UI Root")->children())
        EXPECT_EQ(child->name().find("NotAFinger"), std::string::npos);
}

// A speaking step whose overlay cannot be made goes on as if it had no
// speech: waiting for a speech that never shows would hold the blocker and
// the battle's pause for good.
TEST_F(TutorialProcessTest, ASpeakingStepWithoutItsOverlayGoesOnToItsFinger) {
    // Row 10 does not speak and passes without the overlay; row 11 is the one that asks for it. No
    // tap is made, and the finger still appears.
    WriteTemplate("UIPrefab/SpeechSystem", R"({"name":"NotASpeechSystem"})");
    engine::LogCapture log;
    Process().StartTutorial(10, Screen(), SectionEnd());
    ServerReplies();
    Finish(true);
    ASSERT_EQ(Process().GetNormalTypeCurrentTutorialTableNo(), 11);
    Step(0.1);
    EXPECT_TRUE(log.Contains("[SpeechSystem] CreateInstance, Can't create speech system. path= UIPrefab/SpeechSystem"));
    ASSERT_NE(Process().tutorialFinger(), nullptr);
    EXPECT_TRUE(Process().tutorialFinger()->gameObject().activeSelf()) << "the step went on to its finger";
    EXPECT_FALSE(Blocked());
}

// A step that points without speaking still closes the overlay's viewers:
// the shared overlay is made for that, and stays hidden.
TEST_F(TutorialProcessTest, AFingerWithoutSpeechAsksTheSharedOverlayWhichStaysHidden) {
    Process().StartTutorial(70, Screen(), SectionEnd());
    ASSERT_NE(Process().tutorialFinger(), nullptr);
    EXPECT_TRUE(Process().tutorialFinger()->gameObject().activeSelf());
    // The overlay exists but is inactive, so the search has to include inactive objects.
    auto* speech = engine().FindObject("UI Root")->GetComponentInChildren<krov::SpeechSystem>(true);
    ASSERT_NE(speech, nullptr);
    EXPECT_FALSE(speech->gameObject().activeSelf());
}

// A step without its speech number is bad data; failing there would leave
// the battle paused for good, so the step goes on to its finger.
TEST_F(TutorialProcessTest, AStepWithoutItsSpeechNumberGoesOnToItsFinger) {
    ASSERT_NO_THROW(Process().StartTutorial(80, Screen(), SectionEnd()));
    ASSERT_NE(Process().tutorialFinger(), nullptr);
    EXPECT_TRUE(Process().tutorialFinger()->gameObject().activeSelf());
}

TEST_F(TutorialProcessTest, WithoutAStorySectionEveryRowIsAStoryRow) {
    // The sheet is left with rows 1 and 3 and none for a story section, which makes the reference
    // number -1.
    WriteSheet("tabledata/701_TutorialControl", "no\ttutorialSkipType\ttable702StartNo\n1\t3\t10\n3\t1000\t100\n");
    // The custom data list, the table singleton and the process may each hold what came from the
    // earlier sheet, so all three are cleared before the new one is relied on.
    krov::TableCustomDataManager::ClearTableCustomDataList();
    krov::TableTutorialControl::ClearTableSingleton();
    Process().ClearData();
    EXPECT_EQ(Process().storyTutorialPlayReferenceTableNo(), -1);
    // With the fixture's usual control sheet row 100 is the end row and is refused; here it is
    // taken as a story row and becomes the current one.
    Process().StartTutorial(100, nullptr, nullptr);
    EXPECT_EQ(Process().GetStoryTypeCurrentTutorialTableNo(), 100) << "the story track has no end row";
}

}  // namespace

namespace {

TEST_F(TutorialProcessTest, ASpeechChainsIntoTheNextSpeechOnTheOtherViewer) {
    // Rows 60 and 61 speak, do not save and have no screen, so the tap that ends a speech is
    // enough to move them on.
    Process().StartTutorial(60, nullptr, SectionEnd());
    krov::SpeechSystem* speech = krov::SpeechSystem::instance();
    ASSERT_NE(speech, nullptr);
    RunFor(0.2, 0.05);
    // Fetched before the tap, because the tap makes the other viewer the current one.
    krov::SpeechViewer* first = speech->GetCurrentSpeechViewer();
    speech->EndButtonClickAction();
    RunFor(0.2, 0.05);
    krov::SpeechViewer* second = speech->GetCurrentSpeechViewer();
    ASSERT_NE(first, second);
    EXPECT_EQ(second->currentSpeechPart()->speechText()->text(), "two") << "shown on the other viewer";
    EXPECT_FALSE(first->gameObject().activeSelf()) << "the first speech closed after the second began";
    EXPECT_EQ(Process().GetNormalTypeCurrentTutorialTableNo(), 61);
    speech->EndButtonClickAction();
    RunFor(0.5, 0.05);
    EXPECT_EQ(sectionEnds, std::vector<int>{20});
    EXPECT_FALSE(speech->gameObject().activeSelf()) << "the section end faded the overlay out";
}

}  // namespace

namespace {

using krov::QuestTargetType;

// The conditions a step's columns name, answered from the player's records:
// true, false or no answer (the level and battle-win limits then decide).
class TutorialConditionTest : public testsupport::TutorialFixture {
protected:
    // Rows 10 and 11 carry the same condition 10, once as a limit on starting and once as a goal
    // for saving, so one set of records can be tried in both roles.
    TutorialConditionTest() {
        CopyRepositorySheets();
        WriteTutorialRows({
            {{"no", "10"}, {"tutorialText", "1"}, {"tutorialLimitCondition", "10"}, {"nextTutorialLink", "-1"}},
            {{"no", "11"}, {"tutorialText", "1"}, {"tutorialSaveCondition", "10"}, {"tutorialSave", "1"},
             {"nextTutorialLink", "-1"}},
        });
    }
    static void Results(const std::string& json) {
        krov::StorageUser::instance().SetBattleResultDataListDictionary(krov::HTTPResponse::Parse(json));
    }
    // The first and third conditions are written as true, so completeness comes down to the second
    // one. The taken reward goes into isCleared: Stage(504, false, true) writes secondCond false
    // and isCleared true.
    static void Stage(int storyNo, bool complete, bool rewardTaken) {
        const std::string c = complete ? "true" : "false";
        krov::StorageUser::instance().SetSubStoryData(krov::HTTPResponse::Parse(
            R"([{"userNo": 77, "storyNo": )" + std::to_string(storyNo) + R"(, "firstCond": true, "secondCond": )" + c +
            R"(, "thirdCond": true, "isCleared": )" + (rewardTaken ? "true" : "false") + "}]"));
    }
    static void Bought(int packNo, int buyCount) {
        krov::StorageShop::instance().SetShopItemPacks(
            krov::HTTPResponse::Parse(R"([{"tableNo": )" + std::to_string(packNo) + R"(, "buyCount": )" +
                                      std::to_string(buyCount) + "}]"),
            true);
    }
    static void Own(uint64_t cardNo, int tableNo) {
        krov::StorageUser::instance().SetCardData(std::make_shared<krov::CardData>(cardNo, tableNo, 1, 1, 0, 0, 0, 0), false);
    }
    // The conditions are given as plain numbers and cast here. An empty optional means that the
    // condition gives no verdict, which is different from false.
    std::optional<bool> Answer(int questTargetType) {
        return Process().IsConditionSatisfying(static_cast<QuestTargetType>(questTargetType));
    }
};

TEST_F(TutorialConditionTest, EachConditionAnswersFromItsOwnRecord) {
    struct Case {
        const char* what;
        std::function<void()> given;
        int condition;
        std::optional<bool> answer;
    };
    const auto none = [] {};
    // Pairs of cases show which flags a condition reads. For 125 a completed stage 104 is not
    // enough until its reward is taken; for 145 the completed stage 504 is enough without it. For
    // condition 10 a trophy result or even a ladder-AI loss lifts the false answer, while a result
    // of battle type 6 does not.
    const std::vector<Case> cases = {
        {"no condition", none, 0, std::nullopt},
        {"the battle-win limit is counted elsewhere", none, 120, std::nullopt},
        {"no trophy or ladder-AI result yet", none, 10, false},
        {"a trophy result", [] { Results(R"([{"battleType": 22, "resultType": 1, "count": 1}])"); }, 10, std::nullopt},
        {"a ladder-AI loss", [] { Results(R"([{"battleType": 13, "resultType": 2, "count": 1}])"); }, 10, std::nullopt},
        {"another mode's result", [] { Results(R"([{"battleType": 6, "resultType": 1, "count": 3}])"); }, 10, false},
        {"no kingdom", none, 16, false},
        {"no starter reward chosen", none, 93, false},
        {"no record of stage 104", none, 125, false},
        {"stage 104 cleared, reward not taken", [] { Stage(104, true, false); }, 125, false},
        {"stage 104's reward taken", [] { Stage(104, true, true); }, 125, true},
        {"stage 101's reward taken", [] { Stage(101, true, true); }, 147, true},
        {"stage 101's reward is not stage 100's", [] { Stage(101, true, true); }, 124, false},
        {"stage 504 not complete", [] { Stage(504, false, true); }, 145, false},
        {"stage 504 complete", [] { Stage(504, true, false); }, 145, true},
        {"the costume pack never bought", none, 146, false},
        {"the costume pack with no purchase", [] { Bought(60, 0); }, 146, false},
        {"the costume pack bought", [] { Bought(60, 1); }, 146, true},
        {"another pack bought", [] { Bought(1, 1); }, 146, false},
        {"the prologue's clear pack never bought", none, 128, false},
        {"the prologue's clear pack bought", [] { Bought(31, 1); }, 128, true},
        {"no owned card outside the starting units", none, 92, true},
        // Cards stay owned: these two come last.
        {"a starting unit owned", [] { Own(5001, 101); }, 92, true},
        {"a card that is neither a starting unit nor a gift", [] { Own(5002, 999); }, 92, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Records merge: the last case's are written back to nothing.
        Results(R"([{"battleType": 22, "resultType": 1, "count": 0}, {"battleType": 13, "resultType": 2, "count": 0},
                    {"battleType": 6, "resultType": 1, "count": 0}])");
        // Stages and shop packs are put back as well, before the case's own setup runs, so that an
        // earlier case's purchase or reward cannot answer for it.
        for (int storyNo : {101, 104, 504}) Stage(storyNo, false, false);
        krov::StorageShop::instance().SetShopItemPacks(krov::HTTPResponse::Parse("[]"), true);
        c.given();
        EXPECT_EQ(Answer(c.condition), c.answer);
    }
}

TEST_F(TutorialConditionTest, ABattleChallengeHoldsTheStepBackAsALimitAndIsMetAsAGoalOnceAResultExists) {
    const krov::TableTutorialData* limited = krov::TableTutorial::GetData(10);
    const krov::TableTutorialData* goal = krov::TableTutorial::GetData(11);
    ASSERT_TRUE(limited && goal);
    // With no result, condition 10 answers false and both roles say no. Once a ladder-AI result
    // exists it gives no answer, and each role falls back on its own default.
    Results("[]");
    EXPECT_FALSE(Process().IsTutorialAble(*limited));
    EXPECT_FALSE(Process().IsTutorialSaveConditionSatisfy(*goal));
    Process().StartTutorial(10, nullptr, nullptr);
    EXPECT_FALSE(Process().isPlayTutorial()) << "refused without a log or a screen";

    Results(R"([{"battleType": 13, "resultType": 1, "count": 1}])");
    EXPECT_TRUE(Process().IsTutorialAble(*limited)) << "no answer: the level limit of 0 decides";
    EXPECT_TRUE(Process().IsTutorialSaveConditionSatisfy(*goal)) << "no answer counts as met";
}

// Signing in again clears the tutorial while a step still waits for its
// delay: the delayed showing finds no step and does nothing.
TEST_F(TutorialProcessTest, AStepClearedDuringItsDelayShowsNothingWhenTheDelayEnds) {
    Process().StartTutorial(40, Screen(), SectionEnd());
    ASSERT_TRUE(Process().isPlayTutorial());
    // Row 40 waits one second and no time has run yet, so the delayed showing is still pending
    // when the data is cleared; 1.5 seconds then lead past the moment at which it would have come.
    Process().ClearData();
    RunFor(1.5, 0.05);
    EXPECT_FALSE(Process().isPlayTutorial());
    EXPECT_EQ(engine().FindObject("UI Root")->GetComponentInChildren<krov::SpeechSystem>(true), nullptr)
        << "no speech was shown";
    EXPECT_TRUE(screenCalls.empty());
}

}  // namespace
