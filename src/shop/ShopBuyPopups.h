#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/PopupBase.h"
#include "state/records/shop/ShopBuyItemData.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class BoosterPackContainInfo;
class PackIpTypeListUIComponent;
class TableDrawLotsData;
class ShopWealthUIComponent;
class TableShopItemPackData;

// The confirmation of one shop product: what it holds and what it costs.
// It buys nothing itself: the buy button closes it and hands the choice to
// the opener's action.
class ShopBuyPackagePopup : public PopupBase {
public:
    enum class Parts : int {
        kNormalItemPackBackground = 0,
        kPackageImage = 1,
        kPackageBuyQuestionLabel = 2,
        kPackageInfoLabel = 3,
        kBuyButton = 10
    };
    using BuyAction = std::function<void(const ShopBuyItemData&, bool isSpecialPackage)>;

    void SetData(const TableShopItemPackData* shopItemPackTableData, bool isSpecialPackage, bool isBuyBtnLock);
    void SetAction(BuyAction action) { _buyAction = std::move(action); }
    void SetNormalItemPackBackgroundActive(bool isActive);
    void SetPackageBuyQuestionText(const std::string& text);
    void SetPackageInfoText(const std::string& text);
    void OnClickBuy();

    const std::vector<std::string>& contentLines() const { return _contentLines; }

protected:
    void OnInitialize() override;

private:
    void SetUI();

    const TableShopItemPackData* _shopItemPackTableData = nullptr;
    bool _isSpecialPackage = false;
    bool _isBuyBtnLock = false;
    BuyAction _buyAction;
    std::vector<std::string> _contentLines;
    engine::GameObject* _normalItemPackBackground = nullptr;
    engine::UITexture* _packageImage = nullptr;
    engine::UILabel* _packageBuyQuestionLabel = nullptr;
    engine::UILabel* _packageInfoLabel = nullptr;
    engine::UIButton* _buyButton = nullptr;
    ShopWealthUIComponent* _wealthUI = nullptr;
};

// The confirmation of a booster pack of the shop: the packs it opens for the
// user's tier, and a question first when the user's gold is at its limit.
class ShopBuyBoosterPackPopup : public PopupBase {
public:
    enum class Parts : int {
        kSeasonName = 1,
        kBoosterName = 2,
        kBoosterPackImage = 3,
        kBoosterPackContainInfo = 4,
        kBuyButton = 10,
        kIpTypeIconListUI = 20
    };
    using BuyAction = std::function<void(const ShopBuyItemData&, const std::vector<int>& packShopItemTableNoList)>;
    static constexpr int kGoldLimitTitleUIString = 570;
    static constexpr int kGoldLimitMessageUIString = 750;

    // `increasedWealthValue` is what the buy charges; the price widget shows the row's own price.
    void SetData(const TableShopItemPackData* shopItemPackTableData, int increasedWealthValue);
    void SetAction(BuyAction action) { _buyAction = std::move(action); }
    void OnClickBuy();

    const std::vector<int>& packShopItemTableNoList() const { return _packShopItemTableNoList; }
    const std::vector<int>& packTableNoList() const { return _packTableNoList; }

protected:
    void OnInitialize() override;

private:
    void Buy();

    const TableShopItemPackData* _shopItemPackTableData = nullptr;
    int _increasedWealthValue = 0;
    std::vector<int> _packShopItemTableNoList;
    std::vector<int> _packTableNoList;
    BuyAction _buyAction;
    engine::UILabel* _seasonName = nullptr;
    engine::UILabel* _boosterName = nullptr;
    engine::UITexture* _boosterPackImage = nullptr;
    BoosterPackContainInfo* _boosterPackContainInfo = nullptr;
    engine::UIButton* _buyButton = nullptr;
    ShopWealthUIComponent* _wealthUI = nullptr;
    PackIpTypeListUIComponent* _ipTypeIconListUI = nullptr;
};

// The confirmation of one draw offer of the costume shop: one draw or several.
class ShopGachaBuyPopup : public PopupBase {
public:
    enum class Parts : int { kItemTexture = 1, kBuyButton = 10 };
    enum class BuyButtonParts : int { kBackgroundSprite = 100, kCountLabel = 101 };
    using BuyAction = std::function<void(const ShopBuyItemData&, bool)>;

    void SetData(const TableDrawLotsData* gachaTableData, const TableShopItemPackData* shopItemPackTableData);
    void SetBuyAction(BuyAction action) { _buyAction = std::move(action); }
    void OnClickBuy();

protected:
    void OnInitialize() override;

private:
    const TableDrawLotsData* _gachaTableData = nullptr;
    const TableShopItemPackData* _shopItemPackTableData = nullptr;
    BuyAction _buyAction;
    engine::UITexture* _itemTexture = nullptr;
    engine::UIButton* _buyButton = nullptr;
    ShopWealthUIComponent* _wealthUI = nullptr;
    engine::UISprite* _buttonBackground = nullptr;
    engine::UILabel* _countLabel = nullptr;
};

// The draws a draw pack gives: its first count (0 without contents), one for the free draw.
int GachaDrawCount(const TableShopItemPackData& shopItemPackTableData);
// A draw button in the single- or multi-draw look: the price's effect colour,
// the background and the "x<draws>" count, outlined for several draws.
void SetGachaButtonLook(engine::UILabel* priceLabel, engine::UISprite* background, engine::UILabel* countLabel,
                        int draws);

}  // namespace krov
