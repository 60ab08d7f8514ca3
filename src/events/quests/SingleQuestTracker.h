#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "state/records/events/SingleQuestProcess.h"

namespace krov {

enum class BattleModeType : int;
enum class GameResult : int;
enum class QuestTargetType : int;
enum class QuestType : int;
enum class UnitSummonType : int;

class SingleQuestProcessInterface;

// Counts what one battle against the computer does, by the quest target
// types of the battle's mode, for the battle result the game server scores.
class SingleQuestTracker : public SingleQuestProcess {
public:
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
    explicit SingleQuestTracker(BattleModeType battleModeType, TileStandingSource tileStanding = nullptr);
    ~SingleQuestTracker() override;

    void CheckBattleChallenge();
    void SpawnCard(const TableCardData* cardTableData) override;
    void CheckTimer(float deltaTime);
    void UnitDestroy(bool isDestroyUnitAlly, const TableCardData* killUnitCardData,
                     UnitSummonType deadUnitSummonType) override;
    void AddReturnMana(float mana);
    void UseEmoticon();
    void CheckResult(GameResult gameResult, double playTimeSecond, double remainingTimeSecond, bool isStarWin) override;

    float GetQuestTargetTypeToValue(QuestTargetType questTargetType, int mainValue) const override;
    std::vector<QuestDone> GetSendQuestProcessDataToServerData() const override;

    void AddQuestTargetTypeData(QuestType questType, float mainValue, int subValue) override;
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
    void TempStoryResultCheck();
    void CheckTileCount(GameResult gameResult, bool isStarWin);

    std::map<QuestTargetType, std::unique_ptr<SingleQuestProcessInterface>> _questTargetTypeProcessDataDictionary;
    BattleModeType _currentBattleModeType;
    ConverQuestTargetType _convertQuestTargetType = nullptr;
    TileStandingSource _tileStanding;
};

}  // namespace krov
