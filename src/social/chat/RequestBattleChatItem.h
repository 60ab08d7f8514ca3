#pragma once

#include <memory>

#include "social/chat/BaseChatItem.h"

namespace engine {
class UILabel;
}  // namespace engine

namespace krov {

class RequestBattleMessageData;

// A kingdom friendly-battle invitation: the invitation text and, for every
// member but the inviter, the button that asks to join the match.
class RequestBattleChatItem : public BaseChatItem {
public:
    enum class RequestChatParts : int { kMessage = 10, kRequestBattle = 21 };

    void Initialize() override;
    void SetData(std::shared_ptr<ChatMessageData> messageData) override;
    void BattleAccept();

    std::shared_ptr<RequestBattleMessageData> requesetBattleMessageData() const;

private:
    engine::UILabel* _chatMessage = nullptr;
    engine::GameObject* _battleButton = nullptr;
};

}  // namespace krov
