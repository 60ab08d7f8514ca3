#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "framework/PopupBase.h"
#include "state/records/events/EventData.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
class UITweener;
}  // namespace engine

namespace krov {

class EventPopupDetailBase;
class TableEventQuestData;
enum class EventUIType : int;

// A tab of an event list: the event's name, a selected mark and, where the
// owner asks for it, an attention pulse.
class EventPopupButtonBase : public engine::Component {
public:
    enum class Parts : int { kDirecting = 100 };
    enum class DirectingParts : int { kSelectObject = 1, kMenuNameLabel = 2 };
    inline static const engine::Color kSelectedOutline{201 / 255.f, 114 / 255.f, 28 / 255.f, 1};
    inline static const engine::Color kNotSelectedOutline{125 / 255.f, 72 / 255.f, 15 / 255.f, 1};
    using ClickAction = std::function<void(EventPopupButtonBase*)>;

    virtual ~EventPopupButtonBase();
    virtual void Initialize();
    virtual void SetData(const EventData* eventData);
    virtual void SetSelected(bool isSelected);
    void SetTweenEnabled(bool isEnable);
    void SetMenuName(const std::string& name);
    void SetButtonClickAction(ClickAction action) { _clickAction = std::move(action); }
    void ButtonClickAction();

    const EventData* eventData() const { return _eventData.get(); }
    bool isTweenEnabled() const;

protected:
    std::unique_ptr<EventData> _eventData;

private:
    engine::GameObject* _selectObject = nullptr;
    engine::UILabel* _menuNameLabel = nullptr;
    engine::UITweener* _tween = nullptr;
    ClickAction _clickAction;
    bool _isInitialize = false;
};

// The tab of one event quest; it pulses while unselected with a reward to take.
class EventQuestButton : public EventPopupButtonBase {
public:
    void SetData(const EventData* eventData) override;
    void SetSelected(bool isSelected) override;
    const TableEventQuestData* eventQuestTableData() const { return _eventQuestTableData; }

private:
    const TableEventQuestData* _eventQuestTableData = nullptr;
};

// The running event quests (popup 700) as tabs by quest order, with the
// page of the selected one.
class EventPopup : public PopupBase {
public:
    enum class Parts : int { kEventList = 1, kNotOpenedEventObject = 2, kEventDetailParent = 10 };
    enum class DetailParts : int {
        kNone = 0, kQuestSeven = 1, kAchievementOne = 2, kAchievementButton = 3, kQuestSeventDay = 4, kQuestWeekly = 5,
        kQuestTwentyEightDay = 6
    };

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void SetDataAndUI();
    void SelectEventItem(EventPopupButtonBase* button);
    void OpenMatchingDataPage(const TableEventQuestData* eventQuestTableData);
    static DetailParts GetDetailPart(EventUIType eventUIType);
    // Whether x comes first: by the quest order of each event's linked quest (0 without a row).
    static bool SortEventQuestByQuestOrder(const EventData& x, const EventData& y);
    void SetEventDetailData(EventUIType eventUIType, const EventData& eventData);
    void SetAllEventDetailBaseActive(bool isActive);

    const std::vector<EventQuestButton*>& eventQuestButtonList() const { return _eventQuestButtonList; }

protected:
    void OnInitialize() override;

private:
    engine::UIGrid* _eventGrid = nullptr;
    engine::GameObject* _notOpenedEventObject = nullptr;
    engine::GameObject* _eventDetailParent = nullptr;
    std::map<int, EventPopupDetailBase*> _eventPopupDetailBaseDictionary;
    std::vector<EventQuestButton*> _eventQuestButtonList;
};

}  // namespace krov
