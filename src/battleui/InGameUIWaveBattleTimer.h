#pragma once

#include <memory>
#include <vector>

#include "battleui/InGameUIBattleTimerBase.h"

namespace engine {
class GameObject;
class TweenScale;
class UILabel;
class UISlider;
}  // namespace engine

namespace krov {

class BattleRoundData;
class TableWaveData;
class WaitForSeconds;

// The timer of wave battles: the time left in the current round, a
// count-down for its last 5 s and a gauge with one mark per wave that fills
// as the waves pass.
class InGameUIWaveBattleTimer : public InGameUIBattleTimerBase {
public:
    enum class Parts : int { kTimerLabel = 1, kWaveTimerGauge = 2, kCountDown = 3 };
    enum class WaveTimerGaugeParts : int { kPointParent = 1, kGaugeSlider = 2 };
    static constexpr int kCountDownSeconds = 5;
    static constexpr const char* kGaugeRoutine = "GaugeIncreaseSequance";

    void UpdateUI(int currentRoundIndex, const std::vector<std::shared_ptr<BattleRoundData>>& battleRoundInfoList);
    // The same for the rounds of a replay.
    void UpdateUI(int currentRoundIndex, const std::vector<BattleRoundData>& battleRoundInfoList);
    void UpdateWaveTimerGaugeUI(double currentPlayTime);

    const engine::UILabel* timerLabel() const { return _timerLabel; }
    const engine::UILabel* countDown() const { return _countDown; }
    const engine::UISlider* waveTimerGaugeSlider() const { return _waveTimerGaugeSlider; }
    const std::vector<engine::GameObject*>& waveTimerGaugePointList() const { return _waveTimerGaugePointList; }
    bool isUpdateReplayType() const { return _isUpdateReplayType; }

protected:
    void OnInitialize() override;
    engine::Routine UpdateTimer() override;

private:
    engine::Routine GaugeIncreaseSequance(float targetValue);
    // Shows the time left in the round; none (past the last round) leaves 0.
    void UpdateRoundLeftTime(const BattleRoundData* round);

    engine::UILabel* _timerLabel = nullptr;
    engine::UILabel* _countDown = nullptr;
    engine::TweenScale* _countDownTweenScale = nullptr;
    engine::GameObject* _waveTimerGaugeParent = nullptr;
    engine::GameObject* _waveTimerGaugePointParent = nullptr;
    std::vector<engine::GameObject*> _waveTimerGaugePointList;
    engine::UISlider* _waveTimerGaugeSlider = nullptr;
    // The slider's "Thumb" child, shown once the gauge is above 0.
    engine::GameObject* _waveTimerGaugeThumb = nullptr;
    std::shared_ptr<const TableWaveData> _waveTableData;
    int _totalWaveCount = 0;
    int _totalProgressionTime = 0;
    float _sliderValuePerWave = 0;
    float _timerUpdateDelay = 0.5f;
    float _gaugeIncreaseTime = 0.495f;
    std::shared_ptr<const WaitForSeconds> _waitTime;
    int _currentLeftTime = 0;
    int _prevLeftTime = 0;
    bool _isUpdateReplayType = false;
};

}  // namespace krov
