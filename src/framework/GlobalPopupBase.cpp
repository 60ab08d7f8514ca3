/*
 * Finds a popup's numbered parts, ties its close and cancel buttons to ClosePopup, and opens or
 * closes by switching the object's active state and _isOpen together.
 */
#include "framework/GlobalPopupBase.h"

#include "engine/ui/Controls.h"
#include "framework/TREE.h"

namespace krov {

void GlobalPopupBase::Initialize() {
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    const engine::Ref<GlobalPopupBase> self(this);
    auto bind = [this, &self](Parts part) -> engine::UIButton* {
        auto it = _parts.find(static_cast<int>(part));
        engine::UIButton* button = it == _parts.end() ? nullptr : it->second->GetComponent<engine::UIButton>();
        if (button) button->onClick.Add([self] {
                if (self) self->ClosePopup();
            });
        return button;
    };
    bind(Parts::Close);
    _cancelButton = bind(Parts::Cancel);
}

void GlobalPopupBase::OpenPopup() {
    gameObject().SetActive(true);
    _isOpen = true;
}

void GlobalPopupBase::ClosePopup() {
    if (_closeAfterFunc) {
        // Emptied before the call, so a callback that closes the popup again doesn't run twice,
        // and one it sets for later survives.
        auto after = std::exchange(_closeAfterFunc, nullptr);
        after();
    }
    gameObject().SetActive(false);
    _isOpen = false;
}

}  // namespace krov
