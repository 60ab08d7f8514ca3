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
    enum class Parts : int { kComplete = 1, kName = 2, kInfo = 3, kFail = 4, kTimer = 5, kClearEffect = 10 };
    static constexpr const char* kFailedNameColor = "[7D7D7D]";
    // Plays the clear animation: the name, the info, the effect object and what runs at its end.
    using DirectingAction = std::function<void(const std::string& name, const std::string& info,
                                               engine::GameObject* effect, std::function<void()> end)>;

    ClearQuestInfoItem() = default;
    explicit ClearQuestInfoItem(engine::GameObject* lineObject);

    void SetActive(bool shown);
    void SetDirectingAction(DirectingAction action) { _directingAction = std::move(action); }
    void SetStartDirectingEnd(bool isEnd) { _isStartDirectingEnd = isEnd; }
    void SetData(bool isClear, const std::string& name, const std::string& info, bool isTimer, bool isFail);
    // A line announces its clear only with an effect object, a callback, and once allowed.
    bool IsAbleToDirecting() const { return _clearEffect && _directingAction && _isStartDirectingEnd; }

    engine::GameObject* lineObject() const { return _lineObject; }

private:
    engine::GameObject* _lineObject = nullptr;
    engine::GameObject* _complete = nullptr;
    engine::UILabel* _name = nullptr;
    engine::UILabel* _info = nullptr;
    engine::GameObject* _fail = nullptr;
    engine::UILabel* _timer = nullptr;
    engine::GameObject* _clearEffect = nullptr;
    DirectingAction _directingAction;
    bool _isStartDirectingEnd = false;
    // Turned clear once: a line is announced at most once.
    bool _isUpdatedToClear = false;
    bool _isDirecting = false;
};

}  // namespace krov
