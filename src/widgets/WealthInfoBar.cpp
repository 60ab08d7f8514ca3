/*
 * Shows a quantity on a label and counts it to a new value in a routine. _currentValue is the
 * target and _prevValue the number a count starts from: SetData sets both, while the routine moves
 * _prevValue up to the target only at its end. A new count first stops the one before it, and
 * disabling an initialized bar stops it as well, which leaves the label on the target and the
 * scale at one.
 */
#include "widgets/WealthInfoBar.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "widgets/GainPunch.h"

namespace krov {

namespace {
constexpr engine::Vec3 kPunchPeak{1.1f, 0.8f, 1.0f};
}  // namespace

void WealthInfoBar::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _uiWidget = gameObject().GetComponent<engine::UIWidget>();
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _gaugeValueLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kValueLabel));
    _plusButton = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::kPlusButton));
    if (_plusButton) {
        engine::Ref<WealthInfoBar> self(this);
        _plusButton->onClick.Add([self] {
            if (self) self->PlusButtonClick();
        });
    }
}

void WealthInfoBar::SetData(uint64_t currentQuantity, uint64_t displayMaxValue) {
    Initialize();
    gameObject().SetLocalScale(engine::Vec3::One());
    _currentValue = _prevValue = currentQuantity;
    _directionTime = DIRECTION_TIME;
    _displayMaxValue = displayMaxValue;
    SetUI(currentQuantity);
}

void WealthInfoBar::UpdateDataWithDirection(uint64_t currentValue, float startDelay) {
    // Compared with the target, not with the number on the label, so repeating a target leaves its
    // running count alone.
    if (currentValue == _currentValue) return;
    StopDirection();
    _currentValue = currentValue;
    gameObject().SetLocalScale(engine::Vec3::One());
    // The stop above still wrote the old target; this one comes after the assignment and writes
    // the new value. _prevValue stays as it was, so the next visible count starts from the older
    // number.
    if (!gameObject().activeInHierarchy()) {
        StopDirection();
        return;
    }
    StartRoutine(GainEffect(startDelay), kGainEffect);
}

void WealthInfoBar::StopDirection() {
    StopRoutine(kGainEffect);
    // Every tween of the bar stops here, not only the punch's. A tween of the
    // bar's own layout stays on it, stopped; a punch, which would have gone
    // at its end, goes now.
    for (auto* tween : gameObject().GetComponents<engine::UITweener>()) {
        tween->SetEnabled(false);
        if (tween->destroyOnFinish) engine::Engine::Current().Destroy(tween);
    }
    gameObject().SetLocalScale(engine::Vec3::One());
    SetUI(_currentValue);
}

void WealthInfoBar::PlusButtonClick() {
    if (_plusButtonClickAction) _plusButtonClickAction();
}

void WealthInfoBar::SetPlusButtonActive(bool isActive) {
    Initialize();
    if (_plusButton) _plusButton->gameObject().SetActive(isActive);
}

void WealthInfoBar::OnDisable() {
    // A bar that was never initialized has no count to stop, and its tweens and scale are left
    // alone.
    if (_isInitialize) StopDirection();
}

engine::Routine WealthInfoBar::GainEffect(float startDelay) {
    if (_prevValue == _currentValue) {
        SetUI(_currentValue);
        co_return;
    }
    co_await engine::WaitSeconds(startDelay);
    const bool isMinusDirection = _currentValue < _prevValue;
    // The difference is held in 32 bits; the end of the count shows the exact value.
    const auto directionValue = static_cast<int32_t>(std::max(_currentValue, _prevValue) - std::min(_currentValue, _prevValue));
    float t = 0;
    uint64_t previousDisplayValue = 0;
    while (t < 1) {
        // The clamp makes the last step land on exactly 1. Counting from 100 to 200 in 0.75
        // seconds, a frame of 0.375 seconds gives t = 0.5 and shows 150.
        t = std::clamp(t + engine::Engine::Current().deltaTime() / _directionTime, 0.0f, 1.0f);
        const auto step = static_cast<int64_t>(static_cast<float>(directionValue) * t);
        const uint64_t shown = isMinusDirection ? _prevValue - step : _prevValue + step;
        // Frames that land on the same whole number neither rewrite the label nor start another
        // punch.
        if (shown != previousDisplayValue) {
            previousDisplayValue = shown;
            SetUI(shown);
            if (_prevValue < _currentValue) PlayGainPunch(gameObject(), gameObject(), kPunchPeak);
        }
        co_await engine::NextFrame();
    }
    // Reached only by a count that ran to its end. One from 100 to 200 that is broken off leaves
    // 100 here, and the next count starts there.
    _prevValue = _currentValue;
    SetUI(_currentValue);
}

void WealthInfoBar::SetUI(uint64_t quantity) {
    if (!_gaugeValueLabel) return;
    std::string text = Util::GetPriceStringFromValue(quantity);
    // A maximum of 0 means that there is none, and the quantity stands alone.
    if (_displayMaxValue != 0) text += "/" + Util::GetPriceStringFromValue(_displayMaxValue);
    _gaugeValueLabel->SetText(std::move(text));
}

}  // namespace krov
