#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class UIFollowTarget;
class UILabel;
class UIPlayTween;
class UISprite;
class UIWidget;
class TweenAlpha;
class TweenRotation;
class TweenFill;
}  // namespace engine

namespace krov {

class CardData;
class TableCardData;
class TimerEndAction;
class UIMultiPurposeObject;
class WaitForSeconds;

// Follows the dragged card's ghost and shows the card's name, level and,
// while the player's mana is short of the cost, "mana/cost".
class SummonUnitInfoUI : public engine::Component {
public:
    enum class Parts : int { kManaLabel = 1, kUnitNameLabel = 2, kLevelLabel = 3, kArrow = 4 };
    static constexpr engine::Vec3 ARROW_TOP_POS{0, 150, 0};
    static constexpr engine::Vec3 ARROW_BOTTOM_POS{0, 120, 0};
    static constexpr const char* kUpdateManaUIRoutine = "UpdateManaUI";

    void Initialize();
    // Shown only with both a target and a card.
    void SetData(engine::GameObject* target, const CardData* cardData);
    void StopUpdateManaUI();

    const engine::UILabel* manaLabel() const { return _manaLabel; }
    const engine::UILabel* unitNameLabel() const { return _unitNameLabel; }
    const engine::UILabel* levelLabel() const { return _levelLabel; }
    const engine::GameObject* arrow() const { return _arrow; }

protected:
    void OnEnable() override;
    void OnDisable() override { StopUpdateManaUI(); }

private:
    void StartUpdateManaUI();
    engine::Routine UpdateManaUI();

    engine::UIFollowTarget* _uiFollowTarget = nullptr;
    engine::UILabel* _manaLabel = nullptr;
    engine::UILabel* _unitNameLabel = nullptr;
    engine::UILabel* _levelLabel = nullptr;
    engine::GameObject* _arrow = nullptr;
    std::shared_ptr<const TableCardData> _currentCardTableData;
    bool _isRunUpdateManaUI = false;
    bool _isInitialize = false;
};

// The floating "-<cost>" where a card was played; its end timer takes it away.
class ConsumeSummonCost : public engine::Component {
public:
    void Initialize();
    void Play();
    UIMultiPurposeObject* uiMultiPurposeObject() const { return _uiMultiPurposeObject; }

private:
    engine::UIPlayTween* _playTween = nullptr;
    TimerEndAction* _timerEndAction = nullptr;
    UIMultiPurposeObject* _uiMultiPurposeObject = nullptr;
    bool _isInitialized = false;
};

// A clock above the tile: from the spawn time it grows, fills over the
// card's summon cool time, stays full a while and fades away.
class SummonProgress : public engine::Component {
public:
    enum class Parts : int { kClockSprite = 1, kArrowSprite = 2 };
    static constexpr const char* kDirectionRoutine = "Direction";

    void Initialize();
    void SetData(int64_t spawnTimeTick, const TableCardData& cardTableData);

    const engine::UIWidget* widget() const { return _widget; }
    const engine::UISprite* clockSprite() const { return _clockSprite; }

protected:
    void OnDisable() override { StopRoutine(kDirectionRoutine); }
    void OnDestroy() override { StopRoutine(kDirectionRoutine); }

private:
    engine::Routine Direction();
    void ResetDirection();

    engine::UIWidget* _widget = nullptr;
    engine::TweenAlpha* _tweenAlpha = nullptr;
    engine::UISprite* _clockSprite = nullptr;
    engine::TweenFill* _clockTweenFill = nullptr;
    engine::GameObject* _arrowSprite = nullptr;
    engine::TweenRotation* _arrowTweenRotation = nullptr;
    int64_t _spawnTimeTicks = 0;
    float _summonCoolTime = 0;
    bool _isInitialize = false;
    std::shared_ptr<const WaitForSeconds> _updateWaitForSeconds;
};

// One picture of the middle-line warning; its animation's end event calls AnimationEnd.
class SummonWarningObject : public engine::Component {
public:
    void SetAnimationEndAction(std::function<void()> action) { _animationEndAction = std::move(action); }
    void AnimationEnd();
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;

protected:
    // Each showing plays the picture's animation from its start.
    void OnEnable() override;

private:
    std::function<void()> _animationEndAction;
};

// The warning for new players who open the middle lane before any enemy
// placement falls: at most a set number of times, up to a set battle
// second, never two at once.
class SummonWarning : public engine::Component {
public:
    void Initialize(int warningActivateCount, int warningActivateTime);
    void ActiveWarning(double playTimeSeconds);
    void WarningObjectDeactive();
    void SetAllWarningObjectDeactive();

    bool isDisplaying() const { return _isDisplaying; }
    int warningActivateCount() const { return _warningActivateCount; }

private:
    std::vector<SummonWarningObject*> _warningObjectArray;
    int _warningActivateCount = 0;
    int _warningActivateTime = 0;
    bool _isDisplaying = false;
    bool _isInitialize = false;
};

}  // namespace krov
