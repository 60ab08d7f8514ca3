#pragma once

#include <string>

namespace krov {

enum class CardRarity : int;
enum class KingdomMemberType : int;
enum class LadderTier : int;
enum class LocalizingNations : int;
enum class RankCalculateType : int;
enum class UnitSummonType : int;

// The names of tiers, ranks, languages, rarities, card types and kingdom
// roles in the current language. Stateless; a failure is logged and
// answered neutrally (rules/RuleSupport.h).
namespace KROVUtil {

std::string GetTierName(LadderTier tier);
std::string ConvertConditionRankToString(RankCalculateType rankCalculateType, float min, float max);
std::string GetCurrentLocalizingNationLowerString();
std::string GetLocalizeNationName(LocalizingNations nation);
std::string GetCardRarityName(CardRarity rarity);
std::string GetCardTypeName(UnitSummonType unitSummonType);
std::string GetKingdomUserMemberTypeName(KingdomMemberType memberType);

}  // namespace KROVUtil
}  // namespace krov
