/*
 * Runs the event shop popup: lists the running shops as tabs and shows the page of the selected
 * one. SetDataAndUI fetches and sorts the shops, fills a pool of tab buttons and selects the
 * first; SelectEventItem then picks the page by the shop's UI type and hands it the event. Buttons
 * and pages live on between openings and are switched on and off, so the active flag of their
 * objects is the record of what is shown. OnInitialize must have collected the pages before a
 * selection, as a type without a page only logs an error.
 */
#include "shopviews/EventShopPopup.h"

#include <algorithm>

#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/EventEnums.h"
#include "shop/EventShopPlainList.h"
#include "shop/GrantViewParts.h"
#include "shopviews/EventShopPages.h"
#include "state/StorageEvent.h"
#include "tables/content/EventTables.h"

namespace krov {

namespace {

// A shop without a table row counts as order 0. Shops with orders 3 and 1 and one without a row
// are thus listed as no row, 1, 3.
int ShopOrderOf(const EventData& event) {
    const TableEventShopData* row = TableEventShop::GetData(event.increase());
    return row ? row->shopOrder() : 0;
}

void SetBackKeyLock(bool isLock) {
    if (BackButton* back = BackButton::instance()) back->SetLock(isLock);
}

}  // namespace

// Null leaves the tab as it was. A missing table row is accepted: the tab gets an empty name, and
// selecting it shows no page.
void EventShopButton::SetData(const EventData* eventData) {
    if (!eventData) {
        Debug::Log("[EventShopButton] SetData, eventData_ is null.");
        return;
    }
    EventPopupButtonBase::SetData(eventData);
    _eventShopTableData = TableEventShop::GetData(eventData->increase());
    SetMenuName(_eventShopTableData ? _eventShopTableData->eventTitleNameText() : std::string());
}

EventShopPopup* EventShopPopup::Find() {
    return dynamic_cast<EventShopPopup*>(PopupBase::FindPopup(UIPopupNo::kEventShopPopup));
}

void EventShopPopup::OnInitialize() {
    _eventShopListObject = GetPart<engine::GameObject>(Parts::kEventShopList);
    _eventShopButtonGrid = _eventShopListObject ? _eventShopListObject->GetComponentInChildren<engine::UIGrid>(true) : nullptr;
    _eventShopButtonListScrollView =
        _eventShopListObject ? _eventShopListObject->GetComponent<engine::UIScrollView>() : nullptr;
    _notOpenedEventShopObject = GetPart<engine::GameObject>(Parts::kNotOpenedEventShopObject);
    _eventShopDetailParent = GetPart<engine::GameObject>(Parts::kEventShopDetailParent);
    _probabilityButtonParent = GetPart<engine::GameObject>(Parts::kProbabilityButtonParent);
    // Taken before any scrolling, because GlideTabsBack springs the list to this position when the
    // popup opens.
    if (_eventShopListObject) _eventShopButtonListScrollViewOriginPosition = _eventShopListObject->localPosition();
    engine::Ref<EventShopPopup> self(this);
    for (const auto& [key, page] : TREE::GetChildList<EventShopPopupDetailBase>(_eventShopDetailParent)) {
        page->SetAvailableTimeEndAction([self] {
            if (self) self->DefaultSetDataAndUI();
        });
        page->SetBuySuccessAction([self] {
            if (self) self->BuySuccessAction();
        });
        page->SetProbabilityButtonActiveAction([self](bool isActive) {
            if (self) self->SetProbabilityButtonActive(isActive);
        });
        // The key from the child list has to equal the page's DetailParts value, as
        // SetEventShopDetailData searches by that number.
        _eventShopPopupDetailBaseDictionary[key] = page;
    }
    SetAllEventShopPopupDetailBaseActive(false);
}

void EventShopPopup::GlideTabsBack() {
    if (_eventShopListObject)
        engine::SpringPanel::Begin(*_eventShopListObject, _eventShopButtonListScrollViewOriginPosition, 10);
}

void EventShopPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    SetDataAndUI(false);
    // A successful opening locks the back key and ClosePopup frees it, so a new way of opening or
    // closing must keep the pair.
    SetBackKeyLock(true);
    GlideTabsBack();
}

void EventShopPopup::ClosePopup() {
    SetBackKeyLock(false);
    PopupBase::ClosePopup();
}

bool EventShopPopup::SortEventShopByShopOrder(const EventData& eventDataX, const EventData& eventDataY) {
    return ShopOrderOf(eventDataX) < ShopOrderOf(eventDataY);
}

std::vector<EventData> EventShopPopup::GetDefaultEventShopList() { return PlainEventShopList(); }

// Tabs are reused by position: after five shops, a list of three fills tabs 0 to 2 and leaves 3
// and 4 hidden, while a list of six creates one more. With no shops it returns before touching
// single tabs or pages, so their own active flags keep the old state under the hidden parents.
void EventShopPopup::SetDataAndUI(bool useAllData) {
    std::vector<EventData> shops =
        useAllData ? StorageEvent::instance().GetOpenedEventShopList() : GetDefaultEventShopList();
    const bool hasShops = !shops.empty();
    grantview::Show(_eventShopButtonGrid, hasShops);
    grantview::Show(_eventShopDetailParent, hasShops);
    grantview::Show(_notOpenedEventShopObject, !hasShops);
    if (!hasShops) return;

    std::stable_sort(shops.begin(), shops.end(), SortEventShopByShopOrder);
    for (EventShopButton* button : _eventShopButtonList) button->gameObject().SetActive(false);
    engine::Ref<EventShopPopup> self(this);
    engine::GameObject* parent = _eventShopButtonGrid ? &_eventShopButtonGrid->gameObject() : _eventShopListObject;
    for (size_t i = 0; i < shops.size(); ++i) {
        if (i >= _eventShopButtonList.size()) {
            engine::GameObject* created =
                ResourceLoader::CreatePrefab(std::string(QVConst::EVENT_SHOP_BUTTON_PREFAB), parent, false);
            auto* button = created ? created->GetComponent<EventShopButton>() : nullptr;
            if (!button) {
                Debug::LogError("[EventShopPopup] SetDataAndUI, no tab template at " +
                                std::string(QVConst::EVENT_SHOP_BUTTON_PREFAB));
                return;
            }
            button->Initialize();
            // Attached only on creation; doing it on each refill would make one click select
            // several times.
            button->SetButtonClickAction([self](EventPopupButtonBase* clicked) {
                if (self) self->SelectEventItem(clicked);
            });
            _eventShopButtonList.push_back(button);
        }
        EventShopButton* button = _eventShopButtonList[i];
        button->gameObject().SetActive(true);
        // Points into the local vector, so the address is valid only until this function returns.
        button->SetData(&shops[i]);
    }
    if (_eventShopButtonGrid) _eventShopButtonGrid->Reposition();
    // The pool cannot be empty here: there is at least one shop, and a tab that could not be made
    // has already ended the function.
    SelectEventItem(_eventShopButtonList.front());
}

void EventShopPopup::SelectEventItem(EventPopupButtonBase* chosen) {
    if (!chosen) return;
    for (EventShopButton* button : _eventShopButtonList) button->SetSelected(false);
    chosen->SetSelected(true);
    // Comes before the checks below, so a tab without a row or event leaves no page shown instead
    // of the previous shop's.
    SetAllEventShopPopupDetailBaseActive(false);
    auto* shopButton = dynamic_cast<EventShopButton*>(chosen);
    if (!shopButton || !shopButton->eventShopTableData() || !shopButton->eventData()) return;
    const EventData event = *shopButton->eventData();
    SetEventShopDetailData(shopButton->eventShopTableData()->eventUIType(), event);
}

EventShopPopup::DetailParts EventShopPopup::GetDetailPart(EventUIType eventUIType) {
    switch (eventUIType) {
        case EventUIType::PackageThree: return DetailParts::kPackageThree;
        case EventUIType::Pass: return DetailParts::kPass;
        case EventUIType::ShopButton: return DetailParts::kShopButton;
        case EventUIType::ShopArenaPass: return DetailParts::kShopArenaPass;
        case EventUIType::ShopOneImageThreeString: return DetailParts::kShopOneImageThreeString;
        case EventUIType::FirstPurchase: return DetailParts::kFirstPurchase;
        case EventUIType::FirstPurchase00: return DetailParts::kFirstPurchase00;
        // kNone is 0, a key no page should have, so an unlisted type ends in the logged error of
        // SetEventShopDetailData.
        default: return DetailParts::kNone;
    }
}

void EventShopPopup::SetEventShopDetailData(EventUIType eventUIType, const EventData& eventData) {
    auto it = _eventShopPopupDetailBaseDictionary.find(static_cast<int>(GetDetailPart(eventUIType)));
    if (it == _eventShopPopupDetailBaseDictionary.end() || !it->second) {
        Debug::LogErrorWithAdditionalData(
            "[EventShopPopup] SetEventShopDetailData, _eventShopPopupDetailBaseDictionary not contain key. key= ",
            EnumName(eventUIType));
        return;
    }
    EventShopPopupDetailBase* page = it->second;
    // Data first, so that the page does not become visible with the previous shop's contents.
    page->SetData(&eventData);
    page->gameObject().SetActive(true);
}

// Calls the base OpenPopup, since this class's own would fill the plain list and lock the back key
// before a seller is found. The full list is needed, as the pack may be sold by a shop the plain
// one leaves out. If tabs A, B and C are shown and B and C sell the pack, only B stays.
bool EventShopPopup::OpenPopupIfItemsOnSale(int shopItemPackTableNo) {
    PopupBase::OpenPopup(false, true, true);
    SetDataAndUI(true);
    // With no shop running the rebuild leaves the tabs of the last opening
    // shown; those shops have ended and sell nothing.
    const bool isAnyShopRunning = !StorageEvent::instance().GetOpenedEventShopList().empty();
    EventShopButton* found = nullptr;
    for (EventShopButton* button : shownButtons()) {
        const TableEventShopData* row = isAnyShopRunning ? button->eventShopTableData() : nullptr;
        if (!row) continue;
        const auto& packs = row->itemInfoList();
        if (std::find(packs.begin(), packs.end(), shopItemPackTableNo) != packs.end()) {
            found = button;
            break;
        }
    }
    if (!found) {
        // The back key has not been locked yet, so the base version is enough.
        PopupBase::ClosePopup();
        return false;
    }
    for (EventShopButton* button : shownButtons())
        if (button != found) button->gameObject().SetActive(false);
    if (_eventShopButtonGrid) _eventShopButtonGrid->Reposition();
    SelectEventItem(found);
    SetBackKeyLock(true);
    GlideTabsBack();
    return true;
}

// Searches shown tabs only, so the popup must have been filled before. Without a match the current
// selection stays, and the error is logged only while the reporter is on.
void EventShopPopup::OpenMatchingDataPage(const TableEventShopData* eventShopTableData) {
    if (!eventShopTableData) return;
    for (EventShopButton* button : shownButtons())
        if (button->eventShopTableData() && button->eventShopTableData()->no() == eventShopTableData->no()) {
            SelectEventItem(button);
            return;
        }
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::LogError("[EventShopPopup] OpenMatchingDataPage, openEventShopButton is null. eventShopTableData.no= " +
                   std::to_string(eventShopTableData->no()));
}

void EventShopPopup::SetProbabilityButtonActive(bool isActive) { grantview::Show(_probabilityButtonParent, isActive); }

void EventShopPopup::SetEventShopButtonGridActive(bool active) { grantview::Show(_eventShopButtonGrid, active); }

void EventShopPopup::SetAllEventShopPopupDetailBaseActive(bool isActive) {
    for (auto& [key, page] : _eventShopPopupDetailBaseDictionary)
        if (page) page->gameObject().SetActive(isActive);
}

void EventShopPopup::ScrollTo(const EventShopButton* button) {
    const auto at = std::find(_eventShopButtonList.begin(), _eventShopButtonList.end(), button);
    if (at == _eventShopButtonList.end() || !_eventShopButtonListScrollView || !_eventShopButtonGrid) return;
    // Moved by whole rows: a drag amount is a fraction of the scroll range, so
    // one of a row's height per tab would carry the tabs out of the window.
    const auto index = static_cast<float>(at - _eventShopButtonList.begin());
    // With a cell height of 80, the tab at index 2 moves the list by 160. The move is relative, so
    // it starts from wherever the list stands.
    _eventShopButtonListScrollView->MoveRelative({0, _eventShopButtonGrid->cellHeight * index, 0});
}

std::vector<EventShopButton*> EventShopPopup::shownButtons() const {
    std::vector<EventShopButton*> shown;
    for (EventShopButton* button : _eventShopButtonList)
        if (button->gameObject().activeSelf()) shown.push_back(button);
    return shown;
}

// Selection hides all pages before showing one, so normally at most one is active; if several
// were, the lowest key wins.
EventShopPopupDetailBase* EventShopPopup::shownPage() const {
    for (const auto& [key, page] : _eventShopPopupDetailBaseDictionary)
        if (page && page->gameObject().activeSelf()) return page;
    return nullptr;
}

PopupBase* EventShopOpeningOfPopup::OpenPopupIfItemsOnSale(int shopItemPackTableNo) {
    EventShopPopup* popup = EventShopPopup::Find();
    return popup && popup->OpenPopupIfItemsOnSale(shopItemPackTableNo) ? popup : nullptr;
}

void EventShopOpeningOfPopup::OpenOnShop(const TableEventShopData* eventShopTableData) {
    EventShopPopup* popup = EventShopPopup::Find();
    if (!popup) return;
    // Opening comes first because the match is sought among the tabs already shown.
    popup->OpenDefaultPopup();
    popup->OpenMatchingDataPage(eventShopTableData);
}

}  // namespace krov
