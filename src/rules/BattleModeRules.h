#pragma once

#include <memory>

namespace krov {

enum class AIFunctionType : int;
enum class BattleModeType : int;
enum class ContentsOnType : int;
enum class LadderTier : int;
enum class ZorpGameType : int;

template <class K, class V>
class OrderedMap;
class TableAIFunctionData;

// Battle modes, the ladder and the computer opponent. Stateless; a failure
// is logged and answered neutrally (rules/RuleSupport.h).
namespace KROVUtil {

bool IsBattleModeTypeToStoryBattle(BattleModeType battleModeType);
bool IsPlunderBattleModeType(BattleModeType battleModeType);
BattleModeType ConvertToPlunderBattleModeType(BattleModeType battleModeType);
// Whether winning this battle reaches the next ladder tier.
bool IsCurrentBattleToTierUp(LadderTier tier, BattleModeType battleMode, int currLadderPoint, int gapPoint,
                             bool isAIBattle);

// Each opponent function switched on or off; null for no row.
std::shared_ptr<OrderedMap<AIFunctionType, bool>> GetAIFunctionActivateFlagDictionary(
    const TableAIFunctionData* aiFunctionTableData);
ZorpGameType GetZorpGameTypeByContentsOnType(ContentsOnType contentsOnType);

}  // namespace KROVUtil
}  // namespace krov
