/*
 * Counts a level gauge from the values on screen to new ones. The _prev fields hold what the count
 * has reached and the _current fields hold the target; SetData makes them equal, while
 * UpdateDataWithDirection moves only the target and lets GainEffect close the gap. Derived gauges
 * supply the table reads, parts and level drawing. SetData has to come first, because it is what
 * triggers Initialize and sets the counting time.
 */
#include "lobby/topbar/LevelInfoGaugeBase.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "lobby/LobbyTexts.h"
#include "widgets/GainPunch.h"
#include "tables/core/TableUIString.h"

namespace krov {

namespace {
constexpr engine::Vec3 kLabelPunchPeak{1.1f, 0.8f, 1.0f};
constexpr engine::Vec3 kLevelPunchPeak{1.2f, 1.2f, 1.2f};
// A level fill runs at three times the normal pace: with a direction time of 0.6 seconds each full
// level takes 0.2.
constexpr float kLevelFillSpeed = 3;

// Linear interpolation between two integers, rounded half up.
int Interpolate(int from, int to, float t) {
    // The cast truncates, so the added half does the rounding: 10 to 20 at t 0.25 is 12.5, plus
    // 0.5 gives 13. This holds for values of zero and up.
    return static_cast<int>(static_cast<float>(from) + static_cast<float>(to - from) * t + 0.5f);
}

// Progress for one frame: a 0.02 second frame at speed 3 and direction time 0.5 adds 0.12. The
// clamp lets t land on exactly 1, which the loops test for.
float Advance(float t, float speed, float directionTime) {
    return std::clamp(t + engine::Engine::Current().deltaTime() * speed / directionTime, 0.0f, 1.0f);
}
}  // namespace

void LevelInfoGaugeBase::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _uiWidget = gameObject().GetComponent<engine::UIWidget>();
    InitializeParts(TREE::GetChildList<engine::GameObject>(&gameObject()));
    // Read before any goal is looked up, since a derived GetMaxExp may compare the level with this
    // maximum.
    _userMaxLevel = ReadOr([this] { return ReadMaxLevel(); }, 0);
}

void LevelInfoGaugeBase::BindGauge(engine::GameObject* slider, engine::GameObject* valueLabel) {
    if (slider) {
        _gaugeSlider = slider->GetComponent<engine::UIProgressBar>();
        _gaugeSprite = slider->GetComponent<engine::UISprite>();
    }
    if (valueLabel) _gaugeValueLabel = valueLabel->GetComponent<engine::UILabel>();
}

void LevelInfoGaugeBase::SetData(int currentExp, int currentLevel) {
    Initialize();
    _directionTime = DIRECTION_TIME;
    _currentExp = _prevExp = currentExp;
    _currentLevel = _prevLevel = currentLevel;
    _currentMaxExp = _prevMaxExp = MaxExpOf(currentLevel);
    SetUI(_currentExp, _currentMaxExp, _currentLevel);
}

void LevelInfoGaugeBase::UpdateDataWithDirection(int currentExp, int currentLevel, float startDelay) {
    _currentExp = currentExp;
    _currentLevel = currentLevel;
    _currentMaxExp = MaxExpOf(currentLevel);
    gameObject().SetLocalScale(engine::Vec3::One());
    // No routine is started while hidden; the target is drawn at once. The _prev fields keep their
    // values, so a later count starts from them.
    if (!gameObject().activeInHierarchy()) {
        StopDirection();
        return;
    }
    // A stopped routine never reaches its own release, so the block is dropped here; the new run
    // takes it again if the level still differs.
    StopRoutine(kGainEffect);
    SetBlock(false);
    StartRoutine(GainEffect(startDelay), kGainEffect);
}

void LevelInfoGaugeBase::StopDirection() {
    StopRoutine(kGainEffect);
    SetBlock(false);
    SetUI(_currentExp, _currentMaxExp, _currentLevel);
}

// Hiding the gauge ends its count where it stands; only the block it held goes.
void LevelInfoGaugeBase::OnDisable() { SetBlock(false); }

void LevelInfoGaugeBase::OnDestroy() { SetBlock(false); }

int LevelInfoGaugeBase::MaxExpOf(int level) const {
    // A failed read gives -1, the same answer a derived gauge may use for its highest level.
    return ReadOr([this, level] { return GetMaxExp(level); }, -1);
}

void LevelInfoGaugeBase::SetBlock(bool isBlocked) {
    // Repeated calls with the same state do nothing, so each block is matched by one release. A
    // negative key means the gauge never blocks.
    if (_isBlocking == isBlocked || blockKey() < 0) return;
    GlobalUIEventBlocker* blocker = GlobalUIEventBlocker::instance();
    if (!blocker) return;
    _isBlocking = isBlocked;
    blocker->SetEventBlocker(isBlocked, blockKey());
}

void LevelInfoGaugeBase::SetUI(int currentExp, int currentMaxExp, int currentLevel) {
    // The target level decides the maximum style, also for the levels filled on the way there.
    const bool isMaxLevel = _currentLevel == _userMaxLevel;
    // At the maximum the bar is simply full and the division is skipped, as the goal may be -1
    // there. Otherwise 30 of 120 fills a quarter.
    if (_gaugeSlider)
        _gaugeSlider->SetValue(isMaxLevel ? 1.0f : static_cast<float>(currentExp) / static_cast<float>(currentMaxExp));
    if (_gaugeSprite) _gaugeSprite->spriteName = isMaxLevel ? _maxExpGaugeSpriteName : _expGaugeSpriteName;
    if (_gaugeValueLabel) {
        if (isMaxLevel) {
            _gaugeValueLabel->SetText(TextFormat::Format(TableUIString::GetUIString(kMaxLevelTextNo), {currentExp},
                                                         TextFormat::MissingArgument::Empty));
        } else {
            _gaugeValueLabel->SetText(std::to_string(currentExp) + "/" + std::to_string(currentMaxExp));
        }
    }
    DrawLevel(currentLevel);
}

void LevelInfoGaugeBase::PunchValueLabel() {
    if (_gaugeValueLabel) PlayGainPunch(_gaugeValueLabel->gameObject(), gameObject(), kLabelPunchPeak);
}

engine::Routine LevelInfoGaugeBase::GainEffect(float startDelay) {
    // Taken before the delay, so input is already held while the count has yet to begin.
    if (_prevLevel != _currentLevel) SetBlock(true);
    co_await engine::WaitSeconds(startDelay);
    if (_prevLevel != _currentLevel) {
        OnLevelChangeStart(_prevLevel, _currentLevel);
        float t = 0;
        int start = _prevExp;
        while (true) {
            t = Advance(t, kLevelFillSpeed, _directionTime);
            const int value = Interpolate(start, _prevMaxExp, t);
            if (value != _prevExp) {
                _prevExp = value;
                // One level is full, so the next starts from zero. Going from level 3 with 80/100
                // to level 5, the count runs 80 to 100, then 0 to level 4's goal, and stops once
                // _prevLevel is 5.
                if (value == _prevMaxExp) {
                    t = 0;
                    start = 0;
                    ++_prevLevel;
                    _prevMaxExp = MaxExpOf(_prevLevel);
                }
                SetUI(_prevExp, _prevMaxExp, _prevLevel);
                PunchValueLabel();
                if (_prevLevel == _currentLevel) break;
            }
            co_await engine::NextFrame();
            // Needed when the number has nothing to change: at 100 of 100 the value never differs
            // from _prevExp, and only t can end the loop.
            if (t >= 1) break;
        }
        OnBeforeLevelReached();
        // The new level starts empty. Setting all three also covers a fill that ended through t
        // before reaching the target level.
        _prevExp = 0;
        _prevMaxExp = _currentMaxExp;
        _prevLevel = _currentLevel;
        PlayScalePunch(gameObject(), kLevelPunchPeak);
        OnAfterLevelReached();
        SetBlock(false);
    }
    // Nothing is left to count, for instance when the new level was reached with 0 exp, but the
    // target still has to be drawn.
    if (_currentExp == _prevExp) {
        SetUI(_currentExp, _currentMaxExp, _currentLevel);
        co_return;
    }
    float t = 0;
    const int start = _prevExp;
    while (true) {
        t = Advance(t, 1, _directionTime);
        // A loss counts down the same way: 50 to 20 shows 35 at t 0.5.
        const int value = Interpolate(start, _currentExp, t);
        if (value != _prevExp) {
            _prevExp = value;
            SetUI(value, _currentMaxExp, _currentLevel);
            PunchValueLabel();
        }
        if (value == _currentExp) break;
        co_await engine::NextFrame();
        if (t >= 1) break;
    }
    // Settles on the exact target however the loop ended, so the next update counts on from there.
    _prevExp = _currentExp;
    SetUI(_currentExp, _currentMaxExp, _currentLevel);
}

}  // namespace krov
