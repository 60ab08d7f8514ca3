#include "social/SocialComponents.h"

#include "engine/Layout.h"
#include "social/emoticons/EmoticonMenu.h"

namespace krov {

void RegisterSocialComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<EmoticonMenu>("EmoticonMenu");
    registry.Register<EmoticonDetailComponent>("EmoticonDetailComponent");
}

}  // namespace krov
