/*
 * Declares the screen that shows how a wave battle ended. The battle's figures come in through one
 * public call, and a private routine that takes most of the same figures lets the display stretch
 * over several frames. Widgets are held as plain pointers that start out null, with one shared
 * layout for both teams. The trophy data has its own setter, and the two extra pages have their
 * own open calls, apart from the main view.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battleui/InGameBattleResultBase.h"
#include "engine/Routine.h"
#include "wire/protocol/BattleRecords.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

// The fixed underlying type lets GameResult be passed by value here without its enumerators; it
// has to agree with the full definition.
enum class GameResult : int;

class BattleRoundData;
class UserData;
class WaveResultDamageStatisticsPage;
class WaveResultTrophyResultPage;
class WinningStreakUIComponent;

// The result of a wave battle: the outcome, both teams' totals with the gap,
// the trophies and the winning-streak badges, then the per-wave trophy page
// and the damage page behind their buttons.
class WaveInGameUIBattleResult : public InGameBattleResultBase {
public:
    // The numbers are written out and have gaps, so a new entry needs an unused value of its own.
    // Part takes one of these and returns the object.
    enum class Parts : int {
        kWinLabel = 101,
        kLoseLabel = 102,
        kDrawLabel = 103,
        kExceptionDrawLabel = 104,
        kWinResultObj = 105,
        kLoseResultObj = 106,
        kDrawResultObj = 107,
        kScoreInfoParent = 111,
        kTrophyLabel = 113,
        kTrophyAdditionalValueLabel = 114,
        kAdditionalPageParent = 121,
        kAdditionalButtonParent = 131,
    };
    enum class TeamInfoParts : int { kAllyInfo = 1, kEnemyInfo = 2 };
    enum class ScoreParts : int {
        kScoreLabel = 1,
        kScoreWinObj = 2,
        kScoreLoseObj = 3,
        kIntervalScore = 4,
        kNickName = 5,
        kFlagIcon = 6,
        kWinningRate = 7,
        kWinningStreakUI = 8,
    };
    enum class AdditionalPage : int { kTrophyResultPage = 1, kDamageStatisticsPage = 2 };

    // The totals come by outcome (win, lose) while the panels are kept by side (allies, enemies),
    // so resultType is needed to tell which total belongs to which team.
    void SetWaveBattleResultView(GameResult resultType, const std::shared_ptr<UserData>& allies,
                                 const std::shared_ptr<UserData>& enemies, bool isAlliesCastleDestroy,
                                 bool isEnemiesCastleDestroy,
                                 const std::vector<std::shared_ptr<BattleRoundData>>& battleRoundDataList,
                                 uint64_t winTotalScore, uint64_t loseTotalScore, int gainLadderPoint,
                                 int gainAdditionalLadderPoint,
                                 const std::vector<Protocol::CardTrophyReward>& cardRewardList);
    void SetTrophyResultPageData(const std::shared_ptr<UserData>& userData,
                                 const std::vector<Protocol::CardTrophyReward>& cardRewardList, bool isWin);
    void OnFinishResult() override;
    // Closes the battle link first.
    void HomeClick() override;
    void OpenDamageStatisticsPage();
    void OpenTrophyResultPage();
    void OnAdditionalPageOpen();
    void OnAdditionalPageExitClick();

    WaveResultDamageStatisticsPage* damageStatisticsPage() const { return _damageStatisticsPage; }
    WaveResultTrophyResultPage* trophyResultPage() const { return _trophyResultPage; }

protected:
    void OnInitialize() override;

private:
    // One team's panel.
    struct TeamScore {
        // These pointers own nothing: a copied TeamScore, such as the one TeamScoreOf returns,
        // refers to the same widgets.
        engine::UILabel* score = nullptr;
        engine::GameObject* winObj = nullptr;
        engine::GameObject* loseObj = nullptr;
        engine::UILabel* interval = nullptr;
        engine::UILabel* nickName = nullptr;
        engine::UISprite* flagIcon = nullptr;
        engine::UILabel* winningRate = nullptr;
        WinningStreakUIComponent* winningStreak = nullptr;
    };
    static TeamScore TeamScoreOf(engine::GameObject* info);
    // The user data is taken by value because a coroutine keeps its value parameters in its own
    // frame; a reference could dangle once the routine is suspended and the caller has returned.
    engine::Routine DirectingWaveResultView(GameResult resultType, std::shared_ptr<UserData> allies,
                                            std::shared_ptr<UserData> enemies, uint64_t winTotalScore,
                                            uint64_t loseTotalScore, int gainLadderPoint,
                                            int gainAdditionalLadderPoint);
    void FillScorePanel(GameResult resultType, uint64_t winTotalScore, uint64_t loseTotalScore);
    engine::GameObject* Part(Parts part) const;

    TeamScore _allies;
    TeamScore _enemies;
    engine::GameObject* _scoreInfoParent = nullptr;
    engine::UILabel* _trophyLabel = nullptr;
    engine::UILabel* _trophyAdditionalValueLabel = nullptr;
    engine::GameObject* _additionalPageParent = nullptr;
    WaveResultDamageStatisticsPage* _damageStatisticsPage = nullptr;
    WaveResultTrophyResultPage* _trophyResultPage = nullptr;
    engine::GameObject* _additionalButtonsParent = nullptr;
};

}  // namespace krov
