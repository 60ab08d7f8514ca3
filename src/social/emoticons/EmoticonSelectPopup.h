#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/PopupBase.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class ProductData;
class ShopBuyItemData;
class EmoticonDetailComponent;
class EmoticonMenu;
class HTTPResponse;
class TableEmoticonData;
class TableShopItemPackData;

// One set on a page of the selection popup: its title icon, whether the
// player owns it, has it equipped, can buy it, and the buttons to its details.
class EmoticonSelectIcon : public engine::Component {
public:
    enum class Parts : int { kBG = 0, kInfo = 1, kBuy = 2, kApply = 3, kLocked = 4 };
    using SetAction = std::function<void(const TableEmoticonData*)>;

    void SetEmoticons(const TableEmoticonData* row, SetAction endAction, SetAction infoButtonClickAction);
    // The set of that number in the emoticon table (none hides the icon).
    void SetEmoticons(int tableNo, SetAction endAction, SetAction infoButtonClickAction);
    void SetButtons();
    void SetColor(engine::Color color);
    // The icon's own press: equips an owned set that is not equipped yet.
    void SelectEmoticon();
    void InfoButtonClick();

    const TableEmoticonData* tableData() const { return _tableData; }
    const engine::GameObject* part(Parts no) const;

private:
    void Bind();

    engine::UISprite* _backgroundSprite = nullptr;
    engine::UISprite* _emoticonMainIcon = nullptr;
    engine::GameObject* _infoButton = nullptr;
    engine::GameObject* _buyButton = nullptr;
    engine::GameObject* _apply = nullptr;
    engine::GameObject* _locked = nullptr;
    bool _isInitialize = false;
    const TableEmoticonData* _tableData = nullptr;
    const TableShopItemPackData* _tablePackData = nullptr;
    bool _isAppliedEmoticon = false;
    bool _isAbleUse = false;
    SetAction _endAction;
    SetAction _infoButtonClickAction;
};

// The popup in which the player browses every set page by page, previews
// one, equips an owned set and buys a set for an in-game currency.
class EmoticonSelectPopup : public PopupBase {
public:
    enum class Parts : int {
        kEmoticonListParent = 1,
        kEmoticonDetailParent = 2,
        kLeftBtn = 11,
        kRightBtn = 12,
        kTermsUI = 20,
    };
    enum class TermsParts : int { kTermsButton = 1 };
    enum class EmoticonDetailParts : int {
        kCurrentIconSprite = 1,
        kCurrentIconName = 2,
        kMenuParent = 3,
        kDetailAnimationParent = 4,
        kBuyCurrentButton = 5,
        kChangeEmoticonButton = 6,
        kAppliedButton = 7,
        kLockedButton = 8,
    };
    enum class BuyButtonParts : int { kWealthSprite = 1, kPrice = 2, kSecondPrice = 3 };
    static constexpr float kPreviewScale = 3;

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    void SetEmoticonSettingEndAction(std::function<void()> action) { _emoticonSettingEndAction = std::move(action); }
    void SetOnPurchasePopupOpen(std::function<void()> action) { _onPurchasePopupOpenAction = std::move(action); }
    void SetData(bool openDetail = false);
    void EmoticonInfoButtonClick(const TableEmoticonData* row);
    void ChangeEmoticonButtonClick(const TableEmoticonData* row);
    void PurchaseEmoticon(const TableShopItemPackData* shopItemPackTableData);
    // The shop item pack row of that number (not an emoticon row).
    static const TableShopItemPackData* GetEmoticonTableData(int tableNo);
    // Re-reads the shop row of the set in the detail view.
    void RefreshCurrentEmoticonData();
    void BuyEmoticonSuccess(const std::vector<ProductData>& products, const std::vector<ProductData>& productsFromPack);
    void PurchaseEmoticonSuccess(int tableNo, const std::vector<ProductData>& products,
                                 const std::vector<ProductData>& productsFromPack);
    void PageButtonClick(int step);
    void PreviewEmoticon(int index);

    const std::vector<const TableEmoticonData*>& userEmoticonTableDataList() const {
        return _userEmoticonTableDataList;
    }
    const std::vector<EmoticonSelectIcon*>& emoticonList() const { return _emoticonList; }
    int currentPageNo() const { return _currentPageNo; }
    int maxPageNo() const { return _maxPageNo; }
    bool isEmoticonDetailOpen() const { return _isEmoticonDetailOpen; }
    engine::GameObject* detailPart(EmoticonDetailParts no) const;
    const EmoticonDetailComponent* emoticonDetailComponent() const { return _emoticonDetailComponent; }

protected:
    void OnInitialize() override;

private:
    void SetPageButton();
    void SetEmoticonSelectIcons();
    void SetEmoticonDetailOpen(bool isOpen);
    void SetEmoticonDetailUI(const TableEmoticonData* row);
    void SetBuyPrice(const TableShopItemPackData& pack);
    void RequestEmoticonUse(const TableEmoticonData* row);
    void ApplyEmoticonUse(const HTTPResponse& reply);
    void BuyShopItem(const ShopBuyItemData& item);
    void RefreshDetailView();

    std::map<int, engine::GameObject*> _detailParts;
    engine::GameObject* _listParent = nullptr;
    engine::GameObject* _detailParent = nullptr;
    EmoticonMenu* _detailMenu = nullptr;
    engine::GameObject* _animationParent = nullptr;
    std::vector<EmoticonSelectIcon*> _emoticonList;
    std::vector<const TableEmoticonData*> _userEmoticonTableDataList;
    int _currentPageNo = 0;
    int _maxPageNo = 0;
    bool _isEmoticonDetailOpen = false;
    const TableEmoticonData* _currentInfoEmoticonTableData = nullptr;
    const TableShopItemPackData* _currentEmoticonShopTableData = nullptr;
    EmoticonDetailComponent* _emoticonDetailComponent = nullptr;
    std::function<void()> _emoticonSettingEndAction;
    std::function<void()> _onPurchasePopupOpenAction;
};

}  // namespace krov
