/*
 * Declares the parts of a weekly quest page, where points from finished quests fill a bar that has
 * rewards along it. The page keeps pointers to the bar and to the quest rows, and a row reports a
 * gain back through a callback that carries a start position and a number of points. Quest records
 * are held by shared pointers, while widgets and table rows are raw pointers that own nothing.
 * Claiming runs as a coroutine whose handle the page keeps, so that it can tell whether a claim is
 * still going on.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "events/popup/EventPopupDetail.h"
#include "events/popup/EventQuestTargets.h"
#include "framework/ObjectPoolingItem.h"

namespace engine {
// Forward declarations are enough here, because the classes below hold these widgets only as
// pointers. A source that calls into them has to include the widget headers itself.
class UIGrid;
class UILabel;
class UIProgressBar;
class UISprite;
}  // namespace engine

namespace krov {

class GainWealthUIDirectingPoolComponent;
class KROVTimer;
class TableQuestData;
struct TimeSpan;

// One threshold mark on the weekly bar: its points, grey once its reward was taken.
class WeeklyQuestPoint : public ObjectPoolingItemBase {
public:
    enum class Parts : int { GaugeIcon = 1, TargetValue = 2 };
    void SetItem(int targetPoint, bool isSuccess);

protected:
    void OnInitialize() override;

private:
    engine::UISprite* _gaugeIcon = nullptr;
    engine::UILabel* _targetValue = nullptr;
};

// The weekly bar: thresholds along it with their rewards, the points so
// far, and the receive button under the reward of the current threshold.
class EventPopupQuestTargetWeeklyGauge : public EventPopupQuestTargetBase {
public:
    enum class Parts : int { PointListParent = 10, GaugeIconParent = 20, GaugeSprite = 30, ProgressValueOfAll = 31 };
    static constexpr int GAUGE_MAX_WIDTH = 800;
    static constexpr int GAUGE_MIN_WIDTH = 20;
    static constexpr const char* POINT_PATH = "ListItem/WeeklyQuestPoint";
    // An inline static member has one definition across all sources that include the header, so
    // these vectors can be initialized here. This one is an offset of 65 units along negative y,
    // in local space.
    inline static const engine::Vec3 RECEIVE_BUTTON_ADD_LOCAL_POSITION{0, -65, 0};
    inline static const engine::Vec3 REWARD_ADD_LOCAL_POSITION{-30, 0, 0};

    EventPopupQuestTargetWeeklyGauge();
    // Declared without a body: destroying the unique_ptr to the pool needs the complete pool type,
    // and this way only the source that defines the destructor has to have it.
    ~EventPopupQuestTargetWeeklyGauge() override;
    void Initialize() override;
    void SetData(const TableQuestDetailData* questDetailTableData, std::shared_ptr<QuestData> progressQuestData) override;
    // The list comes by value, so the gauge can move it into its own storage and later changes by
    // the caller do not reach it.
    void SetRewardCountData(std::vector<int> questCountList, int totalQuestCount);
    void SetRewardListUI(const std::vector<EventPopupDetailRewardObject*>& rewardList);
    void UpdateGauge(bool isDirecting);
    void SetGaugeSize(int width);
    void SetButtonPosition(engine::Vec3 position);
    engine::Vec3 GetGaugeIconWorldPosition() const;

    int currentProgressValue() const { return _currentProgressValue; }

protected:
    std::string ClassName() const override { return "EventPopupQuestTargetWeeklyGauge"; }

private:
    engine::Routine GaugeIncreaseDirecting(int targetCount);
    int GaugeWidthOf(int points) const;
    void SetProgressText(int points);

    engine::GameObject* _pointListParent = nullptr;
    std::unique_ptr<DivideManagementObjectPoolingList<WeeklyQuestPoint>> _targetGaugePointList;
    engine::GameObject* _gaugeIconParent = nullptr;
    engine::UISprite* _gaugeSprite = nullptr;
    engine::UILabel* _progressValueOfAll = nullptr;
    // Starts at 0, so a width worked out as a share of this total has to allow for a gauge that
    // has no data yet.
    int _totalQuestCount = 0;
    int _currentProgressValue = 0;
    std::vector<int> _questCountList;
};

// One weekly quest in the list: title, progress, the points it gives, and
// the clear mark once taken.
class WeeklyGaugeEventQuestInfoObject : public engine::Component {
public:
    enum class Parts : int {
        kDisableBackground = 0, kTitle = 1, kRewardGaugePoint = 2, kProgressGauge = 10, kProgressValue = 11, kClearMark = 20
    };
    using DirectingAction = std::function<void(engine::Vec3 startWorldPosition, int points)>;

    void Initialize();
    // Finds the parts; Initialize runs it once.
    void OnInitialize();
    void SetData(std::shared_ptr<QuestData> questData);
    void SetUI();
    // The action's parameters match WeeklyQuestClearDirecting of the page, so a row can start the
    // flight of points without knowing the page. A row holds one action; setting another replaces
    // it.
    void SetRewardDirectingAction(DirectingAction directingAction) { _directingAction = std::move(directingAction); }
    void StartDirectingWithRefreshUI();
    bool IsAbleToClear() const;
    // Returns a reference to the row's own pointer, which follows the row when it is given another
    // quest. Copy the shared pointer to keep hold of one record.
    const std::shared_ptr<QuestData>& questData() const { return _questData; }

private:
    engine::GameObject* _disableBackgroud = nullptr;
    engine::UILabel* _titleLabel = nullptr;
    engine::UILabel* _rewardPointLabel = nullptr;
    engine::UIProgressBar* _progressGauge = nullptr;
    engine::UILabel* _progressValue = nullptr;
    engine::GameObject* _clearMark = nullptr;
    std::shared_ptr<QuestData> _questData;
    // Borrowed table rows, null until data is set; the row must not delete them.
    const TableQuestData* _questTableData = nullptr;
    const TableQuestDetailData* _questDetailTableData = nullptr;
    DirectingAction _directingAction;
    bool _isInitialized = false;
    bool _isDataInitialized = false;
};

// The weekly page: one gauge quest whose thresholds hold the rewards, and
// the weekly quests that fill it. Done weekly quests are claimed one after
// another; their points fly to the bar.
class EventQuestPopupDetailWeekly : public EventPopupDetailBase {
public:
    enum class Parts : int { kWeeklyGaugeQuestList = 100, kWeeklyGaugeQuestTimerUI = 101, kDirectionObjectPoolParent = 200 };
    enum class TimerUIParts : int { kRemainingTimeLabel = 1 };
    static constexpr const char* ROW_PATH = "ListItem/WeeklyGaugeEventQuestInfo";
    static constexpr const char* REWARD_PATH = "ListItem/WeeklyGaugeReward";
    static constexpr const char* DIRECTING_OBJECT_NAME = "WeeklyGaugeQuestGainWealthUIDirectingObject";
    static constexpr const char* DIRECTING_ICON_NAME = "attendance_puzzle_piece";
    static constexpr int DEFAULT_CREATE_UI_DIRECTING_OBJECT = 50;
    static constexpr int DEFAULT_CREATE_UI_DELTA_VALUE_DIRECTING_OBJECT = 3;
    static constexpr float DIRECTION_TIME = 0.5f;
    static constexpr int kPrefixUIString = 330;

    void Initialize() override;
    void SetUI(const TableQuestDetailData& displayQuestDetailTableData) override;
    void SetRewardGaugeUI();
    // After a countdown's end, a refresh time that has passed already stops the countdown.
    void RefreshWeeklyQuest(bool isAfterCountdownEnd = false);
    void SetWeeklyQuestUI();
    void CheckWeeklyGaugeQuestClear();
    void RefreshWeeklyGaugeQuestList();
    WeeklyGaugeEventQuestInfoObject* GetWeeklyEventQuestInfoObject();
    void SetAllWeeklyEventQuestInfoObjectActive(bool isActive);
    EventPopupDetailRewardObject* GetEventPopupDetailRewardObject();
    void SetAllEventPopupDetailRewardObjectActive(bool isActive);
    void GaugeQuestTimerAction(const TimeSpan& timeSpan);
    void GaugeQuestTimerEndAction();
    void WeeklyQuestClearDirecting(engine::Vec3 startWorldPos, int acquiredGaugePoint);

    // How many pieces a gain of points flies as.
    static int GetDirectingPieceCount(int points);
    const std::vector<WeeklyGaugeEventQuestInfoObject*>& weeklyGaugeQuestList() const { return _weeklyGaugeQuestList; }
    // Both tests are needed: before the first claim there is no handle at all, and after a claim
    // has finished the handle may still be stored but reports done.
    bool isClaiming() const { return _claimSequence && !_claimSequence->IsDone(); }
    double remainingTime() const { return _remainingTime; }
    EventPopupQuestTargetWeeklyGauge* weeklyGaugeQuestTarget() const { return _weeklyGaugeQuestTarget; }

protected:
    void OnDisable() override;

private:
    // A coroutine keeps its by-value parameters in its own frame. Reference parameters would
    // dangle once the routine is suspended and the caller's vectors are gone.
    engine::Routine GetGaugePointDirecting(int quantity, float durationTime, engine::Vec3 startWorldPosition,
                                           engine::Vec3 endWorldPosition);
    engine::Routine WeeklyGaugeClearSequance();
    void StopClaimSequence();

    engine::UIGrid* _weeklyGaugeQuestGrid = nullptr;
    // The vector does not own the rows; clearing it frees no row object.
    std::vector<WeeklyGaugeEventQuestInfoObject*> _weeklyGaugeQuestList;
    engine::GameObject* _timerUIParent = nullptr;
    engine::UILabel* _remainingTimeLabel = nullptr;
    KROVTimer* _gaugeQuestTimer = nullptr;
    EventPopupQuestTargetWeeklyGauge* _weeklyGaugeQuestTarget = nullptr;
    GainWealthUIDirectingPoolComponent* _gainWealthUIDirectingPoolComponent = nullptr;
    engine::GameObject* _directingParent = nullptr;
    std::string _prefixString;
    double _remainingTime = 0;
    std::vector<int> _questClearIndexList;
    bool _isRefreshWeeklyQuest = false;
    std::optional<engine::RoutineHandle> _claimSequence;
};

void RegisterWeeklyQuestComponents();

}  // namespace krov
