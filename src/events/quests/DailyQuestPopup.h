#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "framework/DateTime.h"
#include "widgets/ListViewer.h"
#include "widgets/ListViewerViews.h"

namespace engine {
class UILabel;
class UIProgressBar;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class BoosterPackDetailInfoTooltip;
class GainWealthUIDirectingPoolComponent;
class KROVTimer;
class ProductDirectingComponent;
class QuestData;
struct TimeSpan;

// One daily quest in the popup's list.
class DailyQuestSimpleData : public DataStructBase {
public:
    explicit DailyQuestSimpleData(std::shared_ptr<QuestData> questData) : _questData(std::move(questData)) {}
    const std::shared_ptr<QuestData>& questData() const { return _questData; }

private:
    std::shared_ptr<QuestData> _questData;
};

// A daily quest's cell: title, progress, gauge points and reward, the
// receive button once the target is reached, and while the quest is open a
// refresh button that trades it for another against a rewarded advert.
class DailyQuestSimpleInfo : public SimpleInfoBase {
public:
    enum class Parts : int {
        kQuestLabel = 1, kRemainingTimer = 2, kGaugeParent = 10, kRewardParent = 20, kReceiveRewardButton = 21,
        kRefreshButton = 22, kNextQuestRemainingTimer = 50
    };
    enum class GaugeParts : int { kSlider = 1, kLabel = 2 };
    enum class RewardParts : int { kGauge = 1, kGold = 2 };
    using CellAction = std::function<void(DailyQuestSimpleInfo*)>;

    void SetRewardReceiveButtonClickAction(CellAction action) { _receiveRewardButtonClick = std::move(action); }
    void ReceiveRewardButtonClick();
    void SetRefreshButtonClickAction(CellAction action) { _refreshButtonClick = std::move(action); }
    void RefreshButtonClick();

    const DailyQuestSimpleData* questSimpleData() const { return _questSimpleData.get(); }
    // Whether a rewarded advert could refresh this quest when the cell was
    // last filled: the advert is ready and its limits allow it on the lobby clock.
    bool isAdReady() const { return _isAdReady; }
    // The reward's and the gauge points' icons, where their flights start.
    engine::GameObject* goldRewardIconTransform() const;
    engine::GameObject* dailyQuestGaugeRewardIconTransform() const;
    // The list's current cell when it is a daily quest's.
    static DailyQuestSimpleInfo* current();

protected:
    void OnInitialize() override;
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    engine::UILabel* _questLabel = nullptr;
    engine::GameObject* _questRemainingTimeObject = nullptr;
    engine::UILabel* _questRemainingTimeLabel = nullptr;
    engine::UIProgressBar* _gaugeSlider = nullptr;
    engine::UILabel* _gaugeLabel = nullptr;
    engine::UILabel* _dailyQuestGaugeRewardLabel = nullptr;
    engine::UISprite* _dailyQuestGaugeRewardIcon = nullptr;
    engine::UILabel* _goldRewardLabel = nullptr;
    engine::UISprite* _goldRewardIcon = nullptr;
    engine::GameObject* _receiveRewardButton = nullptr;
    engine::GameObject* _refreshButton = nullptr;
    engine::GameObject* _nextQuestRemainingTimeObject = nullptr;
    engine::UILabel* _nextQuestRemainingTimeLabel = nullptr;
    std::shared_ptr<DailyQuestSimpleData> _questSimpleData;
    CellAction _receiveRewardButtonClick;
    CellAction _refreshButtonClick;
    bool _isAdReady = false;
};

// The daily quests with their rewards, the daily gauge that finished quests
// fill and its reward, and the countdown to the next change of the list.
class DailyQuestPopup : public PopupListViewerBase {
public:
    enum class Parts : int { kQuestBoardParent = 1, kDirectingPoolParent = 10 };
    enum class BoardParts : int { kQuestRewardParent = 1, kPackDetailTooltipParent = 2, kRemainingTime = 10 };
    enum class RewardBoxParts : int {
        kRewardDetailButton = 1, kIconTexture = 2, kItemNameLabel = 3, kDailyQuestGaugeParent = 10,
        kReceiveRewardButton = 20
    };
    enum class GaugeParts : int { kSlider = 1, kLabel = 2 };
    static constexpr const char* DIRECTING_OBJECT_NAME = "DailyQuestGainWealthUIDirectingObject";
    static constexpr int DEFAULT_CREATE_UI_DIRECTING_OBJECT = 30;
    static constexpr float DIRECTION_TIME = 0.5f;
    static constexpr int kPushNotificationTableNo = 30;
    static constexpr int kSoftTutorialTableNo = 71;
    static constexpr int kWarningTitleUIString = 570;
    static constexpr int kGaugeFullUIString = 1127;
    static constexpr int kGaugeFullAndGoldOverUIString = 1128;
    static constexpr int kGoldOverUIString = 1126;
    static constexpr const char* kGaugeIcon = "daily_quest_scroll_icon";
    static constexpr int kAdNotReadyUIString = 815;
    static constexpr int kAdLimitUIString = 814;
    static constexpr int kAdMessageUIString = 496;
    static constexpr int kAdDescriptionUIString = 1124;

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void RefreshUI(bool useTween);
    void SetSimpleInfoList(bool useTween);
    void SetUI();

    // Receivable quests first, then those in progress, each by detail number
    // descending; done quests last, by detail number ascending.
    static int GetQuestDataSortingKey(bool isClear, bool isReceiveAble, int tableNo);
    // The two quests' order: below 0 when x comes first, 0 for equal keys.
    static int SortQuestDataList(const std::shared_ptr<QuestData>& questDataX, const std::shared_ptr<QuestData>& questDataY);
    // The next change of the list: the earliest of the quests not done, or
    // with all done the earliest of those; -1 for no quest.
    static double GetRemainingTime(const std::vector<std::shared_ptr<QuestData>>& sortedQuests);
    // The warning asked before a quest reward is taken (0: none).
    static int GetRewardWarningUIString(bool isGaugeFull, bool isGoldOverLimit);
    // How many icons a gain of gauge points flies.
    static int GetGaugeIconCount(int delta);

    void ReserveDailyQuestLocalPush();
    void RefreshQuestAndAdData();
    void RemainingTimerAction(TimeSpan remaining);
    // The gauge reward's details: a pack's tooltip, or a card's information popup.
    void RewardDetailButtonClick();
    // The daily quest whose refresh comes last: among the done quests, else among all; none without quests.
    std::shared_ptr<QuestData> GetLastRefreshDailyQuest() const;
    void ClosePackDetailTooltip();
    void DailyQuestGaugeReceiveRewardButtonClick();
    void RequsetDailyGaugeAcquire();
    void DailyQuestSimpleInfoReceiveRewardButtonClick(DailyQuestSimpleInfo* cell);
    // A quest swapped for another by watching a rewarded advert, as often a
    // day as the advert's shop item allows.
    void DailyQuestSimpleInfoRefreshButtonClick(DailyQuestSimpleInfo* cell);
    void CallbackWatchingRefreshDailyQuest();
    void CallbackNoMoreAds();
    void RequestDailyQuestSimpleInfoAcquire(DailyQuestSimpleInfo* cell);

    // The gauge points' flight from a cell to the gauge: a rising label and the icons.
    engine::Routine UpdateDailyQuestGaugeReward(int quantity, float durationTime, engine::Vec3 startWorldPosition,
                                                engine::Vec3 endWorldPosition);
    // Shows the list's cells once the board has scaled in.
    void SetListActive();

    const std::vector<std::shared_ptr<QuestData>>& dailyQuestDataList() const { return _dailyQuestDataList; }
    double remainingTime() const { return _remainingTime; }

protected:
    void OnInitialize() override;

private:
    bool IsGaugeFull() const;

    engine::GameObject* _questBoardParent = nullptr;
    engine::GameObject* _questRewardParent = nullptr;
    engine::GameObject* _rewardDetailButton = nullptr;
    engine::UITexture* _iconTexture = nullptr;
    engine::UILabel* _itemNameLabel = nullptr;
    engine::UISprite* _itemNameBackground = nullptr;
    engine::UIProgressBar* _dailyQuestGaugeSlider = nullptr;
    engine::UILabel* _dailyQuestGaugeLabel = nullptr;
    engine::GameObject* _receiveRewardButton = nullptr;
    engine::GameObject* _packDetailInfoTooltipParent = nullptr;
    BoosterPackDetailInfoTooltip* _packDetailInfoTooltip = nullptr;
    engine::UILabel* _remainingTimeLabel = nullptr;
    ProductDirectingComponent* _productDirectingComponent = nullptr;
    GainWealthUIDirectingPoolComponent* _gainWealthUIDirectingPoolComponent = nullptr;
    KROVTimer* _remainingTimer = nullptr;
    std::vector<std::shared_ptr<QuestData>> _dailyQuestDataList;
    std::vector<std::shared_ptr<DailyQuestSimpleData>> _simpleDataList;
    std::shared_ptr<QuestData> _dailyQuestGaugeData;
    double _remainingTime = 0;
};

}  // namespace krov
