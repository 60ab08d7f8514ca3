/*
 * Gives the mini-game pages their open and close behaviour and the top bar's button its click and
 * anchor handling. A page binds its parts the first time it opens, and its buttons call stored
 * actions, so an action can be replaced without binding the button again.
 */
#include "minigames/ZorpGameViewMenuBase.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ContentsUIBase.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "minigames/ZorpGameView.h"

namespace krov {

void ZorpGameViewMenuBase::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    OnInitialize();
}

void ZorpGameViewMenuBase::OnInitialize() {
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _backgroundObject = PartOf<engine::GameObject>(_parts, static_cast<int>(BaseParts::Background));
    _backButtonParent = PartOf<engine::GameObject>(_parts, static_cast<int>(BaseParts::BackButtonParent));
    if (_backButtonParent && (_backButton = _backButtonParent->GetComponentInChildren<engine::UIButton>(true)))
        _backButton->onClick.Add([this] { OnBackButtonClick(); });
}

void ZorpGameViewMenuBase::OpenPage() {
    if (_isOpend) return;
    Initialize();
    gameObject().SetActive(true);
    _isOpend = true;
}

// The close action runs while the page is still active and still counts as open, so an OpenPage on
// the same page from inside it has no effect.
void ZorpGameViewMenuBase::ClosePage() {
    if (!_isOpend) return;
    if (_closeAction) _closeAction();
    gameObject().SetActive(false);
    _isOpend = false;
}

void ZorpGameViewMenuBase::OnBackButtonClick() {
    if (_backButtonAction) _backButtonAction();
}

// The cast also gives null when the registered view is of another type, so callers must test the
// result.
ZorpGameView* ZorpGameViewMenuBase::View() {
    return dynamic_cast<ZorpGameView*>(ContentsUIBase::GetView(UIViewNo::kZorpGameView));
}

// Only the first call takes effect, its action included; a later change goes through SetOnClick.
// The clickable part is the first child, not this object.
void ZorpGameViewMenuButton::Initialize(std::function<void()> action) {
    if (_isInitialized) return;
    _isInitialized = true;
    _uiAnchor = gameObject().GetComponent<engine::UIAnchor>();
    if (gameObject().childCount() > 0 && (_button = gameObject().GetChild(0)->GetComponent<engine::UIButton>()))
        _button->onClick.Add([this] { OnButtonClick(); });
    _clickAction = std::move(action);
}

void ZorpGameViewMenuButton::OnButtonClick() {
    if (_clickAction) _clickAction();
}

void ZorpGameViewMenuButton::RefreshAnchor() {
    if (!_uiAnchor) return;
    _uiAnchor->SetEnabled(false);
    _uiAnchor->SetEnabled(true);
    _uiAnchor->Reposition();
}

}  // namespace krov
