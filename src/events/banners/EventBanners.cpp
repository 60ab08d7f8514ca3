/*
 * Runs the event banner carousels: it gathers the current events, sorts them, gives each a pooled
 * banner and scrolls from one to the next on a timer or by a drag. The base carousel owns this
 * flow, while the quest and shop versions supply the event list, the order and what a tap opens.
 * Banners move between two lists, one for those on show and one for spares, and the current index
 * counts into the first. A rebuild begins in SetData, which also arms a timer to run it again when
 * the earliest event ends.
 */
#include "events/banners/EventBanners.h"

#include <algorithm>

#include "engine/Layout.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/EventShopOpening.h"
#include "events/popup/EventPopup.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/PopupBase.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/UIScreenNumbers.h"
#include "framework/Util.h"
#include "framework/enums/EventEnums.h"
#include "shop/GrantViewParts.h"
#include "state/StorageEvent.h"
#include "state/StorageUser.h"
#include "tables/content/EventTables.h"
#include "tables/content/GuideTables.h"
#include "widgets/ClickBinding.h"

namespace krov {

namespace {
constexpr const char* kScrollNextRoutine = "ScrollNext";

}  // namespace

// ---- A banner ----

EventBannerItemBase::~EventBannerItemBase() = default;

// The flag is set before the virtual call, so OnInitialize runs once even if it leads back here.
// That matters because SetUI calls this on every refresh, and a second run would bind the click
// again.
void EventBannerItemBase::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    OnInitialize();
}

void EventBannerItemBase::OnInitialize() {
    BindClick(&gameObject(), this, &EventBannerItemBase::OnClick);
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto it = _parts.find(static_cast<int>(Parts::kBackgroundTexture));
    // Stays null when the prefab has no child with that number; GetBackgroundWidget then returns
    // null too.
    _backgroundTexture = it == _parts.end() ? nullptr : it->second->GetComponent<engine::UITexture>();
}

void EventBannerItemBase::SetData(const EventData& eventData, ClickAction onClickAction) {
    // Takes its own copy, because the carousel's event list is a local of SetData and is gone once
    // the banners are filled.
    _eventData = std::make_unique<EventData>(eventData);
    _onClickAction = std::move(onClickAction);
    // The row must be found before SetUI, since the picture's path is built from it.
    if (SetEventTableData()) {
        SetUI();
    } else {
        // A pooled banner reused for an event without its row must not keep
        // the picture of the event it showed before.
        _isBannerImageLoaded = false;
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::LogError("[EventBannerItemBase] SetEventTableData, Set Event Table Data Failed.");
    }
}

void EventBannerItemBase::SetUI() {
    Initialize();
    const std::string path = GetBackgroundTexturePath();
    // A path containing "-1" anywhere means there is no picture: a route "shop/" with banner "-1"
    // gives "shop/-1" and stops here. The whole path is searched, so a real picture's folder or
    // file name must not contain those two characters.
    if (path.find("-1") != std::string::npos) {
        _isBannerImageLoaded = false;
        return;
    }
    // The result decides more than this texture: SetBannerItems reads it to choose whether the
    // event gets a place in the carousel at all.
    _isBannerImageLoaded = grantview::LoadTexture(_backgroundTexture, path);
    grantview::Show(_backgroundTexture, _isBannerImageLoaded);
}

void EventBannerItemBase::OnClick() {
    if (_onClickAction) _onClickAction(this);
}

engine::UIWidget* EventBannerItemBase::GetBackgroundWidget() const { return _backgroundTexture; }

// Refetches the row on each call, so a reused banner drops the previous event's row even when the
// new lookup finds nothing.
bool EventQuestBannerItem::SetEventTableData() {
    if (!_eventData) return false;
    _eventQuestTableData = TableEventQuest::GetData(_eventData->increase());
    return _eventQuestTableData != nullptr;
}

std::string EventQuestBannerItem::GetBackgroundTexturePath() const {
    return _eventQuestTableData ? _eventQuestTableData->eventImageRoute() + _eventQuestTableData->eventBanner() : std::string();
}

bool EventShopBannerItem::SetEventTableData() {
    if (!_eventData) return false;
    _tableEventShopData = TableEventShop::GetData(_eventData->increase());
    return _tableEventShopData != nullptr;
}

std::string EventShopBannerItem::GetBackgroundTexturePath() const {
    return _tableEventShopData ? _tableEventShopData->eventImageRoute() + _tableEventShopData->eventBanner() : std::string();
}

// ---- The carousel ----

EventBannerScrollComponentBase::~EventBannerScrollComponentBase() = default;

void EventBannerScrollComponentBase::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    OnInitialize();
}

void EventBannerScrollComponentBase::OnInitialize() {
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto it = _parts.find(static_cast<int>(Parts::kEventBannerScrollView));
    engine::GameObject* scroll = it == _parts.end() ? nullptr : it->second;
    _scrollView = scroll ? scroll->GetComponent<engine::UIScrollView>() : nullptr;
    engine::GameObject* grid = NumberedChild(scroll, ScrollViewParts::kBannerItemGrid);
    _bannerGrid = grid ? grid->GetComponent<engine::UIGrid>() : nullptr;
    // The callbacks below capture a Ref and test it before use, so a drag or a timer that fires
    // after the carousel is destroyed does nothing.
    engine::Ref<EventBannerScrollComponentBase> self(this);
    if (_scrollView) {
        _scrollView->onDragStarted.Add([self] {
            if (self) self->OnDragStarted();
        });
        _scrollView->onDragFinished.Add([self] {
            if (self) self->OnDragFinished();
        });
    }
    _refreshTimer = gameObject().AddComponent<KROVTimer>();
    _refreshTimer->SetTimeType(KROVTimer::TimeType::kLobbyServer);
    // When the timer ends the whole list is rebuilt, which drops the finished event and arms the
    // timer for the next one.
    _refreshTimer->SetTimeEndAction([self] {
        if (self) self->SetData();
    });
}

void EventBannerScrollComponentBase::SetData() {
    // Stays false on the early return below, which tells the quest carousel that there is no
    // current banner to mark.
    _isDataInitalized = false;
    gameObject().SetActive(false);
    // The list is about to be rebuilt, so an old index could point past its end or at another
    // event.
    _currentIdx = 0;
    std::vector<EventData> events = GetEventDataList();
    if (events.empty()) return;
    // Must come before SetBannerItems, which adds banners in list order; that order is the one the
    // index steps through.
    std::sort(events.begin(), events.end(), [this](const EventData& x, const EventData& y) { return SortingEventData(x, y); });
    SetBannerItems(&events);
    const bool isShown = _displayEventBannerItemCount > 0;
    gameObject().SetActive(isShown);
    // A lone banner cannot be dragged and starts no automatic scroll, as there is nothing to move
    // to.
    if (_scrollView) _scrollView->SetEnabled(_displayEventBannerItemCount > 1);
    if (_displayEventBannerItemCount > 1) StartAutoScroll();
    if (isShown) {
        // Takes the minimum because the list is sorted for display, not by end time: ends of 500,
        // 300 and 900 arm the timer for 300. Events whose picture failed to load count as well.
        double earliest = events.front().endTime();
        for (const EventData& event : events) earliest = std::min(earliest, event.endTime());
        _refreshTimer->StartTimer(Util::ConvertUnixTimeToDateTime(earliest), 0);
    }
    _isDataInitalized = true;
}

void EventBannerScrollComponentBase::SetBannerItems(const std::vector<EventData>* events) {
    // Finds the grid and creates the refresh timer on first use; SetData relies on this, as it
    // starts that timer after this call.
    Initialize();
    // Returns the banners on show to the spares first, so a refresh reuses them instead of
    // creating new ones.
    SetAllEventBannerItemBaseActive(false);
    if (!events) return;
    if (events->empty()) {
        gameObject().SetActive(false);
        return;
    }
    _displayEventBannerItemCount = 0;
    engine::Ref<EventBannerScrollComponentBase> self(this);
    for (const EventData& event : *events) {
        EventBannerItemBase* banner = GetEventBannerItemBase();
        // No banner could be found or created, so the remaining events are left out and those
        // already placed stay.
        if (!banner) break;
        banner->SetData(event, [self](EventBannerItemBase* tapped) {
            if (self) self->OpenEventPopup(tapped);
        });
        banner->gameObject().SetActive(banner->isBannerImageLoaded());
        // A banner without a picture stays among the spares, inactive, and the next event takes
        // it. With no spares and events A, B and C where only B fails, A gets a first banner, B
        // tries a second and C reuses that second one.
        if (!banner->isBannerImageLoaded()) continue;
        // The find always succeeds, because GetEventBannerItemBase returns only banners that are
        // in this list. Moving the banner out keeps it in one list at a time.
        _loadedBannerItemList.erase(std::find(_loadedBannerItemList.begin(), _loadedBannerItemList.end(), banner));
        _eventBannerItemList.push_back(banner);
        ++_displayEventBannerItemCount;
    }
    if (_bannerGrid) _bannerGrid->Reposition();
}

EventBannerItemBase* EventBannerScrollComponentBase::GetEventBannerItemBase() {
    // Inactive means free, so a banner handed out has to be activated or moved to the other list
    // before the next request.
    for (auto* banner : _loadedBannerItemList)
        if (!banner->gameObject().activeSelf()) return banner;
    engine::GameObject* parent = _bannerGrid ? &_bannerGrid->gameObject() : nullptr;
    engine::GameObject* created = parent ? ResourceLoader::CreatePrefab(GetBannerItemBasePrefabPath(), parent, false) : nullptr;
    auto* banner = created ? created->GetComponent<EventBannerItemBase>() : nullptr;
    if (!banner) return nullptr;
    banner->Initialize();
    // New banners start among the spares as well, so the caller treats found and created ones
    // alike.
    _loadedBannerItemList.push_back(banner);
    return banner;
}

void EventBannerScrollComponentBase::SetAllEventBannerItemBaseActive(bool isActive) {
    if (isActive) {
        _eventBannerItemList.insert(_eventBannerItemList.end(), _loadedBannerItemList.begin(), _loadedBannerItemList.end());
        _loadedBannerItemList.clear();
        return;
    }
    for (auto* banner : _eventBannerItemList) {
        // Deactivation is what makes the banner eligible again in GetEventBannerItemBase; moving
        // it alone would leave it unused.
        banner->gameObject().SetActive(false);
        _loadedBannerItemList.push_back(banner);
    }
    _eventBannerItemList.clear();
}

engine::Routine EventBannerScrollComponentBase::ScrollNextAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // Makes one step and ends. ScrollNext schedules the following wait itself, so the rotation is
    // a chain of single waits, not a loop.
    ScrollNext();
}

void EventBannerScrollComponentBase::ScheduleScrollNext(float seconds) {
    // Cancels the pending wait first, so at most one step is ever due; otherwise each drag would
    // add another chain and the banners would advance faster.
    StopRoutine(kScrollNextRoutine);
    StartRoutine(ScrollNextAfter(seconds), kScrollNextRoutine);
}

void EventBannerScrollComponentBase::StartAutoScroll() { ScheduleScrollNext(kScrollTerm); }

void EventBannerScrollComponentBase::StopAutoScroll() { StopRoutine(kScrollNextRoutine); }

void EventBannerScrollComponentBase::ScrollNext() {
    if (_eventBannerItemList.empty()) return;
    // Wraps at the end: with three banners, index 2 goes to (2 + 1) % 3 = 0. The empty check above
    // also keeps the modulo from dividing by zero.
    _currentIdx = (_currentIdx + 1) % static_cast<int>(_eventBannerItemList.size());
    ScrollToBanner(_eventBannerItemList[static_cast<size_t>(_currentIdx)]);
    ScheduleScrollNext(kScrollTerm);
}

void EventBannerScrollComponentBase::ScrollToBanner(EventBannerItemBase* banner) {
    if (!banner || !_scrollView) return;
    const engine::Vec3 local = banner->gameObject().localPosition();
    // The content moves against the banner's offset: a banner at x = 600 is brought into view by
    // springing the panel to x = -600.
    engine::SpringPanel::Begin(_scrollView->gameObject(), {-local.x, local.y, local.z}, kSpringStrength);
    // Tells the listener as the spring starts, not when it comes to rest.
    if (_onCenterAction) _onCenterAction(banner);
}

void EventBannerScrollComponentBase::OnDragStarted() {
    if (_isDragging) return;
    engine::UICamera* camera = engine::UICamera::currentCamera();
    // Without a camera the drag is not recorded, so OnDragFinished returns at once and the
    // automatic scroll carries on.
    if (!camera) return;
    _pressedCamera = engine::Ref<engine::UICamera>(camera);
    // Kept in world coordinates, as is the end point, so the swipe threshold is compared with a
    // world distance and not with pixels.
    _dragStartPosition = engine::UICamera::ScreenToWorldPoint(engine::UICamera::currentTouchPosition());
    _dragStartBanner = GetCurrentBanner();
    _isDragging = true;
    // Keeps the timer from moving the banners under the player's finger; the wait is started again
    // on release.
    StopAutoScroll();
}

void EventBannerScrollComponentBase::OnDragFinished() {
    if (!_isDragging) return;
    _isDragging = false;
    if (!_pressedCamera) {
        ScrollToBanner(GetCurrentBanner());
        return;
    }
    const float dx = engine::UICamera::ScreenToWorldPoint(engine::UICamera::currentTouchPosition()).x - _dragStartPosition.x;
    // A short movement brings back the first banner, not the centred one.
    int target = 0;
    // Dragging right goes back and dragging left goes forward: from index 1, right gives 0 and
    // left gives 2.
    if (dx > kSwipeThreshold)
        target = _currentIdx - 1;
    else if (dx < -kSwipeThreshold)
        target = _currentIdx + 1;
    // Unlike the automatic scroll, a drag does not wrap. On the last of three banners a left swipe
    // gives 3, which is refused, so index 2 is kept and the banner springs back.
    if (target >= 0 && target < static_cast<int>(_eventBannerItemList.size())) _currentIdx = target;
    ScrollToBanner(GetCurrentBanner());
    // Uses its own delay in place of the usual term, then ScrollNext returns to the regular
    // rhythm.
    ScheduleScrollNext(kInputReleaseTime);
}

void EventBannerScrollComponentBase::OpenEventPopup(EventBannerItemBase* banner) {
    if (!_clickAction) return;
    // Runs before the page is chosen, because the quest version looks up an existing popup and
    // gives up if there is none. With no click action set, a tap does nothing.
    _clickAction();
    SetEventPopupPage(banner);
}

EventBannerItemBase* EventBannerScrollComponentBase::GetCurrentBanner() const {
    // Null covers an empty list as well as an index out of range, so callers have to check the
    // result.
    if (_currentIdx < 0 || _currentIdx >= static_cast<int>(_eventBannerItemList.size())) return nullptr;
    return _eventBannerItemList[static_cast<size_t>(_currentIdx)];
}

// ---- The event-quest carousel ----

void EventQuestBannerScrollComponent::OnInitialize() {
    EventBannerScrollComponentBase::OnInitialize();
    _clearMark = NumberedChild(&gameObject(), Parts::kClearMark);
    engine::Ref<EventQuestBannerScrollComponent> self(this);
    // Each scroll, automatic or by hand, ends in ScrollToBanner, which calls this and keeps the
    // mark in step with the banner in view.
    SetBannerOnCenterAction([self](EventBannerItemBase* banner) {
        if (self) self->UpdateNewMark(banner);
    });
}

void EventQuestBannerScrollComponent::SetData() {
    EventBannerScrollComponentBase::SetData();
    // The first banner is in place without a scroll, so the centre action has not run for it. The
    // banner can still be null when events exist but none of their pictures loaded.
    if (isDataInitalized())
        if (EventBannerItemBase* banner = GetCurrentBanner()) UpdateNewMark(banner);
}

void EventQuestBannerScrollComponent::UpdateNewMark(EventBannerItemBase* banner) {
    auto* quest = dynamic_cast<EventQuestBannerItem*>(banner);
    const TableEventQuestData* row = quest ? quest->eventQuestTableData() : nullptr;
    // Shown when the linked quest has something to receive, and hidden for a null banner, another
    // banner type or a missing row.
    grantview::Show(_clearMark, row && StorageUser::instance().IsReceivableQuest(row->questTableLink()));
}

std::vector<EventData> EventQuestBannerScrollComponent::GetEventDataList() const {
    return StorageEvent::instance().GetProgressingEventQuestList();
}

bool EventQuestBannerScrollComponent::SortingEventData(const EventData& x, const EventData& y) const {
    return EventPopup::SortEventQuestByQuestOrder(x, y);
}

void EventQuestBannerScrollComponent::SetEventPopupPage(EventBannerItemBase* banner) {
    auto* popup = dynamic_cast<EventPopup*>(PopupBase::FindPopup(UIPopupNo::kEventQuestPopup));
    auto* quest = dynamic_cast<EventQuestBannerItem*>(banner);
    if (!popup || !quest) return;
    // The popup is put into its default state before the matching page is opened on top of it.
    popup->OpenDefaultPopup();
    popup->OpenMatchingDataPage(quest->eventQuestTableData());
}

// ---- The event-shop carousel ----

std::vector<EventData> EventShopBannerScrollComponent::FilterListedShops(std::vector<EventData> events) {
    std::erase_if(events, [](const EventData& event) {
        const TableEventShopData* row = TableEventShop::GetData(event.increase());
        // Drops shops with an activation type set and those with order -1. A shop without a row is
        // kept here, sorts last and then gets no place, since its banner finds no row either.
        return row && (row->eventActivate() != EventActivate::NONE || row->shopOrder() == -1);
    });
    return events;
}

std::vector<EventData> EventShopBannerScrollComponent::GetEventDataList() const {
    return FilterListedShops(StorageEvent::instance().GetOpenedEventShopList());
}

bool EventShopBannerScrollComponent::SortingEventData(const EventData& x, const EventData& y) const {
    const TableEventShopData* a = TableEventShop::GetData(x.increase());
    const TableEventShopData* b = TableEventShop::GetData(y.increase());
    // Shops without a row have no order; they keep to the end.
    if (!a || !b) return a != nullptr;
    return a->shopOrder() < b->shopOrder();
}

void EventShopBannerScrollComponent::SetEventPopupPage(EventBannerItemBase* banner) {
    auto* shop = dynamic_cast<EventShopBannerItem*>(banner);
    EventShopOpening* opening = EventShopOpening::Installed();
    // A tap does nothing when no shop opening is installed, so this carousel has no hard
    // dependence on the shop.
    if (shop && opening) opening->OpenOnShop(shop->tableEventShopData());
}

// Registers the four concrete types; the pool asks for EventBannerItemBase, so either banner type
// can serve a carousel's prefab.
void RegisterEventBannerComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<EventQuestBannerItem>("EventQuestBannerItem");
    registry.Register<EventShopBannerItem>("EventShopBannerItem");
    registry.Register<EventQuestBannerScrollComponent>("EventQuestBannerScrollComponent");
    registry.Register<EventShopBannerScrollComponent>("EventShopBannerScrollComponent");
}

}  // namespace krov
