#pragma once

#include <map>
#include <vector>

#include "engine/Math.h"
#include "events/EventShopOpening.h"
#include "events/popup/EventPopup.h"
#include "framework/PopupBase.h"

namespace engine {
class GameObject;
class UIGrid;
class UIScrollView;
}  // namespace engine

namespace krov {

class EventShopPopupDetailBase;
class TableEventShopData;
enum class EventUIType : int;

// The tab of one running event shop.
class EventShopButton : public EventPopupButtonBase {
public:
    void SetData(const EventData* eventData) override;
    const TableEventShopData* eventShopTableData() const { return _eventShopTableData; }

private:
    const TableEventShopData* _eventShopTableData = nullptr;
};

// The running event shops (popup 701): tabs by shop order beside the page of
// the selected shop; opened plainly, for one pack on sale, or for one shop.
class EventShopPopup : public PopupBase {
public:
    enum class Parts : int {
        kEventShopList = 1,
        kNotOpenedEventShopObject = 2,
        kEventShopDetailParent = 10,
        kProbabilityButtonParent = 20
    };
    enum class DetailParts : int {
        kNone = 0,
        kPackageThree = 1,
        kPass = 2,
        kShopButton = 3,
        kShopArenaPass = 4,
        kShopOneImageThreeString = 5,
        kFirstPurchase = 6,
        kFirstPurchase00 = 7
    };

    // The lobby's popup; none elsewhere.
    static EventShopPopup* Find();

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    // Shows only the first running shop that sells the pack; false (and
    // closed again) when none does.
    bool OpenPopupIfItemsOnSale(int shopItemPackTableNo);
    void OpenMatchingDataPage(const TableEventShopData* eventShopTableData);
    // `useAllData` keeps the shops the plain list leaves out.
    void SetDataAndUI(bool useAllData);
    void DefaultSetDataAndUI() { SetDataAndUI(false); }
    // The running shops a plain opening lists, unsorted: without targeted
    // shops, unlisted ones and a bought arena pass.
    static std::vector<EventData> GetDefaultEventShopList();
    void SelectEventItem(EventPopupButtonBase* eventPopupButtonBase);
    static bool SortEventShopByShopOrder(const EventData& eventDataX, const EventData& eventDataY);
    static DetailParts GetDetailPart(EventUIType eventUIType);
    void SetEventShopDetailData(EventUIType eventUIType, const EventData& eventData);
    void SetProbabilityButtonActive(bool isActive);
    void SetEventShopButtonGridActive(bool active);
    void BuySuccessAction() { ClosePopup(); }
    void SetAllEventShopPopupDetailBaseActive(bool isActive);
    // Drags the tab list so that the button's row is at the top.
    void ScrollTo(const EventShopButton* button);

    // The tabs shown now, in order.
    std::vector<EventShopButton*> shownButtons() const;
    // The page shown now; none when no page is.
    EventShopPopupDetailBase* shownPage() const;
    engine::GameObject* notOpenedEventShopObject() const { return _notOpenedEventShopObject; }

protected:
    void OnInitialize() override;

private:
    void GlideTabsBack();

    engine::GameObject* _eventShopListObject = nullptr;
    engine::UIScrollView* _eventShopButtonListScrollView = nullptr;
    engine::UIGrid* _eventShopButtonGrid = nullptr;
    engine::GameObject* _notOpenedEventShopObject = nullptr;
    engine::GameObject* _eventShopDetailParent = nullptr;
    engine::GameObject* _probabilityButtonParent = nullptr;
    std::map<int, EventShopPopupDetailBase*> _eventShopPopupDetailBaseDictionary;
    std::vector<EventShopButton*> _eventShopButtonList;
    engine::Vec3 _eventShopButtonListScrollViewOriginPosition{};
};

// The arena pass page and the event-shop banners below reach the popup through this.
class EventShopOpeningOfPopup : public EventShopOpening {
public:
    PopupBase* OpenPopupIfItemsOnSale(int shopItemPackTableNo) override;
    void OpenOnShop(const TableEventShopData* eventShopTableData) override;
};

}  // namespace krov
