/*
 * Builds a booster pack tooltip from its prefab, switches it on and initializes it before handing
 * it over; a null parent, a failed creation or a missing component gives null.
 */
#include "story/panel/PackTooltip.h"

#include "framework/ResourceLoader.h"
#include "shop/BoosterPackWidgets.h"

namespace krov {

BoosterPackDetailInfoTooltip* CreatePackTooltip(engine::GameObject* parent) {
    if (!parent) return nullptr;
    engine::GameObject* created = ResourceLoader::CreatePrefab("UIPrefab/BoosterPackDetailInfoTooltip", parent, false);
    auto* tooltip = created ? created->GetComponent<BoosterPackDetailInfoTooltip>() : nullptr;
    if (!tooltip) return nullptr;
    created->SetActive(true);
    tooltip->Initialize();
    return tooltip;
}

}  // namespace krov
