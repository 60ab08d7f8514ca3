/*
 * Enters five replay component classes in the global component registry, each under its own class
 * name as a string; since layouts refer to that string, renaming a class here means keeping the
 * string or changing the layouts too.
 */
#include "replay/ReplayInterfaceComponents.h"

#include "engine/Layout.h"
#include "replay/InGameUIReplayMenu.h"
#include "replay/ReplayBattleFieldRoot.h"
#include "replay/ReplayInGameUIBattleResult.h"
#include "replay/ReplayInGameUIRoot.h"
#include "replay/ReplayInGameUIUserHand.h"

namespace krov {

void RegisterReplayInterfaceComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<ReplayInGameUIUserHand>("ReplayInGameUIUserHand");
    registry.Register<InGameUIReplayMenu>("InGameUIReplayMenu");
    registry.Register<ReplayInGameUIRoot>("ReplayInGameUIRoot");
    registry.Register<ReplayInGameUIBattleResult>("ReplayInGameUIBattleResult");
    registry.Register<ReplayBattleFieldRoot>("ReplayBattleFieldRoot");
}

}  // namespace krov
