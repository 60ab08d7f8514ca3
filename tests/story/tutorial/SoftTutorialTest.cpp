/*
 * Opens short on-screen guides from table rows and checks who may see them, how taps move through
 * their views and when they count as seen. The tutorial process decides whether a guide may show,
 * creates its popup and records the number in the device's preferences; the popup then handles
 * taps, typing text and closing. Tap spacing is measured on the wall clock, while typing and the
 * removal of objects need engine frames, so tests move the two separately. A refused guide returns
 * false, leaves no mark and does not call the end callback.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/QVPlayerPrefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/SetLayerComponent.h"
#include "state/SmallRecords.h"
#include "state/UserData.h"
#include "state/StorageUser.h"
#include "wire/http/HTTPResponse.h"
#include "story/tutorial/SoftTutorialPopup.h"
#include "widgets/effects/EffectComponents.h"
#include "story/tutorial/TutorialFixture.h"
#include "widgets/TextEffects.h"

namespace {

using krov::SoftTutorialPopup;

// Guide 1 has three views; 2 needs guide 1 first; 3 is switched off; 4 needs
// stage 3; 5 has no template; 6 names a template that does not exist; 7's
// template has no guide popup on it.
class SoftTutorialTest : public testsupport::TutorialFixture {
protected:
    // Writes the strings, rows and templates the guides are made from. The preference keys are set
    // first, because the seen marks go through the encrypted preferences.
    SoftTutorialTest() {
        // The signed-in client has its preference keys.
        krov::EncryptedPlayerPrefs::SetKeys({"aaaa1111", "bbbb2222", "cccc3333", "dddd4444", "eeee5555"});
        WriteUIStrings({{1, "#"}});
        // An ordinary tutorial step, used by two tests to show that guides wait while a step is
        // playing.
        WriteTutorialRows({{{"no", "10"}, {"tutorialText", "1"}}});
        // The second argument holds the values for columns a row leaves out. Row 9, for instance,
        // gives just a league tier and so is active and uses the three-view template.
        WriteRows("tabledata/711_SoftTutorial", {{"activate", "1"}, {"guidePrefabPath", "Guide/three"}},
                  {{{"no", "1"}},
                   {{"no", "2"}, {"softTutorialSaveCondition", "1"}},
                   {{"no", "3"}, {"activate", "0"}},
                   {{"no", "4"}, {"limitTier", "3"}},
                   {{"no", "5"}, {"guidePrefabPath", "-1"}},
                   {{"no", "6"}, {"guidePrefabPath", "Guide/missing"}},
                   {{"no", "7"}, {"guidePrefabPath", "Guide/plain"}},
                   {{"no", "8"}, {"guidePrefabPath", "Guide/ok"}},
                   {{"no", "9"}, {"limitLeagueTier", "101"}}});
        // The views are listed as 2, 1, 3 on purpose, so that showing them in order proves they
        // are sorted by number. The second one holds the text that types.
        WriteTemplate("Guide/three", R"({"name":"Guide","components":[{"type":"SoftTutorialPopup"}],"children":[
            {"name":"1_Views","children":[
              {"name":"2_Second","children":[{"name":"Text","components":[{"type":"UILabel"},{"type":"TextTypingEffect"}]}]},
              {"name":"1_First"},{"name":"3_Third"}]},
            {"name":"100_Next","components":[{"type":"UIButton"}]}]})");
        WriteTemplate("Guide/plain", R"({"name":"PlainGuide","children":[{"name":"1_Views"}]})");
        // One typing view closed by the button inside part 101; no skip button, a slower touch.
        WriteTemplate("Guide/ok", R"({"name":"OkGuide","components":[{"type":"SoftTutorialPopup",
              "isSkipButtonActive":false,"minimumTouchCoolSecond":0.5}],"children":[
            {"name":"1_Views","children":[
              {"name":"1_Only","children":[{"name":"Text","components":[{"type":"UILabel"},{"type":"TextTypingEffect"}]}]}]},
            {"name":"101_Ok","children":[{"name":"Button","components":[{"type":"UIButton"}]}]}]})");
        WriteTemplate("softtutorial/SoftTutorialSkipButton",
                      R"({"name":"Skip","children":[{"name":"Button","components":[{"type":"UIButton"}]}]})");
    }
    // Searches the scene each time and gives null once the guide is gone, which the tests use to
    // see that it closed.
    SoftTutorialPopup* Popup() { return engine().FindObjectOfType<SoftTutorialPopup>(); }
    // One entry per view, in the popup's own order, true for a view that is shown. It needs an
    // open guide.
    std::vector<bool> Views() {
        std::vector<bool> shown;
        for (auto* view : Popup()->viewList()) shown.push_back(view->activeSelf());
        return shown;
    }
    // Moves the wall clock and then taps, without running a frame. The default of 150 ms is enough
    // for guide 1's cool-down, while 50 ms is not.
    void Tap(int afterMs = 150) {
        wallClock().AdvanceMs(afterMs);
        Popup()->OpenNextView();
    }
};

TEST_F(SoftTutorialTest, AGuideIsTappedThroughOnceAndMarkedWhenItOpens) {
    int ends = 0;
    constexpr int kPopupLayer = 5;
    engine().layers().Define(kPopupLayer, "Popup");
    ASSERT_TRUE(Process().ShowSoftTutorial(1, [&] { ++ends; }));
    EXPECT_NE(Popup()->gameObject().GetComponent<krov::SetLayerComponent>(), nullptr);
    EXPECT_EQ(Popup()->gameObject().layer(), kPopupLayer) << "the guide draws on the popup layer";
    // The marks are one text of row numbers that starts with 0; showing guide 1 adds ",1" at once,
    // so a guide broken off half way still counts as seen.
    EXPECT_EQ(krov::EncryptedPlayerPrefs::GetString("RENEWAL_SOFT_TUTO_"), "0,1") << "in the engine's preferences";
    EXPECT_EQ(engine().prefs().GetString("RENEWAL_SOFT_TUTO_"), "0,1");
    EXPECT_FALSE(krov::QVPlayerPrefs::HasKey("RENEWAL_SOFT_TUTO_")) << "never in the account's enciphered store";
    EXPECT_EQ(Views(), (std::vector<bool>{true, false, false})) << "views in the order of their numbers";
    Tap(50);
    EXPECT_EQ(Views(), (std::vector<bool>{true, false, false})) << "a tap within the cool-down is ignored";
    Tap();
    EXPECT_EQ(Views(), (std::vector<bool>{false, true, false}));
    Tap();
    EXPECT_EQ(Views(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(ends, 0);
    // The fourth tap falls on the last of three views, so it ends the guide. The callback has run
    // when the tap returns, but the popup object is gone only after the next frame.
    Tap();
    EXPECT_EQ(ends, 1);
    Step();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(Process().ShowSoftTutorial(1, [&] { ++ends; })) << "shown once per device";
}

TEST_F(SoftTutorialTest, ATapWhileTypingCompletesTheTextFirst) {
    ASSERT_TRUE(Process().ShowSoftTutorial(1, nullptr));
    // Moves on to the second view, the one that has a text able to type.
    Tap();
    auto* text = Popup()->viewList()[1]->Find("Text");
    text->GetComponent<krov::TextTypingEffect>()->SetUp(text->GetComponent<engine::UILabel>(), "A long guide text");
    Step(0.05);
    EXPECT_NE(text->GetComponent<engine::UILabel>()->text(), "A long guide text");
    // While the text types, a tap fills it in and stays on the view; the tap after it moves on.
    // Between the two, the view list must not have changed.
    Tap();
    EXPECT_EQ(text->GetComponent<engine::UILabel>()->text(), "A long guide text");
    EXPECT_EQ(Views(), (std::vector<bool>{false, true, false}));
    Tap();
    EXPECT_EQ(Views(), (std::vector<bool>{false, false, true}));
}

TEST_F(SoftTutorialTest, SkipClosesFromAnyView) {
    for (int taps = 0; taps < 3; ++taps) {
        SCOPED_TRACE(taps);
        // Without this the second round would be refused, since the round before left its mark
        // when the guide opened.
        krov::EncryptedPlayerPrefs::DeleteKey("RENEWAL_SOFT_TUTO_");
        int ends = 0;
        ASSERT_TRUE(Process().ShowSoftTutorial(1, [&] { ++ends; }));
        for (int tap = 0; tap < taps; ++tap) Tap();
        ASSERT_NE(Popup()->skipButton(), nullptr);
        Popup()->skipButton()->OnPointerClick();
        EXPECT_EQ(ends, 1);
        Step();
        EXPECT_EQ(Popup(), nullptr);
    }
}

// Taps are timed in calendar ticks: a device clock at 1970-01-01 is still
// long past the first tap's zero, so the opening shows the first view.
TEST_F(SoftTutorialTest, ADeviceClockAtTheUnixEpochStillShowsTheFirstView) {
    wallClock().SetUtcMs(0);
    ASSERT_TRUE(Process().ShowSoftTutorial(1, nullptr));
    EXPECT_EQ(Views(), (std::vector<bool>{true, false, false}));
}

// The end test comes before the text: on the last view a tap closes the
// guide even while its text still types. The template sets its own touch
// cool time and leaves the skip button out.
TEST_F(SoftTutorialTest, TheOkButtonClosesTheLastViewEvenWhileItsTextTypes) {
    int ends = 0;
    ASSERT_TRUE(Process().ShowSoftTutorial(8, [&] { ++ends; }));
    EXPECT_EQ(Popup()->skipButton(), nullptr);
    auto* text = Popup()->viewList()[0]->Find("Text");
    text->GetComponent<krov::TextTypingEffect>()->SetUp(text->GetComponent<engine::UILabel>(), "A long guide text");
    Step(0.05);
    // Makes sure the text is still typing, as the taps below would otherwise prove nothing about
    // closing during typing.
    ASSERT_FALSE(text->GetComponent<krov::TextTypingEffect>()->IsTypingEffectEnd());
    auto* ok = Popup()->gameObject().Find("101_Ok/Button")->GetComponent<engine::UIButton>();
    wallClock().AdvanceMs(150);
    ok->OnPointerClick();
    EXPECT_EQ(ends, 0) << "within the template's half second";
    // The cool time here is 500 ms. This tap comes 400 ms after the refused one but 150 + 400 =
    // 550 ms after the opening, and it is accepted, so a refused tap does not start the wait
    // again.
    wallClock().AdvanceMs(400);
    ok->OnPointerClick();
    EXPECT_EQ(ends, 1);
    EXPECT_NE(text->GetComponent<engine::UILabel>()->text(), "A long guide text") << "closed, not completed";
}

// A guide held back by the player's league tier or by a playing tutorial
// step comes once the screen asks again after the hold is gone; the marks
// are the device's, so another account finds the guide seen.
TEST_F(SoftTutorialTest, AGuideHeldBackShowsWhenAskedAgainAndIsSeenByEveryAccount) {
    auto me = std::make_shared<krov::UserData>(77, "Me", "me", 2, 0, krov::LadderTier::Prologue, 0,
                                               krov::LadderTier::Prologue, 0);
    krov::UserDataPoolManager::instance().AddUserData(me);
    int ends = 0;
    EXPECT_FALSE(Process().ShowSoftTutorial(9, [&] { ++ends; })) << "no league record";
    // Row 9 asks for tier 101, so the pair tests the limit itself and the value just below it: 100
    // is refused and 101 allowed.
    for (int tier : {100, 101}) {
        me->SetLeagueUserDataLink(krov::ArenaUserData::ConvertToData(krov::HTTPResponse::Parse(
            R"({"leagueTier": )" + std::to_string(tier) + R"(, "currMaxLeagueTier": 0, "rank": 0, "seasonScore": 0,
            "prevLeagueTier": 0, "prevRank": 0, "achievedLeagueTier": 0, "maxLeagueTier": 0, "maxRank": 0,
            "maxSeasonScore": 0, "currLeagueNo": 0, "prevLeagueNo": 0, "lastRewardLeagueNo": 0,
            "ableToRequestReward": false, "winningStreakCount": 0, "maxWinningStreakCount": 0})")));
        EXPECT_EQ(Process().IsShowAbleSoftTutorial(9), tier >= 101) << tier;
    }
    std::function<void(bool)> finishStep;
    // The play callback stores the finish function and does not call it, which keeps the step
    // playing until the test ends it by hand.
    Process().StartTutorial(
        10, [&](int, bool, std::function<void(bool)>, std::function<void(bool)> finish) { finishStep = std::move(finish); },
        nullptr);
    ASSERT_TRUE(Process().isPlayTutorial());
    EXPECT_FALSE(Process().ShowSoftTutorial(9, [&] { ++ends; }));
    // Starting the step may leave a request waiting. It is answered here so that the step can go
    // on, and the assertion then confirms that the finish function has arrived.
    if (pendingReply) ServerReplies();
    ASSERT_TRUE(finishStep);
    finishStep(false);
    ASSERT_FALSE(Process().isPlayTutorial());
    EXPECT_TRUE(Process().ShowSoftTutorial(9, [&] { ++ends; }));
    EXPECT_EQ(ends, 0) << "refusals never ran the end callback";
    EXPECT_EQ(krov::EncryptedPlayerPrefs::GetString("RENEWAL_SOFT_TUTO_"), "0,9");

    krov::StorageUser::instance().SetUserNo(78);
    EXPECT_FALSE(Process().IsShowAbleSoftTutorial(9)) << "another account on the device";
}

TEST_F(SoftTutorialTest, GuidesThatMayNotShowAreRefusedWithoutAMark) {
    // Each call is turned down for a reason of its own, from the row's conditions to a template
    // that cannot serve as a guide. The mark is checked once after all of them, so it must not be
    // written before the popup is known to work.
    EXPECT_FALSE(Process().ShowSoftTutorial(2, nullptr)) << "guide 1 not shown yet";
    EXPECT_FALSE(Process().ShowSoftTutorial(3, nullptr));
    EXPECT_FALSE(Process().ShowSoftTutorial(4, nullptr));
    EXPECT_FALSE(Process().ShowSoftTutorial(5, nullptr));
    EXPECT_FALSE(Process().ShowSoftTutorial(6, nullptr));
    EXPECT_FALSE(Process().ShowSoftTutorial(99, nullptr));
    EXPECT_FALSE(Process().ShowSoftTutorial(7, nullptr));
    Step();
    // Guide 7's template can be created but has no popup component, so the object has to be taken
    // away again. The name is searched for as a part of the child's name, not compared whole.
    for (engine::GameObject* child : engine().FindObject("UI Root")->children())
        EXPECT_EQ(child->name().find("PlainGuide"), std::string::npos) << "a guide that cannot close is not left on screen";
    EXPECT_EQ(krov::EncryptedPlayerPrefs::GetString("RENEWAL_SOFT_TUTO_", "0"), "0");
    EXPECT_FALSE(Process().IsShowAbleSoftTutorial(0)) << "row 0 always counts as shown";

    // Reaching stage 3 meets the limit of guide 4 exactly. The guide is allowed now, so the
    // refusal below can only come from the step that is playing.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(3);
    EXPECT_TRUE(Process().IsShowAbleSoftTutorial(4));
    // The callback ignores the finish function it is given, so this step stays in play to the end
    // of the test.
    Process().StartTutorial(10, [](int, bool, std::function<void(bool)>, std::function<void(bool)>) {}, nullptr);
    ASSERT_TRUE(Process().isPlayTutorial());
    EXPECT_FALSE(Process().IsShowAbleSoftTutorial(4)) << "never while a tutorial step plays";
}

}  // namespace
