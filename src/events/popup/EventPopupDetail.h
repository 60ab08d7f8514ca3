#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "state/records/events/EventData.h"

namespace engine {
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class BoosterPackDetailInfoTooltip;
class EventPopupQuestTargetBase;
class ProductDirectingComponent;
class QuestData;
class TableEventQuestData;
class ProductData;
class TableQuestData;
class TableQuestDetailData;
class TableShopItemData;

// One reward slot of an event page's strip: icon, count, name, and the
// marks for the step being played and for a step already received.
class EventPopupDetailRewardObject : public engine::Component {
public:
    enum class Parts : int {
        Background = 0, IconTexture = 1, CountLabel = 2, ReceivedObject = 3, IconOpacityObj = 4, TooltipButton = 5,
        ItemTitle = 6, ItemTitleBG = 7, DescriptionImage = 10, CurrentProgressObj = 20
    };
    static constexpr const char* DEFAULT_BG = "event_reward_bg_1";
    static constexpr const char* PROGRESS_BG = "event_reward_bg_2";

    void Initialize();
    void SetData(const std::string& iconFullPath, int table801No, int rewardCount, bool isProgress, bool isReceived,
                 const std::string& descriptionImageFullPath, bool isCountActiveOnReceived);
    void SetUI();
    void SetCurrentProgressState(bool isSelect);
    // Shows the name and its background in these colours.
    void SetItemNameOutLineColor(engine::Color outlineColor, engine::Color bgColor);
    void ActivateItemName(bool isActive);
    void SetItemCountLabelActive(bool active);
    void SetTitle(const std::string& text);
    void SetPrefabAction(std::function<void(EventPopupDetailRewardObject*)> action) { _iconAction = std::move(action); }
    void IconButtonAction();

    bool isReceived() const { return _isReceived; }
    bool isProgress() const { return _isProgress; }
    const TableShopItemData* shopItemTableData() const { return _shopItemTableData; }

private:
    engine::GameObject* Part(Parts part) const;

    std::map<int, engine::GameObject*> _parts;
    const TableShopItemData* _shopItemTableData = nullptr;
    std::function<void(EventPopupDetailRewardObject*)> _iconAction;
    std::string _iconFullPath;
    std::string _descriptionImageFullPath;
    int _rewardCount = 0;
    bool _isProgress = false;
    bool _isReceived = false;
    bool _isCountActiveOnReceived = false;
    bool _isInitialize = false;
};

// One event quest inside the event popup: background, title, date range,
// description, the strip of step rewards and the target widget of the step,
// whose receive button claims the current step's reward.
class EventPopupDetailBase : public engine::Component {
public:
    enum class Parts : int {
        kBackgroundTexture = 0, kTitleLabel = 1, kDurationLabel = 2, kDescriptionLabel = 3, kRewardList = 10,
        kPackDetailTooltipParent = 21, kQuestTargetTypeParent = 1000
    };
    static constexpr int kWarningTitleUIString = 570;
    static constexpr int kGoldOverUIString = 787;
    static constexpr int kCardAtMaximumUIString = 995;
    static constexpr int kCardGoldToastUIString = 997;

    EventPopupDetailBase();
    ~EventPopupDetailBase() override;
    virtual void Initialize();
    virtual void SetData(const EventData* eventData);
    virtual void SetUI(const TableQuestDetailData& displayQuestDetailTableData);
    void SetResettingPopupAction(std::function<void()> action) { _resettingPopupAction = std::move(action); }
    void ResettingPopup();
    void RefreshUI();
    void ClosePackDetailTooltip();

    // The claim of the current step, whichever step the page shows.
    void GetRewardClick();
    void RequestRewardReceive(const TableShopItemData& shopItemTableData);
    void GetRewardCardTypeAction(const std::vector<ProductData>& products);
    void RewardIconClickAction(EventPopupDetailRewardObject* rewardObject);
    EventPopupQuestTargetBase* GetEventPopupQuestTargetBase(int questTargetType) const;
    void SetActiveAllEventPopupQuestTargetBase(bool isActive);

    const TableEventQuestData* eventQuestTableData() const { return _eventQuestTableData; }
    const EventData* eventQuestData() const { return _eventQuestData.get(); }
    const std::vector<EventPopupDetailRewardObject*>& eventPopupDetailRewardObjectList() const {
        return _eventPopupDetailRewardObjectList;
    }
    EventPopupQuestTargetBase* currentEventQuestTarget() const { return _currentEventQuestTarget; }
    int currentEventQuestDetailOrder() const { return _currentEventQuestDetailOrder; }
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    engine::GameObject* rewardListParent() const { return Part(Parts::kRewardList); }
    const TableQuestData* questTableData() const { return _questTableData; }
    const std::shared_ptr<QuestData>& currentProgressQuestData() const { return _currentProgressQuestData; }

protected:
    engine::GameObject* Part(Parts part) const;
    void AddRewardObject(EventPopupDetailRewardObject* rewardObject);
    void SetCurrentEventQuestDetailOrder(int order) { _currentEventQuestDetailOrder = order; }
    // Hides every reward slot; false when there is none, or no quest row or record to fill them from.
    bool PrepareRewardStrip();
    // Whether the step counts as received for the user's record.
    bool IsStepReceived(const TableQuestDetailData& step) const;

private:
    void ReserveReminderPush();
    engine::Vec3 RewardStartPosition() const;

    std::map<int, engine::GameObject*> _parts;
    std::unique_ptr<EventData> _eventQuestData;
    const TableEventQuestData* _eventQuestTableData = nullptr;
    const TableQuestData* _questTableData = nullptr;
    std::shared_ptr<QuestData> _currentProgressQuestData;
    std::vector<EventPopupDetailRewardObject*> _eventPopupDetailRewardObjectList;
    std::map<int, EventPopupQuestTargetBase*> _eventPopupQuestTargetBaseDictionary;
    EventPopupQuestTargetBase* _currentEventQuestTarget = nullptr;
    int _currentEventQuestDetailOrder = 0;
    BoosterPackDetailInfoTooltip* _packDetailInfoTooltip = nullptr;
    ProductDirectingComponent* _productDirectingComponent = nullptr;
    std::function<void()> _resettingPopupAction;
    bool _isInitialize = false;
};

// A page whose strip shows the quest's steps in a row, one slot per step.
class EventPopupDetailQuestSeven : public EventPopupDetailBase {
public:
    void SetUI(const TableQuestDetailData& displayQuestDetailTableData) override;

protected:
    virtual const char* LogTag() const { return "[EventPopupDetailQuestSeven] SetUI, "; }
};

// The seven-day page: the same strip.
class EventPopupDetailQuestSevenDay : public EventPopupDetailQuestSeven {
protected:
    const char* LogTag() const override { return "[EventPopupDetailQuestSevenDay] SetUI, "; }
};

// One step of an event quest as a numbered button: its number, a selected
// mark and a received mark.
class EventPopupDetailAchievementButtonListItem : public engine::Component {
public:
    enum class Parts : int { kSelected = 1, kIndexLabel = 10, kReceived = 11 };
    void Initialize(std::function<void(int)> buttonAction);
    void SetData(const TableQuestDetailData& questDetailTableData, bool isSelected, int index, bool isReceive);
    void ButtonClickAction();
    int questDetailTableNo() const { return _questDetailTableNo; }

private:
    std::map<int, engine::GameObject*> _parts;
    std::function<void(int)> _buttonAction;
    int _questDetailTableNo = 0;
    bool _isInitialize = false;
};

// The page of one reward: the shown step in a single slot.
class EventPopupDetailAchievementOne : public EventPopupDetailBase {
public:
    void SetUI(const TableQuestDetailData& displayQuestDetailTableData) override;
};

// The page whose steps are numbered buttons; a button shows its step's
// reward, and the receive button only for the current step.
class EventPopupDetailAchievementButton : public EventPopupDetailBase {
public:
    enum class Parts : int { kQuestList = 100 };
    static constexpr const char* QUEST_LIST_ITEM = "ListItem/EventPopupDetailAchievementButtonListItem";
    void Initialize() override;
    void SetUI(const TableQuestDetailData& displayQuestDetailTableData) override;
    void QuestListItemClickAction(int questDetailTableNo);
    const std::vector<EventPopupDetailAchievementButtonListItem*>& questListItems() const { return _questListItems; }

private:
    engine::GameObject* _questList = nullptr;
    std::vector<EventPopupDetailAchievementButtonListItem*> _questListItems;
};

// The 28-day calendar: one slot per day, the last passed day highlighted,
// and the last day's reward apart.
class EventQuestPopupDetailTwentyEightDays : public EventPopupDetailBase {
public:
    enum class Parts : int { kLastDayReward = 100 };
    enum class LastDayRewardParts : int { kReceived = 0, kItemTexture = 1, kItemName = 2 };
    void Initialize() override;
    void SetUI(const TableQuestDetailData& displayQuestDetailTableData) override;

private:
    engine::GameObject* _lastDayReceived = nullptr;
    engine::UITexture* _lastDayTexture = nullptr;
    engine::UILabel* _lastDayName = nullptr;
};

}  // namespace krov
