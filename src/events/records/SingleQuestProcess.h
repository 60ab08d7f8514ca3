#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/enums/GameEnums.h"
#include "framework/enums/GameEnumsMToZ.h"

namespace krov {

class TableCardData;

// The quest progress a battle against the computer records: what happened
// in the battle by the battle's own event kinds, mapped by the mode to quest
// target types. The tracker itself is built with the quests; this is what
// the battle managers see of it.
class SingleQuestProcess {
public:
    // The battle's event kinds.
    enum class QuestType : int {
        kEmoticonUse = 6,
        kReturnManaAccumulated = 10,
        kTimeConditionWin = 13,
        kBattleChallenge = 28,
        kTimeAttack = 30,
    };
    // One finished target as the result request carries it.
    struct QuestDone {
        int questTargetType = 0;
        int value = 0;
        int subValue = 0;
    };
    // The quests install the tracker's maker; without one a battle records nothing.
    using Maker = std::function<std::unique_ptr<SingleQuestProcess>(BattleModeType battleMode)>;
    static void InstallMaker(Maker maker);
    static std::unique_ptr<SingleQuestProcess> Make(BattleModeType battleMode);

    virtual ~SingleQuestProcess() = default;
    virtual void AddQuestTargetTypeData(QuestType questType, float value, int subValue) = 0;
    virtual float GetQuestTargetTypeToValue(QuestTargetType questTargetType, int goalValue) const = 0;
    virtual void SpawnCard(const TableCardData* cardRow) = 0;
    virtual void UnitDestroy(bool isAlly, const TableCardData* killerCardRow, UnitSummonType summonType) = 0;
    virtual void CheckResult(GameResult result, double playTimeSecond, bool isStarWin) = 0;
    virtual std::vector<QuestDone> GetSendQuestProcessDataToServerData() const = 0;
};

}  // namespace krov
