#pragma once

#include <functional>
#include <map>

#include "engine/Object.h"
#include "framework/NumberedRegistry.h"
#include "framework/UIScreenNumbers.h"

namespace engine {
class UIButton;
class UIPanel;
}  // namespace engine

namespace krov {

// Base of every registered popup of the lobby. The popups live hidden under
// the popup layer and are registered by number when the lobby's root is
// created. A popup opens in place of the current one, or over it
// (independent), and closing it hands the top back.
class PopupBase : public engine::Component {
protected:
    virtual void OnInitialize() = 0;

public:
    enum class ButtonType : int { Close = 98, Cancel = 99, NoData = 998 };

    // Replaces the registry with the popups under `popupParent`, hides them,
    // and takes the parent's panel as the popup layer, hidden.
    static void InitializePopupBase(engine::GameObject* popupParent);
    // Forgets the registry, the current popup and the popup layer.
    static void DestroyAllView();
    // None for 0; an unregistered number fails with std::out_of_range.
    static PopupBase* GetPopup(UIPopupNo no);
    // None for 0, an unregistered number or an empty entry.
    static PopupBase* FindPopup(UIPopupNo no);
    // None for 0 or an empty entry; an unregistered number or an entry of
    // another kind fails (std::out_of_range, WrongKindError).
    template <class T>
    static T* GetPopup(UIPopupNo no) {
        if (no == UIPopupNo::kNone) return nullptr;
        return registry().template Get<T>(ToInt(no), "popup");
    }
    static PopupBase* current();
    static bool isOpenPopup() { return current() != nullptr; }

    bool isOpen() const { return _isOpen; }
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    UIViewNo viewID() const { return _myViewID; }

    void InitView();
    // In place of the current popup.
    void OpenDefaultPopup() { OpenPopup(false, true, true); }
    // Over the current popup.
    void OpenSeparatePopup() { OpenPopup(true, true, true); }
    virtual void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng);
    virtual void ClosePopup();
    void CloseAllPopup();
    void HideCancelButton(bool isHide);
    // Runs once, after the popup has closed.
    void SetCloseAfterFunc(std::function<void()> func) { _closeAfterFunc = std::move(func); }

    template <class T, class E>
    T* GetPart(E partEnum) const {
        return PartOf<T>(_parts, static_cast<int>(partEnum));
    }
    void ReadFields(const engine::Fields& fields) override;

protected:
    void OnDestroy() override;

private:
    static NumberedRegistry<PopupBase>& registry();
    // Makes the button of a reserved part close this popup; none without the part.
    engine::UIButton* BindCloseButton(ButtonType part);

    bool _isIndependent = false;
    bool _isOpen = false;
    engine::Ref<engine::UIPanel> _popupPanel;
    std::map<int, engine::GameObject*> _parts;
    UIViewNo _myViewID = UIViewNo::kNone;
    bool _isInitialize = false;
    engine::Ref<engine::UIButton> _cancelButton;
    std::function<void()> _closeAfterFunc;
};

}  // namespace krov
