#pragma once

#include <functional>
#include <map>

#include "engine/Object.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"

namespace engine {
class UIButton;
}

namespace krov {

// Base of the popups outside the lobby's registry (pack and gacha opening),
// made on first use by a GlobalOpenPopupBase holder.
class GlobalPopupBase : public engine::Component {
public:
    enum class Parts : int { Close = 98, Cancel = 99 };

    // Fills the parts; the buttons on parts 98 and 99 close the popup.
    virtual void Initialize();
    virtual void OpenPopup();
    // Runs the close callback first, then hides the popup.
    virtual void ClosePopup();

    bool isOpen() const { return _isOpen; }
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    void SetCloseAfterFunc(std::function<void()> func) { _closeAfterFunc = std::move(func); }

protected:
    std::map<int, engine::GameObject*> _parts;
    engine::Ref<engine::UIButton> _cancelButton;
    std::function<void()> _closeAfterFunc;
    bool _isOpen = false;
};

// The one holder of a global popup of type T (the derived holder itself):
// makes the popup on the first open and keeps it for the process.
template <class T>
class GlobalOpenPopupBase {
public:
    virtual ~GlobalOpenPopupBase() = default;

    static T& instance() {
        static T holder;
        return holder;
    }

    // The cached parent, else the first UI root's object.
    engine::GameObject* uiParentObject() {
        if (!_uiParentObject) {
            auto roots = engine::UIRoot::list();
            if (!roots.empty()) _uiParentObject = &roots.front()->gameObject();
        }
        return _uiParentObject.get();
    }
    GlobalPopupBase* currentPopup() const { return _currentPopup.get(); }
    bool IsPopupOpen() const { return _currentPopup && _currentPopup->isOpen(); }

    GlobalPopupBase* OpenPopupBase() {
        if (!_currentPopup) _currentPopup = CreateOpenPopup();
        GlobalPopupBase* popup = _currentPopup.get();
        if (!popup) {
            Debug::LogError("[GlobalOpenPopupBase] OpenPopupBase, _currentPopup is null");
            return nullptr;
        }
        if (popup->isOpen()) popup->ClosePopup();
        popup->OpenPopup();
        return popup;
    }

protected:
    // Makes the popup; the base makes none.
    virtual GlobalPopupBase* CreateOpenPopup() { return nullptr; }

private:
    engine::Ref<engine::GameObject> _uiParentObject;
    engine::Ref<GlobalPopupBase> _currentPopup;
};

}  // namespace krov
