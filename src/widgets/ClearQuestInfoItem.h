#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace krov {

// One quest line of a story stage's clear conditions: the name, the progress
// or the remaining time, and the complete and fail marks. A line that turns
// cleared once its screen's start directing is over plays its clear animation.
class ClearQuestInfoItem {
public:
    enum class Parts : int {
        kCompleteMarkObj = 1, kQuestNameLabel = 2, kQuestInfoLabel = 3, kFailMark = 4, kTimerInfoLabel = 5,
        kClearEffect = 10
    };
    static constexpr const char* kFailedNameColor = "[7D7D7D]";
    // Plays the clear announcement: the name, the info, the object it flies and what runs at its end.
    using DirectingAction = std::function<void(const std::string& name, const std::string& info,
                                               engine::GameObject* target, std::function<void()> end)>;

    ClearQuestInfoItem() = default;
    explicit ClearQuestInfoItem(engine::GameObject* obj);

    void SetActive(bool isActive);
    void SetDirectingAction(DirectingAction action) { _directingAction = std::move(action); }
    void SetStartDirectingEnd(bool isEnd) { _isStartDirectingEnd = isEnd; }
    void SetData(bool isClear, const std::string& nameStr, const std::string& infoStr, bool isTimerInfo, bool isFailed);
    // A line announces its clear only with an effect object, a callback, and once allowed.
    bool IsAbleToDirecting() const { return _clearEffectObject && _directingAction && _isStartDirectingEnd; }
    // The turn to clear: announced at most once, and only when it can be.
    void SetClearDirecting(bool isClear, const std::string& nameStr, const std::string& infoStr);
    void ClearDirectingEnd();

    engine::GameObject* gameObject() const { return _gameObject; }

private:
    engine::GameObject* _gameObject = nullptr;
    DirectingAction _directingAction;
    engine::GameObject* _completeMark = nullptr;
    engine::UILabel* _questNameLabel = nullptr;
    engine::UILabel* _questInfoLabel = nullptr;
    engine::GameObject* _failMark = nullptr;
    engine::UILabel* _timerInfoLabel = nullptr;
    engine::GameObject* _clearEffectObject = nullptr;
    bool _isUpdatedToClear = false;
    bool _isDirectingProgress = false;
    bool _isStartDirectingEnd = false;
};

}  // namespace krov
