#include "story/panel/PackTooltip.h"

#include "engine/ui/Controls.h"
#include "framework/ResourceLoader.h"
#include "shop/BoosterPackWidgets.h"

namespace krov {

BoosterPackDetailInfoTooltip* CreatePackTooltip(engine::GameObject* parent) {
    if (!parent) return nullptr;
    engine::Ref<engine::GameObject> holder(parent);
    if (auto* press = parent->GetComponent<engine::UIButton>())
        press->onClick.Add([holder] {
            if (holder) holder->SetActive(false);
        });
    engine::GameObject* created = ResourceLoader::CreatePrefab("UIPrefab/BoosterPackDetailInfoTooltip", parent, false);
    auto* tooltip = created ? created->GetComponent<BoosterPackDetailInfoTooltip>() : nullptr;
    if (!tooltip) return nullptr;
    created->SetActive(true);
    tooltip->Initialize();
    return tooltip;
}

}  // namespace krov
