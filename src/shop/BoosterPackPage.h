#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "shop/BoosterPackSlotActions.h"
#include "widgets/ListViewer.h"

namespace krov {

class BoosterData;
class BoosterPackItem;
class BuffDisplayParent;
class BundlePack;
class TileBundlePack;

// The lobby's panel of won packs: four booster slots, the free huge, star
// and arena pack buttons and the bar of buffs acting on packs. Opened packs
// are shown in the shared pack opening popup.
class BoosterPackPage : public PageBase {
public:
    enum Parts {
        kBackCollider = 0,
        kWatchAdsSlot = 6,
        kTileBoosterButton = 9,
        kHugeFreeBoosterButton = 10,
        kArenaPackButton = 11,
        kClose = 99,
        kBuffDisplayParent = 100
    };
    static constexpr const char* BOOSTER_PACK_PREFAB_PATH = "ListItem/BoosterPackItem";
    static constexpr int MAX_BOOSTER_PACK_SLOT = 4;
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

private:
    void UpdateBoosterPackListUI();
    void OpenPackInfoPopup(const std::shared_ptr<BoosterData>& boosterData);
    // Asks first when gold or candy is at its limit, then sends.
    void ConfirmWealthLimitThen(std::function<void()> send);
    void OpenPackPopup(int tableNo, const BoosterPackSlotActions::ProductList& productsFromPack,
                       const std::vector<int>& appliedBuffs);
    void OnFreePackOpened(int tableNo, const BoosterPackSlotActions::ProductList& productsFromPack,
                          const std::vector<int>& appliedBuffs, const std::function<void()>& updatePack);
    void UpdateStarPack();
    void UpdateArenaPack(bool isLeagueTierClamped);
    int ArenaLimitStory() const;

    std::map<int, BoosterPackItem*> _boosterPackObjectDictionary;
    BuffDisplayParent* _buffDisplayParent = nullptr;
    std::unique_ptr<BundlePack> _freeHugePack;
    std::unique_ptr<TileBundlePack> _starPack;
    std::unique_ptr<TileBundlePack> _arenaPack;
    std::unique_ptr<BoosterPackSlotActions> _slotActions;
    std::function<void()> _closeAfterFunc;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace krov
