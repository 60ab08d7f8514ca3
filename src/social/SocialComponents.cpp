/*
 * Enters the chat and emoticon types into the global component registry under string keys, then
 * hands over to two further functions for the ranking and friend components. A caller therefore
 * needs a single call for these groups, and no state is kept here.
 */
#include "social/SocialComponents.h"

#include "engine/Layout.h"
#include "social/chat/BaseChatItem.h"
#include "social/chat/ChattingListViewer.h"
#include "social/chat/ChattingUI.h"
#include "social/chat/ChattingView.h"
#include "social/chat/DonatedCardPopup.h"
#include "social/chat/DonationSelectPopup.h"
#include "social/chat/EmoticonChatPopup.h"
#include "social/chat/FixedChatPopup.h"
#include "social/chat/RequestBattleChatItem.h"
#include "social/chat/RequestDonationChatItem.h"
#include "social/friends/SocialPopup.h"
#include "social/rankings/PlayerRankingPopup.h"
#include "social/emoticons/EmoticonSelectPopup.h"

namespace krov {

void RegisterSocialComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<ChattingView>("ChattingView");
    registry.Register<ChattingUI>("ChattingUI");
    registry.Register<ChattingListViewer>("ChattingListViewer");
    // ChattingListViewer asks a created prefab for a BaseChatItem, so an item type named by a chat
    // prefab has to derive from this class to be usable in the list.
    registry.Register<BaseChatItem>("BaseChatItem");
    registry.Register<NormalChatItem>("NormalChatItem");
    registry.Register<RequestBattleChatItem>("RequestBattleChatItem");
    registry.Register<RequestDonation>("RequestDonation");
    registry.Register<DonationSelectPopup>("DonationSelectPopup");
    registry.Register<DonatedCardPopup>("DonatedCardPopup");
    registry.Register<EmoticonChatItem>("EmoticonChatItem");
    registry.Register<FixedChatPopup>("FixedChatPopup");
    registry.Register<FixedChatTabItem>("FixedChatTabItem");
    registry.Register<FixedChatTextItem>("FixedChatTextItem");
    registry.Register<EmoticonChatPopup>("EmoticonChatPopup");
    registry.Register<EmoticonChatMainItem>("EmoticonChatMainItem");
    registry.Register<EmoticonSelectIcon>("EmoticonSelectIcon");
    registry.Register<EmoticonSelectPopup>("EmoticonSelectPopup");
    // Ranking and friend components are left to these two functions, so their types do not appear
    // in the list above.
    RegisterPlayerRankingComponents();
    RegisterFriendComponents();
}

}  // namespace krov
