#include "social/SocialComponents.h"

#include "engine/Layout.h"
#include "social/chat/BaseChatItem.h"
#include "social/chat/ChattingListViewer.h"
#include "social/chat/ChattingView.h"
#include "social/emoticons/EmoticonMenu.h"
#include "social/emoticons/EmoticonSelectPopup.h"

namespace krov {

void RegisterSocialComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<ChattingView>("ChattingView");
    registry.Register<ChattingListViewer>("ChattingListViewer");
    registry.Register<BaseChatItem>("BaseChatItem");
    registry.Register<NormalChatItem>("NormalChatItem");
    registry.Register<EmoticonMenu>("EmoticonMenu");
    registry.Register<EmoticonDetailComponent>("EmoticonDetailComponent");
    registry.Register<EmoticonSelectIcon>("EmoticonSelectIcon");
    registry.Register<EmoticonSelectPopup>("EmoticonSelectPopup");
}

}  // namespace krov
