/*
 * Declares lookups that turn enum values, table numbers or a card's table row into the name or
 * path of an image. None of them loads the image, and an empty string stands for no name.
 */
#pragma once

#include <string>
#include <vector>

namespace krov {

// Declared with their underlying type, so the signatures below can take these enums by value
// without the enum headers.
enum class IPType : int;
enum class KingdomMemberType : int;
enum class LadderTier : int;
enum class UnitAddStatType : int;
enum class UnitSummonType : int;

class TableCardData;

// Sprite and texture names. Stateless; a failure is logged and answered
// neutrally (rules/RuleSupport.h).
namespace KROVUtil {

std::string GetUnitTypeIconSpriteName(UnitSummonType unitSummonType, const std::vector<int>* unitTableNoList);
std::string GetUnitAdditionalStatWithValueSpriteName(UnitAddStatType unitAddStatType, int unitAddStatValue);
std::string GetIPTypeLogoSpriteName(IPType ipType);
std::string GetIPLogoSpriteNameByTier(LadderTier tier);
std::string GetKingdomMemberTypeLogoSpriteName(KingdomMemberType memberType);
std::string GetArenaIconTexturePath(LadderTier ladderTier, LadderTier leagueTier, bool isInLeague);
std::string GetIPTypeBackgroundTexturePath(IPType ipType, bool isCastleGuardian);
std::string GetCardFramePostfix(const TableCardData* cardTableData, bool isAppendSpecialRarity);

}  // namespace KROVUtil
}  // namespace krov
