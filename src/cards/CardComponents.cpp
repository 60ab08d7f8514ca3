#include "cards/CardComponents.h"

#include "cards/CardInfoWidgets.h"
#include "engine/Layout.h"

namespace krov {

void RegisterCardComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<CardInfoSingleStatItem>("CardInfoSingleStatItem");
    registry.Register<MinionStatInfo>("MinionStatInfo");
}

}  // namespace krov
