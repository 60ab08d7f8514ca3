#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace krov {

class BoosterData;
class ProductData;

// What the pack page does with the packs of its booster and advert slots:
// starts their unlocking and opens them through the game server, keeps the
// stored records in step and hands the granted goods on. The page's own
// widgets and the shared pack-opening popup are reached through delegates.
class BoosterPackSlotActions {
public:
    using ProductList = std::vector<ProductData>;
    struct Delegates {
        // Redraws the slot widgets from the stored records.
        std::function<void()> redrawSlots;
        // Shows a pack whose unlocking began on the widget of its slot.
        std::function<void(const std::shared_ptr<BoosterData>&)> showUnlocked;
        // Opens the pack-opening popup with the pack's goods and the buffs that applied.
        std::function<void(int tableNo, const ProductList& productsFromPack, const std::vector<int>& appliedBuffs)>
            openPackPopup;
        // Refreshes the candy bar of the top bar after paying for an opening.
        std::function<void()> refreshCandy;
        // Redraws the advert slot after its pack was opened.
        std::function<void()> refreshAdSlotState;
    };
    static constexpr int kBoosterSlotPushTableNo = 4;
    static constexpr int kAdSlotPushTableNo = 5;
    static constexpr int kGoldLimitTitleUIString = 570;
    static constexpr int kGoldLimitMessageUIString = 751;

    explicit BoosterPackSlotActions(Delegates delegates) : delegates_(std::move(delegates)) {}
    BoosterPackSlotActions(const BoosterPackSlotActions&) = delete;
    BoosterPackSlotActions& operator=(const BoosterPackSlotActions&) = delete;

    void UnlockPack(const std::shared_ptr<BoosterData>& boosterData);
    // Asks first when the user's gold is at its limit.
    void OpenPack(const std::shared_ptr<BoosterData>& boosterData, bool useCandy);

private:
    void SendOpen(const std::shared_ptr<BoosterData>& boosterData, bool useCandy);
    void StoreUnlocked(const std::shared_ptr<BoosterData>& unlocked);

    Delegates delegates_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace krov
