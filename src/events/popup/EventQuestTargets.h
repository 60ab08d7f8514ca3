#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class UIButton;
class UIGrid;
class UIInput;
class UILabel;
class UIProgressBar;
class UISprite;
class UITweener;
}  // namespace engine

namespace krov {

class KROVTimer;
class QuestData;
class TableQuestDetailData;

// The widgets an achievement-button page may tell to hide their receive
// button while it shows a step other than the quest's current one.
class EventPopupDetailAchievementButtonTargetType {
public:
    virtual ~EventPopupDetailAchievementButtonTargetType() = default;
    virtual void SetReceiveButtonDeactive() = 0;
};

// The state of the step an event page shows: its explanation, the count
// against the step's target, the receive button and the finished-chain mark.
class EventPopupQuestTargetBase : public engine::Component {
public:
    enum class Parts : int { QuestDetailTitleLabel = 1, ProgressBar = 2, ProgressLabel = 3, ReceiveButton = 4, AllCompleteObj = 5 };
    using Action = std::function<void()>;

    virtual void Initialize();
    virtual void SetData(const TableQuestDetailData* questDetailTableData, std::shared_ptr<QuestData> progressQuestData);
    virtual void SetUI();
    virtual void ReceiveButtonClick();

    void SetReceiveClickAction(Action action) { _receiveClickAction = std::move(action); }
    void SetRefreshUIAction(Action action) { _refreshUIAction = std::move(action); }
    void SetResettingPopupAction(Action action) { _resettingPopupAction = std::move(action); }
    const Action& refreshUIAction() const { return _refreshUIAction; }
    const Action& resettingPopupAction() const { return _resettingPopupAction; }
    void RefreshRewardReceiveableState();
    void SetAllCompletObjectDeactive();

    const std::shared_ptr<QuestData>& progressQuestData() const { return _progressQuestData; }
    const TableQuestDetailData* questDetailTableData() const { return _questDetailTableData; }
    bool isReceivable() const { return _isReceivable; }
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }

protected:
    // The kind's name, which its logs begin with.
    virtual std::string ClassName() const { return "EventPopupQuestTargetBase"; }
    // Logs a missing step or quest under the kind's name; false then.
    bool IsDataGiven(const TableQuestDetailData* questDetailTableData, const QuestData* progressQuestData) const;
    // Stores both and refreshes receivability.
    void Store(const TableQuestDetailData* questDetailTableData, std::shared_ptr<QuestData> progressQuestData);
    // The same, then redraws.
    void StoreAndDraw(const TableQuestDetailData* questDetailTableData, std::shared_ptr<QuestData> progressQuestData);
    void RunReceiveClickAction() const;
    void RefuseClick(int uiStringNo) const;
    engine::GameObject* Part(int no) const;
    bool isQuestComplete() const;
    // The shown step is the quest's current step or one after it.
    bool isAtOrAfterCurrentStep() const;

    engine::UILabel* _questDetailTitleLabel = nullptr;
    engine::UIProgressBar* _progressBarSlider = nullptr;
    engine::UILabel* _progressLabel = nullptr;
    engine::UIButton* _receiveButton = nullptr;
    engine::GameObject* _allCompleteObj = nullptr;
    const TableQuestDetailData* _questDetailTableData = nullptr;
    std::shared_ptr<QuestData> _progressQuestData;
    bool _isReceivable = false;
    bool _isInitialize = false;

private:
    std::map<int, engine::GameObject*> _parts;
    Action _receiveClickAction;
    Action _refreshUIAction;
    Action _resettingPopupAction;
};

// Kinds that count down to the quest's next refresh once it is complete;
// at the end the page is rebuilt.
class EventPopupQuestTargetCountdownBase : public EventPopupQuestTargetBase {
public:
    enum class NextTimeParts : int { kTimerLabel = 1 };
    void Initialize() override;
    void SetData(const TableQuestDetailData* questDetailTableData, std::shared_ptr<QuestData> progressQuestData) override;

protected:
    // Whether the countdown also needs a refresh time above 0.
    virtual bool NeedsRefreshTime() const { return false; }
    // The kind's additions after the shared drawing.
    virtual void OnDataSet() {}

    engine::GameObject* _timerObj = nullptr;
    engine::UILabel* _timerLabel = nullptr;
    KROVTimer* _timer = nullptr;

private:
    void StartCountdown();
    // The end of the countdown is rebuilding the popup.
    bool _isResetting = false;
};

class EventPopupQuestTargetBattleChallenge : public EventPopupQuestTargetCountdownBase {
protected:
    std::string ClassName() const override { return "EventPopupQuestTargetBattleChallenge"; }
};

class EventPopupQuestTargetNormalBattleChallenge : public EventPopupQuestTargetCountdownBase {
protected:
    std::string ClassName() const override { return "EventPopupQuestTargetNormalBattleChallenge"; }
};

class EventPopupQuestTargetPlunderBattleChallenge : public EventPopupQuestTargetCountdownBase {
protected:
    std::string ClassName() const override { return "EventPopupQuestTargetPlunderBattleChallenge"; }
};

// A trophy count to reach, counted again after each refresh; the receive
// button stays with a lock over it until the count is reached.
class EventPopupQuestTargetEventTrophyAttainment : public EventPopupQuestTargetCountdownBase,
                                                   public EventPopupDetailAchievementButtonTargetType {
public:
    void Initialize() override;
    void SetUI() override;
    void SetReceiveButtonDeactive() override;

protected:
    std::string ClassName() const override { return "EventPopupQuestTargetEventTrophyAttainment"; }
    bool NeedsRefreshTime() const override { return true; }

private:
    engine::GameObject* _receiveBtnLock = nullptr;
};

// Attendance stamps: the chain's steps share the icons, and the count fills them.
class EventPopupQuestTargetStampBase : public EventPopupQuestTargetCountdownBase {
public:
    enum class Parts : int { kNextTime = 100, kProgress = 101 };
    static constexpr const char* ICON_NOTYET = "event_seal_icon_disabled";
    static constexpr const char* ICON_DONE = "event_seal_icon";
    void Initialize() override;
    // How many of `iconCount` icons `count` fills over a chain of `stepCount` steps.
    static int GetFilledIconCount(int iconCount, int stepCount, int count);

protected:
    void OnDataSet() override;

    // The stamp kinds' name for the timer group (part 100).
    engine::GameObject*& _timerParent = _timerObj;
    engine::GameObject* _progressParent = nullptr;
    engine::UIGrid* _progressIconListGrid = nullptr;
    std::vector<engine::UISprite*> _progressIconList;
};

class EventPopupQuestTargetAttendance : public EventPopupQuestTargetStampBase {
protected:
    std::string ClassName() const override { return "EventPopupQuestTargetAttendance"; }
};

class EventPopupQuestTargetContinuousAttendance : public EventPopupQuestTargetStampBase {
protected:
    std::string ClassName() const override { return "EventPopupQuestTargetContinuousAttendance"; }
    bool NeedsRefreshTime() const override { return true; }
};

// Kinds whose receive button shows with a lock over it until the reward can
// be taken; a click then toasts the kind's refusal.
class EventPopupQuestTargetLockBase : public EventPopupQuestTargetBase {
public:
    enum class ButtonParts : int { kButtonLock = 1 };
    void Initialize() override;
    void SetData(const TableQuestDetailData* questDetailTableData, std::shared_ptr<QuestData> progressQuestData) override;
    void SetUI() override;
    void ReceiveButtonClick() override;

protected:
    virtual int RefusalUIString() const { return 1062; }
    virtual bool IsReceivePossible() const { return _isReceivable && !isQuestComplete(); }
    // The count shows only from the quest's current step on.
    virtual bool ShowsProgressFromCurrentStepOnly() const { return false; }
    // The kind's additions after the shared drawing.
    virtual void OnDataSet() {}

    engine::GameObject* _receiveBtnLock = nullptr;
};

// A tier or league to reach, named in a label coloured by whether it can be taken.
class EventPopupQuestTargetTierBase : public EventPopupQuestTargetLockBase,
                                      public EventPopupDetailAchievementButtonTargetType {
public:
    void Initialize() override;
    void SetReceiveButtonDeactive() override;

protected:
    void OnDataSet() override;
    virtual std::string TierName() const = 0;
    // Whether the tier is named in white rather than orange.
    virtual bool IsTierLabelWhite() const { return _isReceivable; }

    engine::GameObject* _infoParts = nullptr;
    engine::UILabel* _infoLabel = nullptr;
};

class EventPopupQuestTargetAchieveRanking : public EventPopupQuestTargetTierBase {
protected:
    std::string ClassName() const override { return "EventPopupQuestTargetAchieveRanking"; }
    std::string TierName() const override;

    // This kind's names for the tier group (part 100) and its label.
    engine::GameObject*& _worldInfoPart = _infoParts;
    engine::UILabel*& _worldLabel = _infoLabel;
};

class EventPopupQuestTargetAchieveLeague : public EventPopupQuestTargetTierBase {
public:
    bool isConditionSatisfied() const { return _isConditionSatisfied; }

protected:
    std::string ClassName() const override { return "EventPopupQuestTargetAchieveLeague"; }
    std::string TierName() const override;
    bool IsReceivePossible() const override { return _isReceivePossible; }
    bool IsTierLabelWhite() const override { return _isReceivePossible; }
    void OnDataSet() override;

    // This kind's names for the league group (part 100) and its label.
    engine::GameObject*& _leagueInfoParts = _infoParts;
    engine::UILabel*& _leagueLabel = _infoLabel;

private:
    bool _isConditionSatisfied = false;
    bool _isReceivePossible = false;
};

class EventPopupQuestTargetEventLeagueTrophyAttainment : public EventPopupQuestTargetLockBase,
                                                         public EventPopupDetailAchievementButtonTargetType {
public:
    void SetReceiveButtonDeactive() override;

protected:
    std::string ClassName() const override { return "EventPopupQuestTargetEventLeagueTrophyAttainment"; }
    bool ShowsProgressFromCurrentStepOnly() const override { return true; }
};

class EventPopupQuestTargetGoldRushChallenge : public EventPopupQuestTargetEventLeagueTrophyAttainment {
protected:
    std::string ClassName() const override { return "EventPopupQuestTargetGoldRushChallenge"; }
};

class EventPopupQuestTargetRecommendationCount : public EventPopupQuestTargetEventLeagueTrophyAttainment {
protected:
    std::string ClassName() const override { return "EventPopupQuestTargetRecommendationCount"; }
    int RefusalUIString() const override { return 1061; }
};

class EventPopupQuestTargetModifyDB : public EventPopupQuestTargetLockBase {
protected:
    std::string ClassName() const override { return "EventPopupQuestTargetModifyDB"; }
    int RefusalUIString() const override { return 1090; }
};

// Registering who recommended the player: a nickname field that opens after
// five wins, and the wins so far.
class EventPopupQuestTargetRegisterforRecommendation : public EventPopupQuestTargetBase {
public:
    enum class Parts : int { kUserNickNameParts = 100, kUserNickNameApplied = 101, kBattleWinCountTempPart = 1000 };
    enum class NickNameParts : int { kInput = 1, kButton = 2, kLock = 3 };
    enum class WinCountParts : int { kProgressBar = 1, kProgressLabel = 2, kCompleteObject = 3 };
    static constexpr int BATTLE_WIN_COUNT = 5;

    void Initialize() override;
    void SetData(const TableQuestDetailData* questDetailTableData, std::shared_ptr<QuestData> progressQuestData) override;
    void SetUI() override;
    void ReceiveButtonClick() override;
    void NickNameInputSelect(bool isSelected);
    void NickNameApplyButtonClick();
    void NickNameApplyLockButtonClick();

    int battleWinCount() const { return _battleWinCount; }

protected:
    std::string ClassName() const override { return "EventPopupQuestTargetRegisterforRecommendation"; }
    void Update() override;

private:
    engine::GameObject* _nickNameParts = nullptr;
    engine::UIInput* _input = nullptr;
    engine::GameObject* _applyButton = nullptr;
    engine::UITweener* _applyButtonTween = nullptr;
    engine::GameObject* _lockButton = nullptr;
    engine::GameObject* _appliedParts = nullptr;
    engine::GameObject* _winCountParts = nullptr;
    engine::UIProgressBar* _winCountBar = nullptr;
    engine::UILabel* _winCountLabel = nullptr;
    engine::GameObject* _winCountComplete = nullptr;
    int _battleWinCount = 0;
    bool _isBattleConditionSatisfy = false;
    bool _isBattleProgressActive = false;
    int _userNickNameMinLength = 0;
    int _userNickNameMaxLength = 0;
    bool _wasInputSelected = false;
};

// Makes the quest target widgets known to the layouts.
void RegisterEventQuestTargetComponents();

}  // namespace krov
