/*
 * Collects a comment for a shared replay and passes it to the action its opener set. OnInitialize
 * binds the input and the button; ShareButtonClick then checks the text, puts the default phrase
 * in place of an empty one, runs the action and closes. A comment over the limit leaves popup and
 * action in place, so the user can shorten it and click again.
 */
#include "replay/RequestReplaySharePopup.h"

#include "engine/ui/Controls.h"
#include "framework/Utf8.h"
#include "rules/ChatBodies.h"
#include "rules/Feedback.h"
#include "tables/content/ChatTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"

namespace krov {

bool RequestReplaySharePopup::IsAcceptableComment(const std::string& comment, int limit) {
    // Characters outside the basic plane count twice: with a limit of 10, five such emoji fit and
    // six do not.
    return utf8::Utf16Length(comment) <= limit;
}

void RequestReplaySharePopup::OnInitialize() {
    _commentInput = GetPart<engine::UIInput>(Parts::CommentInput);
    _shareBtn = GetPart<engine::UIButton>(Parts::ShareButton);
    if (!_defaultData) _defaultData = TableFixedChattingDetail::GetDataShared(kDefaultPhraseNo);
    if (_commentInput && _defaultData) _commentInput->SetDefaultText(_defaultData->fixedChattingContentText());
    // The handler tests this Ref at each click, so a click after the popup is gone does nothing.
    engine::Ref<RequestReplaySharePopup> self(this);
    if (_shareBtn) _shareBtn->onClick.Add([self] {
            if (self) self->ShareButtonClick();
        });
}

void RequestReplaySharePopup::ShareButtonClick() {
    const std::string typed = _commentInput ? _commentInput->value() : std::string();
    if (!IsAcceptableComment(typed, TableInitTable::GetReplayCommentLimit(1))) {
        KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(1273), "Sound/Se/", "failure_sound");
        return;
    }
    const std::string comment = typed.empty() ? KROVUtil::MakeFixedChatStringAddPrefix(_defaultData.get()) : typed;
    // A copy runs, since the action may hand in another; that one is dropped too.
    if (auto action = _shareButtonClickAction) action(comment);
    _shareButtonClickAction = nullptr;
    ClosePopup();
}

}  // namespace krov
