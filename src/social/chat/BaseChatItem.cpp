/*
 * Binds a chat item's numbered child objects to labels and sprites, fills them from a message and
 * keeps them current while the item is visible. Initialize has to come first, since SetData writes
 * through the pointers it binds. SetData then stores the message and starts two routines, one
 * watching for removal and one refreshing the elapsed time. Both keep the message they started
 * with, so a new message needs a restart, and disabling the item stops them.
 */
#include "social/chat/BaseChatItem.h"

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/DateTime.h"
#include "framework/Debug.h"
#include "framework/TREE.h"
#include "framework/TimeSpan.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "rules/DisplayNames.h"
#include "rules/DisplayTexts.h"
#include "rules/SpriteNames.h"
#include "state/KingdomData.h"
#include "state/UserData.h"
#include "state/records/social/ChatMessageData.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

constexpr int kKingdomChannel = 3;

// Passes a missing part on as null, so a layout may leave parts out; the code that fills the
// widgets tests each pointer before use.
template <class T>
T* PartComponent(engine::GameObject* part) {
    return part ? part->GetComponent<T>() : nullptr;
}

}  // namespace

// --- BaseChatItem ---

void BaseChatItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _chatItemWidgetArray = gameObject().GetComponentsInChildren<engine::UIWidget>(true);
    _chatTweener = gameObject().GetComponent<engine::UITweener>();
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _chatBackboard = PartComponent<engine::UIWidget>(Part(static_cast<int>(BaseParts::kBackboard)));
    _chatUserNickName = PartComponent<engine::UILabel>(Part(static_cast<int>(BaseParts::kUserNick)));
    _chatUserID = PartComponent<engine::UILabel>(Part(static_cast<int>(BaseParts::kUserID)));
    _chatTime = PartComponent<engine::UILabel>(Part(static_cast<int>(BaseParts::kTime)));
}

engine::GameObject* BaseChatItem::Part(int key) const {
    const auto found = _parts.find(key);
    return found == _parts.end() ? nullptr : found->second;
}

// Items are reused, so this has to overwrite what the previous message left behind. On null the
// item hides itself and messageSequence() becomes 0.
void BaseChatItem::SetData(std::shared_ptr<ChatMessageData> messageData) {
    _messageData = std::move(messageData);
    if (!_messageData) {
        Debug::LogError("[BaseChatItem] SetData, data is null");
        gameObject().SetActive(false);
        return;
    }
    // Label codes here only colour and style the text, so names are shown as they came.
    const std::string& userId = _messageData->userID();
    const std::string& nickName = _messageData->nickName();
    // An empty ID stays empty rather than turning into a lone "#"; ID "42" becomes "#42".
    const std::string idText = userId.empty() ? userId : "#" + userId;
    if (_chatUserID) _chatUserID->SetText(idText);
    // Without an ID label the nickname label carries both: "Ann" with ID "42" is set as "Ann [C8]
    // #42".
    if (_chatUserNickName) _chatUserNickName->SetText(_chatUserID ? nickName : nickName + " [C8] " + idText);
    // UpdateChatTime may end without writing, as for a message with no server time, and the
    // previous message's time would then remain.
    if (_chatTime) _chatTime->SetText("");
    SetUpdateCoroutine(false);
    SetUpdateCoroutine(true);
}

// Returns 0 when there is no message; ChattingListViewer::LayOut relies on 0 meaning "no sequence
// seen yet".
uint64_t BaseChatItem::messageSequence() const { return _messageData ? _messageData->sequence() : 0; }

// Stopping first means a repeated call never leaves two copies of a routine running. An item
// inactive in the hierarchy starts nothing, and OnEnable does not make up for it, so activate the
// item before calling SetData.
void BaseChatItem::SetUpdateCoroutine(bool isActive) {
    StopRoutine(kUpdateChatItemRoutine);
    StopRoutine(kUpdateChatTimeRoutine);
    if (!isActive || !gameObject().activeInHierarchy()) return;
    StartRoutine(UpdateChatItem(), kUpdateChatItemRoutine);
    StartRoutine(UpdateChatTime(), kUpdateChatTimeRoutine);
}

void BaseChatItem::UpdateWidgets() {
    for (engine::UIWidget* widget : _chatItemWidgetArray)
        if (widget) widget->UpdateLayout();
}

float BaseChatItem::GetBackboardHeight() const {
    return _chatBackboard ? static_cast<float>(_chatBackboard->height) : 0.0f;
}

void BaseChatItem::OnEnable() {
    if (!_chatTweener) return;
    _chatTweener->ResetToBeginning();
    _chatTweener->PlayForward();
}

void BaseChatItem::OnDisable() { SetUpdateCoroutine(false); }

// Ends at once for types other than battle requests and donations. The local shared_ptr keeps the
// message alive across the waits.
engine::Routine BaseChatItem::UpdateChatItem() {
    const std::shared_ptr<ChatMessageData> data = _messageData;
    if (!data || (data->chatType() != ChatType::kRequestBattle && data->chatType() != ChatType::kDonation)) co_return;
    for (bool first = true;; first = false) {
        // The first pass tests for removal only. The base SetData starts this routine, so a
        // subclass that calls it first may not have filled its own parts yet.
        if (!first) UpdateItem();
        if (data->IsRemoveData()) {
            data->SetRemoveData(true);
            gameObject().SetActive(false);
            Debug::LogWarning("[BaseChatItem] UpdateChatItem, SetRemoveData.");
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine BaseChatItem::UpdateChatTime() {
    const std::shared_ptr<ChatMessageData> data = _messageData;
    // A donation request's label counts down to its end instead.
    if (!_chatTime || !data || !data->serverTime() || data->chatType() == ChatType::kDonation) co_return;
    const DateTime sentAt = *data->serverTime();
    while (true) {
        // A visible label is rewritten once per kTimeRefreshSeconds. A hidden one is checked every
        // frame instead, so that it gets its text as soon as it shows.
        if (_chatTime->gameObject().activeInHierarchy()) {
            const DateTime now = ServerTimeManager::instance().GetServerTime(ServerType::kLobby);
            _chatTime->SetText(KROVUtil::GetDisplayElapsedTimeString(TimeSpan::Between(sentAt, now)));
            co_await engine::WaitSeconds(kTimeRefreshSeconds);
        } else {
            co_await engine::NextFrame();
        }
    }
}

// The member stays null outside the kingdom channel, for a user not in the pool, or for one
// without kingdom data. The sprite is then switched off, which also clears a badge left by an
// earlier message.
void BaseChatItem::ShowKingdomMemberType(engine::UISprite* sprite, engine::UILabel* label) const {
    std::shared_ptr<KingdomUserData> member;
    if (_messageData && _messageData->channel() == kKingdomChannel)
        if (auto user = UserDataPoolManager::instance().GetUserData(_messageData->userNo())) member = user->kingdomUserData();
    if (sprite) {
        if (member) sprite->spriteName = KROVUtil::GetKingdomMemberTypeLogoSpriteName(member->memberType());
        sprite->gameObject().SetActive(member != nullptr);
    }
    if (label) {
        if (member) label->SetText(KROVUtil::GetKingdomUserMemberTypeName(member->memberType()));
        label->gameObject().SetActive(false);
    }
}

// --- NormalChatItem ---

void NormalChatItem::Initialize() {
    // Has to run first: it fills the part map that the lookups below read.
    BaseChatItem::Initialize();
    _chatMessage = PartComponent<engine::UILabel>(Part(static_cast<int>(NormalChatParts::kMessage)));
    _kingdomMemberTypeImageSprite =
        PartComponent<engine::UISprite>(Part(static_cast<int>(NormalChatParts::kKingdomMemberTypeImage)));
    _kingdomMemberTypeLabel =
        PartComponent<engine::UILabel>(Part(static_cast<int>(NormalChatParts::kKingdomMemberTypeLabel)));
}

void NormalChatItem::SetData(std::shared_ptr<ChatMessageData> messageData) {
    // The base call stores the message that ShowKingdomMemberType reads, so it precedes the rest.
    // It gets a copy of the pointer, which leaves messageData usable below.
    BaseChatItem::SetData(messageData);
    const ChatMessageData* sent = messageData.get();
    if (!sent) {
        Debug::LogError("[NormalChatItem] SetData, response.ChatNormal is Null");
        return;
    }
    if (_chatMessage) _chatMessage->SetText(sent->message());
    ShowKingdomMemberType(_kingdomMemberTypeImageSprite, _kingdomMemberTypeLabel);
}

}  // namespace krov
