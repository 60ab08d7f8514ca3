#include "social/SocialComponents.h"

#include "engine/Layout.h"
#include "social/emoticons/EmoticonMenu.h"
#include "social/emoticons/EmoticonSelectPopup.h"

namespace krov {

void RegisterSocialComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<EmoticonMenu>("EmoticonMenu");
    registry.Register<EmoticonDetailComponent>("EmoticonDetailComponent");
    registry.Register<EmoticonSelectIcon>("EmoticonSelectIcon");
    registry.Register<EmoticonSelectPopup>("EmoticonSelectPopup");
}

}  // namespace krov
