#pragma once

#include <cstdint>
#include <functional>

#include "engine/Object.h"

namespace engine {
class UIButton;
class UILabel;
class UIWidget;
}  // namespace engine

namespace krov {

// One quantity of wealth as a number, optionally "/" and a maximum, with an
// optional plus button. A new value counts up (or down) from the last one
// that was fully shown over the count-up time, punching on every rise.
class WealthInfoBar : public engine::Component {
public:
    enum class Parts : int { kValueLabel = 2, kPlusButton = 5 };
    static constexpr float DIRECTION_TIME = 0.75f;
    static constexpr const char* kGainEffect = "GainEffect";

    void Initialize();
    // Shows the quantity at once and resets the count-up time.
    void SetData(uint64_t currentQuantity, uint64_t displayMaxValue);
    // Counts to the value after `startDelay`; a hidden bar shows it at once.
    void UpdateDataWithDirection(uint64_t currentValue, float startDelay);
    void StopDirection();
    void SetDirectionTime(float directionTime) { _directionTime = directionTime; }
    void SetPlusButtonAction(std::function<void()> plusButtonAction) { _plusButtonClickAction = std::move(plusButtonAction); }
    void PlusButtonClick();
    void SetPlusButtonActive(bool isActive);

    engine::UIWidget* uiWidget() const { return _uiWidget; }
    engine::UIButton* plusButton() const { return _plusButton; }
    const engine::UILabel* valueLabel() const { return _gaugeValueLabel; }
    float directionTime() const { return _directionTime; }
    uint64_t currentValue() const { return _currentValue; }

protected:
    void OnDisable() override;

private:
    engine::Routine GainEffect(float startDelay);
    void SetUI(uint64_t quantity);

    engine::UIWidget* _uiWidget = nullptr;
    engine::UILabel* _gaugeValueLabel = nullptr;
    engine::UIButton* _plusButton = nullptr;
    float _directionTime = DIRECTION_TIME;
    uint64_t _currentValue = 0;
    uint64_t _prevValue = 0;
    uint64_t _displayMaxValue = 0;
    std::function<void()> _plusButtonClickAction;
    bool _isInitialize = false;
};

}  // namespace krov
