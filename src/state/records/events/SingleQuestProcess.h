#pragma once

#include <memory>
#include <vector>

#include "engine/Link.h"

namespace krov {

enum class BattleModeType : int;
enum class GameResult : int;
enum class QuestTargetType : int;
enum class QuestType : int;
enum class UnitSummonType : int;

class TableCardData;

// The quest progress a battle against the computer records: what happened
// in the battle by the battle's own event kinds, mapped by the mode to quest
// target types. The tracker itself is built with the quests; this is what
// the battle managers see of it.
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
    // One finished target as the result request carries it.
    struct QuestDone {
        int questTargetType = 0;
        int value = 0;
        int subValue = 0;
        bool operator==(const QuestDone&) const = default;
    };
    // The quests provide the tracker's maker; without one a battle records nothing.
    using Maker = engine::RequiredFunctionLink<std::unique_ptr<SingleQuestProcess>(BattleModeType battleMode),
                                               "SingleQuestProcess::Maker">;

    virtual ~SingleQuestProcess() = default;
    virtual void AddQuestTargetTypeData(QuestType questType, float value, int subValue) = 0;
    virtual float GetQuestTargetTypeToValue(QuestTargetType questTargetType, int goalValue) const = 0;
    virtual void SpawnCard(const TableCardData* cardRow) = 0;
    virtual void UnitDestroy(bool isAlly, const TableCardData* killerCardRow, UnitSummonType summonType) = 0;
    // The remaining time is handed over but counts for nothing.
    virtual void CheckResult(GameResult result, double playTimeSecond, double remainingTimeSecond, bool isStarWin) = 0;
    virtual std::vector<QuestDone> GetSendQuestProcessDataToServerData() const = 0;
};

}  // namespace krov
