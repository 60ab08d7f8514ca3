/*
 * Lists the running event quests as tabs and shows one page for the selected tab. SetDataAndUI
 * asks StorageEvent for the events, sorts them, fills a pool of tab buttons and selects the first.
 * A tap on a tab ends in SelectEventItem, which looks up the event's layout and hands the event to
 * the page registered under that layout's number. Pages are gathered in OnInitialize and can call
 * back into SetDataAndUI to have the list rebuilt. Tabs keep their own copy of their event, so the
 * sorted list need not outlive the call that hands it out.
 */
#include "events/popup/EventPopup.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/EventWidgetParts.h"
#include "events/popup/EventPopupDetail.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/EventEnums.h"
#include "shop/GrantViewParts.h"
#include "state/StorageEvent.h"
#include "state/StorageUser.h"
#include "state/records/events/EventData.h"
#include "tables/content/EventTables.h"
#include "tables/content/GuideTables.h"

namespace krov {

namespace {
int QuestOrderOf(const EventData& event) {
    const TableEventQuestData* row = TableEventQuest::GetData(event.increase());
    const TableQuestData* quest = row ? TableQuest::GetData(row->questTableLink()) : nullptr;
    return quest ? quest->questOrder() : 0;
}
}  // namespace

// ---- Tabs ----

EventPopupButtonBase::~EventPopupButtonBase() = default;

void EventPopupButtonBase::Initialize() {
    // SetData calls this again on a tab the popup has already initialized; without the guard each
    // call would add another click handler and one tap would be reported several times.
    if (_isInitialize) return;
    if (auto* button = gameObject().GetComponent<engine::UIButton>()) {
        engine::Ref<EventPopupButtonBase> self(this);
        button->onClick.Add([self] {
            if (self) self->ButtonClickAction();
        });
    }
    engine::GameObject* directing = NumberedChild(&gameObject(), static_cast<int>(Parts::kDirecting));
    _tween = directing ? directing->GetComponent<engine::UITweener>() : nullptr;
    _selectObject = NumberedChild(directing, static_cast<int>(DirectingParts::kSelectObject));
    engine::GameObject* label = NumberedChild(directing, static_cast<int>(DirectingParts::kMenuNameLabel));
    _menuNameLabel = label ? label->GetComponent<engine::UILabel>() : nullptr;
    _isInitialize = true;
}

void EventPopupButtonBase::SetData(const EventData* eventData) {
    Initialize();
    // A copy is needed because the popup passes a pointer into a local vector that is gone once
    // SetDataAndUI returns.
    _eventData = eventData ? std::make_unique<EventData>(*eventData) : nullptr;
}

void EventPopupButtonBase::SetSelected(bool isSelected) {
    if (!_isInitialize) {
        Debug::LogError("[EventPopupButtonBase] SetSelected, Need to initialize.");
        return;
    }
    grantview::Show(_selectObject, isSelected);
    if (_menuNameLabel) _menuNameLabel->effectColor = isSelected ? kSelectedOutline : kNotSelectedOutline;
    if (_tween) {
        // A pulse can be stopped at any point of its swing, so it is rewound and the scale put
        // back to 1 by hand. The pulse is off afterwards for both states; a subclass that wants it
        // turns it on after this call.
        _tween->ResetToBeginning();
        _tween->SetEnabled(false);
        gameObject().SetLocalScale({1, 1, 1});
    }
}

void EventPopupButtonBase::SetTweenEnabled(bool isEnable) {
    if (_tween) _tween->SetEnabled(isEnable);
}

bool EventPopupButtonBase::isTweenEnabled() const { return _tween && _tween->enabled(); }

void EventPopupButtonBase::SetMenuName(const std::string& name) { grantview::SetText(_menuNameLabel, name); }

void EventPopupButtonBase::ButtonClickAction() {
    if (_clickAction) _clickAction(this);
}

void EventQuestButton::SetData(const EventData* eventData) {
    // A null event is refused before anything is stored, so the tab keeps its former event and
    // row.
    if (!eventData) {
        Debug::LogError("[EventQuestButton] SetData, eventData_ is null.");
        return;
    }
    EventPopupButtonBase::SetData(eventData);
    _eventQuestTableData = TableEventQuest::GetData(eventData->increase());
    SetMenuName(_eventQuestTableData ? _eventQuestTableData->eventTitleNameText() : std::string());
}

void EventQuestButton::SetSelected(bool isSelected) {
    EventPopupButtonBase::SetSelected(isSelected);
    // The base call has just switched the pulse off, so this has to come after it. A selected tab,
    // or one whose event has no row, stays still.
    if (isSelected || !_eventQuestTableData) return;
    SetTweenEnabled(StorageUser::instance().IsReceivableQuest(_eventQuestTableData->questTableLink()));
}

// ---- The popup ----

void EventPopup::OnInitialize() {
    engine::GameObject* list = GetPart<engine::GameObject>(Parts::kEventList);
    _eventGrid = list ? list->GetComponentInChildren<engine::UIGrid>(true) : nullptr;
    _notOpenedEventObject = GetPart<engine::GameObject>(Parts::kNotOpenedEventObject);
    _eventDetailParent = GetPart<engine::GameObject>(Parts::kEventDetailParent);
    engine::Ref<EventPopup> self(this);
    for (const auto& [no, page] : TREE::GetChildList<EventPopupDetailBase>(_eventDetailParent)) {
        page->SetResettingPopupAction([self] {
            if (self) self->SetDataAndUI();
        });
        // The key is the child's own number, which SetEventDetailData matches against DetailParts;
        // a page given another number would open for another layout.
        _eventPopupDetailBaseDictionary[no] = page;
    }
    SetAllEventDetailBaseActive(false);
}

void EventPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    SetDataAndUI();
}

void EventPopup::SetDataAndUI() {
    std::vector<EventData> events = StorageEvent::instance().GetProgressingEventQuestList();
    engine::GameObject* list = GetPart<engine::GameObject>(Parts::kEventList);
    const bool hasEvents = !events.empty();
    grantview::Show(_eventGrid ? &_eventGrid->gameObject() : nullptr, hasEvents);
    grantview::Show(_eventDetailParent, hasEvents);
    grantview::Show(_notOpenedEventObject, !hasEvents);
    // Past this point there is at least one event, so the loop either leaves at least one tab or
    // returns early, and front() below is valid.
    if (!hasEvents) return;

    // std::sort is not stable, so events with equal quest orders may come out in either order.
    std::sort(events.begin(), events.end(), SortEventQuestByQuestOrder);
    // Tabs are reused between calls, and only as many as there are events are shown again: with
    // five tabs from before and three events, the last two stay hidden.
    for (auto* button : _eventQuestButtonList) button->gameObject().SetActive(false);
    engine::Ref<EventPopup> self(this);
    for (size_t i = 0; i < events.size(); ++i) {
        if (i >= _eventQuestButtonList.size()) {
            engine::GameObject* parent = _eventGrid ? &_eventGrid->gameObject() : list;
            engine::GameObject* created = ResourceLoader::CreatePrefab(QVConst::EVENT_QUEST_BUTTON_PREFAB, parent, false);
            auto* button = created ? created->GetComponent<EventQuestButton>() : nullptr;
            if (!button) {
                Debug::LogError("[EventPopup] SetDataAndUI, no tab template at ListItem/EventQuestButton");
                return;
            }
            button->Initialize();
            button->SetButtonClickAction([self](EventPopupButtonBase* clicked) {
                if (self) self->SelectEventItem(clicked);
            });
            _eventQuestButtonList.push_back(button);
        }
        EventQuestButton* button = _eventQuestButtonList[i];
        button->gameObject().SetActive(true);
        button->SetData(&events[i]);
    }
    if (_eventGrid) _eventGrid->Reposition();
    // A rebuild, also one asked for by a page, returns the selection to the first tab.
    SelectEventItem(_eventQuestButtonList.front());
}

void EventPopup::SelectEventItem(EventPopupButtonBase* chosen) {
    if (!chosen) return;
    // Deselecting everything first lets tabs with a reward to take start pulsing; the chosen one
    // is selected last, which stops its own pulse again.
    for (auto* button : _eventQuestButtonList) button->SetSelected(false);
    chosen->SetSelected(true);
    // A tab given no event has no page to show.
    if (!chosen->eventData()) {
        SetAllEventDetailBaseActive(false);
        return;
    }
    const EventUIType layout = TableEventQuest::GetEventUIType(chosen->eventData()->increase());
    // Hidden first, so that pages do not overlap and a layout without a page leaves the area empty
    // instead of showing the former event.
    SetAllEventDetailBaseActive(false);
    SetEventDetailData(layout, *chosen->eventData());
}

bool EventPopup::SortEventQuestByQuestOrder(const EventData& x, const EventData& y) {
    return QuestOrderOf(x) < QuestOrderOf(y);
}

// Turns a layout into the number of the page's child object: QuestWeekly gives 5, so the page
// numbered 5 opens. A layout not named here gives kNone, which is looked up as 0.
EventPopup::DetailParts EventPopup::GetDetailPart(EventUIType eventUIType) {
    switch (eventUIType) {
    case EventUIType::QuestSeven: return DetailParts::kQuestSeven;
    case EventUIType::AchievementOne: return DetailParts::kAchievementOne;
    case EventUIType::AchievementButton: return DetailParts::kAchievementButton;
    case EventUIType::QuestSevenDay: return DetailParts::kQuestSeventDay;
    case EventUIType::QuestWeekly: return DetailParts::kQuestWeekly;
    case EventUIType::QuestTwentyEightDay: return DetailParts::kQuestTwentyEightDay;
    default: return DetailParts::kNone;
    }
}

void EventPopup::SetEventDetailData(EventUIType eventUIType, const EventData& eventData) {
    auto it = _eventPopupDetailBaseDictionary.find(static_cast<int>(GetDetailPart(eventUIType)));
    if (it == _eventPopupDetailBaseDictionary.end() || !it->second) {
        Debug::LogError("[EventPopup] SetEventDetailData, _eventPopupDetailBaseDictionary not contain key. key= " +
                        EnumName(eventUIType));
        return;
    }
    it->second->gameObject().SetActive(true);
    it->second->SetData(&eventData);
}

void EventPopup::SetAllEventDetailBaseActive(bool isActive) {
    for (auto& [no, page] : _eventPopupDetailBaseDictionary)
        if (page) page->gameObject().SetActive(isActive);
}

// Searches the tabs that SetDataAndUI has built, so the popup must have been opened before; with
// no tabs yet it selects nothing.
void EventPopup::OpenMatchingDataPage(const TableEventQuestData* row) {
    if (!row) return;
    for (auto* button : _eventQuestButtonList)
        if (button->eventQuestTableData() && button->eventQuestTableData()->no() == row->no()) {
            SelectEventItem(button);
            return;
        }
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::Log("[EventPopup] OpenMatchingDataPage, openEventQuestButton is null. eventQuestTableData.no= " +
                   std::to_string(row->no()));
}

}  // namespace krov
