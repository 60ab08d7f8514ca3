#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "state/records/events/EventData.h"

namespace engine {
class UIButton;
class UICamera;
class UIGrid;
class UIScrollView;
class UITexture;
class UIWidget;
}  // namespace engine

namespace krov {

class KROVTimer;
class TableEventQuestData;
class TableEventShopData;

// One banner of a carousel: its event's picture, and a tap that reports it.
class EventBannerItemBase : public engine::Component {
public:
    enum class Parts : int { kBackgroundTexture = 1 };
    using ClickAction = std::function<void(EventBannerItemBase*)>;

    virtual ~EventBannerItemBase();
    void Initialize();
    void SetData(const EventData& eventData, ClickAction onClickAction);
    virtual void SetUI();
    void OnClick();
    engine::UIWidget* GetBackgroundWidget() const;

    const EventData* eventData() const { return _eventData.get(); }
    bool isBannerImageLoaded() const { return _isBannerImageLoaded; }

protected:
    virtual std::string GetBackgroundTexturePath() const = 0;
    // Keeps the event's table row; false when it has none.
    virtual bool SetEventTableData() = 0;
    virtual void OnInitialize();

    std::unique_ptr<EventData> _eventData;

private:
    std::map<int, engine::GameObject*> _parts;
    engine::UITexture* _backgroundTexture = nullptr;
    bool _isBannerImageLoaded = false;
    ClickAction _onClickAction;
    bool _isInitialized = false;
};

class EventQuestBannerItem : public EventBannerItemBase {
public:
    const TableEventQuestData* eventQuestTableData() const { return _eventQuestTableData; }

protected:
    std::string GetBackgroundTexturePath() const override;
    bool SetEventTableData() override;

private:
    const TableEventQuestData* _eventQuestTableData = nullptr;
};

class EventShopBannerItem : public EventBannerItemBase {
public:
    const TableEventShopData* tableEventShopData() const { return _tableEventShopData; }

protected:
    std::string GetBackgroundTexturePath() const override;
    bool SetEventTableData() override;

private:
    const TableEventShopData* _tableEventShopData = nullptr;
};

// A carousel of event banners that moves on by itself every few seconds,
// follows the player's swipes, refills itself when its earliest event ends,
// and opens the matching popup page on a tap.
class EventBannerScrollComponentBase : public engine::Component {
public:
    enum class Parts : int { kEventBannerScrollView = 1 };
    enum class ScrollViewParts : int { kBannerItemGrid = 1 };
    static constexpr float kScrollTerm = 3;
    static constexpr float kInputReleaseTime = 5;
    static constexpr float kSpringStrength = 15;
    // A swipe shorter than this (world units) is no swipe.
    static constexpr float kSwipeThreshold = 0.1f;

    virtual ~EventBannerScrollComponentBase();
    void Initialize();
    virtual void SetData();
    void SetBannerItems(const std::vector<EventData>* eventDataList);
    EventBannerItemBase* GetEventBannerItemBase();
    void SetAllEventBannerItemBaseActive(bool isActive);
    void StartAutoScroll();
    void StopAutoScroll();
    void ScrollNext();
    void ScrollToBanner(EventBannerItemBase* targetBanner);
    void OnDragStarted();
    void OnDragFinished();
    void OpenEventPopup(EventBannerItemBase* banner);
    EventBannerItemBase* GetCurrentBanner() const;
    void SetEventBannerClickAction(std::function<void()> action) { _clickAction = std::move(action); }
    void SetBannerOnCenterAction(std::function<void(EventBannerItemBase*)> action) { _onCenterAction = std::move(action); }

    const std::vector<EventBannerItemBase*>& eventBannerItemList() const { return _eventBannerItemList; }
    int currentIdx() const { return _currentIdx; }
    bool isDataInitalized() const { return _isDataInitalized; }

protected:
    virtual const char* GetBannerItemBasePrefabPath() const = 0;
    virtual void SetEventPopupPage(EventBannerItemBase* banner) = 0;
    virtual std::vector<EventData> GetEventDataList() const = 0;
    // Whether x comes before y.
    virtual bool SortingEventData(const EventData& x, const EventData& y) const = 0;
    virtual void OnInitialize();

private:
    engine::Routine ScrollNextAfter(float seconds);
    void ScheduleScrollNext(float seconds);

    std::map<int, engine::GameObject*> _parts;
    engine::UIScrollView* _scrollView = nullptr;
    engine::UIGrid* _bannerGrid = nullptr;
    std::vector<EventBannerItemBase*> _eventBannerItemList;
    std::vector<EventBannerItemBase*> _loadedBannerItemList;
    int _currentIdx = 0;
    int _displayEventBannerItemCount = 0;
    KROVTimer* _refreshTimer = nullptr;
    std::function<void()> _clickAction;
    std::function<void(EventBannerItemBase*)> _onCenterAction;
    bool _isInitialized = false;
    bool _isDataInitalized = false;
    // Where the pointer went down, in the UI's world, under the camera that took the press.
    engine::Vec3 _dragStartPosition{};
    engine::Ref<engine::UICamera> _pressedCamera;
    EventBannerItemBase* _dragStartBanner = nullptr;
    bool _isDragging = false;
};

// The running event quests; a clear mark shows while the centred banner's
// quest has a reward to take.
class EventQuestBannerScrollComponent : public EventBannerScrollComponentBase {
public:
    enum class Parts : int { kClearMark = 10 };
    void SetData() override;
    void UpdateNewMark(EventBannerItemBase* banner);

protected:
    const char* GetBannerItemBasePrefabPath() const override { return "ListItem/EventQuestBanner"; }
    void SetEventPopupPage(EventBannerItemBase* banner) override;
    std::vector<EventData> GetEventDataList() const override;
    bool SortingEventData(const EventData& x, const EventData& y) const override;
    void OnInitialize() override;

private:
    engine::GameObject* _clearMark = nullptr;
};

// The open event shops by their shop order.
class EventShopBannerScrollComponent : public EventBannerScrollComponentBase {
public:
    // The opened event shops the carousel lists: those without a row, and
    // those of activation NONE whose shop order is not -1.
    static std::vector<EventData> FilterListedShops(std::vector<EventData> events);

protected:
    const char* GetBannerItemBasePrefabPath() const override { return "ListItem/EventShopBanner"; }
    void SetEventPopupPage(EventBannerItemBase* banner) override;
    std::vector<EventData> GetEventDataList() const override;
    bool SortingEventData(const EventData& x, const EventData& y) const override;
};

void RegisterEventBannerComponents();

}  // namespace krov
