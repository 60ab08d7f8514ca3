#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "framework/DateTime.h"
#include "framework/QVConst.h"
#include "framework/TimeSpan.h"
#include "shop/BoosterPackSlotActions.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ListViewer.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UITweener;
}  // namespace engine

namespace krov {

class BoosterData;
class BoosterPackItem;
class BuffDisplayParent;
class BundlePack;
class KROVTimer;
class TileBundlePack;

// The lobby's panel of won packs: four booster slots, the advert slot, the
// free huge, star and arena pack buttons and the bar of buffs acting on
// packs. Opened packs are shown in the shared pack opening popup.
class BoosterPackPage : public PageBase {
public:
    class BaseAdObjectParts;
    class AdSlotParts;

    enum Parts {
        kBackCollider = 0,
        kWatchAdsSlot = 6,
        kTileBoosterButton = 9,
        kHugeFreeBoosterButton = 10,
        kArenaPackButton = 11,
        kClose = 99,
        kBuffDisplayParent = 100
    };
    static constexpr int kFreeHugePackPushTableNo = 2;
    static constexpr int kStarPackPushTableNo = 3;
    static constexpr int kArenaPackPushTableNo = 21;

    BoosterPackPage();
    ~BoosterPackPage() override;

    bool Initialize() override;
    bool OpenPage() override;
    bool ClosePage() override;
    // Runs once after the next close.
    void SetCloseAfterFunc(std::function<void()> func) { _closeAfterFunc = std::move(func); }

    // The free pack buttons' handlers.
    void FreeHugePackClick();
    void StarPackClick();
    void ArenaPackClick();

    BoosterPackItem* GetSlot(int slotNo) const;
    BundlePack* freeHugePack() const { return _freeHugePack.get(); }
    TileBundlePack* starPack() const { return _starPack.get(); }
    TileBundlePack* arenaPack() const { return _arenaPack.get(); }
    AdSlotParts* adSlotParts() const { return _adSlotParts.get(); }
    int adUnlockTutorialTableNo() const { return _adUnlockTutorialTableNo; }

private:
    void ReadFields(const engine::Fields& fields) override;
    void UpdateBoosterPackListUI();
    // The advert offer: asked first, then announced, shown, and rewarded once watched.
    void WatchAdsSlotAd();
    void CallbackWatchingAd();
    void CallbackNoMoreAds();
    void OpenPackInfoPopup(const std::shared_ptr<BoosterData>& boosterData);
    // Asks first when gold or candy is at its limit, then sends.
    void ConfirmWealthLimitThen(std::function<void()> send);
    void OpenPackPopup(int tableNo, const BoosterPackSlotActions::ProductList& productsFromPack,
                       const std::vector<int>& appliedBuffs);
    void OnFreePackOpened(int tableNo, const BoosterPackSlotActions::ProductList& productsFromPack,
                          const std::vector<int>& appliedBuffs, const std::function<void()>& updatePack);
    // On opening the page (not on a reply's redraw) the league tier is taken as the unranked league outside
    // the league's tiers, and a tier the ladder table lacks leaves only its own button undrawn.
    void UpdateStarPack(bool isOpening);
    void UpdateArenaPack(bool isOpening);
    int ArenaLimitStory() const;

    std::map<int, BoosterPackItem*> _boosterPackObjectDictionary;
    std::unique_ptr<AdSlotParts> _adSlotParts;
    BuffDisplayParent* _buffDisplayParent = nullptr;
    engine::UIButton* _boosterPageClose = nullptr;
    engine::UITweener* _boosterPageTween = nullptr;
    std::vector<engine::UITweener*> _chattingBlackBackgroundTweeners;
    int _adUnlockTutorialTableNo = 0;
    // Outline colours of the free packs' countdowns, without and with a buff that shortened the wait.
    engine::Color _openTimeLabelNormalEffectColor = engine::Color::White();
    engine::Color _openTimeLabelBuffAppliedEffectColor = engine::Color::White();
    std::unique_ptr<BundlePack> _freeHugePack;
    std::unique_ptr<TileBundlePack> _starPack;
    std::unique_ptr<TileBundlePack> _arenaPack;
    std::unique_ptr<BoosterPackSlotActions> _slotActions;
    std::function<void()> _closeAfterFunc;
    std::shared_ptr<TableCustomDataManager::BattleModeStageData> _customBattleModeStageData;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// An advert block: a label, a countdown to the next advert with its icon,
// a lock with its disabled image, and the advert button.
class BoosterPackPage::BaseAdObjectParts {
public:
    enum Parts { kLabel = 1, kTimerIcon = 2, kTimer = 3, kLockIcon = 4, kDisableImage = 5, kAdsButton = 10 };
    static constexpr int kCountdownToastUIString = 1000;

    explicit BaseAdObjectParts(engine::GameObject* rootObject);
    virtual ~BaseAdObjectParts();
    BaseAdObjectParts(const BaseAdObjectParts&) = delete;
    BaseAdObjectParts& operator=(const BaseAdObjectParts&) = delete;

    virtual void SetLock(bool isLock);
    void SetAdButtonClickAction(std::function<void()> action) { _adButtonAction = std::move(action); }
    void SetLockButtonClickAction(std::function<void()> action) { _lockButtonAction = std::move(action); }
    void SetTimerEndAction(std::function<void()> action) { _timerEndAction = std::move(action); }
    void AdButtonClick();
    void LockButtonClick();
    // The countdown icon: the whole minutes left.
    void TimerIconClick();

    engine::GameObject* rootObject() const { return _rootObject; }
    bool isLock() const { return _isLock; }
    KROVTimer* timer() const { return _timer; }

protected:
    virtual void TimeEndAction();
    void TimerAction(TimeSpan remaining);

    engine::GameObject* _rootObject = nullptr;
    std::map<int, engine::GameObject*> _parts;
    engine::UILabel* _label = nullptr;
    engine::GameObject* _timerIcon = nullptr;
    engine::UILabel* _timerLabel = nullptr;
    engine::UIButton* _lockButton = nullptr;
    engine::GameObject* _disableImage = nullptr;
    engine::UIButton* _adButton = nullptr;
    KROVTimer* _timer = nullptr;
    bool _isLock = false;
    std::function<void()> _lockButtonAction;
    std::function<void()> _adButtonAction;
    std::function<void()> _timerEndAction;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The advert slot: closed, it offers an advert (or counts down to the next
// one); a watched advert opens it for one pack, shown by a fifth slot widget.
class BoosterPackPage::AdSlotParts : public BoosterPackPage::BaseAdObjectParts {
public:
    enum AdSlotPartsNo { kAdSlotPackParent = 20, kInfoButton = 21 };
    static constexpr int kEmptySlotTooltipUIString = 794;

    // The fifth widget gets the page's three slot actions.
    using PackAction = std::function<void(std::shared_ptr<BoosterData>)>;
    AdSlotParts(engine::GameObject* rootObject, const PackAction& unlockAction, const PackAction& infoAction,
                const PackAction& openAction);

    void SetLock(bool isLock) override;
    void RefreshAdSlotState();
    void UpdatePackItemUI();
    void InfoButtonClick();

    BoosterPackItem* adPackItem() const { return _adPackItem; }
    engine::GameObject* infoButtonObject() const;

protected:
    void TimeEndAction() override;

private:
    engine::GameObject* _adSlotPackParent = nullptr;
    engine::UIButton* _infoButton = nullptr;
    BoosterPackItem* _adPackItem = nullptr;
    int _adSlotShopItemLimitTableNo = QVConst::ADS_SLOT_OPEN_TABLE_NO;
    int _adSlotIndex = QVConst::FIXED_ADS_SLOT_IDX;
};

}  // namespace krov
