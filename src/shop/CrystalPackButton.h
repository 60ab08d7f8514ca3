/*
 * Declares a button component that keeps its widgets, the chosen pack, the thresholds for opening
 * it and the state derived from them. Callers run Initialize, then SetData, then StartTimer; the
 * remaining methods are mostly steps of these or answers to clicks and timer events.
 */
#pragma once

#include <memory>

#include "engine/Object.h"
#include "framework/DateTime.h"
#include "framework/TimeSpan.h"

namespace engine {
class UIButton;
class UILabel;
class UISlider;
class UISprite;
}  // namespace engine

namespace krov {

class FreeBoosterData;
class KROVTimer;
class ProductDirectingComponent;
class TableShopItemData;
class ShopBuyItemData;

// The button of the crystal pack: a free pack that opens at a server-given
// time once the player holds the crystal points of the ladder tier. Shows
// locked, waiting, collecting or openable, and opens the pack through the
// game server into the pack opening popup.
class CrystalPackButton : public engine::Component {
public:
    enum class Parts : int {
        kDisableBackground = 1,
        kLockLabel = 2,
        kGaugeSlider = 3,
        kGaugeLabel = 4,
        kTimer = 5,
        kOpenableObject = 6,
        kNewMark = 10,
        kIpTypeIconParent = 20
    };
    enum class TimerParts : int { kTimerBackground = 0, kTimerLabel = 1, kResetButton = 2 };
    enum class CrystalPackState : int { kLock = 1, kWait = 2, kNeedPoint = 3, kOpen = 4 };
    // A row of TableShopItem, whereas the reset number below is a row of TableShopItemPack; the
    // two are not interchangeable.
    static constexpr int kPackShopItemTableNo = 145;
    static constexpr int TIMER_RESET_SHOP_ITEM_PACK_TABLE_NO = 80;
    static constexpr int kPushTableNo = 32;

    void Initialize(ProductDirectingComponent* productDirectingComponent);
    void SetData();
    // Changes only the stored state. Call SetUI afterwards, as SetData and the timer's end do.
    void UpdateState();
    void SetUI();
    void StartTimer();
    void TimerAction(TimeSpan remaining);
    void PackOpenButtonClick();
    void RequestPackOpen();
    void ResetButtonClick();
    void ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData, bool isSpecialPackage);

    const TableShopItemData* packShopItemTableData() const { return _packShopItemTableData; }
    CrystalPackState currentPackState() const { return _currentPackState; }
    // Null until SetData has found a pack.
    const std::shared_ptr<FreeBoosterData>& packData() const { return _packData; }
    int packLimitHour() const { return _packLimitHour; }

private:
    engine::GameObject* _disableBackground = nullptr;
    engine::UILabel* _lockLabel = nullptr;
    engine::UISlider* _gaugeSlider = nullptr;
    engine::UILabel* _gaugeLabel = nullptr;
    engine::GameObject* _timerParent = nullptr;
    engine::GameObject* _openableObject = nullptr;
    engine::GameObject* _newMarkObject = nullptr;
    engine::UISprite* _timerBackground = nullptr;
    engine::UILabel* _timerLabel = nullptr;
    engine::UIButton* _resetButton = nullptr;
    KROVTimer* _timer = nullptr;
    // Replaced in Initialize when the init table row exists.
    int _lockStoryNo = -1;
    const TableShopItemData* _packShopItemTableData = nullptr;
    int _packLimitHour = 0;
    // Shared ownership keeps the pack usable for RequestPackOpen even if the storage dictionary
    // drops it.
    std::shared_ptr<FreeBoosterData> _packData;
    DateTime _packActivateTime{};
    int _packCoolTimeSeconds = 0;
    // Starts at the largest int so that a requirement not yet loaded cannot be met.
    int _packOpenRequirePoint = 2147483647;
    // Until the first UpdateState a click is answered as locked.
    CrystalPackState _currentPackState = CrystalPackState::kLock;
    engine::Ref<ProductDirectingComponent> _productDirectingComponent;
    bool _isInitialized = false;
};

}  // namespace krov
