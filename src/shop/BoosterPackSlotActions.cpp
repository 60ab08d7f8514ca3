/*
 * Turns a click on a held pack into a server request and, once the reply comes, brings the stored
 * records, the page's widgets and the local notification in line with it. Unlocking runs from
 * UnlockPack to StoreUnlocked, opening from OpenPack to SendOpen. Booster and advert packs share
 * both paths and differ in the request, the store call and the notification number. Replies come
 * later, so the callbacks hold a weak reference to alive_ and do nothing once this object is gone.
 */
#include "shop/BoosterPackSlotActions.h"

#include "framework/GlobalMessagePopup.h"
#include "framework/LocalPushManager.h"
#include "framework/TimeSpan.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "net/http/PackRequests.h"
#include "rules/LocalAlarms.h"
#include "rules/RuleSupport.h"
#include "rules/WealthRules.h"
#include "shop/ShopTime.h"
#include "state/StorageUser.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

void BoosterPackSlotActions::UnlockPack(const std::shared_ptr<BoosterData>& boosterData) {
    if (!boosterData) return;
    auto onUnlocked = [this, alive = std::weak_ptr<bool>(alive_)](std::shared_ptr<BoosterData> unlocked) {
        if (!alive.expired() && unlocked) StoreUnlocked(unlocked);
    };
    auto& api = PackRequests::instance();
    if (boosterData->isAdsSlot())
        api.RequestAdsSlotBoosterPackUnlock(boosterData->boosterNo(), onUnlocked);
    else
        api.RequestBoosterPackUnlock(boosterData->boosterNo(), onUnlocked);
}

// Stores the record before calling showUnlocked, so a delegate that reads the store already finds
// the pack unlocked.
void BoosterPackSlotActions::StoreUnlocked(const std::shared_ptr<BoosterData>& unlocked) {
    StorageUser& user = StorageUser::instance();
    if (unlocked->isAdsSlot())
        user.SetAdsSlotBoosterPack(unlocked);
    else
        user.SetBoosterPackData(unlocked);
    if (delegates_.showUnlocked) delegates_.showUnlocked(unlocked);
    // Measured against the lobby server's clock, the one that also decides when the pack may be
    // opened, so a wrong device clock does not shift the wait.
    const int64_t delayMs =
        TimeSpan::Between(ServerTimeManager::instance().GetServerTime(ServerType::kLobby), ShopTimeOf(unlocked->openTime()))
            .TotalMilliseconds();
    // GetNameText fails on a number the shop table lacks. Such a pack is still stored and shown,
    // but gets no notification.
    if (TableShopItem::GetData(unlocked->tableNo()))
        KROVUtil::AddLocalPushData(unlocked->isAdsSlot() ? kAdSlotPushTableNo : kBoosterSlotPushTableNo,
                                   LocalPushManager::DelayWithin32Bits(delayMs),
                                   {TableShopItem::GetNameText(unlocked->tableNo())});
}

void BoosterPackSlotActions::OpenPack(const std::shared_ptr<BoosterData>& boosterData, bool useCandy) {
    if (!boosterData) return;
    if (!KROVUtil::IsCurrentWealthOverLimit(WealthType::Gold, rules::HeldWealth(WealthType::Gold), 0)) {
        SendOpen(boosterData, useCandy);
        return;
    }
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, TableUIString::GetUIString(kGoldLimitTitleUIString),
        TableUIString::GetUIString(kGoldLimitMessageUIString), {},
        [this, alive = std::weak_ptr<bool>(alive_), boosterData, useCandy] {
            if (!alive.expired()) SendOpen(boosterData, useCandy);
        });
}

void BoosterPackSlotActions::SendOpen(const std::shared_ptr<BoosterData>& boosterData, bool useCandy) {
    const bool isAdsSlot = boosterData->isAdsSlot();
    // Holding the shared pointer keeps the record alive after its removal from the store, as its
    // slot and table numbers are still read below.
    auto onOpened = [this, alive = std::weak_ptr<bool>(alive_), boosterData, useCandy, isAdsSlot](
                        int, const ProductList&, const ProductList& productsFromPack,
                        const std::vector<int>& appliedBuffs) {
        if (alive.expired()) return;
        StorageUser& user = StorageUser::instance();
        if (isAdsSlot)
            user.RemoveAdsSlotBoosterPack(boosterData->slotNo());
        else
            user.RemoveBoosterPack(boosterData->slotNo());
        if (useCandy && delegates_.refreshCandy) delegates_.refreshCandy();
        // Must follow the removal above, because the widgets are redrawn from the stored records.
        if (delegates_.redrawSlots) delegates_.redrawSlots();
        if (delegates_.openPackPopup) delegates_.openPackPopup(boosterData->tableNo(), productsFromPack, appliedBuffs);
        if (isAdsSlot) {
            // The slot is closed in the store before its redraw is asked for.
            user.SetAdsSlotState(boosterData->slotNo(), false);
            if (delegates_.refreshAdSlotState) delegates_.refreshAdSlotState();
        }
        // A pack opened early with candy would otherwise leave its notification pending.
        KROVUtil::RemoveLocalPushData(isAdsSlot ? kAdSlotPushTableNo : kBoosterSlotPushTableNo);
    };
    auto& api = PackRequests::instance();
    if (isAdsSlot)
        api.RequestAdsSlotBoosterPackOpen(boosterData->boosterNo(), useCandy, onOpened);
    else
        api.RequestBoosterPackOpen(boosterData->boosterNo(), useCandy, onOpened);
}

}  // namespace krov
