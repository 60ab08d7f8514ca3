/*
 * Plays scripted cut sequences on simulated time and checks their order, their timers and how they
 * end, first alone, then inside the prologue view and the scenario popup. Cuts are recognised by
 * the line the control component logs as each one starts, so a log capture lives as long as the
 * fixture. The control component runs the timers and calls back once at the end; the view or popup
 * around it answers by moving to the next scene or by fading out. The waits are set just before
 * and just after a timer's end, so changing a cut's length means redoing the sums in the tests.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"
#include "support/UpperStub.h"

#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/EffectAudioController.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "framework/enums/LadderTier.h"
#include "story/StoryFixture.h"
#include "story/synopsis/SynopsisControlComponent.h"
#include "story/synopsis/SynopsisPlayPopup.h"
#include "story/synopsis/SynopsisView.h"
#include "tables/battle/LadderTables.h"

namespace {

using krov::SynopsisControlComponent;

// A synopsis object of three cuts of 2, 3 and 4 s.
constexpr const char* kSynopsis = R"({"name":"%s","components":[{"type":"SynopsisControlComponent",
    "cutDataList":[{"waitTime":2},{"waitTime":3,"bgmSoundName":"story_bgm"},{"waitTime":4}]}]})";

// Puts the object's name in place of the one "%s" in the template. The name matters in the
// prologue, where the number in front tells the scenes apart.
std::string SynopsisJson(const std::string& name) {
    std::string json = kSynopsis;
    json.replace(json.find("%s"), 2, name);
    return json;
}

// Supplies what the view and popup tests have in common. The blocker template is copied for all of
// them, because every cut holds input when it starts.
class SynopsisTest : public testsupport::StoryFixture {
protected:
    SynopsisTest() { CopyTemplate("UIPrefab/GlobalUIBlocker"); }

    // Rebuilds the list of cuts played so far from the log. Only lines that begin with the prefix
    // count, and what follows it is the animation name, for example "cut_00_1".
    std::vector<std::string> Cuts() const {
        std::vector<std::string> names;
        const std::string prefix = "[SynopsisControlComponent] NextCut, animationName : ";
        for (const auto& line : log.Lines())
            if (line.text.rfind(prefix, 0) == 0) names.push_back(line.text.substr(prefix.size()));
        return names;
    }
    bool Blocked() { return krov::GlobalUIEventBlocker::instance()->isBlocked(); }
    // A slot may keep its clip name after the sound is over, so the name alone is not enough; an
    // end time above zero marks it as still held.
    bool SoundHeld(const std::string& clip) {
        for (auto& slot : krov::EffectAudioController::instance()->effectAudioPlayDataList())
            if (slot->audioClipName() == clip && slot->playEndTimeTick() > 0) return true;
        return false;
    }
    // The prologue scene of two scenes under the interface root, its next button a touch area.
    engine::GameObject* BuildPrologue() {
        // The next button has a widget and a collider so that an injected click reaches it the way
        // a touch would, through the blocker if that is up. The skip and fade parts are found by
        // their numbers, 100 and 1000.
        return Build(R"({"name":"UI Root","components":[{"type":"UIRoot"},{"type":"SynopsisUIRoot"}],"children":[
            {"name":"1_View","components":[{"type":"SynopsisView"}],"children":[)" + SynopsisJson("0_Scene") + "," +
                     SynopsisJson("1_Scene") + R"(,
                {"name":"50_Next","components":[{"type":"UIWidget"},{"type":"BoxCollider"},{"type":"UIButton"}]},
                {"name":"100_Skip","children":[{"name":"Button","components":[{"type":"UIButton"}]}]},
                {"name":"1000_Fade","components":[{"type":"UIPanel"}]}]}]})");
    }

    // As a member it exists before the constructor's body runs, so lines logged while a test
    // builds its objects are caught too.
    engine::LogCapture log;
};

TEST_F(SynopsisTest, CutsPlayOnTheirTimersAndEndOnce) {
    auto* synopsis = Build(SynopsisJson("Cut"))->GetComponent<SynopsisControlComponent>();
    int ends = 0;
    // The first cut starts inside SetData, which is why it is already in the log before a frame
    // has run.
    synopsis->SetData("cut", 0, [&] { ++ends; });
    EXPECT_EQ(Cuts(), (std::vector<std::string>{"cut_00_0"}));
    // The three cuts last 2 + 3 + 4 = 9 s. At 8.9 s the third still plays and at 9.1 s the
    // synopsis has ended.
    RunFor(8.9, 0.1);
    EXPECT_EQ(Cuts(), (std::vector<std::string>{"cut_00_0", "cut_00_1", "cut_00_2"}));
    EXPECT_EQ(ends, 0);
    RunFor(0.2, 0.1);
    EXPECT_EQ(ends, 1);
    // Both ways of ending it again must do nothing, or the owner would leave the scene or close
    // the popup twice.
    synopsis->GoToNextCut();
    synopsis->SynopsisEnd();
    EXPECT_EQ(ends, 1) << "a synopsis ends exactly once";
    // The scene number is padded to two digits, with the sign outside the padding: 0 gives "00",
    // 11 stays "11" and -1 becomes "-01". The cut number is written as it is.
    EXPECT_EQ(SynopsisControlComponent::AnimationName("cut", 11, 0), "cut_11_0");
    EXPECT_EQ(SynopsisControlComponent::AnimationName("cut", -1, 2), "cut_-01_2");
}

// An animation's "SynopsisEnd" event ends the synopsis there and then; no cut plays after it.
TEST_F(SynopsisTest, AnAnimationEndsTheSynopsisAtOnce) {
    // The event stands at 1 s in a cut of 2 s, so an end between 0.9 s and 1.1 s can come from the
    // animation alone and not from the cut's timer.
    auto* synopsis = Build(R"({"name":"Cut","components":[{"type":"SynopsisControlComponent",
        "cutDataList":[{"waitTime":2},{"waitTime":3}]},
        {"type":"Animator","states":[{"name":"cut_00_0","length":2,"events":[{"time":1,"function":"SynopsisEnd"}]},
                                     {"name":"cut_00_1","length":3}]}]})")->GetComponent<SynopsisControlComponent>();
    int ends = 0;
    synopsis->SetData("cut", 0, [&] { ++ends; });
    RunFor(0.9, 0.1);
    EXPECT_EQ(ends, 0);
    RunFor(0.2, 0.1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(synopsis->isSynopsisEnd());
    EXPECT_FALSE(log.Contains("Animation event 'SynopsisEnd' has no receiver"));
    // Five seconds cover the rest of the first cut and the whole 3 s of the second, so a timer
    // that survived the end would show up as a further cut or a second callback.
    RunFor(5, 0.1);
    EXPECT_EQ(Cuts(), (std::vector<std::string>{"cut_00_0"})) << "an ended synopsis plays no further cut";
    EXPECT_EQ(ends, 1);
}

// Each cut holds input for its first 0.3 s: a tap on the screen then is swallowed; later it plays the
// next cut at once and silences the cut's sounds.
TEST_F(SynopsisTest, ATapOnTheScreenSkipsACutOnlyAfterItsFirstMoments) {
    // The clip lasts 10 s, far longer than the frames before the tap, so it cannot have run out by
    // itself when the test finds it silenced.
    dataDir().Write("Sound/Se/door.clip", "length=10");
    testsupport::UpperStub::Get().effectSoundSetting = [] { return 1.0f; };
    // A blocker that takes every touch while it is up.
    WriteTemplate("UIPrefab/GlobalUIBlocker", R"({"name":"GlobalUIBlocker","children":[
        {"name":"1_Blocker","active":false,"components":[{"type":"BoxCollider","fullScreen":true}]},
        {"name":"2_Loading","active":false},{"name":"3_PoorNetwork","active":false}]})");
    BuildPrologue();
    Step(0.05);
    krov::ResourceLoader::PlayEffectSound("Sound/Se/", "door", false, 1, 0, 0, 1);
    Step(0.1);
    engine().input().InjectClick("UI Root/1_View/50_Next");
    Step(0.1);
    EXPECT_EQ(Cuts(), (std::vector<std::string>{"scene_00_0"})) << "a tap 0.2 s into the cut does nothing";
    EXPECT_TRUE(SoundHeld("door"));
    // This frame carries the cut past its 0.3 s hold. The assertion after it makes sure the second
    // tap meets no blocker; otherwise a failure below would say nothing about skipping.
    Step(0.15);
    ASSERT_FALSE(Blocked());
    engine().input().InjectClick("UI Root/1_View/50_Next");
    Step(0.1);
    EXPECT_EQ(Cuts(), (std::vector<std::string>{"scene_00_0", "scene_00_1"}));
    EXPECT_FALSE(SoundHeld("door")) << "the tap stops the cut's effect sounds";
    EXPECT_TRUE(Blocked());
    // The first cut's own timer would have run out during these 2.9 s and started a third cut too
    // early. The second cut waits its full 3 s from the tap, so the third appears only after the
    // 0.2 s that follow.
    RunFor(2.9, 0.1);
    EXPECT_EQ(Cuts().size(), 2u) << "the tap cancelled the old timer; the new cut waits 3 s";
    RunFor(0.2, 0.1);
    EXPECT_EQ(Cuts().size(), 3u);
}

TEST_F(SynopsisTest, PrologueScenesPlayInTurnAndLeavingMarksThePrologueSeen) {
    // The view is told where to go next through a static call, made before it is built, because
    // the view has no scene to return to of its own.
    krov::SynopsisView::SetNextScene(krov::SceneList::Lobby);
    auto* root = BuildPrologue();
    Step();
    auto* view = root->Find("1_View")->GetComponent<krov::SynopsisView>();
    EXPECT_EQ(view->currentSynopsis()->gameObject().name(), "0_Scene");
    EXPECT_FALSE(root->Find("1_View/1_Scene")->activeSelf());
    // One scene takes 9 s, so after 9.2 s the first has ended and the second has begun. Its cuts
    // carry the scene's place in the list, hence "scene_01_0".
    RunFor(9.2, 0.1);
    EXPECT_EQ(view->currentSynopsis()->gameObject().name(), "1_Scene");
    EXPECT_FALSE(root->Find("1_View/0_Scene")->activeSelf());
    EXPECT_EQ(Cuts().back(), "scene_01_0");

    // The fade steps in the frame it starts, 0.1 s of 0.5 s a frame; a second skip starts no second fade,
    // which would pull the panel back a step.
    auto* skip = root->Find("1_View/100_Skip/Button")->GetComponent<engine::UIButton>();
    // The click itself takes the first step, 0.1 / 0.5 = 0.2, and the frames after it bring 0.4,
    // 0.6, 0.8 and 1. A restarted fade would stand at 0.4 where the check expects 0.6.
    skip->OnPointerClick();
    EXPECT_NEAR(view->fadePanel()->alpha(), 0.2f, 0.01f);
    Step(0.1);
    skip->OnPointerClick();
    Step(0.1);
    EXPECT_NEAR(view->fadePanel()->alpha(), 0.6f, 0.01f);
    Step(0.1);
    EXPECT_FALSE(krov::QVPlayerPrefs::GetBool(krov::SynopsisView::SynopsisIntroKey()))
        << "the mark is written only when the fade completes";
    // At 0.8 neither the mark nor the change of scene may have happened. Leaving during the fade
    // would otherwise count the prologue as seen before the player has left it.
    EXPECT_NE(krov::SceneChanger::nextScene(), krov::SceneList::Lobby);
    Step(0.1);
    EXPECT_TRUE(krov::QVPlayerPrefs::GetBool(krov::SynopsisView::SynopsisIntroKey()));
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Lobby);
    EXPECT_EQ(view->fadePanel()->alpha(), 1);
}

// After its last scene the prologue leaves by itself, through the same fade.
TEST_F(SynopsisTest, ThePrologueLeavesAfterItsLastScene) {
    krov::SynopsisView::SetNextScene(krov::SceneList::Lobby);
    BuildPrologue();
    Step();
    // Two scenes of 9 s end at 18 s, so at 17.9 s the last cut is still running. The next 0.6 s
    // hold its last 0.1 s and the fade of 0.5 s.
    RunFor(17.9, 0.1);
    EXPECT_EQ(Cuts().back(), "scene_01_2");
    EXPECT_NE(krov::SceneChanger::nextScene(), krov::SceneList::Lobby);
    RunFor(0.6, 0.1);
    EXPECT_TRUE(krov::QVPlayerPrefs::GetBool(krov::SynopsisView::SynopsisIntroKey()));
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Lobby);
}

TEST_F(SynopsisTest, APrologueWithoutScenesLeavesAtOnce) {
    krov::SynopsisView::SetNextScene(krov::SceneList::Lobby);
    // The tree has neither scenes nor buttons, so the view has to find its way out without them.
    // The 0.6 s wait covers the fade, which is still played.
    Build(R"({"name":"UI Root","components":[{"type":"UIRoot"},{"type":"SynopsisUIRoot"}],"children":[
        {"name":"1_View","components":[{"type":"SynopsisView"}],"children":[
            {"name":"1000_Fade","components":[{"type":"UIPanel"}]}]}]})");
    RunFor(0.6, 0.1);
    EXPECT_TRUE(Cuts().empty());
    EXPECT_TRUE(krov::QVPlayerPrefs::GetBool(krov::SynopsisView::SynopsisIntroKey()));
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Lobby);
}

// Adds the scenario popup and the ladder sheet to the shared setup. A test first sets the scenario
// path, then opens the popup for a tier.
class SynopsisPlayPopupTest : public SynopsisTest {
protected:
    SynopsisPlayPopupTest() {
        for (const char* path : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR",
                                 "tabledatalocalize/1001_UIString_ENG"})
            CopyRepositorySheet(path);
        WriteTemplate("Scenario/tier1", SynopsisJson("Scenario"));
        // The popup reaches its children through their numbers: the synopsis object is made under
        // 1, a tap goes to 50, the skip button sits inside 100 and the fade panel is 1000.
        auto* root = Build(R"({"name":"UI Root","components":[{"type":"UIRoot"}],"children":[
            {"name":"Popups","components":[{"type":"UIPanel"}],"children":[
              {"name":"1000_Synopsis","components":[{"type":"SynopsisPlayPopup"},{"type":"UIPanel"}],"children":[
                {"name":"0_Background"},{"name":"1_Objects"},
                {"name":"50_Next","components":[{"type":"UIButton"}]},
                {"name":"100_Skip","children":[{"name":"Button","components":[{"type":"UIButton"}]}]},
                {"name":"1000_Fade","components":[{"type":"UIPanel"}]}]}]}]})");
        // Has to run before the popup is fetched, since the lookup goes by popup number among
        // those set up here.
        krov::PopupBase::InitializePopupBase(root->Find("Popups"));
        popup = krov::PopupBase::GetPopup<krov::SynopsisPlayPopup>(krov::UIPopupNo::kSynopsisPlayPopup);
    }
    // Takes the real tier sheet and changes a single cell, so the other columns keep values the
    // table can read. The first data row is taken to be the one the tests open, the Prologue tier.
    void UseScenario(const std::string& path) {
        std::string ladder;
        engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/301_LadderTier.txt", ladder);
        // The sample's first tier row gets the scenario path in its column.
        const std::string header = ladder.substr(0, ladder.find('\n'));
        size_t column = 0;
        // The tabs in front of the column's title give its index: with three tabs before it the
        // index is 3, and the loop below steps over three tabs in the data row to reach the same
        // column.
        for (size_t at = 0; at < header.find("scenarioPrefab"); ++at) column += header[at] == '\t';
        size_t lineStart = ladder.find('\n') + 1, cell = lineStart;
        for (size_t i = 0; i < column; ++i) cell = ladder.find('\t', cell) + 1;
        // The cell ends at the next tab, or at the line break if it is the last one, so the
        // replacement leaves the separators and all other cells as they were.
        ladder.replace(cell, ladder.find_first_of("\t\n", cell) - cell, path);
        WriteSheet("tabledata/301_LadderTier", ladder);
    }
    // Both the loaded sheet and the table built from it have to go. With either one left, a path
    // written after the first opening would not be seen.
    static void ReloadTiers() {
        krov::ResourceLoader::ReleaseAllResource();
        krov::TableLadderTier::ClearTableSingleton();
    }
    // Found by the constructor and owned by the interface tree, so tests use it and never delete
    // it.
    krov::SynopsisPlayPopup* popup = nullptr;
};

TEST_F(SynopsisPlayPopupTest, PlaysTheTierScenarioWithTheBackKeyLocked) {
    UseScenario("Scenario/tier1");
    popup->SetDataWithOpenPopup(krov::LadderTier::Prologue);
    ASSERT_TRUE(popup->isOpen());
    ASSERT_NE(popup->currentSynopsis(), nullptr);
    // The first cut starts while the popup opens, before a frame has run, and the back key is
    // already locked by then.
    EXPECT_EQ(Cuts(), (std::vector<std::string>{"cut_00_0"}));
    EXPECT_TRUE(krov::BackButton::instance()->isLock());

    // Skipped twice: one fade, which a second would pull back a step.
    Step(0.1);
    // The same sums as in the prologue: the click fades to 0.2, the frames around CloseWithFade
    // bring 0.4 and 0.6, and 0.3 s more reach 1 and close the popup.
    popup->parts().at(100)->GetComponentInChildren<engine::UIButton>()->OnPointerClick();
    Step(0.1);
    popup->CloseWithFade();
    Step(0.1);
    EXPECT_NEAR(popup->parts().at(1000)->GetComponent<engine::UIPanel>()->alpha(), 0.6f, 0.01f);
    RunFor(0.3, 0.1);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
    // Destroying takes effect with the next frame, so the child count is read only after one.
    Step();
    EXPECT_EQ(popup->parts().at(1)->childCount(), 0) << "the synopsis object is destroyed";
    EXPECT_FALSE(Blocked());
}

// Tapped on past its first cut, the scenario plays the next one with its own music, and at its end the
// popup fades out to the music that played before it.
TEST_F(SynopsisPlayPopupTest, TheScenarioEndsByItselfAndTheLobbyMusicComesBack) {
    // Both clips last 60 s, longer than the whole test, so a change of music comes from the popup
    // and not from a clip running out.
    for (const char* clip : {"bgm/lobby_bgm", "bgm/story_bgm"}) dataDir().Write(std::string(clip) + ".clip", "length=60");
    krov::BGMController::instance()->SetBGM("lobby_bgm", true, 0, true);
    UseScenario("Scenario/tier1");
    popup->SetDataWithOpenPopup(krov::LadderTier::Prologue);
    // Waits out the 0.3 s in which a new cut ignores taps.
    RunFor(0.4, 0.1);
    popup->parts().at(50)->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(Cuts(), (std::vector<std::string>{"cut_00_0", "cut_00_1"}));
    RunFor(2, 0.1);
    EXPECT_EQ(krov::BGMController::instance()->currentPlayingBGM(), "story_bgm");
    // After the tap, 3 + 4 = 7 s remain. This wait ends at 6.9 s with the popup still open; the
    // next 0.7 s pass the end at 7 s and the fade of 0.5 s, so the popup is closed by 7.6 s.
    RunFor(4.9, 0.1);
    EXPECT_EQ(Cuts().back(), "cut_00_2");
    EXPECT_TRUE(popup->isOpen());
    RunFor(0.7, 0.1);
    EXPECT_FALSE(popup->isOpen()) << "the end of the last cut fades the popup out";
    RunFor(1, 0.1);
    EXPECT_EQ(krov::BGMController::instance()->currentPlayingBGM(), "lobby_bgm");
}

TEST_F(SynopsisPlayPopupTest, ATierWithoutScenarioOpensNothing) {
    UseScenario("-1");
    popup->SetDataWithOpenPopup(krov::LadderTier::Prologue);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(log.Contains(
        "[SynopsisPlayPopup] SetDataWithOpenPopup, ladderTierTableData.scenarioPrefab path is null or -1. tier= Prologue"));
    // This tier has no row at all, which is reported differently from a row whose path is empty or
    // -1.
    popup->SetDataWithOpenPopup(krov::LadderTier::EndArena);
    EXPECT_TRUE(log.Contains("[SynopsisPlayPopup] SetDataWithOpenPopup, ladderTierTableData is null. tier= EndArena"));

    UseScenario("Scenario/missing");
    // The calls above have already read the tier table, so the new path needs a reload to be
    // noticed.
    ReloadTiers();
    popup->SetDataWithOpenPopup(krov::LadderTier::Prologue);
    EXPECT_FALSE(popup->isOpen()) << "a scenario that cannot be made closes the popup at once";
    EXPECT_TRUE(log.Contains("[SynopsisPlayPopup] SetSynopsisControlData, Can't create synopsis. path= Scenario/missing"));
    EXPECT_FALSE(krov::BackButton::instance()->isLock()) << "and leaves the back key free";

    // An object that is no synopsis is no scenario either: it goes, and the popup with it.
    WriteTemplate("Scenario/picture", R"({"name":"Picture"})");
    UseScenario("Scenario/picture");
    ReloadTiers();
    popup->SetDataWithOpenPopup(krov::LadderTier::Prologue);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(log.Contains("[SynopsisPlayPopup] SetSynopsisControlData, Can't create synopsis. path= Scenario/picture"));
    // The picture was created before it turned out to have no synopsis component, so it has to be
    // removed again; a frame later the popup's object parent must be empty.
    Step();
    EXPECT_EQ(popup->parts().at(1)->childCount(), 0);
}

}  // namespace

namespace {

TEST_F(SynopsisTest, VoicesPlayOnlyInTheirLanguagesAndNeedAParentPath) {
    // No parent path is set, so a call that gets as far as playing logs the lack of it. The test
    // uses that line to tell whether the language check let the call through.
    auto* audio = Build(R"({"name":"Voice","components":[{"type":"SynopsisEffectAudioPlayComponent",
        "usingLocalizingNationList":["JPN"]}]})")->GetComponent<krov::SynopsisEffectAudioPlayComponent>();
    audio->PlaySound("line_1");
    EXPECT_FALSE(log.Contains("PlaySound, _effectSoundParentPath is null or empty")) << "not a listed language";
    // The list of languages does not apply to this method: the same component that kept silent for
    // a voice goes on and reports the empty path.
    audio->PlayNonLocalizingSound("door");
    EXPECT_TRUE(log.Contains(
        "[SynopsisEffectAudioPlayComponent] PlayNonLocalizingSound, _effectSoundParentPath is null or empty"));

    // With the current language listed, the voice passes the language check and fails at the path,
    // which shows that the silence above was due to the language.
    auto* listed = Build(R"({"name":"Voice","components":[{"type":"SynopsisEffectAudioPlayComponent",
        "usingLocalizingNationList":["KOR","ENG"]}]})")->GetComponent<krov::SynopsisEffectAudioPlayComponent>();
    listed->PlaySound("line_1");
    EXPECT_TRUE(log.Contains("[SynopsisEffectAudioPlayComponent] PlaySound, _effectSoundParentPath is null or empty"));
}

}  // namespace
