#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/Object.h"

namespace engine {
class UILabel;
class UIProgressBar;
class UISprite;
class UIWidget;
}  // namespace engine

namespace krov {

// A level with an experience bar and its "exp/max" text. A new value counts
// up; each level gained fills the bar once at three times the speed, punches
// the gauge and lets the concrete gauge announce it, then the rest of the
// new level's exp fills. Input is blocked under the gauge's key while levels
// are filling; a count that is restarted or stopped lowers its own block.
class LevelInfoGaugeBase : public engine::Component {
public:
    static constexpr float DIRECTION_TIME = 0.75f;
    static constexpr const char* kGainEffect = "GainEffect";
    // Shown with the exp at the maximum level.
    static constexpr int kMaxLevelTextNo = 407;

    void Initialize();
    // Shows the values at once and resets the count-up time.
    void SetData(int currentExp, int currentLevel);
    // Counts to the values after `startDelay`; a hidden gauge draws them at once.
    void UpdateDataWithDirection(int currentExp, int currentLevel, float startDelay);
    // Draws the targets; the values shown before stay where the count left them.
    void StopDirection();
    void SetDirectionTime(float directionTime) { _directionTime = directionTime; }

    engine::UIWidget* uiWidget() const { return _uiWidget; }
    float directionTime() const { return _directionTime; }
    int currentExp() const { return _currentExp; }
    int currentLevel() const { return _currentLevel; }
    const engine::UILabel* valueLabel() const { return _gaugeValueLabel; }
    const engine::UIProgressBar* slider() const { return _gaugeSlider; }
    const engine::UISprite* gaugeSprite() const { return _gaugeSprite; }

protected:
    LevelInfoGaugeBase() = default;
    LevelInfoGaugeBase(std::string expGaugeSpriteName, std::string maxExpGaugeSpriteName)
        : _expGaugeSpriteName(std::move(expGaugeSpriteName)), _maxExpGaugeSpriteName(std::move(maxExpGaugeSpriteName)) {}

    // The input-blocker key held while levels fill; below 0 for none.
    virtual int32_t blockKey() const = 0;
    virtual int ReadMaxLevel() const = 0;
    // The exp that fills `level`; -1 at or above the maximum level. Table
    // failures may escape these two reads: the base catches them.
    virtual int GetMaxExp(int level) const = 0;
    // The concrete gauge's numbered children, found at initialisation; it
    // hands the bar and the value label to BindGauge.
    virtual void InitializeParts(const std::map<int, engine::GameObject*>& parts) = 0;
    // Draws what besides the bar stands for the level drawn.
    virtual void DrawLevel(int level) = 0;
    // Before the filling of levels starts.
    virtual void OnLevelChangeStart(int /*prevLevel*/, int /*currentLevel*/) {}
    // At a level reached: before the shown values move to the targets, and after the punch.
    virtual void OnBeforeLevelReached() {}
    virtual void OnAfterLevelReached() {}

    void OnDisable() override;
    void OnDestroy() override;

    // The bar (a slider with its sprite) and the exp text; either may be absent.
    void BindGauge(engine::GameObject* slider, engine::GameObject* valueLabel);

    int userMaxLevel() const { return _userMaxLevel; }
    engine::UIProgressBar* gaugeSlider() const { return _gaugeSlider; }
    engine::UILabel* gaugeValueLabel() const { return _gaugeValueLabel; }

private:
    engine::Routine GainEffect(float startDelay);
    void SetUI(int currentExp, int currentMaxExp, int currentLevel);
    void PunchValueLabel();
    void SetBlock(bool isBlocked);
    int MaxExpOf(int level) const;

    engine::UIWidget* _uiWidget = nullptr;
    engine::UIProgressBar* _gaugeSlider = nullptr;
    engine::UISprite* _gaugeSprite = nullptr;
    engine::UILabel* _gaugeValueLabel = nullptr;
    std::string _expGaugeSpriteName = "exp_progress";
    std::string _maxExpGaugeSpriteName = "max_exp_progress";
    float _directionTime = DIRECTION_TIME;
    int _currentExp = 0, _currentMaxExp = 0, _currentLevel = 0;
    int _prevExp = 0, _prevMaxExp = 0, _prevLevel = 0;
    int _userMaxLevel = 0;
    bool _isBlocking = false;
    bool _isInitialize = false;
};

}  // namespace krov
