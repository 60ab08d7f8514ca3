#include <gtest/gtest.h>

#include <memory>

#include "BattleUIFixture.h"
#include "battleui/InGameUINormalBattleTimer.h"
#include "battleui/RunningBattle.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/TextFormat.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace {

using namespace krov;

class NormalBattleTimerTest : public testsupport::BattleUIFixture {
protected:
    void SetUp() override {
        BattleUIFixture::SetUp();
        _view = BuildView();
        _timer = _view->AddComponent<InGameUINormalBattleTimer>();
        _timer->Initialize();
    }
    // The view with its top anchor's directing parent and the two labels.
    static engine::GameObject* BuildView() {
        engine::GameObject* view = engine::GameObject::Create("2_Timer");
        engine::GameObject* top = engine::GameObject::Create("1_Top");
        top->SetParent(view);
        engine::GameObject* directing = engine::GameObject::Create("100_Directing");
        directing->SetParent(top);
        for (const char* name : {"2_Time", "3_CountDown"}) {
            engine::GameObject* label = engine::GameObject::Create(name);
            label->AddComponent<engine::UILabel>();
            label->SetParent(directing);
        }
        return view;
    }

    // Another timer view, initialised and opened: for a mode or rule set after the set-up.
    static InGameUINormalBattleTimer* OpenNewTimer() {
        auto* timer = BuildView()->AddComponent<InGameUINormalBattleTimer>();
        timer->Initialize();
        timer->OpenView();
        return timer;
    }

    // Moves the battle clock to `seconds` of play and runs a frame.
    void PlayAt(double seconds) {
        _manager->SetPlayTime(seconds);
        Step();
    }
    const engine::UILabel& countDown() const { return *_timer->countDown(); }
    std::string timeText() const { return _timer->timeLabel()->text(); }
    bool IsPulsing() const {
        const auto* pulse = _timer->timeLabel()->gameObject().GetComponent<engine::TweenColor>();
        return pulse && pulse->enabled() && pulse->style == engine::UITweener::Style::PingPong;
    }

    engine::GameObject* _view = nullptr;
    InGameUINormalBattleTimer* _timer = nullptr;
};

TEST_F(NormalBattleTimerTest, HiddenUntilOpenedAndRefreshedOncePerWholeSecondOfPlay) {
    EXPECT_FALSE(_view->activeSelf());
    EXPECT_FALSE(countDown().gameObject().activeSelf());
    _timer->OpenView();
    EXPECT_TRUE(_view->activeSelf());
    Step();  // no manager yet: the routine waits

    StartBattle(180);
    PlayAt(0.5);
    EXPECT_EQ(timeText(), "") << "play time has not passed its first whole second";
    PlayAt(1.0);
    EXPECT_EQ(timeText(), "02:59");
    PlayAt(1.9);
    EXPECT_EQ(timeText(), "02:59") << "still the same whole second of play";
    PlayAt(2.05);
    EXPECT_EQ(timeText(), "02:57") << "177.95 s left";
    PlayAt(60.5);
    EXPECT_EQ(timeText(), "01:59");
    EXPECT_FALSE(countDown().gameObject().activeSelf());
}

TEST_F(NormalBattleTimerTest, EachChangeShowsInTheFrameItsSecondOfPlayIsReachedWhilePlaying) {
    struct Frame {
        double playTime;
        PlayState state;
        const char* text;
    };
    const Frame frames[] = {
        {0.2, PlayState::PLAYING, ""},
        {0.99, PlayState::PLAYING, ""},
        {1.0, PlayState::PLAYING, "02:59"},
        {1.5, PlayState::PLAYING, "02:59"},
        {2.3, PlayState::WAIT, "02:59"},  // a battle not playing shows no new second
        {3.1, PlayState::REQUEST_GAME_RESULT, "02:59"},
        {3.2, PlayState::PLAYING, "02:56"},  // shown in the first frame of play again
        {3.9, PlayState::PLAYING, "02:56"},
        {4.5, PlayState::PLAYING, "02:55"},
        {4.5, PlayState::PLAYING, "02:55"},
        {6.7, PlayState::PLAYING, "02:53"},
    };
    _timer->OpenView();
    StartBattle(180);
    for (const Frame& frame : frames) {
        _manager->SetPlayTime(frame.playTime);
        _manager->SetPlayState(frame.state);
        Step();
        EXPECT_EQ(timeText(), frame.text) << "at " << frame.playTime << " s of play";
    }

    // A released manager ends the refreshing, whatever battle comes next.
    BattleController::instance()->ReleaseBattleManager();
    Step();
    StartBattle(180);
    PlayAt(10.0);
    EXPECT_EQ(timeText(), "02:53");
}

TEST_F(NormalBattleTimerTest, ASecondOfPlayShowsFromItsFirstTickToItsLast) {
    struct Frame {
        int64_t playTicks;
        const char* text;
    };
    constexpr int64_t kSecond = 10'000'000;
    const Frame frames[] = {
        {kSecond - 1, ""},           // play time still truncates to no whole second
        {kSecond, "02:59"},
        {2 * kSecond - 1, "02:59"},  // a refresh here would show 02:58
        {2 * kSecond, "02:58"},
        {2 * kSecond, "02:58"},
        {100 * kSecond, "01:20"},
        {101 * kSecond - 1, "01:20"},
        {101 * kSecond, "01:19"},
    };
    _timer->OpenView();
    StartBattle(180);
    for (const Frame& frame : frames) {
        _manager->battleTimer().SetPlayTime(frame.playTicks);
        Step();
        EXPECT_EQ(timeText(), frame.text) << "at " << frame.playTicks << " ticks of play";
    }
}

TEST_F(NormalBattleTimerTest, BurningTimeWinsOverThePulseAndTheLastTenSecondsCountDown) {
    // The sample rule burns at 60 s; a 90-second battle meets 60 s left, then 30 s, then the count-down.
    _timer->OpenView();
    StartBattle(90);
    PlayAt(30.0);
    EXPECT_EQ(timeText(), "01:00");
    EXPECT_FALSE(IsPulsing()) << "the burning rule is the first that matches";
    PlayAt(60.0);
    EXPECT_EQ(timeText(), "00:30");
    EXPECT_TRUE(IsPulsing());
    EXPECT_FALSE(countDown().gameObject().activeSelf());

    // The count-down takes its whole colour, opaque, whatever the template's label held.
    _view->Find("1_Top/100_Directing/3_CountDown")->GetComponent<engine::UILabel>()->color.a = 0.5f;
    PlayAt(80.0);
    ASSERT_TRUE(countDown().gameObject().activeSelf());
    EXPECT_EQ(countDown().text(), "10");
    EXPECT_FLOAT_EQ(countDown().color.g, 0.6f) << "orange at 10 s";
    EXPECT_FLOAT_EQ(countDown().color.a, 1) << "opaque";
    PlayAt(90.0);
    EXPECT_EQ(countDown().text(), "0");
    EXPECT_FLOAT_EQ(countDown().color.g, 0.1f) << "red at 0 s";

    _manager->SetPlayState(PlayState::GAME_RESULT);
    Step();
    EXPECT_FALSE(countDown().gameObject().activeSelf());
}

// Only the first rule that matches a refresh applies, and the burning second
// comes first: a rule burning at 30 s turns the music there instead of
// pulsing, and one burning at 10 s turns it instead of the first tick.
class BurningSecondTest : public NormalBattleTimerTest, public ::testing::WithParamInterface<int> {};

TEST_P(BurningSecondTest, TakesThePlaceOfThePulseOrTheFirstTick) {
    const int burningTime = GetParam();
    EditSheetCell("tabledata/250_BattleRule", 1, "inGameBattleBurningTime", std::to_string(burningTime));
    Reset();
    TableCustomDataManager::ClearTableCustomDataList();
    StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::Training, 1);
    CopyRepositoryFile("effectsound/time_notice_sound.clip");
    CopyRepositoryFile("effectsound/time_count_sound.clip");
    HearEffectSounds();
    InGameUINormalBattleTimer* timer = OpenNewTimer();
    engine::LogCapture log;
    StartBattle(90);
    PlayAt(90.0 - burningTime);
    RunFor(0.2);
    EXPECT_EQ(timer->timeLabel()->text(), TextFormat::Format("{0:00}:{1:00}", {0, burningTime}));
    EXPECT_TRUE(log.Contains("_transitioningBGM : bgm/BGM_TimeAttack_1"));
    EXPECT_EQ(EffectSoundPlays("time_notice_sound"), 1);
    const auto* pulse = timer->timeLabel()->gameObject().GetComponent<engine::TweenColor>();
    EXPECT_FALSE(pulse && pulse->enabled()) << "no red pulse";
    EXPECT_FLOAT_EQ(timer->gameObject().localScale().x, 1) << "the view keeps its size";
    EXPECT_FALSE(timer->countDown()->gameObject().activeSelf()) << "no count-down";
    EXPECT_EQ(EffectSoundPlays("time_count_sound"), 0) << "no tick";
}

INSTANTIATE_TEST_SUITE_P(AtThePulseOrTheFirstTick, BurningSecondTest, ::testing::Values(30, 10));

TEST_F(NormalBattleTimerTest, WaitsUntilNoMoreThan181SecondsAreLeft) {
    _timer->OpenView();
    StartBattle(300);
    PlayAt(100);
    EXPECT_EQ(timeText(), "") << "200 s left";
    PlayAt(120.5);
    EXPECT_EQ(timeText(), "02:59");
}

TEST_F(NormalBattleTimerTest, SkippingTheStartShortensOnlyTheStartGroupTweens) {
    engine::GameObject* view = BuildView();
    engine::GameObject* directing = view->Find("1_Top/100_Directing");
    ASSERT_NE(directing, nullptr);
    auto* start = directing->AddComponent<engine::TweenAlpha>();
    start->tweenGroup = InGameUIBase::START_DIRECTION_TWEENER_GROUP_NO;
    start->delay = 3;
    auto* other = directing->AddComponent<engine::TweenAlpha>();
    other->delay = 3;
    view->AddComponent<InGameUINormalBattleTimer>()->StartDirectionSkip();
    EXPECT_FLOAT_EQ(start->duration, 0.4f);
    EXPECT_FLOAT_EQ(start->delay, 1);
    EXPECT_FLOAT_EQ(other->duration, 1);
    EXPECT_FLOAT_EQ(other->delay, 3);

    // A view without its top anchor changes nothing and fails nothing.
    engine::GameObject::Create("Bare")->AddComponent<InGameUINormalBattleTimer>()->StartDirectionSkip();
}

// The sounds of the last minute: at the burning second the time-attack music
// (looping, from the bundles) and the notice, once; at 30 s the view grows;
// then a tick for each second the count-down shows.
TEST_F(NormalBattleTimerTest, TheBurningSecondSwitchesTheMusicAndEachCountedSecondTicks) {
    CopyRepositoryFile("effectsound/time_notice_sound.clip");
    CopyRepositoryFile("effectsound/time_count_sound.clip");
    HearEffectSounds();
    const auto plays = [](const std::string& name) { return EffectSoundPlays(name); };
    engine::LogCapture log;
    _timer->OpenView();
    StartBattle(90);
    PlayAt(29.0);
    RunFor(1.2);
    EXPECT_FALSE(log.Contains("_transitioningBGM")) << "61 s left";
    EXPECT_EQ(plays("time_notice_sound"), 0);
    PlayAt(30.0);
    RunFor(1.2);
    EXPECT_TRUE(log.Contains("_transitioningBGM : bgm/BGM_TimeAttack_1")) << "the stage's time-attack music";
    EXPECT_EQ(plays("time_notice_sound"), 1);

    PlayAt(60.0);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(_view->localScale().x, 1.05f);
    EXPECT_EQ(plays("time_count_sound"), 0) << "30 s left: no tick yet";
    for (int second = 80; second <= 90; ++second) PlayAt(second);
    EXPECT_EQ(plays("time_count_sound"), 11) << "10, 9, ... 0";
    EXPECT_EQ(plays("time_notice_sound"), 1);
}

TEST_F(NormalBattleTimerTest, AWorldRaidTurnsToTheRaidsTimeAttackMusic) {
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::WorldRaid, 1);
    OpenNewTimer();
    engine::LogCapture log;
    StartBattle(90);
    PlayAt(30.0);
    RunFor(1.2);
    EXPECT_TRUE(log.Contains("_transitioningBGM : bgm/BGM_RaidTimeAttack_1"));
    EXPECT_FALSE(log.Contains("_transitioningBGM : bgm/BGM_TimeAttack_1"));
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Training, 1);
}

}  // namespace

// A kept manager answers while it is the running one: not once released,
// nor once another battle runs, whatever memory the next manager takes.
TEST_F(NormalBattleTimerTest, AKeptManagerAnswersOnlyWhileItRuns) {
    KeptBattleManager kept;
    EXPECT_FALSE(kept.KeepRunning()) << "outside a battle there is none to keep";
    EXPECT_EQ(kept.get(), nullptr);
    StartBattle(180);
    ASSERT_TRUE(kept.KeepRunning());
    BattleManagerBase* first = RunningBattleManager();
    EXPECT_EQ(kept.get(), first);
    BattleController::instance()->ReleaseBattleManager();
    EXPECT_EQ(kept.get(), nullptr);
    for (int battle = 0; battle < 3; ++battle) {
        StartBattle(180);
        EXPECT_EQ(kept.get(), nullptr) << "battle " << battle << " is another one";
        BattleController::instance()->ReleaseBattleManager();
    }
    StartBattle(180);
    ASSERT_TRUE(kept.KeepRunning());
    EXPECT_EQ(kept.get(), RunningBattleManager());
    kept.Clear();
    EXPECT_EQ(kept.get(), nullptr);
}
