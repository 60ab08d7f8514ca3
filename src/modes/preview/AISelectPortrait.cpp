/*
 * Binds one opponent's picture, name and key to a button and reports the key through the callback
 * on a tap. The portrait does not mark itself as chosen: its owner calls SelectDirection to start
 * the rocking and ResetButtonState to end it.
 */
#include "modes/preview/AISelectPortrait.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "widgets/ClickBinding.h"

namespace krov {

void AISelectPortrait::Intialize(const std::string& aiName, const std::string& portraitSpriteName, int selectKey,
                                 std::function<void(int)> callback) {
    _callback = std::move(callback);
    if (!_selectButton) _selectButton = gameObject().GetComponent<engine::UIButton>();
    if (_selectButton) {
        // Intialize may run again on the same portrait. Without the clear, old bindings would pile
        // up and one tap would report the key several times.
        _selectButton->onClick.Clear();
        BindClick(_selectButton, this, &AISelectPortrait::ExcuteButton);
    }
    if (!_aiPortrait) _aiPortrait = gameObject().GetComponent<engine::UISprite>();
    if (_aiPortrait) _aiPortrait->spriteName = portraitSpriteName;
    if (!_aiName) _aiName = gameObject().GetComponentInChildren<engine::UILabel>(true);
    if (_aiName) _aiName->SetText(aiName);
    _keyValue = selectKey;
    // Hidden ones included: the ranking popup binds its portraits before it
    // shows them, and an active-only lookup would leave the chosen one still.
    _rotationTween = gameObject().GetComponentInChildren<engine::TweenRotation>(true);
}

void AISelectPortrait::ExcuteButton() {
    if (_callback) _callback(_keyValue);
}

void AISelectPortrait::SelectDirection() {
    if (!_rotationTween) return;
    _rotationTween->SetEnabled(true);
    _rotationTween->PlayForward();
}

void AISelectPortrait::ResetButtonState() {
    // Switching the tween off can leave the object in mid-swing, so scale and rotation are put
    // back explicitly.
    if (_rotationTween) _rotationTween->SetEnabled(false);
    gameObject().SetLocalScale({1, 1, 1});
    gameObject().SetLocalRotation(engine::Quat::Identity());
}

}  // namespace krov
