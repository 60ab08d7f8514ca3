#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battleui/GoldRewardWidgets.h"
#include "battleui/InGameBattleResultBase.h"
#include "engine/Routine.h"
#include "widgets/ClearQuestInfoItem.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class CardData;
class StoryBattleData;
class SubStoryData;
class GoldRushRewardResult;
class PackUIComponent;
class TableShopItemData;
class TrophyUIComponent;
class UserData;

// The result of every battle that is neither a wave nor a world-raid battle:
// the outcome with its music, then the trophies, the booster pack, the gold
// and the crystals counted up; the player leaves once the counting is done.
class NormalInGameUIBattleResult : public InGameBattleResultBase {
public:
    enum class Parts : int {
        kWinLabel = 101,
        kLoseLabel = 102,
        kDrawLabel = 103,
        kExceptionDrawLabel = 104,
        kSucessLabel = 105,
        kFailLabel = 106,
        kWinDirection = 111,
        kLoseDirection = 112,
        kDrawDirection = 113,
        kSuccessDirection = 114,
        kTrophy = 116,
        kTrophyKingdom = 117,
        kTrophyHotTimeBuffIcon = 118,
        kWinReward = 121,
        kLoseDrawReward = 122,
        kTutorialReward = 123,
        kGoldRushReward = 124,
        kStoryRefeatWinReward = 131,
        kStoryClearQuestInfo = 132,
    };
    enum class RewardParts : int { kBooster = 1, kCrystal = 2, kGold = 3, kArenaScore = 4 };
    enum class RewardChildParts : int { RewardQty = 1, RewardLimitCount = 2, LimitMessage = 3, HotTimeBuffIcon = 4 };
    enum class ArenaRewardChildParts : int {
        WinScoreRewardQty = 1,
        WinScoreBonusRewardQty = 2,
        PlunderScoreRewardQty = 11,
        PlunderScoreBonusRewardQty = 12,
        ArenaPointLabel = 21,
    };
    enum class BoosterPart : int { kRewardBoosterHead = 1, kRewardBoosterName = 2, kRewardLimitCount = 3 };

    static constexpr const char* kBonusJoint = "[FFDA50] +";

    struct ResultInfo {
        GameResult resultType = GameResult::Draw;
        double endTime = 0;
        int gainPoint = 0;
        int gainAdditionalPoint = 0;
        int gainShopItemNo = 0;
        int gainCrystalPoint = 0;
        int gainGold = 0;
        int gainAdditionalGold = 0;
        std::shared_ptr<UserData> allies;
        std::shared_ptr<UserData> enemies;
        BattleModeType battleMode = BattleModeType::NONE;

        bool isWin() const { return resultType == GameResult::Win || resultType == GameResult::CastleWin; }
    };

    void SetNormalBattleResultView(const ResultInfo& info);
    // A story stage: the repeat reward of a fully cleared stage, or the stage's
    // clear conditions after a success or a failure.
    engine::Routine DirectingStoryBattleResultView(GameResult resultType, int gainShopItemNo, int gainGold,
                                                   std::shared_ptr<StoryBattleData> storyBattleData);
    enum class ClearQuestInfoParts : int { kFirstQuest = 1, kSecondQuest = 2, kThirdQuest = 3 };

    // Start the story and the gold-rush directing, as the interface root does.
    void SetStoryBattleResultView(GameResult resultType, int gainShopItemNo, int gainGold,
                                  std::shared_ptr<StoryBattleData> storyBattleData);
    void SetGoldRushBattleResultView(BattleModeType battleMode, GameResult userResultType, int totalGoldReward,
                                     int additionalGold, int tileCount, int tileCountGoldReward, int destroyedCount,
                                     int destroyedCountGoldReward, float remainingTimeSecond,
                                     int remainingTimeGoldReward, int plunderTicket);
    // The outcome of a gold rush, then its figures on a win.
    engine::Routine DirectingGoldRushResultView(BattleModeType battleMode, GameResult userResultType,
                                                int totalGoldReward, int additionalGold, int tileCount,
                                                int tileCountGoldReward, int destroyedCount,
                                                int destroyedCountGoldReward, float remainingTimeSecond,
                                                int remainingTimeGoldReward, int plunderTicket);
    void ShowResultDirection(const ResultInfo& info);
    void EndDirecting();
    void SetAllDirectiongObjectDeactive();
    // Steps of an older directing: each waits a frame and ends; nothing starts them.
    engine::Routine ShowMatchComplete();
    engine::Routine ShowResultEvidence();
    engine::Routine ShowMatchReward();

    // The loser's offer in the order both players of the room see: fewest
    // copies first, cards without copies left out, shuffled from the room seed.
    // Reorders the list it is given.
    static std::vector<std::shared_ptr<CardData>> GetPlunderCardList(
        std::vector<std::shared_ptr<CardData>>& plunderCardDataList);
    // The win-card points counted into the player's win-card experience;
    // `isPlunder` tells whether the player took a card in the pick.
    engine::Routine WinCardScoreDirecting(bool isWin, bool isPlunder, BattleModeType battleMode);
    // Starts the score routine.
    void PlunderSelectCompleteAction(bool isWin, bool isPlunder, BattleModeType battleMode);
    // Closes the battle link first: these results come from networked battles too.
    void HomeClick() override;

    const ResultInfo& keepingResultInfo() const { return _keepingResultInfo; }
    const TrophyUIComponent* trophyUIComponent() const { return _trophyUIComponent; }
    const GoldRushRewardResult* goldRushResult() const { return _goldRushResult; }
    const PackUIComponent* winBoosterPack() const { return _winBoosterPackUIComponent; }

protected:
    void OnInitialize() override;

private:
    // The view's part of that number, or its child of that number.
    engine::GameObject* Part(Parts part) const;
    void ShowPart(Parts part, bool shown) const;

    engine::Routine DirectingNormalResultView(ResultInfo info);
    void ShowWinRewardLayout(bool withBooster) const;
    void ShowLoseDrawRewardLayout() const;
    void ShowBooster(int gainShopItemNo);
    engine::Routine CountTrophies(const ResultInfo& info);
    engine::Routine CountGold(const ResultInfo& info);
    void ShowGoldEndState(const ResultInfo& info) const;
    void ShowClearConditions(const StoryBattleData& storyBattleData, const SubStoryData& record);
    // After a decided win-card battle: the loser's offer goes to the pick.
    void HandOverToPlunderSelect(const ResultInfo& info);
    // Moves `points` from `pointsLabel` into the total a fifth at a time.
    engine::Routine MoveArenaPoints(engine::UILabel* pointsLabel, int points, int total);
    engine::Routine CountCrystals(const ResultInfo& info);
    enum class CountFormat { Plain, Price };
    // Counts from 0 to `target` by `step` a tick, the label showing each value after `prefix`.
    engine::Routine Count(engine::UILabel* label, int target, int step, std::string prefix, CountFormat format);

    engine::GameObject* _winLabel = nullptr;
    engine::GameObject* _loseLabel = nullptr;
    engine::GameObject* _drawLabel = nullptr;
    engine::GameObject* _exceptionDrawLabel = nullptr;
    engine::GameObject* _sucessLabel = nullptr;
    engine::GameObject* _failLabel = nullptr;
    engine::UISprite* _loseDrawCrystalRewardSprite = nullptr;
    engine::UILabel* _loseDrawCrystalReward = nullptr;
    engine::UILabel* _loseDrawCrystalLimitMessage = nullptr;
    TrophyUIComponent* _trophyUIComponent = nullptr;
    engine::UILabel* _trophyKingdomLabel = nullptr;
    engine::GameObject* _trophyHotTimeBuffIcon = nullptr;
    engine::GameObject* _winBooster = nullptr;
    PackUIComponent* _winBoosterPackUIComponent = nullptr;
    engine::UILabel* _winBoosterName = nullptr;
    engine::UILabel* _winBoosterRewardLimitCount = nullptr;
    engine::UISprite* _winCrystalRewardSprite = nullptr;
    engine::UILabel* _winCrystalRewardLabel = nullptr;
    engine::UILabel* _winCrystalLimitMessage = nullptr;
    GoldRewardWidgets _winGold;
    engine::GameObject* _winArenaScoreObj = nullptr;
    engine::UILabel* _winArenaScoreReward = nullptr;
    engine::UILabel* _winArenaScoreBonusReward = nullptr;
    engine::UILabel* _winArenaPlunderScoreReward = nullptr;
    engine::UILabel* _winArenaPlunderScoreBonusReward = nullptr;
    engine::UILabel* _winArenaScore = nullptr;
    GoldRushRewardResult* _goldRushResult = nullptr;
    engine::GameObject* _storyRepeatRewardParent = nullptr;
    PackUIComponent* _storyRepeatWinPackUIComponent = nullptr;
    engine::UILabel* _storyRepeatWinRewardPackName = nullptr;
    engine::UILabel* _storyRepeatWinRewardPackLimitCount = nullptr;
    GoldRewardWidgets _storyRepeatWinGold;
    engine::GameObject* _storyClearQuestInfoParent = nullptr;
    std::map<ClearQuestInfoParts, ClearQuestInfoItem> _storyClearQuestInfoItemList;
    ResultInfo _keepingResultInfo;
};

}  // namespace krov
