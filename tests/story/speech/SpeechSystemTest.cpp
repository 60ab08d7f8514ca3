/*
 * Drives the speech overlay frame by frame and checks what appears: text segments, speakers, extra
 * templates, fades and the end and skip callbacks. The shared fixture writes templates, strings
 * and table rows, then builds the interface root. A typical test starts a row, runs frames until
 * the fade-in is over, then taps, closes or waits and reads the current viewer. Segments advance
 * on ticks of 0.1 s, so a tap takes effect at the next tick and not inside the call. Two viewers
 * take turns, so some tests keep pointers from one speech to compare with the next.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/SetLayerComponent.h"
#include "story/StoryFixture.h"
#include "story/speech/SpeechParts.h"
#include "story/speech/SpeechSystem.h"
#include "widgets/effects/EffectComponents.h"
#include "story/speech/SpeechViewer.h"
#include "tables/content/TutorialTables.h"

namespace {

using krov::SpeechSystem;
using krov::SpeechViewer;
using krov::TableTutorial;

// Holds the data the tests share. The row numbers passed to Speak are the "no" values written in
// the constructor, so a changed row changes the tests that name it.
class SpeechSystemTest : public testsupport::StoryFixture {
protected:
    SpeechSystemTest() {
        CopyTemplate("UIPrefab/SpeechSystem");
        CopyTemplate("UIPrefab/SpeechViewer");
        // The sprite's green of 0.8 is what the darkening checks measure against, and string 30 on
        // the name label is what the balloon shows as the speaker's name.
        WriteTemplate("Character/guide", R"({"name":"Guide","children":[{"name":"1_Body",
            "components":[{"type":"UISprite","color":[1,0.8,0.6,1]}],
            "children":[{"name":"2_Name","components":[{"type":"UILang","key":"30"}]}]}]})");
        WriteTemplate("Prefab/Tutorial/extra", R"({"name":"Extra"})");
        // A semicolon splits a text into segments, so 10 has two, 11 one and 13 three. The single
        // dash in 12 stands for a speech without a balloon text.
        WriteUIStrings({{10, "first;second"}, {11, "only"}, {12, "-"}, {13, "a;b;c"}, {30, "Guide"}});
        // Each row lists just the columns its test depends on. Rows 6 and 7 give -1 as direction
        // and as x place, which counts as no entry, while row 8 names a character but no route.
        // Row 5 leaves its keep time out and is the one used for speeches that wait for taps.
        WriteTutorialRows({
            {{"no", "1"}, {"tutorialText", "10"}, {"tutorialKeepTime", "4"}, {"skipButtonExposure", "1"}},
            {{"no", "2"}, {"tutorialText", "11"}, {"remainSpeech", "1"}, {"tutorialCharacterUIRoute", "Character/"},
             {"tutorialCharacterIMG", "guide"}, {"characterXLocation", "-200"}, {"characterYLocation", "10"},
             {"tutorialCharacterDirection", "1"}},
            {{"no", "3"}, {"tutorialText", "12"}, {"tutorialPrefabRoute", "Prefab/Tutorial/"},
             {"prefabString", "extra"}, {"prefabXLocation", "5"}, {"prefabYLocation", "6"}},
            {{"no", "4"}, {"tutorialText", "13"}, {"tutorialKeepTime", "0"}},
            {{"no", "5"}, {"tutorialText", "13"}},
            {{"no", "6"}, {"tutorialText", "11"}, {"tutorialCharacterDirection", "-1"}},
            {{"no", "7"}, {"tutorialText", "11"}, {"tutorialCharacterUIRoute", "Character/"},
             {"tutorialCharacterIMG", "guide"}, {"characterXLocation", "-1"}},
            {{"no", "8"}, {"tutorialText", "11"}, {"tutorialCharacterIMG", "guide"}},
            {{"no", "10"}, {"tutorialText", "11"}, {"tutorialCharacterUIRoute", "Character/"},
             {"tutorialCharacterIMG", "guide"}},
            {{"no", "11"}, {"tutorialText", "11"}, {"tutorialCharacterUIRoute", "Character/"},
             {"tutorialCharacterIMG", "nobody"}},
            {{"no", "12"}, {"tutorialText", "11"}, {"tutorialPrefabRoute", "Prefab/Tutorial/"},
             {"prefabString", "missing"}},
        });
        // The root comes last, after the templates and sheets are written, so whatever is created
        // under it already finds its data.
        BuildUIRoot();
    }

    // Asks for the instance on every call and keeps no pointer, so a test that hides or closes the
    // overlay goes on with the current one.
    SpeechSystem& System() {
        SpeechSystem* system = SpeechSystem::instance();
        EXPECT_NE(system, nullptr);
        return *system;
    }
    // Starts a speech without running a frame. The callbacks only count, so a test can tell an end
    // from a skip and notice either one running twice.
    void Speak(int row) {
        System().SetSpeech(TableTutorial::GetDataShared(row), [this] { ++ends; }, [this] { ++skips; });
    }
    // Gives "<closed>" for no viewer, a hidden viewer or a viewer without a balloon, so a text
    // check after the end of a speech fails with a readable value and reads nothing through a null
    // pointer.
    std::string Text() {
        SpeechViewer* viewer = System().GetCurrentSpeechViewer();
        if (!viewer || !viewer->gameObject().activeSelf() || !viewer->currentSpeechPart()) return "<closed>";
        return viewer->currentSpeechPart()->speechText()->text();
    }
    // Runs frames of 50 ms until the fade-in ends.
    void FadeIn() {
        while (System().speechViewerParentPanel()->alpha() < 1) Step(0.05);
    }

    // Both counts run on through all speeches of one test; a second speech adds to them and does
    // not start from zero.
    int ends = 0, skips = 0;
};

// Row 1 keeps its text for 4 s over two segments, so each gets 2 s, or 20 ticks. With the first
// tick at once, the 20th falls at 19 x 0.1 = 1.9 s. The checks therefore stand at 1.85 s, still
// "first", at 1.95 s, "second", and at 1.85 + 0.1 + 2.05 = 4.0 s, when the speech has ended.
TEST_F(SpeechSystemTest, SegmentsShareTheKeepTimeAndTheSpeechEndsAfterTheLast) {
    Speak(1);
    EXPECT_TRUE(System().skipButton()->gameObject().activeSelf());
    EXPECT_NE(System().gameObject().GetComponent<krov::SetLayerComponent>(), nullptr) << "the overlay keeps a layer setter";
    EXPECT_EQ(System().skipButton()->gameObject().layer(), engine().layers().NameToLayer("Popup"));
    FadeIn();
    EXPECT_EQ(Text(), "first");
    RunFor(1.85, 0.05);
    EXPECT_EQ(Text(), "first") << "the first tick came at once; the 20th is 1.9 s later";
    RunFor(0.1, 0.05);
    EXPECT_EQ(Text(), "second");
    EXPECT_EQ(ends, 0);
    RunFor(2.05, 0.05);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Text(), "<closed>");
}

// A row without a direction, or without its character's route or place, is
// bad data: failing mid-speech would leave the step, and a paused battle,
// stuck; the speech is shown from the left, its character where it stands.
TEST_F(SpeechSystemTest, ARowWithoutTheEntriesASpeechReadsStillSpeaks) {
    // The rows follow one another without a close between them, so each speech also has to replace
    // the one still on screen.
    for (const auto& [row, lacking] : std::vector<std::pair<int, const char*>>{
             {6, "a direction"}, {7, "the character's place"}, {8, "the character's route"}}) {
        // A throw stops the test here; going on would send FadeIn round its loop waiting for a
        // fade that may never have started.
        ASSERT_NO_THROW(Speak(row)) << "row " << row << " without " << lacking;
        FadeIn();
        EXPECT_EQ(Text(), "only") << "row " << row << " without " << lacking;
    }
}

TEST_F(SpeechSystemTest, TapsAdvanceAndTwoTapsInOneTickSkipASegment) {
    Speak(5);
    FadeIn();
    RunFor(5, 0.05);
    EXPECT_EQ(Text(), "a") << "a negative keep time never advances by itself";
    // Both taps land before the next tick, which then counts them together: the text goes from "a"
    // straight to "c" and "b" is never seen.
    System().EndButtonClickAction();
    System().EndButtonClickAction();
    Step(0.1);
    EXPECT_EQ(Text(), "c");
    EXPECT_EQ(ends, 0);
    // On the last segment a tap is noted like the others, and the end callback runs from the tick,
    // not from inside the button's handler.
    System().EndButtonClickAction();
    EXPECT_EQ(ends, 0) << "the end comes at the next tick";
    Step(0.1);
    EXPECT_EQ(ends, 1);
}

// With no time to keep, each tick moves on by one segment. The first tick already runs in the
// frame that completes the fade-in, so "a" is gone when FadeIn returns; two more ticks show "c"
// and then end the speech.
TEST_F(SpeechSystemTest, KeepTimeZeroGivesEachSegmentOneTick) {
    Speak(4);
    FadeIn();
    EXPECT_EQ(Text(), "b") << "the first segment gave way at the first tick";
    Step(0.1);
    EXPECT_EQ(Text(), "c");
    Step(0.1);
    EXPECT_EQ(ends, 1);
}

TEST_F(SpeechSystemTest, SkipRunsOncePerSpeech) {
    Speak(1);
    // One skip comes through the button and one through the method behind it. The second must be
    // swallowed, or the caller's skip work would run twice for one speech.
    System().skipButton()->OnPointerClick();
    System().SkipButtonClickAction();
    EXPECT_EQ(skips, 1);
    // A new speech arms the skip again. This row does not show the button, yet the action itself
    // still runs when called, so the count goes from 1 to 2.
    Speak(5);
    EXPECT_FALSE(System().skipButton()->gameObject().activeSelf());
    System().SkipButtonClickAction();
    EXPECT_EQ(skips, 2);
}

TEST_F(SpeechSystemTest, ViewersAlternateAndARemainingSpeakerStaysDarkened) {
    Speak(2);
    FadeIn();
    SpeechViewer* first = System().GetCurrentSpeechViewer();
    EXPECT_EQ(first, System().speechViewers()[1]) << "the first speech uses the second viewer";
    ASSERT_NE(first->speechCharacter(), nullptr);
    // The flip and the place are applied to the character object inside the speaker, so the scale
    // and position are read there and not on the speaker's root.
    auto* body = first->speechCharacter()->characterObject();
    EXPECT_EQ(body->localScale(), (engine::Vec3{-1, 1, 1})) << "reversal flips the speaker";
    EXPECT_EQ(body->localPosition(), (engine::Vec3{-200, 10, 0}));
    EXPECT_EQ(first->currentSpeechPart()->speechCharacterName()->text(), "Guide");
    EXPECT_EQ(first->currentSpeechPart()->gameObject().name(), "2_Right");

    // Row 2 has a single segment, so one tap and one tick end the speech. The viewer stays up with
    // its balloon hidden and the speaker's green goes from 0.8 to 0.4, half of what the template
    // gave it.
    System().EndButtonClickAction();
    Step(0.1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(first->gameObject().activeSelf()) << "remainSpeech keeps the speaker";
    EXPECT_FALSE(first->currentSpeechPart()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(body->GetComponent<engine::UISprite>()->color.g, 0.4f);

    // The second speech takes the other viewer, which leaves the darkened speaker in the first one
    // undisturbed.
    Speak(5);
    EXPECT_EQ(System().GetCurrentSpeechViewer(), System().speechViewers()[0]);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(Text(), "a");
}

// A speaker kept darkened is not lent to the other viewer: the next speech of
// the same character gets a picture of its own, and a later speech takes a
// hidden picture back in the colours it was made with.
TEST_F(SpeechSystemTest, AKeptSpeakerIsNotSharedAndAReusedPictureShowsItsOwnColours) {
    // Looks the speaker up through the current viewer at each call, so the same call gives another
    // character after the next Speak; the ones to compare are stored first.
    auto speaker = [this] { return System().GetCurrentSpeechViewer()->speechCharacter(); };
    auto green = [](krov::SpeechCharacter* character) {
        return character->characterObject()->GetComponent<engine::UISprite>()->color.g;
    };
    Speak(2);
    FadeIn();
    krov::SpeechCharacter* kept = speaker();
    ASSERT_NE(kept, nullptr);
    System().EndButtonClickAction();
    Step(0.1);

    // The second speech runs in the other viewer while the kept speaker is still shown. Sharing
    // one picture would pull it out of the first viewer and light it up again.
    Speak(10);
    krov::SpeechCharacter* other = speaker();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, kept) << "the kept speaker stays where it is";
    EXPECT_TRUE(kept->rootObject()->activeSelf());
    EXPECT_FLOAT_EQ(green(kept), 0.4f);
    EXPECT_FLOAT_EQ(green(other), 0.8f);
    System().EndButtonClickAction();
    Step(0.1);

    // The third speech is back in the viewer of the first. The picture it takes was flipped and
    // darkened by row 2, so reuse has to reset scale and colour as well as show it.
    Speak(10);
    EXPECT_EQ(speaker(), kept) << "a hidden picture of the template is taken back";
    EXPECT_FLOAT_EQ(green(kept), 0.8f) << "no longer darkened";
    EXPECT_EQ(kept->characterObject()->localScale(), engine::Vec3::One()) << "this row does not flip it";
}

// A character or extra template that cannot be made is left out with its path
// logged; the speech itself still speaks.
TEST_F(SpeechSystemTest, AMissingCharacterOrExtraTemplateIsLeftOutAndLogged) {
    struct Case {
        int row;
        // Picks the check: true demands that the line was logged as an error, false accepts the
        // line at whatever level it was logged.
        bool isError;
        const char* line;
    };
    for (const Case& c :
         {Case{11, false, "[SpeechSystem] GetCharacter, Can't create character. characterPath= Character/nobody"},
          Case{12, true, "[SpeechViewer] SetSpeech, Can't create prefab. path= Prefab/Tutorial/missing"}}) {
        SCOPED_TRACE(c.row);
        // A capture per case keeps the lines of the first row from satisfying the check of the
        // second.
        engine::LogCapture log;
        Speak(c.row);
        FadeIn();
        EXPECT_TRUE(c.isError ? log.Contains(engine::LogLevel::Error, c.line) : log.Contains(c.line));
        EXPECT_EQ(Text(), "only");
        SpeechViewer* viewer = System().GetCurrentSpeechViewer();
        // Both checks hold for both rows: row 11 names no extra template and row 12 no character,
        // so whatever is found here would be a leftover of the failed creation.
        EXPECT_EQ(viewer->speechCharacter(), nullptr);
        EXPECT_EQ(viewer->prefabParent()->childCount(), 0);
    }
}

TEST_F(SpeechSystemTest, ADashShowsOnlyTheExtraTemplate) {
    // The dash hides the balloon's background, text and name one by one while the balloon object
    // stays the current part. The extra template hangs under a parent of its own, which takes the
    // row's place of 5 and 6.
    Speak(3);
    SpeechViewer* viewer = System().GetCurrentSpeechViewer();
    auto* balloon = viewer->currentSpeechPart();
    EXPECT_FALSE(balloon->parts().at(1)->activeSelf()) << "no text background";
    EXPECT_FALSE(balloon->speechText()->gameObject().activeSelf());
    EXPECT_FALSE(balloon->speechCharacterName()->gameObject().activeSelf());
    ASSERT_EQ(viewer->prefabParent()->childCount(), 1);
    EXPECT_EQ(viewer->prefabParent()->localPosition(), (engine::Vec3{5, 6, 0}));
}

// The shipped win-count template carries a glow under a sort behaviour: the
// viewer makes its background the base, so the glow draws just in front of it.
TEST_F(SpeechSystemTest, AShippedTemplatesRenderersSortWithTheViewer) {
    CopyTemplate("TutorialRelated/TutorialBattleWinCount");
    CopyRepositorySheet("tabledata/701_TutorialControl");
    // Text 12 is the dash, so this speech consists of the extra template alone.
    WriteTutorialRows({{{"no", "9"}, {"tutorialText", "12"}, {"tutorialPrefabRoute", "TutorialRelated/"},
                        {"prefabString", "TutorialBattleWinCount"}}});
    Speak(9);
    // One frame has to pass before the sorting is read, as the background's draw call is optional
    // and is asserted before use.
    Step();
    SpeechViewer* viewer = System().GetCurrentSpeechViewer();
    ASSERT_EQ(viewer->prefabParent()->childCount(), 1);
    engine::GameObject* glow = viewer->prefabParent()->Find("TutorialBattleWinCount/Glow");
    ASSERT_NE(glow, nullptr);
    const auto base = viewer->backgroundSprite()->drawCall();
    ASSERT_TRUE(base.has_value());
    auto* renderer = glow->GetComponent<engine::Renderer>();
    // The order within the layer is the same for both, so the render queue decides: one step above
    // the background puts the glow in front of it and leaves no room between them.
    EXPECT_EQ(renderer->sortingOrder, base->sortingOrder);
    EXPECT_EQ(renderer->material().renderQueue, base->renderQueue + 1);
}

TEST_F(SpeechSystemTest, CloseFadesOutAndANewSpeechDuringTheFadeStartsOver) {
    Speak(5);
    FadeIn();
    SpeechViewer* previous = System().GetCurrentSpeechViewer();
    System().CloseSpeech();
    // A frame of 10 ms leaves the fade-out unfinished, so the new speech below really arrives in
    // the middle of it.
    Step(0.01);
    EXPECT_TRUE(System().gameObject().activeSelf());
    EXPECT_TRUE(previous->gameObject().activeSelf()) << "the fade-out closes the viewers only when it ends";
    Speak(5);
    // The alpha goes back to its minimum and does not continue from where the fade-out had got to.
    // The old viewer is hidden in the same call, since the fade-out that would have closed it is
    // abandoned.
    EXPECT_FLOAT_EQ(System().speechViewerParentPanel()->alpha(), SpeechSystem::MAIN_PANEL_MINIMUM_ALPHA);
    EXPECT_FALSE(previous->gameObject().activeSelf()) << "the new fade-in starts with both viewers hidden";
    EXPECT_NE(System().GetCurrentSpeechViewer(), previous);
    FadeIn();
    EXPECT_EQ(Text(), "a");

    System().CloseSpeech();
    RunFor(0.2, 0.05);
    EXPECT_FALSE(System().gameObject().activeSelf());
    EXPECT_FALSE(System().isSystemSetUp());
}

TEST_F(SpeechSystemTest, ClosingAHiddenOverlayResetsItAtOnce) {
    Speak(2);
    FadeIn();
    SpeechViewer* viewer = System().GetCurrentSpeechViewer();
    // Taken before the close so that the check below looks at the object itself and does not
    // depend on the viewer still pointing to it.
    engine::GameObject* speaker = viewer->speechCharacter()->rootObject();
    ASSERT_TRUE(speaker->activeSelf());
    // A hidden overlay cannot play a fade, so the close has to reset the panel, the viewer and the
    // speaker within the call. Showing it again afterwards must find nothing left to run.
    System().gameObject().SetActive(false);
    System().CloseSpeech();
    EXPECT_FALSE(System().isSystemSetUp());
    EXPECT_FLOAT_EQ(System().speechViewerParentPanel()->alpha(), SpeechSystem::MAIN_PANEL_MINIMUM_ALPHA);
    EXPECT_FALSE(viewer->gameObject().activeSelf());
    EXPECT_FALSE(speaker->activeSelf());
    System().gameObject().SetActive(true);
    RunFor(0.5, 0.05);
    EXPECT_FLOAT_EQ(System().speechViewerParentPanel()->alpha(), SpeechSystem::MAIN_PANEL_MINIMUM_ALPHA)
        << "no fade was started";
}

// A viewer handed no row forgets its previous speaker and shows itself with
// no balloon, instead of reading the row that is not there.
TEST_F(SpeechSystemTest, AViewerGivenNoRowShowsItselfEmpty) {
    // Row 10 brings a character, so there is a previous speaker for the viewer to forget.
    Speak(10);
    FadeIn();
    SpeechViewer* viewer = System().GetCurrentSpeechViewer();
    ASSERT_NE(viewer->speechCharacter(), nullptr);
    viewer->SetSpeech(nullptr, "unread");
    EXPECT_TRUE(viewer->gameObject().activeSelf());
    EXPECT_EQ(viewer->speechCharacter(), nullptr);
    EXPECT_EQ(viewer->currentSpeechPart(), nullptr);
}

TEST_F(SpeechSystemTest, FailuresAreLogged) {
    engine::LogCapture log;
    System().SetSpeech(nullptr, nullptr, nullptr);
    EXPECT_TRUE(log.Contains("[SpeechSystem] SetSpeech, tutorialTableData is null"));
    krov::SpeechUIComponent* balloon = nullptr;
    // This viewer has no balloon children, so the lookup for the right-hand one fails and the
    // pointer handed in stays null.
    auto* viewer = engine::GameObject::Create("BareViewer")->AddComponent<SpeechViewer>();
    viewer->Initialize(nullptr);
    viewer->SetSpeechUI(SpeechViewer::SpeechType::kRight, balloon, false);
    EXPECT_EQ(balloon, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[SpeechViewer] SetSpeechUI, speechPart is null. type= kRight"));
    // Asking for the instance creates it on demand, which needs a UIRoot. The old instance is
    // therefore cleared first and the roots destroyed next, with a frame after each to let the
    // removal happen; the last call then has nowhere to create a new one.
    SpeechSystem::Clear();
    Step();
    for (auto* root : engine::UIRoot::list()) engine().Destroy(&root->gameObject());
    Step();
    EXPECT_EQ(SpeechSystem::instance(), nullptr);
    EXPECT_TRUE(log.Contains("[SpeechSystem] CreateInstance, There is no UIRoot."));
}

}  // namespace
