/*
 * Looks up the bar's parts once and lets a click on the action button enable that part's
 * play-tween.
 */
#include "social/chat/ChattingUI.h"

#include "engine/tween/TweenGroupPlayer.h"
#include "engine/ui/Controls.h"
#include "framework/TREE.h"

namespace krov {

void ChattingUI::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    if (auto* button = GetPart<engine::UIButton>(Parts::ActionBtn)) {
        // The handler holds a Ref and tests it before calling back into the object.
        engine::Ref<ChattingUI> self(this);
        button->onClick.Add([self] {
            if (self) self->ActionButtonClick();
        });
    }
}

void ChattingUI::ActionButtonClick() {
    if (auto* tween = GetPart<engine::UIPlayTween>(Parts::ActionBtn)) tween->SetEnabled(true);
}

}  // namespace krov
