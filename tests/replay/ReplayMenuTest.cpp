#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "framework/enums/PlayMode.h"
#include "platform/DateTimeCulture.h"
#include "platform/Device.h"
#include "replay/InGameUIReplayMenu.h"
#include "replay/ReplayFixture.h"
#include "replay/ReplayInterfaceComponents.h"
#include "state/StorageReplay.h"
#include "tables/core/TableUIString.h"
#include "widgets/CommonWidgets.h"

namespace {

using namespace krov;
using Speed = InGameUIReplayMenu::PlaySpeed;

// A replay played through the controller with the replay menu on top.
class ReplayMenuTest : public testsupport::ReplayFixture {
protected:
    void SetUp() override {
        ReplayFixture::SetUp();
        RegisterCommonWidgetComponents();
        RegisterReplayInterfaceComponents();
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/InGameUI/ReplayMenu.json", text));
        dataDir().Write("InGameUI/ReplayMenu.json", text);
        record.Timestamp = 0;
        RegisterReplayBattleManager();
        Select();
        BattleController::instance()->SetBattleManager(PlayMode::REPLAY);
        Load(dynamic_cast<ReplayBattleManager&>(*BattleController::instance()->battleManager()));
        menu = ResourceLoader::CreatePrefab("InGameUI/ReplayMenu", nullptr, false)->GetComponent<InGameUIReplayMenu>();
        ASSERT_NE(menu, nullptr);
        menu->Initialize();
    }
    void TearDown() override {
        BattleController::instance()->ReleaseBattleManager();
        engine().SetTimeScale(1);
        ReplayFixture::TearDown();
    }
    float Alpha() const { return menu->buttonsParent()->alpha(); }
    // Frames of 0.05 s of game time at the current scale.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Step(0.05 / std::max(engine().timeScale(), 1e-3f));
    }

    InGameUIReplayMenu* menu = nullptr;
};

TEST_F(ReplayMenuTest, TheSpeedButtonCyclesTheTimeScaleAndItsLabel) {
    EXPECT_EQ(menu->playSpeedType(), Speed::x1);
    EXPECT_EQ(engine().timeScale(), 1.0f);
    const struct {
        Speed speed;
        float scale;
        int text;
    } cycle[] = {{Speed::x2, 2, 70}, {Speed::x4, 4, 71}, {Speed::Half, 0.5f, 68}, {Speed::x1, 1, 69}};
    for (const auto& c : cycle) {
        menu->SpeedBtnClick();
        EXPECT_EQ(menu->playSpeedType(), c.speed);
        EXPECT_EQ(engine().timeScale(), c.scale);
        EXPECT_EQ(menu->speedLabel()->text(), TableUIString::GetUIString(c.text));
    }
}

TEST_F(ReplayMenuTest, PauseTogglesAndTheSpeedButtonResumesAtTheNextSpeed) {
    auto* sprite = menu->pauseButton()->gameObject().GetComponent<engine::UISprite>();
    menu->PauseBtnClick();
    EXPECT_TRUE(menu->isPause());
    EXPECT_EQ(engine().timeScale(), 0.0f);
    EXPECT_EQ(sprite->spriteName, InGameUIReplayMenu::PLAY_BUTTON_SPRITE);
    EXPECT_EQ(menu->pauseButton()->hoverSprite, InGameUIReplayMenu::PLAY_BUTTON_SPRITE);
    EXPECT_EQ(menu->pauseButton()->pressedSprite, InGameUIReplayMenu::PLAY_BUTTON_SPRITE);
    menu->PauseBtnClick();
    EXPECT_EQ(engine().timeScale(), 1.0f);
    EXPECT_EQ(sprite->spriteName, InGameUIReplayMenu::PAUSE_BUTTON_SPRITE);
    EXPECT_EQ(menu->pauseButton()->pressedSprite, InGameUIReplayMenu::PAUSE_BUTTON_SPRITE);
    menu->PauseBtnClick();
    menu->SpeedBtnClick();
    EXPECT_FALSE(menu->isPause());
    EXPECT_EQ(engine().timeScale(), 2.0f);
}

TEST_F(ReplayMenuTest, QuittingHoldsPlaybackAndCancellingRestoresItAsItWas) {
    menu->SpeedBtnClick();  // x2
    menu->QuitBtnClick();
    EXPECT_EQ(engine().timeScale(), 0.0f);
    menu->OnReplayQuitCancel();
    EXPECT_EQ(engine().timeScale(), 2.0f);
    menu->PauseBtnClick();
    menu->QuitBtnClick();
    menu->OnReplayQuitCancel();
    EXPECT_EQ(engine().timeScale(), 0.0f) << "paused before, paused after";
    menu->PauseBtnClick();
    EXPECT_FALSE(menu->isPause());
    EXPECT_EQ(engine().timeScale(), 2.0f) << "the question asked while paused keeps the speed to resume at";
}

TEST_F(ReplayMenuTest, ButtonsFadeInAfterTheStartAndOutAfterFiveSecondsUnused) {
    EXPECT_EQ(menu->recordTimeLabel()->text(), "-");
    Frames(40);  // 183 s on the clock: 181 s are left after 2 s
    EXPECT_EQ(menu->recordTimeLabel()->text(), "01/01/1970 00:00");
    Frames(100);  // the 5 s wait
    EXPECT_FALSE(menu->isShowBtns());
    Frames(10);
    EXPECT_TRUE(menu->isShowBtns()) << "ten ticks of 0.05 s";
    EXPECT_EQ(Alpha(), 1.0f);
    Frames(101);
    EXPECT_TRUE(menu->isShowBtns());
    EXPECT_LT(Alpha(), 1.0f) << "fading out after 5 s";
    menu->ShowButtons();
    Frames(1);
    EXPECT_LT(Alpha(), 0.95f) << "a touch while fading out does nothing";
    Frames(12);
    EXPECT_FALSE(menu->isShowBtns());
    EXPECT_EQ(Alpha(), 0.0f);
    menu->ShowButtons();
    Frames(11);
    EXPECT_TRUE(menu->isShowBtns()) << "a touch while hidden fades them in";
}

// Every use of a button starts the 5 s again, and a pause holds the buttons
// shown however long it lasts.
TEST_F(ReplayMenuTest, EachUseKeepsTheButtonsFiveSecondsMoreAndAPauseHoldsThem) {
    Frames(40 + 100 + 10);
    ASSERT_TRUE(menu->isShowBtns());
    Frames(80);  // 4 s unused
    menu->SpeedBtnClick();  // x2
    Frames(90);
    EXPECT_EQ(Alpha(), 1.0f) << "4.5 s after the speed button";
    menu->PauseBtnClick();
    for (int i = 0; i < 20; ++i) Step(1.0);
    EXPECT_EQ(Alpha(), 1.0f) << "paused: the waits stand still";
    menu->PauseBtnClick();  // resumes at x2, and counts as a use
    Frames(99);
    EXPECT_EQ(Alpha(), 1.0f);
    Frames(2);
    EXPECT_LT(Alpha(), 1.0f) << "5 s after the last use";
}

// Two touches while the buttons are hidden fade them in once: a second fade
// would start a second hide timer on the one shared time, and the buttons
// would go after 2.5 s instead of 5 s.
TEST_F(ReplayMenuTest, TwoTouchesWhileHiddenFadeInOnceAndKeepTheFiveSeconds) {
    Frames(40 + 100 + 10 + 101 + 12);
    ASSERT_FALSE(menu->isShowBtns());
    ASSERT_EQ(Alpha(), 0.0f);
    menu->ShowButtons();
    menu->ShowButtons();
    Frames(5);
    EXPECT_FALSE(menu->isShowBtns()) << "one step of 0.1 a tick";
    Frames(5);
    EXPECT_TRUE(menu->isShowBtns());
    Frames(80);
    EXPECT_EQ(Alpha(), 1.0f) << "still shown 4 s later";
}

// A touch during the start's 5 s wait shows the buttons early; the start's
// own fade-in then finds them shown and their 5 s begin again, once.
TEST_F(ReplayMenuTest, TheStartsFadeInOverButtonsATouchShowedKeepsOneHideTimer) {
    Frames(40 + 20);  // 1 s into the wait
    menu->ShowButtons();
    Frames(10);
    ASSERT_TRUE(menu->isShowBtns());
    Frames(70);  // the wait ends: the start fades in over the shown buttons
    EXPECT_EQ(Alpha(), 1.0f);
    Frames(90);
    EXPECT_EQ(Alpha(), 1.0f) << "4.5 s after the start's fade-in";
    Frames(12);
    EXPECT_LT(Alpha(), 1.0f) << "5 s after it";
}

// Quitting leaves the replay: no selection, normal speed, the battle's data
// released, and the lobby loaded through the loading scene.
TEST_F(ReplayMenuTest, QuittingClearsTheReplayAndLoadsTheLobbyThroughLoading) {
    engine::LogCapture log;
    menu->SpeedBtnClick();  // x2
    menu->QuitBtnClick();
    EXPECT_EQ(engine().timeScale(), 0.0f);
    menu->OnReplayQuit();
    EXPECT_EQ(StorageReplay::instance().playReplayData(), nullptr);
    EXPECT_EQ(menu->playSpeedType(), Speed::x1);
    EXPECT_EQ(engine().timeScale(), 1.0f);
    EXPECT_EQ(menu->speedLabel()->text(), TableUIString::GetUIString(69));
    EXPECT_TRUE(log.Contains("[KROVUtil] ResetInGameData."));
    EXPECT_EQ(SceneChanger::nextScene(), SceneList::Lobby);
    EXPECT_TRUE(SceneChanger::IsChangingScene());
}

// The device's culture writes the date and time; a record time past the
// calendar, from a record that says so, is held at the calendar's end.
TEST(ReplayMenuFormat, TheRecordTimeIsTheCulturesShortDateAndTimeWithoutConversion) {
    engine::Engine engine;
    const struct {
        platform::DateTimeCulture culture;
        int64_t time;
        const char* text;
    } cases[] = {
        {platform::DateTimeCulture::Invariant(), 0, "01/01/1970 00:00"},
        {platform::DateTimeCulture::Invariant(), 1'700'000'000'000, "11/14/2023 22:13"},
        {platform::DateTimeCulture::Invariant(), std::numeric_limits<int64_t>::max(), "12/31/9999 23:59"},
        {platform::DateTimeCulture::Invariant(), std::numeric_limits<int64_t>::min(), "01/01/0001 00:00"},
        {{"dd.MM.yyyy", "HH:mm:ss"}, 0, "01.01.1970 00:00"},
        {{"M/d/yyyy", "h:mm:ss tt"}, 1'700'000'000'000, "11/14/2023 10:13 PM"},
        {{"yyyy-MM-dd", "tt h:mm:ss", "AM", "PM", "HH:mm"}, 1'700'000'000'000, "2023-11-14 22:13"},
    };
    for (const auto& c : cases) {
        platform::Device::SetDateTimeCulture(c.culture);
        EXPECT_EQ(InGameUIReplayMenu::FormatRecordTime(c.time), c.text) << c.time;
    }
}

}  // namespace
