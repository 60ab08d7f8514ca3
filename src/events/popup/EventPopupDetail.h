#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "events/records/EventData.h"
#include "engine/Object.h"

namespace engine {
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class QuestData;
class TableEventQuestData;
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

    bool isReceived() const { return _isReceived; }
    bool isProgress() const { return _isProgress; }
    const TableShopItemData* shopItemTableData() const { return _shopItemTableData; }

private:
    engine::GameObject* Part(Parts part) const;

    std::map<int, engine::GameObject*> _parts;
    const TableShopItemData* _shopItemTableData = nullptr;
    std::string _iconFullPath;
    std::string _descriptionImageFullPath;
    int _rewardCount = 0;
    bool _isProgress = false;
    bool _isReceived = false;
    bool _isCountActiveOnReceived = false;
    bool _isInitialize = false;
};

// One event quest inside the event popup: background, title, date range,
// description and the strip of step rewards.
class EventPopupDetailBase : public engine::Component {
public:
    enum class Parts : int {
        kBackgroundTexture = 0, kTitleLabel = 1, kDurationLabel = 2, kDescriptionLabel = 3, kRewardList = 10,
        kPackDetailTooltipParent = 21, kQuestTargetTypeParent = 1000
    };

    EventPopupDetailBase();
    ~EventPopupDetailBase() override;
    virtual void Initialize();
    virtual void SetData(const EventData* eventData);
    virtual void SetUI(const TableQuestDetailData& displayQuestDetailTableData);
    void SetResettingPopupAction(std::function<void()> action) { _resettingPopupAction = std::move(action); }
    void ResettingPopup();
    void ClosePackDetailTooltip();

    const TableEventQuestData* eventQuestTableData() const { return _eventQuestTableData; }
    const std::vector<EventPopupDetailRewardObject*>& eventPopupDetailRewardObjectList() const {
        return _eventPopupDetailRewardObjectList;
    }

protected:
    engine::GameObject* Part(Parts part) const;
    const TableQuestData* questTableData() const { return _questTableData; }
    const std::shared_ptr<QuestData>& currentProgressQuestData() const { return _currentProgressQuestData; }

private:
    std::map<int, engine::GameObject*> _parts;
    std::unique_ptr<EventData> _eventQuestData;
    const TableEventQuestData* _eventQuestTableData = nullptr;
    const TableQuestData* _questTableData = nullptr;
    std::shared_ptr<QuestData> _currentProgressQuestData;
    std::vector<EventPopupDetailRewardObject*> _eventPopupDetailRewardObjectList;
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

}  // namespace krov
