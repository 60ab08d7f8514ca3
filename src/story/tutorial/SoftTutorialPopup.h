#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Object.h"

namespace engine {
class UIButton;
}

namespace krov {

class TextTypingEffect;

// A guide popup tapped through view by view: a tap while a text still
// types completes it, the next one moves on; the tap after the last view,
// or the skip button, closes the popup and runs the end callback.
class SoftTutorialPopup : public engine::Component {
public:
    enum class Parts : int { kViewListParent = 1, kButton = 100, kOKButton = 101 };
    static constexpr const char* SOFT_TUTORIAL_SKIP_BUTTON_PATH = "softtutorial/SoftTutorialSkipButton";

    void OpenSoftTutorial(std::function<void()> endAction);
    void OpenNextView();
    void SkipView();
    void SetAllViewListActive(bool isActive);
    void Initialize();

    const std::vector<engine::GameObject*>& viewList() const { return _viewList; }
    engine::UIButton* skipButton() const { return _skipButton.get(); }
    void ReadFields(const engine::Fields& fields) override;

private:
    void Close();

    std::vector<engine::GameObject*> _viewList;
    engine::Ref<engine::UIButton> _skipButton;
    engine::Ref<engine::UIButton> _button;
    engine::Ref<engine::UIButton> _okButton;
    std::function<void()> _endAction;
    int _currentSoftTutorialViewIndex = 0;
    std::vector<engine::Ref<TextTypingEffect>> _currentSoftTutorialTextTypingEffectArray;
    float _minimumTouchCoolSecond = 0.1f;
    int64_t _minimumTouchCoolTicks = 0;
    int64_t _lastTouchTicks = 0;
    bool _isSkipButtonActive = true;
    bool _isInitialize = false;
};

}  // namespace krov
