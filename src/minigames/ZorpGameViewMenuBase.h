#pragma once

#include <functional>
#include <map>

#include "engine/Object.h"

namespace engine {
class UIAnchor;
class UIButton;
}  // namespace engine

namespace krov {

class ZorpGameView;

// Base of the mini-game view's pages: numbered parts, a background (part 0)
// and a back button inside part 999, and the open flag the view's page
// stack reads.
class ZorpGameViewMenuBase : public engine::Component {
public:
    enum class BaseParts : int { Background = 0, BackButtonParent = 999 };

    virtual void OpenPage();
    virtual void ClosePage();
    void Initialize();
    void SetOnClose(std::function<void()> action) { _closeAction = std::move(action); }
    void RemoveOnClose() { _closeAction = nullptr; }
    void SetOnBackButtonClick(std::function<void()> action) { _backButtonAction = std::move(action); }

    bool isOpend() const { return _isOpend; }
    bool isInitialized() const { return _isInitialized; }
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }

protected:
    virtual void OnInitialize();
    virtual void OnBackButtonClick();
    // The mini-game view, when it is registered.
    static ZorpGameView* View();

private:
    engine::GameObject* _backgroundObject = nullptr;
    engine::GameObject* _backButtonParent = nullptr;
    engine::UIButton* _backButton = nullptr;
    bool _isInitialized = false;
    std::map<int, engine::GameObject*> _parts;
    std::function<void()> _closeAction;
    std::function<void()> _backButtonAction;
    bool _isOpend = false;
};

// A button of the view's top bar with its own screen anchor.
class ZorpGameViewMenuButton : public engine::Component {
public:
    void Initialize(std::function<void()> action);
    void SetOnClick(std::function<void()> action) { _clickAction = std::move(action); }
    void SetActive(bool active) { gameObject().SetActive(active); }
    void OnButtonClick();
    // Makes the anchor place the button again.
    void RefreshAnchor();

private:
    engine::UIAnchor* _uiAnchor = nullptr;
    engine::UIButton* _button = nullptr;
    std::function<void()> _clickAction;
    bool _isInitialized = false;
};

}  // namespace krov
