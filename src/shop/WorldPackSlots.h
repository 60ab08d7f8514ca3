#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace krov {

class BoosterPackDetailInfoTooltip;
class MinimalizePackItem;
class TableTierPackData;
enum class LadderTier : int;

// The packs a world offers, one small pack widget in each numbered slot of
// a parent, and the pack tooltip that a tap on a widget fills and moves to
// it; a tap on the tooltip's parent closes it.
class WorldPackSlots {
public:
    using HoldsCard = std::function<bool(const TableTierPackData&)>;

    WorldPackSlots(engine::GameObject* slotParent, engine::GameObject* tooltipParent, engine::Vec3 tooltipPosition);
    WorldPackSlots(const WorldPackSlots&) = delete;
    WorldPackSlots& operator=(const WorldPackSlots&) = delete;

    // Slot i shows shop item i's pack for the tier when the pack holds a
    // card; a slot without an item, or an item without a pack for the tier, is hidden.
    void Show(const std::vector<int>& shopItemNoList, LadderTier tier, const HoldsCard& holdsCard);
    // The shop item's link for the tier; an item the table lacks has none (0).
    static int TierLinkOrNone(int shopItemTableNo, LadderTier tier);
    void OpenTooltip();
    void CloseTooltip();

    const std::vector<engine::Ref<MinimalizePackItem>>& packItemList() const { return _packItemList; }
    engine::GameObject* tooltipParent() const { return _tooltipParent.get(); }

private:
    std::vector<engine::Ref<MinimalizePackItem>> _packItemList;
    engine::Ref<engine::GameObject> _tooltipParent;
    engine::Ref<BoosterPackDetailInfoTooltip> _tooltip;
};

}  // namespace krov
