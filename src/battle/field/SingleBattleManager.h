#pragma once

// The manager of the battles the client simulates on its own against the
// computer: story, training, ladder and gold rush battles against the
// computer and the tutorial battle. The client is the authority: the
// opponent plays through the same spawn pipeline as the player and only the
// result goes to the game server.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/field/BattleManagerBase.h"
#include "framework/enums/GameResult.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

enum class BattleModeType : int;
enum class CardRarity : int;
enum class LineType : int;

class BattleAIPlayer;
class BattleStorySpeech;
class InGameUserData;
struct ComputerSide;
struct LocalPlayerSide;
enum class QuestTargetType : int;
class SingleQuestProcess;
class StoryBattleData;
class TableBattleRuleData;
class TableTutorialAIData;

class SingleBattleManager : public BattleManagerBase {
public:
    SingleBattleManager();
    ~SingleBattleManager() override;

    void OnInitialize() override;
    void SetBattleData(const std::vector<int>& dummyUnits) override;
    void SetPlacementUnitList() override;
    void SetBattleMapEffectSpell() override;
    bool RequestSummon(LineType lineType, int tileNo, ResponseDelegate summonCallback) override;
    void UpdateBattle() override;
    bool IsTileChangeAble(LineType, int, Protocol::TeamDirection) override { return true; }
    void RequestTileChange(uint64_t userNo, LineType line, int tileNo, Protocol::TeamDirection teamDirection,
                           int64_t currentTimeTicks) override;
    void DestroyUnit(const std::shared_ptr<InGameObjDataBase>& objData, int64_t playTimeTicks) override;
    void UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData) override;
    void RequestEmoticon(int index) override;

    // The level a card or placement fights with under the battle rule's revision.
    static int GetCardLv(const TableBattleRuleData* rule, CardRarity rarity, int cardLevel);
    static int GetPlacementLv(const TableBattleRuleData* rule, LineType lineType, int placementLevel);

    bool UserAIRequestSummon(uint64_t userNo, LineType summonLine, int summonTileNo, const CardData* cardData,
                             int64_t summonTimeTicks);
    void SetUserAIActive(bool isActive) { _isUserAIActive = isActive; }
    // The auto-play of `playerUser`'s cards: the reaction opponent's rules, summoning through
    // UserAIRequestSummon and looking ahead as a repeat story battle does.
    std::unique_ptr<BattleAIPlayer> MakeUserAutoPlay(const std::shared_ptr<UserData>& playerUser);
    // How far the repeat story auto-play looks ahead.
    static constexpr int64_t REPEAT_BATTLE_LOOK_AHEAD_TICKS = 9'000'000;
    // Ends the battle by destroyed placements, then owned tiles.
    void BattleStop(bool isQuestClear);
    void BattleEnd(GameResult gameResultType) { ProcessingBattleResult(gameResultType); }
    // Reports the result to the game server or straight to the result screens.
    void ProcessingBattleResult(GameResult gameResultType);
    void ReceiveEmoticon(uint64_t userNo, int emoticonTableNo, int emoticonIndex);

    BattleAIPlayer* battleAIProcess() const { return _battleAIProcess.get(); }
    BattleAIPlayer* userAIProcess() const { return _userAIProcess.get(); }
    SingleQuestProcess* singleQuestProcess() const { return _singleQuestProcess.get(); }
    const std::shared_ptr<StoryBattleData>& storyBattleData() const { return _storyBattleData; }
    // The quest index the story's clear conditions are checked with; none outside story battles.
    const std::shared_ptr<TableCustomDataManager::QuestData>& customQuestTableData() const {
        return _customQuestTableData;
    }
    BattleStorySpeech* storySpeechProcess() const { return _storySpeechProcess.get(); }
    int64_t adjustSpawnTimeTicks() const { return _adjustSpawnTimeTicks; }
    bool isUserAIActive() const { return _isUserAIActive; }

protected:
    // The steps of a battle's set-up that every battle against the computer shares.
    void StartPlaying();
    Protocol::TeamDirection OpponentSeat() const;
    // The player's battle user, with a copy of the user's kingdom linked.
    std::shared_ptr<UserData> AllocatePlayer(const LocalPlayerSide& player,
                                             const std::optional<Protocol::Unit>& mapEffect);
    static void LogComputerLevels(const TableTutorialAIData& ai, const ComputerSide& computer);
    void MakeComputerProcess(const std::shared_ptr<UserData>& computerUser);
    // Seats both users in the room; `myEmoticon` only with a signed-in user.
    void SetUpRoom(const std::shared_ptr<UserData>& player, const std::shared_ptr<UserData>& opponent,
                   std::optional<int> myEmoticon);
    // Both tile tables from the rule, then drawn line by line.
    void SetUpTiles(const TableBattleRuleData* rule);
    // The opponent row's time and starting mana, else the rule's.
    void StartClockAndMana(const TableTutorialAIData* ai, const TableBattleRuleData* rule, InGameUserData& player);
    static uint64_t RandomShuffleSeed();
    static void ShufflePlayerDeck(InGameUserData& player, uint64_t seed);

    // Queues both sides' placements; the opponent row's closed lines stay empty when asked.
    void QueuePlacements(bool skipClosedLines);
    bool IsRepeatStoryBattle() const;
    void CheckStoryClearConditions(int64_t playTimeTicks);
    // Each first-clear condition of the story stage not cleared yet: its
    // target type, goal, sub goal and this battle's progress.
    using StoryConditionVisitor =
        std::function<void(QuestTargetType target, int goal, int subGoal, float progress)>;
    void VisitOpenStoryConditions(const StoryConditionVisitor& visit) const;
    // The player's summon of `cardData` at `spawnTimeTicks`; false when mana is short.
    bool SummonForPlayer(const CardData& cardData, LineType line, int tileNo, int64_t spawnTimeTicks,
                         bool withSound);
    void OnSingleBattleResult(BattleModeType battleType, int gainPackTableNo, int gainTilePoint, int gainGold,
                              int gainAdditionalGold, int ladderPointDelta, int additionalPoint, int destroyedCount,
                              int64_t remainingTime, int arenaCoinReward);
    void ReportStoryResult(GameResult result, int gainPackTableNo, int gainGold);

    // The player's seat; the opponent takes the other.
    Protocol::TeamDirection _playerTeamDirection = Protocol::TeamDirection::TEAM_LEFT;
    std::unique_ptr<BattleStorySpeech> _storySpeechProcess;
    std::unique_ptr<SingleQuestProcess> _singleQuestProcess;
    std::unique_ptr<BattleAIPlayer> _battleAIProcess;
    int64_t _adjustSpawnTimeTicks = 0;
    std::shared_ptr<StoryBattleData> _storyBattleData;
    std::shared_ptr<TableCustomDataManager::QuestData> _customQuestTableData;
    std::unique_ptr<BattleAIPlayer> _userAIProcess;
    bool _isUserAIActive = false;
    // The clock's play time at the last frame: a frame's advance for the quest timers.
    int64_t _lastFramePlayTimeTicks = 0;
    // Set at the stop: the reply of the game server needs it.
    GameResult _gameResult = GameResult::NONE;
    // The reply may come after the manager is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Lets BattleController make a SingleBattleManager for PlayMode SINGLE. The
// app calls it once at start, with the other managers' registrations.
void RegisterSingleBattleManager();

}  // namespace krov
