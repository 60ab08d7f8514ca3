#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "framework/DateTime.h"
#include "home/ContentsMainViewAdditionalPrefab.h"

namespace engine {
class GameObject;
class UIButton;
class UIGrid;
class UILabel;
}  // namespace engine

namespace krov {

class PackUIDirectionComponent;
class ProductData;
class TableShopItemData;
class TemporaryPackData;

// The home view's overlay of the temporary pack the server holds for the
// player: open for free or, when offered, after a rewarded advert; the
// goods are shown in the shared pack opening popup.
class TemporaryPack : public ContentsMainViewAdditionalPrefab {
public:
    enum class DirectingParts : int { kDirectingPopup = 1, kButtonParent = 2, kPackUIDirectionComponent = 3, kOpenButtonLock = 10 };
    enum class Parts : int { kPackName = 1, kPackTierName = 2 };
    enum class ButtonParts : int { kOpenButton = 1, kAdButton = 2 };
    enum class OpenButtonLockParts : int { kCountLabel = 1 };
    // 2020-01-01 00:00:00: the reference of the advert seed.
    static constexpr DateTime SEED_REFERENCE_DATETIME{637'134'336'000'000'000};
    static constexpr int kLockSeconds = 3;

    void Activate() override { SetData(); }
    void Initialize() override;
    void SetData();
    bool GetAdCondition() const;
    void PackOpenNowButtonClick();
    void AdButtonClick();

    // The advert seed of a pack opened at `openTime`.
    static int32_t AdSeed(DateTime openTime);
    // The mean of the two draws of a seed.
    static int AdDrawMean(int32_t seed);
    // The least mean that offers the advert for a table probability.
    static int AdThreshold(float probability);

    bool isAbleToShowAd() const { return _isAbleToShowAd; }
    engine::UIButton* adButton() const { return _adButton; }
    engine::UIButton* packOpenButton() const { return _packOpenButton; }
    engine::GameObject* openButtonLock() const { return _openButtonLock; }
    engine::UILabel* openButtonLockCount() const { return _openButtonLockCount; }
    engine::UILabel* packName() const { return _packName; }
    engine::UILabel* packTierName() const { return _packTierName; }

private:
    void SetButtonUI();
    engine::Routine OpenButtonLockActive();
    void RequestShowAd();
    void RequestPackOpen(bool hasWatchedAds);
    engine::Routine StartDirection(int shopItemTableNo, std::vector<ProductData> productsFromPack,
                                   std::vector<int> appliedBuffs);

    engine::UILabel* _packName = nullptr;
    engine::UILabel* _packTierName = nullptr;
    PackUIDirectionComponent* _packUIComponent = nullptr;
    engine::UIGrid* _buttonGrid = nullptr;
    engine::UIButton* _packOpenButton = nullptr;
    engine::UIButton* _adButton = nullptr;
    engine::GameObject* _openButtonLock = nullptr;
    engine::UILabel* _openButtonLockCount = nullptr;
    std::shared_ptr<TemporaryPackData> _temporaryPackData;
    const TableShopItemData* _shopItemTableData = nullptr;
    bool _isAbleToShowAd = false;
};

}  // namespace krov
