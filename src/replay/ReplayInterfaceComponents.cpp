#include "replay/ReplayInterfaceComponents.h"

#include "engine/Layout.h"
#include "replay/InGameUIReplayMenu.h"
#include "replay/ReplayInGameUIUserHand.h"

namespace krov {

void RegisterReplayInterfaceComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<ReplayInGameUIUserHand>("ReplayInGameUIUserHand");
    registry.Register<InGameUIReplayMenu>("InGameUIReplayMenu");
}

}  // namespace krov
