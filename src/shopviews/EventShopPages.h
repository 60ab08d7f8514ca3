/*
 * Declares the pages the event shop popup swaps between: a shared base with the shop's data,
 * widgets and purchase handling, and variants that override the steps in which they differ. The
 * popup gives each page its three callbacks once, then for a selected shop calls SetData and
 * activates the page. News travels back through those callbacks: the time has run out, a pack was
 * bought, the probability button is wanted or not. The pages therefore need no knowledge of the
 * popup that holds them.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/TimeSpan.h"
#include "state/records/events/EventData.h"

namespace engine {
class GameObject;
class UILabel;
class UITexture;
class UIGrid;
}  // namespace engine

namespace krov {

class BoosterPackDetailInfoTooltip;
class EmoticonDetailComponent;
class EmoticonMenu;
class EventShopPack;
class KROVTimer;
class ProductDirectingComponent;
class ProductItemInfo;
class TableEventShopData;
class TableShopItemData;
class ProductData;
class ShopBuyItemData;

// The page of one running event shop in the event shop popup: its art,
// description, sales period and time left, and its packs, bought through
// the package purchase popup.
class EventShopPopupDetailBase : public engine::Component {
public:
    // The values are set by hand and leave gaps, so a new part can take a free number without
    // shifting the others. A derived page uses 40 for a part of its own, so check the subclasses
    // before taking a number here.
    enum class Parts : int {
        kBackgroundTexture = 0,
        kTitleLabel = 1,
        kDurationLabel = 2,
        kAvailableTimer = 4,
        kEventShopPackListParent = 10,
        kPackDetailTooltipParent = 20,
        kEmoticonPreviewParent = 21,
        kTermsButton = 30
    };
    enum class EmoticonUIParts : int { kEmoticonMenu = 0, kEmoticonDetail = 1 };
    static constexpr const char* EVENT_SHOP_PACK = "ListItem/EventShopPack";
    static constexpr const char* PACK_DETAIL_TOOLTIP_PATH = "UIPrefab/BoosterPackDetailInfoTooltip";
    static constexpr int kSoldOutToastUIString = 456;
    static constexpr int kCantBuyToastUIString = 937;
    static constexpr int kDisabledTitleUIString = 405;
    using ProductList = std::vector<ProductData>;

    EventShopPopupDetailBase();
    ~EventShopPopupDetailBase() override;

    virtual void Initialize();
    // The popup passes the address of an event that lives only as long as the selection call, so
    // the pointer must not be kept; what the page needs later belongs in _eventShopData.
    virtual void SetData(const EventData* eventData);
    void Refresh();
    virtual void SetUI();
    virtual void SetEventShopItemPackList();
    EventShopPack* GetEventShopPack();
    void SetEventShopPackPrefabPath(std::string path) { _eventShopPackPrefabPath = std::move(path); }
    void SetAllEventShopPackActive(bool isActive);

    // The popup's action rebuilds the tabs and, while a shop is running, selects the first one.
    // That hides all pages, the calling one among them, and may give it new data, so code after
    // the call must expect both.
    void SetAvailableTimeEndAction(std::function<void()> action) { _availableTimeEndAction = std::move(action); }
    // The popup's action closes the popup, so whatever still needs the page open has to come
    // before the call.
    void SetBuySuccessAction(std::function<void()> action) { _buySuccessAction = std::move(action); }
    void SetProbabilityButtonActiveAction(std::function<void(bool)> action) {
        _setProbabilityButtonActiveAction = std::move(action);
    }
    void AvailableTimerAction(TimeSpan timeSpan);
    void AvailableTimeEndAction();

    virtual void ShopItemBaseClick();
    void ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData, bool isSpecialPackage);
    void PurchaseSuccess(int shopItemPackTableNo, const ProductList& productDataList,
                         const ProductList& productDataListFromPack);
    virtual void ShopBuySuccessAction();
    void SetShopDisableItem(int shopItemPackTableNo);

    virtual const TableShopItemData* GetPackShopItemTableData() const;
    void RewardIconClickAction();
    void OpenEmoticonPreivew(int emoticonTableNo);
    void EmoticonClick(int emoticonIndex);
    void EmoticonAnimationEnd();
    void CloseEmoticonPreview();
    void SetEmoticonUIPosition(const engine::GameObject& parentTransform, engine::Vec3 additionalPosition);
    void ClosePackDetailTooltip();
    void OpenShopTermsLink();

    // Null as long as no shop's data has been stored. The object belongs to the page, so the
    // pointer ends with the page or when the data is replaced.
    const EventData* eventShopData() const { return _eventShopData.get(); }
    const TableEventShopData* eventShopTableData() const { return _eventShopTableData; }
    const std::vector<EventShopPack*>& eventShopPackList() const { return _eventShopPackList; }
    // The shown packs' rows, in slot order.
    std::vector<int> shownPackNumbers() const;
    engine::UILabel* availableTimerLabel() const { return _availableTimerLabel; }
    engine::UILabel* durationLabel() const { return _durationLabel; }

protected:
    // The class keyword in the parameter also declares TableShopItemPackData in krov, so it needs
    // no entry among the forward declarations above; code that reads the row needs its full
    // header.
    void ShowPack(const class TableShopItemPackData* row, bool isOfferwallAble);
    void ShowRefusal(const std::string& message) const;
    void NotifyBuySuccess() const;
    std::map<int, engine::GameObject*> _parts;
    engine::GameObject* _packGridObject = nullptr;
    // Initialised from the base's own constant, even in a derived page that declares another
    // EVENT_SHOP_PACK, because the name is looked up in this class. Another prefab has to be set
    // explicitly, before the first pack is created.
    std::string _eventShopPackPrefabPath = EVENT_SHOP_PACK;
    std::vector<EventShopPack*> _eventShopPackList;

private:
    engine::UITexture* _backgroundTexture = nullptr;
    engine::UILabel* _titleLabel = nullptr;
    engine::UILabel* _durationLabel = nullptr;
    engine::UILabel* _availableTimerLabel = nullptr;
    engine::UIGrid* _packGrid = nullptr;
    engine::GameObject* _packDetailTooltipParent = nullptr;
    engine::GameObject* _emoticonPreviewParent = nullptr;
    engine::GameObject* _emoticonDetailHolder = nullptr;
    BoosterPackDetailInfoTooltip* _packDetailInfoTooltip = nullptr;
    EmoticonMenu* _emoticonMenu = nullptr;
    engine::Ref<EmoticonDetailComponent> _emoticonDetail;
    KROVTimer* _availableTimer = nullptr;
    ProductDirectingComponent* _productDirectingComponent = nullptr;
    std::unique_ptr<EventData> _eventShopData;
    const TableEventShopData* _eventShopTableData = nullptr;
    std::function<void()> _availableTimeEndAction;
    std::function<void()> _buySuccessAction;
    std::function<void(bool)> _setProbabilityButtonActiveAction;
    bool _isInitialize = false;
};

// Three packs side by side: the common page.
class EventShopPopupDetailPackageThree : public EventShopPopupDetailBase {};

// Packs in a scroll list that springs back to its top on every showing.
class EventShopPopupDetailShopButton : public EventShopPopupDetailBase {
public:
    static constexpr float kSpringStrength = 1500;
    void Initialize() override;
    void SetUI() override;

private:
    engine::Vec3 _scrollViewOriginPosition{};
};

// Packs of one picture and three texts, without the purchases left.
class EventShopPopupDetailShopOneImageThreeString : public EventShopPopupDetailBase {
public:
    static constexpr const char* EVENT_SHOP_PACK_ONE_IMAGE_THREE_STRING = "ListItem/EventShopPackOneImageThreeString";
    void Initialize() override;
    void SetUI() override;
};

// The arena pass on sale: bought only while the lobby shows its arena-pass
// menu page, elsewhere a move button leads there.
class EventShopPopupDetailShopArenaPass : public EventShopPopupDetailBase {
public:
    // Continues the numbering of the base's Parts, whose highest value is 30, so 40 cannot be
    // mistaken for a base part when both serve as int keys.
    enum class ArenaPassParts : int { kMoveButton = 40 };
    static constexpr const char* EVENT_SHOP_PACK_ARENA_PASS = "ListItem/EventShopPackArenaPass";
    void Initialize() override;
    void SetUI() override;
    void ShopItemBaseClick() override;
    void ShopBuySuccessAction() override;
    void MoveButtonClick();
    engine::GameObject* moveButton() const { return _moveButton; }

private:
    engine::GameObject* _moveButton = nullptr;
    bool _isArenaPassPageOpen = false;
};

// One first-purchase offer: the first listed pack not yet bought out, its
// contents as product tiles.
class EventShopPopupDetailFirstPurchase : public EventShopPopupDetailBase {
public:
    // Hides the base constant of the same name without replacing it: base code still reads
    // ListItem/EventShopPack. This path counts only where it is named for this class, so it has to
    // be handed on through SetEventShopPackPrefabPath or the field.
    static constexpr const char* EVENT_SHOP_PACK = "ListItem/EventShopPackFirstPurchase";
    void Initialize() override;
    void SetUI() override;
    void SetEventShopItemPackList() override;
    const TableShopItemData* GetPackShopItemTableData() const override;
    void ProductItemTooltipButtonClick(ProductItemInfo* item);
    void ProductItemClick(ProductItemInfo* item);

private:
    void GiveTileActions(EventShopPack* pack);
};

}  // namespace krov
