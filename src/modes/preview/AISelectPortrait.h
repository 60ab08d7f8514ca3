#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
class UITweener;
}  // namespace engine

namespace krov {

// The portrait button of one computer opponent: its picture and name; a tap
// reports the opponent's key, and the chosen one rocks.
class AISelectPortrait : public engine::Component {
public:
    static constexpr const char* kTemplate = "SimpleInfo/AISelectPortrait";

    void Intialize(const std::string& aiName, const std::string& portraitSpriteName, int selectKey,
                   std::function<void(int)> callback);
    void ExcuteButton();
    void SelectDirection();
    void ResetButtonState();
    int keyValue() const { return _keyValue; }

private:
    engine::UIButton* _selectButton = nullptr;
    engine::UISprite* _aiPortrait = nullptr;
    engine::UILabel* _aiName = nullptr;
    int _keyValue = 0;
    engine::UITweener* _rotationTween = nullptr;
    std::function<void(int)> _callback;
};

}  // namespace krov
