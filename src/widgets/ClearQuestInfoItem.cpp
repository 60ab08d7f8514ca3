/*
 * Fills one quest line and decides whether a clear is shown at once or announced by an animation.
 * SetData passes a clear to SetClearDirecting, which may start the callback; the complete mark
 * then waits for ClearDirectingEnd.
 */
#include "widgets/ClearQuestInfoItem.h"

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

ClearQuestInfoItem::ClearQuestInfoItem(engine::GameObject* obj) : _gameObject(obj) {
    auto parts = TREE::GetChildList<engine::GameObject>(obj);
    _completeMark = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kCompleteMarkObj));
    _questNameLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kQuestNameLabel));
    _questInfoLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kQuestInfoLabel));
    _failMark = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kFailMark));
    _timerInfoLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kTimerInfoLabel));
    _clearEffectObject = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kClearEffect));
}

void ClearQuestInfoItem::SetActive(bool isActive) { SetShown(_gameObject, isActive); }

void ClearQuestInfoItem::SetData(bool isClear, const std::string& nameStr, const std::string& infoStr,
                                 bool isTimerInfo, bool isFailed) {
    // Has to run first, since the next line reads the progress flag it sets.
    SetClearDirecting(isClear, nameStr, infoStr);
    SetShown(_completeMark, isClear && !_isDirectingProgress);
    SetText(_questNameLabel, isFailed ? kFailedNameColor + nameStr : nameStr);
    // infoStr goes to one label at most: the timer label for a running timer, otherwise this one,
    // and neither once the line is failed or cleared.
    SetText(_questInfoLabel, isTimerInfo || isFailed || isClear ? std::string() : infoStr);
    if (_timerInfoLabel) {
        const bool showsTime = isTimerInfo && !isFailed && !isClear;
        _timerInfoLabel->gameObject().SetActive(showsTime);
        if (showsTime) _timerInfoLabel->SetText(infoStr);
    }
    SetShown(_failMark, isFailed);
}

void ClearQuestInfoItem::SetClearDirecting(bool isClear, const std::string& nameStr, const std::string& infoStr) {
    if (!isClear) return;
    if (!IsAbleToDirecting()) {
        // Recording the clear here keeps it from being announced later, when directing becomes
        // possible; the mark is shown directly instead.
        _isUpdatedToClear = true;
        _isDirectingProgress = false;
        return;
    }
    if (_isUpdatedToClear) return;
    _isUpdatedToClear = true;
    if (_isDirectingProgress) return;
    // Set before the call, so that a callback which ends at once can reset it. The end function
    // holds this object's address, so the item must stay in place until then.
    _isDirectingProgress = true;
    _directingAction(nameStr, infoStr, _clearEffectObject, [this] { ClearDirectingEnd(); });
}

void ClearQuestInfoItem::ClearDirectingEnd() {
    _isDirectingProgress = false;
    SetShown(_completeMark, true);
    SetShown(_clearEffectObject, false);
}

}  // namespace krov
