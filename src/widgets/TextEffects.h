#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/Enum.h"

namespace engine {
class UILabel;
}

namespace krov {

class WaitForSeconds;

// Makes the label on its object end in cycling dots while enabled: the
// text as it was first seen, then with one dot, two, and again.
class DotDotDot : public engine::Component {
public:
    float _dotTime = 1;
    int _dotMaxCount = 3;
    std::string _dotString = ".";

    void ReadFields(const engine::Fields& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }

private:
    engine::Routine DotRoutine();

    std::shared_ptr<const WaitForSeconds> _dotTimeWaitTimeSecond;
    std::vector<std::string> _dotStringList;
    engine::Ref<engine::UILabel> _label;
    int _currentCount = 0;
};

// Types a text into a label, one character after another, in at most 3 s.
class TextTypingEffect : public engine::Component {
public:
    static constexpr float MAX_TYPING_TIME = 3.0f;
    static constexpr float CHARACTER_TYPING_TIME = 0.05f;
    static constexpr float UPDATE_TIME_SECOND = 0.01f;

    void SetUp(engine::UILabel* label, std::string text);
    bool IsTypingEffectEnd() const { return _textEffectCoroutine.IsDone(); }
    // Shows the whole text at once.
    void StopTypingEffect();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartTyping();
    engine::Routine TypingRoutine();

    engine::Ref<engine::UILabel> _label;
    std::string _labelText;
    engine::RoutineHandle _textEffectCoroutine;
    std::string _stringBuilder;
    bool _isSetUp = false;
};

// After a time, destroys, hides or shows again a target object.
class TimerEndAction : public engine::Component {
public:
#define KROV_ENUM_TimerEndActionEndAction(X) X(kNone, 0) X(kDestoryObject, 1) X(kHideAndDelayActive, 2) X(kHide, 3)
    enum class EndAction : int { KROV_ENUM_TimerEndActionEndAction(KROV_ENUM_MEMBER_) };

    engine::Ref<engine::GameObject> _targetObject;
    EndAction _endAction = EndAction::kNone;
    float _timer = 1;

    void StartTimer();
    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override { _targetObject = map.Map(_targetObject); }

protected:
    void Awake() override { StartTimer(); }

private:
    engine::Routine RunEndAction(float seconds);
    void DoEndAction();
};

}  // namespace krov
