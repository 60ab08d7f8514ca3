/*
 * Turns the running battle's play time into a round clock, a closing count-down and a wave gauge.
 * A routine waits for the battle, picks the round list of a replay or of a live wave battle, and
 * refreshes the view every _timerUpdateDelay while the battle is playing. Both UpdateUI overloads
 * reduce their list to one round pointer, from which UpdateRoundLeftTime writes the labels before
 * handing the play time to the gauge. The gauge is animated by a second routine that is restarted
 * at each refresh, so its fill time has to stay below the refresh delay for it to reach its
 * target.
 */
#include "battleui/InGameUIWaveBattleTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/field/BattleController.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/field/BattleRoundData.h"
#include "battle/field/WaveMultiBattleManager.h"
#include "battleui/ReplayWaveRounds.h"
#include "battleui/RunningBattle.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/YieldUtil.h"
#include "framework/enums/PlayMode.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableWave.h"

namespace krov {

namespace {
constexpr const char* kThumbName = "Thumb";
// A mark lights slightly before its exact place: with 4 waves, mark 2 stands at 0.5 and lights
// from 0.495.
constexpr float kMarkTolerance = 0.99f;
}  // namespace

void InGameUIWaveBattleTimer::OnInitialize() {
    InGameUIBattleTimerBase::OnInitialize();
    if (engine::GameObject* top = anchors().topDirectingParent()) {
        auto parts = TREE::GetChildList<engine::GameObject>(top);
        if ((_countDown = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kCountDown)))) {
            _countDownTweenScale = _countDown->gameObject().GetComponent<engine::TweenScale>();
            _countDown->gameObject().SetActive(false);
        }
    }
    if (engine::GameObject* bottom = anchors().bottomDirectingParent()) {
        auto parts = TREE::GetChildList<engine::GameObject>(bottom);
        _timerLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kTimerLabel));
        _waveTimerGaugeParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kWaveTimerGauge));
    }
    if (_waveTimerGaugeParent) {
        auto gauge = TREE::GetChildList<engine::GameObject>(_waveTimerGaugeParent);
        _waveTimerGaugePointParent = PartOf<engine::GameObject>(gauge, static_cast<int>(WaveTimerGaugeParts::kPointParent));
        if ((_waveTimerGaugeSlider = PartOf<engine::UISlider>(gauge, static_cast<int>(WaveTimerGaugeParts::kGaugeSlider)))) {
            _waveTimerGaugeSlider->SetValue(0);
            if ((_waveTimerGaugeThumb = _waveTimerGaugeSlider->gameObject().Find(kThumbName)))
                _waveTimerGaugeThumb->SetActive(false);
        }
    }
    // The list index is what UpdateWaveTimerGaugeUI takes as the mark's number, so the points must
    // keep the order of their child numbers.
    if (_waveTimerGaugePointParent)
        for (const auto& [number, point] : TREE::GetChildList<engine::GameObject>(_waveTimerGaugePointParent)) {
            point->SetActive(false);
            _waveTimerGaugePointList.push_back(point);
        }
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    _waveTableData = rule ? TableWave::GetDataShared(rule->no()) : nullptr;
    if (_waveTableData) {
        _totalWaveCount = _waveTableData->waveCount();
        _totalProgressionTime = WaveTotalProgressionTime(*_waveTableData);
    }
    // Without a wave table the count is 0 and the division is skipped; 4 waves give 0.25 of the
    // slider each.
    _sliderValuePerWave = _totalWaveCount > 0 ? 1.0f / static_cast<float>(_totalWaveCount) : 0;
    _waitTime = YieldUtil::GetWaitForSeconds(_timerUpdateDelay);
    _currentLeftTime = _prevLeftTime = 0;
    gameObject().SetActive(false);
}

engine::Routine InGameUIWaveBattleTimer::UpdateTimer() {
    KeptBattleManager kept;
    while (!kept.KeepRunning()) co_await engine::NextFrame();
    BattleManagerBase* manager = kept.get();
    _isUpdateReplayType = StorageBattle::instance().playMode() == PlayMode::REPLAY;
    // At most one of the two pointers is set, by play mode. If the manager is of neither type, the
    // loop keeps polling but refreshes nothing.
    const auto* replay = _isUpdateReplayType ? dynamic_cast<const ReplayWaveRounds*>(manager) : nullptr;
    auto* wave = _isUpdateReplayType ? nullptr : dynamic_cast<WaveMultiBattleManager*>(manager);
    while (kept.get()) {
        if (manager->playState() == PlayState::GAME_RESULT) {
            if (_countDown) _countDown->gameObject().SetActive(false);
            co_return;
        }
        if (manager->playState() == PlayState::PLAYING) {
            if (replay && replay->battleRoundInfoList())
                UpdateUI(replay->currentRoundIndex(), *replay->battleRoundInfoList());
            else if (wave && wave->battleRoundInfoList())
                UpdateUI(wave->currentRoundIndex(), *wave->battleRoundInfoList());
        }
        co_await *_waitTime;
    }
}

void InGameUIWaveBattleTimer::UpdateUI(int currentRoundIndex,
                                       const std::vector<std::shared_ptr<BattleRoundData>>& battleRoundInfoList) {
    // An index one past the end, as after the last round, becomes a null round and shows 00:00.
    const bool inList = currentRoundIndex >= 0 && currentRoundIndex < static_cast<int>(battleRoundInfoList.size());
    UpdateRoundLeftTime(inList ? battleRoundInfoList[static_cast<size_t>(currentRoundIndex)].get() : nullptr);
}

void InGameUIWaveBattleTimer::UpdateUI(int currentRoundIndex, const std::vector<BattleRoundData>& battleRoundInfoList) {
    const bool inList = currentRoundIndex >= 0 && currentRoundIndex < static_cast<int>(battleRoundInfoList.size());
    UpdateRoundLeftTime(inList ? &battleRoundInfoList[static_cast<size_t>(currentRoundIndex)] : nullptr);
}

void InGameUIWaveBattleTimer::UpdateRoundLeftTime(const BattleRoundData* round) {
    BattleManagerBase* manager = RunningBattleManager();
    if (!manager) return;
    const double playTime = manager->battleTimer().playTimeSecond();
    int left = 0;
    if (round) {
        // Ticks are ten million to the second. An end at 900,000,000 ticks is second 90; at play
        // time 84.3 the 5.7 s left are cut to 5. A round already over is clamped to 0.
        const int64_t endSeconds = round->endTimeTicks() / 10'000'000;
        // A round the server set ages ahead leaves more seconds than an int holds: the most it holds is shown.
        const double whole = std::trunc(static_cast<double>(endSeconds) - playTime);
        left = static_cast<int>(std::clamp(whole, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
    }
    // Past the last round nothing is left to count.
    if (left > kCountDownSeconds) {
        if (_countDown) _countDown->gameObject().SetActive(false);
    } else {
        _currentLeftTime = left;
        // Refreshes come about twice a second, so the tween is replayed just when the whole second
        // changes; without the comparison a number would animate twice.
        if (_currentLeftTime != _prevLeftTime && _countDown) {
            _countDown->SetText(std::to_string(left));
            _countDown->gameObject().SetActive(true);
            if (_countDownTweenScale) {
                _countDownTweenScale->ResetToBeginning();
                _countDownTweenScale->PlayForward();
            }
        }
        _prevLeftTime = _currentLeftTime;
    }
    if (_timerLabel) _timerLabel->SetText(TextFormat::Format("{0:00}:{1:00}", {left / 60, left % 60}));
    UpdateWaveTimerGaugeUI(playTime);
}

void InGameUIWaveBattleTimer::UpdateWaveTimerGaugeUI(double currentPlayTime) {
    const double firstWait = _waveTableData ? _waveTableData->firstWaveStartWaitTime() : 0;
    // With a first wait of 10 s and a total of 200 s, play time 60 gives 50 / 200 = 0.25. During
    // the first wait the value is below 0, which keeps mark 0 dark too.
    const float target =
        _totalProgressionTime > 0 ? static_cast<float>((currentPlayTime - firstWait) / _totalProgressionTime) : 0;
    // The previous fill is stopped first, or two routines would write the slider in the same
    // frame.
    StopRoutine(kGaugeRoutine);
    StartRoutine(GaugeIncreaseSequance(target), kGaugeRoutine);
    // Up to one mark more than there are waves can light: mark 0 for the start and mark k for the
    // end of wave k.
    for (int k = 0; k <= _totalWaveCount && k < static_cast<int>(_waveTimerGaugePointList.size()); ++k)
        _waveTimerGaugePointList[static_cast<size_t>(k)]->SetActive(target >= _sliderValuePerWave * static_cast<float>(k) * kMarkTolerance);
}

engine::Routine InGameUIWaveBattleTimer::GaugeIncreaseSequance(float targetValue) {
    if (targetValue == 0 || !_waveTimerGaugeSlider) co_return;
    // Starting from the slider's present value lets a restarted fill go on without a jump. From
    // 0.25 to 0.30, a fifth of the fill time gives 0.26.
    const float start = _waveTimerGaugeSlider->value();
    const float diff = targetValue - start;
    float t = 0;
    while (true) {
        co_await engine::NextFrame();
        t += engine::Engine::Current().deltaTime();
        const float value = start + diff * t / _gaugeIncreaseTime;
        _waveTimerGaugeSlider->SetValue(value);
        if (_waveTimerGaugeThumb) _waveTimerGaugeThumb->SetActive(value > 0);
        if (t >= _gaugeIncreaseTime) break;
    }
    // The last frame usually runs past the fill time and so past the target; the exact value is
    // set to end on it.
    _waveTimerGaugeSlider->SetValue(targetValue);
}

}  // namespace krov
