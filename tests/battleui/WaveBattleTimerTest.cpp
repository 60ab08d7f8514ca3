#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleUIFixture.h"
#include "battle/field/BattleRoundData.h"
#include "battle/field/WaveMultiBattleManager.h"
#include "battleui/InGameUIWaveBattleTimer.h"
#include "battleui/ReplayWaveRounds.h"
#include "state/records/replay/ReplayBattleData.h"
#include "wire/protocol/ReplayBattleRecords.h"
#include "framework/enums/PlayMode.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"

namespace {

using namespace krov;

engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->SetParent(parent);
    return child;
}

// A round as a replay records it: times in milliseconds, no scores.
BattleRoundData RecordedRound(int roundNo, int64_t startMs, int64_t endMs) {
    Replay::ReplayBattleRound record;
    record.RoundNo = roundNo;
    record.StartTime = startMs;
    record.EndTime = endMs;
    return BattleRoundData(ReplayBattleRoundData(record));
}

// The sample wave rule: a first wait of 5 s, then waves of 30, 40 and 50 s.
class WaveBattleTimerTest : public testsupport::BattleUIFixture {
protected:
    void SetUp() override {
        BattleUIFixture::SetUp();
        StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::Wave, 2);
        timer = BuildTimer();
        StartBattle(180);
    }
    // The view with its count-down, timer label, marks (four: one more than the waves) and slider, initialised.
    static InGameUIWaveBattleTimer* BuildTimer(int markCount = 4) {
        engine::GameObject* view = engine::GameObject::Create("2_Timer");
        engine::GameObject* countDown = Child(Child(Child(view, "1_Top"), "100_Directing"), "3_CountDown");
        countDown->AddComponent<engine::UILabel>();
        countDown->AddComponent<engine::TweenScale>()->SetEnabled(false);
        engine::GameObject* bottom = Child(Child(view, "2_Bottom"), "100_Directing");
        Child(bottom, "1_Timer")->AddComponent<engine::UILabel>();
        engine::GameObject* gauge = Child(bottom, "2_Gauge");
        engine::GameObject* points = Child(gauge, "1_Points");
        for (int mark = 0; mark < markCount; ++mark) Child(points, (std::to_string(mark) + "_Mark").c_str());
        engine::GameObject* slider = Child(gauge, "2_Slider");
        slider->AddComponent<engine::UISlider>();
        Child(slider, "Thumb");
        auto* built = view->AddComponent<InGameUIWaveBattleTimer>();
        built->Initialize();
        return built;
    }
    // Makes a manager of kind M the running battle's.
    template <class M>
    static M* RunManager() {
        M* running = nullptr;
        BattleController::SingleManagerMaker::Install([&running] {
            auto made = BattleManagerBase::Create<M>();
            running = made.get();
            return made;
        });
        BattleController::instance()->SetBattleManager(PlayMode::SINGLE);
        return running;
    }
    int ShownMarks() const {
        int shown = 0;
        for (engine::GameObject* mark : timer->waveTimerGaugePointList()) shown += mark->activeSelf() ? 1 : 0;
        return shown;
    }
    InGameUIWaveBattleTimer* timer = nullptr;
};

TEST_F(WaveBattleTimerTest, TheRoundsLastFiveSecondsCountDownAndPastTheLastRoundNothingIsLeft) {
    const std::vector<std::shared_ptr<BattleRoundData>> rounds{std::make_shared<BattleRoundData>(RecordedRound(1, 5'000, 65'000))};
    _manager->SetPlayTime(50);
    timer->UpdateUI(0, rounds);
    EXPECT_EQ(timer->timerLabel()->text(), "00:15");
    EXPECT_FALSE(timer->countDown()->gameObject().activeSelf());

    _manager->SetPlayTime(60.2);
    timer->UpdateUI(0, rounds);
    EXPECT_EQ(timer->timerLabel()->text(), "00:04");
    ASSERT_TRUE(timer->countDown()->gameObject().activeSelf());
    EXPECT_EQ(timer->countDown()->text(), "4");

    _manager->SetPlayTime(70);
    timer->UpdateUI(1, rounds);
    EXPECT_EQ(timer->timerLabel()->text(), "00:00");
    EXPECT_EQ(timer->countDown()->text(), "0");

    // A round index below the list (bad battle data) reads no round either.
    _manager->SetPlayTime(50);
    timer->UpdateUI(-1, rounds);
    EXPECT_EQ(timer->timerLabel()->text(), "00:00");
}

// A round the server set ages ahead leaves more seconds than an int holds: the timer shows the most an int holds,
// where the conversion overflowed and read as no time left; one ages behind leaves none.
TEST_F(WaveBattleTimerTest, ARoundEndingAgesAwayShowsTheMostSecondsAnIntHoldsOrNone) {
    struct Case {
        int64_t endMs;
        const char* label;
    };
    for (const Case& c : {Case{10'000'000'000'000, "35791394:07"}, Case{9'007'199'254'740'991, "35791394:07"},
                          Case{-10'000'000'000'000, "00:00"}}) {
        const std::vector<std::shared_ptr<BattleRoundData>> rounds{std::make_shared<BattleRoundData>(RecordedRound(1, 5'000, c.endMs))};
        _manager->SetPlayTime(50);
        timer->UpdateUI(0, rounds);
        EXPECT_EQ(timer->timerLabel()->text(), c.label) << c.endMs;
    }
}

TEST_F(WaveBattleTimerTest, MarksShowAsTheWavesPassAndTheGaugeFillsInUnderHalfASecond) {
    timer->OpenView();
    timer->UpdateWaveTimerGaugeUI(3);
    EXPECT_EQ(ShownMarks(), 0) << "before the first wave the target is negative";
    timer->UpdateWaveTimerGaugeUI(45);  // 40 of 120 s: a third
    EXPECT_EQ(ShownMarks(), 2) << "marks 0 and 1 (1/3 >= 1/3 x 0.99)";
    RunFor(0.2);
    EXPECT_GT(timer->waveTimerGaugeSlider()->value(), 0.0f);
    EXPECT_LT(timer->waveTimerGaugeSlider()->value(), 1.0f / 3);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(timer->waveTimerGaugeSlider()->value(), 1.0f / 3);
    timer->UpdateWaveTimerGaugeUI(125);
    EXPECT_EQ(ShownMarks(), 4);
}

// The thumb follows the value drawn in every frame of the fill, the last one too.
TEST_F(WaveBattleTimerTest, TheThumbShowsWhenAFillEndsInItsFirstFrame) {
    timer->OpenView();
    engine::GameObject* thumb = timer->waveTimerGaugeSlider()->gameObject().Find("Thumb");
    ASSERT_FALSE(thumb->activeSelf());
    timer->UpdateWaveTimerGaugeUI(45);
    Step(1);
    EXPECT_FLOAT_EQ(timer->waveTimerGaugeSlider()->value(), 1.0f / 3);
    EXPECT_TRUE(thumb->activeSelf());
}

// A gauge whose template has fewer marks than the waves need lights the
// marks it has and no more, instead of reaching past its list.
TEST_F(WaveBattleTimerTest, AGaugeWithFewerMarksThanWavesLightsTheMarksItHas) {
    InGameUIWaveBattleTimer* gauge = BuildTimer(2);
    gauge->OpenView();
    gauge->UpdateWaveTimerGaugeUI(125);
    const auto& marks = gauge->waveTimerGaugePointList();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_TRUE(marks[0]->activeSelf());
    EXPECT_TRUE(marks[1]->activeSelf());
    RunFor(0.6);
    EXPECT_FLOAT_EQ(gauge->waveTimerGaugeSlider()->value(), 1.0f);
}

// A battle that plays back recorded rounds, as a wave replay does.
class RecordedRoundsManager : public testsupport::TimedManager, public ReplayWaveRounds {
public:
    const std::optional<std::vector<BattleRoundData>>& battleRoundInfoList() const override { return rounds; }
    int currentRoundIndex() const override { return 0; }
    std::optional<std::vector<BattleRoundData>> rounds;
};

TEST_F(WaveBattleTimerTest, ItsRoutineRefreshesEveryHalfSecondWhilePlayingAndEndsAtTheResult) {
    RecordedRoundsManager* replay = RunManager<RecordedRoundsManager>();
    ASSERT_NE(replay, nullptr);
    StorageBattle::instance().SetPlayMode(PlayMode::REPLAY);
    replay->battleTimer().SetTimerForSingle(180'000, 0);
    replay->rounds = std::vector<BattleRoundData>{RecordedRound(1, 5'000, 65'000)};
    replay->SetPlayTime(50);
    replay->SetPlayState(PlayState::WAIT);
    timer->OpenView();
    RunFor(0.6);
    EXPECT_EQ(timer->timerLabel()->text(), "") << "nothing while the battle waits";

    replay->SetPlayState(PlayState::PLAYING);
    RunFor(0.5);
    EXPECT_TRUE(timer->isUpdateReplayType());
    EXPECT_EQ(timer->timerLabel()->text(), "00:15");
    replay->SetPlayTime(60.2);
    RunFor(0.2);
    EXPECT_EQ(timer->timerLabel()->text(), "00:15") << "the next refresh is half a second on";
    RunFor(0.4);
    EXPECT_EQ(timer->timerLabel()->text(), "00:04");
    EXPECT_TRUE(timer->countDown()->gameObject().activeSelf());

    replay->SetPlayState(PlayState::GAME_RESULT);
    RunFor(0.6);
    EXPECT_FALSE(timer->countDown()->gameObject().activeSelf());
    replay->SetPlayState(PlayState::PLAYING);
    replay->SetPlayTime(62.5);
    RunFor(1.0);
    EXPECT_EQ(timer->timerLabel()->text(), "00:04") << "the routine has ended";
    StorageBattle::instance().SetPlayMode(PlayMode::SINGLE);
}

// A live wave battle whose rounds the test sets.
class LiveRoundsManager : public WaveMultiBattleManager {
public:
    void UpdateBattle() override {}
    void Play(std::vector<std::shared_ptr<BattleRoundData>> rounds) {
        _battleRoundInfoList = std::move(rounds);
        _playState = PlayState::PLAYING;
    }
};

// Under a replay the timer counts the replay's rounds only: a manager that is
// not a replay's leaves it unread, and the timer still knows it is a replay's.
TEST_F(WaveBattleTimerTest, UnderAReplayALiveWaveBattlesRoundsAreNotRead) {
    LiveRoundsManager* live = RunManager<LiveRoundsManager>();
    ASSERT_NE(live, nullptr);
    live->battleTimer().SetTimerForSingle(180'000, 0);
    live->battleTimer().SetPlayTime(50 * static_cast<int64_t>(BattleTimer::TICKS_PER_SECOND));
    live->Play({std::make_shared<BattleRoundData>(RecordedRound(1, 5'000, 65'000))});
    StorageBattle::instance().SetPlayMode(PlayMode::REPLAY);
    timer->OpenView();
    RunFor(0.6);
    EXPECT_TRUE(timer->isUpdateReplayType());
    EXPECT_EQ(timer->timerLabel()->text(), "");

    StorageBattle::instance().SetPlayMode(PlayMode::SINGLE);
    InGameUIWaveBattleTimer* liveTimer = BuildTimer();
    liveTimer->OpenView();
    RunFor(0.6);
    EXPECT_FALSE(liveTimer->isUpdateReplayType());
    EXPECT_EQ(liveTimer->timerLabel()->text(), "00:15") << "outside a replay the live rounds count";
}

// A rule without a wave row has no waves and no length to divide by: the
// gauge stays empty and only the first mark shows, where a division by zero
// would fill the slider with an infinite value and light every mark.
TEST_F(WaveBattleTimerTest, WithoutAWaveRowTheGaugeStaysEmptyInsteadOfDividingByZero) {
    StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::Training, 1);
    InGameUIWaveBattleTimer* bare = BuildTimer();
    bare->OpenView();
    bare->UpdateWaveTimerGaugeUI(30);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(bare->waveTimerGaugeSlider()->value(), 0.0f);
    const auto& marks = bare->waveTimerGaugePointList();
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_TRUE(marks[0]->activeSelf());
    for (size_t k = 1; k < marks.size(); ++k) EXPECT_FALSE(marks[k]->activeSelf()) << k;
}

}  // namespace
