/*
 * Follows a scene change from the request to the handover, both directly and by way of the loading
 * scene, and then checks the progress widget on its own. A direct change is finished for
 * SceneChanger at the call, while the engine activates the scene at the next step. With the
 * loading scene between, the change stays open until its routine has released the cache, run the
 * progress bar and activated the target. The second fixture replaces the Loading component by an
 * empty one, so that nothing but the test moves the bar.
 */
#include <gtest/gtest.h>

#include "support/UpperStub.h"
#include "ViewFixture.h"
#include "engine/Audio.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/Loading.h"
#include "framework/ProgressingComponent.h"
#include "framework/SceneChanger.h"

namespace {

using krov::SceneChanger;
using krov::SceneList;

class SceneChangerTest : public viewtest::ViewFixture {
protected:
    SceneChangerTest() {
        UseShippedData("scenes/Loading.json");
        UseShippedData("LoadingPrefab/Guide_Battle.json");
        UseShippedData("LoadingPrefab/Guide_Deck.json");
        AddClip("Sound/BGM/loading_bgm", 20);
        // Scenes are registered under their enum numbers, which lets the tests compare build
        // indices with enum values. None and Count are not scenes and are left out.
        for (const auto& entry : krov::EnumEntries<SceneList>())
            if (entry.value != SceneList::None && entry.value != SceneList::Count)
                engine().RegisterScene({krov::ToInt(entry.value), std::string(entry.name), {}, {}});
    }
    int activeIndex() { return engine().activeScene()->buildIndex(); }
    // Null when no loading scene is shown, and also when its layout has no widget, so callers must
    // check.
    krov::ProgressingComponent* progress() {
        auto* loading = engine().FindObjectOfType<krov::Loading>();
        return loading ? loading->progressingComponent() : nullptr;
    }
    // Frames until the requested scene is active.
    int FramesUntilActive(SceneList scene) {
        // The limit keeps a change that never finishes from hanging the run; a result of 100 means
        // it gave up.
        int frames = 0;
        while (activeIndex() != krov::ToInt(scene) && frames < 100) {
            Step();
            ++frames;
        }
        return frames;
    }
    // A member, so it gathers the log of the whole test; counts therefore cover all scene changes
    // made in it.
    engine::LogCapture log;
};

TEST_F(SceneChangerTest, DirectChangeCompletesAtOnce) {
    // With false no loading scene comes between: the change is no longer in progress when the call
    // returns, but curScene follows only after a step.
    SceneChanger::ChangeScene(SceneList::Lobby, false);
    EXPECT_FALSE(SceneChanger::IsChangingScene());
    EXPECT_EQ(SceneChanger::nextScene(), SceneList::Lobby);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Start Loading Scene : Lobby"));
    Step();
    EXPECT_EQ(SceneChanger::curScene(), SceneList::Lobby);
    SceneChanger::ChangeScene(SceneList::Login, false);
    // The previous scene is recorded at the call itself, with no step in between.
    EXPECT_EQ(SceneChanger::preScene(), SceneList::Lobby);
}

TEST_F(SceneChangerTest, LoadingSceneFreesMemoryShowsProgressAndHandsOver) {
    SceneChanger::ChangeScene(SceneList::SingleInGame, false);
    Step();
    // Puts an entry into the resource cache, so that its absence later proves the release.
    dataDir().Write("tabledata/1_Any.txt", "cached");
    ASSERT_TRUE(krov::ResourceLoader::LoadResource<engine::TextAsset>("tabledata/1_Any", false));
    SceneChanger::ChangeScene(SceneList::Lobby, true);
    EXPECT_TRUE(SceneChanger::IsChangingScene());
    Step();
    ASSERT_EQ(activeIndex(), krov::ToInt(SceneList::Loading));
    EXPECT_FALSE(krov::ResourceLoader::IsCached("tabledata/1_Any")) << "the loading scene releases the cache";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Loading] ChangeScene, Start Change Scene"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Loading] Awake, GC Complete"));
    EXPECT_EQ(krov::BGMController::instance()->currentPlayingBGM(), "loading_bgm");
    EXPECT_FALSE(krov::BGMController::instance()->bgmSource()->loop());

    // The label in the bar carries (progress x 100) % 4 dots while the load runs.
    int loadingFrames = 0;
    while (activeIndex() == krov::ToInt(SceneList::Loading)) {
        EXPECT_TRUE(SceneChanger::IsChangingScene());
        // The label is checked while the load runs. Once completion is logged the bar may pass
        // 0.9, and the rule for the dots is no longer tested.
        if (auto* widget = progress(); widget && widget->progressInGageLabel() && !log.Contains("Scene Complete")) {
            const float value = widget->progressSlider()->value();
            EXPECT_LT(value, 0.9f);
            // At 0.5 the label ends in two dots, as 50 % 4 is 2.
            EXPECT_EQ(widget->progressInGageLabel()->text(),
                      "UI723" + std::string(static_cast<int>(value * 100) % 4, '.'));
            ++loadingFrames;
        }
        Step();
        // Ends the test if the loading scene is never left.
        ASSERT_LT(engine().frameCount(), 200);
    }
    // Makes sure the checks inside the loop really ran; without it a widget that is never found
    // would pass.
    EXPECT_GE(loadingFrames, 3);
    EXPECT_EQ(activeIndex(), krov::ToInt(SceneList::Lobby));
    EXPECT_FALSE(SceneChanger::IsChangingScene());
    // The loading scene does not count as the previous one: the scene that was left is still
    // named.
    EXPECT_EQ(SceneChanger::preScene(), SceneList::SingleInGame);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Loading] ChangeScene, Change Scene Complete"));
    EXPECT_FALSE(log.Contains("Wait pvp socket disconnect"));
}

TEST_F(SceneChangerTest, LeavingANetworkedBattleWaitsOneFrameWhileTheLinkIsUp) {
    bool connected = false;
    // The stub reads the local variable by reference, so setting connected later changes the
    // answer for the next run.
    testsupport::UpperStub::Get().isBattleLinkConnecting = [&connected] { return connected; };
    // Enters the networked battle directly, leaves it by way of the loading scene, and gives the
    // number of frames that took.
    auto leaveBattle = [&] {
        SceneChanger::ChangeScene(SceneList::MultiInGame, false);
        Step();
        SceneChanger::ChangeScene(SceneList::Lobby, true);
        return FramesUntilActive(SceneList::Lobby);
    };
    const int closed = leaveBattle();
    connected = true;
    const int open = leaveBattle();
    // The link stays up for the whole second run, so the wait is one frame long and not until the
    // link closes. Comparing with the first run keeps the test free of a fixed frame count.
    EXPECT_EQ(open, closed + 1);
    EXPECT_EQ(log.Count("[Loading] ChangeScene, Wait pvp socket disconnect."), 1);

    // The link still counts as connecting here, so the missing wait is due to the scene being
    // left.
    SceneChanger::ChangeScene(SceneList::SingleInGame, false);
    Step();
    SceneChanger::ChangeScene(SceneList::Lobby, true);
    EXPECT_EQ(FramesUntilActive(SceneList::Lobby), closed) << "only a networked battle waits";
}

// A loading layout without its progress widget still frees memory and hands
// over to the next scene: the routine has no bar to set, nothing more.
TEST_F(SceneChangerTest, ALoadingSceneWithoutItsProgressWidgetStillHandsOver) {
    // Replaces the shipped layout by one that has the Loading component but no progress widget.
    dataDir().Write("scenes/Loading.json",
                    R"({ "name": "UI Root", "children": [ { "name": "Loading", "components": [ { "type": "Loading" } ] } ] })");
    SceneChanger::ChangeScene(SceneList::Lobby, true);
    Step();
    ASSERT_EQ(activeIndex(), krov::ToInt(SceneList::Loading));
    EXPECT_EQ(progress(), nullptr);
    // Less than 100 means the scene was reached and the frame limit was not.
    EXPECT_LT(FramesUntilActive(SceneList::Lobby), 100);
    EXPECT_FALSE(SceneChanger::IsChangingScene());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Loading] ChangeScene, Change Scene Complete"));
}

class ProgressingComponentTest : public viewtest::ViewFixture {
protected:
    ProgressingComponentTest() {
        UseShippedData("scenes/Loading.json");
        UseShippedData("LoadingPrefab/Guide_Battle.json");
        UseShippedData("LoadingPrefab/Guide_Deck.json");
        // The scene is registered by hand here, as this fixture does not share the set-up of the
        // scene changer tests.
        engine().RegisterScene({4, "Loading", {}, {}});
        // The layout's own widget, without the loading routine driving it.
        engine::ComponentRegistry::Global().Register<IdleLoading>("Loading");
        engine().LoadScene(4);
        Step();
        widget = engine().FindObjectOfType<krov::ProgressingComponent>();
    }
    // The component registry is global. Unless the real components are registered again, later
    // tests would get the empty Loading from their layouts.
    ~ProgressingComponentTest() override { krov::RegisterFrameworkComponents(); }
    class IdleLoading : public engine::Component {};

    // One letter per tile in list order, B for blue and r for any other sprite, so a whole row
    // compares as one text.
    std::string Tiles() {
        std::string shown;
        for (auto& [no, tile] : widget->loadingTileList())
            shown += tile->spriteName == krov::ProgressingComponent::BLUE_TILE_NAME ? 'B' : 'r';
        return shown;
    }
    krov::ProgressingComponent* widget = nullptr;
};

TEST_F(ProgressingComponentTest, TilesShowTenthsAndRestartRedWhenProgressFalls) {
    ASSERT_TRUE(widget);
    widget->Initialize({});
    ASSERT_EQ(widget->loadingTileList().size(), 11u);
    // 0.35 holds three full tenths, so three tiles turn blue. At 1.0 all eleven do, one more than
    // its ten tenths.
    widget->SetGageSliderValue(0.35f);
    EXPECT_EQ(Tiles(), "BBBrrrrrrrr");
    EXPECT_FLOAT_EQ(widget->progressSlider()->value(), 0.35f);
    widget->SetGageSliderValue(1.0f);
    EXPECT_EQ(Tiles(), "BBBBBBBBBBB");
    // A fall in progress has to turn tiles back to red: 0.15 leaves just the first blue.
    widget->SetGageSliderValue(0.15f);
    EXPECT_EQ(Tiles(), "Brrrrrrrrrr");
}

TEST_F(ProgressingComponentTest, DescriptionHidesWhenEmpty) {
    widget->Initialize({});
    widget->SetGageDesc("Checking files");
    EXPECT_TRUE(widget->descLabel()->gameObject().activeSelf());
    EXPECT_EQ(widget->descLabel()->text(), "Checking files");
    // An empty text switches the label's object off, not just its text; a later text has to switch
    // it on again, as the first call shows.
    widget->SetGageDesc("");
    EXPECT_FALSE(widget->descLabel()->gameObject().activeSelf());
}

TEST_F(ProgressingComponentTest, GuideTemplatesTakeTurnsEveryFourSeconds) {
    widget->Initialize({"Guide_Battle", "Guide_Deck"});
    auto shown = [this](const char* name) {
        // A guide that has not been shown yet has no object, so the null check comes before
        // activeSelf.
        engine::GameObject* guide = widget->guidePrefab(name);
        return guide && guide->activeSelf();
    };
    EXPECT_TRUE(shown("Guide_Battle"));
    EXPECT_EQ(widget->guidePrefab("Guide_Deck"), nullptr) << "made on first show";
    // The turns fall at 4 and 8 seconds. The checks are made at 3.9, 4.1 and 8.1, a little off
    // each turn, so that frame lengths do not decide the result.
    RunFor(3.9);
    EXPECT_TRUE(shown("Guide_Battle"));
    RunFor(0.2);
    EXPECT_TRUE(shown("Guide_Deck"));
    EXPECT_FALSE(shown("Guide_Battle"));
    RunFor(4.0);
    EXPECT_TRUE(shown("Guide_Battle"));
}

TEST_F(ProgressingComponentTest, NoTemplatesIsLoggedLocallyOnly) {
    engine::LogCapture log;
    widget->Initialize({});
    // With no templates there is no next one to pick, so the call must log the error and return
    // instead of reaching into an empty order.
    widget->PlayNextPrefab();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ProgressingComponent] PlayNextPrefab, _playOrder cout is zero"));
}

}  // namespace
