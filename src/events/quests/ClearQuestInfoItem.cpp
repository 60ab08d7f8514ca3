/*
 * Resolves a quest line's numbered child objects once in the constructor, then redraws them on
 * each SetData. The first SetData that reports a clear also sets a latch. If the line may announce
 * at that moment, control passes to the directing action, whose end callback brings the complete
 * mark back.
 */
#include "events/quests/ClearQuestInfoItem.h"

#include "engine/Object.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"

namespace krov {

namespace {
void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetText(engine::UILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}
}  // namespace

ClearQuestInfoItem::ClearQuestInfoItem(engine::GameObject* lineObject) : _lineObject(lineObject) {
    auto parts = TREE::GetChildList<engine::GameObject>(lineObject);
    _complete = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kComplete));
    _name = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kName));
    _info = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kInfo));
    _fail = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kFail));
    _timer = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kTimer));
    _clearEffect = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kClearEffect));
}

void ClearQuestInfoItem::SetActive(bool shown) { SetShown(_lineObject, shown); }

void ClearQuestInfoItem::SetData(bool isClear, const std::string& name, const std::string& info, bool isTimer,
                                 bool isFail) {
    // Read before the latch is set on the next line. A clear that arrives while IsAbleToDirecting
    // is false uses up the latch too and just shows the mark.
    const bool turnsClear = isClear && !_isUpdatedToClear;
    if (isClear) _isUpdatedToClear = true;
    SetText(_name, isFail ? kFailedNameColor + name : name);
    SetText(_info, isTimer || isFail || isClear ? std::string() : info);
    if (_timer) {
        const bool showsTime = isTimer && !isFail && !isClear;
        _timer->gameObject().SetActive(showsTime);
        SetText(_timer, showsTime ? info : std::string());
    }
    SetShown(_fail, isFail);
    if (turnsClear && IsAbleToDirecting()) {
        _isDirecting = true;
        SetShown(_complete, false);
        // The end callback captures the raw this, so the line must stay alive at the same address
        // until the animation ends.
        _directingAction(name, info, _clearEffect, [this] {
            _isDirecting = false;
            SetShown(_complete, true);
            SetShown(_clearEffect, false);
        });
        return;
    }
    // While the animation runs, further SetData calls leave the mark to the end callback.
    if (!_isDirecting) SetShown(_complete, isClear);
}

}  // namespace krov
