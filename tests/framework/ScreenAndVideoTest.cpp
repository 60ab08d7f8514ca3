/*
 * Runs the screen layout, bundle texture and video components inside a real engine from the shared
 * fixture, then reads back widget sizes, player settings, the quit state and the log. Many of
 * these components do their work as they wake, and adding one to an active object wakes it at
 * once. Tests that must set fields or add a widget first therefore create the object, switch it
 * off, fill it in and switch it on again. Where a result depends on time or on a later frame, Step
 * or RunFor moves the engine forward before the check.
 */
#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Video.h"
#include "engine/ui/Widgets.h"
#include "framework/AdjustSafeAreaByUIRoot.h"
#include "framework/ScreenManager.h"
#include "framework/SetBundleTextureComponent.h"
#include "framework/SetUIAnchorToCamera.h"
#include "framework/VideoPlayerComponent.h"
#include "platform/NativePlugins.h"
#include "support/EngineFixture.h"

namespace {

class ScreenTest : public testsupport::EngineFixture {
protected:
    // A 1280 x 720 screen under a UI root 720 units high (one unit a pixel)
    // and its UI camera.
    void MakeUIView() {
        engine().screen().SetResolution(1280, 720);
        engine::GameObject::Create("UIRoot")->AddComponent<engine::UIRoot>();
        auto* camera = engine::GameObject::Create("Camera");
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::UICamera>();
    }
};

// The value compared is the integer quotient of width by height. The screen starts at 1920 / 1080
// = 1, so 1280 / 720 and 1920 / 1079 keep it at 1 and nothing happens, while 1080 / 1920 gives 0
// and 2160 / 1080 gives 2, and both quit.
TEST_F(ScreenTest, QuitsOnlyWhenTheWholeNumberProportionChanges) {
    struct Case {
        int width, height;
        bool quits;
    } cases[] = {{1080, 1920, true}, {2160, 1080, true}, {1280, 720, false}, {1920, 1079, false},
                 // No height has no whole-number quotient to keep: it counts as 0, not a division by zero.
                 {1920, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // A quit lasts as long as its engine, so every case needs a new one, or the result of one
        // case would be read as that of the next.
        RestartEngine();
        engine().screen().SetResolution(1920, 1080);
        krov::ScreenManager::instance().Initialize();
        // The capture starts after Initialize and the first resolution, so the error it looks for
        // can only come from the resize below. No Step follows that resize: the reaction has to
        // happen within SetResolution.
        engine::LogCapture log;
        engine().screen().SetResolution(c.width, c.height);
        EXPECT_EQ(engine().quitting(), c.quits);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "[ScreenManager] ScreenSizeChanged"), c.quits);
    }
}

TEST_F(ScreenTest, InitialiseSwitchesOffTheActivitysOwnCheckOnce) {
    auto& plugins = platform::NativePlugins::Current();
    plugins.AddClass("com.fenwold.platform.RunActivity");
    krov::ScreenManager::instance().Initialize();
    krov::ScreenManager::instance().Initialize();
    // This must be an ASSERT: with no recorded call, reading calls()[0] below would run past the
    // end of the list.
    ASSERT_EQ(plugins.calls().size(), 1u);
    EXPECT_EQ(plugins.calls()[0].method, "setScreenChangeCheckFlag");
    EXPECT_THAT(plugins.calls()[0].args, ::testing::ElementsAre(platform::NativeValue{false}));
}

// The expected widths are 720 times the proportion of the screen: 2400 / 1080 * 720 is 1600, and
// 2436 / 1125 * 720 is about 1559.04, kept as 1559. At 1920 x 1080 and 1440 x 1080 the width set
// beforehand has to stay.
TEST_F(ScreenTest, WideScreensGetAWiderDesignWidthInSinglePrecision) {
    struct Case {
        int width, height, designWidth;
    } cases[] = {{2400, 1080, 1600}, {2340, 1080, 1560}, {2436, 1125, 1559}, {1920, 1080, 1111}, {1440, 1080, 1111}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine().screen().SetResolution(c.width, c.height);
        auto* object = engine::GameObject::Create("UIRoot");
        auto* root = object->AddComponent<engine::UIRoot>();
        // 1111 matches no computed width, so finding it afterwards shows that the component left
        // the field alone. It is set before the component is added, because the adjustment happens
        // during that call.
        root->manualWidth = 1111;
        object->AddComponent<krov::AdjustSafeAreaByUIRoot>();
        EXPECT_EQ(root->manualWidth, c.designWidth);
    }
}

TEST_F(ScreenTest, ASafeAreaWithoutARootOrAHeightLeavesTheLayoutAsSet) {
    engine::LogCapture log;
    engine::GameObject::Create("NoRoot")->AddComponent<krov::AdjustSafeAreaByUIRoot>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AdjustSafeAreaByUIRoot] Awake, uiRoot is null"));

    // With a height of 0 the proportion cannot be formed, so the component has to leave
    // manualWidth as it is rather than store the outcome of a division by zero.
    engine().screen().SetResolution(1920, 0);
    auto* object = engine::GameObject::Create("UIRoot");
    auto* root = object->AddComponent<engine::UIRoot>();
    root->manualWidth = 1111;
    object->AddComponent<krov::AdjustSafeAreaByUIRoot>();
    EXPECT_EQ(root->manualWidth, 1111) << "no proportion to widen by";
}

// Three ways to end up hidden, in the order the component meets them: an empty path, a path
// without a UITexture to show it, and a widget whose path leads to no texture. The first case
// checks only the hiding, the other two also expect an error line.
TEST_F(ScreenTest, BundleTextureWithoutAPathOrWidgetOrTextureHidesItsObject) {
    engine::LogCapture log;
    auto* noPath = engine::GameObject::Create("noPath");
    noPath->AddComponent<krov::SetBundleTextureComponent>();
    EXPECT_FALSE(noPath->activeSelf());

    auto* noWidget = engine::GameObject::Create("noWidget");
    // The path is read when the object wakes. On an active object that would be during
    // AddComponent, before _bundleImagePath could be assigned, and the case would turn into the
    // one without a path.
    noWidget->SetActive(false);
    noWidget->AddComponent<krov::SetBundleTextureComponent>()->_bundleImagePath = "ui/banner";
    noWidget->SetActive(true);
    EXPECT_FALSE(noWidget->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SetBundleTextureComponent] Initialize, uiTexture is null"));

    auto* missing = engine::GameObject::Create("missing");
    missing->SetActive(false);
    missing->AddComponent<engine::UITexture>();
    missing->AddComponent<krov::SetBundleTextureComponent>()->_bundleImagePath = "ui/banner";
    missing->SetActive(true);
    EXPECT_FALSE(missing->activeSelf());
    EXPECT_TRUE(log.Contains("[SetBundleTextureComponent] Initialize, bundleTexture is null. path= "));
}

TEST_F(ScreenTest, BundleTextureShowsTheTextureOfItsPath) {
    // A PNG opens with an 8 byte signature, followed by the length and type of its first chunk, 8
    // bytes left at zero here. Width and height come next as big-endian 32 bit numbers. The
    // explicit length of 8 below is needed because a string built from a plain literal would stop
    // at the first zero byte.
    std::string png = "\x89PNG\r\n\x1a\n" + std::string(8, '\0');
    png += std::string("\0\0\0\x40\0\0\0\x20", 8);  // 64 x 32
    dataDir().Write("ui/shown_banner.png", png);
    auto* object = engine::GameObject::Create("banner");
    object->SetActive(false);
    auto* texture = object->AddComponent<engine::UITexture>();
    // The path is given without the .png ending under which the file was written above.
    object->AddComponent<krov::SetBundleTextureComponent>()->_bundleImagePath = "ui/shown_banner";
    object->SetActive(true);
    EXPECT_TRUE(object->activeSelf());
    ASSERT_TRUE(texture->mainTexture);
    EXPECT_EQ(texture->mainTexture->width(), 64);
}

TEST_F(ScreenTest, AnchoredSpriteCoversTheUICameraViewAtItsOffsets) {
    MakeUIView();
    auto* object = engine::GameObject::Create("Background");
    object->SetActive(false);
    auto* sprite = object->AddComponent<engine::UISprite>();
    auto* anchor = object->AddComponent<krov::SetUIAnchorToCamera>();
    // Each offset moves one edge of the view, with positive values pointing right and up. The
    // width is 1280 - 10 - 30 = 1240 and the height 720 - 20 + 0 = 700. The centre shifts by the
    // mean of the opposite offsets: (10 - 30) / 2 = -10 across and (20 + 0) / 2 = 10 up.
    anchor->_left = 10;
    anchor->_right = -30;
    anchor->_bottom = 20;
    anchor->_top = 0;
    object->SetActive(true);
    EXPECT_EQ(sprite->width, 1280 - 40);
    EXPECT_EQ(sprite->height, 720 - 20);
    EXPECT_FLOAT_EQ(object->localPosition().x, -10);
    EXPECT_FLOAT_EQ(object->localPosition().y, 10);
    // The height stays at 720, so a unit is still a pixel and only the width of the view grows.
    // The sprite follows on the next Step, without being switched off and on again.
    engine().screen().SetResolution(1440, 720);
    Step();
    EXPECT_EQ(sprite->width, 1440 - 40) << "kept every frame";
}

TEST_F(ScreenTest, AnchoredTextureCoversTheUICameraViewLikeASprite) {
    // The lobby's background is a texture widget held over the camera view.
    MakeUIView();
    auto* object = engine::GameObject::Create("Background");
    object->SetActive(false);
    auto* texture = object->AddComponent<engine::UITexture>();
    // The offsets keep their defaults, which add nothing, so the widget must match the view of
    // 1280 x 720 exactly.
    object->AddComponent<krov::SetUIAnchorToCamera>();
    engine::LogCapture log;
    object->SetActive(true);
    EXPECT_EQ(texture->width, 1280);
    EXPECT_EQ(texture->height, 720);
    EXPECT_FALSE(log.Contains("[SetUIAnchorToCamera] Awake, uiBasicSprite is null"));
}

TEST_F(ScreenTest, AnchorWithoutSpriteOrUICameraLogsAndKeepsItsLayout) {
    engine::LogCapture log;
    engine::GameObject::Create("noSprite")->AddComponent<krov::SetUIAnchorToCamera>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SetUIAnchorToCamera] Awake, uiBasicSprite is null"));
    auto* object = engine::GameObject::Create("noCamera");
    object->SetActive(false);
    auto* sprite = object->AddComponent<engine::UISprite>();
    object->AddComponent<krov::SetUIAnchorToCamera>();
    object->SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SetUIAnchorToCamera] Awake, UICamera list is empty"));
    // 100 is the width a sprite has before anything resizes it.
    EXPECT_EQ(sprite->width, 100);
}

class VideoTest : public testsupport::EngineFixture {
protected:
    krov::VideoPlayerComponent* MakePlayer() {
        auto* object = engine::GameObject::Create("video");
        // The engine's player goes on first, so that the component finds it on its own object
        // whenever it looks.
        object->AddComponent<engine::VideoPlayer>();
        return object->AddComponent<krov::VideoPlayerComponent>();
    }
};

// With a clip of 3.0 seconds the action is due at 3.2. After 3.1 seconds it must not have run,
// after 3.25 it must have run once, and another second must not run it again. The small step of
// 0.05 keeps the frames from jumping over that narrow window.
TEST_F(VideoTest, EndActionRunsAfterTheClipLengthAndTwoTenths) {
    dataDir().Write("Video/intro.video", "length=3.0");
    auto* component = MakePlayer();
    int ended = 0;
    component->SetOnVideoEndAction([&] { ++ended; });
    component->PlayVideo("intro");
    auto* player = component->gameObject().GetComponent<engine::VideoPlayer>();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(player->playOnAwake);
    EXPECT_EQ(player->renderMode, engine::VideoPlayer::RenderMode::CameraFarPlane);
    EXPECT_EQ(player->audioOutputMode, engine::VideoPlayer::AudioOutputMode::AudioSource);
    RunFor(3.1, 0.05);
    EXPECT_EQ(ended, 0);
    RunFor(0.15, 0.05);
    EXPECT_EQ(ended, 1);
    RunFor(1.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(VideoTest, TargetsTheUICameraUnlessTheSceneSetOne) {
    // The plain camera is made before the UI camera, so a component that simply took the first
    // camera in the scene would fail here.
    engine::GameObject::Create("World")->AddComponent<engine::Camera>();
    auto* uiCameraObject = engine::GameObject::Create("UICamera");
    auto* uiCamera = uiCameraObject->AddComponent<engine::Camera>();
    uiCameraObject->AddComponent<engine::UICamera>();
    auto* component = MakePlayer();
    component->Initialize();
    EXPECT_EQ(component->gameObject().GetComponent<engine::VideoPlayer>()->targetCamera.get(), uiCamera);

    auto* own = engine::GameObject::Create("Own")->AddComponent<engine::Camera>();
    auto* preset = MakePlayer();
    // A camera assigned before Initialize has to survive it, even though a UI camera is present
    // and would otherwise be chosen.
    preset->gameObject().GetComponent<engine::VideoPlayer>()->targetCamera = own;
    preset->Initialize();
    EXPECT_EQ(preset->gameObject().GetComponent<engine::VideoPlayer>()->targetCamera.get(), own);
}

TEST_F(VideoTest, WithoutAVideoPlayerNothingPlaysAndTheEndActionNeverRuns) {
    // The clip does exist, so the silence can only be due to the absent VideoPlayer. Had it
    // played, the action would have been due after 1.2 seconds, well within the 2.0 run below.
    dataDir().Write("Video/intro.video", "length=1.0");
    engine::LogCapture log;
    auto* component = engine::GameObject::Create("video")->AddComponent<krov::VideoPlayerComponent>();
    int ended = 0;
    component->SetOnVideoEndAction([&] { ++ended; });
    component->PlayVideo("intro");
    RunFor(2.0);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[VideoPlayerComponent] Initialize, videoPlayer is null"));
}

TEST_F(VideoTest, AMissingClipIsLoggedAndPlaysNothing) {
    engine::LogCapture log;
    auto* component = MakePlayer();
    component->PlayVideo("absent");
    EXPECT_FALSE(component->gameObject().GetComponent<engine::VideoPlayer>()->isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[VideoPlayerComponent] PlayVideo, clip is null. fileName= "));
}

}  // namespace
