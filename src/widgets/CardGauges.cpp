/*
 * Draws the card quantity gauge and the card rank gauge and animates their numbers. SetData stores
 * the same values as target and as shown, then draws at once. The update methods change only the
 * target and start CountUp, which moves the shown _prev fields towards it frame by frame. They do
 * not call Initialize themselves, so SetData or SetPlunderData has to come first. On an inactive
 * object no count starts and the target is drawn directly.
 */
#include "widgets/CardGauges.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "tables/battle/CardSideTables.h"
#include "widgets/GainPunch.h"

namespace krov {
namespace {

constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }
constexpr engine::Color kBlueOutline = Rgb(0, 100, 144);
constexpr engine::Color kGreenOutline = Rgb(36, 99, 26);
constexpr engine::Color kMaxOutline = Rgb(188, 81, 52);
constexpr engine::Color kLoseOutline = Rgb(150, 0, 50);

void SetLabelState(engine::UILabel* label, const std::string& text, engine::Color outline) {
    if (!label) return;
    label->SetText(text);
    label->effectColor = outline;
}

// A bar of current out of max (the bar clamps to full); 0 out of 0 would
// leave the bar undefined, so it stays empty.
float Fraction(float current, int max) {
    // 12 of 20 gives 0.6. A positive amount over a max of 0 gives infinity, which is not NaN and
    // so passes through as a full bar.
    const float value = current / static_cast<float>(max);
    return std::isnan(value) ? 0.f : value;
}

int StepOf(float value) { return static_cast<int>(std::ceil(value)); }

}  // namespace

// ---- CardInfoGauge

void CardInfoGauge::Initialize() {
    // SetData calls this every time, so the parts are looked up on the first call only.
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _uiWidget = gameObject().GetComponent<engine::UIWidget>();
    _gaugeSlider = PartOf<engine::UIProgressBar>(parts, static_cast<int>(Parts::kSlider));
    // The sprite to recolour is the one on the bar's foreground; without a bar or a foreground,
    // the slider object's own sprite is taken.
    if (_gaugeSlider && _gaugeSlider->foreground)
        _gaugeSliderForeground = _gaugeSlider->foreground->GetComponent<engine::UISprite>();
    else if (auto* slider = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kSlider)))
        _gaugeSliderForeground = slider->GetComponent<engine::UISprite>();
    _gaugeValueLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kValueLabel));
    _upgradeAbleFX = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kUpgradeFX));
    _arrowSprite = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kArrow));
    if (auto* arrow = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kArrow)))
        for (auto* tweener : arrow->GetComponents<engine::UITweener>()) _arrowTweeners.emplace_back(tweener);
    // SetArrowTweenersEnable returns early when the state already matches. Setting the flag to
    // true first makes the next call really switch the tweeners off.
    _isUpgradeAbleTweenActivate = true;
    SetArrowTweenersEnable(false);
}

void CardInfoGauge::SetData(int currentQuantity, int maxQuantity, bool isMaxLevel, bool isUpgradeAbleFxActive,
                            bool isUpgradeAbleTweenActive) {
    Initialize();
    gameObject().SetLocalScale(engine::Vec3::One());
    // With shown and target equal there is nothing to count. SetData with 10 followed by an update
    // to 12 counts from 10 to 12.
    _currentQuantity = _prevQuantity = currentQuantity;
    _maxQuantity = maxQuantity;
    _isMaxLevel = isMaxLevel;
    _isUpgradeAbleFxActive = isUpgradeAbleFxActive;
    _isUpgradeAbleTweenActive = isUpgradeAbleTweenActive;
    // Each SetData restores the default duration, so a custom SetDirectionTime has to be called
    // after it.
    _directionTime = DIRECTION_TIME;
    SetUI(_currentQuantity);
}

void CardInfoGauge::UpdateDataWithDirection(int currentQuantity, bool isUpgradeAbleFxActive,
                                            bool isUpgradeAbleTweenActive, float startDelay) {
    // An unchanged quantity leaves everything as it is, the two flags passed along with it
    // included.
    if (currentQuantity == _currentQuantity) return;
    // Ends the running count before the target changes; _prevQuantity keeps the number it had
    // reached, and the new count starts there.
    StopDirection();
    _currentQuantity = currentQuantity;
    _isUpgradeAbleFxActive = isUpgradeAbleFxActive;
    _isUpgradeAbleTweenActive = isUpgradeAbleTweenActive;
    gameObject().SetLocalScale(engine::Vec3::One());
    if (!gameObject().activeInHierarchy()) {
        // Here the target is already the new one, so this draws the final state without a count.
        StopDirection();
        return;
    }
    StartRoutine(CountUp(startDelay, false, false), "GainEffect");
}

void CardInfoGauge::StopDirection() {
    StopRoutine("GainEffect");
    SetUI(_currentQuantity);
}

void CardInfoGauge::SetPlunderData(int currentQuantity, int maxQuantity, bool isWin) {
    SetData(currentQuantity, maxQuantity, false, false, false);
    // SetData has just drawn the ordinary form; this draws the win or lose look over it, so the
    // order matters.
    SetPlunderUI(_currentQuantity, _maxQuantity, isWin);
}

void CardInfoGauge::PlunderUpdateDataWithDirection(int currentQuantity, bool isWin, float startDelay) {
    if (currentQuantity == _currentQuantity) return;
    _currentQuantity = currentQuantity;
    _isUpgradeAbleFxActive = false;
    _isUpgradeAbleTweenActive = false;
    gameObject().SetLocalScale(engine::Vec3::One());
    if (!gameObject().activeInHierarchy()) {
        SetPlunderUI(_currentQuantity, _maxQuantity, isWin);
        return;
    }
    // The win or lose count is started without a name, so it cannot be stopped by name as
    // "GainEffect" is.
    StopAllRoutines();
    StartRoutine(CountUp(startDelay, true, isWin));
}

void CardInfoGauge::SetUI(int current, int max, bool isMaxLevel, bool isUpgradeAbleFxActive,
                          bool isUpgradeAbleTweenActive) {
    const std::string_view* bar = &UPGRADE_DEACTIVATE_SLIDER;
    const std::string_view* arrow = &UPGRADE_DEACTIVATE_ARROW;
    engine::Color outline = kBlueOutline;
    bool fx = false;
    bool tween = false;
    float value = Fraction(static_cast<float>(current), max);
    // The top level comes first and wins over the quantities: the bar is full and both effects
    // stay off, whatever flags were passed. The label still shows the two numbers.
    if (isMaxLevel) {
        bar = &MAX_LEVEL_CARD_SLIDER;
        arrow = &MAX_LEVEL_IMAGE;
        outline = kMaxOutline;
        value = 1;
    } else if (current >= max) {
        // Only here do the two effect flags count. 25 of 20 gives a value of 1.25, drawn as a full
        // bar with the label "25/20", while 12 of 20 keeps the blue defaults and a bar at 0.6.
        bar = &UPGRADE_ACTIVATE_SLIDER;
        arrow = &UPGRADE_ACTIVATE_ARROW;
        outline = kGreenOutline;
        fx = isUpgradeAbleFxActive;
        tween = isUpgradeAbleTweenActive;
    }
    if (_gaugeSliderForeground) _gaugeSliderForeground->spriteName = std::string(*bar);
    SetBarValue(value);
    SetLabelState(_gaugeValueLabel.get(), std::to_string(current) + "/" + std::to_string(max), outline);
    if (_arrowSprite) _arrowSprite->spriteName = std::string(*arrow);
    if (_upgradeAbleFX) _upgradeAbleFX->SetActive(fx);
    SetArrowTweenersEnable(tween);
}

void CardInfoGauge::SetPlunderUI(int current, int max, bool isWin) {
    if (_gaugeSliderForeground)
        _gaugeSliderForeground->spriteName = std::string(isWin ? UPGRADE_DEACTIVATE_SLIDER : PlUNDER_LOSE_SLIDER);
    // On a loss the arrow keeps the sprite the last SetUI gave it.
    if (isWin && _arrowSprite) _arrowSprite->spriteName = std::string(UPGRADE_DEACTIVATE_ARROW);
    SetBarValue(Fraction(static_cast<float>(current), max));
    SetLabelState(_gaugeValueLabel.get(), std::to_string(current) + "/" + std::to_string(max),
                  isWin ? kBlueOutline : kLoseOutline);
    if (_upgradeAbleFX) _upgradeAbleFX->SetActive(false);
    SetArrowTweenersEnable(true);
}

void CardInfoGauge::SetArrowTweenersEnable(bool isEnable) {
    // SetUI runs on every step of a count; without this check each step would throw the arrow
    // animation back to its start.
    if (_arrowTweeners.empty() || _isUpgradeAbleTweenActivate == isEnable) return;
    _isUpgradeAbleTweenActivate = isEnable;
    for (auto& tweener : _arrowTweeners) {
        if (!tweener) continue;
        tweener->PlayForward();
        tweener->ResetToBeginning();
        // Set last, so that this decides whether the tweener runs, whatever the two calls before
        // did to it.
        tweener->SetEnabled(isEnable);
    }
}

void CardInfoGauge::SetBarValue(float value) {
    if (_gaugeSlider) _gaugeSlider->SetValue(value);
}

engine::Routine CardInfoGauge::CountUp(float startDelay, bool plunder, bool isWin) {
    auto draw = [this, plunder, isWin](int quantity) {
        if (plunder)
            SetPlunderUI(quantity, _maxQuantity, isWin);
        else
            SetUI(quantity);
    };
    // When the shown number is already at the target, the start delay and the loop are skipped and
    // only the final draw is done.
    if (_prevQuantity != _currentQuantity) {
        co_await engine::WaitSeconds(startDelay);
        // The start is held apart because _prevQuantity changes inside the loop, while every frame
        // interpolates from the same origin.
        const int start = _prevQuantity;
        float t = 0;
        while (t < 1) {
            // Capped at 1 so that the last frame lands on the target even after a long frame. With
            // a duration of 0.75 seconds, a frame of 0.03 adds 0.04.
            t = std::min(1.f, t + engine::Time::deltaTime() / _directionTime);
            const float value = static_cast<float>(start) + static_cast<float>(_currentQuantity - start) * t;
            const int step = StepOf(value);
            // Label and punch react only to a new whole number, while the bar moves every frame.
            // The bar is set after draw, which would otherwise put it back to the whole number's
            // fraction.
            if (step != _prevQuantity) {
                _prevQuantity = step;
                draw(step);
                PlayGainPunch(gameObject(), gameObject(), {1.1f, 0.8f, 1});
            }
            // The bar runs half a unit ahead of the number it shows.
            SetBarValue(Fraction(value + 0.5f, _maxQuantity));
            // Because of the rounding up, a rising count ends early: from 10 to 12, t = 0.55 gives
            // 11.1, which shows 12 and leaves the loop.
            if (_prevQuantity == _currentQuantity) break;
            co_await engine::NextFrame();
        }
    }
    _prevQuantity = _currentQuantity;
    // Also takes back the half unit the bar ran ahead.
    draw(_currentQuantity);
}

// ---- CardRankGauge

void CardRankGauge::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _gaugeSlider = PartOf<engine::UIProgressBar>(parts, static_cast<int>(Parts::kSlider));
    _gaugeValueLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kTrophyValue));
    _rankValue = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kRankValue));
    _upObject = OptionalPartOf(parts, static_cast<int>(Parts::kUp));
    _hotTimeBuffIcon = OptionalPartOf(parts, static_cast<int>(Parts::kHotTimeBuffIcon));
    if (_upObject) _upObject->SetActive(false);
    if (_hotTimeBuffIcon) _hotTimeBuffIcon->SetActive(false);
    // Read once and kept; SetUI uses it to tell whether the rank still has a band to fill.
    _maxRank = TableCardArenaTrophy::GetMaxRank();
}

void CardRankGauge::SetData(int currentTrophy, int currentStartTrophy, int currentMaxTrophy, int currnetRank,
                            bool isWin) {
    Initialize();
    gameObject().SetLocalScale(engine::Vec3::One());
    _currentTrophy = _prevTrophy = currentTrophy;
    _currentStartTrophy = _prevStartTrophy = currentStartTrophy;
    _currentMaxTrophy = _prevMaxTrophy = currentMaxTrophy;
    _currentRank = _prevRank = currnetRank;
    _directionTime = DIRECTION_TIME;
    // The update method takes no win flag, so this value colours the label in later counts too.
    _isWin = isWin;
    SetUI(_currentTrophy, _currentStartTrophy, _currentMaxTrophy, _currentRank);
    // The icon stays hidden until CountUp has waited out its start delay.
    if (_hotTimeBuffIcon) _hotTimeBuffIcon->SetActive(false);
}

void CardRankGauge::UpdateDataWithDirection(bool isHotTimeBuff, int currentTrophy, int currentStartTrophy,
                                            int currentMaxTrophy, int currentRank, float startDelay) {
    _currentTrophy = currentTrophy;
    _currentStartTrophy = currentStartTrophy;
    _currentMaxTrophy = currentMaxTrophy;
    _currentRank = currentRank;
    _isHotTime = isHotTimeBuff;
    gameObject().SetLocalScale(engine::Vec3::One());
    if (!gameObject().activeInHierarchy()) {
        StopDirection();
        return;
    }
    // Unlike the quantity gauge, nothing is redrawn here and equal values are not filtered out, so
    // the buff icon is updated even when the trophies stay the same.
    StopRoutine("GainEffect");
    StartRoutine(CountUp(startDelay), "GainEffect");
}

void CardRankGauge::StopDirection() {
    StopRoutine("GainEffect");
    SetUI(_currentTrophy, _currentStartTrophy, _currentMaxTrophy, _currentRank);
}

void CardRankGauge::SetUI(int trophy, int startTrophy, int maxTrophy, int rank) {
    float value = 0;
    std::string trophyText = std::to_string(trophy);
    // 130 trophies in a band from 100 to 200 read "130/200" with the bar at 0.3. At the top rank
    // only the number is shown and the bar is empty.
    if (rank < _maxRank) {
        trophyText += "/" + std::to_string(maxTrophy);
        // An empty band gives no number (empty bar) or an infinite one (full bar).
        const float fill = static_cast<float>(trophy - startTrophy) / static_cast<float>(maxTrophy - startTrophy);
        // The comparison is false for NaN as well as for trophies below the start: 90 in a band
        // from 100 to 200 gives -0.1 and becomes 0.
        value = fill > 0 ? fill : 0.f;
    }
    if (_gaugeSlider) _gaugeSlider->SetValue(value);
    SetLabelState(_gaugeValueLabel.get(), trophyText, _isWin ? kBlueOutline : kLoseOutline);
    if (_rankValue) _rankValue->SetText(std::to_string(rank));
    // Every draw hides the mark, so CountUp can show it only after its last SetUI.
    if (_upObject) _upObject->SetActive(false);
}

engine::Routine CardRankGauge::CountUp(float startDelay) {
    co_await engine::WaitSeconds(startDelay);
    if (_hotTimeBuffIcon) _hotTimeBuffIcon->SetActive(_isHotTime);
    // Taken before the loops, because _prevRank is overwritten on the way and the mark at the end
    // still depends on this answer.
    const bool isRankChanged = _currentRank != _prevRank;
    auto punchLabel = [this] {
        if (_gaugeValueLabel) PlayGainPunch(_gaugeValueLabel->gameObject(), gameObject(), {1.1f, 0.8f, 1});
    };
    if (isRankChanged) {
        // Fill the old band three times faster than a normal count.
        const int start = _prevTrophy;
        float t = 0;
        while (t < 1) {
            t = std::min(1.f, t + 3 * engine::Time::deltaTime() / _directionTime);
            const int step = StepOf(static_cast<float>(start) + static_cast<float>(_prevMaxTrophy - start) * t);
            if (step != _prevTrophy) {
                _prevTrophy = step;
                // At the end of the old band the rank and band are swapped before drawing. With
                // 180 shown in 100 to 200 and a new band of 200 to 350, this step reads "200/350"
                // with an empty bar.
                if (step == _prevMaxTrophy) {
                    _prevRank = _currentRank;
                    _prevStartTrophy = _currentStartTrophy;
                    _prevMaxTrophy = _currentMaxTrophy;
                    SetUI(step, _prevStartTrophy, _prevMaxTrophy, _prevRank);
                    punchLabel();
                    break;
                }
                SetUI(step, _prevStartTrophy, _prevMaxTrophy, _prevRank);
                punchLabel();
            }
            co_await engine::NextFrame();
        }
        // Needed when the loop never reached the swap, as when the shown trophies already stood at
        // the end of the old band and no step differed.
        _prevRank = _currentRank;
        _prevStartTrophy = _currentStartTrophy;
        _prevMaxTrophy = _currentMaxTrophy;
        // The second count starts from 0, and SetUI keeps the bar empty until the number passes
        // the start of the new band.
        _prevTrophy = 0;
        PlayScalePunch(gameObject(), {1.2f, 1.2f, 1.2f});
    }
    if (_prevTrophy != _currentTrophy) {
        const int start = _prevTrophy;
        float t = 0;
        // Skips the loop when the shown number already matches; otherwise this is the same
        // interpolation as above at normal speed, drawn in the new band.
        while (t < 1 && _prevTrophy != _currentTrophy) {
            t = std::min(1.f, t + engine::Time::deltaTime() / _directionTime);
            const int step = StepOf(static_cast<float>(start) + static_cast<float>(_currentTrophy - start) * t);
            if (step != _prevTrophy) {
                _prevTrophy = step;
                SetUI(step, _currentStartTrophy, _currentMaxTrophy, _currentRank);
                punchLabel();
            }
            if (_prevTrophy == _currentTrophy) break;
            co_await engine::NextFrame();
        }
    }
    _prevTrophy = _currentTrophy;
    SetUI(_currentTrophy, _currentStartTrophy, _currentMaxTrophy, _currentRank);
    if (isRankChanged && _upObject) _upObject->SetActive(true);
}

}  // namespace krov
