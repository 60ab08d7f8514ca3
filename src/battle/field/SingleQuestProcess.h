#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <vector>

#include "net/http/GameInfoNetManager.h"

namespace krov {

enum class BattleModeType : int;
enum class GameResult : int;
enum class QuestTargetType : int;
enum class UnitSummonType : int;

class SingleQuestProcessInterface;
class TableCardData;

// Counts what one battle against the computer does, by the quest target
// types of the battle's mode, for the battle result the game server scores.
// The single-battle and world-raid managers own one each.
class SingleQuestProcess {
public:
    // The battle's event kinds.
    enum class QuestType : int {
        kNormalCardUse = 1,
        kRareCardUse = 2,
        kUltimateCardUse = 3,
        kHeroCardUse = 4,
        kLegendCardUse = 5,
        kEmoticonUse = 6,
        kCastleWin = 7,
        kWin = 8,
        kPerfectStar = 9,
        kReturnManaAccumulated = 10,
        kStarWin = 11,
        kGuardianDestroy = 12,
        kTimeConditionWin = 13,
        kUnitDestroy = 14,
        kSpellUseGuardianDestroy = 15,
        kSpellUseCastleDestroy = 16,
        kSpellUseUnitDestroy = 17,
        kCardSummon = 18,
        kUnitTypeUse = 19,
        kBuildingTypeUse = 20,
        kSpellTypeUse = 21,
        kOnlyUnitUseWin = 22,
        kOnlyBuildingUseWin = 23,
        kOnlySpellUseWin = 24,
        kOnlyGroundUnitUseWin = 25,
        kOnlyAirUnitUseWin = 26,
        kBuildingUseUnitDestroy = 27,
        kBattleChallenge = 28,
        kGuardianAllSurvive = 29,
        kTimeAttack = 30,
        kSelectCardUse = 31,
    };
    using ConverQuestTargetType = QuestTargetType (*)(QuestType questType);
    // Tiles at the battle's end, without either side's fixed tiles.
    struct TileStanding {
        int own = 0;
        int enemy = 0;
        int free = 0;
    };
    // None when no battle is running to count tiles of.
    using TileStandingSource = std::function<std::optional<TileStanding>()>;

    // Without a tile source the running battle's tiles are counted.
    explicit SingleQuestProcess(BattleModeType battleModeType, TileStandingSource tileStanding = nullptr);
    ~SingleQuestProcess();

    void CheckBattleChallenge();
    void SpawnCard(const TableCardData* cardTableData);
    void CheckTimer(float deltaTime);
    void UnitDestroy(bool isDestroyUnitAlly, const TableCardData* killUnitCardData,
                     UnitSummonType deadUnitSummonType);
    void AddReturnMana(float mana);
    void UseEmoticon();
    void CheckResult(GameResult gameResult, double playTimeSecond, double remainingTimeSecond, bool isStarWin);

    float GetQuestTargetTypeToValue(QuestTargetType questTargetType, int mainValue) const;
    std::vector<GameInfoNetManager::QuestDoneData> GetSendQuestProcessDataToServerData() const;

    // Asked twice a frame by the timer events: an event the mode does not count costs a look in a table.
    void AddQuestTargetTypeData(QuestType questType, float mainValue, int subValue) {
        if (const auto type = static_cast<size_t>(questType);
            type < _targetOfQuestType.size() && _targetOfQuestType[type] != QuestTargetType{})
            AddCountedQuestData(_targetOfQuestType[type], questType, mainValue, subValue);
    }
    void SetQuestTargetTypeData(QuestType questType, float mainValue, int subValue);
    void RemoveQuestTargetTypeData(QuestType questType);

    static std::unique_ptr<SingleQuestProcessInterface> GetQuestTypeToQuestProcessData(QuestType questType);
    static QuestTargetType ConvertQuestTargetTypeByStoryBattle(QuestType questType);
    static QuestTargetType ConvertQuestTargetTypeByLadderAI(QuestType questType);
    static QuestTargetType ConvertQuestTargetTypeByTraining(QuestType questType);
    static QuestTargetType ConvertQuestTargetTypeByWorldRaid(QuestType questType);
    static QuestTargetType ConvertQuestTargetTypeByGoldRush(QuestType questType);

private:
    // The translated type, or none when the mode does not count the event.
    std::optional<QuestTargetType> Translate(QuestType questType) const;
    SingleQuestProcessInterface& RecordOf(QuestTargetType target, QuestType questType, bool initialise);
    void AddCountedQuestData(QuestTargetType target, QuestType questType, float mainValue, int subValue);
    void TempStoryResultCheck();
    void CheckTileCount(GameResult gameResult, bool isStarWin);

    std::map<QuestTargetType, std::unique_ptr<SingleQuestProcessInterface>> _questTargetTypeProcessDataDictionary;
    BattleModeType _currentBattleModeType;
    // The mode's translation of every event, by the event's value: asked at every frame.
    std::array<QuestTargetType, static_cast<size_t>(QuestType::kSelectCardUse) + 1> _targetOfQuestType{};
    TileStandingSource _tileStanding;
};

}  // namespace krov
