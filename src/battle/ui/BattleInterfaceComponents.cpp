#include "battle/ui/BattleInterfaceComponents.h"

#include "battle/ui/InGameUINormalBattleTimer.h"
#include "engine/Layout.h"

namespace krov {

void RegisterBattleInterfaceComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<InGameUINormalBattleTimer>("InGameUINormalBattleTimer");
}

}  // namespace krov
