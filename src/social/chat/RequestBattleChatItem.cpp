/*
 * Shows an invitation to a battle in the chat and lets other players accept it. SetData hands the
 * message to the base class, then reads it back as a RequestBattleMessageData to fill the text and
 * decide on the button; a press on the button runs BattleAccept, which passes the invitation's own
 * values to the MatchmakingManager.
 */
#include "social/chat/RequestBattleChatItem.h"

#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberText.h"
#include "framework/TextFormat.h"
#include "net/socket/MatchmakingManager.h"
#include "net/socket/SocketChatMessages.h"
#include "state/StorageUser.h"
#include "tables/core/TableUIString.h"
#include "widgets/ClickBinding.h"
#include "wire/protocol/MatchmakingProtocol.h"

namespace krov {

namespace {

// The invitation names a UI string that every member reads with the
// inviter's name; any other text is shown as sent. Label codes only colour
// and style, so both are drawn as they came.
std::string InvitationText(const RequestBattleMessageData& request) {
    int textNo = 0;
    // A text that parses as a number is taken as a UI string number and filled with the inviter's
    // name; anything else returns here unchanged.
    if (!TryParseInt32(request.message(), textNo)) return request.message();
    try {
        return TextFormat::Format(TableUIString::GetUIString(textNo), {request.nickName()},
                                  TextFormat::MissingArgument::Empty);
    } catch (const TextFormatError& e) {
        // A string that can't be formatted is logged and the raw message shown, so one bad table
        // text doesn't stop the item from being drawn.
        Debug::LogError(std::string("[RequestBattleChatItem] SetData, ") + e.what());
        return request.message();
    }
}

}  // namespace

void RequestBattleChatItem::Initialize() {
    BaseChatItem::Initialize();
    if (engine::GameObject* message = Part(static_cast<int>(RequestChatParts::kMessage)))
        _chatMessage = message->GetComponent<engine::UILabel>();
    _battleButton = Part(static_cast<int>(RequestChatParts::kRequestBattle));
    BindClick(_battleButton, this, &RequestBattleChatItem::BattleAccept);
}

// Gives null both when no message is set and when it is of another type, so callers have to test
// the result.
std::shared_ptr<RequestBattleMessageData> RequestBattleChatItem::requesetBattleMessageData() const {
    return std::dynamic_pointer_cast<RequestBattleMessageData>(messageData());
}

void RequestBattleChatItem::SetData(std::shared_ptr<ChatMessageData> messageData) {
    // Has to come first, since the cast below reads the message stored in the base.
    BaseChatItem::SetData(messageData);
    const auto request = requesetBattleMessageData();
    if (!request) {
        Debug::LogError("[RequestBattleChatItem] SetData, messageData is Null");
        return;
    }
    if (_chatMessage) _chatMessage->SetText(InvitationText(*request));
    // Set in both directions, so an item that held the player's own invitation shows its button
    // again for someone else's.
    if (_battleButton) _battleButton->SetActive(request->userNo() != StorageUser::instance().userNo());
}

// Reads the message at the time of the press, and does nothing without an invitation or a
// matchmaking manager.
void RequestBattleChatItem::BattleAccept() {
    const auto request = requesetBattleMessageData();
    MatchmakingManager* matchmaking = MatchmakingManager::instance();
    if (!request || !matchmaking) return;
    // The channel number is cast straight to a Target, so the two numberings have to agree.
    matchmaking->RequestCustomizedKingdomMatchAccept(request->battleModeType(),
                                                     static_cast<MatchmakingProtocol::Target>(request->channel()),
                                                     request->battleToken(), request->sequence());
}

}  // namespace krov
