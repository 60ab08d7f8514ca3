/*
 * Runs the popups' life cycle: registration under a common layer, first-time setup, opening,
 * closing and handing the top back. All popups share one static state that holds the registry, the
 * current popup, the one beneath it and the layer. Opening a popup sets it up if needed, closes or
 * keeps the current one, and then shows the layer. Closing updates the shared state first, hides
 * the layer if nothing is current, and runs the after-close function last.
 */
#include "framework/PopupBase.h"

#include "engine/Layout.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/EngineBinding.h"
#include "framework/SetLayerComponent.h"
#include "framework/TREE.h"

namespace krov {

namespace {
struct PopupState {
    EngineBinding binding;
    NumberedRegistry<PopupBase> registry;
    engine::Ref<PopupBase> current;
    engine::Ref<PopupBase> previously;
    engine::Ref<engine::UIPanel> popupView;
};

PopupState& State() {
    static PopupState s;
    // When the binding reports a change, the registry and all links are emptied before anyone
    // reads them. Go through this function for access, because it is what makes that check.
    if (s.binding.Rebind()) {
        s.registry.Clear();
        s.current.reset();
        s.previously.reset();
        s.popupView.reset();
    }
    return s;
}

void ShowPopupLayer(bool isShown) {
    if (engine::UIPanel* layer = State().popupView.get()) layer->gameObject().SetActive(isShown);
}
}  // namespace

NumberedRegistry<PopupBase>& PopupBase::registry() { return State().registry; }

void PopupBase::InitializePopupBase(engine::GameObject* popupParent) {
    registry().ReplaceHidden(TREE::GetChildList<PopupBase>(popupParent));
    State().popupView = popupParent ? popupParent->GetComponent<engine::UIPanel>() : nullptr;
    ShowPopupLayer(false);
}

void PopupBase::DestroyAllView() {
    PopupState& s = State();
    s.registry.Clear();
    s.current.reset();
    s.popupView.reset();
}

PopupBase* PopupBase::GetPopup(UIPopupNo no) {
    if (no == UIPopupNo::kNone) return nullptr;
    return registry().Get<PopupBase>(ToInt(no), "popup");
}

PopupBase* PopupBase::FindPopup(UIPopupNo no) {
    if (no == UIPopupNo::kNone) return nullptr;
    return registry().Find(ToInt(no));
}

PopupBase* PopupBase::current() { return State().current.get(); }

void PopupBase::ReadFields(const engine::Fields& fields) {
    _myViewID = static_cast<UIViewNo>(fields.GetInt("viewID", ToInt(UIViewNo::kNone)));
}

// The reserved close and cancel parts are the popup's own choice: bound
// when its layout has them, no miss when it has not.
engine::UIButton* PopupBase::BindCloseButton(ButtonType part) {
    // The button may sit on the part itself or on one of its children. A missing part, an empty
    // entry or a part without a button gives null.
    const auto found = _parts.find(ToInt(part));
    engine::GameObject* object = found == _parts.end() ? nullptr : found->second;
    if (!object) return nullptr;
    engine::UIButton* button = object->GetComponent<engine::UIButton>();
    if (!button) button = object->GetComponentInChildren<engine::UIButton>(true);
    if (!button) return nullptr;
    // The handler holds a Ref and tests it at click time, so it does nothing once the popup is
    // gone. ClosePopup is virtual, so a derived popup's own closing runs.
    button->onClick.Add([self = engine::Ref<PopupBase>(this)] {
        if (self) self->ClosePopup();
    });
    return button;
}

void PopupBase::InitView() {
    if (_isInitialize) return;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    BindCloseButton(ButtonType::Close);
    _cancelButton = BindCloseButton(ButtonType::Cancel);
    _popupPanel = gameObject().GetComponent<engine::UIPanel>();
    if (!_popupPanel) {
        auto* panel = gameObject().AddComponent<engine::UIPanel>();
        // Only a panel added here takes the layer's depth; one from the layout keeps its own.
        if (engine::UIPanel* layer = State().popupView.get()) panel->depth = layer->depth;
        _popupPanel = panel;
    }
    gameObject().AddComponent<SetLayerComponent>()->SetLayer("Popup");
    // Parts, buttons and panel are ready by now, so OnInitialize can use them. The flag is set
    // first, so opening the popup from inside that hook does not start the setup again.
    _isInitialize = true;
    OnInitialize();
}

void PopupBase::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    // Set even when the popup is already current, so a repeated open still decides how the next
    // close behaves.
    _isIndependent = isIndependent;
    _isOpen = true;
    PopupState& s = State();
    if (s.current.get() == this) return;
    if (!_isInitialize) InitView();
    // Must come before the links below are moved, because closing the other popup changes them.
    // With A open, a default open of B closes A and leaves nothing beneath B; an independent open
    // leaves A beneath. The other popup's after-close function also runs here, before this popup
    // becomes current.
    if (PopupBase* other = s.current.get(); other && !isIndependent) other->ClosePopup();
    s.previously = s.current;
    s.current = this;
    if (engine::UIPanel* panel = _popupPanel.get()) {
        if (isFadeDirecting) {
            // The start values of fade and scale are set before the object is activated, so it
            // does not first appear opaque or at full size.
            panel->SetAlpha(0.05f);
            engine::TweenAlpha::Begin(gameObject(), 0.4f, 1.0f);
        } else {
            panel->SetAlpha(1);
        }
    }
    if (isScaleDirecitng) {
        gameObject().SetLocalScale({0.01f, 0.01f, 0.01f});
        engine::TweenScale::Begin(gameObject(), 0.15f, engine::Vec3::One());
    } else {
        gameObject().SetLocalScale({1, 1, 0});
    }
    gameObject().SetActive(true);
    ShowPopupLayer(true);
}

void PopupBase::ClosePopup() {
    PopupState& s = State();
    gameObject().SetActive(false);
    // Shows the cancel button again, so hiding it lasts only until the popup closes.
    HideCancelButton(false);
    // With B opened independently over A, closing B makes A current again and leaves nothing
    // beneath it.
    if (_isIndependent) {
        s.current = s.previously;
        s.previously.reset();
    } else if (s.current && s.current->gameObject().name() == gameObject().name()) {
        // Matched by object name: a namesake stands for this popup here.
        s.current.reset();
    } else if (s.previously && s.previously->gameObject().name() == gameObject().name()) {
        s.previously.reset();
    }
    _isOpen = false;
    if (!s.current) ShowPopupLayer(false);
    if (_closeAfterFunc) {
        // Emptied before the call, so the function runs once and may itself store a new one or
        // open another popup.
        auto after = std::exchange(_closeAfterFunc, nullptr);
        after();
    }
}

void PopupBase::CloseAllPopup() {
    PopupState& s = State();
    gameObject().SetActive(false);
    HideCancelButton(false);
    _isOpen = false;
    s.current.reset();
    s.previously.reset();
    // Hides the registered popups directly, without their ClosePopup, so no after-close function
    // runs here.
    s.registry.ForEach([](int, PopupBase& popup) { popup.gameObject().SetActive(false); });
    ShowPopupLayer(false);
}

void PopupBase::HideCancelButton(bool isHide) {
    if (engine::UIButton* button = _cancelButton.get()) button->gameObject().SetActive(!isHide);
}

void PopupBase::OnDestroy() { State().current.reset(); }

}  // namespace krov
