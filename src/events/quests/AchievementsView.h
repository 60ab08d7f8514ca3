#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "widgets/ListViewer.h"
#include "widgets/ListViewerViews.h"

namespace engine {
class UILabel;
class UIProgressBar;
class UISprite;
}  // namespace engine

namespace krov {

class QuestData;
class TableQuestDetailData;

// One achievement in the list; the record is shared with the state records.
class AchievementSimpleData : public DataStructBase {
public:
    explicit AchievementSimpleData(std::shared_ptr<QuestData> data) : _questData(std::move(data)) {}
    const std::shared_ptr<QuestData>& questData() const { return _questData; }

private:
    std::shared_ptr<QuestData> _questData;
};

// An achievement's cell: up to three stars for how far its chain is done,
// its current step with rewards and progress, and the claim button.
class AchievementSimpleInfo : public SimpleInfoBase {
public:
    enum class Parts : int { ConditionStar = 1, QuestName = 2, QuestCondition = 3, RewardParent = 4, Complete = 5 };
    enum class RewardParts : int {
        ExpPoint = 1, FirstPoint = 2, SecondPoint = 3, ConditionGauge = 4, ConditionGaugeCount = 5, AcquireBtn = 6
    };
    enum class RewardIndex : int { First = 0, Second = 1 };
    static constexpr const char* FX_REWARD = "FX_Prefab/Fx_Achievement_Reward";
    using AcquireAction = std::function<void(AchievementSimpleInfo*)>;

    // 0 before any step is done, then 1 below half of the chain, 2 from
    // half, 3 once all is done.
    static int GetStarCount(int totalSteps, int remainingSteps, bool isComplete);
    static void GetRewardInfo(const TableQuestDetailData& questDetailData, RewardIndex rewardIndex,
                              std::string& rewardIconSpriteName, int& rewardCount);
    void ActiveStarEffect();
    void SetAcquireAction(AcquireAction action) { _acquireAction = std::move(action); }
    using SimpleInfoBase::SetSimpleInfoFuncUnit;
    void SetSimpleInfoFuncUnit(std::function<void()> callback) override {
        SimpleInfoBase::SetSimpleInfoFuncUnit(std::move(callback));
    }
    void OnAcquire();

    const AchievementSimpleData* questSimpleData() const { return _questSimpleData.get(); }
    int currentStarCount() const { return _currentStarCount; }
    // The transforms the top bar's gains fly from; the cell itself when an icon is missing.
    engine::GameObject* expIconTransform() const;
    engine::GameObject* firstIconTransform() const;
    engine::GameObject* secondIconTransform() const;
    // The achievement cell last selected, if the selected cell is one.
    static AchievementSimpleInfo* current();

protected:
    void OnInitialize() override;
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    void SetReward(engine::UILabel* label, engine::UISprite* icon, const TableQuestDetailData& step, RewardIndex index);

    std::map<int, engine::GameObject*> _conditionStarIcons;
    engine::UILabel* _questName = nullptr;
    engine::UILabel* _questCondition = nullptr;
    engine::GameObject* _rewardParent = nullptr;
    engine::GameObject* _complete = nullptr;
    engine::UILabel* _expPoint = nullptr;
    engine::UISprite* _expIcon = nullptr;
    engine::UILabel* _firstPoint = nullptr;
    engine::UISprite* _firstIcon = nullptr;
    engine::UILabel* _secondPoint = nullptr;
    engine::UISprite* _secondIcon = nullptr;
    engine::GameObject* _conditionGauge = nullptr;
    engine::UIProgressBar* _conditionSlider = nullptr;
    engine::UILabel* _conditionCount = nullptr;
    engine::GameObject* _acquireBtn = nullptr;
    std::shared_ptr<AchievementSimpleData> _questSimpleData;
    AcquireAction _acquireAction;
    int _prevStarCount = 0;
    int _currentStarCount = 0;
};

// The user's achievements (view 77): claimable first, then in progress,
// then complete, each by quest order; the count of steps done of all, and
// the claim of a step.
class AchievementsView : public ListViewerBase {
public:
    enum class Parts : int { CompletedParent = 1, HomeButtonParent = 10 };
    static constexpr int kSoftTutorialTableNo = 90;
    static constexpr int kWarningTitleUIString = 570;

    void OpenView() override;
    void RefreshView();
    void SortQuest();
    // Ascending by the quest row's order; a quest without a row by its table number.
    static bool SortQuestByOrder(const std::shared_ptr<QuestData>& questDataX, const std::shared_ptr<QuestData>& questDataY);
    void SetSimpleInfoList();
    void SetCompletedStepCount();
    std::vector<std::shared_ptr<AchievementSimpleData>> GetAchievementSimpleInfoDataList() const;
    void HomeButtonClick();
    void AcquireAction(AchievementSimpleInfo* achievementSimpleInfo);
    void RequestAcquire(AchievementSimpleInfo* achievementSimpleInfo);
    // The warning before a claim (0: none) by which holdings are at their limit.
    static int GetAcquireWarningUIString(bool isGoldOver, bool isCandyOver, bool isLevelOver);

    const std::vector<std::shared_ptr<QuestData>>& questDataList() const { return _questDataList; }
    engine::Vec3 scrollOriginPosition() const { return _scrollOriginPosition; }

protected:
    void OnInitialize() override;

private:
    engine::UILabel* _completedStepCount = nullptr;
    // Where the list's scroll view sat when the view was built.
    engine::Vec3 _scrollOriginPosition{};
    std::vector<std::shared_ptr<QuestData>> _questDataList;
    std::vector<std::shared_ptr<AchievementSimpleData>> _rows;
    bool _isFilled = false;
};

}  // namespace krov
