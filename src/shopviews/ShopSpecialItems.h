#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "framework/OrderedMap.h"
#include "rules/ShopPackRules.h"
#include "shop/ShopItemSlots.h"

namespace engine {
class GameObject;
class UILabel;
class UITexture;
class UIWidget;
}  // namespace engine

namespace krov {

class BoosterPackContainInfo;
class BoosterPackDetailInfoTooltip;
class EmoticonDetailComponent;
class EmoticonMenu;
class InGameCard;
class PackUIComponent;
class TableEmoticonData;
class TableShopItemData;
enum class ShopDisplayType : int;

// One look of a special offer, chosen by the product's display type; it
// shows what the product holds and sums what it grants.
class ShopSpecialItemAddonBase : public engine::Component {
public:
    // One content entry of the product.
    struct ShopItemInfoData {
        const TableShopItemData* shopItemTableData = nullptr;
        WealthType wealthType{};
        int wealthValue = 0;
    };

    // Once: collects the numbered children. A look that overrides it
    // sets itself up after the base, once as well.
    virtual void Initialize();
    virtual void SetData(const TableShopItemPackData* shopItemPackTableData);
    virtual void SetUI() = 0;
    void SetActive(bool isActive) { gameObject().SetActive(isActive); }

    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    const std::vector<ShopItemInfoData>& shopItemInfoDataList() const { return _shopItemInfoDataList; }
    const KROVUtil::WealthDictionary& totalContainWealthInfoDictionary() const { return _totalContainWealthInfoDictionary; }
    int packTotalMaxGold() const { return _packTotalMaxGold; }

protected:
    std::map<int, engine::GameObject*> _parts;
    std::vector<ShopItemInfoData> _shopItemInfoDataList;
    KROVUtil::WealthDictionary _totalContainWealthInfoDictionary;
    int _packTotalMaxGold = 0;
    const TableShopItemPackData* _shopItemPackTableData = nullptr;
    bool _isInitialize = false;
};

// A package that may hold a booster pack and currencies.
class ShopSpecialItemAddonNormal : public ShopSpecialItemAddonBase {
public:
    enum class Parts : int { kPackParent = 1, kWealthParent = 10, kPackDetailInfoTooltipParent = 11 };
    enum class PackParts : int { kPackImage = 1, kPackHeadImage = 2, kPackNameLabel = 3 };
    enum class WealthParts : int { kWealthIconTexture = 1, kWealthValueLabel = 2 };
    static constexpr const char* PACK_DETAIL_TOOLTIP_PATH = "UIPrefab/BoosterPackDetailInfoTooltip";
    // The currency icons the unit shows instead of the shop item's own image.
    static const std::map<WealthType, std::string_view> WEALTH_TYPE_IMAGE_PATH;

    struct WealthUnit {
        engine::GameObject* root = nullptr;
        engine::UITexture* icon = nullptr;
        engine::UILabel* value = nullptr;
    };

    void Initialize() override;
    void SetData(const TableShopItemPackData* shopItemPackTableData) override;
    void SetUI() override;
    void PackDetailInfoOpenButton();
    static engine::Color GetPackNameLabelColor(WealthType packWealthType);

    const TableShopItemData* packShopItemTableData() const { return _packShopItemTableData; }
    const std::vector<WealthUnit>& wealthUnits() const { return _wealthUnits; }
    engine::UILabel* packNameLabel() const { return _packNameLabel; }

private:
    engine::GameObject* _packButton = nullptr;
    PackUIComponent* _packImage = nullptr;
    engine::UILabel* _packNameLabel = nullptr;
    engine::GameObject* _wealthGrid = nullptr;
    std::vector<WealthUnit> _wealthUnits;
    engine::GameObject* _tooltipButton = nullptr;
    BoosterPackDetailInfoTooltip* _packDetailInfoTooltip = nullptr;
    bool _isTooltipOpen = false;
    const TableShopItemData* _packShopItemTableData = nullptr;
    OrderedMap<WealthType, int> _wealthShopItemTableNo;
};

// A special card shown beside the card it is based on.
class ShopSpecialItemAddonSpecialCard : public ShopSpecialItemAddonBase {
public:
    enum class Parts : int { kOriginCard = 1, kSpecialCard = 2 };

    // One shown card: the card widget made under its card parent, whose
    // press runs the unit's click action, and the card's name.
    class CardInfoUnit {
    public:
        enum class CardInfoParts : int { kCardParent = 1, kNameLabel = 2 };

        CardInfoUnit() = default;
        CardInfoUnit(engine::GameObject* rootObject, std::function<void()> clickAction);
        // A card of the row at level 1 with one copy; no row hides the unit.
        void SetData(int cardTableNo);
        engine::GameObject* rootObject() const { return _rootObject; }

    private:
        engine::GameObject* _rootObject = nullptr;
        InGameCard* _inGameCard = nullptr;
        engine::UILabel* _nameLabel = nullptr;
        std::function<void()> _clickAction;
    };

    void Initialize() override;
    void SetData(const TableShopItemPackData* shopItemPackTableData) override;
    void SetUI() override;
    void OriginCardClickAction();
    void SpecialCardClickAction();
    int originCardTableNo() const { return _originCardTableNo; }
    int specialCardTableNo() const { return _specialCardTableNo; }

private:
    CardInfoUnit _originCardInfoUnit;
    CardInfoUnit _specialCardInfoUnit;
    int _originCardTableNo = 0;
    int _specialCardTableNo = 0;
};

// An emoticon set whose emoticons play when pressed.
class ShopSpecialItemAddonEmoticon : public ShopSpecialItemAddonBase {
public:
    enum class Parts : int { kEmoticonParent = 1, kEmoticonDetailParent = 2 };
    static constexpr const char* STOP_ROUTINE = "StopEmoticonAnimation";

    void Initialize() override;
    void SetData(const TableShopItemPackData* shopItemPackTableData) override;
    void SetUI() override;
    void EmoticonButtonClick(int emoticonIndex);
    void StopAnimation();
    const TableEmoticonData* emoticonTableData() const { return _emoticonTableData; }

private:
    // A pressed emoticon plays for its time, then stops and goes.
    engine::Routine StopAfterPlayTime();

    engine::GameObject* _detailParent = nullptr;
    EmoticonMenu* _emoticonMenu = nullptr;
    engine::Ref<EmoticonDetailComponent> _detail;
    const TableEmoticonData* _emoticonTableData = nullptr;
};

// A set of packs shown by their contents.
class ShopSpecialItemAddonPack : public ShopSpecialItemAddonBase {
public:
    enum class Parts : int { kContainInfo = 1 };
    void SetData(const TableShopItemPackData* shopItemPackTableData) override;
    void SetUI() override {}
};

// A limited-time special offer in the look of its display type; it counts
// down to the end of its exposure and fades out when it ends.
class ShopSpecialItem : public ShopItemBase {
public:
    enum Parts { kDispalyTypeParent = 100 };
    static constexpr int kTwelveHourPushNo = 6;
    static constexpr int kOneHourPushNo = 7;
    static constexpr float kFadeSpeed = 2.0f;

    void SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) override;
    void SetShopItemPackData(std::shared_ptr<ShopItemPackData> shopItemPackData);
    void SetUI() override;
    void TimerEnd() override;

    ShopSpecialItemAddonBase* currentAddon() const { return _shopSpecialItemAddonBase; }
    bool isEndTimeSetting() const { return _isEndTimeSetting; }

protected:
    void OnInitialize() override;
    void OnSelectSlot(bool) override {}

private:
    engine::Routine FadeOut();

    engine::UIWidget* _widget = nullptr;
    std::shared_ptr<ShopItemPackData> _shopItemPackData;
    std::map<int, ShopSpecialItemAddonBase*> _addons;
    ShopSpecialItemAddonBase* _shopSpecialItemAddonBase = nullptr;
    bool _isEndTimeSetting = false;
};

// A special card for sale that may ask for a tier first.
class ShopSpecialCard : public ShopItemBase {
public:
    enum Parts { CardTransParent = 100, LimitBuy = 101 };
    static constexpr int kTierLimitUIString = 1104;

    void SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) override;
    engine::UILabel* limitBuyLabel() const { return _limitBuyLabel; }

protected:
    void OnInitialize() override;

private:
    ShopSpecialItemAddonSpecialCard* _addon = nullptr;
    engine::UILabel* _limitBuyLabel = nullptr;
    std::shared_ptr<ShopItemPackData> _shopItemPackData;
};

// An emoticon package for sale.
class ShopEmoticon : public ShopItemBase {
public:
    enum Parts { EmoticonTransParent = 100 };
    void SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) override;

protected:
    void OnInitialize() override;

private:
    ShopSpecialItemAddonEmoticon* _addon = nullptr;
    std::shared_ptr<ShopItemPackData> _shopItemPackData;
};

}  // namespace krov
