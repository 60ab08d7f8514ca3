/*
 * Creates one small pack widget per slot in the constructor and afterwards only shows, hides and
 * refills them. Show resolves each shop item to its tier pack through TierLinkOrNone and lets the
 * caller's predicate decide whether the slot appears. A press on a widget runs OpenTooltip, which
 * reads the item and tier back from that widget, so the last Show also decides what the tooltip
 * displays.
 */
#include "shop/WorldPackSlots.h"

#include "engine/ui/Controls.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "shop/BoosterPackWidgets.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableTierPack.h"

namespace krov {

namespace {

constexpr const char* kMinimalizePackItem = "ListItem/MinimalizePackItem";
constexpr const char* kBoosterPackTooltip = "UIPrefab/BoosterPackDetailInfoTooltip";
constexpr float kPackItemScale = 0.85f;

}  // namespace

WorldPackSlots::WorldPackSlots(engine::GameObject* slotParent, engine::GameObject* tooltipParent,
                               engine::Vec3 tooltipPosition)
    : _tooltipParent(tooltipParent) {
    // The widgets live under the slots, so their clicks end with them.
    if (slotParent)
        for (auto& [no, slot] : TREE::GetChildList<engine::GameObject>(slotParent)) {
            engine::GameObject* created = ResourceLoader::CreatePrefab(kMinimalizePackItem, slot, false);
            auto* item = created ? created->GetComponent<MinimalizePackItem>() : nullptr;
            // Only slots that got a widget enter _packItemList, so its index counts widgets, not
            // slot numbers.
            if (!item) continue;
            created->SetLocalScale(engine::Vec3(kPackItemScale, kPackItemScale, kPackItemScale));
            item->Initialize();
            if (auto* button = created->GetComponent<engine::UIButton>()) button->onClick.Add([this] { OpenTooltip(); });
            _packItemList.emplace_back(item);
            slot->SetActive(false);
        }
    if (!tooltipParent) return;
    tooltipParent->SetActive(false);
    if (engine::GameObject* tooltip = ResourceLoader::CreatePrefab(kBoosterPackTooltip, tooltipParent, false)) {
        tooltip->SetLocalPosition(tooltipPosition);
        if ((_tooltip = tooltip->GetComponent<BoosterPackDetailInfoTooltip>())) _tooltip->Initialize();
    }
    if (auto* button = tooltipParent->GetComponent<engine::UIButton>()) button->onClick.Add([this] { CloseTooltip(); });
}

// A shop item the table lacks is logged as its accessor logs it, and its slot
// hidden, so that the slots after it are still drawn for this world.
int WorldPackSlots::TierLinkOrNone(int shopItemTableNo, LadderTier tier) {
    if (TableShopItem::GetData(shopItemTableNo)) return TableShopItem::GetTierLinkByTier(shopItemTableNo, tier);
    LogMissingTableKey(shopItemTableNo);
    return 0;
}

void WorldPackSlots::Show(const std::vector<int>& shopItemNoList, LadderTier tier, const HoldsCard& holdsCard) {
    for (size_t i = 0; i < _packItemList.size(); ++i) {
        MinimalizePackItem* item = _packItemList[i].get();
        engine::GameObject* slot = item ? item->gameObject().parent() : nullptr;
        if (!item || !slot) continue;
        // A list shorter than the slots is filled up with 0: with four widgets and the list {12},
        // widget 0 asks for item 12 and the other three skip the table lookup and hide their
        // slots.
        const int shopItem = i < shopItemNoList.size() ? shopItemNoList[i] : 0;
        const TableTierPackData* pack = shopItem ? TableTierPack::GetData(TierLinkOrNone(shopItem, tier)) : nullptr;
        // The predicate runs only when there is a pack, so it can take a reference.
        const bool isShown = pack && holdsCard(*pack);
        slot->SetActive(isShown);
        if (isShown) item->SetData(shopItem, tier, "");
    }
}

void WorldPackSlots::OpenTooltip() {
    engine::UIButton* pressed = engine::UIButton::current();
    auto* item = pressed ? pressed->gameObject().GetComponent<MinimalizePackItem>() : nullptr;
    if (!item || !_tooltipParent) return;
    if (_tooltip) _tooltip->SetData(item->shopItemTableNo(), item->ladderTier());
    _tooltipParent->SetActive(true);
    // Moving the parent carries the tooltip along, which keeps the local offset it got in the
    // constructor.
    _tooltipParent->SetPosition(pressed->gameObject().position());
}

void WorldPackSlots::CloseTooltip() {
    if (_tooltipParent) _tooltipParent->SetActive(false);
}

}  // namespace krov
