#include "cards/CardComponents.h"

#include "cards/CardInfoWidgets.h"
#include "cards/UserCardInfoPopup.h"
#include "engine/Layout.h"

namespace krov {

void RegisterCardComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<CardInfoSingleStatItem>("CardInfoSingleStatItem");
    registry.Register<MinionStatInfo>("MinionStatInfo");
    registry.Register<UserCardInfoPopup>("UserCardInfoPopup");
}

}  // namespace krov
